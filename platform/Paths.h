#pragma once
// Where the program's files live and how files are written without losing data.
//
// Per-user files (the settings file "tavowin.ini", the user's dialog presets,
// recovery and crash files) live in one per-user application-data folder under the
// XDG data home. The program's own read-only files lie beside the executable.
//
// Failures are std::system_error (std::filesystem::filesystem_error for folder
// work) with the errno value of the failing call.

#include "platform/WriteGate.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace platform {

// The per-user application-data folder (QStandardPaths::AppDataLocation), created
// (with its parents) when missing.
std::filesystem::path appDataFolder();
// appDataFolder() / "tavowin.ini"; the file itself is not created.
std::filesystem::path settingsFile();
// appDataFolder() / "Oppsett": the user's copies of the dialog presets; not created.
std::filesystem::path userPresetsFolder();

// The running executable and its folder (QCoreApplication::applicationDirPath, or
// /proc/self/exe before an application object exists).
std::filesystem::path programFile();
std::filesystem::path programFolder();

// The folder for temporary files (QStandardPaths::TempLocation).
std::filesystem::path tempFolder();

// Creates a new empty file with a unique name "<prefix>XXXXXX<suffix>" in `folder`
// (default: tempFolder()), readable and writable by the user only, and returns its
// path. The name is chosen and the file created in one step, so no other process
// can take the name in between. The caller removes it.
std::filesystem::path createTempFile(std::string_view prefix, std::string_view suffix = ".tmp",
                                     const std::filesystem::path& folder = {});

// Creates a new empty folder with a unique name "<prefix>XXXXXX" in `folder`,
// readable, writable and searchable by the user only, and returns its path. The
// name is chosen and the folder made in one step.
std::filesystem::path createTempFolder(std::string_view prefix, const std::filesystem::path& folder);

// Renames `from` to `to` only when nothing is at `to`: checking first and renaming
// after would overwrite a file made in between. Uses renameat2 with
// RENAME_NOREPLACE; where the kernel or the file system does not offer it, a file
// is linked to the new name and then unlinked from the old (a link never replaces
// anything), and a folder is renamed with rename(2), which never replaces a folder
// that holds anything. Throws std::system_error: EEXIST when `to` exists.
void renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
// The fallback of renameNoReplace for files, on its own so that it can be tested
// on file systems that offer renameat2.
void renameNoReplaceByLink(const std::filesystem::path& from, const std::filesystem::path& to);

// A temporary file that is removed when the object goes out of scope, unless
// release() was called.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string_view prefix, std::string_view suffix = ".tmp",
                           const std::filesystem::path& folder = {});
    ~TemporaryFile();
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Keeps the file: it is no longer removed; returns its path.
    std::filesystem::path release();

private:
    std::filesystem::path path_;
};

// True when the file exists and may not be written: it has no owner write
// permission (the counterpart of the read-only attribute) or the process may not
// write it.
bool isReadOnlyFile(const std::filesystem::path& file);
// Why the file may not be written, as an errno value: 0 when it may (or does not
// exist), EACCES when it has no owner write permission or the process may not write
// it, and the system's own cause where it gives one (EROFS on a read-only file
// system), so that a message names the same cause for every file of one folder.
int readOnlyCause(const std::filesystem::path& file);

// The most bytes a file name may have in a folder's file system (its own limit, or
// NAME_MAX when it names none); names are UTF-8 on disk, so a Windows-1252 letter
// beyond ASCII takes two or three of them.
std::size_t maxFileNameBytes(const std::filesystem::path& folder = {});
// The bytes a file name (Windows-1252) takes on disk.
std::size_t fileNameBytes(std::string_view name);

