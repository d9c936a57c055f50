#pragma once
// A folder that behaves as on a read-only file system (a settings folder on a
// read-only mount): asking whether a file in it may be written, and making a new
// file in it, fail with EROFS. The tests run as root, which may write any file
// whatever its permissions, so a folder's permissions cannot show this. Include it
// in one source file of a test program only: it takes the place of the C library's
// access and mkostemp in that program; every other path goes to the real ones.

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/ReadOnlyFolderSwitch.h"

extern "C" int access(const char* path, int mode) {
    if ((mode & W_OK) && testsupport::UnderReadOnlyFolder(path)) {
        errno = EROFS;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_faccessat, AT_FDCWD, path, mode));
}

extern "C" int mkostemp(char* pattern, int flags) {
    if (testsupport::UnderReadOnlyFolder(pattern)) {
        errno = EROFS;
        return -1;
    }
    return ::mkostemps(pattern, 0, flags);
}
