#pragma once
// The error of the PSL text form: the text cannot be read as the value asked for.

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

}  // namespace PSL
