#pragma once
// Errors that carry the operating system's own text for an error number.
//
// A failing system call is followed at once by tkl::ThrowLastError(), so that errno
// still belongs to that call when the exception reads it.

#include <exception>
#include <stdexcept>
#include <string>
#include <system_error>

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

// The user's words for what went wrong in a system call: the Norwegian phrase for
// an errno value ("ingen tilgang", "filsystemet er skrivebeskyttet"), to follow a
// colon after the message that names the file or folder. Every message that passes
// on a system's error goes through here, so that none shows the system's English.
std::string ErrorCause(int code);
// The same for a caught error: a tkl::SystemError, a std::system_error or a
// std::filesystem::filesystem_error by its code (the paths they carry are left to
// the message, which names them in its own words); any other error by its text,
// which is the program's own.
std::string ErrorCause(const std::exception& error);
// The same for an error code: the system's codes by their errno value; a code of
// another kind (a stream's) is no cause the system named.
std::string ErrorCause(const std::error_code& code);
// The sentence of a file that could not be written, with its cause:
// "Filen kan ikke skrives: det er ikke mer plass på disken." The project save and
// the exports say a failed write in these words.
std::string CannotWrite(int code);
std::string CannotWrite(const std::error_code& code);
// The same for a caught error, by ErrorCause: a write the program itself refused
// (platform::WriteRefused) says why in its own words.
std::string CannotWrite(const std::exception& error);

}  // namespace tkl
