#pragma once
// A file system that fills up, made without one: while the object lives, no file
// this process writes may grow past `limit` bytes, and a write past it fails with
// EFBIG. It needs no privileges and no mount, so it runs the same as root in CI and
// as a user. The process's limit is given back when it goes.
//
// It leaves SIGXFSZ as the program's own start-up set it (the test mains call the
// same function main does): a program that did not would end here, and the test
// with it.

#include <sys/resource.h>

#include <csignal>

namespace tavo::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether a write past the limit now fails rather than ends the process.
    static bool SignalIgnored() {
        struct sigaction now {};
        ::sigaction(SIGXFSZ, nullptr, &now);
        return now.sa_handler == SIG_IGN;
    }

private:
    rlimit saved_{};
};

}  // namespace tavo::test
