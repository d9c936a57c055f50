/*
 * Exercises the window's dialogs for scale, centre, grid and general properties, and what each
 * does to the view, its history and the list of recent scales. Dialogs are either built directly
 * around local data or opened by the window's own commands, with a queued callback filling in the
 * fields. Scale fields show denominators while the window stores fractions, so 1250 in a field
 * means a scale of 0.0008. A scale that is refused or cancelled must leave the view as it was, and
 * an accepted change to it is expected to add one history step.
 */
#include "platform/MessageBox.h"
#include "tests/support/Tolerances.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "tests/ui/gui/window/TestVindu.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"
#include "ui/gui/attributes/PropertyButton.h"
#include "ui/gui/properties/EgenskaperDlg.h"
#include "ui/gui/properties/MaalestokkDlg.h"
#include "ui/gui/properties/RutenettSystemDlg.h"
#include "ui/gui/window/Linjal.h"
#include "ui/presets/Oppsett.h"
#include "ui/window/VisningsValg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>

using namespace testsupport::tolerance;

namespace fs = std::filesystem;
using namespace GrafiskVindu;

namespace {

// The cast is unchecked: id must belong to a push button in w.
QPushButton* button(QWidget* w, int id) { return static_cast<QPushButton*>(tkl::owl::GetDlgItem(w, id)); }

// Installs view options with animation off and gives each test its own preset folder, since OK in
// the properties dialog saves a standard preset. Each test that needs a window calls vis first.
struct Egenskaper_ : ::testing::Test {
    void SetUp() override {
        // With animation on, a new scale is reached step by step, and checks made straight after a
        // dialog would see the old one.
        valg.animasjon = false;
        InstallerValg(&valg);
        const auto root = tavo::test::homeDir() / ("egenskaper-" + std::to_string(++teller));
        Oppsett::SettMapper(root / "program", root / "user");
        mappe = root / "user";
    }
    // The installed pointer refers to a member of this fixture, so it must be withdrawn before the
    // fixture is destroyed.
    void TearDown() override { InstallerValg(nullptr); }
    // Brings the window to a known view: scale 1:2000, centre (1000, 500). It is shown before the
    // view is set, and the setup leaves no history step behind.
    void vis(TestVindu& w) {
        w.resize(600, 400);
        w.show();
        QApplication::processEvents();
        w.SettMaalestokk(XYMaalestokk(0.0005, 0.0005), false);
        w.SettSenter(Punkt{1000, 500}, true, false);
    }
    FasteVisningsValg valg;
    fs::path mappe;
    static inline int teller = 0;
};

TEST_F(Egenskaper_, ScaleDialogListsPicksAndRefusesZero) {
    MaalestokkCache cache(12);
    // Fractions are listed as denominators, latest first. This one reads 1/0.001 : 1/0.0002, or
    // "1000:5000", and the next 1/0.002 : 1/0.02, or "500:50", which therefore comes in row 0.
    cache.Tilfoey(XYMaalestokk(0.001, 0.0002));
    cache.Tilfoey(XYMaalestokk(0.002, 0.02));
    XYMaalestokk xy(0.001, 0.01);
    MaalestokkDlg dlg(xy, cache, nullptr, true);
    dlg.Create();
    EXPECT_EQ(dlg.Horisontal()->GetValue(), 1000);
    EXPECT_EQ(dlg.Vertikal()->GetValue(), 100);
    ASSERT_EQ(dlg.Liste()->count(), 2);
    EXPECT_EQ(dlg.Liste()->item(0)->text().toStdString(), "500:50");
    EXPECT_EQ(dlg.Liste()->item(1)->text().toStdString(), "1000:5000");
    platform::ScriptedMessageBoxes boxes;
    // Zero has no reciprocal and so cannot be turned into a scale.
    dlg.Vertikal()->SetValue(0);
    button(&dlg, StandardDialog::IDOK)->click();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, tkl::LoadStringA(1801));
    EXPECT_EQ(boxes.Shown()[0].caption, tkl::LoadStringA(1800));
    EXPECT_TRUE(dlg.isVisible());
    // Picking a row fills both fields, replacing the zero that was just refused, so OK now goes
    // through.
    dlg.Liste()->setCurrentRow(0);
    button(&dlg, StandardDialog::IDOK)->click();
    EXPECT_EQ(dlg.result(), StandardDialog::IDOK);
    EXPECT_NEAR(xy.x.verdi, 0.002, kExact);
    EXPECT_NEAR(xy.y.verdi, 0.02, kExact);
}

