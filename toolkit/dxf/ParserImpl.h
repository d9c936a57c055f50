#pragma once
// The state of one running DXF parse. Internal to the reader.

#include "toolkit/dxf/Parser.h"
#include "toolkit/dxf/PlainNumbers.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace tkl::dxf {

namespace detail {

// Reads the input stream in large blocks: the tokenizer then works on plain memory
// instead of going through the stream for every character. What was read ahead and not
// used is handed back (seeked back) when the parse ends.
//
// The quick paths look at the unread bytes of the block, [Data(), End()). The byte at
// End() is always a line feed that is no part of the input, and at least eight more
// bytes after it can be read (with no meaning): scanners of a line stop there at the
// latest, may take eight bytes at a time, and a line feed found at End() tells them that
// the line goes on beyond the block (or that the input ends), which they then leave to
// the general functions. Only those read from the stream, each time a block is used up,
// so the stream is read in the same blocks whichever path takes a line.
class ByteReader {
public:
    enum class LineResult { Ok, End, TooLong, Control };

    void Bind(std::istream* in);
    // One line without its line feed (one carriage return before it is dropped too).
    // End: the input ended before the line's first byte. TooLong: the line has more
    // than maxLength characters (0: no limit); the reader then stands somewhere inside it.
    // Control: the line holds a control character (see FindLineEnd); `out` then holds
    // the line up to and with the first one, damageAt its offset, and the reader stands
    // at the end of the block where it was found. A text file holds none, so a run of
    // NUL bytes is refused at its first block instead of being read whole as one line.
    LineResult ReadLine(std::string& out, std::size_t maxLength = 0);
    // Passes over one line; like ReadLine without keeping it.
    LineResult SkipLine() {
        const char* const lineEnd = FindLineEnd(pos_);
        const char* const lineFeed = *lineEnd == '\r' ? lineEnd + 1 : lineEnd;
        if (*lineFeed != '\n' || lineFeed == end_) return ReadLine(scratch);  // beyond the block, the end, or damage
        pos_ = lineFeed + 1;
        return LineResult::Ok;
    }
    // At least n unread bytes in the block (n at most a few), reading on as needed;
    // false when the input has fewer.
    bool Ensure(std::size_t n);
    // The count of unread bytes of the block, after reading the next block when this
    // one is used up (0 only at the end of the input).
    std::size_t Available() {
        if (pos_ == end_) Fill();
        return static_cast<std::size_t>(end_ - pos_);
    }
    // Fewer than n bytes left: false.
    bool ReadBytes(void* out, std::size_t n) {
        if (static_cast<std::size_t>(end_ - pos_) >= n) {
            std::memcpy(out, pos_, n);
            pos_ += n;
            return true;
        }
        return ReadBytesSlowly(out, n);
    }
    // Passes over n bytes; false when fewer are left.
    bool SkipBytes(std::size_t n) {
        if (static_cast<std::size_t>(end_ - pos_) >= n) {
            pos_ += n;
            return true;
        }
        return SkipBytesSlowly(n);
    }
    // Bytes up to a NUL, which is consumed; false when the input ends first.
    bool ReadUntilNul(std::string& out);
    // Passes over the bytes up to a NUL like ReadUntilNul.
    bool SkipUntilNul() {
        const void* const nul = std::memchr(pos_, '\0', static_cast<std::size_t>(end_ - pos_));
        if (nul == nullptr) return ReadUntilNul(scratch);
        pos_ = static_cast<const char*>(nul) + 1;
        return true;
    }
    // The stream position of the next unread byte (-1 when the stream cannot tell).
    std::streampos Position() const;
    // Seeks the stream back to the next unread byte, where the stream allows it.
    void Release();
    std::istream& Stream() const { return *in_; }

    // The quick paths' view of the unread bytes (see above); Skip consumes up to `to`.
    const char* Data() const { return pos_; }
    const char* End() const { return end_; }
    void Skip(const char* to) { pos_ = to; }

    std::string scratch;  // lines and strings taken the general way
    // Set when the input ended where the next element would begin (not inside one): the
    // file lacks its end marker.
    bool endAtElement = false;
    // The stream offset of the control character that ReadLine last found (-1: none).
    std::streamoff damageAt = -1;
    // A binary file written before AutoCAD Release 13 writes a group code as one byte
    // (255 and two bytes for a larger code); later ones as two bytes.
    bool oneByteCodes = false;
    // Set while the parse passes over a section it does not read: a group code without
    // a kind there is read as a string (see Parser::ImplBase::SetSection).
    bool unknownCodesAreText = false;

private:
    // Reads the next block once the last one is used up; false when nothing more came.
    bool Fill();
    bool ReadBytesSlowly(void* out, std::size_t n);
    bool SkipBytesSlowly(std::size_t n);
    void MarkEnd() { buffer_[static_cast<std::size_t>(end_ - buffer_.get())] = '\n'; }

