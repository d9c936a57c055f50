#pragma once
// The project report: the report head and, for every selected section in bit order,
// a level-2 heading with the section's name and the project's writer of it, in the
// format the caller chose. Also what the report commands share: the names of the
// sections, the format of a file name, the date text of the head, new names for
// temporary reports, and writing a report file so that it is whole or not there.

#include "core/report/DocBase.h"
#include "reports/project_report/DatoTekst.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

class Parsell;

namespace Rapport {

inline constexpr int kAntallDeler = 11;
// All eleven sections (the low 11 bits of a selection).
inline constexpr int kAlleDeler = 0x7FF;

// The name of report section i (0-10), from the string table.
std::string GiInnholdsnavn(int i);

// The format a file name asks for by its extension, without regard to case: ".htm",
// ".html" and ".xhtml" HTML, ".rtf" RTF, anything else (none included) plain text.
Format FormatForFil(const std::filesystem::path& fil);
// The extension of a temporary report of a format: ".rtf", ".html" or ".txt".
std::string Filtype(int format);

}  // namespace Rapport

// Writes a whole report document to the stream: the head (a level-1 title "Rapport
// for " with the project's name, or its document title when the name is empty, and
// the generator, date and project file), then the selected sections (bit i of
// `utvalg` for section i). The head's date is `tid`, the moment of the call unless
// given. An HTML report embeds the style sheet read from `stilark` (empty when the
// file is missing); a sheet larger than platform::maxsize::kStyleSheet is refused
// with a std::runtime_error that names it, before any of it is read. Errors of the section writers and a cancellation of the
// progress display are passed on.
void GenererRapport(std::ostream& strom, Parsell& parsell, const std::string& generator, int utvalg, int format,
                    const std::filesystem::path& stilark, const QDateTime& tid = QDateTime::currentDateTime());

// A new file, not taken before, in the temporary folder, named from the first
// three characters of `prefiks` and ending in `filtype` (".html", ...). It exists
// (empty) when returned. std::runtime_error when none can be made.
std::filesystem::path GenererRapportFilnavn(const std::string& prefiks, const std::string& filtype);

// Writes a report file whole or not at all: the writer writes into a temporary file
// beside `fil`, which is checked and then renamed over it. A failing write or
// close leaves no partial file and the old file as it was; the error (the writer's
// own, or std::system_error for the file) is passed on.
void SkrivRapportfil(const std::filesystem::path& fil, const std::function<void(std::ostream&)>& skriv);
