// Dialog 6500: the drawer shown in the controls and read back at OK, the font
// button usable only while labels are on, Avbryt keeping the drawer.

#include "pipes/gui/StikkrenneTegnerDlg.h"
#include "tests/ui/gui/support/ModalScript.h"

#include "ui/gui/attributes/PropertyButton.h"

#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The script has to be registered before Execute, which returns only once the dialog is closed.
// Inside the modal run act changes the controls first and knapp is sent after it, so OK or Avbryt
// meets the edited controls.
int Kjoer(StikkrenneTegnerDlg& dlg, std::function<void(StikkrenneTegnerDlg&)> act, int knapp) {
    modaltest::VedNesteModal([&dlg, act, knapp](QWidget*) {
        act(dlg);
        dlg.EvCommand(knapp);
    });
    return dlg.Execute();
}

}  // namespace

TEST(StikkrenneTegnerDlgTest, ShowsTheDrawerAndTheFontFollowsTheLabelBox) {
    StikkrenneTegner t;
    t.penn = Penn(platform::PS_DASH, platform::RGB(1, 2, 3), 4);
    // Starts with labels off, so the two clicks below take the font button from disabled to
    // enabled and back.
    t.SettAlternativ(StikkrenneTegner::kPaaskrift, false);
    auto dlg = StikkrenneTegnerDlg::Opprett(t, nullptr);
    dlg->SetupWindow();
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Tegnealternativer for stikkrenner");
    EXPECT_EQ(dlg->Penn()->penn, t.penn);
    EXPECT_FALSE(dlg->Paaskrift()->isChecked());
    EXPECT_FALSE(dlg->Skrift()->isEnabled());
    dlg->Paaskrift()->click();
    EXPECT_TRUE(dlg->Skrift()->isEnabled());
    dlg->Paaskrift()->click();
    EXPECT_FALSE(dlg->Skrift()->isEnabled());
    modaltest::Bilde(dlg.get(), "stikkrenne-tegnealternativer");
}

TEST(StikkrenneTegnerDlgTest, OkReadsTheControlsAndAvbrytKeepsTheDrawer) {
    StikkrenneTegner t;
    StikkrenneTegnerDlg dlg(t, nullptr);
    const Penn roed(platform::PS_DOT, platform::RGB(255, 0, 0), 2);
    const Skrift skrift("Times New Roman", 40, platform::RGB(0, 0, 255), 700, true, false, false);
    // Both runs make the same edits, so the button pressed is the only difference between them.
    auto endre = [&](StikkrenneTegnerDlg& d) {
        d.Penn()->SettPenn(roed);
        d.Skrift()->SettSkrift(skrift);
        d.Paaskrift()->setChecked(false);
    };
    // The Avbryt run comes first, while t still has its default values to compare with; the OK run
    // then reuses the same dialog.
    EXPECT_EQ(Kjoer(dlg, endre, StandardDialog::IDCANCEL), StandardDialog::IDCANCEL);
    EXPECT_EQ(t.penn, StikkrenneTegner().penn);
    // Bit 0 follows the label box: set in a new drawer, cleared only by the OK run.
    EXPECT_TRUE(t.alternativer & 1u);
    EXPECT_EQ(Kjoer(dlg, endre, StandardDialog::IDOK), StandardDialog::IDOK);
    EXPECT_EQ(t.penn, roed);
    EXPECT_EQ(t.skrift, skrift);
    EXPECT_FALSE(t.alternativer & 1u);
}