    std::istream* in_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    const char* pos_ = nullptr;
    const char* end_ = nullptr;
    std::streamoff base_ = 0;  // stream offset of buffer_[0]
    bool positionKnown_ = false;
    bool atEnd_ = false;
};

// The table of GroupCodeTypes, made by the compiler: the value kinds of the DXF
// reference's table of group codes, with 101 (the marker of an embedded object, a
// string) and 1004 (binary data of extended data, written in chunks like 310-319).
// Codes the reference leaves out have no kind.
inline constexpr int kFirstKnownCode = -5;
inline constexpr int kLastKnownCode = 1071;
inline constexpr std::array<ValueType, kLastKnownCode - kFirstKnownCode + 1> kKindOfCode = [] {
    std::array<ValueType, kLastKnownCode - kFirstKnownCode + 1> t{};
    auto set = [&t](int from, int to, ValueType kind) {
        for (int code = from; code <= to; ++code) t[static_cast<std::size_t>(code - kFirstKnownCode)] = kind;
    };
    set(-5, 9, ValueType::String);
    set(10, 59, ValueType::Double);
    set(60, 79, ValueType::Int16);
    set(90, 99, ValueType::Int32);
    set(100, 102, ValueType::String);
    set(105, 105, ValueType::String);
    set(110, 149, ValueType::Double);
    set(160, 169, ValueType::Int64);
    set(170, 179, ValueType::Int16);
    set(210, 239, ValueType::Double);
    set(270, 289, ValueType::Int16);
    set(290, 299, ValueType::Int8);
    set(300, 309, ValueType::String);
    set(310, 319, ValueType::Binary);
    set(320, 369, ValueType::String);
    set(370, 389, ValueType::Int16);
    set(390, 399, ValueType::String);
    set(400, 409, ValueType::Int16);
    set(410, 419, ValueType::String);
    set(420, 429, ValueType::Int32);
    set(430, 439, ValueType::String);
    set(440, 459, ValueType::Int32);
    set(460, 469, ValueType::Double);
    set(470, 481, ValueType::String);
    set(999, 999, ValueType::String);
    set(1000, 1003, ValueType::String);
    set(1004, 1004, ValueType::Binary);
    set(1005, 1009, ValueType::String);
    set(1010, 1059, ValueType::Double);
    set(1060, 1070, ValueType::Int16);
    set(1071, 1071, ValueType::Int32);
    return t;
}();

inline ValueType KindOfCode(int groupCode) {
    if (groupCode < kFirstKnownCode || groupCode > kLastKnownCode) return ValueType::None;
    return kKindOfCode[static_cast<std::size_t>(groupCode - kFirstKnownCode)];
}

// The longest group-code line of a text file (longer ones fail the stream).
inline constexpr std::size_t kMaxGroupCodeLine = 15;

// The group code of a text group-code line: an integer in the range of a 16-bit code,
// with blanks and tabs before and after it allowed (writers pad codes to three places)
// and no sign. Anything else ("1e308", "1.5", "x", "-0", an empty line) is no code:
// false. Read the C library's way such a line would give a code that the file does
// not hold, and the elements after it would be misread without a word.
bool ParseGroupCode(const char* begin, const char* end, std::int16_t& code);

// The group code of a binary file, in the form the file writes it (see
// ByteReader::oneByteCodes); fails the reader's stream at the end of the input.
std::int16_t ReadBinaryGroupCode(ByteReader& reader);

std::int16_t ReadGroupCodeLineSlowly(ByteReader& reader);

// Reads a text group-code line and converts it; fails the reader's stream at the end of
// the input, and throws GroupCodeError for a line that is no group code (see
// ParseGroupCode) or is longer than kMaxGroupCodeLine characters.
[[gnu::always_inline]] inline std::int16_t ReadGroupCodeLine(ByteReader& reader) {
    const char* const line = reader.Data();
    int value = 0;
    if (const char* next = ScanUsualCodeLine(line, value); next != nullptr && next <= reader.End()) {
        reader.Skip(next);
        return static_cast<std::int16_t>(value);
    }
    const char* digits = line;
    while (*digits == ' ') ++digits;
    // A code with a sign is damage, and is refused the general way.
    if (const char* p = *digits == '-' ? nullptr : ScanPlainInt(digits, value); p != nullptr && value <= INT16_MAX) {
        const char* const lineEnd = p;
        if (*p == '\r') ++p;
        if (*p == '\n' && p != reader.End() && static_cast<std::size_t>(lineEnd - line) <= kMaxGroupCodeLine) {
            reader.Skip(p + 1);
            return static_cast<std::int16_t>(value);
        }
    }
    // Anything else (a sign, blanks after the code, a line beyond the block, the end of
    // the input, no code at all): the general way.
    return ReadGroupCodeLineSlowly(reader);
}
void ReadValueLineSlowly(ByteReader& reader, std::string& out);

// Reads a text value line; fails the reader's stream at the end of the input, and
// throws ValueError for a line that holds a control character.
inline void ReadValueLine(ByteReader& reader, std::string& out) {
    const char* const line = reader.Data();
    const char* const end = FindLineEnd(line);
    const char* const lineFeed = *end == '\r' ? end + 1 : end;
    if (*lineFeed != '\n' || lineFeed == reader.End()) {  // beyond the block, the end, or damage
        ReadValueLineSlowly(reader, out);
        return;
    }
    out.assign(line, end);
    reader.Skip(lineFeed + 1);
}

// The number of a value's whole text (tkl::ParseFieldDecimal and
// tkl::ParseFieldInteger, the quick way where the answer is sure: see PlainNumbers.h).
// A text that is no number, or an integer beyond int, throws ValueError with `line`
// (0: the value line of the element being read).
int TextToInt(const std::string& text, long long line);
double TextToDouble(const std::string& text, long long line);

// Converts UTF-8 text to Windows-1252 ('?' for what it lacks); ASCII stays as it is.
void Utf8ToCp1252InPlace(std::string& text);

// Makes the stream report a failure (its own exception, since the parse enables them).
[[noreturn]] void StreamFailed(std::istream& in, std::ios_base::iostate state);

}  // namespace detail

