#pragma once
// Named presets ("oppsett") of settings objects. Every preset is one file in the
// per-user presets folder, "<name>.<TAG>", holding the settings object as a PSL
// text object. The preset "__STANDARD__" holds the defaults that windows and drawers
// read when they are made; it is recognised by its name and never listed. A file
// "<TAG>.rang" keeps the user's order of the presets of one tag, the most recently
// used first.
//
// Unlike a plain stream write, every failure here is an exception with a readable
// text: a preset that cannot be written, renamed or deleted is never taken for done,
// and a preset that cannot be read completely is not put into the object.

#include "core/persistent/Class.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Oppsett {

// The name of the default preset of every tag.
inline const std::string kStandard = "__STANDARD__";

// A failure of a preset operation; the text names the file and the cause.
class Feil : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // `aarsak`: the cause in the user's words; `kode`: its errno value, 0 when the
    // cause is not the system's.
    Feil(const std::string& tekst, std::string aarsak, int kode)
        : std::runtime_error(tekst), aarsak_(std::move(aarsak)), kode_(kode) {}
    // The cause alone, to follow a colon in a message of the caller's own; the
    // whole text when the failure gave none.
    std::string Aarsak() const { return aarsak_.empty() ? std::string(what()) : aarsak_; }
    int Kode() const { return kode_; }

private:
    std::string aarsak_;
    int kode_ = 0;
};

// The presets folder. Found once per process: the per-user folder "Oppsett" in the
// application data folder, filled on first use with the program's own "Oppsett"
// folder (next to the executable); when that cannot be made, the program's folder.
std::filesystem::path GiMappe();
// Tests and the application may point the folders elsewhere: the program's folder
// (source of the first copy) and the per-user folder. Forgets the folder found.
void SettMapper(const std::filesystem::path& programFolder, const std::filesystem::path& userFolder);
// Forgets the folder found, so the next GiMappe looks again.
void GlemMappe();

// presets folder / (name + "." + tag).
std::filesystem::path GiFilnavn(const std::string& name, const std::string& tag);
// What tells one state of a preset's file from another (its time and size), so that
// what is said of a preset is said once for the preset as it stands.
using Kjennetegn = std::pair<std::filesystem::file_time_type, std::uintmax_t>;
Kjennetegn GiKjennetegn(const std::string& name, const std::string& tag);

// Whether the preset file of the name and tag exists (as a regular file).
bool Finnes(const std::string& name, const std::string& tag);
// Whether anything stands under the preset's file name: a regular file, or what is
// none and so cannot be read as one (a folder, a FIFO, a device, a link that leads
// nowhere). A preset the program looks for by itself that is there but cannot be
// read is said, not passed over as one that is missing.
bool Opptatt(const std::string& name, const std::string& tag);

// Reads the preset into the object. The preset is read into a copy first; only a
// preset that reads completely is then put into the object, so a false result leaves
// the object as it was. False for a missing or damaged file, for what is no regular
// file, and for a file beyond the size of any preset (read no further than that).
bool Aapne(const std::string& name, Persistent::Class& object);
bool AapneStandard(Persistent::Class& object);
// The same, put into the object only when `tar` takes what the copy read (a view
// outside its kinds' ranges is not to be given a window); false when it does not.
bool Aapne(const std::string& name, Persistent::Class& object,
           const std::function<bool(const Persistent::Class&)>& tar);
bool AapneStandard(Persistent::Class& object, const std::function<bool(const Persistent::Class&)>& tar);

// Writes the object as the preset: to a temporary file that replaces the old one only
// when everything was written. Throws Feil when the file cannot be written.
// `hidden` is kept for the default preset; on this system the default preset is
// told by its name, so it changes nothing.
void Lagre(const std::string& name, const Persistent::Class& object, bool hidden = false);
void LagreStandard(const Persistent::Class& object);

// Removes the preset file. A file that is not there, or cannot be removed, throws
// Feil. The order file keeps the name until it is next written.
void Slett(const std::string& name, const std::string& tag);

// Gives the preset a new name (same tag). Throws Feil when the new name is refused
// (GyldigNavn), when a preset of that name exists, or when the file cannot be moved.
void GiNyttNavn(const std::string& oldName, const std::string& newName, const std::string& tag);

// The nine characters a preset name may not hold.
inline constexpr const char* kUlovligeTegn = "\\/:*?\"<>|";
// A name with white space cut at both ends.
std::string Trim(const std::string& name);
// Whether a (trimmed) name can name a preset: not empty, none of the nine
// characters, and not the default preset's name.
bool GyldigNavn(const std::string& name);

// The presets of one tag in the user's order: first the presets the order file does
// not name, in ascending byte order, then the named ones in the file's order.
class Rangering {
public:
    explicit Rangering(const std::string& tag);

    const std::vector<std::string>& Navn() const { return names_; }
    const std::filesystem::path& Filnavn() const { return orderFile_; }

    // Moves the name to the front; a name not in the list is put in front.
    void Foran(const std::string& name);
    // Writes the order file, one name a line (CR LF). Returns false when it cannot
    // be written; the order is then only lost, nothing else.
    bool Skriv() const;

private:
    std::vector<std::string> names_;
    std::filesystem::path orderFile_;
};

// The first n names of Rangering(tag); n = 0: all.
std::vector<std::string> GiNavn(const std::string& tag, std::size_t n = 0);

// Moves the name to the front of the tag's order and writes the order file.
bool MerkBrukt(const std::string& name, const std::string& tag);

}  // namespace Oppsett
