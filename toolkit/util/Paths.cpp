/*
 * Locates the program's folders and does small file jobs, reporting failures as one of two
 * exception kinds. Errors of the std::filesystem calls made here pass through unchanged, while
 * other failures are put in errno and raised by ThrowLastError.
 */
#include "toolkit/util/Paths.h"

#include "platform/Paths.h"
#include "toolkit/help/SystemError.h"
#include "toolkit/util/Version.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <sys/stat.h>

namespace tkl {
namespace {

// A platform failure that is not a file-system error becomes tkl::LastError.
[[noreturn]] void rethrowAsLastError(const std::system_error& e) {
    errno = e.code().value();
    ThrowLastError();
}

std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

std::filesystem::path GetAppDataFolder(bool withVersion) {
    std::filesystem::path folder;
    try {
        folder = platform::appDataFolder();
    } catch (const std::filesystem::filesystem_error&) {
        // filesystem_error derives from system_error, so it must be caught first; otherwise the
        // next handler would turn it into LastError.
        throw;
    } catch (const std::system_error& e) {
        rethrowAsLastError(e);
    }
    if (withVersion) {
        folder /= ProductVersion();
        // An existing folder is no error here, so repeated calls are fine.
        std::filesystem::create_directory(folder);
    }
    return folder;
}

std::filesystem::path GetModuleFileName(ModuleHandle) { return platform::programFile(); }

std::filesystem::path GetModuleFolder(ModuleHandle module) {
    return GetModuleFileName(module).parent_path();
}

std::filesystem::path TempFileName(const std::string& prefix) {
    try {
        return platform::createTempFile(prefix, ".tmp");
    } catch (const std::system_error& e) {
        rethrowAsLastError(e);
    }
}

bool IsHiddenFile(const std::filesystem::path& path) {
    struct stat st {};
    // Called only to prove that the file can be reached; the answer itself comes from the name.
    if (::stat(path.c_str(), &st) != 0) ThrowLastError();
    const std::string name = path.filename().string();
    return name.size() > 1 && name.front() == '.' && name != "..";
}

bool HasExtension(const std::filesystem::path& path, const std::filesystem::path& extension) {
    std::string wanted = extension.extension().string();
    // A path of just ".dxf" counts as a name without extension, so its whole name is taken
    // instead. A bare "dxf" leaves `wanted` empty and then matches only paths without an
    // extension.
    if (wanted.empty()) {
        const std::string whole = extension.filename().string();
        if (!whole.empty() && whole.front() == '.') wanted = whole;
    }
    return lowerAscii(path.extension().string()) == lowerAscii(wanted);
}

void CopyFolder(const std::filesystem::path& source, const std::filesystem::path& destination) {
    // False means the folder was already there; a missing parent throws instead.
    if (!std::filesystem::create_directory(destination)) {
        errno = EEXIST;
        ThrowLastError();
    }
    for (const auto& entry : std::filesystem::directory_iterator(source)) {
        if (entry.is_directory()) continue;
        std::filesystem::copy_file(entry.path(), destination / entry.path().filename(),
                                   std::filesystem::copy_options::none);
    }
}

}  // namespace tkl
