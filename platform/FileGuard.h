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

// The mark that a file is open in this process: a lock file in the user's runtime
// folder (XDG_RUNTIME_DIR, emptied when the user logs out), named by the file's
// path and holding the process id. A mark whose process is gone (a program that was
// killed) is taken over. The lock file is removed when the mark goes.
class OpenFileMark {
public:
    explicit OpenFileMark(const std::filesystem::path& file);
    ~OpenFileMark();
    OpenFileMark(const OpenFileMark&) = delete;
    OpenFileMark& operator=(const OpenFileMark&) = delete;

    // Whether this process holds the mark (false when another holds it, or the runtime
    // folder cannot be written: then no copy is told of this one).
    bool held() const { return held_; }

    // The process id of another running process that has the file open, 0 when none.
    static long holder(const std::filesystem::path& file);
    // The lock file of a file.
    static std::filesystem::path lockFile(const std::filesystem::path& file);

private:
    std::filesystem::path lock_;
    bool held_ = false;
};

}  // namespace platform
