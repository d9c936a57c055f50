#include "toolkit/dxf/Error.h"

#include "toolkit/util/LoadString.h"

namespace tkl::dxf {

Error::Error(const std::string& message) : std::runtime_error(message) {}

Error::Error(MessageId id) : std::runtime_error(tkl::LoadStringA(static_cast<int>(id))) {}

ParseError::ParseError(MessageId id, const ErrorInfoProvider& where)
    : Error(id), position_(where.Position()), elementNumber_(where.ElementNumber()) {}

ParseError::ParseError(const std::string& message, std::streampos position, int elementNumber)
    : Error(message), position_(position), elementNumber_(elementNumber) {}

}  // namespace tkl::dxf
