#include "toolkit/dxf/Parser.h"

#include "toolkit/dxf/ParserImpl.h"

#include "platform/Cp1252.h"
#include "toolkit/util/ByteOrderMark.h"
#include "toolkit/util/ControlCharacters.h"

#include <array>
#include <cstring>
#include <fstream>
#include <utility>

namespace tkl::dxf {

namespace detail {

namespace {
constexpr std::size_t kBlockSize = 64 * 1024;
}

void ByteReader::Bind(std::istream* in) {
    in_ = in;
    if (!buffer_) buffer_ = std::make_unique<char[]>(kBlockSize + 16);  // + the line feed at End() and 8 readable bytes
    pos_ = end_ = buffer_.get();
    MarkEnd();
    atEnd_ = false;
    endAtElement = false;
    damageAt = -1;
    oneByteCodes = false;
    base_ = 0;
    positionKnown_ = false;
    const std::streamoff start = in->rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    if (start >= 0) {
        base_ = start;
        positionKnown_ = true;
    }
}

bool ByteReader::Fill() {
    if (atEnd_ || in_ == nullptr) return false;
    base_ += end_ - buffer_.get();
    pos_ = end_ = buffer_.get();
    const std::streamsize n = in_->rdbuf()->sgetn(buffer_.get(), static_cast<std::streamsize>(kBlockSize));
    if (n <= 0) {
        atEnd_ = true;
    } else {
        end_ += n;
    }
    MarkEnd();
    return n > 0;
}

namespace {

// The first control character other than a tab; a carriage return counts only where it
// is not the last character (the one before the line feed is dropped).
const char* FirstControl(const char* begin, const char* end) {
    for (const char* p = begin; p != end; ++p) {
        if (tkl::IsControlCharacter(*p) && !(*p == '\r' && p + 1 == end)) return p;
    }
    return end;
}

}  // namespace

ByteReader::LineResult ByteReader::ReadLine(std::string& out, std::size_t maxLength) {
    out.clear();
    const std::streamoff lineStart = base_ + (pos_ - buffer_.get());
    // Damage is looked for in the characters that decide the line's fate (all of them,
    // or those a line of maxLength characters and a carriage return can have): the
    // answer is the same wherever the blocks end. The line is kept up to the control
    // character, and the reader stands after what it read.
    const auto control = [&]() {
        const std::size_t decisive = maxLength == 0 ? out.size() : std::min(out.size(), maxLength + 1);
        const char* const begin = out.data();
        const char* const found = FirstControl(begin, begin + decisive);
        if (found == begin + decisive) return false;
        if (*found == '\r' && found + 1 == begin + decisive && decisive == out.size()) return false;
        const std::size_t at = static_cast<std::size_t>(found - begin);
        damageAt = lineStart + static_cast<std::streamoff>(at);
        out.resize(at + 1);
        return true;
    };
    for (bool any = false;;) {
        if (pos_ == end_ && !Fill()) {
            if (!any) return LineResult::End;
            break;  // the last line of the input has no line feed
        }
        any = true;
        const auto* newline = static_cast<const char*>(std::memchr(pos_, '\n', static_cast<std::size_t>(end_ - pos_)));
        if (newline != nullptr) {
            out.append(pos_, newline);
            pos_ = newline + 1;
            break;
        }
        out.append(pos_, end_);
        pos_ = end_;
        // Checked block by block: a run of NUL bytes ends the line at its first block.
        if (control()) return LineResult::Control;
        if (maxLength != 0 && out.size() > maxLength + 1) return LineResult::TooLong;
    }
    if (control()) return LineResult::Control;
    if (!out.empty() && out.back() == '\r') out.pop_back();
    if (maxLength != 0 && out.size() > maxLength) return LineResult::TooLong;
    return LineResult::Ok;
}

bool ByteReader::Ensure(std::size_t n) {
    while (static_cast<std::size_t>(end_ - pos_) < n) {
        if (atEnd_ || in_ == nullptr) return false;
        // What is left moves to the front of the block, and more is read after it.
        const auto kept = static_cast<std::size_t>(end_ - pos_);
        base_ += pos_ - buffer_.get();
        std::memmove(buffer_.get(), pos_, kept);
        pos_ = buffer_.get();
        end_ = pos_ + kept;
        const std::streamsize got =
            in_->rdbuf()->sgetn(buffer_.get() + kept, static_cast<std::streamsize>(kBlockSize - kept));
        if (got <= 0) {
            atEnd_ = true;
        } else {
            end_ += got;
        }
        MarkEnd();
    }
    return true;
}

bool ByteReader::ReadBytesSlowly(void* out, std::size_t n) {
    auto* target = static_cast<char*>(out);
    while (n > 0) {
        if (pos_ == end_ && !Fill()) return false;
        const std::size_t take = std::min(n, static_cast<std::size_t>(end_ - pos_));
        std::memcpy(target, pos_, take);
        pos_ += take;
        target += take;
        n -= take;
    }
    return true;
}

bool ByteReader::SkipBytesSlowly(std::size_t n) {
    while (n > 0) {
        if (pos_ == end_ && !Fill()) return false;
        const std::size_t take = std::min(n, static_cast<std::size_t>(end_ - pos_));
        pos_ += take;
        n -= take;
    }
    return true;
}

bool ByteReader::ReadUntilNul(std::string& out) {
    out.clear();
    for (;;) {
        if (pos_ == end_ && !Fill()) return false;
        const auto* nul = static_cast<const char*>(std::memchr(pos_, '\0', static_cast<std::size_t>(end_ - pos_)));
        if (nul != nullptr) {
            out.append(pos_, nul);
            pos_ = nul + 1;
            return true;
        }
        out.append(pos_, end_);
        pos_ = end_;
    }
}

std::streampos ByteReader::Position() const {
    if (in_ == nullptr) return std::streampos(-1);
    return std::streampos(base_ + (pos_ - buffer_.get()));
}

void ByteReader::Release() {
    if (in_ != nullptr && positionKnown_ && pos_ != end_) {
        in_->rdbuf()->pubseekpos(Position(), std::ios_base::in);
    }
    in_ = nullptr;
}

void StreamFailed(std::istream& in, std::ios_base::iostate state) {
    in.setstate(state);  // throws std::ios_base::failure inside a parse
    throw std::ios_base::failure("tkl::dxf: Unexpected end of input!");
}

namespace {

bool HasHighBytes(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    }
    return false;
}

}  // namespace

void Utf8ToCp1252InPlace(std::string& text) {
    if (HasHighBytes(text)) text = platform::fromUtf8(text);
}

}  // namespace detail

