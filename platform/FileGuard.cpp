#include "platform/FileGuard.h"

#include "platform/Cp1252.h"
#include "platform/Paths.h"
#include "platform/QtPath.h"

#include <QStandardPaths>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <string_view>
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

// What of a lock file is read: a mark is a few short lines, and the file is
// anyone's to write.
constexpr std::size_t kMarkBytes = 4096;
constexpr std::size_t kLineBytes = 255;

std::string timeText(std::chrono::system_clock::time_point t) {
    const std::time_t s = std::chrono::system_clock::to_time_t(t);
    struct tm u {};
    if (!::gmtime_r(&s, &u)) return {};
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", u.tm_year + 1900, u.tm_mon + 1, u.tm_mday,
                  u.tm_hour, u.tm_min, u.tm_sec);
    return text;
}

std::optional<std::chrono::system_clock::time_point> timeFromText(std::string_view t) {
    if (t.size() != 20 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':' || t[19] != 'Z')
        return std::nullopt;
    const auto field = [t](std::size_t at, std::size_t n, int& out) {
        const auto [end, ec] = std::from_chars(t.data() + at, t.data() + at + n, out);
        return ec == std::errc() && end == t.data() + at + n;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (!field(0, 4, y) || !field(5, 2, mo) || !field(8, 2, d) || !field(11, 2, h) || !field(14, 2, mi) ||
        !field(17, 2, se) || y < 1970)
        return std::nullopt;
    struct tm u {};
    u.tm_year = y - 1900;
    u.tm_mon = mo - 1;
    u.tm_mday = d;
    u.tm_hour = h;
    u.tm_min = mi;
    u.tm_sec = se;
    const std::time_t s = ::timegm(&u);
    // A day or an hour past its end is turned into the next by the conversion: the
    // time read back must be the one written.
    struct tm back {};
    if (s == static_cast<std::time_t>(-1) || !::gmtime_r(&s, &back) || back.tm_year != y - 1900 ||
        back.tm_mon != mo - 1 || back.tm_mday != d || back.tm_hour != h || back.tm_min != mi || back.tm_sec != se)
        return std::nullopt;
    return std::chrono::system_clock::from_time_t(s);
}

// Whether the file open as `fd` is the one the lock file's name names now (it may
// have been removed, or replaced, since it was opened).
bool namedBy(int fd, const std::filesystem::path& lock) {
    struct stat own {}, named {};
    return ::fstat(fd, &own) == 0 && ::lstat(lock.c_str(), &named) == 0 && own.st_dev == named.st_dev &&
           own.st_ino == named.st_ino;
}

// The holder a lock file open as `fd` names; the time of the file's last change
// where the mark gives none.
OpenFileHolder holderIn(int fd) {
    std::string text(kMarkBytes, '\0');
    const ssize_t n = ::pread(fd, text.data(), text.size(), 0);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    OpenFileHolder h = OpenFileHolder::fromText(text);
    struct stat st {};
    if (!h.since && ::fstat(fd, &st) == 0)
        h.since = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
    return h;
}

bool ownMark(const OpenFileHolder& h) { return h.pid == static_cast<long>(::getpid()) && h.host == thisHost(); }

bool writeMark(int fd, const std::string& text) {
    // Written over what was there and then cut to its length: a copy that reads it
    // meanwhile sees the new lines first, never an empty file.
    return ::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()) &&
           ::ftruncate(fd, static_cast<off_t>(text.size())) == 0;
}

// What one lock file gave: a state of the mark, and the lock file open (Held).
// Unmarked: this lock file cannot be used (its folder takes no file), the next is tried.
struct Attempt {
    OpenFileMark::State state = OpenFileMark::State::Unmarked;
    int fd = -1;
    OpenFileHolder other;
    bool again = false;  // a mark came or went meanwhile: the lock file is tried again
    // Held: the saves the mark of a copy that is gone recorded (its leftovers).
    std::vector<std::string> leftovers;
};

