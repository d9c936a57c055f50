#include "toolkit/help/SystemError.h"

#include <cerrno>
#include <cstring>

namespace tkl {

std::string SystemError::MessageOf(int code) {
    // strerror_r would make up "Unknown error N"; a code the system has no
    // description for gives no text instead.
    if (strerrordesc_np(code) == nullptr) return {};
    char buffer[256];
    // GNU strerror_r: returns the message, possibly in the user's language.
    const char* text = strerror_r(code, buffer, sizeof buffer);
    return text ? std::string(text) : std::string();
}

SystemError::SystemError(int code) : std::runtime_error(MessageOf(code)), code_(code) {}

LastError::LastError() : SystemError(errno) {}

void ThrowLastError() { throw LastError(); }

}  // namespace tkl