// --- the running parse ---

namespace {

// A line of the file as a message can show it: control characters become '?'.
std::string Shown(std::string text) {
    // A damaged line may be a block of NUL bytes long.
    constexpr std::size_t kLongest = 60;
    if (text.size() > kLongest) text.replace(kLongest, std::string::npos, "...");
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return text;
}

using Handler = Parser::ImplBase::Handler;

const std::array<std::pair<const char*, Handler>, 7>& SectionTable() {
    static const std::array<std::pair<const char*, Handler>, 7> table{{
        {"HEADER", &Parser::Header},
        {"CLASSES", &Parser::Classes},
        {"TABLES", &Parser::Tables},
        {"BLOCKS", &Parser::Blocks},
        {"ENTITIES", &Parser::Entities},
        {"OBJECTS", &Parser::Objects},
        {"THUMBNAILIMAGE", &Parser::Thumbnail},
    }};
    return table;
}

}  // namespace

Parser::ImplBase::ImplBase() {
    for (const auto& [name, handler] : SectionTable()) handlers.emplace(name, handler);
}

void Parser::ImplBase::Reset(std::istream* in) {
    stream = in;
    inPolyline = false;
    endOfFile = in == nullptr;
    section.clear();
    utf8 = false;
    lastVariableWasVersion = false;
}

