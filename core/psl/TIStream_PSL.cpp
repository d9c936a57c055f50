#include "core/psl/TIStream_PSL.h"

#include "core/persistent/Errors.h"
#include "core/psl/CompactTags.h"
#include "core/psl/InputBuffer.h"
#include "core/psl/Storable.h"
#include "toolkit/util/ControlCharacters.h"
#include "toolkit/util/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace PSL {

XRead::XRead(std::streampos position)
    : std::runtime_error("Input failed at position " +
                         std::to_string(static_cast<long long>(std::streamoff(position))) + "."),
      position_(position) {}

namespace {

constexpr int kEof = std::char_traits<char>::eof();

// White space of the "C" locale.
inline bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool isDigit(int c) { return c >= '0' && c <= '9'; }
// What may follow a number: its separator (a blank or a line end, as the writer
// writes them); the end of the data is checked apart.
inline bool EndsField(int c) { return isSpace(c); }

// The longest run of white space taken before a value; longer ones are refused.
constexpr std::size_t kMaxBlankRun = std::size_t(1) << 20;

// The longest number text taken in; longer ones are refused.
constexpr std::size_t kMaxNumberLength = 128;

// The longest rest of an old point record's line that is dropped after a number that
// cannot be read: such a line holds two or three numbers, a few dozen characters.
constexpr std::size_t kMaxDroppedRest = std::size_t(64) << 10;

// A carriage return that ends a text's line is the line end's, not the text's: the
// writer escapes every carriage return of a text, and a file read in text mode, as
// the exports are written (CR LF), keeps only the line feed of each line end.
void DropLineEndReturn(std::string& text) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
}

}  // namespace

TIStream_PSL::TIStream_PSL(std::istream& source) : source_(&source) {}

std::streambuf& TIStream_PSL::Buffer() {
    std::streambuf* buffer = source_->rdbuf();
    if (!buffer || source_->fail()) ThrowInputError();
    return *buffer;
}

void TIStream_PSL::ThrowInputError() {
    source_->clear();
    const std::streampos position = source_->rdbuf() ? source_->tellg() : std::streampos(-1);
    throw XRead(position);
}

bool TIStream_PSL::SkipSpace() {
    std::streambuf& buffer = Buffer();
    for (std::size_t skipped = 0;; ++skipped) {
        const int c = buffer.sgetc();
        if (c == kEof) {
            source_->setstate(std::ios::eofbit);
            return false;
        }
        if (!isSpace(c)) return true;
        // Values are parted by one separator; a sea of blanks is no text of ours
        // (a small gzip member can inflate to gigabytes of them).
        if (skipped == kMaxBlankRun) ThrowInputError();
        buffer.sbumpc();
    }
}

// Takes the character after a value. At the end of the data there is none to take,
// which is no error: the value itself was complete. A line end of CR LF (a file
// written in text mode, as the exports are) is one separator.
void TIStream_PSL::SkipSeparator() {
    std::streambuf* buffer = source_->rdbuf();
    if (!buffer) return;
    const int c = buffer->sbumpc();
    if (c == kEof) source_->setstate(std::ios::eofbit);
    else if (c == '\r' && buffer->sgetc() == '\n') buffer->sbumpc();
}

void TIStream_PSL::SkipRestOfLine() {
    std::streambuf* buffer = source_->rdbuf();
    if (!buffer) return;
    for (std::size_t dropped = 0;; ++dropped) {
        if (dropped == kMaxDroppedRest) ThrowInputError();
        const int c = buffer->sbumpc();
        if (c == kEof) {
            source_->setstate(std::ios::eofbit);
            return;
        }
        if (c == '\n') return;
    }
}

template <class T>
T TIStream_PSL::ReadInteger(bool signAllowed) {
    if (pendingFour_) {
        pendingFour_ = false;
        skipSeparator_ = true;
        return T(4);
    }
    if (!SkipSpace()) ThrowInputError();
    std::streambuf& buffer = Buffer();
    char text[kMaxNumberLength];
    std::size_t size = 0;
    int c = buffer.sgetc();
    if (c == '+' || c == '-') {
        // Refused at the sign: "-0" would read as 0 and a version of 0 takes another
        // branch of an object's reader without a word.
        if (!signAllowed) ThrowInputError();
        text[size++] = static_cast<char>(c);
        c = buffer.snextc();
    }
    while (isDigit(c)) {
        if (size == kMaxNumberLength) ThrowInputError();
        text[size++] = static_cast<char>(c);
        c = buffer.snextc();
    }
    if (c == kEof) source_->setstate(std::ios::eofbit);
    // The number is the whole field: "0.04" read as an integer would give 0 and leave
    // "04" for the next value, so that one lost line shifts every value after it.
    else if (!EndsField(c)) ThrowInputError();

    // The one rule of what a number in a field is decides, and the kind's range.
    const std::string_view number(text, size);
    T value{};
    if constexpr (std::is_signed_v<T>) {
        const auto read = tkl::ParseFieldInteger(number, signAllowed);
        if (!read || *read < std::numeric_limits<T>::min() || *read > std::numeric_limits<T>::max())
            RefuseNumber(text, size);
        value = static_cast<T>(*read);
    } else {
        const auto read = tkl::ParseFieldUnsigned(number);
        if (!read || *read > std::numeric_limits<T>::max()) RefuseNumber(text, size);
        value = static_cast<T>(*read);
    }
    if (skipSeparator_) SkipSeparator();
    skipSeparator_ = true;
    return value;
}

