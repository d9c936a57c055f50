#pragma once
// What printing's GUI-free half asks of its windows: the print dialog, the printer
// set-up, the save dialog of a print to a file, the progress of a print with its
// Cancel, and the settings sheets of the cross-section and horizontal-plan jobs.
// Printing's GUI half implements them (PrintDialogs); the program installs that
// before its main window is made and will not start without it; tests install their
// own.
//
// A print that asks for a window while none is installed gets std::logic_error
// naming what asked: a wiring slip shows at once, never as a print without a dialog.

#include "core/services/InstalledService.h"
#include "printing/job/UtskriftBatch.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class HorisontalplanUtskrift;
class QObject;
class Skriver;
class TverrprofilUtskrift;
class Utskriftsfremdrift;

class PrintServices : public InstalledService<PrintServices> {
public:
    // What Required says when none is installed.
    static constexpr const char* kNotInstalled = "Ingen utskriftstjenester er installert";

    virtual ~PrintServices();

    // The print dialog of the batch, opened on the current page of the job at
    // `indeks`, or below 0 on all pages of every job, with the job at `forvalgt`
    // selected for its settings; the user's choice, or none after Cancel.
    virtual std::optional<UtskriftBatch::Valg> PrintDialog(QObject* parent, UtskriftBatch& batch, int indeks,
                                                           int forvalgt) = 0;
    // The printer set-up of the job's printer (printer, paper, orientation); 1 OK,
    // 2 Cancel.
    virtual int PrinterSetup(QObject* parent, Skriver& skriver) = 0;
    // The file a print to a file is written to, from a suggested path; none when the
    // user cancels, an empty path for the printer's own choice.
    virtual std::optional<std::filesystem::path> PrintFile(QObject* parent, const std::filesystem::path& forslag) = 0;
    // The progress of printing the job titled `tittel`; null shows nothing and never
    // cancels.
    virtual std::unique_ptr<Utskriftsfremdrift> PrintProgress(QObject* parent, const std::string& tittel) = 0;
    // The settings sheets of the job kinds; 1 for OK.
    virtual int CrossSectionSheet(QObject* parent, TverrprofilUtskrift& jobb) = 0;
    virtual int PlanSheet(QObject* parent, HorisontalplanUtskrift& jobb) = 0;
};

// Installs an implementation for as long as it lives, then puts the previous one back.
using ScopedPrintServices = ScopedService<PrintServices>;
