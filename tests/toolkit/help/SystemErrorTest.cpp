/*
 * Checks how system error numbers become exceptions and messages. SystemError carries the system's
 * own text for a code, and LastError does the same for the current errno. ErrorCause instead gives
 * a Norwegian phrase for the user, from a number, an error_code or a caught exception, and
 * CannotWrite sets that phrase into a full sentence.
 */
#include "toolkit/help/SystemError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ios>
#include <system_error>
#include <unistd.h>
#include <stdexcept>

namespace {

TEST(SystemError, CarriesTheSystemText) {
    const tkl::SystemError e(ENOENT);
    EXPECT_EQ(e.Code(), ENOENT);
    EXPECT_STREQ(e.what(), std::strerror(ENOENT));
}

TEST(SystemError, UnknownCodeHasNoText) {
    // strerror makes up a text such as "Unknown error 987654" for such numbers; SystemError must
    // give an empty one.
    EXPECT_STREQ(tkl::SystemError(987654).what(), "");
    EXPECT_STREQ(tkl::SystemError(-3).what(), "");
}

TEST(LastError, TakesErrnoAtConstruction) {
    // errno is set right before the throw, since library calls in between may change it.
    errno = EACCES;
    try {
        tkl::ThrowLastError();
    } catch (const std::runtime_error& e) {
        const auto* last = dynamic_cast<const tkl::LastError*>(&e);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->Code(), EACCES);
        EXPECT_STREQ(e.what(), std::strerror(EACCES));
    }
}

// What a message says after the colon when a system call failed: the user's words
// for the cause, whichever way the error came (an errno value, a system error, a
// file-system error with its paths), never the system's English.
TEST(ErrorCause, NamesTheCauseInNorwegian) {
    struct Case {
        const char* what;
        std::function<std::string()> cause;
        std::string expected;
    };
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("feilaarsak-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // A plain file, so that creating a folder below it fails with ENOTDIR in one of the cases.
    std::ofstream(dir / "fil") << "x";
    // Runs f and passes on what it throws as a plain std::exception, so ErrorCause has to find the
    // real type itself. The text "no error" makes a case fail if f throws nothing.
    const auto caught = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return tkl::ErrorCause(e);
        }
        return std::string("no error");
    };
    // The causes are functions, so they run in the loop below, while the folder still exists. The
    // stream case shows that the category counts: io_errc::stream has the value 1, the same as
    // EPERM on Linux, yet must not be reported as missing access. An exception without a system
    // code keeps its own message, and an unknown code is named by its number.
    const Case cases[] = {
        {"no access", [] { return tkl::ErrorCause(EACCES); }, "ingen tilgang"},
        {"read-only file system", [] { return tkl::ErrorCause(EROFS); }, "filsystemet er skrivebeskyttet"},
        {"full disk", [] { return tkl::ErrorCause(ENOSPC); }, "det er ikke mer plass på disken"},
        {"quota", [] { return tkl::ErrorCause(EDQUOT); }, "diskkvoten er brukt opp"},
        {"file size limit", [] { return tkl::ErrorCause(EFBIG); }, "filen blir for stor"},
        {"not permitted", [] { return tkl::ErrorCause(EPERM); }, "ingen tilgang"},
        {"name too long", [] { return tkl::ErrorCause(ENAMETOOLONG); }, "navnet er for langt"},
        {"path gone", [] { return tkl::ErrorCause(ENOENT); }, "filen eller mappen finnes ikke"},
        {"a file on the path", [] { return tkl::ErrorCause(ENOTDIR); }, "en del av stien er en fil, ikke en mappe"},
        {"a system error code", [] { return tkl::ErrorCause(std::error_code(ENOSPC, std::system_category())); },
         "det er ikke mer plass på disken"},
        {"a stream's error code", [] { return tkl::ErrorCause(std::make_error_code(std::io_errc::stream)); }, "ukjent feil"},
        {"the sentence of a failed write", [] { return tkl::CannotWrite(EDQUOT); },
         "Filen kan ikke skrives: diskkvoten er brukt opp."},
        {"a folder below a file", [&] { return caught([&] { std::filesystem::create_directories(dir / "fil" / "Oppsett"); }); },
         "en del av stien er en fil, ikke en mappe"},
        {"a system error", [&] { return caught([] { throw std::system_error(EROFS, std::generic_category(), "cannot create a temporary folder"); }); },
         "filsystemet er skrivebeskyttet"},
        {"the last error", [&] { return caught([] { errno = EACCES; tkl::ThrowLastError(); }); }, "ingen tilgang"},
        {"a program's own error", [&] { return caught([] { throw std::runtime_error("Ugyldig navn: x"); }); }, "Ugyldig navn: x"},
        {"a code the system does not know", [] { return tkl::ErrorCause(987654); }, "systemfeil nummer 987654"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.cause(), c.expected) << c.what;
    std::filesystem::remove_all(dir);
    // None of the system's own texts comes through.
    for (int code = 1; code < 134; ++code) {
        // strerrordesc_np, a glibc function, returns null for numbers without a description, so
        // gaps in the numbering are skipped.
        if (strerrordesc_np(code)) {
            EXPECT_NE(tkl::ErrorCause(code), std::strerror(code)) << code;
        }
    }
}

}  // namespace