template <class T>
T TIStream_PSL::ReadFloating() {
    bool ok = SkipSpace();
    bool infOrNan = false;
    T value{};
    char text[kMaxNumberLength];
    std::size_t size = 0;
    if (ok) {
        std::streambuf& buffer = Buffer();
        auto take = [&](int ch) {
            if (size == kMaxNumberLength) return false;
            text[size++] = static_cast<char>(ch);
            return true;
        };
        int c = buffer.sgetc();
        if (c == '+' || c == '-') {
            take(c);
            c = buffer.snextc();
        }
        if (c == 'i' || c == 'n') {
            // "inf" and "nan", as the writer gives such values, are taken as a
            // word and refused: nothing read may hold infinity or NaN.
            while (c >= 'a' && c <= 'z' && take(c)) c = buffer.snextc();
            ok = false;
            infOrNan = true;
        } else {
            bool digits = false;
            while (isDigit(c) && (ok = take(c))) {
                digits = true;
                c = buffer.snextc();
            }
            if (ok && c == '.') {
                ok = take(c);
                c = buffer.snextc();
                while (ok && isDigit(c) && (ok = take(c))) {
                    digits = true;
                    c = buffer.snextc();
                }
            }
            if (ok && digits && (c == 'e' || c == 'E')) {
                ok = take(c);
                c = buffer.snextc();
                if (ok && (c == '+' || c == '-')) {
                    ok = take(c);
                    c = buffer.snextc();
                }
                while (ok && isDigit(c) && (ok = take(c))) c = buffer.snextc();
            }
        }
        if (c == kEof) source_->setstate(std::ios::eofbit);
        // The number is the whole field ("1.5.2" or "12x" is no number of ours).
        else if (ok && !EndsField(c)) ok = false;
        if (ok) {
            // The one checked reader of numbers decides: a finite decimal number
            // and nothing else.
            const std::string_view number(text, size);
            const auto checked = tkl::ParseFieldDecimal(number);
            ok = checked.has_value();
            if (ok && std::is_same_v<T, double>) {
                value = static_cast<T>(*checked);
            } else if (ok) {
                // A float is read from the text itself, so that a value just above
                // the largest float that rounds to it still reads.
                const char* first = text;
                if (*first == '+') ++first;
                const auto result = std::from_chars(first, text + size, value, std::chars_format::general);
                ok = result.ec == std::errc() && result.ptr == text + size;
            }
        }
    }
    // A finite value beyond the largest float (the largest value the program keeps,
    // and stores as "not given") is no value of a real file: refused, so that it
    // never reaches a table or a calculation.
    if (ok && !state_.largeValuesAreMax && !IsStorable(static_cast<double>(value))) ok = false;
    if (!ok) {
        // Infinity and NaN are refused in every record, the old ones included. A
        // whole field is named, so that the user can find it; a field cut short
        // ("12x") is damage the line tells of.
        if (!state_.largeValuesAreMax || infOrNan) {
            if (size > 0 && (source_->eof() || EndsField(Buffer().sgetc()))) RefuseNumber(text, size);
            ThrowInputError();
        }
        // Old point records may hold numbers that cannot be read: they count as 0
        // and the rest of their line is dropped.
        value = T(0);
        source_->clear();
        SkipRestOfLine();
    } else if (skipSeparator_) {
        SkipSeparator();
    }
    if (state_.largeValuesAreMax && value > T(1000000)) value = std::numeric_limits<float>::max();
    skipSeparator_ = true;
    return value;
}

void TIStream_PSL::RefuseNumber(const char* text, std::size_t size) {
    source_->clear();
    std::streampos position = source_->rdbuf() ? source_->tellg() : std::streampos(-1);
    if (std::streamoff(position) >= std::streamoff(size)) position -= std::streamoff(size);
    throw XUnreadableNumber(position, std::string(text, size));
}

