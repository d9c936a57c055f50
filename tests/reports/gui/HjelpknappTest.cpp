// The Help button of the grid dialog, the two report dialogs and the correction
// factors, as the program runs them: shown, and a click opens the dialog's page of
// the shipped help.
#include "reports/gui/RapportDialoger.h"
#include "reports/quantities/gui/KorreksjonsfaktorerDlg.h"
#include "tests/support/TestEnvironment.h"
#include "tests/toolkit/help/RecordingOpener.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/help/HelpApp.h"
#include "ui/grid/RutenettSystemTegner.h"
#include "ui/gui/properties/RutenettSystemDlg.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Runs every row of a table through one loop: a factory builds the dialog, a script clicks Help in
// it and cancels it, and the recorded calls are compared with the page the row names. The help
// object, the recorder and the data the dialogs work on are locals of the test and outlive each
// dialog. The script has to be queued before Execute, because the dialog is modal and the checks
// run only once it has closed.
const fs::path kHjelpemappe = fs::path(TAVO_SOURCE_DIR) / "resources" / "help";

// The program's help: its table of dialogs and the pages it ships.
class ProgrammetsHjelp : public tkl::HelpApp {
public:
    ProgrammetsHjelp() : HelpApp(kHjelpemappe.string()) {}
    int DialogContext(int id) const override { return tkl::LookUpHelpContext(tkl::DialogHelpContexts(), id); }
};

}  // namespace

TEST(Hjelpknapp, GridReportAndCorrectionDialogsShowHelpWithTheirPage) {
    ProgrammetsHjelp hjelp;
    tavo::test::RecordingOpener aapner;
    RutenettSystemTegner rutenett;
    Massebalanse::Korreksjonsfaktorer faktorer;
    const fs::path stilark = tavo::test::freshDir("hjelp-stiler") / "standard.css";
    struct Tilfelle {
        int dialog;
        std::function<std::unique_ptr<StandardDialog>()> lag;
        const char* side;
    };
    const Tilfelle tilfeller[] = {
        {3600, [&] { return std::make_unique<RutenettSystemDlg>(nullptr, rutenett); }, "38.html"},
        {2600, [] { return std::make_unique<Rapport::UtvalgDlg>(nullptr, 1); }, "26.html"},
        {2601, [&] { return std::make_unique<Rapport::EksportAlternativerDlg>(nullptr, 1, stilark); }, "27.html"},
        {2832, [&] { return std::make_unique<KorreksjonsfaktorerDlg>(faktorer, nullptr); }, "142.html"},
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.dialog);
        // The recorder is shared by all rows, so without this the second row would count two calls
        // where one is expected.
        aapner.calls.clear();
        std::unique_ptr<StandardDialog> dlg = c.lag();
        bool synlig = false;
        modaltest::VedNesteModal([&](QWidget* w) {
            auto* knapp = qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(w, StandardDialog::IDHELP));
            ASSERT_NE(knapp, nullptr);
            synlig = knapp->isVisible() && knapp->isEnabled();
            // A button that is hidden or disabled is not clicked, so such a row fails on the flag
            // and on the missing call.
            if (synlig) QTest::mouseClick(knapp, Qt::LeftButton);
            // Ends the modal run, so that Execute returns and the loop goes on.
            static_cast<StandardDialog*>(w)->EvCommand(StandardDialog::IDCANCEL);
        });
        dlg->Execute();
        EXPECT_TRUE(synlig);
        ASSERT_EQ(aapner.calls.size(), 1u);
        EXPECT_EQ(aapner.calls[0].file, kHjelpemappe / c.side);
    }
}
