#pragma once
// The error of the PSL text form: the text cannot be read as the value asked for.

#include <cstdint>
#include <ios>
#include <stdexcept>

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

}  // namespace PSL
