#pragma once
// Small services of the application shell that many command handlers use.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The unsigned number at the start of a text as a stream reads it (leading white
// space skipped, then decimal digits); 0 when the text does not start with one.
unsigned TekstTilHeltall(std::string_view tekst);

// A scope guard over a flag: when the flag was clear at the start, the guard sets it
// and clears it again at the end (also when an error leaves the scope); a nested
// guard leaves the flag to the outermost one.
class Rekursjonsvakt {
public:
    explicit Rekursjonsvakt(bool& flagg) : flagg_(flagg), eier_(!flagg) { flagg_ = true; }
    ~Rekursjonsvakt() {
        if (eier_) flagg_ = false;
    }
    Rekursjonsvakt(const Rekursjonsvakt&) = delete;
    Rekursjonsvakt& operator=(const Rekursjonsvakt&) = delete;
    bool Eier() const { return eier_; }

private:
    bool& flagg_;
    bool eier_;
};

// The arguments of a command-line text: leading white space is skipped; an argument
// that begins with a double quote runs to the next double quote (both dropped), any
// other to the next blank. Empty arguments are dropped.
std::vector<std::string> DelKommandolinje(std::string_view tekst);
// The command-line text of the program's arguments (without the program name): an
// argument holding a blank (a space, a tab or a line break), or none at all, is put
// in double quotes, so that splitting the text gives the same arguments.
std::string LagKommandolinje(const std::vector<std::string>& argumenter);

// The extension of a file name, from the last dot of the name (".dxf" alone is the
// extension of a name ".dxf"), lower-cased with the classic locale; empty without a
// dot.
std::string Filendelse(const std::filesystem::path& fil);

// The kinds of drawing and map file the imports read.
enum class Tegningsformat { Ukjent, DXF, SOSI };

// The format of a drawing or map file by what it holds: binary DXF (its sentinel),
// text DXF (a first element that begins a section, or a comment) or SOSI (a ".HODE"
// first); Ukjent for anything else and for a file that cannot be read. Only the
// file's first bytes are read, so that a large file is not read twice.
Tegningsformat TegningsformatAvInnhold(const std::filesystem::path& fil);

// The format of a drawing or map file: by what it holds, whatever its name says. A
// DXF named ".sos" or a SOSI file named ".dxf" is what it holds (the reader the name
// would choose refuses it), and so are a binary DXF named ".dxfb" and a file saved
// without its ending. Ukjent for a file of neither form.
Tegningsformat FinnTegningsformat(const std::filesystem::path& fil);

// FinnTegningsformat for a file an import is about to read as a drawing or a map:
// a file that is no regular file, or larger than `stoerst` bytes, is refused as every
// import refuses it (platform::checkInputFile), and one of neither form is refused in
// words that name what its first bytes show it is: a DWG drawing and its version
// ("AC1015"), a zip archive, an XML or GML file, an empty file, another binary file
// (its first bytes) or other text (its first line), each with what to do.
Tegningsformat KrevTegningsformat(const std::filesystem::path& fil, std::uintmax_t stoerst);

// For an import that reads neither drawings nor maps: a DXF or SOSI file (by what it
// holds) is refused in words naming its form, so that a drawing exported under this
// import's name is not read as a file of the import's own form.
void AvvisTegning(const std::filesystem::path& fil);

// Whether the name's ending is one of a drawing or a map file (".dxf", ".sos").
bool HarTegningsendelse(const std::filesystem::path& fil);
