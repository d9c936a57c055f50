#pragma once
// Reading SOSI files: the stream that element and object readers draw from.
//
// The stream reads the underlying std::istream in large blocks and hands out
// characters already converted from UTF-8 when the file is UTF-8 (each code point
// becomes its Windows-1252 byte, or '?' when Windows-1252 has none). Positions are
// byte offsets from where the stream stood when the IStream was made. A large input
// is read on a thread of the stream's own, a few blocks ahead of the parsing: the
// std::istream must not be used elsewhere while the IStream lives. While an
// input section (tkl::busy::InputSection) over the same std::istream is open, the
// stream reports its progress each time it reads a block.
//
// A text file holds no NUL byte: the first one the stream meets is the end of what it
// reads, and asking for the byte there throws Error (kTextNulByte) at it, so that a
// file of a head and a gigabyte of NULs is refused at its first block.

#include "toolkit/sosi/Element.h"
#include "toolkit/sosi/FeatureRegister.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tkl::sosi {

// The character sets a SOSI head can name with TEGNSETT, in this order.
enum CharacterSet : int {
    kAnsi = 0,        // "ANSI"
    kDecN7 = 1,       // "DECN7"
    kDosN8 = 2,       // "DOSN8"
    kIso8859_1 = 3,   // "ISO8859-1"
    kIso8859_10 = 4,  // "ISO8859-10"
    kNd7 = 5,         // "ND7"
    kUtf8 = 6,        // "UTF-8"
};

// The TEGNSETT name of a set.
const char* CharacterSetName(CharacterSet set);
// The set a TEGNSETT value names (exact, case-sensitive), or nothing.
std::optional<CharacterSet> FindCharacterSet(std::string_view name);

// A format error: "SOSI: <text>!" and the byte offset where it was found.
class Error : public std::runtime_error {
public:
    Error(int textId, std::int64_t position);
    // The text with "%1" in it replaced by `value`.
    Error(int textId, std::int64_t position, const std::string& value);
    std::int64_t Position() const { return position_; }

private:
    std::int64_t position_;
};

class ReadAhead;

class IStream {
public:
    static constexpr int kEof = -1;

    // Reads the head and loads the feature-code register of the head's SOSI version
    // from `registerFolder`. Throws Error for a bad head and std::runtime_error when
    // no register file can be read. The input stream is not owned.
    IStream(std::istream& in, const std::filesystem::path& registerFolder);
    virtual ~IStream();
    IStream(const IStream&) = delete;
    IStream& operator=(const IStream&) = delete;

    const Head& GetHead() const { return head_; }
    const FeatureRegister& GetRegister() const { return *register_; }

    // --- Reading primitives, used by the element and object readers. -------------
    // The next character (Windows-1252) without taking it, or kEof at the end of
    // the input. Bytes that are no UTF-8 where the file is read as UTF-8 throw Error:
    // the head (TEGNSETT UTF-8, or the byte-order mark) says what the file is not.
    int Peek() {
        if (cur_ == end_ && !Refill()) return AtEnd();
        const auto c = static_cast<unsigned char>(buf_[cur_]);
        if (c < 0x80 || !utf8_) return c;
        return DecodeUtf8(false);
    }
    int Get() {
        if (cur_ == end_ && !Refill()) {
            fail_ = true;
            return AtEnd();
        }
        const auto c = static_cast<unsigned char>(buf_[cur_]);
        if (c < 0x80 || !utf8_) {
            ++cur_;
            return c;
        }
        return DecodeUtf8(true);
    }
    // Skips blanks, tabs, line ends, vertical tabs and form feeds.
    void SkipWhite() {
        // Most calls stand on a number or after one blank: handled here, the rest of
        // the buffer and its refills out of line.
        while (cur_ < end_ && IsWhite(static_cast<unsigned char>(buf_[cur_]))) ++cur_;
        if (cur_ == end_) SkipWhiteAcrossBlocks();
    }
    // Skips white space, then reads characters up to the next white space. Fails
    // the stream when no character is there.
    bool ReadWord(std::string& word);
    // The same without keeping the word.
    void SkipWord();
    // Drops the rest of the line, its line feed included.
    void SkipLine();
    // The byte after the next character, or kEof; for telling a number such as ".5"
    // from an element.
    int PeekSecond() {
        Ensure(2);
        return end_ - cur_ >= 2 ? static_cast<unsigned char>(buf_[cur_ + 1]) : kEof;
    }
    // Skip white space and read a number that is the whole of its field, the characters
    // up to the next white space (tkl::ParseFieldDecimal, tkl::ParseFieldInteger); fail
    // the stream when the field is none, or the integer is beyond int.
    bool ReadDouble(double& value);
    bool ReadInt(int& value);
    // Reads rows of `count` (1 to 3) numbers, each row as that many ReadDouble calls and
    // a SkipWhite would read it, for as long as the numbers are plain decimals (no '+',
    // no exponent, at most 19 digits, white space after each) that stand whole in the
    // block read so far: their
    // values go to `values`, `count` a row, and the position after each row's white
    // space to `ends`. Stops after `rows` rows, after a row that no digit follows, and
    // after a row whose white space reaches the end of the block (the caller's SkipWhite
    // goes on from there). Nothing of a row that is not plain is taken. The number of
    // rows read: a coordinate list costs a call for hundreds of its lines.
    std::size_t ReadPlainRows(double* values, int count, std::size_t rows, std::int64_t* ends);
    // A line of plain numbers that the thread reading a large file ahead found in a
    // block, for ReadPlainRows to take: where it starts and where the next one starts
    // in the buffer, how many numbers it has and their values.
    struct PlainLine {
        std::uint32_t start;
        std::uint32_t next;
        double values[3];
        std::uint32_t count;
    };