// Runs pairs of denominators against two ranges. Zero gets a message of its own, other values
// outside the range get one naming the limits, and a refusal leaves both the dialog open and the
// scale unchanged.
TEST_F(Egenskaper_, ScaleDialogRefusesDenominatorsOutsideTheWindowsRangeAndStaysOpen) {
    const std::string null = tkl::LoadStringA(1801);
    // A window's scales reach out to a view of all its content, past the print scales.
    const std::string vindu = "Målestokken må ligge mellom 2:1 og 1:100000000000!";
    const std::string smal = "Målestokken må ligge mellom 1:10 og 1:10000!";
    // The default range is the window's: from 1:100000000000 up to 2:1.
    const MaalestokkDlg::Omraade vinduets;
    // Limits are fractions, smallest first: 1e-4 is 1:10000 and 0.1 is 1:10.
    const MaalestokkDlg::Omraade smalt{1e-4, 0.1};
    struct Tilfelle {
        double h, v;
        MaalestokkDlg::Omraade omraade;
        std::string melding;  // empty: accepted
    };
    // Both limits are themselves allowed: 10000 and 10 pass in the narrow range, while 20000 gives
    // 0.00005, below 0.0001, and 5 gives 0.2, above 0.1. In the wide range 1e11 passes and 1e11 +
    // 1 does not. One bad field is enough to refuse the pair.
    const std::vector<Tilfelle> tilfeller{
        {0, 100, vinduets, null},      {100, 0, vinduets, null},   {-5, 100, vinduets, vindu},
        {100, -1, vinduets, vindu},    {20000, 100, smalt, smal},  {100, 5, smalt, smal},
        {10000, 10, smalt, ""},        {99999, 1, vinduets, ""},
        {1e11, 2e6, vinduets, ""},     {1e11 + 1, 100, vinduets, vindu},
    };
    for (const Tilfelle& t : tilfeller) {
        MaalestokkCache cache(12);
        XYMaalestokk xy(0.001, 0.01);
        MaalestokkDlg dlg(xy, cache, nullptr, false, t.omraade);
        dlg.Create();
        platform::ScriptedMessageBoxes boxes;
        dlg.Horisontal()->SetValue(t.h);
        dlg.Vertikal()->SetValue(t.v);
        button(&dlg, StandardDialog::IDOK)->click();
        if (t.melding.empty()) {
            EXPECT_TRUE(boxes.Shown().empty()) << t.h << ":" << t.v;
            EXPECT_EQ(dlg.result(), StandardDialog::IDOK) << t.h << ":" << t.v;
            // The tolerance is this small because the accepted scales go down to 1e-11, where a
            // coarser one would let a wrong value through.
            EXPECT_NEAR(xy.x.verdi, 1 / t.h, 1e-15) << t.h << ":" << t.v;
            EXPECT_NEAR(xy.y.verdi, 1 / t.v, 1e-15) << t.h << ":" << t.v;
            continue;
        }
        ASSERT_EQ(boxes.Shown().size(), 1u) << t.h << ":" << t.v;
        EXPECT_EQ(boxes.Shown()[0].text, t.melding) << t.h << ":" << t.v;
        EXPECT_EQ(boxes.Shown()[0].caption, tkl::LoadStringA(1800));
        EXPECT_TRUE(dlg.isVisible()) << t.h << ":" << t.v;
        // Still the scale the dialog was opened with, so a refused value has not been written
        // through the reference.
        EXPECT_NEAR(xy.x.verdi, 0.001, 1e-15) << t.h << ":" << t.v;
        EXPECT_NEAR(xy.y.verdi, 0.01, 1e-15) << t.h << ":" << t.v;
    }
}