// A name for a file made of a text (Windows-1252), such as a project's name:
// folder separators and control characters become blanks, and blanks at both ends
// are cut. Empty when nothing is left. The name is cut at its end so that it and
// `extension` (".psl", which the caller appends) together fit maxFileNameBytes():
// a long project name still gives a name a file can have. A cut falls between words
// where the kept part has a blank, so that no word is left half; `largest` (bytes
// on disk, the extension's included) narrows the room where it is smaller.
std::string fileNameFromText(std::string_view text, std::string_view extension = {},
                             std::size_t largest = static_cast<std::size_t>(-1));

// The name of the temporary file of a write to `target`, in the target's folder, with
// the six X's that are drawn as letters and digits when the file is made:
// ".<name>.XXXXXX", or ".tavo-save.XXXXXX" where that would pass the 255 bytes a
// folder entry holds.
std::string temporaryPattern(const std::filesystem::path& target);
// Whether `name` is one temporaryPattern(target) gives: the pattern with a letter or
// a digit in place of each X. The shape of a save's temporary name is said here
// alone: the writer names its file by it, the removal of what a killed save left
// removes nothing of another shape, and the gate knows a save's file by it.
bool isTemporaryNameOf(const std::filesystem::path& target, std::string_view name);

// Replaces a file's contents without ever leaving a half-written file: the data go
// to a new temporary file in the target's folder, are flushed to disk, and the
// temporary file is renamed over the target. Until commit() succeeds the target
// is untouched; a writer destroyed without commit() removes its temporary file.
// A read-only target is refused (readOnlyCause) before anything is written, and so is a
// target that exists and is not a regular file (a folder: EISDIR; a device, pipe
// or socket: EEXIST), which a rename would otherwise replace. A symbolic
// link is written through to the file it names. The new file keeps the old one's
// permissions. Before anything is made, the gate of WriteGate.h looks at what the
// write would replace (checkWriteTarget, by `role`): a refusal is WriteRefused.
// The temporary file is ".<name>.XXXXXX" beside the target (temporaryPattern), locked
// while the writer has it, and recorded in the target's mark where this process
// holds it (OpenFileMark::recordSave), so that the next holder removes what a save
// killed half-way left, and nothing else: a commit removes what the mark this
// process took over recorded. A write that is part of another file's save (the
// backup a project's first save keeps beside it) names that file as `savedFile`: its
// temporary file is named and recorded as that file's own saves are.
class SafeFileWriter {
public:
    explicit SafeFileWriter(std::filesystem::path target, WriteRole role = WriteRole::Other,
                            const std::filesystem::path& savedFile = {});
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    std::ostream& stream();
    void write(std::string_view bytes);
    // Flushes, syncs and renames; throws std::system_error on any failure, with
    // the target as it was.
    void commit();

    const std::filesystem::path& target() const;
    const std::filesystem::path& temporaryPath() const;
    // The errno value of the first write to the temporary file that failed (a full
    // disk, a quota), 0 while none has: a writer above the stream that stops on a
    // failed stream still learns the system's cause.
    int writeError() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A lock that one process at a time holds, named by a file: taken without waiting
// when the object is made, held while it lives, and given up by the system when the
// process ends in any way, so that a program that was killed leaves no lock behind
// and taking the lock writes nothing that must reach the disk first. The file stays
// (it holds the holder's process id, for the curious); a lock taken through Qt's
// lock file of the same name is seen as held, and this one by it.
class ProcessLock {
public:
    explicit ProcessLock(const std::filesystem::path& file);
    ~ProcessLock();
    ProcessLock(const ProcessLock&) = delete;
    ProcessLock& operator=(const ProcessLock&) = delete;

    // Whether this object holds the lock (false when another holds it or the file
    // could not be made).
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Makes a limit on the size of a file (a quota, or the limit a service manager or a
// shell's ulimit sets) a write that fails, as a full disk is: the system would
// otherwise end the program with SIGXFSZ the moment a save passed it, with the
// temporary file left behind. Called where the program starts (main) and where every
// test program starts, before anything is written.
void treatFileSizeLimitAsWriteError();

// SafeFileWriter in one call. Returns false with errno set when anything fails;
// the old file is then unchanged and no temporary file is left.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace platform
