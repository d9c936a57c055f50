#pragma once
// Small services of the application shell that many command handlers use.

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

// The format of a drawing or map file: by its name where the name says (".dxf",
// ".sos"), else by what it holds. Some programs name binary DXF ".dxfb"; a file
// saved without its ending is read by its content too.
Tegningsformat FinnTegningsformat(const std::filesystem::path& fil);