// A new mark: written whole and locked under a private name, then given the lock
// file's name by a hard link, which no second copy can also do. Where the file
// system has no hard links, the lock file is made with an exclusive create instead.
Attempt makeMark(const std::filesystem::path& lock, const std::string& text) {
    Attempt a;
    std::string temporary = (lock.parent_path() / ".tavo-mark.XXXXXX").string();
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return a;
    // Locked before it has its name (where the file system keeps locks): no copy
    // finds it free.
    ::flock(fd, LOCK_EX | LOCK_NB);
    // Readable by every login, which may look for its lock.
    if (::fchmod(fd, 0644) != 0 || !writeMark(fd, text)) {
        ::unlink(temporary.c_str());
        ::close(fd);
        return a;
    }
    const bool linked = ::link(temporary.c_str(), lock.c_str()) == 0;
    const int cause = errno;
    ::unlink(temporary.c_str());
    if (!linked) {
        ::close(fd);
        if (cause == EEXIST) {
            a.again = true;
            return a;
        }
        fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            a.again = errno == EEXIST;
            return a;
        }
        ::flock(fd, LOCK_EX | LOCK_NB);
        if (!writeMark(fd, text)) {
            ::unlink(lock.c_str());
            ::close(fd);
            return a;
        }
    }
    a.state = OpenFileMark::State::Held;
    a.fd = fd;
    return a;
}

// The mark through one lock file: a new one where there is none, an old one whose
// holder is gone taken over; `force` takes over one that cannot be checked.
Attempt takeAt(const std::filesystem::path& lock, const std::string& text, bool force) {
    // The saves a mark of a copy that is gone recorded, once it is removed here.
    std::vector<std::string> left;
    // A few rounds: a mark that is removed or made while it is looked at is looked at again.
    for (int round = 0; round < 8; ++round) {
        bool writable = true;
        int fd = ::open(lock.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && (errno == EACCES || errno == EROFS)) {
            writable = false;
            fd = ::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        }
        if (fd < 0) {
            if (errno != ENOENT) return {};
            Attempt made = makeMark(lock, text);
            if (made.again) continue;
            if (made.state == OpenFileMark::State::Held) made.leftovers = std::move(left);
            return made;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return {};
        }
        const int cause = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
        if (!namedBy(fd, lock)) {
            ::close(fd);
            continue;
        }
        Attempt a;
        a.other = holderIn(fd);
        if (cause == EWOULDBLOCK) {
            ::close(fd);
            a.state = OpenFileMark::State::Open;
            return a;
        }
        // Without the system's lock, only a process of this machine that is gone is
        // known to be gone; with it, a free lock of this machine says its holder is,
        // whatever process now has the number in the mark.
        const bool gone =
            cause == 0 ? a.other.onThisHost() : a.other.pid > 0 && a.other.onThisHost() && !alive(a.other.pid);
        if (!gone && !force) {
            ::close(fd);
            a.state = OpenFileMark::State::Unchecked;
            return a;
        }
        if (cause == 0 && writable && writeMark(fd, text)) {
            a.state = OpenFileMark::State::Held;
            a.fd = fd;
            a.leftovers = std::move(a.other.saves);
            a.other = {};
            return a;
        }
        // Not to be written here (another login's file, or no lock to write it
        // under): it goes, and a new one is made. Without a lock, a second copy
        // that found the same mark gone may be removing it too: looked at once more
        // right before (a file system without locks leaves this short moment open).
        const bool named = namedBy(fd, lock);
        const bool removed = named && ::unlink(lock.c_str()) == 0;
        ::close(fd);
        if (named && !removed) return {};
        if (removed) left = std::move(a.other.saves);
    }
    return {};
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

std::string holderWords(const OpenFileHolder& h) {
    std::string words;
    if (!h.user.empty()) words += " hos " + fromUtf8(h.user);
    words += h.onThisHost() ? std::string(" p\xE5 denne maskinen") : " p\xE5 maskinen " + fromUtf8(h.host);
    if (h.pid > 0) words += " (prosess " + std::to_string(h.pid) + ")";
    return words;
}

OpenFileHolder OpenFileHolder::fromText(std::string_view text) {
    const auto nextLine = [&text] {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, std::min(end, kLineBytes));
        text.remove_prefix(std::min(end + 1, text.size()));
        return line;
    };
    std::string_view lines[5];
    for (std::string_view& line : lines) line = nextLine();
    OpenFileHolder h;
    const auto [end, ec] = std::from_chars(lines[0].data(), lines[0].data() + lines[0].size(), h.pid);
    if (ec != std::errc() || end != lines[0].data() + lines[0].size() || h.pid <= 0) return {};
    h.user = lines[1];
    h.host = lines[2];
    h.since = timeFromText(lines[3]);
    while (!text.empty()) {
        const std::string_view name = nextLine();
        if (!name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
            name.find('\0') == std::string_view::npos)
            h.saves.emplace_back(name);
    }
    return h;
}

