// The option dialogs 3500 and 4000 offscreen: what they show, their enable rules,
// Avbryt changing nothing, OK writing back, 102 opening 4000 on a working copy that
// reaches the drawer only on OK, and a settings object without a road-profile
// drawer refused with the preset error before any control changes.

#include "cross_section/ui/gui/TegnerDialoger.h"
#include "tests/support/PslText.h"
#include "tests/ui/gui/support/ModalScript.h"

#include "cross_section/model/layers/Lag.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/presets/Oppsett.h"

#include <QAbstractButton>
#include <QCheckBox>

#include <gtest/gtest.h>

using testsupport::PslOf;

namespace {

// The cast gives null for a control that is not a button. The tests call click() on the result
// without checking it, so an id passed here must name a button.
QAbstractButton* Knapp(QWidget* dlg, int id) {
    return qobject_cast<QAbstractButton*>(tkl::owl::GetDlgItem(dlg, id));
}

// A missing control counts as disabled. EXPECT_TRUE therefore proves that the control exists and
// is enabled, while EXPECT_FALSE also passes for an id the dialog does not have.
bool Aktiv(QWidget* dlg, int id) {
    QWidget* w = tkl::owl::GetDlgItem(dlg, id);
    return w && w->isEnabled();
}

}  // namespace

TEST(LTverrprofilTegnerDlg, AvbrytChangesNothingAndTheEnableRules) {
    EnkeltTverrprofilTegner t;
    // Taken before the dialog is built, so a change made by its constructor would show in the
    // comparison as well.
    const std::string foer = PslOf(t);
    LTverrprofilTegnerDlg dlg(nullptr, t);
    // The script is registered before Execute(), which returns only when the dialog closes; the
    // script must therefore end by clicking a button that closes it.
    modaltest::VedNesteModal([](QWidget* d) {
        EXPECT_TRUE(Aktiv(d, 102));
        EXPECT_TRUE(Aktiv(d, 343));
        EXPECT_FALSE(Aktiv(d, 411));  // shallow blasting off by default
        Knapp(d, 101)->click();       // construction off
        EXPECT_FALSE(Aktiv(d, 102));
        EXPECT_FALSE(Aktiv(d, 343));
        EXPECT_FALSE(Aktiv(d, 400));
        EXPECT_TRUE(Aktiv(d, 341));
        Knapp(d, 200)->click();  // boundaries off
        EXPECT_FALSE(Aktiv(d, 203));
        modaltest::Bilde(d, "dialog3500");
        Knapp(d, StandardDialog::IDCANCEL)->click();
    });
    EXPECT_EQ(dlg.Execute(), StandardDialog::IDCANCEL);
    EXPECT_EQ(PslOf(t), foer);
}

TEST(LTverrprofilTegnerDlg, OkWritesBackAndTheRoadProfileOptionsTravelThrough102) {
    EnkeltTverrprofilTegner t;
    LTverrprofilTegnerDlg dlg(nullptr, t);
    modaltest::VedNesteModal([](QWidget* d) {
        Knapp(d, 101)->click();  // construction off: its columns still go back on OK
        Knapp(d, 201)->click();  // markers off
        // 102 is disabled now; turn the construction on again and open 4000.
        Knapp(d, 101)->click();
        // Registered before 102 is clicked: that click opens 4000 and comes back only when this
        // inner script has closed it, after which the outer script goes on to its own OK.
        modaltest::VedNesteModal([](QWidget* v) {
            Knapp(v, 105)->click();  // pipes on
            EXPECT_TRUE(Aktiv(v, 117));
            // Only 110 and 111 follow the pavement fill; 109 must stay enabled.
            Knapp(v, 102)->click();  // pavement fill off
            EXPECT_FALSE(Aktiv(v, 110));
            EXPECT_FALSE(Aktiv(v, 111));
            EXPECT_TRUE(Aktiv(v, 109));
            modaltest::Bilde(v, "dialog4000");
            Knapp(v, StandardDialog::IDOK)->click();
        });
        Knapp(d, 102)->click();
        Knapp(d, StandardDialog::IDOK)->click();
    });
    EXPECT_EQ(dlg.Execute(), StandardDialog::IDOK);
    // The single button 201 clears option 1 in the drawers of all three layer types. Shifting by 1
    // brings that bit lowest: 5 (binary 101) gives 0, 7 (binary 111) gives 1.
    for (int type : {kLuft, kMasseutskiftning, kJord})
        EXPECT_FALSE((t.GiLagTegner(type)->Nedretegner().alternativer >> 1) & 1u);
    auto* veg = dynamic_cast<VegprofilTegner*>(t.GiKonstruksjonsprofilTegner());
    ASSERT_NE(veg, nullptr);
    // Bit 3 was set by 105 and bit 1 cleared by 102, both in the inner dialog, so they arrive here
    // only if both dialogs pass their values on.
    EXPECT_TRUE((veg->alternativer >> 3) & 1u);
    EXPECT_FALSE((veg->alternativer >> 1) & 1u);
}

