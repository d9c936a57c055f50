#pragma once
// What keeps one program from overwriting what another wrote in a file it has open:
// a stamp of the file as this program last read or wrote it, and a mark that the
// file is open in this process, which a second running copy of the program sees.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// A file as this program last read or wrote it: its identity, size and time of
// change, and, when that time cannot tell one write from another (a write in the
// same tick of the file system's clock as the stamp), a hash of its contents.
struct FileStamp {
    std::filesystem::path file;  // absolute
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t changedNs = 0;  // the file's time of last modification
    std::optional<std::uint64_t> hash;

    // The stamp of the file as it is now; none when it is not there or cannot be read.
    static std::optional<FileStamp> of(const std::filesystem::path& file);
    // Whether the file is no longer what this stamp saw: replaced, of another size or
    // time, or with other contents where the time cannot tell. A file that is gone is
    // not said to be changed (a save takes nothing from anyone).
    bool changedSince() const;
    // Whether the stamp is of the file at this path.
    bool isOf(const std::filesystem::path& path) const;
};

// The hash a stamp keeps (64-bit FNV-1a of the file's bytes); none when the file
// cannot be read.
std::optional<std::uint64_t> fileHash(const std::filesystem::path& file);

// Who has a file open: the process, its user and its machine (as the system
// names them; UTF-8).
struct OpenFileHolder {
    long pid = 0;
    std::string user;
    std::string host;
    // Whether the holder runs on this machine (a mark without a machine does).
    bool onThisHost() const;
};

// The mark that a file is open in this process, which every copy of the program
// that sees the file sees: a hidden lock file beside the file (".<name>.lock", as
// office programs keep theirs), so that a copy of another login or on another
// machine is told too; where the file's folder cannot be written, a lock file in the
// user's runtime folder (XDG_RUNTIME_DIR, emptied when the user logs out), named by
// the file's path. The lock file holds the process id, the user and the machine,
// one a line, and the file's path. A mark whose process is gone (a program of this
// machine that was killed) is taken over; one of another machine is taken as
// living, as nothing here can tell. The lock file is removed when the mark goes.
class OpenFileMark {
public:
    explicit OpenFileMark(const std::filesystem::path& file);
    ~OpenFileMark();
    OpenFileMark(const OpenFileMark&) = delete;
    OpenFileMark& operator=(const OpenFileMark&) = delete;

    // Whether this process holds the mark (false when another holds it, or neither
    // folder can be written: then no copy is told of this one).
    bool held() const { return held_; }
    // The lock file this process holds; empty when it holds none.
    const std::filesystem::path& lock() const { return lock_; }

    // Another running process that has the file open, by its mark beside the file
    // or in the runtime folder; none when there is none.
    static std::optional<OpenFileHolder> holder(const std::filesystem::path& file);
    // The lock file beside a file.
    static std::filesystem::path lockFileBeside(const std::filesystem::path& file);
    // The lock file of a file in the runtime folder; empty when there is no such folder.
    static std::filesystem::path lockFileInRuntimeFolder(const std::filesystem::path& file);
    // The lines of a mark of this process for a file.
    static std::string markText(const std::filesystem::path& file);

private:
    std::filesystem::path lock_;
    bool held_ = false;
};

}  // namespace platform
