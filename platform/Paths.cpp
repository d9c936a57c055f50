#include "platform/Paths.h"
#include "platform/Cp1252.h"
#include "platform/FileGuard.h"
#include "platform/QtPath.h"
#include "platform/WriteGate.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QString toQtPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

std::filesystem::path fromQtPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

namespace {

[[noreturn]] void throwErrno(int code, const std::string& what) {
    throw std::system_error(code, std::generic_category(), what);
}

std::filesystem::path standardLocation(QStandardPaths::StandardLocation location) {
    const QString where = QStandardPaths::writableLocation(location);
    if (where.isEmpty()) throwErrno(ENOENT, "no standard folder");
    return fromQtPath(where);
}

// The file name part of a temporary-file name must not lead elsewhere.
bool isPlainNamePart(std::string_view part) {
    return part.find('/') == std::string_view::npos && part.find('\0') == std::string_view::npos;
}

int currentUmask() {
    const mode_t old = ::umask(0);
    ::umask(old);
    return static_cast<int>(old);
}

void removeQuietly(const std::filesystem::path& file) {
    const int saved = errno;
    ::unlink(file.c_str());
    errno = saved;
}

// Writes everything or reports the errno of the write that failed (0 when none did).
int writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// A stream buffer over a file descriptor that remembers the first write error.
class FdStreamBuf : public std::streambuf {
public:
    explicit FdStreamBuf(int* fd, int* error) : fd_(fd), error_(error), buffer_(1 << 16) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }

protected:
    int_type overflow(int_type c) override {
        if (!drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    bool drain() {
        const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        if (*error_ != 0) return false;
        if (n > 0) {
            if (*fd_ < 0) {
                *error_ = EBADF;
                return false;
            }
            if (const int e = writeAll(*fd_, buffer_.data(), n)) {
                *error_ = e;
                return false;
            }
        }
        return true;
    }

    int* fd_;
    int* error_;
    std::vector<char> buffer_;
};

}  // namespace

std::filesystem::path appDataFolder() {
    const std::filesystem::path folder = standardLocation(QStandardPaths::AppDataLocation);
    std::filesystem::create_directories(folder);
    return folder;
}

std::filesystem::path settingsFile() { return appDataFolder() / "tavowin.ini"; }

std::filesystem::path userPresetsFolder() { return appDataFolder() / "Oppsett"; }

std::filesystem::path programFile() {
    if (QCoreApplication::instance()) return fromQtPath(QCoreApplication::applicationFilePath());
    return std::filesystem::read_symlink("/proc/self/exe");
}

std::filesystem::path programFolder() {
    if (QCoreApplication::instance()) return fromQtPath(QCoreApplication::applicationDirPath());
    return programFile().parent_path();
}

std::filesystem::path tempFolder() { return standardLocation(QStandardPaths::TempLocation); }

std::filesystem::path createTempFile(std::string_view prefix, std::string_view suffix,
                                     const std::filesystem::path& folder) {
    if (!isPlainNamePart(prefix) || !isPlainNamePart(suffix))
        throwErrno(EINVAL, "temporary file name");
    const std::filesystem::path dir = folder.empty() ? tempFolder() : folder;
    std::string pattern = (dir / (std::string(prefix) + "XXXXXX" + std::string(suffix))).string();
    const int fd = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));
    if (fd < 0) throwErrno(errno, "cannot create a temporary file in " + dir.string());
    ::close(fd);
    return pattern;
}

