#pragma once
// The error of the PSL text form: the text cannot be read as the value asked for.

#include "core/persistent/ReadField.h"

#include <cstdint>
#include <ios>
#include <stdexcept>
#include <string>
#include <utility>

namespace PSL {

// Field(): the field refused as the input writes it, at the error's position; none
// (empty) where the input ended before the value or nothing was read.
class XRead : public std::runtime_error, public Persistent::FieldError {
public:
    // "Input failed at position <position>." (-1 when the source cannot tell).
    explicit XRead(std::streampos position);
    // The refusal of `field`, found at `position` (in the field, or where it ends),
    // `why` saying why in the user's words ("her skal det stå et heltall"; "" where
    // the reader cannot tell more than that it cannot be read).
    XRead(std::streampos position, Persistent::ReadField field, std::string why = {});
    std::streampos Position() const { return position_; }
    const std::string& Why() const { return why_; }

private:
    std::streampos position_;
    std::string why_;
};

// A line longer than the reader was told to take (TIStream_PSL::SetLongestText),
// refused at its first byte past the longest: not a value that cannot be read, but
// one that no file the writer gives holds. Field(): the line's beginning.
class XLineTooLong : public XRead {
public:
    XLineTooLong(std::streampos position, std::uint64_t longest, Persistent::ReadField line = {})
        : XRead(position, std::move(line)), longest_(longest) {}
    std::uint64_t Longest() const { return longest_; }

private:
    std::uint64_t longest_;
};

// A text value with a control character (tkl::IsControlCharacter) where the reader
// was told to refuse one (TIStream_PSL::SetRefuseControlCharacters): at its line.
// Field(): the text as its line writes it.
class XControlCharacter : public XRead {
public:
    explicit XControlCharacter(std::streampos position, Persistent::ReadField line = {})
        : XRead(position, std::move(line)) {}
};

// A field that is a number in form but none the program keeps ("1e400", "inf", "nan",
// an integer of twenty digits): no version wrote it. Refused at the field's first
// character, naming the field as it stands, so that the user can find it.
class XUnreadableNumber : public XRead {
public:
    XUnreadableNumber(std::streampos position, std::string text)
        : XRead(position, Persistent::ReadField{std::streamoff(position), text}), text_(std::move(text)) {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace PSL
