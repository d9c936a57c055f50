#pragma once
// The commands of the File/Import menu (210-216) on the application object: a file
// dialog with the command's options and settings section, the reader chosen by the
// file's extension, and one message box with the outcome, captioned with the
// command's caption.
//
// Every import reads the whole file before it changes the project: a cancel, a
// failure or a Nei to the question before one replaces what the project holds leaves
// the project and the history as they were. What a successful import does to the
// command history is ImportHistorie's one rule.

#include "core/services/HistoryService.h"
#include "core/action/History.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class Tavo;

// The one rule of every import for the command history. An import that asked before
// it replaced what the project held (SpoerOmImportErstatter, whose words say that
// neither it nor the edits before it can be undone) empties the history once the
// data are in, and the project as it is then is the recovery journal's starting
// point (Tavo::LagOejeblikksbilde). An import that asked nothing empties nothing:
// it becomes one step of the history (ParsellHandling::Import, the part it changed
// as it was before and after), which undo takes back and the journal replays, and
// the edits before it stay undoable.
class ImportHistorie {
public:
    // Made before the import changes the project part `del` (Parsell::Del); `spurt`:
    // the import asked before it replaced what the project held.
    ImportHistorie(Tavo& app, int del, bool spurt);
    // The data are in; `tittel` is the import's caption ("Import av kart"). What the
    // import's message adds: empty, or, for an import that asked nothing and yet
    // cannot be a step (a part larger than a stored text may be), that it emptied
    // the history.
    std::string Importert(const std::string& tittel);

private:
    Tavo& app_;
    int del_;
    bool spurt_ = false;
    Action::History::StepBegin begynt_;
    // The model's notice that its content was replaced waits for the step.
    HistoryService::Hold hold_;
    // The part before the import; none when it could not be written.
    std::optional<std::string> foer_;
};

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
