/*
 * Implements the printing windows behind the PrintServices interface, so that print code can ask
 * for a choice without knowing the dialogs. Each method opens one window, waits for it and
 * translates the outcome into an optional, a return code or a file path. PrintProgress differs: it
 * returns an object that the print loop calls for each page. Vindu finds an owner window for most
 * of them.
 */
#include "printing/gui/UtskriftsDialoger.h"

#include "platform/Text.h"
#include "platform/gui/QtPrinter.h"
#include "printing/cross_section/TverrprofilUtskrift.h"
#include "printing/gui/HorisontalplanSider.h"
#include "printing/gui/TverrprofilArk.h"
#include "printing/gui/UtskriftBatchDlg.h"
#include "printing/job/Skriver.h"
#include "printing/job/UtskriftBatch.h"
#include "printing/job/Utskriftsloekke.h"
#include "toolkit/controls/ProgressDialog.h"
#include "ui/gui/filedialog/OpenSaveDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>

#include <cstdio>

namespace {

// Falls back to the active window when the object is null or not a widget; the result can still be
// null if no window is active.
QWidget* Vindu(QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    return w ? w : QApplication::activeWindow();
}

// The abort dialog of a print: the program's progress dialog with the page being
// printed, and Cancel.
class Fremdrift : public Utskriftsfremdrift {
public:
    Fremdrift(QObject* parent, const std::string& tittel) : dialog_(Vindu(parent), tittel) {}
    // Pages are counted from fra, so side 5 of pages 3 to 7 reports step 2 of 5 with the text
    // "Skriver ut side 5 av 7". From the second copy on, the copy number follows in brackets. The
    // result of Step is passed on to the caller.
    bool Side(int side, int fra, int til, int kopi) override {
        char tekst[80];
        std::snprintf(tekst, sizeof tekst, "Skriver ut side %d av %d", side, til);
        std::string linje = tekst;
        if (kopi > 1) linje += " (" + std::to_string(kopi) + ")";
        return dialog_.Step(side - fra, til - fra + 1, linje);
    }

private:
    tkl::owl::ProgressDialog dialog_;
};

}  // namespace

// Any result other than OK gives nullopt, so the caller can tell a cancelled dialog from a choice
// with no drawings checked.
std::optional<UtskriftBatch::Valg> PrintDialogs::PrintDialog(QObject* parent, UtskriftBatch& batch, int indeks,
                                                             int forvalgt) {
    UtskriftBatchDlg dlg(Vindu(parent), batch, indeks, forvalgt);
    if (dlg.Execute() != StandardDialog::IDOK) return std::nullopt;
    return UtskriftBatch::Valg{dlg.AlleSider(), dlg.Valgt()};
}

// Returns 1 when a set-up was accepted and 2 otherwise, also when the printer is not a QtPrinter
// and no dialog can be shown.
int PrintDialogs::PrinterSetup(QObject* parent, Skriver& skriver) {
    auto* qt = dynamic_cast<platform::QtPrinter*>(&skriver.GiPrinter());
    if (!qt) return 2;
    // The dialog works on the QPrinter, so our settings are copied into it first. They are copied
    // back only after the user accepts.
    qt->SyncToQt();
    QPrintDialog dialog(&qt->qprinter(), Vindu(parent));
    // The printer set-up chooses and prints nothing: its caption and OK say so.
    dialog.setWindowTitle(platform::toQt("Skriveroppsett"));
    // The button box is looked up inside Qt's dialog; if none is found, the button text stays as
    // it is.
    if (auto* knapper = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = knapper->button(QDialogButtonBox::Ok)) ok->setText(platform::toQt("OK"));
    if (dialog.exec() != QDialog::Accepted) return 2;
    qt->SyncFromQt();
    return 1;
}

std::optional<std::filesystem::path> PrintDialogs::PrintFile(QObject* parent, const std::filesystem::path& forslag) {
    std::filesystem::path start = forslag;
    // Only a bare name such as "plan.pdf" is placed in the output folder. A suggestion that
    // already names a folder is used as given.
    if (!start.has_parent_path())
        start = TCustomOpenSaveDialog::StartFolder(TCustomOpenSaveDialog::Purpose::Output) / forslag;
    // Qt's save dialog asks before it replaces a file that is there.
    TSaveDlg dlg(Vindu(parent), "Skriv ut til fil", start, "PDF-dokumenter (*.pdf)|*.pdf", 1, "pdf");
    if (dlg.Execute() != TCustomOpenSaveDialog::IDOK) return std::nullopt;
    std::filesystem::path fil = dlg.FileName();
    // A name without an extension gets one, so "plan" becomes "plan.pdf"; a name that has one
    // keeps it.
    if (fil.extension().empty()) fil += ".pdf";
    return fil;
}

// The caller owns the returned object, and the progress dialog is destroyed with it.
std::unique_ptr<Utskriftsfremdrift> PrintDialogs::PrintProgress(QObject* parent, const std::string& tittel) {
    return std::make_unique<Fremdrift>(parent, tittel);
}

int PrintDialogs::CrossSectionSheet(QObject* parent, TverrprofilUtskrift& jobb) {
    return VisTverrprofilEgenskaper(parent, jobb);
}

int PrintDialogs::PlanSheet(QObject* parent, HorisontalplanUtskrift& jobb) {
    return horisontalplan::LagArk(qobject_cast<QWidget*>(parent), jobb)->Execute();
}
