#pragma once
// The link with GISLINE, an outside GIS program: its applications keep an
// application file (".gla") in which the attribute TavoPath="..." names the road
// design program it starts. These are the four operations the start-up check needs:
// find the application file, read the recorded path, record this program's path, and
// tell whether GISLINE runs.
//
// GISLINE has no Linux version; the file lies where its Windows version keeps it,
// under the user's data folder (XDG_DATA_HOME, else ~/.local/share) in
// "Norkart/GISLINE/Application". Usually it does not exist, and every operation on it
// then fails with gisline::Feil, which the caller takes as "no link".

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace gisline {

// "Problem med GISLINE samvirke", with an integer code (always 0 here).
class Feil : public std::runtime_error {
public:
    explicit Feil(int kode = 0) : std::runtime_error("Problem med GISLINE samvirke"), kode_(kode) {}
    int Kode() const { return kode_; }

private:
    int kode_;
};

// <data folder>/Norkart/GISLINE/Application/<application>.gla; the data folder is
// created when missing (a failure throws tkl::LastError).
std::filesystem::path GiGislineApplikasjonsfil(std::string_view applikasjon);

// The path recorded in the application's file (the first TavoPath attribute).
std::filesystem::path LesGislineProgramsti(std::string_view applikasjon);
// Records this program's path in every TavoPath attribute of the application's file;
// Feil when the path cannot be written there (ProgramstiTekst).
void SkrivGislineProgramsti(std::string_view applikasjon);
// A program's path as the application file holds it: Windows-1252 text, as GISLINE
// reads it. Empty when the path has a character that text cannot hold: written with
// a '?' in its place, it would have GISLINE start a program that is not there.
std::string ProgramstiTekst(const std::filesystem::path& program);

// The same on a given file and text (Windows-1252): the first attribute's value; and
// every attribute's value replaced by `programsti` taken literally. A file without
// the attribute is left as it was (false). The file is rewritten whole through a
// temporary file, after its old content was kept as "<file>.bak".
std::string LesProgramsti(const std::filesystem::path& fil);
bool SkrivProgramsti(const std::filesystem::path& fil, std::string_view programsti);
// The text rules on their own: the first value (none: Feil), and the text with every
// value replaced (unchanged when there is none).
std::string FinnProgramsti(std::string_view tekst);
std::string ErstattProgramsti(std::string_view tekst, std::string_view programsti, bool* funnet = nullptr);

// The id of the first running process whose name (its command name or its
// executable's base name) equals `navn` ignoring case; 0 when none. `proc` is the
// process file system to scan.
pid_t FinnProsess(std::string_view navn, const std::filesystem::path& proc = "/proc");
// Whether a process named "GISLINE.exe" runs.
bool GislineKjoerer();

// Whether two paths name the same file (device and inode); false when either is
// missing.
bool ErSammeFil(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace gisline
