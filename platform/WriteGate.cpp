#include "platform/WriteGate.h"

#include "platform/Cp1252.h"
#include "platform/FileGuard.h"
#include "platform/InputFile.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"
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

// The text a backup's name begins with ("Backup av ").
constexpr unsigned kBackupText = 5150;

std::mutex& gateMutex() {
    static std::mutex m;
    return m;
}

// The files registered as open projects here, each as often as it is registered.
std::vector<fs::path>& openProjects() {
    static std::vector<fs::path> files;
    return files;
}

// The files registered as kept (KeptFile), with the words that name them.
struct Kept {
    const KeptFile* owner;
    fs::path file;
    std::string what;
};
std::vector<Kept>& keptFiles() {
    static std::vector<Kept> files;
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

// Whether a project file is open, here or in another copy.
bool openAnywhere(const fs::path& project) { return isOpenProjectHere(project) || markOfAnotherCopy(project); }

// The projects in a folder whose mark lies beside them: every project a copy has
// open there, or had when it was killed.
std::vector<fs::path> markedProjectsIn(const fs::path& folder) {
    std::vector<fs::path> projects;
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end; it.increment(ec))
        if (std::optional<fs::path> p = OpenFileMark::fileOfLockBeside(it->path())) projects.push_back(std::move(*p));
    return projects;
}

// Whether a name has the shape of a save's temporary file: a dot first, and a dot
// and six letters or digits last (temporaryPattern).
bool temporaryShaped(const std::string& name) {
    return name.size() >= 9 && name[0] == '.' && isTemporaryNameOf(fs::path(name.substr(1, name.size() - 8)), name);
}

// The projects whose backup would be named as `file` is.
std::vector<fs::path> projectsBackedUpAs(const fs::path& file) {
    std::vector<fs::path> projects;
    const std::string name = file.filename().string();
    const std::optional<std::string> prefix = StringTable::instance().find(kBackupText);
    if (prefix && !prefix->empty() && name.size() > prefix->size() && name.compare(0, prefix->size(), *prefix) == 0)
        projects.push_back(file.parent_path() / name.substr(prefix->size()));
    // A long name's backup keeps only its stem: the projects of that stem there.
    if (file.extension() == ".bak") {
        std::error_code ec;
        const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().stem() == file.stem() && it->path().extension() != ".bak") projects.push_back(it->path());
    }
    std::erase_if(projects, [&](const fs::path& p) { return backupFileOf(p) != file; });
    return projects;
}

// What a file the program keeps is, in words that follow "filen er"; none for any
// other file.
std::optional<std::string> keptFile(const fs::path& target) {
    {
        std::vector<Kept> kept;
        {
            std::lock_guard lock(gateMutex());
            kept = keptFiles();
        }
        for (const Kept& k : kept)
            if (sameFile(k.file, target)) return k.what;
    }
    // The mark beside a project file, or beside any file a copy has open; the mark in
    // the runtime folder of a project whose folder takes none.
    if (const std::optional<fs::path> project = OpenFileMark::fileOfLockBeside(target);
        project && (isProjectFile(*project) || openAnywhere(*project)))
        return "merket som viser at parsellen \"" + shownPath(*project) + "\" er \xE5pen";
    if (OpenFileMark::isLockFileInRuntimeFolder(target)) return std::string("et merke som viser at en parsell er \xE5pen");
    // A save's temporary file that is there: recorded in the mark of the file it saves
    // (a save under way, or one killed half-way), or held by its writer now.
    std::error_code ec;
    if (const std::string name = target.filename().string(); temporaryShaped(name) && fs::is_regular_file(target, ec)) {
        std::vector<fs::path> saved = markedProjectsIn(target.parent_path());
        saved.push_back(target.parent_path() / name.substr(1, name.size() - 8));
        const bool held = heldByWriter(target);
        for (const fs::path& p : saved) {
            if (!isTemporaryNameOf(p, name)) continue;
            const std::vector<std::string> saves = savesRecordedFor(p);
            if (held || std::find(saves.begin(), saves.end(), name) != saves.end())
                return "en midlertidig fil fra en lagring av \"" + shownPath(p) + "\"";
        }
    }
    // The backup of a project that is open.
    for (const fs::path& project : projectsBackedUpAs(target))
        if (openAnywhere(project))
            return "sikkerhetskopien av parsellen \"" + shownPath(project) + "\", som er \xE5pen";
    return std::nullopt;
}

}  // namespace

KeptFile::KeptFile(const fs::path& file, std::string what) {
    std::lock_guard lock(gateMutex());
    keptFiles().push_back(Kept{this, canonicalPath(file), std::move(what)});
}

KeptFile::~KeptFile() {
    std::lock_guard lock(gateMutex());
    std::erase_if(keptFiles(), [this](const Kept& k) { return k.owner == this; });
}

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

ProjectFileStart projectFileStart(std::string_view first) {
    if (first.substr(0, kProjectTag.size()) == kProjectTag) return ProjectFileStart::Text;
    if (first.size() >= 2 && static_cast<unsigned char>(first[0]) == 0x1F && static_cast<unsigned char>(first[1]) == 0x8B)
        return ProjectFileStart::Gzip;
    return ProjectFileStart::Neither;
}

fs::path backupFileOf(const fs::path& project) {
    const std::optional<std::string> prefix = StringTable::instance().find(kBackupText);
    if (!prefix || prefix->empty()) return {};
    const std::string name = *prefix + project.filename().string();
    if (name.size() > 255) return fs::path(project).replace_extension(".bak");
    return project.parent_path() / name;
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
    switch (projectFileStart(std::string_view(reinterpret_cast<const char*>(head), size))) {
    case ProjectFileStart::Text: return true;
    case ProjectFileStart::Gzip: return gzipStartsWithTag(head, size);
    case ProjectFileStart::Neither: return false;
    }
    return false;
}

bool checkWriteTarget(const fs::path& target, WriteRole role) {
    const bool projectSave = role == WriteRole::ProjectSave || role == WriteRole::ProjectSaveAs;
    const bool openHere = isOpenProjectHere(target);
    if (!projectSave && openHere)
        throw WriteRefused(EBUSY, "filen er parsellen som er \xE5pen her, og den erstattes bare n\xE5r parsellen lagres");
    if (const std::optional<OpenFileHolder> other = markOfAnotherCopy(target))
        throw WriteRefused(EBUSY, "filen er en parsell som er \xE5pen i en annen kopi av programmet" + holderWords(*other) +
                                      ", og den erstattes ikke herfra");
    // The project's save of its own file is the program's own too; a name the user
    // picked (Lagre som) is not.
    if (role != WriteRole::Unattended && !(role == WriteRole::ProjectSave && openHere)) {
        if (const std::optional<std::string> what = keptFile(target))
            throw WriteRefused(EBUSY, "filen er " + *what + ", og den skrives bare av programmet selv");
    }
    if (role == WriteRole::Unattended || role == WriteRole::ProjectSave) return false;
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