void TIStream_PSL::GetHeader(Persistent::Header& header) {
    if (!SkipSpace()) ThrowInputError();
    std::streambuf& buffer = Buffer();
    std::string tag;
    int c = buffer.sgetc();
    while (c != kEof && !isSpace(c)) {
        if (tag.size() == kMaxTagLength) ThrowInputError();
        tag.push_back(static_cast<char>(c));
        c = buffer.snextc();
    }
    if (c == kEof) source_->setstate(std::ios::eofbit);
    else buffer.sbumpc();
    header.tag = std::move(tag);
    if (header.tag == "NULL") {
        header.version = 0;
        return;
    }
    header.version = ReadInteger<int>(false);
}

// Reads up to `end` (taken, not kept) or the end of the data into `text`, a block at
// a time; false when nothing was there to read. A line longer than the longest text
// is refused as soon as that much of it (and a byte for a carriage return) is read:
// the rest of it is never read.
bool TIStream_PSL::ReadLine(std::string& text, char end, bool dropReturn) {
    text.clear();
    if (source_->fail()) return false;
    const std::uint64_t limit =
        longestText_ == UINT64_MAX ? UINT64_MAX : longestText_ + (dropReturn ? 1 : 0);
    char block[8192];
    for (;;) {
        source_->getline(block, sizeof block, end);
        if (source_->bad()) return false;
        const auto got = static_cast<std::size_t>(source_->gcount());
        bool endTaken = false;
        bool more = false;
        if (source_->eof()) {
            // The data ended without `end`: what was read is the line.
            text.append(block, got);
            if (text.empty()) return false;
            source_->clear(source_->rdstate() & ~std::ios::failbit);
        } else if (source_->fail()) {
            // The block is full and the line goes on.
            text.append(block, got);
            source_->clear(source_->rdstate() & ~std::ios::failbit);
            more = true;
        } else {
            text.append(block, got - 1);
            endTaken = true;
        }
        if (text.size() > limit) RefuseText(text.size() + (endTaken ? 1 : 0));
        if (more) continue;
        const std::uint64_t read = text.size() + (endTaken ? 1 : 0);
        if (dropReturn) DropLineEndReturn(text);
        if (text.size() > longestText_) RefuseText(read);
        return true;
    }
}

// The error of a text too long, `read` bytes of its line read: at the first byte of
// the line past the longest text.
void TIStream_PSL::RefuseText(std::uint64_t read) {
    source_->clear();
    std::streampos position = source_->rdbuf() ? source_->tellg() : std::streampos(-1);
    if (position != std::streampos(-1)) position -= static_cast<std::streamoff>(read - longestText_);
    throw XLineTooLong(position, longestText_);
}

void TIStream_PSL::GetString(std::string& text) {
    if (escapedStrings_) {
        if (!ReadLine(text, '\n', true)) ThrowInputError();
        // Undo the escapes in place.
        const std::size_t first = text.find('\\');
        if (first != std::string::npos) {
            std::size_t out = first;
            for (std::size_t in = first; in < text.size(); ++in) {
                char ch = text[in];
                if (ch == '\\' && in + 1 < text.size()) {
                    char decoded = 0;
                    bool known = true;
                    switch (text[in + 1]) {
                        case '0': decoded = '\0'; break;
                        case '\\': decoded = '\\'; break;
                        case 'n': decoded = '\n'; break;
                        case 'r': decoded = '\r'; break;
                        case 't': decoded = '\t'; break;
                        default: known = false; break;
                    }
                    if (known) {
                        ch = decoded;
                        ++in;
                    }
                }
                text[out++] = ch;
            }
            text.resize(out);
        }
    } else if (state_.nulTerminatedStrings) {
        if (!ReadLine(text, '\0', false)) ThrowInputError();
        if (skipSeparator_) SkipSeparator();
    } else {
        if (!ReadLine(text, '\n', true)) ThrowInputError();
    }
    skipSeparator_ = true;
    if (refuseControl_ && tkl::FirstControlCharacter(text) != std::string::npos) {
        // The reader stands after the line's end: the place is that end, on the line.
        source_->clear();
        std::streampos place = source_->rdbuf() ? source_->tellg() : std::streampos(-1);
        if (std::streamoff(place) > 0) place -= 1;
        throw XControlCharacter(place);
    }
}

void TIStream_PSL::GetBool(bool& value) {
    if (pendingFour_) {
        pendingFour_ = false;
        skipSeparator_ = true;
        value = true;
        return;
    }
    // As the standard streams read a bool: a number that must be 0 or 1.
    const std::int64_t number = ReadInteger<std::int64_t>(false);
    if (number != 0 && number != 1) ThrowInputError();
    value = number == 1;
}

