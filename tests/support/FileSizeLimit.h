#pragma once
// A file system that fills up, made without one: while the object lives, no file
// this process writes may grow past `limit` bytes, and a write past it fails with
// EFBIG (SIGXFSZ, which would end the process, is ignored meanwhile). It needs no
// privileges and no mount, so it runs the same as root in CI and as a user. The
// process's limit and the signal's handler are given back when it goes.

#include <sys/resource.h>

#include <csignal>

namespace tavo::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) : previous_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    void (*previous_)(int);
    rlimit saved_{};
};

}  // namespace tavo::test
