#include "platform/WriteGate.h"

#include "platform/Cp1252.h"
#include "platform/FileGuard.h"
#include "platform/InputFile.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <mutex>
#include <optional>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::mutex& gateMutex() {
    static std::mutex m;
    return m;
}

// The files registered as open projects here, each as often as it is registered.
std::vector<fs::path>& openProjects() {
    static std::vector<fs::path> files;
    return files;
}

// The project file the user last agreed to replace, as the write left it.
std::optional<FileStamp>& replacedProject() {
    static std::optional<FileStamp> stamp;
    return stamp;
}

fs::path canonicalPath(const fs::path& file) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(file, ec);
    if (ec) c = fs::absolute(file, ec);
    return ec ? file : c;
}

// Whether two paths name one file: the same path once links are followed, or the
// same file on disk (a hard link).
bool sameFile(const fs::path& a, const fs::path& b) {
    if (canonicalPath(a) == canonicalPath(b)) return true;
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

constexpr std::string_view kProjectTag = "TAVO";

// Whether the first bytes of a gzip member unpack to the project tag.
bool gzipStartsWithTag(const unsigned char* data, std::size_t size) {
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK) return false;
    unsigned char out[4] = {};
    z.next_in = const_cast<unsigned char*>(data);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = out;
    z.avail_out = sizeof out;
    int result = Z_OK;
    while (z.avail_out > 0 && result == Z_OK) result = inflate(&z, Z_NO_FLUSH);
    const bool whole = z.avail_out == 0;
    inflateEnd(&z);
    return whole && std::string_view(reinterpret_cast<const char*>(out), sizeof out) == kProjectTag;
}

std::string caption() {
    if (QCoreApplication::instance() && !QCoreApplication::applicationName().isEmpty())
        return fromQt(QCoreApplication::applicationName());
    return "Tavo";
}

// Who holds another copy's mark, as far as it names them.
std::string holderWords(const OpenFileHolder& h) {
    std::string words;
    if (!h.user.empty()) words += " hos " + fromUtf8(h.user);
    words += h.onThisHost() ? std::string(" p\xE5 denne maskinen") : " p\xE5 maskinen " + fromUtf8(h.host);
    if (h.pid > 0) words += " (prosess " + std::to_string(h.pid) + ")";
    return words;
}

}  // namespace

WriteRefused::WriteRefused(int code, std::string cause)
    : std::system_error(code, std::generic_category()), cause_(std::move(cause)) {
    sentence_ = cause_;
    if (!sentence_.empty()) sentence_[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence_[0])));
    sentence_ += ".";
}

void OpenProjectFile::reset(const fs::path& file) {
    std::lock_guard lock(gateMutex());
    auto& files = openProjects();
    if (!file_.empty()) {
        const auto it = std::find(files.begin(), files.end(), file_);
        if (it != files.end()) files.erase(it);
    }
    file_ = file.empty() ? fs::path() : canonicalPath(file);
    if (!file_.empty()) files.push_back(file_);
}

bool isOpenProjectHere(const fs::path& file) {
    if (OpenFileMark::heldHere(file)) return true;
    std::vector<fs::path> files;
    {
        std::lock_guard lock(gateMutex());
        files = openProjects();
    }
    return std::any_of(files.begin(), files.end(), [&](const fs::path& open) { return sameFile(open, file); });
}

bool isProjectFile(const fs::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".psl") return true;
    // Not blocking on a pipe, and only a regular file's first bytes.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    unsigned char head[4096];
    ssize_t n = 0;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) n = ::pread(fd, head, sizeof head, 0);
    ::close(fd);
    if (n < static_cast<ssize_t>(kProjectTag.size())) return false;
    const std::size_t size = static_cast<std::size_t>(n);
    if (std::string_view(reinterpret_cast<const char*>(head), kProjectTag.size()) == kProjectTag) return true;
    return head[0] == 0x1F && head[1] == 0x8B && gzipStartsWithTag(head, size);
}

bool checkWriteTarget(const fs::path& target, WriteRole role) {
    if (role != WriteRole::ProjectSave && isOpenProjectHere(target))
        throw WriteRefused(EBUSY, "filen er parsellen som er \xE5pen her, og den erstattes bare n\xE5r parsellen lagres");
    if (const std::optional<OpenFileHolder> other = markOfAnotherCopy(target))
        throw WriteRefused(EBUSY, "filen er en parsell som er \xE5pen i en annen kopi av programmet" + holderWords(*other) +
                                      ", og den erstattes ikke herfra");
    if (role != WriteRole::Other) return false;
    std::error_code ec;
    if (!fs::is_regular_file(target, ec) || !isProjectFile(target)) return false;
    {
        // The user said Ja to it, and what is there is what that write left.
        std::lock_guard lock(gateMutex());
        const std::optional<FileStamp>& replaced = replacedProject();
        if (replaced && replaced->isOf(target) && !replaced->changedSince()) return true;
    }
    const std::string question = "Filen \"" + shownPath(target) +
                                 "\" er en Tavo-parsell.\n\nVil du erstatte den? Parsellen i filen g\xE5r da tapt.";
    if (!ConfirmOverwrite(question, caption(), MB_YESNO | MB_ICONWARNING))
        throw WriteRefused(ECANCELED, "filen er en Tavo-parsell, og den er ikke erstattet");
    return true;
}

void rememberReplacedProject(const fs::path& target) {
    std::optional<FileStamp> stamp = FileStamp::of(target);
    std::lock_guard lock(gateMutex());
    replacedProject() = std::move(stamp);
}

}  // namespace platform
