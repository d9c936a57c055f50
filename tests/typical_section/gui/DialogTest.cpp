// The clean-up and extent dialogs on their own: what they preselect, which fields
// the extent's mode enables, what OK returns (also from disabled fields), and a
// clean-up choice that cannot be remembered.

#include "tests/typical_section/gui/GuiFixture.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/WindowUtilities.h"
#include "typical_section/gui/OppryddingDialog.h"
#include "typical_section/gui/UtstrekningDialog.h"

#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

namespace {

using namespace typsec_gui;

class NormalprofilDialogTest : public GuiFixture {};

// Finds a button by its control id. In these dialogs 1 ends with IDOK and 2 with IDCANCEL. The
// result is null if the control is missing or is not a push button.
QPushButton* Button(QWidget* dlg, int id) { return qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, id)); }

TEST_F(NormalprofilDialogTest, ExtentFieldsFollowTheModeAndOkReturnsThemAlways) {
    struct Case {
        int mode;
        int checked;
    } cases[] = {{0, UtstrekningDialog::kAutomatisk}, {1, UtstrekningDialog::kAvgrenset}, {2, UtstrekningDialog::kIngen}};
    for (const Case& c : cases) {
        UtstrekningDialog dlg(nullptr);
        // Values are given before SetupWindow, which carries them into the controls. Calling it
        // directly lets the state be checked without running the dialog modally.
        dlg.Sett(c.mode, 12.5, 480);
        dlg.SetupWindow();
        for (int id : {UtstrekningDialog::kAutomatisk, UtstrekningDialog::kAvgrenset, UtstrekningDialog::kIngen})
            EXPECT_EQ(dlg.Knapp(id)->isChecked(), id == c.checked) << c.mode;
        EXPECT_EQ(dlg.Felt(UtstrekningDialog::kStartprofil)->text(), QStringLiteral("12.50"));
        EXPECT_EQ(dlg.Felt(UtstrekningDialog::kSluttprofil)->text(), QStringLiteral("480.00"));
        // These six controls are enabled or greyed together, and among the three modes it is mode
        // 1 that enables them.
        for (int id : {154, 155, 161, 162, 163, 164})
            EXPECT_EQ(tkl::owl::GetDlgItem(&dlg, id)->isEnabled(), c.mode == 1) << c.mode << " " << id;
    }
    // Clicks switch the fields; with "Ingen" the greyed stations still come back.
    modaltest::VedNesteModal([](QWidget* w) {
        // The script is registered before Execute, which does not return until the dialog is
        // closed. A failed ASSERT in here leaves just the lambda, not the test.
        auto* dlg = dynamic_cast<UtstrekningDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        dlg->Knapp(UtstrekningDialog::kAvgrenset)->click();
        EXPECT_TRUE(dlg->Felt(UtstrekningDialog::kStartprofil)->isEnabled());
        // A decimal comma must be accepted: the text comes back as 20.5.
        dlg->Felt(UtstrekningDialog::kStartprofil)->setText("20,5");
        dlg->Felt(UtstrekningDialog::kSluttprofil)->setText("300");
        dlg->Knapp(UtstrekningDialog::kIngen)->click();
        EXPECT_FALSE(dlg->Felt(UtstrekningDialog::kStartprofil)->isEnabled());
        EXPECT_FALSE(tkl::owl::GetDlgItem(dlg, UtstrekningDialog::kSluttTekst)->isEnabled());
        GuiFixture::Bilde(dlg, "dialog5304");
        Button(dlg, 1)->click();
    });
    UtstrekningDialog dlg(nullptr);
    // Starts from zeros, so the 2, 20.5 and 300 checked below can come from nowhere but the
    // script.
    dlg.Sett(0, 0, 0);
    ASSERT_EQ(dlg.Execute(), StandardDialog::IDOK);
    EXPECT_EQ(dlg.GiModus(), 2);
    EXPECT_EQ(dlg.GiStart(), 20.5);
    EXPECT_EQ(dlg.GiSlutt(), 300);
    EXPECT_EQ(platform::fromQt(dlg.windowTitle()), "Utstrekning av konstruksjonen");
}

