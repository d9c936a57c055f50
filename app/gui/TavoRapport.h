#pragma once
// The report commands of the application object: 301 "Lag rapport" in "V&erktøy"
// (a temporary report opened at once in a viewer) and 226 "Rapport" in
// "&Fil/&Eksport" (a report written to a file the user chooses).
//
// A report is written whole or not at all: it goes to a temporary file beside its
// target, which is renamed over the target only after the stream was checked. A
// file that cannot be written gives message 651 under 650; an error of a report
// writer is shown under 650 as well; a cancelled report ends quietly. None of them
// leaves a file behind or changes an old one.

#include <filesystem>
#include <functional>
#include <string>

class QWidget;
class Tavo;

struct RapportTjenester {
    // Opens the report page of the options over a dialog (button 10 of dialog 2600);
    // empty: the options sheet on its report page, as command 390 runs it.
    std::function<void(QWidget* eier)> alternativer;
    // Opens a finished report: with `tekstbehandler` empty the program associated
    // with the file's type, otherwise that program with the file as its one
    // argument (never through a shell). False when it could not be opened.
    std::function<bool(const std::filesystem::path& fil, const std::filesystem::path& tekstbehandler)> aapne;
};

// The opening of a report when RapportTjenester::aapne is not given.
bool AapneRapport(const std::filesystem::path& fil, const std::filesystem::path& tekstbehandler);

// 301 and 226, with the application's report services (Tavo::SettRapporttjenester).
void CmLagRapport(Tavo& app);
void CmEksportRapport(Tavo& app);