TEST_F(Egenskaper_, AScaleTheWindowRefusesLeavesNoViewStep) {
    TestVindu w;
    vis(w);
    // From the scale dialog: refused, the dialog stays open, and cancelling it
    // leaves the view and its history alone.
    bool varApen = false;
    // The count is copied out because the scripted boxes end with the block below.
    std::size_t meldinger = 0;
    {
        platform::ScriptedMessageBoxes boxes;
        modaltest::VedNesteModal([&](QWidget* m) {
            auto* dlg = dynamic_cast<MaalestokkDlg*>(m);
            ASSERT_NE(dlg, nullptr);
            dlg->Horisontal()->SetValue(-500);
            button(dlg, StandardDialog::IDOK)->click();
            // Read between the refused OK and Cancel; afterwards the dialog is closed either way.
            varApen = dlg->isVisible();
            button(dlg, StandardDialog::IDCANCEL)->click();
        });
        EXPECT_EQ(VisMaalestokkDlg(w, false), StandardDialog::IDCANCEL);
        meldinger = boxes.Shown().size();
    }
    EXPECT_TRUE(varApen);
    EXPECT_EQ(meldinger, 1u);
    EXPECT_EQ(w.Historie().Antall(), 0u);
    EXPECT_NEAR(w.GiMaalestokk().x.verdi, 0.0005, 1e-12);

    // At the largest scale, every way of enlarging it further.
    w.SettMaalestokk(XYMaalestokk(2.0, 2.0), false);
    // The ruler, the window and the corner each take the command on their own, so each must avoid
    // recording a step when the scale does not change.
    w.HLinjal()->ProcessCommand(CM_STOERREMAALESTOKK);
    EXPECT_EQ(w.Historie().Antall(), 0u) << "ruler";
    w.ProcessCommand(CM_ZOOMINN);  // about the centre
    EXPECT_EQ(w.Historie().Antall(), 0u) << "zoom in";
    w.GiHjoerne()->ProcessCommand(CM_ZOOMINN);
    EXPECT_EQ(w.Historie().Antall(), 0u) << "corner";
    EXPECT_NEAR(w.GiMaalestokk().x.verdi, 2.0, 1e-12);
    // Going back has nothing to undo.
    platform::CommandEnabler e(CM_GAATILBAKE);
    w.ProcessEnabler(e);
    EXPECT_FALSE(e.Enabled());
}

// Opens the grid dialog on settings with extra bits set and checks that OK writes back what was
// edited while keeping the bits it has no control for.
TEST_F(Egenskaper_, GridDialogRowsEnableAndWriteBack) {
    RutenettSystemTegner rs;
    rs.alternativer = 0b11001;  // rows 1 on, 2 and 3 off, bits 3 and 4 of the setting set
    rs.GiStrekTegner(0).alternativer = 0b10110;  // labels off, bits 1, 2 and 4 set
    // Mode 5 has no entry of its own in the unit list, which falls back to index 0. After OK the
    // mode is therefore 0, even though the row was switched off.
    rs.GiStrekGenerator(1).SettModus(5);
    const RutenettSystemTegner foer = rs;
    RutenettSystemDlg dlg(nullptr, rs);
    dlg.Create();
    auto& r0 = dlg.Rad(0);
    auto& r1 = dlg.Rad(1);
    EXPECT_TRUE(r0.paa->isChecked());
    EXPECT_TRUE(r0.penn->isEnabled());
    EXPECT_FALSE(r0.skrift->isEnabled());  // labels off
    EXPECT_FALSE(r1.paa->isChecked());
    EXPECT_FALSE(r1.penn->isEnabled());
    EXPECT_FALSE(r1.enhet->isEnabled());
    EXPECT_EQ(r1.enhet->currentIndex(), 0);  // mode 5 shows "m"
    // Clicked on to see the font button become enabled, then off again below, so the label bit is
    // back at its first value for the comparison after OK.
    r0.paaskrift->click();
    EXPECT_TRUE(r0.skrift->isEnabled());
    r0.paaskrift->click();
    r0.horisontal->SetValue(25);
    modaltest::Bilde(&dlg, "grid-dialog");
    button(&dlg, StandardDialog::IDOK)->click();
    // Rows use bits 0 to 2 of this value. Bits 3 and 4 have to come through OK unchanged.
    EXPECT_EQ(rs.alternativer, foer.alternativer);
    EXPECT_EQ(rs.GiStrekTegner(0).alternativer, foer.GiStrekTegner(0).alternativer);
    EXPECT_EQ(rs.GiStrekGenerator(0).GiHorisontalRutestoerrelse(), 25);
    EXPECT_EQ(rs.GiStrekGenerator(1).GiModus(), 0);
    // Row 2 was not touched, so its pen must survive the trip through the dialog as it was.
    EXPECT_EQ(rs.GiStrekTegner(2).GiPenn(), foer.GiStrekTegner(2).GiPenn());
}

