#pragma once
// Handing documents, web addresses and programs to the desktop.
//
// The actual opening goes through a ShellOpener. The GUI layer installs one over
// the desktop services (QDesktopServices); without it, documents and addresses
// go to "xdg-open" and programs are started directly, each with an argument list
// and never through a shell.

#include <filesystem>
#include <string>
#include <string_view>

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

// The default opener: "xdg-open" for documents, folders and addresses; a file that
// is an executable program is started itself with the parameters split into
// arguments. Verbs other than "" and "open" are not supported (false).
ShellOpener& DefaultShellOpener();

// ShellExecute with an empty verb: the default action of the file's type.
void ShellOpen(const std::filesystem::path& file, std::string_view parameters = {},
               const std::filesystem::path& folder = {});

// Throws std::runtime_error "ShellExecute failed!" when the opener reports failure.
void ShellExecute(std::string_view verb, const std::filesystem::path& file, std::string_view parameters,
                  const std::filesystem::path& folder);

// The folder where programs keep files they share ("/usr/share").
std::filesystem::path GetCommonFilesFolder();

}  // namespace tkl
