#pragma once
// The windows printing shows, as the print services of its GUI-free half: the print
// dialog (UtskriftBatchDlg), the printer set-up (Qt's print dialog on a QtPrinter:
// printer, paper, orientation), the save dialog that names the file of a print to a
// file, the progress of a print with its Cancel button and the settings sheets of
// the cross-section and horizontal-plan jobs. The program installs one at start-up.

#include "printing/job/PrintServices.h"

class PrintDialogs : public PrintServices {
public:
    std::optional<UtskriftBatch::Valg> PrintDialog(QObject* parent, UtskriftBatch& batch, int indeks,
                                                   int forvalgt) override;
    int PrinterSetup(QObject* parent, Skriver& skriver) override;
    std::optional<std::filesystem::path> PrintFile(QObject* parent, const std::filesystem::path& forslag) override;
    std::unique_ptr<Utskriftsfremdrift> PrintProgress(QObject* parent, const std::string& tittel) override;
    int CrossSectionSheet(QObject* parent, TverrprofilUtskrift& jobb) override;
    int PlanSheet(QObject* parent, HorisontalplanUtskrift& jobb) override;
};