void TIStream_PSL::GetDouble(double& value) { value = ReadFloating<double>(); }
void TIStream_PSL::GetFloat(float& value) { value = ReadFloating<float>(); }
void TIStream_PSL::GetUInt64(std::uint64_t& value) { value = ReadInteger<std::uint64_t>(); }
void TIStream_PSL::GetInt64(std::int64_t& value) { value = ReadInteger<std::int64_t>(); }
void TIStream_PSL::GetUInt32(unsigned int& value) { value = ReadInteger<unsigned int>(); }
void TIStream_PSL::GetInt32(int& value) { value = ReadInteger<int>(); }

std::string TIStream_PSL::ReadTag() {
    Persistent::Header header{"NULL", 0};
    GetHeader(header);
    return header.tag;
}

Persistent::Header TIStream_PSL::PeekHeader() {
    const std::streampos position = Tell();
    Persistent::Header header;
    GetHeader(header);
    Seek(position);
    return header;
}

int TIStream_PSL::ReadHeader(const Persistent::Header& expected) {
    stateStack_.push_back(state_);
    if (headersToSkip_ > 0) {
        --headersToSkip_;
        return 0;
    }
    const std::string& tag = expected.tag;
    if (CompactValues(tag) != 0) {
        // A compact tag has four characters: told by one comparison each, as above.
        const std::uint32_t code = TagCode(tag.data());
        if (code == TagCode("SKPT") || code == TagCode("WAPT")) state_.largeValuesAreMax = true;
        return 0;
    }
    if (tag == "VVPT" && state_.headerlessVinkelpunkt) return 0;
    if (tag == "VPAR" || tag == "FVAR" || tag == "IVAR") {
        const Persistent::Header next = PeekHeader();
        if (next.tag == "VARI" && next.version <= 2) {
            if (tag == "VPAR") headersToSkip_ = 1;
            return 1;
        }
    } else if (tag == "TPUS" || tag == "LPUS" || tag == "HPUS") {
        const Persistent::Header next = PeekHeader();
        if (next.tag == "UTSK" && next.version <= 2) return 1;
    } else if (tag == "LDNR") {
        const Persistent::Header next = PeekHeader();
        if (next.tag == "LEDN") {
            pendingFour_ = true;
            return 1;
        }
    }
    const int version = ReadCheckedHeader(expected);
    AdjustForStoredVersion(tag, version);
    return version;
}

void TIStream_PSL::AdjustForStoredVersion(const std::string& tag, int version) {
    if (tag == "LTPR") {
        if (version <= 2) headersToSkip_ = 1;
    } else if (tag == "LERB") {
        if (version == 1) skipSeparator_ = false;
    } else if (tag == "VKTG") {
        if (version == 1) state_.nulTerminatedStrings = false;
    } else if (tag == "SIDF") {
        if (version <= 1) headersToSkip_ = 2;
    } else if (tag == "VKRV") {
        if (version <= 2) state_.headerlessVinkelpunkt = true;
    } else if (tag == "TAVO") {
        if (version <= 13) escapedStrings_ = false;
    } else if (tag == "VARR" || tag == "TGNR") {
        if (version <= 1) escapedStrings_ = false;
    } else if (tag == "UTSK") {
        if (version <= 4) escapedStrings_ = false;
    }
}

void TIStream_PSL::EndObject(const Persistent::Header&) {
    if (stateStack_.empty()) return;
    state_ = stateStack_.back();
    stateStack_.pop_back();
}

std::streampos TIStream_PSL::Tell() { return source_->tellg(); }

void TIStream_PSL::Seek(std::streampos position) {
    source_->clear(source_->rdstate() & ~std::ios::eofbit);
    source_->seekg(position);
}

std::optional<std::uint64_t> TIStream_PSL::Remaining() {
    std::streambuf* buffer = source_->rdbuf();
    if (!buffer || source_->fail()) return std::nullopt;
    if (const auto* blocks = dynamic_cast<const InputBuffer*>(buffer)) return blocks->Remaining();
    const std::streampos here = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
    if (here == std::streampos(-1)) return std::nullopt;
    if (!end_) {
        const std::streampos end = buffer->pubseekoff(0, std::ios::end, std::ios::in);
        buffer->pubseekpos(here, std::ios::in);
        if (end == std::streampos(-1)) return std::nullopt;
        end_ = end;
    }
    const std::streamoff left = std::streamoff(*end_) - std::streamoff(here);
    return left > 0 ? static_cast<std::uint64_t>(left) : 0;
}

}  // namespace PSL
