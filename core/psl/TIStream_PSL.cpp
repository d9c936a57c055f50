#include "core/psl/TIStream_PSL.h"

#include "core/persistent/Errors.h"
#include "core/psl/CompactTags.h"
#include "core/psl/InputBuffer.h"
#include "core/psl/Storable.h"
#include "toolkit/util/ControlCharacters.h"
#include "toolkit/util/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

namespace PSL {

namespace {

std::string failedAt(std::streampos position) {
    return "Input failed at position " + std::to_string(static_cast<long long>(std::streamoff(position))) + ".";
}

}  // namespace

XRead::XRead(std::streampos position) : std::runtime_error(failedAt(position)), position_(position) {}

XRead::XRead(std::streampos position, Persistent::ReadField field, std::string why)
    : std::runtime_error(failedAt(position)),
      FieldError(std::move(field)),
      position_(position),
      why_(std::move(why)) {}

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

// What a refused field should have been, after "som ikke kan leses: ".
constexpr const char* kWholeNumber = "her skal det st\xE5 et heltall";
constexpr const char* kUnsignedNumber = "her skal det st\xE5 et heltall uten fortegn";
constexpr const char* kNumber = "her skal det st\xE5 et tall";
constexpr const char* kZeroOrOne = "her skal det st\xE5 0 eller 1";

// "inf", "infinity" and "nan" in any case: the words a writer gives values that are no
// numbers.
bool IsInfOrNanWord(const char* text, std::size_t size) {
    std::string word(text, size);
    if (!word.empty() && (word[0] == '+' || word[0] == '-')) word.erase(0, 1);
    for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return word == "inf" || word == "infinity" || word == "nan";
}

inline bool isLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A carriage return that ends a text's line is the line end's, not the text's: the
// writer escapes every carriage return of a text, and a file read in text mode, as
// the exports are written (CR LF), keeps only the line feed of each line end.
void DropLineEndReturn(std::string& text) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
}

}  // namespace

TIStream_PSL::TIStream_PSL(std::istream& source)
    : source_(&source), blocks_(dynamic_cast<InputBuffer*>(source.rdbuf())) {}

std::streambuf& TIStream_PSL::Buffer() {
    std::streambuf* buffer = source_->rdbuf();
    if (!buffer || source_->fail()) RefuseHere();
    return *buffer;
}

void TIStream_PSL::ThrowInputError(const std::string& why) {
    if (!Field().Known()) RefuseHere();
    source_->clear();
    throw XRead(std::streampos(Field().place), Field(), why);
}

Persistent::ReadField TIStream_PSL::LastField(std::size_t back) const {
    if (back >= kKeptFields || back >= kept_) return {};
    return recent_[(head_ + kKeptFields - back) % kKeptFields];
}

void TIStream_PSL::RefuseHere() {
    source_->clear();
    const std::streampos position = source_->rdbuf() ? source_->tellg() : std::streampos(-1);
    throw XRead(position);
}

std::streamoff TIStream_PSL::Here() {
    if (blocks_ && source_->rdbuf() == blocks_) return static_cast<std::streamoff>(blocks_->Position());
    std::streambuf* buffer = source_->rdbuf();
    if (!buffer) return -1;
    return std::streamoff(buffer->pubseekoff(0, std::ios::cur, std::ios::in));
}

void TIStream_PSL::BeginField() {
    head_ = (head_ + 1) % kKeptFields;
    kept_ = std::min(kept_ + 1, kKeptFields);
    Persistent::ReadField& field = Field();
    field.place = Here();
    field.text.clear();
    field.cut = false;
}

void TIStream_PSL::SetFieldText(const char* text, std::size_t size) {
    const std::size_t kept = std::min(size, Persistent::ReadField::kLongestShown);
    Field().text.assign(text, kept);
    Field().cut = size > kept;
}

