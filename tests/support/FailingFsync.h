#pragma once
// fsync that fails with EIO on demand, as on a disk that reports a write error when
// the data are flushed. Include it in one source file of a test program only: it
// takes the place of the C library's fsync in that program.

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace testsupport {

// fsync fails while set.
inline std::atomic<bool> gFsyncFails{false};

}  // namespace testsupport

extern "C" int fsync(int fd) {
    if (testsupport::gFsyncFails) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}