void Parser::ImplBase::NoteHeaderElement(const Element& element) {
    const int code = element.GroupCode();
    if (code == 9) {
        lastVariableWasVersion = element.StringValue() == "$ACADVER";
    } else if (code == 1 && lastVariableWasVersion) {
        // AC1021 is AutoCAD 2007, the first version that writes UTF-8.
        const std::string& version = element.StringValue();
        utf8 = version.size() == 6 && version.compare(0, 2, "AC") == 0 && version >= "AC1021";
        lastVariableWasVersion = false;
    }
}

template <class ElementT>
void Parser::Impl<ElementT>::Reset(std::istream* in) {
    ImplBase::Reset(in);
    putBack_.clear();
    currentPutBack_ = false;
    counter_ = 0;
    if (in == nullptr) return;
    if constexpr (std::is_same_v<ElementT, BinaryElement>) CheckSentinel(*in);
    reader.Bind(in);
    if constexpr (std::is_same_v<ElementT, BinaryElement>) {
        // The first element is group 0 "SECTION" (or a 999 comment). In two-byte codes
        // the 0 is two NUL bytes; in one-byte codes it is one, followed by the 'S'; and
        // a 999 in one-byte codes begins with the 255 that announces two bytes.
        if (reader.Ensure(2)) {
            const auto* first = reinterpret_cast<const unsigned char*>(reader.Data());
            reader.oneByteCodes = (first[0] == 0 && first[1] != 0) || first[0] == 255;
        }
    }
}

template <class ElementT>
const Element& Parser::Impl<ElementT>::Next() {
    if (currentPutBack_) {
        currentPutBack_ = false;
    } else if (!putBack_.empty()) {
        current_ = std::move(putBack_.back());
        putBack_.pop_back();
    } else {
        if constexpr (std::is_same_v<ElementT, TextElement>) current_.SetLine(2 * counter_ + 1);
        current_.ReadFrom(reader);
        // Every element begins with its name under group 0. One without is damage: a
        // binary file that runs into NUL bytes would otherwise be read as a gigabyte of
        // nameless elements before it ended.
        if (current_.GroupCode() == 0 && current_.StringValue().empty()) {
            if constexpr (std::is_same_v<ElementT, TextElement>)
                throw ValueError(kElementWithoutName, std::string(), 2 * counter_ + 2);
            else
                throw Error(kElementWithoutName);
        }
        if (utf8) {
            if constexpr (std::is_same_v<ElementT, BinaryElement>) {
                if (current_.Kind() == ValueType::String) detail::Utf8ToCp1252InPlace(current_.MutableValue());
            } else {
                detail::Utf8ToCp1252InPlace(current_.MutableValue());
            }
        }
    }
    ++counter_;
    return current_;
}

template <class ElementT>
void Parser::Impl<ElementT>::PutBack(const Element& element) {
    if (&element == &current_ && !HasPutBack()) {
        currentPutBack_ = true;
    } else {
        if (currentPutBack_) {  // it goes below the new one
            putBack_.push_back(current_);
            currentPutBack_ = false;
        }
        putBack_.push_back(static_cast<const ElementT&>(element));
    }
    --counter_;
}

template class Parser::Impl<TextElement>;
template class Parser::Impl<BinaryElement>;

// --- Parser ---

Parser::Parser() = default;
Parser::~Parser() = default;

void Parser::Parse(const std::filesystem::path& fileName) {
    const int kind = ProbeFile(fileName);
    if (kind == 0) throw Error(kUnknownFileFormat);
    const bool binary = kind == 2;
    std::ifstream in(fileName, binary ? std::ios_base::in | std::ios_base::binary : std::ios_base::in);
    if (!in) throw Error(kCannotOpenFile);
    Parse(in, binary ? std::ios_base::binary : std::ios_base::openmode{});
}

