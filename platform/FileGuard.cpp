#include "platform/FileGuard.h"

#include "platform/Paths.h"
#include "platform/QtPath.h"

#include <QStandardPaths>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

std::string thisHost() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::string thisUser() {
    if (const struct passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name) return pw->pw_name;
    const char* user = std::getenv("USER");
    return user ? user : "";
}

// The holder a lock file names (pid 0 when it names none).
OpenFileHolder markIn(const std::filesystem::path& lock) {
    OpenFileHolder h;
    std::ifstream in(lock, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) return h;
    const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), h.pid);
    if (ec != std::errc() || end != line.data() + line.size() || h.pid <= 0) return {};
    std::getline(in, h.user);
    std::getline(in, h.host);
    return h;
}

bool ownMark(const OpenFileHolder& h) { return h.pid == static_cast<long>(::getpid()) && h.onThisHost(); }

// Another process that holds the mark of this lock file.
std::optional<OpenFileHolder> holderIn(const std::filesystem::path& lock) {
    if (lock.empty()) return std::nullopt;
    const OpenFileHolder h = markIn(lock);
    if (h.pid == 0 || ownMark(h)) return std::nullopt;
    if (h.onThisHost() && !alive(h.pid)) return std::nullopt;
    return h;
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

bool OpenFileHolder::onThisHost() const { return host.empty() || host == thisHost(); }

std::filesystem::path OpenFileMark::lockFileBeside(const std::filesystem::path& file) {
    const std::filesystem::path a = absolutePath(file);
    return a.parent_path() / ("." + a.filename().string() + ".lock");
}

std::filesystem::path OpenFileMark::lockFileInRuntimeFolder(const std::filesystem::path& file) {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) return {};
    char name[40];
    std::snprintf(name, sizeof name, "tavo-%016llx.lock", static_cast<unsigned long long>(fnv1a(absolutePath(file).string())));
    return fromQtPath(runtime) / name;
}

std::string OpenFileMark::markText(const std::filesystem::path& file) {
    return std::to_string(::getpid()) + "\n" + thisUser() + "\n" + thisHost() + "\n" + absolutePath(file).string() + "\n";
}

std::optional<OpenFileHolder> OpenFileMark::holder(const std::filesystem::path& file) {
    if (auto h = holderIn(lockFileBeside(file))) return h;
    return holderIn(lockFileInRuntimeFolder(file));
}

OpenFileMark::OpenFileMark(const std::filesystem::path& file) {
    if (holder(file)) return;
    // Written whole over a mark whose process is gone; in the runtime folder only
    // where the file's own folder takes no file.
    const std::string text = markText(file);
    for (const std::filesystem::path& lock : {lockFileBeside(file), lockFileInRuntimeFolder(file)}) {
        if (lock.empty() || !writeFileAtomically(lock, text)) continue;
        lock_ = lock;
        held_ = true;
        return;
    }
}

OpenFileMark::~OpenFileMark() {
    // Only this process's own mark: another may have taken it over meanwhile.
    if (held_ && ownMark(markIn(lock_))) ::unlink(lock_.c_str());
}

}  // namespace platform
