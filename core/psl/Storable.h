#pragma once
// What a project file can hold: the one rule that the PSL reader applies to every
// number it reads, the writer to every number it writes, and every import to what it
// would put into a project. A program that keeps it never saves a file it cannot open.
//
//   - a number: finite, of magnitude at most kLargestStoredValue (the reader refuses
//     "inf", "nan" and anything larger; the writer refuses to write them, with
//     XUnstorable naming the object);
//   - a project file: at most kLargestProjectFile bytes on disk, the limit every
//     open of a project checks first (platform::maxsize::kProject); a plain file's
//     text is its bytes, which the writer is told of by TOStream_PSL::SetLargestText
//     (FileForm::Plain) and refuses beyond with XTooLarge;
//   - a compressed project: at most kMaxUnpackedSize bytes of text, which the opening
//     counts while it unpacks (core/compress/ProjectFileInput.h) and the writer is
//     told of by TOStream_PSL::SetLargestText (FileForm::Compressed);
//   - a text value of a project: at most kLongestProjectText bytes on its line as
//     written (an escaped character counts two), which the writer is told of by
//     TOStream_PSL::SetLongestText and refuses beyond with XTextTooLong, and the
//     reader by TIStream_PSL::SetLongestText, which refuses a longer line as soon as
//     it has read that much of it.
//
// Every import passes one gate before it puts anything in place: CheckImport, which
// applies the writer's own rule to what it read (every number and every text, and for
// parts whose reader checks more than single values, a write and a read back). A
// reader may refuse a number early with IsStorable, to name its line; the gate is what
// makes sure.

#include "platform/InputFile.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace Persistent {
class Class;
class TOStream;
}

