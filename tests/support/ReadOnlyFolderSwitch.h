#pragma once
// The folder a test program's ReadOnlyFolder.h makes read-only, set for the life of
// a ReadOnlyFolder. Another source file of the same program includes this header
// to use it: ReadOnlyFolder.h, which replaces C library functions, goes into one
// source file of a program only.

#include <cstring>
#include <string>
#include <utility>

namespace testsupport {

// The read-only folder while set (an absolute path); empty: none.
inline std::string gReadOnlyFolder;

inline bool UnderReadOnlyFolder(const char* path) {
    if (gReadOnlyFolder.empty() || !path) return false;
    const std::size_t n = gReadOnlyFolder.size();
    return std::strncmp(path, gReadOnlyFolder.c_str(), n) == 0 && (path[n] == '/' || path[n] == '\0');
}

// Sets the folder for the life of the object.
struct ReadOnlyFolder {
    explicit ReadOnlyFolder(std::string folder) { gReadOnlyFolder = std::move(folder); }
    ~ReadOnlyFolder() { gReadOnlyFolder.clear(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
};

}  // namespace testsupport