// Changes scale, centre and rulers in one visit, so a single step back is enough to undo it.
TEST_F(Egenskaper_, PropertiesDialogChangesTheViewAsOneStep) {
    TestVindu w;
    vis(w);
    const std::size_t foer = w.Historie().Antall();
    modaltest::VedNesteModal([](QWidget* m) {
        auto* dlg = dynamic_cast<EgenskaperDlg*>(m);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->Horisontal()->GetValue(), 2000);
        // 1/1250 = 0.0008, the value expected in the window, in the recent scales and in the saved
        // preset.
        dlg->Horisontal()->SetValue(1250);
        dlg->Vertikal()->SetValue(0.5);  // below 1: read as 1:1
        dlg->SenterX()->SetValue(800);
        dlg->Linjaler()->setChecked(false);
        modaltest::Bilde(dlg, "properties-dialog");
        button(dlg, StandardDialog::IDOK)->click();
    });
    EXPECT_EQ(CmEgenskaper(w), StandardDialog::IDOK);
    EXPECT_NEAR(w.GiMaalestokk().x.verdi, 0.0008, kExact);
    EXPECT_NEAR(w.GiMaalestokk().y.verdi, 1.0, kExact);
    EXPECT_NEAR(w.GiSenter().x, 800, kTight);
    EXPECT_FALSE(w.GiEgenskaper().linjalerPaa);
    // Two view changes were accepted together, yet the history grows by one.
    EXPECT_EQ(w.Historie().Antall(), foer + 1);
    ASSERT_GE(w.GiMaalestokkCache().Antall(), 1u);
    // Index 0 is the latest scale used.
    EXPECT_NEAR(w.GiMaalestokkCache().Gi(0).x.verdi, 0.0008, kExact);
    // The properties are now the standard preset of their class.
    Egenskaper standard;
    // OK stores the properties as the standard preset; reading them into a fresh object proves
    // they reached the file.
    ASSERT_TRUE(Oppsett::AapneStandard(standard));
    EXPECT_NEAR(standard.maalestokk.x.verdi, 0.0008, kExact);
    EXPECT_FALSE(standard.linjalerPaa);
}

// The properties dialog's scale fields hold every scale the window can have, from
// the one that shows all of any content (1:100000000000) to 1:1, whole: shown as
// they are, and typed there they are kept.
TEST_F(Egenskaper_, ThePropertiesDialogHoldsEveryScaleTheWindowCanHave) {
    struct Tilfelle {
        double vist;          // the window's scale when the dialog opens
        const char* skrevet;  // typed into both fields
        double maalestokk;    // the scale kept
    } tilfeller[] = {
        {1e-11, "100000000000", 1e-11},
        {5e-7, "2000000", 5e-7},
        {1.0, "99999999999", 1.0 / 99999999999.0},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.skrevet);
        TestVindu w;
        vis(w);
        // The case depends on the window accepting the starting scale, so a refusal stops the test
        // here.
        ASSERT_TRUE(w.SettMaalestokk(XYMaalestokk(t.vist, t.vist), false));
        platform::ScriptedMessageBoxes boxes;
        modaltest::VedNesteModal([&](QWidget* m) {
            auto* dlg = dynamic_cast<EgenskaperDlg*>(m);
            ASSERT_NE(dlg, nullptr);
            for (tkl::owl::TFloatEdit* felt : {dlg->Horisontal(), dlg->Vertikal()}) {
                // 1/1e-11 need not be exactly 100000000000 in floating point, so it is rounded
                // first. Format 'f' with no decimals avoids an exponent.
                EXPECT_EQ(felt->text(), QString::number(std::round(1.0 / t.vist), 'f', 0));
                felt->setText(QString::fromLatin1(t.skrevet));
                // Read back at once, to catch a field that cuts the digits or limits the value
                // before OK is pressed.
                EXPECT_EQ(felt->text().toStdString(), t.skrevet);
            }
            button(dlg, StandardDialog::IDOK)->click();
        });
        EXPECT_EQ(CmEgenskaper(w), StandardDialog::IDOK);
        // No message is expected; if one appears, its text becomes the failure.
        for (const auto& b : boxes.Shown()) ADD_FAILURE() << b.text;
        // Relative tolerance, since the scales run from 1e-11 to 1. A fixed one fit for 1 would
        // accept nearly anything at 1e-11.
        EXPECT_NEAR(w.GiMaalestokk().x.verdi, t.maalestokk, t.maalestokk * 1e-12);
        EXPECT_NEAR(w.GiMaalestokk().y.verdi, t.maalestokk, t.maalestokk * 1e-12);
    }
}

