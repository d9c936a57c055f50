/*
 * Turns errno values and caught errors into text, in two separate ways. The exception classes
 * carry the system's own message, while ErrorCause chooses a fixed Norwegian phrase from the
 * number. Its overloads for error codes and exceptions reduce what they get to a number where they
 * can, so the phrases stand in one switch, and CannotWrite sets the result in a sentence.
 */
#include "toolkit/help/SystemError.h"

#include "platform/WriteGate.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace tkl {

std::string SystemError::MessageOf(int code) {
    // strerror_r would make up "Unknown error N"; a code the system has no
    // description for gives no text instead.
    if (strerrordesc_np(code) == nullptr) return {};
    char buffer[256];
    // GNU strerror_r: returns the message, possibly in the user's language.
    const char* text = strerror_r(code, buffer, sizeof buffer);
    // The pointer may lead to the local buffer or to static text, so the message is copied into a
    // string before the function returns.
    return text ? std::string(text) : std::string();
}

SystemError::SystemError(int code) : std::runtime_error(MessageOf(code)), code_(code) {}

// errno is read as the argument, before the message lookup can change it.
LastError::LastError() : SystemError(errno) {}

void ThrowLastError() { throw LastError(); }

std::string ErrorCause(int code) {
    switch (code) {
        case EACCES:
        case EPERM: return "ingen tilgang";
        case EROFS: return "filsystemet er skrivebeskyttet";
        case ENOTDIR: return "en del av stien er en fil, ikke en mappe";
        case ENOENT: return "filen eller mappen finnes ikke";
        case EEXIST: return "det finnes allerede en fil eller mappe med dette navnet";
        case EISDIR: return "det er en mappe, ikke en fil";
        case ENOTEMPTY: return "mappen er ikke tom";
        case ENOSPC: return "det er ikke mer plass på disken";
        case EDQUOT: return "diskkvoten er brukt opp";
        case EFBIG: return "filen blir for stor";
        case EIO: return "lese- eller skrivefeil på disken";
        case ENAMETOOLONG: return "navnet er for langt";
        case ELOOP: return "for mange symbolske lenker i stien";
        case EMFILE:
        case ENFILE: return "for mange åpne filer";
        case ENOMEM: return "ikke nok minne";
        case EBUSY:
        case ETXTBSY: return "filen eller mappen er i bruk";
        case EXDEV: return "den kan ikke flyttes til et annet filsystem";
        case EINVAL: return "ugyldig navn eller verdi";
        case EAGAIN: return "midlertidig utilgjengelig, prøv igjen";
        case EINTR: return "avbrutt";
        case ECANCELED: return "filen er ikke erstattet";
        case EOPNOTSUPP: return "det lar seg ikke gjøre med denne filen eller mappen";
        case 0: return "ukjent feil";
        default: return "systemfeil nummer " + std::to_string(code);
    }
}

std::string ErrorCause(const std::error_code& code) {
    // Other categories number their errors in their own way, so a 1 there need not mean EPERM and
    // must not reach the switch; 0 gives "ukjent feil" instead.
    if (code.category() == std::generic_category() || code.category() == std::system_category())
        return ErrorCause(code.value());
    return ErrorCause(0);
}

std::string ErrorCause(const std::exception& error) {
    // A write the program itself refused says why in its own words.
    if (const auto* refused = dynamic_cast<const platform::WriteRefused*>(&error)) return refused->cause();
    // SystemError is no std::system_error, so it needs its own test; left to what(), it would show
    // the system's text or nothing.
    if (const auto* system = dynamic_cast<const SystemError*>(&error)) return ErrorCause(system->Code());
    // std::filesystem::filesystem_error is a std::system_error.
    if (const auto* system = dynamic_cast<const std::system_error*>(&error)) return ErrorCause(system->code());
    return error.what();
}

// The phrases begin in lower case and carry no full stop, because they are set between a colon and
// a full stop here.
std::string CannotWrite(int code) { return "Filen kan ikke skrives: " + ErrorCause(code) + "."; }

std::string CannotWrite(const std::error_code& code) { return "Filen kan ikke skrives: " + ErrorCause(code) + "."; }

std::string CannotWrite(const std::exception& error) { return "Filen kan ikke skrives: " + ErrorCause(error) + "."; }

}  // namespace tkl