TEST(VegprofilTegnerDlg, Button117EditsThePipeDrawersOnTheDialogsCopy) {
    // The pipe drawer set changed in 5001 reaches the road-profile drawer only when
    // 4000 is closed with OK.
    for (int lukk : {StandardDialog::IDCANCEL, StandardDialog::IDOK}) {
        SCOPED_TRACE(lukk);
        VegprofilTegner veg;
        VegprofilTegnerDlg dlg(nullptr, veg);
        modaltest::VedNesteModal([lukk](QWidget* v) {
            Knapp(v, 105)->click();  // pipes on: 117 opens the pipe drawer set
            modaltest::VedNesteModal([](QWidget* l) {
                Knapp(l, 106)->click();  // unlisted categories off
                Knapp(l, StandardDialog::IDOK)->click();
            });
            Knapp(v, 117)->click();
            Knapp(v, lukk)->click();
        });
        EXPECT_EQ(dlg.Execute(), lukk);
        // Bit 0 starts as 1 and the inner dialog clears it with OK in both rounds. Only the button
        // that closes the outer dialog differs: 1 remains after cancel, 0 after OK.
        EXPECT_EQ(veg.Ledningstegner().alternativer & 1u, lukk == StandardDialog::IDOK ? 0u : 1u);
    }
}

TEST(LTverrprofilTegnerDlg, SettingsWithoutARoadProfileDrawerAreRefused) {
    EnkeltTverrprofilTegner t;
    LTverrprofilTegnerDlg dlg(nullptr, t);
    dlg.SkrivTilDialog(t);
    auto* boks = qobject_cast<QCheckBox*>(tkl::owl::GetDlgItem(&dlg, 200));
    ASSERT_NE(boks, nullptr);
    ASSERT_TRUE(boks->isChecked());
    EnkeltTverrprofilTegner fremmed;
    // Differs from what box 200 shows now, so the box would lose its check mark if the controls
    // were filled before the refusal.
    fremmed.SettAlternativ(0, false);
    fremmed.SettKonstruksjonsprofilTegner(KonstruksjonsprofilTegner());
    EXPECT_THROW(dlg.SkrivTilDialog(fremmed), Oppsett::Feil);
    EXPECT_TRUE(boks->isChecked());
    TverrprofilTegner annen;
    EXPECT_THROW(dlg.SkrivTilDialog(annen), Oppsett::Feil);
}

#include "cross_section/ui/gui/TverrprofilVindu.h"
#include "tests/cross_section/model/support/TverrprofilTestStoette.h"

TEST(TverrprofilVinduEgenskaperDlg, Command6230OpensDialog2000And106Opens3500) {
    auto t = std::make_unique<EnkeltTverrprofil>(nullptr, 100.0, nullptr, nullptr, nullptr);
    t->SettLagskille(0, cstest::KartLinje({{-50, 99}, {50, 99}}).release());
    TverrprofilView v(*t);
    v.resize(600, 350);
    v.show();
    // Cancel must come first. Both rounds use the same view and expect box 1001 checked at the
    // start, which holds in the second only because the first changed nothing.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        const std::string foer = PslOf(v.GiTverrprofilEgenskaper());
        modaltest::VedNesteModal([ok](QWidget* d) {
            auto* boks = qobject_cast<QCheckBox*>(tkl::owl::GetDlgItem(d, 1001));
            ASSERT_NE(boks, nullptr);
            EXPECT_TRUE(boks->isChecked());
            boks->click();
            modaltest::VedNesteModal([](QWidget* tegner) {
                Knapp(tegner, 300)->click();  // layers off
                // Accepted in both rounds, so in the cancel round the outer dialog has to discard
                // the layer change too.
                Knapp(tegner, StandardDialog::IDOK)->click();
            });
            Knapp(d, 106)->click();
            modaltest::Bilde(d, "dialog2000");
            Knapp(d, ok ? StandardDialog::IDOK : StandardDialog::IDCANCEL)->click();
        });
        v.ProcessCommand(GrafiskVindu::CM_EGENSKAPER);
        if (!ok) {
            EXPECT_EQ(PslOf(v.GiTverrprofilEgenskaper()), foer);
        } else {
            EXPECT_FALSE(v.GiTverrprofilEgenskaper().hoeydejustering);
            EXPECT_FALSE((v.Tegner().alternativer >> 1) & 1u);
            // Taking over the edited settings must leave the drawer attached to the view's own
            // section.
            EXPECT_EQ(v.Tegner().GiTverrprofil(), t.get());
        }
    }
}