namespace PSL {

// The largest magnitude of a stored number: the largest float, with room for the
// rounding of its shorter spellings in older files.
inline constexpr double kLargestStoredValue = 1e39;

// The longest text value of a project file, in bytes on its line as written. The
// texts of a project are names, descriptions and addresses that a user types, and the
// saved state of its windows: the longest of them are a few kilobytes. A line of
// megabytes is a damaged file (or one made to hurt), and one longer than this is
// refused when this much of it has been read, not after the whole of it was read
// into memory. (Other PSL texts, as the command history's snapshots of whole tables,
// have no such limit.)
inline constexpr std::uint64_t kLongestProjectText = std::uint64_t(16) << 20;

// The largest project file an open takes, in bytes on disk, plain or compressed: the
// limit of the check before every open (platform::inputFileRefusal). A plain save
// that would pass it is refused.
inline constexpr std::uint64_t kLargestProjectFile = platform::maxsize::kProject;

// The largest unpacked project text accepted (a guard against decompression bombs):
// far above any real project, low enough that a file that inflates beyond it is
// refused within a few seconds. It is counted while unpacking: the size a gzip
// trailer gives beyond it may be the last bytes of a file cut short, and such a file
// is inflated to learn whether its text really passes the limit. A compressed save
// that would pass it is refused.
inline constexpr std::uint64_t kMaxUnpackedSize = std::uint64_t(512) << 20;

// The two forms of a project file, for the words of a refusal.
enum class FileForm { Plain, Compressed };

// A number that is written and read back: finite, within +-kLargestStoredValue.
constexpr bool IsStorable(double value) { return value >= -kLargestStoredValue && value <= kLargestStoredValue; }

// The writer's refusals of what a file cannot hold (XUnstorable, XTooLarge,
// XTextTooLong): each says in its what() why, so that whoever catches write errors
// lets these through as they are rather than turn them into a bare write error.
class XWriteRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The writer's refusal of a number the reader would refuse. what(): a sentence that
// names the value and the object (its class tag, and the part of the project once
// the project has put its name in).
class XUnstorable : public XWriteRefused {
public:
    // `where`: the place of the value in the user's words, which the text then names
    // in place of the part and the tag.
    XUnstorable(double value, std::string tag, std::string part = {}, std::string where = {});
    double Value() const { return value_; }
    // The class tag of the object being written ("" when none was begun).
    const std::string& Tag() const { return tag_; }
    const std::string& Part() const { return part_; }
    const std::string& Where() const { return where_; }
    // The value as the writer would have written it ("1e+308", "inf").
    static std::string Text(double value);

private:
    double value_;
    std::string tag_;
    std::string part_;
    std::string where_;
};

// The writer's refusal of a text larger than the opening takes (the largest is given
// in bytes: a plain file's, or a compressed file's text). what(): a sentence that
// names the limit.
class XTooLarge : public XWriteRefused {
public:
    XTooLarge(std::uint64_t largest, FileForm form);
    std::uint64_t Largest() const { return largest_; }
    FileForm Form() const { return form_; }

private:
    std::uint64_t largest_;
    FileForm form_;
};

// The writer's refusal of a text value whose line would be longer than the reader
// takes. what(): a sentence that names its length, the longest taken and the object
// (its class tag, and the part of the project once the project has put its name in).
class XTextTooLong : public XWriteRefused {
public:
    XTextTooLong(std::uint64_t length, std::uint64_t longest, std::string tag, std::string part = {},
                 std::string where = {});
    // The length of the line the text would have had, and the longest taken.
    std::uint64_t Length() const { return length_; }
    std::uint64_t Longest() const { return longest_; }
    const std::string& Tag() const { return tag_; }
    const std::string& Part() const { return part_; }
    const std::string& Where() const { return where_; }

private:
    std::uint64_t length_;
    std::uint64_t longest_;
    std::string tag_;
    std::string part_;
    std::string where_;
};

// Writes through `write`; a refusal of a value (XUnstorable, XTextTooLong) that does
// not yet say where the user finds it is thrown again naming `where`, in the words of
// the window, table and row or field that show the value: "«Midtrabatt, tverrfall»
// til venstre i Normalprofil". The innermost object that knows names it; an object
// that holds such values wraps its writing of them so.
void WriteNamed(const std::string& where, const std::function<void()>& write);

// The value a storable number has once written and read back (the writer keeps 15
// significant digits): an import that keys a table by its numbers keys it by these,
// so that two values the file could not tell apart are one value already.
double AsStored(double value);

// The import's words for a number it refuses by IsStorable: "Filen har verdien <v>,
// som er utenfor det en parsell kan holde (tall fra -1e+39 til 1e+39).".
std::string OutOfRangeText(double value);

// The import's words for a text it refuses by kLongestProjectText: "Filen har en
// tekst på <n> tegn, som er lengre enn en parsell kan holde (høyst <m> tegn).".
std::string TooLongText(std::uint64_t length, std::uint64_t longest);

// The gate's refusal: what() is OutOfRangeText or TooLongText.
class XNotImportable : public std::runtime_error {
public:
    explicit XNotImportable(const std::string& text) : std::runtime_error(text) {}
};

// The gate of every import, passed before an import replaces or adds to the project's
// data: what `object` would bring in is checked by the writer's own rule. Every number
// must be storable and every text must fit a project file's line (kLongestProjectText,
// counted as the writer counts it); the first that does not throws XNotImportable.
// With `scratch` (an object of the same class, made on the side) the object is then
// also written and read back into it, for parts whose reader checks more than single
// values (tables that refuse a key twice, a geometry that does not fit): that throws
// what the reader throws, and PSL::XRead when the reader leaves text unread.
void CheckImport(const Persistent::Class& object);
void CheckImport(const Persistent::Class& object, Persistent::Class& scratch);
// The same for values an import holds outside an object of its own: `write` puts them
// as the project would hold them.
void CheckImport(const std::function<void(Persistent::TOStream&)>& write);

// Throws XUnstorable for the first number of the object that the writer would refuse;
// writes no text.
void CheckStorable(const Persistent::Class& object);

// Writes the object as PSL text and reads the text into `scratch` (an object of the
// same class, made on the side): throws what the writer (XUnstorable) or the reader
// throws, and PSL::XRead when the reader leaves text unread.
void CheckReadsBack(const Persistent::Class& object, Persistent::Class& scratch);

}  // namespace PSL
