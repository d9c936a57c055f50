#pragma once
// Where the per-user data and the program's own files live, temporary file names,
// and small file tests and copies.

#include "toolkit/util/LoadString.h"  // ModuleHandle

#include <filesystem>

namespace tkl {

// The per-user application-data folder, created when missing; with `withVersion`
// its subfolder named by the product version (also created). A folder that cannot
// be created raises std::filesystem::filesystem_error; no per-user folder at all
// raises tkl::LastError.
std::filesystem::path GetAppDataFolder(bool withVersion = false);

// The program's executable and its folder. Every module of the program is part of
// the one executable, so the module argument is ignored.
std::filesystem::path GetModuleFileName(ModuleHandle module = nullptr);
std::filesystem::path GetModuleFolder(ModuleHandle module = nullptr);

// Creates a new empty file with a unique name made from the prefix in the
// temporary folder and returns its path; the caller removes it. Failure:
// tkl::LastError.
std::filesystem::path TempFileName(const std::string& prefix);

// Whether the file is hidden (its name starts with '.'). A file that does not
// exist or cannot be reached raises tkl::LastError.
bool IsHiddenFile(const std::filesystem::path& path);

// Whether `path` has the extension of `extension`, ignoring case. The extension is
// given dotted, as a path of its own (".dxf"), whose whole text is then the
// extension. "plan.DXF" matches ".dxf"; "x.dxf.bak" and "plan" do not.
bool HasExtension(const std::filesystem::path& path, const std::filesystem::path& extension);

// Creates `destination` (one level) and copies the files of `source` into it,
// without subfolders. An existing destination raises tkl::LastError before
// anything is copied; other failures raise std::filesystem::filesystem_error
// (files copied until then stay).
void CopyFolder(const std::filesystem::path& source, const std::filesystem::path& destination);

}  // namespace tkl
