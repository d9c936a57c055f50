#pragma once
// What a write may replace. Every file the program writes goes through
// SafeFileWriter, and its constructor asks here first (checkWriteTarget), so a writer
// nobody thought of is held to the same rule as the rest:
//
//   - the file of a project that is open in this process (a Parsell with that path,
//     or a mark of that file this process holds) is replaced only by the project's
//     own save;
//   - a file another running copy of the program has marked as open (OpenFileMark)
//     is replaced by no one here;
//   - the files the program keeps beside a project or for itself are replaced by no
//     writer but its own (WriteRole::Unattended): a project's mark (OpenFileMark),
//     the temporary file of a save under way or left by one killed, the backup of a
//     project open here or in another copy, and the files registered as kept
//     (KeptFile: the recovery journal);
//   - any other project file is replaced only on the user's "Ja" to a question that
//     names it as a project, whose default is "Nei".
//
// The refusals are WriteRefused, a std::system_error (so that every writer's own
// handling of a failed write takes it) that carries the refusal in the user's words.

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// Who writes, which decides what the write may replace.
enum class WriteRole {
    // Any writer: an export, a report, a PDF, a preset, a settings file. Refuses the
    // open project's file, another copy's and the files the program keeps, and asks
    // before it replaces a project.
    Other,
    // The program's own writer of a file it keeps, with nobody to ask (the recovery
    // journal and its snapshot, a project's backup): refuses the open project's file
    // and another copy's, never asks.
    Unattended,
    // The project's own save to the file it was read from or saved to (Fil/Lagre):
    // the one writer that replaces the file of a project open here. Another copy's
    // file and the files the program keeps it refuses, and it never asks.
    ProjectSave,
    // The project's save to a file the user picked for it (Lagre som): as
    // ProjectSave, but it asks before it replaces a project file there, as Other does.
    ProjectSaveAs,
};

// A write the gate refused. code() is EBUSY for a file that is open (here as the
// project, or in another copy) and ECANCELED for a project the user chose to keep;
// cause() says it in words that follow a colon ("Filen kan ikke skrives: <cause>.");
// what() is the cause as a sentence of its own.
class WriteRefused : public std::system_error {
public:
    WriteRefused(int code, std::string cause);
    const std::string& cause() const noexcept { return cause_; }
    const char* what() const noexcept override { return sentence_.c_str(); }

private:
    std::string cause_;
    std::string sentence_;
};

// While it lives, the file is open in this process as a project: no writer but the
// project's save (WriteRole::ProjectSave) replaces it. The project document keeps
// one for its path.
class OpenProjectFile {
public:
    OpenProjectFile() = default;
    explicit OpenProjectFile(const std::filesystem::path& file) { reset(file); }
    ~OpenProjectFile() { reset(); }
    OpenProjectFile(const OpenProjectFile&) = delete;
    OpenProjectFile& operator=(const OpenProjectFile&) = delete;

    // Registers another file (none: empty) in place of the one before.
    void reset(const std::filesystem::path& file = {});

private:
    std::filesystem::path file_;
};

// While it lives, the file is one the program keeps for itself (the recovery
// journal): no writer but the program's own (WriteRole::Unattended) replaces it.
// `what` names it in the refusal's words ("gjenopprettingsjournalen til programmet").
class KeptFile {
public:
    KeptFile(const std::filesystem::path& file, std::string what);
    ~KeptFile();
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;
};

// Whether the file is open in this process as a project (OpenProjectFile), or its
// mark is held by this process (OpenFileMark).
bool isOpenProjectHere(const std::filesystem::path& file);

// The text a project begins with, plain or inside a gzip member.
inline constexpr std::string_view kProjectTag = "TAVO";
// How a file's first bytes begin as a project file does: as its text (kProjectTag),
// as a gzip member (whose text must begin so too), or neither. What a project file
// looks like is said here for the gate (isProjectFile) and the open
// (PSL::ProjectFileInput) alike.
enum class ProjectFileStart { Neither, Text, Gzip };
ProjectFileStart projectFileStart(std::string_view firstBytes);

// Whether a file that is there is a project file: named ".psl" (in any case), or
// beginning as a project file does (the tag "TAVO", as plain text or as the text of
// a gzip member), whatever its name.
bool isProjectFile(const std::filesystem::path& file);

// The backup a project's first save keeps beside it of the file as it was: "Backup
// av <name>" (the program's own text), or the name ending in ".bak" where that would
// pass the 255 bytes of a folder entry; empty where the program has no text for it.
std::filesystem::path backupFileOf(const std::filesystem::path& project);

// The gate (see above). Throws WriteRefused; asks through platform::MessageBox.
// `target` is the file the write replaces (a link already followed). True when the
// user agreed to replace a project file there. A "Ja" holds for the writes that
// follow to the same target while the file is as the last of them left it (a file
// written key by key, as a settings file is, asks once).
bool checkWriteTarget(const std::filesystem::path& target, WriteRole role);

// Remembers that the user agreed to replace `target`, as the write just committed
// left it (SafeFileWriter calls it after a commit the gate asked about).
void rememberReplacedProject(const std::filesystem::path& target);

}  // namespace platform