void Parser::Parse(std::istream& in, std::ios_base::openmode mode) {
    if (impl_) throw std::runtime_error("tkl::dxf::Parser::Parse: A parse is already running!");
    if (mode & std::ios_base::binary) {
        impl_ = std::make_unique<Impl<BinaryElement>>();
    } else {
        impl_ = std::make_unique<Impl<TextElement>>();
    }

    // Whatever happens, the parser ends idle and the stream as the caller gave it,
    // positioned after what was used.
    struct Cleanup {
        Parser& parser;
        std::istream& in;
        std::ios_base::iostate mask;
        ~Cleanup() {
            parser.impl_->reader.Release();
            parser.impl_.reset();
            in.clear();
            in.exceptions(mask);
        }
    } cleanup{*this, in, in.exceptions()};

    if (!(mode & std::ios_base::binary)) tkl::SkipUtf8ByteOrderMark(in);
    in.exceptions(std::ios_base::eofbit | std::ios_base::failbit | std::ios_base::badbit);
    impl_->Reset(&in);
    // A control character is reported where it stands, not where the block it came in ends.
    const auto damagePosition = [this] {
        const std::streamoff at = impl_->reader.damageAt;
        return at >= 0 ? std::streampos(at + 1) : impl_->Position();
    };
    try {
        while (!impl_->endOfFile) ParseElement(NextElement());
    } catch (const ParseError&) {
        throw;
    } catch (const GroupCodeError& e) {
        // Every element before it took two lines: its group-code line is the next one.
        const long line = 2 * static_cast<long>(impl_->ElementsRead()) + 1;
        throw ParseError(std::string(e.what()) + ": \"" + Shown(e.Text()) + "\"", damagePosition(),
                         impl_->ElementNumber(), line);
    } catch (const ValueError& e) {
        // Found while the element was read: its value line follows its group-code line.
        const long line = e.Line() > 0 ? static_cast<long>(e.Line()) : 2 * static_cast<long>(impl_->ElementsRead()) + 2;
        throw ParseError(std::string(e.what()) + ": \"" + Shown(e.Text()) + "\"", damagePosition(),
                         impl_->ElementNumber(), line);
    } catch (const std::ios_base::failure&) {
        // The stream's own text says nothing to a user: what went wrong is said here.
        if (in.eof() && impl_->reader.endAtElement) {
            // Every element was whole, and the last one of a text file ends on this line.
            const long line = impl_->binary ? 0 : 2 * static_cast<long>(impl_->ElementsRead());
            throw ParseError(Error(kMissingEof).what(), impl_->Position(), impl_->ElementNumber(), line);
        }
        throw ParseError(in.eof() ? "Elementet er skadet: filen slutter midt i det."
                                  : "Elementet er skadet: en verdi i det kan ikke leses.",
                         impl_->Position(), impl_->ElementNumber());
    } catch (const std::runtime_error& e) {
        throw ParseError(e.what(), impl_->Position(), impl_->ElementNumber());
    }
}

bool Parser::ParseElement(const Element& element) {
    if (element.GroupCode() != 0) return false;
    const std::string& value = element.StringValue();
    if (value == "SECTION") {
        const Element* next = &NextElement();
        while (next->GroupCode() == kCommentCode) next = &NextElement();  // comments may stand anywhere
        const Element& name = *next;
        if (name.GroupCode() != 2) throw ParseError(kExpectedSectionName, *impl_);
        const std::string sectionName = name.StringValue();
        impl_->SetSection(sectionName);
        if (ParseSection(sectionName)) return true;
        for (;;) {
            const Element& skipped = NextElement();
            if (skipped.GroupCode() == 0 && EndsSection(skipped.StringValue())) break;
        }
        impl_->SetSection(std::string());
        return true;
    }
    if (value == "EOF") {
        impl_->endOfFile = true;
        return true;
    }
    return false;
}

