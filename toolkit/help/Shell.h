#pragma once
// Handing documents, web addresses and programs to the desktop.
//
// The actual opening goes through a ShellOpener. The GUI layer installs one over
// the desktop services (QDesktopServices); without it, documents and addresses
// go to "xdg-open" with an argument list, never through a shell.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tkl {

class ShellOpener {
public:
    virtual ~ShellOpener() = default;
    // Opens `file` (a document, a folder, a web address or a program) with `verb`
    // ("" or "open": the default action of its type). `parameters` are the
    // program's arguments as one command line (Windows-1252); `folder` is the
    // working folder, or empty. False when nothing could be opened.
    virtual bool Execute(std::string_view verb, const std::filesystem::path& file,
                         std::string_view parameters, const std::filesystem::path& folder) = 0;
};

// Installs the opener that the shell functions use (not owned; it must outlive its
// use); nullptr brings back the default one.
void SetShellOpener(ShellOpener* opener);
ShellOpener& GetShellOpener();

// The default opener: "xdg-open" for documents and folders (by absolute path) and
// for web addresses (http, https and mailto only). It never starts a program: an
// executable file and any other address scheme are refused (false), as are verbs
// other than "" and "open". Parameters are not used.
ShellOpener& DefaultShellOpener();

// How the default opener starts "xdg-open": a program, its arguments and the
// working folder; false when it could not be started. Empty: the real start.
// Tests install their own so that no desktop program starts.
using ShellLauncher = std::function<bool(const std::filesystem::path& program,
                                         const std::vector<std::string>& arguments,
                                         const std::filesystem::path& folder)>;
void SetShellLauncher(ShellLauncher launcher);

// Whether `name` begins with an address scheme ("http:", "file:", ...), which
// makes it an address and not a file name. One letter before the colon is a drive.
bool HasUrlScheme(std::string_view name);

// A web address the program may open: http:// and https:// addresses and mailto:,
// without blanks or control characters.
bool IsWebAddress(std::string_view address);

// Opens a web address as an address, never as a file; throws std::runtime_error
// "ShellExecute failed!" when it is not one or cannot be opened.
void OpenWebAddress(std::string_view address);

// ShellExecute with an empty verb: the default action of the file's type.
void ShellOpen(const std::filesystem::path& file, std::string_view parameters = {},
               const std::filesystem::path& folder = {});

// Throws std::runtime_error "ShellExecute failed!" when the opener reports failure.
void ShellExecute(std::string_view verb, const std::filesystem::path& file, std::string_view parameters,
                  const std::filesystem::path& folder);

// The folder where programs keep files they share ("/usr/share").
std::filesystem::path GetCommonFilesFolder();

}  // namespace tkl