// OK on an untouched dialog must add neither a history step nor a recent scale, although it still
// saves the standard preset.
TEST_F(Egenskaper_, OkWithoutChangeRecordsNoViewStep) {
    TestVindu w;
    vis(w);
    const std::size_t foer = w.Historie().Antall();
    const std::size_t cache = w.GiMaalestokkCache().Antall();
    // Casts to no dialog type, because only the OK button is needed.
    modaltest::VedNesteModal([](QWidget* m) { button(m, StandardDialog::IDOK)->click(); });
    EXPECT_EQ(CmEgenskaper(w), StandardDialog::IDOK);
    EXPECT_EQ(w.Historie().Antall(), foer);
    EXPECT_EQ(w.GiMaalestokkCache().Antall(), cache);
    EXPECT_TRUE(fs::exists(mappe / "__STANDARD__.GVES"));
}

// The grid dialog edits the properties dialog's copy. OK in the inner dialog puts 77 in that copy,
// and Cancel in the outer one drops it before it reaches the window.
TEST_F(Egenskaper_, CancelledGridDialogLeavesThePropertiesDialogCopy) {
    TestVindu w;
    vis(w);
    const double foer = w.GiEgenskaper().rutenett.GiStrekGenerator(0).GiHorisontalRutestoerrelse();
    modaltest::VedNesteModal([](QWidget* m) {
        auto* dlg = dynamic_cast<EgenskaperDlg*>(m);
        ASSERT_NE(dlg, nullptr);
        // Queued ahead of the click below, because the grid dialog opens and closes within that
        // click.
        modaltest::VedNesteModal([](QWidget* g) {
            auto* grid = dynamic_cast<RutenettSystemDlg*>(g);
            ASSERT_NE(grid, nullptr);
            grid->Rad(0).horisontal->SetValue(77);
            button(grid, StandardDialog::IDOK)->click();
        });
        button(dlg, EgenskaperDlg::kRutenettDlg)->click();
        EXPECT_EQ(dlg->RutenettKopi().GiStrekGenerator(0).GiHorisontalRutestoerrelse(), 77);
        button(dlg, StandardDialog::IDCANCEL)->click();
    });
    EXPECT_EQ(CmEgenskaper(w), StandardDialog::IDCANCEL);
    // An exact comparison is right here: the value should be untouched, not computed again.
    EXPECT_EQ(w.GiEgenskaper().rutenett.GiStrekGenerator(0).GiHorisontalRutestoerrelse(), foer);
}

