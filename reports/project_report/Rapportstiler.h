#pragma once
// The report style sheets: ".css" files in the user's folder "Rapportstiler" (in the
// program's per-user data folder), seeded once, when the folder is first made, with
// the program's own read-only "Tavo Oxa Rapport - standard.css".

#include <filesystem>
#include <string>

namespace Rapport {

// The name of the shipped style sheet, without ".css".
inline constexpr const char* kStandardstil = "Tavo Oxa Rapport - standard";

// The text of the shipped style sheet.
std::string StandardStilark();

// The per-user style folder (made, and seeded, when missing). When it cannot be
// made the path is returned all the same; the style lists are then empty.
std::filesystem::path RapportstilMappe();
// The same below a given per-user data folder.
std::filesystem::path RapportstilMappe(const std::filesystem::path& brukermappe);

// Whether a style name typed by the user names a file in the style folder: not
// empty, holding no path separator ("/" or "\\") and no "..".
bool GyldigStilnavn(const std::string& navn);

}  // namespace Rapport