std::filesystem::path createTempFolder(std::string_view prefix, const std::filesystem::path& folder) {
    if (!isPlainNamePart(prefix)) throwErrno(EINVAL, "temporary folder name");
    std::string pattern = (folder / (std::string(prefix) + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throwErrno(errno, "cannot create a temporary folder in " + folder.string());
    return pattern;
}

void renameNoReplaceByLink(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::link(from.c_str(), to.c_str()) != 0) throwErrno(errno, "cannot rename " + from.string() + " to " + to.string());
    if (::unlink(from.c_str()) != 0) {
        const int code = errno;
        ::unlink(to.c_str());
        throwErrno(code, "cannot rename " + from.string() + " to " + to.string());
    }
}

void renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
    const int code = errno;
    if (code != EINVAL && code != ENOSYS && code != ENOTSUP) {
        throwErrno(code, "cannot rename " + from.string() + " to " + to.string());
    }
    struct stat st {};
    if (::lstat(from.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        // rename(2) replaces only an empty folder and never a file.
        if (::lstat(to.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) throwErrno(EEXIST, to.string());
        if (::rename(from.c_str(), to.c_str()) != 0) {
            const int failed = errno == ENOTEMPTY ? EEXIST : errno;
            throwErrno(failed, "cannot rename " + from.string() + " to " + to.string());
        }
        return;
    }
    renameNoReplaceByLink(from, to);
}

TemporaryFile::TemporaryFile(std::string_view prefix, std::string_view suffix,
                             const std::filesystem::path& folder)
    : path_(createTempFile(prefix, suffix, folder)) {}

TemporaryFile::~TemporaryFile() {
    if (!path_.empty()) removeQuietly(path_);
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept : path_(std::move(other.path_)) {
    other.path_.clear();
}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
    if (this != &other) {
        if (!path_.empty()) removeQuietly(path_);
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

std::filesystem::path TemporaryFile::release() {
    std::filesystem::path kept = std::move(path_);
    path_.clear();
    return kept;
}

bool isReadOnlyFile(const std::filesystem::path& file) { return readOnlyCause(file) != 0; }

int readOnlyCause(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return 0;
    if (::access(file.c_str(), W_OK) != 0) return errno == EROFS ? EROFS : EACCES;
    return (st.st_mode & S_IWUSR) == 0 ? EACCES : 0;
}

std::size_t maxFileNameBytes(const std::filesystem::path& folder) {
    if (!folder.empty()) {
        const long max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
        if (max > 0) return static_cast<std::size_t>(max);
    }
    return NAME_MAX;
}

std::size_t fileNameBytes(std::string_view name) { return toUtf8(name).size(); }

std::string fileNameFromText(std::string_view text, std::string_view extension, std::size_t largest) {
    std::string name(text);
    for (char& c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = ' ';
    const auto trimmed = [](std::string& s) {
        const auto start = s.find_first_not_of(' ');
        if (start == std::string::npos) return s.clear();
        s = s.substr(start, s.find_last_not_of(' ') - start + 1);
    };
    trimmed(name);
    // One character at a time from the end: a character is one byte here and up to
    // three on disk.
    const std::size_t room = std::min(maxFileNameBytes(), largest);
    const std::size_t ext = fileNameBytes(extension);
    if (fileNameBytes(name) + ext > room) {
        std::size_t bytes = 0;
        std::size_t keep = 0;
        for (; keep < name.size(); ++keep) {
            const std::size_t b = fileNameBytes(std::string_view(name).substr(keep, 1));
            if (bytes + b + ext > room) break;
            bytes += b;
        }
        // Inside a word: back to the blank before it, where the kept part has one.
        if (keep > 0 && keep < name.size() && name[keep] != ' ' && name[keep - 1] != ' ') {
            const std::size_t blank = name.rfind(' ', keep - 1);
            if (blank != std::string::npos) keep = blank;
        }
        name.resize(keep);
        trimmed(name);
    }
    return name;
}

struct SafeFileWriter::Impl {
    std::filesystem::path target;
    std::filesystem::path temporary;
    int fd = -1;
    int error = 0;
    bool committed = false;
    // The user agreed to replace the project file that was there.
    bool replacesProject = false;
    // The file whose save this write is (the target, or the savedFile it is part of):
    // the temporary file is named after it and recorded in its mark.
    std::filesystem::path saved;
    // The temporary file's name as the mark of that file records it (none where this
    // process holds no mark of it).
    std::string recorded;
    FdStreamBuf buffer{&fd, &error};
    std::ostream stream{&buffer};

    void forgetRecord() {
        if (recorded.empty()) return;
        if (OpenFileMark* mark = OpenFileMark::heldHere(saved)) mark->forgetSave(recorded);
        recorded.clear();
    }
    void discard() {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
        if (!temporary.empty()) removeQuietly(temporary);
        forgetRecord();
    }
};

std::string temporaryPattern(const std::filesystem::path& target) {
    std::string navn = "." + target.filename().string() + ".XXXXXX";
    if (navn.size() > 255) navn = ".tavo-save.XXXXXX";
    return navn;
}

bool isTemporaryNameOf(const std::filesystem::path& target, std::string_view name) {
    const std::string pattern = temporaryPattern(target);
    constexpr std::size_t kDrawn = 6;
    if (name.size() != pattern.size() || name.compare(0, pattern.size() - kDrawn, pattern, 0, pattern.size() - kDrawn) != 0)
        return false;
    // mkostemp draws each of them from the letters and digits of ASCII.
    return std::all_of(name.end() - kDrawn, name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

ProcessLock::ProcessLock(const std::filesystem::path& file) {
    // The file may be removed between opening and locking it by one who found it
    // left over (Qt's lock file removes such a file when no one holds it): a lock on
    // a file no longer under that name counts for nothing, so it is taken again.
    for (int tries = 0; tries < 8; ++tries) {
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return;
        }
        struct stat own {}, named {};
        if (::fstat(fd, &own) == 0 && ::stat(file.c_str(), &named) == 0 && own.st_dev == named.st_dev &&
            own.st_ino == named.st_ino) {
            fd_ = fd;
            // The id on the first line, over what was there (not cut short first:
            // truncating may wait for the disk); only information, the lock holds
            // without it.
            const std::string pid = std::to_string(::getpid()) + "\n";
            if (::pwrite(fd_, pid.data(), pid.size(), 0) < 0) {
                // Only the information is lost.
            }
            return;
        }
        ::close(fd);
    }
}

ProcessLock::~ProcessLock() {
    if (fd_ >= 0) ::close(fd_);
}

SafeFileWriter::SafeFileWriter(std::filesystem::path target, WriteRole role, const std::filesystem::path& savedFile)
    : impl_(std::make_unique<Impl>()) {
    std::error_code ec;
    if (std::filesystem::is_symlink(target, ec)) target = std::filesystem::weakly_canonical(target);
    const std::filesystem::file_status existing = std::filesystem::status(target, ec);
    if (existing.type() == std::filesystem::file_type::directory) throwErrno(EISDIR, target.string());
    // A device, pipe or socket would be replaced by the rename, not written.
    if (std::filesystem::exists(existing) && existing.type() != std::filesystem::file_type::regular) {
        throwErrno(EEXIST, target.string() + " is not a regular file");
    }
    if (const int cause = readOnlyCause(target)) throwErrno(cause, target.string());
    // What the write would replace: an open project, another copy's, or a project
    // the user has not agreed to give up are refused here, for every writer.
    impl_->replacesProject = checkWriteTarget(target, role);
    impl_->target = target;
    std::filesystem::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    // The temporary name is the target's with a dot before and a unique ending after;
    // a name that would then pass the 255 bytes a folder entry may hold uses a short
    // one, so that a file whose name is near that limit can still be saved.
    impl_->saved = savedFile.empty() ? target : dir / savedFile.filename();
    std::string pattern = (dir / temporaryPattern(impl_->saved)).string();
    impl_->fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (impl_->fd < 0) throwErrno(errno, "cannot create a temporary file in " + dir.string());
    impl_->temporary = pattern;
    // Where this process holds the mark of the file saved, the name goes into the
    // mark: a save killed half-way leaves a file the next holder knows as a save's,
    // and no other file beside it is ever taken for one.
    if (OpenFileMark* mark = OpenFileMark::heldHere(impl_->saved)) {
        impl_->recorded = impl_->temporary.filename().string();
        mark->recordSave(impl_->recorded);
    }
    // Held while the writer lives, so that the removal of what a killed save left
    // never takes this one (a lock ends with its process).
    ::flock(impl_->fd, LOCK_EX | LOCK_NB);
}

SafeFileWriter::~SafeFileWriter() {
    if (!impl_->committed) impl_->discard();
}

std::ostream& SafeFileWriter::stream() { return impl_->stream; }

void SafeFileWriter::write(std::string_view bytes) { impl_->stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size())); }

const std::filesystem::path& SafeFileWriter::target() const { return impl_->target; }

const std::filesystem::path& SafeFileWriter::temporaryPath() const { return impl_->temporary; }

int SafeFileWriter::writeError() const { return impl_->error; }

void SafeFileWriter::commit() {
    Impl& d = *impl_;
    if (d.committed) return;
    auto fail = [&](int code) {
        if (code == 0) code = EIO;
        d.discard();
        throwErrno(code, "cannot write " + d.target.string());
    };
    d.stream.flush();
    if (d.error != 0 || !d.stream) fail(d.error);
    if (d.fd < 0) fail(EBADF);
    if (::fsync(d.fd) != 0) fail(errno);
    // The file may have turned read-only since the writer was made.
    if (const int cause = readOnlyCause(d.target)) fail(cause);
    struct stat st {};
    const mode_t mode = ::stat(d.target.c_str(), &st) == 0
                            ? (st.st_mode & 07777)
                            : static_cast<mode_t>(0666 & ~currentUmask());
    if (::fchmod(d.fd, mode) != 0) fail(errno);
    const int fd = d.fd;
    d.fd = -1;
    // The lock stays with a copy of the descriptor until the file has its name.
    const int lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (::close(fd) != 0) {
        if (lock >= 0) ::close(lock);
        fail(errno);
    }
    if (::rename(d.temporary.c_str(), d.target.c_str()) != 0) {
        const int code = errno;
        if (lock >= 0) ::close(lock);
        fail(code);
    }
    if (lock >= 0) ::close(lock);
    d.committed = true;
    d.forgetRecord();
    if (d.replacesProject) rememberReplacedProject(d.target);
    // Make the rename itself durable; the data are already safe if this fails.
    std::filesystem::path dir = d.target.parent_path();
    if (dir.empty()) dir = ".";
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    // What saves of a copy killed half-way left, as its mark recorded them, goes with
    // the first save here after it.
    if (OpenFileMark* mark = OpenFileMark::heldHere(d.target)) mark->removeSaveLeftovers();
}

void treatFileSizeLimitAsWriteError() {
    // Ignored, a write past the limit returns EFBIG, which SafeFileWriter reports
    // and cleans up after.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    try {
        SafeFileWriter writer(target);
        writer.write(bytes);
        writer.commit();
        return true;
    } catch (const std::system_error& e) {
        errno = e.code().value() != 0 ? e.code().value() : EIO;
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
    }
    return false;
}

}  // namespace platform