void TIStream_PSL::RefuseField(const char* taken, std::size_t size, const std::string& why) {
    SetFieldText(taken, size);
    // Found at the first character that does not belong.
    const std::streamoff found = Here();
    if (std::streambuf* buffer = source_->rdbuf()) {
        for (int c = buffer->sgetc(); c != kEof && !isSpace(c); c = buffer->snextc()) {
            if (Field().cut || Field().text.size() == Persistent::ReadField::kLongestShown) {
                Field().cut = true;
                break;
            }
            Field().text.push_back(static_cast<char>(c));
        }
    }
    source_->clear();
    throw XRead(std::streampos(found), Field(), why);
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
        if (skipped == kMaxBlankRun) {
            BeginField();
            source_->clear();
            throw XRead(std::streampos(Field().place), Field(), "den har over " + std::to_string(kMaxBlankRun) +
                                    " blanke tegn etter hverandre, som ingen parsellfil har");
        }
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
        if (dropped == kMaxDroppedRest) {
            // Refused where the dropping stopped, naming the value the rest follows.
            source_->clear();
            throw XRead(std::streampos(Here()), Field(),
                        "etter den har linjen over " + std::to_string(kMaxDroppedRest) + " tegn som ikke kan leses");
        }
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
    if (!SkipSpace()) RefuseHere();
    std::streambuf& buffer = Buffer();
    BeginField();
    const char* const kind = signAllowed ? kWholeNumber : kUnsignedNumber;
    char text[kMaxNumberLength];
    std::size_t size = 0;
    int c = buffer.sgetc();
    if (c == '+' || c == '-') {
        // Refused at the sign: "-0" would read as 0 and a version of 0 takes another
        // branch of an object's reader without a word.
        if (!signAllowed) RefuseField(text, size, kind);
        text[size++] = static_cast<char>(c);
        c = buffer.snextc();
    }
    while (isDigit(c)) {
        if (size == kMaxNumberLength) RefuseField(text, size, kind);
        text[size++] = static_cast<char>(c);
        c = buffer.snextc();
    }
    if (c == kEof) source_->setstate(std::ios::eofbit);
    // The number is the whole field: "0.04" read as an integer would give 0 and leave
    // "04" for the next value, so that one lost line shifts every value after it.
    else if (!EndsField(c)) RefuseField(text, size, kind);
    SetFieldText(text, size);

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
    const bool begun = ok;
    bool infOrNan = false;
    T value{};
    char text[kMaxNumberLength];
    std::size_t size = 0;
    if (ok) {
        std::streambuf& buffer = Buffer();
        BeginField();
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
        if (c == 'i' || c == 'n' || c == 'I' || c == 'N') {
            // "inf" and "nan", as writers give such values ("NaN", "Infinity" too),
            // are taken as a word and refused: nothing read may hold infinity or NaN.
            const bool lowerCase = c == 'i' || c == 'n';
            while (isLetter(c) && take(c)) c = buffer.snextc();
            ok = false;
            infOrNan = lowerCase || IsInfOrNanWord(text, size);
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
        // whole field that is no number the program keeps is named as such; any
        // other ("12x", "1.5.2", a word) is named whole, as what is no number.
        if (!state_.largeValuesAreMax || infOrNan) {
            if (!begun) RefuseHere();
            if (size > 0 && (source_->eof() || EndsField(Buffer().sgetc()))) RefuseNumber(text, size);
            RefuseField(text, size, kNumber);
        }
        SetFieldText(text, size);
        // Old point records may hold numbers that cannot be read: they count as 0
        // and the rest of their line is dropped.
        value = T(0);
        source_->clear();
        SkipRestOfLine();
    } else {
        SetFieldText(text, size);
        if (skipSeparator_) SkipSeparator();
    }
    if (state_.largeValuesAreMax && value > T(1000000)) value = std::numeric_limits<float>::max();
    skipSeparator_ = true;
    return value;
}

void TIStream_PSL::RefuseNumber(const char* text, std::size_t size) {
    SetFieldText(text, size);
    source_->clear();
    throw XUnreadableNumber(std::streampos(Field().place), std::string(text, size));
}

void TIStream_PSL::GetHeader(Persistent::Header& header) {
    if (!SkipSpace()) RefuseHere();
    std::streambuf& buffer = Buffer();
    BeginField();
    const std::size_t tagField = head_;
    std::string tag;
    int c = buffer.sgetc();
    while (c != kEof && !isSpace(c)) {
        if (tag.size() == kMaxTagLength)
            RefuseField(tag.data(), tag.size(),
                        "her skal det st\xE5 navnet p\xE5 en del, som har h\xF8yst " + std::to_string(kMaxTagLength) +
                            " tegn");
        tag.push_back(static_cast<char>(c));
        c = buffer.snextc();
    }
    const bool versionOnItsLine = c == ' ';
    if (c == kEof) source_->setstate(std::ios::eofbit);
    else buffer.sbumpc();
    header.tag = std::move(tag);
    if (header.tag == "NULL") {
        header.version = 0;
        SetFieldText(header.tag.data(), header.tag.size());
        return;
    }
    header.version = ReadInteger<int>(false);
    // To a refusal of what the header names, the header is one field: the tag and
    // the version the line gives it.
    const std::string written = versionOnItsLine ? header.tag + " " + Field().text : header.tag;
    head_ = tagField;
    kept_ -= 1;
    SetFieldText(written.data(), written.size());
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
        if (text.size() > limit) RefuseText(text, text.size() + (endTaken ? 1 : 0));
        if (more) continue;
        const std::uint64_t read = text.size() + (endTaken ? 1 : 0);
        if (dropReturn) DropLineEndReturn(text);
        if (text.size() > longestText_) RefuseText(text, read);
        return true;
    }
}

// The error of a text too long, `read` bytes of its line read (`text` the first of
// them): at the first byte of the line past the longest text, showing its beginning.
void TIStream_PSL::RefuseText(const std::string& text, std::uint64_t read) {
    SetFieldText(text.data(), text.size());
    source_->clear();
    std::streampos position = source_->rdbuf() ? source_->tellg() : std::streampos(-1);
    if (position != std::streampos(-1)) position -= static_cast<std::streamoff>(read - longestText_);
    throw XLineTooLong(position, longestText_, Field());
}

void TIStream_PSL::GetString(std::string& text) {
    BeginField();
    if (escapedStrings_) {
        if (!ReadLine(text, '\n', true)) RefuseHere();
        SetFieldText(text.data(), text.size());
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
        if (!ReadLine(text, '\0', false)) RefuseHere();
        SetFieldText(text.data(), text.size());
        if (skipSeparator_) SkipSeparator();
    } else {
        if (!ReadLine(text, '\n', true)) RefuseHere();
        SetFieldText(text.data(), text.size());
    }
    skipSeparator_ = true;
    if (refuseControl_ && tkl::FirstControlCharacter(text) != std::string::npos) {
        // The reader stands after the line's end: the place is that end, on the line.
        // The field shows the text as the line writes it, escapes and all.
        source_->clear();
        std::streamoff place = Here();
        if (place > 0) place -= 1;
        throw XControlCharacter(std::streampos(place), Field());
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
    if (number != 0 && number != 1) ThrowInputError(kZeroOrOne);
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
    // A header looked at is not read: the fields read stay those before it.
    const auto before = recent_;
    const std::size_t head = head_, kept = kept_;
    Persistent::Header header;
    GetHeader(header);
    Seek(position);
    recent_ = before;
    head_ = head;
    kept_ = kept;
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
