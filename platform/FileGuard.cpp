#include "platform/FileGuard.h"

#include "platform/Paths.h"
#include "platform/QtPath.h"

#include <QStandardPaths>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

namespace platform {

namespace {

std::int64_t nanoseconds(const struct timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

std::int64_t nowNs() {
    struct timespec t {};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return nanoseconds(t);
}

// The tick of the coarsest file system clock the program meets (FAT keeps times to
// 2 s): a file changed less than this before the stamp may change again without its
// time showing it.
constexpr std::int64_t kClockTickNs = 2'000'000'000;

std::filesystem::path absolutePath(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path a = std::filesystem::weakly_canonical(file, ec);
    if (ec) a = std::filesystem::absolute(file, ec);
    return ec ? file : a;
}

std::uint64_t fnv1a(const std::string& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

bool alive(long pid) {
    if (pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The process id a lock file names, 0 when it names none.
long pidIn(const std::filesystem::path& lock) {
    std::ifstream in(lock, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) return 0;
    long pid = 0;
    const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), pid);
    return ec == std::errc() && end == line.data() + line.size() ? pid : 0;
}

}  // namespace

std::optional<std::uint64_t> fileHash(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::uint64_t h = 14695981039346656037ull;
    std::vector<char> buffer(1 << 16);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            h ^= static_cast<unsigned char>(buffer[static_cast<std::size_t>(i)]);
            h *= 1099511628211ull;
        }
    }
    if (in.bad()) return std::nullopt;
    return h;
}

std::optional<FileStamp> FileStamp::of(const std::filesystem::path& file) {
    FileStamp s;
    s.file = absolutePath(file);
    struct stat st {};
    if (::stat(s.file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = static_cast<std::uint64_t>(st.st_size);
    s.changedNs = nanoseconds(st.st_mtim);
    // A file changed within a clock tick of now may be changed again in the same
    // tick: its contents tell then.
    if (nowNs() - s.changedNs < kClockTickNs) {
        s.hash = fileHash(s.file);
        if (!s.hash) return std::nullopt;
    }
    return s;
}

bool FileStamp::changedSince() const {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return false;
    if (st.st_dev != device || st.st_ino != inode || static_cast<std::uint64_t>(st.st_size) != size ||
        nanoseconds(st.st_mtim) != changedNs)
        return true;
    return hash && fileHash(file) != hash;
}

bool FileStamp::isOf(const std::filesystem::path& path) const { return absolutePath(path) == file; }

std::filesystem::path OpenFileMark::lockFile(const std::filesystem::path& file) {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) return {};
    char name[40];
    std::snprintf(name, sizeof name, "tavo-%016llx.lock", static_cast<unsigned long long>(fnv1a(absolutePath(file).string())));
    return fromQtPath(runtime) / name;
}

long OpenFileMark::holder(const std::filesystem::path& file) {
    const std::filesystem::path lock = lockFile(file);
    if (lock.empty()) return 0;
    const long pid = pidIn(lock);
    return pid != static_cast<long>(::getpid()) && alive(pid) ? pid : 0;
}

OpenFileMark::OpenFileMark(const std::filesystem::path& file) : lock_(lockFile(file)) {
    if (lock_.empty() || holder(file) != 0) return;
    // The id on the first line, the file's path after it for whoever looks; written
    // whole over a mark whose process is gone.
    const std::string text = std::to_string(::getpid()) + "\n" + absolutePath(file).string() + "\n";
    held_ = writeFileAtomically(lock_, text);
}

OpenFileMark::~OpenFileMark() {
    // Only this process's own mark: another may have taken it over meanwhile.
    if (held_ && pidIn(lock_) == static_cast<long>(::getpid())) ::unlink(lock_.c_str());
}

}  // namespace platform
