#pragma once
// "Lesefeil": a stored table or object that cannot be read back whole.

#include "core/persistent/ReadField.h"

#include <ios>
#include <stdexcept>
#include <string>

namespace Persistent {

class TIStream;

// Where reading stands in the stream, or -1 when the stream cannot tell.
std::streamoff LesePlass(TIStream& in);

// Offset() is where in the stream the refused data stand (-1 when the stream cannot
// tell), so that a message can name the line; Field() the value read last there, as
// the input writes it, where the error was made from the stream.
class XLesefeil : public std::runtime_error, public FieldError {
public:
    explicit XLesefeil(std::streamoff offset);
    // `grunn`: what was refused and why, naming the value ("" for nothing known).
    // At the field read last (TIStream::LastField), which the refusal is of: its
    // line, not the one reading has reached.
    explicit XLesefeil(TIStream& in, const std::string& grunn = {});
    // The same found at `offset` (LesePlass), as where an object refused for what
    // it is began, when reading has gone past it.
    XLesefeil(std::streamoff offset, const std::string& grunn);
    std::streamoff Offset() const { return offset_; }
    // What the reader refused and why; empty when it could not tell.
    const std::string& Grunn() const { return grunn_; }

private:
    XLesefeil(std::streamoff offset, const std::string& grunn, ReadField field);

    std::streamoff offset_;
    std::string grunn_;
};

}  // namespace Persistent
