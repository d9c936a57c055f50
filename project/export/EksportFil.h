#pragma once
// Writing an export file whole or not at all: what the writer writes goes as it comes,
// every "\n" as CR LF, to a temporary file in the target's folder, which is renamed
// over the target once the writer is done. An error of the writer, a cancel or a
// failed write leaves an existing file as it was and no temporary file; a target that
// cannot be written (read-only, a folder, in a folder that is missing or may not be
// written) is refused before the writer starts. A failed write throws with the
// system's cause in Norwegian: after string 21010 where the cause is one that text
// names, alone otherwise.

#include "platform/ReadBack.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

namespace eksport {

// The file's extension from its last dot, lower-cased in the "C" locale (".DXF"
// gives "dxf"; none gives "").
std::string Filtype(const std::filesystem::path& fil);

// Runs the writer into the file. A file the program also reads is read back with
// `lesTilbake` (the reader of its import, readback::Reader) before it replaces
// the target: a refusal (PSL::XWriteRefused, naming the value) leaves an existing
// file as it was.
void SkrivFil(const std::filesystem::path& fil, const std::function<void(std::ostream&)>& skriv,
              const platform::ReadBack& lesTilbake = {});

// "\n" as "\r\n" (a "\r\n" already there is kept).
std::string MedCrLf(const std::string& tekst);

}  // namespace eksport