// The script changes both the mode and the start station before it cancels. The getters must still
// give 1 and 10, so the controls may be read back on OK but not on Cancel.
TEST_F(NormalprofilDialogTest, ExtentCancelKeepsTheValuesGiven) {
    modaltest::VedNesteModal([](QWidget* w) {
        auto* dlg = dynamic_cast<UtstrekningDialog*>(w);
        dlg->Knapp(UtstrekningDialog::kAutomatisk)->click();
        dlg->Felt(UtstrekningDialog::kStartprofil)->setText("99");
        Button(dlg, 2)->click();
    });
    UtstrekningDialog dlg(nullptr);
    dlg.Sett(1, 10, 20);
    EXPECT_EQ(dlg.Execute(), StandardDialog::IDCANCEL);
    EXPECT_EQ(dlg.GiModus(), 1);
    EXPECT_EQ(dlg.GiStart(), 10);
}

TEST_F(NormalprofilDialogTest, CleanUpChoiceRememberedAndItsDefault) {
    // Nothing has been saved at this point, so this is the default.
    EXPECT_EQ(OppryddingDialog::LesLagretModus(), 2);
    // In this order each choice differs from the one remembered before it (2, then 1, 0 and 2), so
    // a choice that was not saved would be noticed in every round.
    for (int mode : {1, 0, 2}) {
        modaltest::VedNesteModal([mode](QWidget* w) {
            auto* dlg = dynamic_cast<OppryddingDialog*>(w);
            ASSERT_NE(dlg, nullptr);
            // The radio buttons have consecutive ids: modes 0, 1 and 2 are 1001, 1002 and 1003.
            dlg->Knapp(1001 + mode)->click();
            Button(dlg, 1)->click();
        });
        OppryddingDialog dlg(nullptr);
        dlg.SettModus(OppryddingDialog::LesLagretModus());
        ASSERT_EQ(dlg.Execute(), StandardDialog::IDOK);
        EXPECT_EQ(dlg.GiModus(), mode);
        EXPECT_EQ(OppryddingDialog::LesLagretModus(), mode);
        EXPECT_NE(tavo::test::readFile(InnstillingsFil()).find("[OppryddingNormalprofil]"), std::string::npos);
    }
    // A stored value out of range reads as the default.
    ASSERT_TRUE(tkl::owl::WriteProfileInt(InnstillingsProfil(OppryddingDialog::kSeksjon), OppryddingDialog::kNoekkel, 7));
    // The last round left 2 in the file, the same as the default, so it is the ASSERT on the write
    // that shows the 7 was stored before this read.
    EXPECT_EQ(OppryddingDialog::LesLagretModus(), 2);
}

TEST_F(NormalprofilDialogTest, CleanUpChoiceThatCannotBeWrittenIsToldAndOkStands) {
    // The settings file is a folder: every write fails.
    const std::filesystem::path dir = tavo::test::freshDir("typical_section_gui_unwritable");
    std::filesystem::create_directories(dir / "tavowin.ini");
    // Must come before the dialog is run, since pressing OK is what tries to save the choice.
    SettInnstillingsFil(dir / "tavowin.ini");
    modaltest::VedNesteModal([](QWidget* w) {
        auto* dlg = dynamic_cast<OppryddingDialog*>(w);
        dlg->Knapp(1002)->click();
        Button(dlg, 1)->click();
    });
    OppryddingDialog dlg(nullptr);
    // The failed save must not turn OK into a cancel: the choice made with button 1002, mode 1,
    // still counts for this run.
    EXPECT_EQ(dlg.Execute(), StandardDialog::IDOK);
    EXPECT_EQ(dlg.GiModus(), 1);
    // Exactly one message, and an ASSERT because the next lines read the first entry. Of its text
    // just the first line is compared.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text.rfind("Valget av opprydding kunne ikke lagres i innstillingsfilen.\n", 0), 0u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Opprydding av normalprofil");
}

}  // namespace