class Parser::ImplBase : public ErrorInfoProvider {
public:
    using Handler = bool (Parser::*)(const Element&);

    ImplBase();

    std::streampos Position() const override { return reader.Position(); }
    virtual void Reset(std::istream* in);
    // Enters a section (the empty name: the top level, between sections). Every section
    // but ENTITIES is passed over, its elements unread: a group code the reference does
    // not know is taken for a string there, as GDAL and ezdxf take every such code,
    // instead of refusing the drawing for what nobody reads.
    virtual void SetSection(const std::string& name) {
        section = name;
        reader.unknownCodesAreText = !name.empty() && name != "ENTITIES";
    }
    virtual const Element& Next() = 0;
    virtual void PutBack(const Element& element) = 0;
    // True while elements wait on the put-back stack.
    virtual bool HasPutBack() const = 0;
    // The element count without the int's limit (files of billions of elements).
    virtual std::int64_t ElementsRead() const = 0;

    // Watches the HEADER for $ACADVER: from AutoCAD 2007 on, text values are UTF-8.
    void NoteHeaderElement(const Element& element);

    std::istream* stream = nullptr;
    bool binary = false;  // the implementation is Impl<BinaryElement>
    bool inPolyline = false;
    bool endOfFile = true;
    ArcEntity arc;
    LineEntity line;
    LwPolylineEntity lwPolyline;
    PolylineEntity polyline;
    VertexEntity vertex;
    std::string section;
    std::unordered_map<std::string, Handler> handlers;

    detail::ByteReader reader;
    bool utf8 = false;
    bool lastVariableWasVersion = false;
};

template <class ElementT>
class Parser::Impl final : public Parser::ImplBase {
public:
    Impl() { binary = std::is_same_v<ElementT, BinaryElement>; }

    int ElementNumber() const override {
        return counter_ > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(counter_);
    }
    void Reset(std::istream* in) override;
    const Element& Next() override;
    void PutBack(const Element& element) override;
    bool HasPutBack() const override { return currentPutBack_ || !putBack_.empty(); }
    std::int64_t ElementsRead() const override { return counter_; }

    // For the entity reader, which takes the groups of an entity straight from the
    // input: the current element, counting an element it read, and putting back the
    // current element (the group 0 that ends an entity) without copying it.
    ElementT& Current() { return current_; }
    void Count() { ++counter_; }
    void PutBackCurrent() { PutBack(current_); }

private:
    std::deque<ElementT> putBack_;
    // The current element itself stands on the (otherwise empty) put-back stack: the
    // usual case, an entity's end put back for the section loop, costs no copy.
    bool currentPutBack_ = false;
    ElementT current_;
    std::int64_t counter_ = 0;
};

}  // namespace tkl::dxf