std::filesystem::path OpenFileMark::lockFileBeside(const std::filesystem::path& file) {
    const std::filesystem::path a = absolutePath(file);
    return a.parent_path() / ("." + a.filename().string() + ".lock");
}

std::optional<std::filesystem::path> OpenFileMark::fileOfLockBeside(const std::filesystem::path& lock) {
    const std::string name = lock.filename().string();
    constexpr std::string_view kEnd = ".lock";
    if (name.size() <= 1 + kEnd.size() || name[0] != '.' || name.compare(name.size() - kEnd.size(), kEnd.size(), kEnd) != 0)
        return std::nullopt;
    const std::filesystem::path file = lock.parent_path() / name.substr(1, name.size() - 1 - kEnd.size());
    if (lockFileBeside(file) != absolutePath(lock)) return std::nullopt;
    return file;
}

namespace {

constexpr const char* kRuntimeLockPattern = "tavo-%016llx.lock";
constexpr std::size_t kRuntimeLockName = 5 + 16 + 5;

std::filesystem::path runtimeFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? std::filesystem::path() : fromQtPath(runtime);
}

}  // namespace

std::filesystem::path OpenFileMark::lockFileInRuntimeFolder(const std::filesystem::path& file) {
    const std::filesystem::path runtime = runtimeFolder();
    if (runtime.empty()) return {};
    char name[40];
    std::snprintf(name, sizeof name, kRuntimeLockPattern, static_cast<unsigned long long>(fnv1a(absolutePath(file).string())));
    return runtime / name;
}

bool OpenFileMark::isLockFileInRuntimeFolder(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    if (name.size() != kRuntimeLockName || name.rfind("tavo-", 0) != 0 || name.compare(21, 5, ".lock") != 0) return false;
    for (std::size_t i = 5; i < 21; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
    const std::filesystem::path runtime = runtimeFolder();
    return !runtime.empty() && absolutePath(path.parent_path()) == absolutePath(runtime);
}

std::string OpenFileMark::markText(const std::filesystem::path& file, std::chrono::system_clock::time_point since) {
    return std::to_string(::getpid()) + "\n" + thisUser() + "\n" + thisHost() + "\n" + timeText(since) + "\n" +
           absolutePath(file).string() + "\n";
}

namespace {

// The marks this process holds, so that its own writes know them.
std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
std::vector<OpenFileMark*>& registry() {
    static std::vector<OpenFileMark*> marks;
    return marks;
}

void unregister(OpenFileMark* mark) {
    std::lock_guard lock(registryMutex());
    auto& marks = registry();
    marks.erase(std::remove(marks.begin(), marks.end(), mark), marks.end());
}

// Removes a temporary file that a save killed half-way left: only a regular file of
// this user that no writer holds (a writer keeps its file locked while it writes).
void removeLeftover(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && namedBy(fd, file))
        ::unlink(file.c_str());
    ::close(fd);
}

}  // namespace

OpenFileMark::OpenFileMark(const std::filesystem::path& file) : file_(absolutePath(file)) { take(false); }

OpenFileMark* OpenFileMark::heldHere(const std::filesystem::path& file) {
    const std::filesystem::path a = absolutePath(file);
    std::lock_guard lock(registryMutex());
    // By its path, or as the same file on disk by another (a hard link).
    for (OpenFileMark* m : registry()) {
        std::error_code ec;
        if (m->file_ == a || (std::filesystem::equivalent(m->file_, a, ec) && !ec)) return m;
    }
    return nullptr;
}

void OpenFileMark::takeOver() {
    if (state_ == State::Unchecked) take(true);
}