    std::int64_t Tell() const { return bufPos_ + static_cast<std::int64_t>(cur_); }
    // Moves to a position given by Tell; fails the stream when it cannot.
    void Seek(std::int64_t position);
    bool Failed() const { return fail_; }
    bool Eof() const { return eof_; }
    void ClearState() {
        fail_ = false;
        eof_ = false;
    }
    // Whether the head has been read (the constructor is done).
    bool HeadRead() const { return headRead_; }
    // Switches the decoding of UTF-8 on or off.
    void SetUtf8(bool on) { utf8_ = on; }
    bool Utf8() const { return utf8_; }

    // Clears the state and throws Error with the text id at the present position.
    [[noreturn]] void Throw(int textId);
    // Throws Error "File error" when the stream has failed.
    void CheckRead() {
        if (fail_) Throw(kFileErrorTextId);
    }

    // The head while it is being read (Head::Read fills it).
    Head& MutableHead() { return head_; }

private:
    static constexpr int kFileErrorTextId = 17600;

    static bool IsWhite(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    void SkipWhiteAcrossBlocks();
    int AtEnd() {
        eof_ = true;
        return kEof;
    }
    // Moves the unread bytes to the front and reads more; false when nothing is left.
    // Throws Error at a NUL byte when nothing stands before it.
    bool Refill();
    // Ends the buffer at the first NUL byte of its bytes from `from` on, if there is one.
    void StopAtNul(std::size_t from);
    [[noreturn]] void ThrowAtNul();
    // Makes at least `count` bytes available when the input has them.
    void Ensure(std::size_t count) {
        if (end_ - cur_ < count) Refill();
    }
    int DecodeUtf8(bool take);
    // Passes the characters up to the next white space, appending them to `word` when
    // one is given; true when there was any.
    bool PassWord(std::string* word);
    template <typename T>
    bool ReadNumber(T& value);
    template <int Count>
    std::size_t ReadPlainRowsOf(double* values, std::size_t rows, std::int64_t* ends);

    // Takes the next block from the reading thread in place of a read of its own.
    bool RefillFromAhead();

    std::istream* in_;
    std::int64_t origin_ = 0;  // the input's position at construction
    std::vector<char> buf_;
    std::size_t begin_ = 0;    // the first byte of buf_ that holds input
    std::size_t cur_ = 0;
    std::size_t end_ = 0;
    std::int64_t bufPos_ = 0;  // the position of buf_[0]
    bool sourceDone_ = false;
    // Once the head is read, a file of more than two blocks is read on a thread of its
    // own, a few blocks ahead of the one being parsed.
    bool mayReadAhead_ = false;
    std::unique_ptr<ReadAhead> ahead_;
    // The plain lines of the block in buf_ when it came from the thread, in order, and
    // the first not yet passed.
    std::vector<PlainLine> lines_;
    std::size_t lineAt_ = 0;
    bool fail_ = false;
    bool eof_ = false;
    bool utf8_ = false;
    bool headRead_ = false;
    // The position of the first NUL byte read, where the buffer ends; -1 before one.
    std::int64_t nulAt_ = -1;
    Head head_;
    std::unique_ptr<FeatureRegister> register_;
};

// Skips white space and the UTF-8 byte-order mark when it is there (true); otherwise
// leaves the stream where it was.
bool SkipByteOrderMark(IStream& stream);
// Switches the stream to UTF-8 decoding.
void ImbueUtf8(IStream& stream);
// Reads a quoted text ("..." or '...'; a doubled quote stands for one; a closing
// quote followed by '&' and a new quote continues the text).
std::string ReadQuoted(IStream& stream);
// Converts element names and OBJTYPE values from the file's character set to
// Windows-1252.
std::string ConvertString(std::string text, CharacterSet set);
char ConvertChar(char byte, CharacterSet set);

}  // namespace tkl::sosi
