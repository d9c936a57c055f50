/*
 * Builds the error for stored data that cannot be read back, taking the refused field and its
 * place from the stream; an exception the stream throws meanwhile is swallowed, so it cannot take
 * this error's place.
 */
#include "core/persistent/XLesefeil.h"

#include "core/persistent/TIStream.h"

#include <utility>

namespace Persistent {

XLesefeil::XLesefeil(std::streamoff offset) : XLesefeil(offset, {}, {}) {}

std::streamoff LesePlass(TIStream& in) {
    try {
        return std::streamoff(in.Tell());
    } catch (...) {
        return -1;
    }
}

namespace {

ReadField lastField(TIStream& in) {
    try {
        return in.LastField();
    } catch (...) {
        return {};
    }
}

}  // namespace

XLesefeil::XLesefeil(TIStream& in, const std::string& grunn) : XLesefeil(-1, grunn, lastField(in)) {
    // Replaces the -1 given to the delegated constructor; where reading stands serves only when
    // the field's own beginning is unknown.
    offset_ = Field().Known() ? Field().place : LesePlass(in);
}

XLesefeil::XLesefeil(std::streamoff offset, const std::string& grunn) : XLesefeil(offset, grunn, {}) {}

XLesefeil::XLesefeil(std::streamoff offset, const std::string& grunn, ReadField field)
    : std::runtime_error("Lesefeil"), FieldError(std::move(field)), offset_(offset), grunn_(grunn) {}

}  // namespace Persistent
