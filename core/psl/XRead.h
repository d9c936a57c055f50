#pragma once
// The error of the PSL text form: the text cannot be read as the value asked for.

#include <cstdint>
#include <ios>
#include <stdexcept>
#include <string>

namespace PSL {

class XRead : public std::runtime_error {
public:
    // "Input failed at position <position>." (-1 when the source cannot tell).
    explicit XRead(std::streampos position);
    std::streampos Position() const { return position_; }

private:
    std::streampos position_;
};

// A line longer than the reader was told to take (TIStream_PSL::SetLongestText),
// refused at its first byte past the longest: not a value that cannot be read, but
// one that no file the writer gives holds.
class XLineTooLong : public XRead {
public:
    XLineTooLong(std::streampos position, std::uint64_t longest) : XRead(position), longest_(longest) {}
    std::uint64_t Longest() const { return longest_; }

private:
    std::uint64_t longest_;
};

// A text value with a control character (tkl::IsControlCharacter) where the reader
// was told to refuse one (TIStream_PSL::SetRefuseControlCharacters): at its line.
class XControlCharacter : public XRead {
public:
    using XRead::XRead;
};

// A field that is a number in form but none the program keeps ("1e400", "inf", "nan",
// an integer of twenty digits): no version wrote it. Refused at the field's first
// character, naming the field as it stands, so that the user can find it.
class XUnreadableNumber : public XRead {
public:
    XUnreadableNumber(std::streampos position, std::string text) : XRead(position), text_(std::move(text)) {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace PSL
