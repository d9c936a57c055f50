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
//   - any other project file is replaced only on the user's "Ja" to a question that
//     names it as a project, whose default is "Nei".
//
// The refusals are WriteRefused, a std::system_error (so that every writer's own
// handling of a failed write takes it) that carries the refusal in the user's words.

#include <filesystem>
#include <string>
#include <system_error>

namespace platform {

// Who writes, which decides what the write may replace.
enum class WriteRole {
    // Any writer: an export, a report, a PDF, a preset, a settings file. Refuses the
    // open project's file and another copy's, and asks before it replaces a project.
    Other,
    // A file of the program's own written with nobody to ask (the recovery
    // snapshot, itself a project file): refused as Other is, never asked about.
    Unattended,
    // The project's own save (Fil/Lagre, Lagre som): the one writer that replaces
    // the file of a project open here. Another copy's file it refuses too.
    ProjectSave,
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

// Whether the file is open in this process as a project (OpenProjectFile), or its
// mark is held by this process (OpenFileMark).
bool isOpenProjectHere(const std::filesystem::path& file);

// Whether a file that is there is a project file: named ".psl" (in any case), or
// beginning as a project file does (the tag "TAVO", as plain text or as the text of
// a gzip member), whatever its name.
bool isProjectFile(const std::filesystem::path& file);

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
