#pragma once
// One section of an INI file, read and written with the rules of Windows profile
// files: the store behind the program's settings ("tavowin.ini") and its other
// small INI files.
//
// - Section and key names are found without regard to case (Windows-1252 letters,
//   so "Høyde" finds "HØYDE").
// - Text is Windows-1252, stored as it is; nothing is re-encoded. A file in UTF-8
//   (with or without a byte-order mark) or in UTF-16 (behind its byte-order mark, in
//   either byte order) is read as the Windows-1252 text it holds, and the next write
//   leaves it a Windows-1252 file, never one of two encodings; one holding a
//   character that Windows-1252 lacks is unreadable (profileTextRefusal says why).
// - A read never fails: a missing file, section or key gives the default, and so
//   does a file that is not a regular file or is larger than any real INI file
//   (platform/InputFile.h), or that cannot be opened for any other cause (a link
//   that loops, no permission); a write to such a file fails.
// - Every write goes to the file at once, through a temporary file in the same
//   folder that is flushed and renamed over the old file, so a failure never leaves
//   a damaged file. A failed write returns false with errno set (so a caller can
//   go on with tkl::ThrowLastError); a read-only file fails with EACCES (EROFS on a
//   read-only file system). A write
//   of the value a key already holds, spelt the same, leaves the file untouched.
// - Lines the store does not change (comments, other sections, spacing) stay as
//   they were.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class Profile {
public:
    Profile(std::string section, std::filesystem::path file);

    const std::string& section() const { return section_; }
    const std::filesystem::path& file() const { return file_; }

    // The key's value with white space trimmed from both ends and one pair of
    // matching surrounding quotes (' or ") removed; for a missing key the default
    // with trailing blanks removed.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // The key's value read as an integer: leading white space and a sign allowed,
    // "0x" for hexadecimal; reading stops at the first character that does not fit;
    // a value without digits gives 0. A missing key or an empty value gives the
    // default.
    int GetInt(std::string_view key, int defaultValue = 0) const;

    // Sets the key (adding the section and key when missing). An empty key, a key
    // holding '=' or a line break or starting with ';' or '[', a section name holding ']' or a line break, and
    // a value holding a line break are refused (EINVAL): they would change the
    // file's structure. A value a read would change (blanks at its ends, one pair of
    // surrounding quotes) is stored inside a pair of quotes, so that it reads back
    // whole. The new file is read back before it replaces the old one: a value that
    // would not read back as written is refused and the old file stays.
    bool WriteString(std::string_view key, std::string_view value) const;
    bool WriteInt(std::string_view key, int value) const;

    // A path kept under the key in the form profilePathText gives, so that a name
    // Windows-1252 cannot hold comes back byte for byte; the default for a missing key.
    std::filesystem::path GetPath(std::string_view key, const std::filesystem::path& defaultValue = {}) const;
    bool WritePath(std::string_view key, const std::filesystem::path& path) const;

private:
    std::string section_;
    std::filesystem::path file_;
};

// A path as the value of a file of Windows-1252 text (the settings file, the recovery
// journal): the path's own text where Windows-1252 holds every character of it, the
// form such files have always held, so that an older file reads as it did; else a
// file URI, "file://" and the path's bytes with every byte outside printable ASCII,
// and '%', written %HH, which keeps a name in any script (Sami, Cyrillic, an emoji)
// and bytes that are no UTF-8 alike. (A control character the plain form keeps is the
// file's own to write: a profile refuses a line break, the journal escapes it.)
std::string profilePathText(const std::filesystem::path& path);
// The path a value names: a value that begins with "file://" is such a URI, any
// other text the path in Windows-1252. An escape that is not two hexadecimal
// digits stands for itself.
std::filesystem::path pathFromProfileText(std::string_view text);

// Why the store reads a file as unreadable for its text, in words: a file in UTF-8
// or UTF-16 holding a character Windows-1252 lacks (naming its line), or one marked
// as UTF-8 or UTF-16 that is not. Empty when its text can be read (or the file cannot be read at all).
std::string profileTextRefusal(const std::filesystem::path& file);

// Equality of names as Windows profile files see it: case folded in Windows-1252.
bool profileNamesEqual(std::string_view a, std::string_view b);

}  // namespace platform
