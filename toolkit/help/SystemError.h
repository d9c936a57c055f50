#pragma once
// Errors that carry the operating system's own text for an error number.
//
// A failing system call is followed at once by tkl::ThrowLastError(), so that errno
// still belongs to that call when the exception reads it.

#include <stdexcept>
#include <string>

namespace tkl {

class SystemError : public std::runtime_error {
public:
    // The text is the system's message for the errno value `code`, or empty when
    // the system has no message for it.
    explicit SystemError(int code);

    int Code() const noexcept { return code_; }

    // The system's message for an errno value; empty for a value it does not know.
    static std::string MessageOf(int code);

private:
    int code_;
};

// Made from the calling thread's errno at the moment of construction.
class LastError : public SystemError {
public:
    LastError();
};

[[noreturn]] void ThrowLastError();

}  // namespace tkl
