#pragma once
// What keeps one program from overwriting what another wrote in a file it has open:
// a stamp of the file as this program last read or wrote it, and a mark that the
// file is open in this process, which a second running copy of the program sees.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// names them; UTF-8), and since when.
struct OpenFileHolder {
    long pid = 0;
    std::string user;
    std::string host;
    // When the holder took the mark (as its mark says, else the time the mark was
    // last written); none when neither can be read.
    std::optional<std::chrono::system_clock::time_point> since;
    // The temporary files of the holder's saves under way, as it recorded them in
    // its mark before it made them (names in the file's folder): what a holder that
    // was killed during a save left, and the only files a save's clean-up removes.
    std::vector<std::string> saves;
    // Whether the holder runs on this machine (a mark without a machine does).
    bool onThisHost() const;

    // The holder a mark's text names: the process id, the user, the machine and the
    // time taken (UTC, "2026-12-17T16:12:43Z"), one a line. A text that names no
    // process (none, not a number) gives pid 0; a time that cannot be read gives
    // none. The lines after the file's path name the temporary files of saves under
    // way (saves), one a line; a line that is no plain name in a folder (empty, with
    // a '/', "." or "..") is passed over. The text is outside input: each line is
    // read to its first 255 bytes.
    static OpenFileHolder fromText(std::string_view text);
};

// Who holds a mark, in words that follow a name (Windows-1252), as far as the mark
// names them: " hos kari på denne maskinen (prosess 4711)". Every message that
// names the holder of another copy's mark says it so.
std::string holderWords(const OpenFileHolder& holder);

// The mark that a file is open in this process, which every copy of the program
// that sees the file sees: a hidden lock file beside the file (".<name>.lock", as
// office programs keep theirs), so that a copy of another login or on another
// machine is told too; where the file's folder cannot be written, a lock file in the
// user's runtime folder (XDG_RUNTIME_DIR, emptied when the user logs out), named by
// the file's path. The lock file holds markText() of its holder.
//
// The mark is held by the operating system's lock on the lock file (flock), which
// goes with the process however it ends: a crash leaves the file, but not the lock,
// and the next copy takes it over without a word whatever the process id in it now
// names. Taking it is one step that no second copy can interleave: a new mark is
// written whole and locked under a private name and then given the lock file's name
// (a hard link, which fails when a mark is there), an old one is taken by its lock.
// A mark of another machine whose lock is free, or any mark where the file system
// keeps no locks, cannot be checked from here: it is Unchecked, and is taken over
// only by takeOver(), on the user's word. The lock file goes when the mark does.
class OpenFileMark {
public:
    enum class State {
        Held,       // this object holds the mark
        Open,       // a living copy holds it: the system's lock on it is taken
        Unchecked,  // a mark whose holder nothing here can see gone (another machine, no locks)
        Unmarked,   // neither folder takes a mark: no copy is told of this one
    };

    explicit OpenFileMark(const std::filesystem::path& file);
    ~OpenFileMark();
    OpenFileMark(const OpenFileMark&) = delete;
    OpenFileMark& operator=(const OpenFileMark&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }
    // Who the mark of another names (Open, Unchecked); pid 0 where the lock file
    // names no one (a copy that has just made it).
    const OpenFileHolder& other() const { return other_; }
    // Takes an Unchecked mark on the user's word; the state tells after: Held, or
    // Open where a living copy took it meanwhile.
    void takeOver();
    // Removes the temporary files that the saves of the copy whose mark this object
    // took over recorded in it (OpenFileHolder::saves): what a save killed half-way
    // left beside the file. Only those, and only regular files of this user that no
    // writer holds; a file of the user's own beside the project is never touched,
    // whatever its name. Nothing while another copy holds the mark (its save may be
    // under way) or once they are removed.
    void removeSaveLeftovers();
    // Records the temporary file of a save of the file in the mark, before the file
    // is made, so that the next holder knows it if this process is killed before
    // the save ends; forgetSave takes it out once the save is done or given up.
    // Nothing where this object holds no mark.
    void recordSave(const std::string& name);
    void forgetSave(const std::string& name);
    // The mark this process holds of a file (by its path, or the same file on disk by
    // another), if any.
    static OpenFileMark* heldHere(const std::filesystem::path& file);
    // The lock file this object holds; empty when it holds none.
    const std::filesystem::path& lock() const { return lock_; }

    // The lock file beside a file.
    static std::filesystem::path lockFileBeside(const std::filesystem::path& file);
    // The file a lock file beside it marks (lockFileBeside turned round): for
    // ".veg.psl.lock" the "veg.psl" in its folder; none for a name of another shape.
    static std::optional<std::filesystem::path> fileOfLockBeside(const std::filesystem::path& lock);
    // The lock file of a file in the runtime folder; empty when there is no such folder.
    static std::filesystem::path lockFileInRuntimeFolder(const std::filesystem::path& file);
    // Whether a path has the name and folder a lock file in the runtime folder has.
    static bool isLockFileInRuntimeFolder(const std::filesystem::path& path);
    // The lines of a mark of this process for a file, taken at `since`: process id,
    // user, machine, time (see OpenFileHolder::fromText) and the file's path.
    static std::string markText(const std::filesystem::path& file, std::chrono::system_clock::time_point since);

private:
    friend std::vector<std::string> savesRecordedFor(const std::filesystem::path& file);
    void take(bool force);

    void writeRecords();

    std::filesystem::path file_;
    std::filesystem::path lock_;
    int fd_ = -1;
    State state_ = State::Unmarked;
    OpenFileHolder other_;
    std::string text_;                    // the mark's own lines, without the saves
    std::vector<std::string> saves_;      // this process's saves under way
    std::vector<std::string> leftovers_;  // the saves the mark taken over recorded
};

// The mark of a file that another running copy of the program holds, as the holder
// it names: a living copy's (its lock taken), or one nothing here can see gone (of
// another machine whose lock is free, or where the file system keeps no locks).
// None where the file has no mark, its holder is gone, or this process holds it.
// Looks without taking anything.
std::optional<OpenFileHolder> markOfAnotherCopy(const std::filesystem::path& file);

// The temporary files of saves of a file that its mark records, whoever holds the
// mark (this process, a living copy, or one that is gone and left it): the saves
// under way and what a save killed half-way left. Empty where the file has no mark.
// Looks without taking anything.
std::vector<std::string> savesRecordedFor(const std::filesystem::path& file);

// Whether a writer holds the file now: a save keeps its temporary file locked while
// it writes (SafeFileWriter), and the lock goes with the process however it ends.
bool heldByWriter(const std::filesystem::path& file);

}  // namespace platform
