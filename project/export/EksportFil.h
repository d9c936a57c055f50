#pragma once
// Writing an export file whole or not at all: the writer fills a buffer, every "\n"
// becomes CR LF, and the bytes go to a temporary file in the target's folder that is
// renamed over the target. An error of the writer, a cancel or a failed write leaves
// an existing file as it was; a failed write throws string 21010 with the system's
// reason.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

namespace eksport {

// The file's extension from its last dot, lower-cased in the "C" locale (".DXF"
// gives "dxf"; none gives "").
std::string Filtype(const std::filesystem::path& fil);

// Runs the writer into a buffer, then writes the file.
void SkrivFil(const std::filesystem::path& fil, const std::function<void(std::ostream&)>& skriv);

// "\n" as "\r\n" (a "\r\n" already there is kept).
std::string MedCrLf(const std::string& tekst);

}  // namespace eksport
