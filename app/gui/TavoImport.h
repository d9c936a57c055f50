#pragma once
// The commands of the File/Import menu (210-216) on the application object: a file
// dialog with the command's options and settings section, the reader chosen by the
// file's extension, and one message box with the outcome, captioned with the
// command's caption.
//
// Every import reads the whole file before it changes the project, and clears the
// command history only once the data are in: a cancel, a failure or a Nei to the
// question before one replaces what the project holds leaves the project and the
// history as they were. After a successful import the project is
// written as the recovery journal's starting point (Tavo::LagOejeblikksbilde).

#include <cstdint>
#include <filesystem>
#include <string>

class Tavo;

void CmFilImportKart(Tavo& app);
void CmFilImportTverrprofiler(Tavo& app);
void CmFilImportHorisontalkurvatur(Tavo& app);
void CmFilImportVertikalkurvatur(Tavo& app);
void CmFilImportNormalprofil(Tavo& app);
void CmFilImportLedninger(Tavo& app);
void CmFilImportLengdeprofil(Tavo& app);

// Whether an import may replace `hva`, what the project holds of the kind it reads
// ("horisontalkurvaturen (3 elementer)"). Neither the import nor the edits before it
// can be undone afterwards, so it is asked as every step that replaces work asks:
// Nei is the default, and answered so the caller changes nothing. `tittel` is the
// import's caption.
bool SpoerOmImportErstatter(Tavo& app, const std::string& hva, const std::string& tittel);

// The line of the file that holds the byte just before `posisjon` (where a reader
// stopped: on that line, or at its end), as "Linje 12: ..NØ 0 1100": its number and
// its readable characters, a long line cut. Empty when the file cannot be read up to
// there. The SOSI imports show it under the reader's message.
std::string LinjeVed(const std::filesystem::path& fil, std::int64_t posisjon);

// After an import into a new project whose windows the program has chosen so far
// (none, at first): with an alignment, the standard arrangement (the user's
// standard preset, or the plan, the longitudinal profile, the cross-section and the
// quantities side by side); without one, the plan.
void VisVinduerEtterImport(Tavo& app);
