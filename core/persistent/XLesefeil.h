#pragma once
// "Lesefeil": a stored table or object that cannot be read back whole.

#include <ios>
#include <stdexcept>

namespace Persistent {

class TIStream;

// Offset() is where in the stream reading stood when the fault was found (-1 when
// the stream cannot tell), so that a message can name the line.
class XLesefeil : public std::runtime_error {
public:
    explicit XLesefeil(std::streamoff offset);
    explicit XLesefeil(TIStream& in);
    std::streamoff Offset() const { return offset_; }

private:
    std::streamoff offset_;
};

}  // namespace Persistent