void OpenFileMark::take(bool force) {
    const std::string text = markText(file_, std::chrono::system_clock::now());
    state_ = State::Unmarked;
    other_ = {};
    // In the runtime folder only where the file's own folder takes no mark.
    for (const bool beside : {true, false}) {
        const std::filesystem::path lock = beside ? lockFileBeside(file_) : lockFileInRuntimeFolder(file_);
        if (lock.empty()) continue;
        Attempt a = takeAt(lock, text, force);
        if (a.state == State::Unmarked) continue;
        state_ = a.state;
        other_ = std::move(a.other);
        if (a.state == State::Held) {
            lock_ = lock;
            fd_ = a.fd;
            text_ = text;
            leftovers_ = std::move(a.leftovers);
            std::lock_guard guard(registryMutex());
            registry().push_back(this);
        }
        return;
    }
}

void OpenFileMark::removeSaveLeftovers() {
    if (!held()) return;
    std::vector<std::string> names = std::move(leftovers_);
    leftovers_.clear();
    for (const std::string& name : names)
        if (isTemporaryNameOf(file_, name)) removeLeftover(file_.parent_path() / name);
}

void OpenFileMark::writeRecords() {
    std::string text = text_;
    for (const std::string& name : saves_) text += name + "\n";
    // Only information for the next holder: a save goes on whether it is written or not.
    writeMark(fd_, text);
}

void OpenFileMark::recordSave(const std::string& name) {
    if (fd_ < 0) return;
    saves_.push_back(name);
    writeRecords();
}

void OpenFileMark::forgetSave(const std::string& name) {
    if (fd_ < 0) return;
    const auto it = std::find(saves_.begin(), saves_.end(), name);
    if (it == saves_.end()) return;
    saves_.erase(it);
    writeRecords();
}

std::vector<std::string> savesRecordedFor(const std::filesystem::path& file) {
    std::vector<std::string> saves;
    if (const OpenFileMark* mark = OpenFileMark::heldHere(file)) {
        saves = mark->saves_;
        saves.insert(saves.end(), mark->leftovers_.begin(), mark->leftovers_.end());
    }
    for (const bool beside : {true, false}) {
        const std::filesystem::path lock =
            beside ? OpenFileMark::lockFileBeside(file) : OpenFileMark::lockFileInRuntimeFolder(file);
        if (lock.empty()) continue;
        const int fd = ::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            const std::vector<std::string> named = holderIn(fd).saves;
            saves.insert(saves.end(), named.begin(), named.end());
        }
        ::close(fd);
    }
    return saves;
}

bool heldByWriter(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // A shared lock, given up at once: only whether it can be had is asked.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

std::optional<OpenFileHolder> markOfAnotherCopy(const std::filesystem::path& file) {
    if (OpenFileMark::heldHere(file)) return std::nullopt;
    for (const bool beside : {true, false}) {
        const std::filesystem::path lock =
            beside ? OpenFileMark::lockFileBeside(file) : OpenFileMark::lockFileInRuntimeFolder(file);
        if (lock.empty()) continue;
        const int fd = ::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            continue;
        }
        OpenFileHolder h = holderIn(fd);
        // A shared lock, given up at once: only whether it can be had is asked.
        const int cause = ::flock(fd, LOCK_SH | LOCK_NB) == 0 ? 0 : errno;
        ::close(fd);
        // As taking the mark judges it: a lock taken is a living copy's; a free lock
        // of this machine is of a copy that is gone; without locks, only a process of
        // this machine that is gone is known to be gone.
        const bool held = cause == EWOULDBLOCK ? true
                          : cause == 0        ? !h.onThisHost()
                                              : !(h.pid > 0 && h.onThisHost() && !alive(h.pid));
        if (held) return h;
    }
    return std::nullopt;
}

OpenFileMark::~OpenFileMark() {
    if (fd_ < 0) return;
    unregister(this);
    // Removed while its lock is held, so that a copy that opened it meanwhile finds
    // it gone and looks again; only while it is still this process's own mark (a copy
    // of another machine may have taken it over on its user's word).
    if (namedBy(fd_, lock_) && ownMark(holderIn(fd_))) ::unlink(lock_.c_str());
    ::close(fd_);
}

}  // namespace platform