// Takes the centre dialog and then the scale dialog on the same window. OK in the first gives one
// history step, and in the second also a recent scale.
TEST_F(Egenskaper_, CentreAndScaleDialogsOfTheWindow) {
    TestVindu w;
    vis(w);
    const std::size_t foer = w.Historie().Antall();
    modaltest::VedNesteModal([](QWidget* m) {
        auto* dlg = dynamic_cast<SenterDlg*>(m);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->X()->GetValue(), 1000);
        // A value with decimals, so a field or a conversion that rounded to whole units would be
        // noticed.
        dlg->X()->SetValue(1200.25);
        dlg->Y()->SetValue(300);
        button(dlg, StandardDialog::IDOK)->click();
    });
    EXPECT_EQ(CmSenterDlg(w), StandardDialog::IDOK);
    EXPECT_NEAR(w.GiSenter().x, 1200.25, kTight);
    EXPECT_NEAR(w.GiSenter().y, 300, kTight);
    EXPECT_EQ(w.Historie().Antall(), foer + 1);

    modaltest::VedNesteModal([](QWidget* m) {
        auto* dlg = dynamic_cast<MaalestokkDlg*>(m);
        ASSERT_NE(dlg, nullptr);
        dlg->Horisontal()->SetValue(500);
        dlg->Vertikal()->SetValue(100);
        button(dlg, StandardDialog::IDOK)->click();
    });
    EXPECT_EQ(VisMaalestokkDlg(w, false), StandardDialog::IDOK);
    // 1/500 = 0.002 across and 1/100 = 0.01 up; different values reveal swapped axes.
    EXPECT_NEAR(w.GiMaalestokk().x.verdi, 0.002, kExact);
    EXPECT_NEAR(w.GiMaalestokk().y.verdi, 0.01, kExact);
    EXPECT_NEAR(w.GiMaalestokkCache().Gi(0).y.verdi, 0.01, kExact);
}

TEST_F(Egenskaper_, WhileTheZoomAnimatesTheScaleDialogCachesTheScaleTheWindowEndsAt) {
    // Turns back on what SetUp switched off. The options were installed by pointer, so the change
    // takes effect without installing them again.
    valg.animasjon = true;
    TestVindu w;
    vis(w);
    w.sisteMaletid = 0;  // quick paints: the change animates
    modaltest::VedNesteModal([](QWidget* m) {
        auto* dlg = dynamic_cast<MaalestokkDlg*>(m);
        ASSERT_NE(dlg, nullptr);
        dlg->Horisontal()->SetValue(500);
        dlg->Vertikal()->SetValue(250);
        button(dlg, StandardDialog::IDOK)->click();
    });
    EXPECT_EQ(VisMaalestokkDlg(w, false), StandardDialog::IDOK);
    // Without a running animation the next check would prove nothing about the scale in between.
    ASSERT_TRUE(w.AnimasjonPaagaar());
    EXPECT_NEAR(w.GiMaalestokk().x.verdi, 0.0005, kExact);  // not there yet
    ASSERT_GE(w.GiMaalestokkCache().Antall(), 1u);
    // The recent scales hold the target, 1/500 = 0.002, while the window still stands at 0.0005.
    // Caching the window's current scale here would store the wrong one.
    EXPECT_NEAR(w.GiMaalestokkCache().Gi(0).x.verdi, 0.002, kExact);
    EXPECT_NEAR(w.GiMaalestokkCache().Gi(0).y.verdi, 0.004, kExact);
    while (w.AnimasjonPaagaar()) w.AnimasjonsSteg();
    // The loop above takes the steps by hand, so the test does not wait for a timer.
    EXPECT_NEAR(w.GiMaalestokk().x.verdi, 0.002, kExact);
    EXPECT_NEAR(w.GiMaalestokk().y.verdi, 0.004, kExact);
}

// Calls the window's own entry points instead of the free functions, to show that they are
// connected to the dialogs.
TEST_F(Egenskaper_, TheWindowsHooksOpenTheDialogs) {
    TestVindu w;
    vis(w);
    bool vertikalHarFokus = false;
    modaltest::VedNesteModal([&](QWidget* m) {
        auto* dlg = dynamic_cast<MaalestokkDlg*>(m);
        ASSERT_NE(dlg, nullptr);
        // Lets pending focus events be handled before the focus is read.
        QApplication::processEvents();
        // Stored inside the callback, as the dialog is rejected on the next line.
        vertikalHarFokus = dlg->focusWidget() == dlg->Vertikal();
        dlg->reject();
    });
    w.VisMaalestokkDlg(true);  // as a click on the vertical ruler does
    EXPECT_TRUE(vertikalHarFokus);
    modaltest::VedNesteModal([](QWidget* m) {
        EXPECT_NE(dynamic_cast<RutenettSystemDlg*>(m), nullptr);
        button(m, StandardDialog::IDOK)->click();
    });
    // Off beforehand, so that finding it on below shows that OK in the grid dialog switched the
    // grid on.
    w.GiEgenskaper().rutenettPaa = false;
    w.CmRutenettDlg();
    EXPECT_TRUE(w.GiEgenskaper().rutenettPaa);
}

}  // namespace
