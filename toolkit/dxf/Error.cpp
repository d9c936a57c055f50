/*
 * Constructors that turn a message id or a ready text into what() and keep beside it the place or
 * the offending line for the catcher.
 */
#include "toolkit/dxf/Error.h"

#include "toolkit/util/LoadString.h"

#include <utility>

namespace tkl::dxf {

Error::Error(const std::string& message) : std::runtime_error(message) {}

// Only the loaded text is kept; a catcher cannot get the id back.
Error::Error(MessageId id) : std::runtime_error(tkl::LoadStringA(static_cast<int>(id))) {}

// Copies the numbers out of the provider, because the parse state behind it is destroyed while the
// exception unwinds.
ParseError::ParseError(MessageId id, const ErrorInfoProvider& where)
    : Error(id), position_(where.Position()), elementNumber_(where.ElementNumber()), line_(0) {}

ParseError::ParseError(const std::string& message, std::streampos position, int elementNumber, long line)
    : Error(message), position_(position), elementNumber_(elementNumber), line_(line) {}

GroupCodeError::GroupCodeError(std::string text, MessageId id) : Error(id), text_(std::move(text)) {}

ValueError::ValueError(MessageId id, std::string text, long long line)
    : Error(id), text_(std::move(text)), line_(line) {}

}  // namespace tkl::dxf