bool Parser::ParseSection(const std::string& name) {
    const auto found = impl_->handlers.find(name);
    if (found == impl_->handlers.end() || found->second == nullptr) return false;
    const Handler handler = found->second;
    const bool header = name == "HEADER";
    while (!impl_->endOfFile) {
        const Element& element = NextElement();
        if (header) impl_->NoteHeaderElement(element);
        if ((this->*handler)(element)) continue;
        if (element.GroupCode() == 0 && EndsSection(element.StringValue())) break;
    }
    impl_->SetSection(std::string());
    return true;
}

bool Parser::EndsSection(const std::string& name) {
    if (name == "ENDSEC") return true;
    // A section begins only at the top level: one that begins, or the end of the file,
    // inside a section means that its ENDSEC is lost, and reading on would take the
    // next section's elements for this one's.
    if (name == "EOF" || name == "SECTION") throw ParseError(kMissingEndsec, *impl_);
    return false;
}

bool Parser::Header(const Element&) { return false; }
bool Parser::Classes(const Element&) { return false; }
bool Parser::Tables(const Element&) { return false; }
bool Parser::Blocks(const Element&) { return false; }
bool Parser::Objects(const Element&) { return false; }
bool Parser::Thumbnail(const Element&) { return false; }

std::int64_t Parser::ElementsRead() const { return impl_ ? impl_->ElementsRead() : 0; }
bool Parser::ReadsBinary() const { return impl_ && impl_->binary; }

bool Parser::OnLine(const LineEntity&) { return false; }
bool Parser::OnArc(const ArcEntity&) { return false; }
bool Parser::OnPolyline(const PolylineEntity&) { return false; }
bool Parser::OnLwPolyline(const LwPolylineEntity&) { return false; }
bool Parser::AcceptLayer(const std::string&) { return true; }

bool Parser::AddVertex(const VertexEntity& vertex, PolylineEntity* polyline) {
    if (polyline == nullptr) return false;
    polyline->vertices.push_back(vertex);
    return true;
}

const Element& Parser::NextElement() {
    if (!impl_) throw std::runtime_error("tkl::dxf::Parser::NextElement: No parse is running!");
    return impl_->Next();
}

// --- probing ---

bool IsBinary(const std::filesystem::path& fileName) {
    std::ifstream in(fileName, std::ios_base::in | std::ios_base::binary);
    if (!in) throw Error(kCannotOpenFile);
    char bytes[kBinarySentinelSize];
    in.read(bytes, static_cast<std::streamsize>(kBinarySentinelSize));
    if (in.gcount() != static_cast<std::streamsize>(kBinarySentinelSize)) return false;
    return std::memcmp(bytes, kBinarySentinel, kBinarySentinelSize) == 0;
}

bool IsText(const std::filesystem::path& fileName) {
    std::ifstream in(fileName, std::ios_base::in);
    if (!in) throw Error(kCannotOpenFile);
    tkl::SkipUtf8ByteOrderMark(in);
    TextElement element;
    // Writers may put elements before the first section: comments (dxflib and LibreCAD
    // their name), even header variables outside a HEADER section. The parse passes over
    // them as it passes over every element between sections; the first element that
    // begins one (group 0) must begin a section.
    do {
        element.Read(in);
    } while (in.good() && element.GroupCode() != 0);
    return in.good() && element.StringValue() == "SECTION";
}

int ProbeFile(const std::filesystem::path& fileName) {
    try {
        if (IsBinary(fileName)) return 2;
        if (IsText(fileName)) return 1;
    } catch (const std::runtime_error&) {
    }
    return 0;
}

void CheckSentinel(std::istream& in) {
    char bytes[kBinarySentinelSize];
    in.read(bytes, static_cast<std::streamsize>(kBinarySentinelSize));
    if (!in || std::memcmp(bytes, kBinarySentinel, kBinarySentinelSize) != 0) throw Error(kMissingSentinel);
}

}  // namespace tkl::dxf
