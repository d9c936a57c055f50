#pragma once
// Starting other programs: always with an argument list, never through a shell,
// so no text can turn into a command.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Starts `program` (a path, or a name looked up in PATH) detached from this
// process with the given arguments (Windows-1252 text), in `folder` when it is not
// empty. False when the program could not be started.
bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& folder = {});

// Starts `program` detached with one argument that names a file (a path in the
// file system's encoding, or a web address).
bool startDetachedOnFile(const std::filesystem::path& program, const std::filesystem::path& file,
                         const std::filesystem::path& folder = {});

// Splits a command line as a user types it (blanks separate, double quotes group,
// tripled quotes give a literal quote) into arguments; Windows-1252 text.
std::vector<std::string> splitCommandLine(std::string_view commandLine);

}  // namespace platform
