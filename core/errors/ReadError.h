#pragma once
// Why a file could not be read, in words a user knows.
//
// The readers throw their own errors: the texts the program gives them (often with
// the class and method in front), the PSL reader's "Input failed at position n." and
// "Lesefeil" of a stored table with the offset where it stood,
// the persistence layer's errors and those of the C++ library. None of that is for a
// message box. Reason() turns such an error into a Norwegian sentence (the program's
// own Norwegian texts are kept, without the class and method in front); InFile() puts
// the file's name in front and, where the error gives a place in the file, names the
// line.
//
//   catch (const std::exception& e) {
//       melding = LoadStringA(21462) + "\n" + readerror::InFile(fil, e);
//   }

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

namespace readerror {

// An error that knows the line of its input where reading stopped (from 1; 0 when it
// stopped before the first line).
class LineInfo {
public:
    virtual ~LineInfo() = default;
    virtual long Line() const = 0;
    // What is wrong on that line, in words, where the reader can say more than its
    // error's text; empty where it cannot.
    virtual std::string Why() const { return {}; }
};

// Whether the error is a system call that failed (std::system_error, tkl::SystemError),
// not a refusal of what a file holds. Met while a file just written is read back, it
// is a write that failed, said as such: never as a file that cannot be read.
bool SystemFailed(const std::exception& e);

// The reason alone.
std::string Reason(const std::exception& e);
// "Filen "<path>": <reason>", where a place in the file is turned into its line as far
// as the file can be read again. An empty path gives the reason alone.
std::string InFile(const std::filesystem::path& file, const std::exception& e);
// The reason for an error met reading `text` (a file's whole text, already in memory),
// naming the line where the error gives a place in it.
std::string InText(const std::string& text, const std::exception& e);
// The same as InFile for an error that is not a std::exception.
std::string InFile(const std::filesystem::path& file);

// The line (from 1) of the byte at `position` in the file's text, unpacked when it is
// gzip; nothing when the file cannot be read up to there.
std::optional<long> LineOf(const std::filesystem::path& file, long long position);
// The line (from 1) of the byte at `position` in `text`, counted as LineOf counts it;
// nothing when the text does not reach there.
std::optional<long> LineInText(const std::string& text, long long position);

}  // namespace readerror
