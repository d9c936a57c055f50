// The band sheets offscreen, worked by real clicks and keys: the contents page's
// band list and its check marks, a band's sheet from 231 changing the working copy
// that OK hands to the job, the general page's enabling, the profile band's
// numbers, the 16 mm pipe page; pictures of the sheets in the test artefacts.

#include "printing/bands/bands/HoeydeRubrikk.h"
#include "printing/bands/bands/LengdeprofilRubrikk.h"
#include "printing/bands/bands/StikkrenneRubrikk.h"
#include "printing/bands/bands/VegRubrikker.h"
#include "printing/bands/gui/RubrikkSider.h"
#include "project/profile/gui/LengdeprofilTegnerDlg.h"
#include "tests/printing/bands/support/BandTestSupport.h"
#include "tests/ui/gui/support/ModalScript.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "ui/gui/attributes/PropertyButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace bandtest;

namespace {

// Fixture with an open project and a longitudinal-profile job made on it. The job is given a
// pointer to `p`, and members are destroyed in reverse order, so `p` must stay declared before
// `jobb`. The tests open the sheet with Egenskaper and work it from a script registered
// beforehand.
struct Arket : ::testing::Test {
    Parsell p;
    std::unique_ptr<LengdeprofilUtskrift> jobb;
    void SetUp() override {
        ASSERT_TRUE(p.Open());
        jobb = std::make_unique<LengdeprofilUtskrift>("Lengdeprofil", &p);
    }
    static InnholdPage* Side(QWidget* w) {
        // The contents page comes after the general print page; it fills itself when
        // first shown.
        auto* ark = static_cast<StandardPropertySheet*>(w);
        // Selecting the tab is what shows the page. Without it the band list would still be empty
        // when a test reads it.
        if (ark->Tabs()) ark->Tabs()->setCurrentIndex(1);
        // Lets events already waiting be handled before the page is used.
        QCoreApplication::processEvents();
        return dynamic_cast<InnholdPage*>(ark->Page(1));
    }
    // A check box takes clicks on its box and text only: near its left edge.
    static void Klikk(QWidget* w) {
        const QPoint p = qobject_cast<QCheckBox*>(w) ? QPoint(6, w->height() / 2) : w->rect().center();
        QTest::mouseClick(w, Qt::LeftButton, {}, p);
    }
    // Sizes the sheet to its contents first, so that the picture does not depend on the size it
    // was opened with.
    static void Lagre(QWidget* w, const std::string& navn) {
        w->adjustSize();
        modaltest::Bilde(w, navn);
    }
};

}  // namespace

TEST_F(Arket, TheBandListShowsNineLinesFromTheTopDown) {
    // Option 9 is the widening band's: clearing it is what leaves "Breddeutv.", the third line,
    // unchecked in the expected list.
    jobb->GiProfiltegner().SettAlternativ(9, false);
    std::vector<std::string> linjer;
    std::vector<bool> krysset;
    modaltest::VedNesteModal([&](QWidget* w) {
        Lagre(w, "lengdeprofiltegning");
        QListWidget* l = Side(w)->Liste();
        for (int i = 0; i < l->count(); ++i) {
            linjer.push_back(platform::fromQt(l->item(i)->text()));
            krysset.push_back(l->item(i)->checkState() == Qt::Checked);
        }
        // No line has been selected yet, so there is no band whose sheet 231 could open.
        EXPECT_FALSE(Side(w)->Kontroll(231)->isEnabled());
        static_cast<StandardPropertySheet*>(w)->EvCommand(StandardDialog::IDCANCEL);
    });
    EXPECT_EQ(jobb->Egenskaper(nullptr), StandardDialog::IDCANCEL);
    EXPECT_EQ(linjer, (std::vector<std::string>{"Vert.kurv.", "Hor.kurv.", "Breddeutv.", "Tverrfall", "Profil h.",
                                                "Terreng h.", "Overbygn.", "Ledninger", "Stikkrenner"}));
    EXPECT_EQ(krysset, (std::vector<bool>{true, true, false, true, true, true, true, true, true}));
}

TEST_F(Arket, EveryTabOfTheDrawingSheetAndOfABandSheetHasItsTitle) {
    std::vector<std::string> tegning, rubrikk;
    // Collects the tab titles of any property sheet, so the same code reads the drawing's sheet
    // and the band's.
    const auto faner = [](QWidget* w) {
        std::vector<std::string> r;
        QTabWidget* t = static_cast<StandardPropertySheet*>(w)->Tabs();
        for (int i = 0; i < t->count(); ++i) r.push_back(platform::fromQt(t->tabText(i)));
        return r;
    };
    modaltest::VedNesteModal([&](QWidget* w) {
        tegning = faner(w);
        InnholdPage* side = Side(w);
        side->Liste()->setCurrentRow(3);
        // Registered inside the outer script and before the click on 231, since that click does
        // not return until the band's sheet is closed.
        modaltest::VedNesteModal([&](QWidget* indre) {
            rubrikk = faner(indre);
            static_cast<StandardPropertySheet*>(indre)->EvCommand(StandardDialog::IDCANCEL);
        });
        Klikk(side->Kontroll(231));
        static_cast<StandardPropertySheet*>(w)->EvCommand(StandardDialog::IDCANCEL);
    });
    jobb->Egenskaper(nullptr);
    EXPECT_EQ(tegning, (std::vector<std::string>{"Generelt", "Lengdeprofil"}));
    // The size is asserted first because the lines below index into the vector.
    ASSERT_EQ(rubrikk.size(), 2u);
    EXPECT_EQ(rubrikk[0], "Generelt");
    EXPECT_FALSE(rubrikk[1].empty());
}

TEST_F(Arket, ABandSheetFrom231ChangesTheBandOnOk) {
    modaltest::VedNesteModal([&](QWidget* w) {
        InnholdPage* side = Side(w);
        QListWidget* l = side->Liste();
        // Uncheck the culvert band (the last line) with the space key.
        l->setCurrentRow(8);
        QTest::keyClick(l, Qt::Key_Space);
        // The crossfall band's sheet.
        l->setCurrentRow(3);
        // Selecting the line must have enabled the button. If not, the click would do nothing and
        // the script for the band's sheet would wait for a dialog that never comes.
        ASSERT_TRUE(side->Kontroll(231)->isEnabled());
        modaltest::VedNesteModal([&](QWidget* indre) {
            Lagre(indre, "rubrikk-tverrfall");
            auto* ark = static_cast<StandardPropertySheet*>(indre);
            EXPECT_EQ(ark->PageCount(), 2);
            auto* generelt = dynamic_cast<RubrikkPage*>(ark->Page(0));
            ASSERT_NE(generelt, nullptr);
            // The tick pen and interval follow "Profilstrek".
            auto* strek = static_cast<QCheckBox*>(generelt->Kontroll(1004));
            EXPECT_FALSE(generelt->Kontroll(107)->isEnabled());
            Klikk(strek);
            EXPECT_TRUE(generelt->Kontroll(107)->isEnabled());
            auto* intervall = static_cast<tkl::owl::TFloatSpinEdit*>(generelt->Kontroll(1024));
            // Selects the old number so that the typed digits replace it instead of being added to
            // it.
            intervall->selectAll();
            QTest::keyClicks(intervall, "20");
            ark->EvCommand(StandardDialog::IDOK);
        });
        Klikk(side->Kontroll(231));
        static_cast<StandardPropertySheet*>(w)->EvCommand(StandardDialog::IDOK);
    });
    EXPECT_EQ(jobb->Egenskaper(nullptr), StandardDialog::IDOK);
    const auto& t = jobb->GiProfiltegner();
    auto* tf = dynamic_cast<TverrfallRubrikk*>(t.GiRubrikker()[5].get());
    ASSERT_NE(tf, nullptr);
    EXPECT_TRUE(tf->alternativer & (1u << Rubrikk::kProfilstrek));
    EXPECT_EQ(tf->strekintervall, 20.0);
    // The edit was made on a working copy, so this checks that the band handed over still points
    // to the job's project.
    EXPECT_EQ(tf->GiDokument(), &p);
    // Bit 13 is the culvert band unchecked with the space key. Bit 8 on the next line belongs to
    // no line touched here and must still be set.
    EXPECT_FALSE(t.alternativer & (1u << 13));
    EXPECT_TRUE(t.alternativer & (1u << 8));
}

TEST_F(Arket, CancelOfTheDrawingSheetKeepsTheBands) {
    // The drawing's whole saved text is kept for comparison, so a change to any stored value would
    // show, not just the check mark toggled below.
    const std::string foer = PslOf(jobb->GiProfiltegner());
    modaltest::VedNesteModal([&](QWidget* w) {
        QListWidget* l = Side(w)->Liste();
        l->setCurrentRow(0);
        QTest::keyClick(l, Qt::Key_Space);
        static_cast<StandardPropertySheet*>(w)->EvCommand(StandardDialog::IDCANCEL);
    });
    jobb->Egenskaper(nullptr);
    EXPECT_EQ(PslOf(jobb->GiProfiltegner()), foer);
}

TEST_F(Arket, ProfileBandNumbersAndTheDrawingOptions) {
    // Set by the inner script. Without it, a 230 that opened nothing would leave the checks in
    // that script unrun and unnoticed.
    bool aapnet = false;
    modaltest::VedNesteModal([&](QWidget* w) {
        InnholdPage* side = Side(w);
        auto* hoeyde = static_cast<tkl::owl::TFloatSpinEdit*>(side->Kontroll(200));
        // The value shown before anything is typed.
        EXPECT_EQ(hoeyde->GetValue(), 1000.0);
        hoeyde->selectAll();
        // The field is in millimetres and the band keeps tenths, so 12 typed here is read back as
        // 120. The offset typed next is kept as it stands, -15.
        QTest::keyClicks(hoeyde, "12");
        auto* forskyvning = static_cast<tkl::owl::TFloatSpinEdit*>(side->Kontroll(201));
        forskyvning->selectAll();
        QTest::keyClicks(forskyvning, "-15");
        // This check box switches the profile band's frame, checked below as kRamme.
        Klikk(side->Kontroll(1011));
        // The drawing options (1901): the pipes cleared, OK.
        modaltest::VedNesteModal([&](QWidget* d) {
            auto* dlg = dynamic_cast<LengdeprofilTegnerDlg*>(d);
            ASSERT_NE(dlg, nullptr);
            aapnet = true;
            auto* ledninger = static_cast<QCheckBox*>(dlg->Kontroll(LengdeprofilTegnerDlg::kLedninger));
            ASSERT_TRUE(ledninger->isChecked());
            ledninger->click();
            dlg->EvCommand(StandardDialog::IDOK);
        });
        Klikk(side->Kontroll(230));
        static_cast<StandardPropertySheet*>(w)->EvCommand(StandardDialog::IDOK);
    });
    jobb->Egenskaper(nullptr);
    EXPECT_TRUE(aapnet);
    LengdeprofilRubrikk* lp = jobb->GiProfiltegner().GiProfilrubrikk();
    EXPECT_EQ(lp->GiTegnehoeyde(), 120);
    EXPECT_EQ(lp->GiHoeydeforskyvning(), -15);
    EXPECT_TRUE(lp->alternativer & (1u << LengdeprofilRubrikk::kRamme));
    // The options dialog changes the profile drawing held inside the band, so its bits are read
    // from there and not from the band's own `alternativer`.
    EXPECT_FALSE(lp->GiProfiltegner().alternativer & (1u << LengdeprofilTegner::kLedninger));
}

TEST_F(Arket, ATitleColumnAsWideAsTheAreaIsRefused) {
    // A4 portrait without frame or title block: an area 1900 wide.
    LengdeprofilUtskriftTegner& t = jobb->GiProfiltegner();
    t.SettAlternativ(1, false);
    t.SettAlternativ(2, false);
    t.SettSidestoerrelse(2100, 2970);
    bool aapenEtterOk = false;
    // Catches message boxes and records their text, so the refusal can be checked without a real
    // box waiting for a user.
    platform::ScriptedMessageBoxes bokser;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* ark = static_cast<StandardPropertySheet*>(w);
        auto* bredde = static_cast<tkl::owl::TFloatSpinEdit*>(Side(w)->Kontroll(202));
        bredde->selectAll();
        // 190 mm is 1900 tenths, exactly the width of the area. The limit is strict: a title
        // column equal to the area is refused, as it would leave no room for data.
        QTest::keyClicks(bredde, "190");
        ark->EvCommand(StandardDialog::IDOK);
        // Noted straight after the first OK: a refusal must leave the sheet open so the number can
        // be corrected.
        aapenEtterOk = ark->isVisible();
        // The refusal says why.
        EXPECT_EQ(bokser.Shown().size(), 1u);
        // EXPECT does not stop the script, so the list is tested again before its first element is
        // read.
        if (!bokser.Shown().empty()) {
            EXPECT_EQ(bokser.Shown()[0].text,
                      "Tittelbredden må være mindre enn bredden av tegneområdet (190 mm).");
        }
        bredde->selectAll();
        QTest::keyClicks(bredde, "30");
        ark->EvCommand(StandardDialog::IDOK);
    });
    EXPECT_EQ(jobb->Egenskaper(nullptr), StandardDialog::IDOK);
    EXPECT_TRUE(aapenEtterOk);
    // Still one box after the second OK, so 30 mm was accepted without a message. It is stored as
    // 300 tenths.
    EXPECT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(t.tittelbredde, 300);
}

// Goes through all the bands a new drawing makes, so a band added to it without a page in
// LagRubrikkside fails here, named by its tag.
TEST(RubrikkSider, EveryBandHasItsPage) {
    LengdeprofilUtskriftTegner t(nullptr);
    for (const auto& r : t.GiRubrikker()) {
        auto ark = StandardPropertySheet::Opprett(nullptr, 22000);
        auto side = LagRubrikkside(ark.get(), *r);
        EXPECT_NE(side, nullptr) << r->Tag();
    }
}

// The lettering font of the curvature bands is labelled as the pavement band's.
TEST(RubrikkSider, TheLetteringFontIsLabelledPaaskrift) {
    LengdeprofilUtskriftTegner t(nullptr);
    std::map<int, std::string> etiketter;  // the font control's id, its label
    for (const auto& r : t.GiRubrikker()) {
        auto ark = StandardPropertySheet::Opprett(nullptr, 22000);
        auto side = LagRubrikkside(ark.get(), *r);
        ASSERT_NE(side, nullptr) << r->Tag();
        // A label belongs to the control set as its buddy. Labels without one are passed over, as
        // a null buddy must not count as a match for a control that is not found.
        for (QLabel* l : side->findChildren<QLabel*>())
            for (int id : {1009, 1011, 1027})
                if (l->buddy() && l->buddy() == side->Kontroll(id)) etiketter[id] = platform::fromQt(l->text());
    }
    // The "&" marks the shortcut letter and is part of the label's text. All three font controls
    // must have been found, since an id without a label would be missing from the map.
    EXPECT_EQ(etiketter, (std::map<int, std::string>{{1009, "&P\xE5skrift:"}, {1011, "&P\xE5skrift:"},
                                                     {1027, "&P\xE5skrift:"}}));
}

TEST(RubrikkSider, HeightBandPageStoresADistanceBelowOneAsOne) {
    // The band stands alone here, without a project, and its sheet is opened directly through
    // Rediger.
    TerrengHoeydeRubrikk r(6, nullptr);
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* ark = static_cast<StandardPropertySheet*>(w);
        // Brings the band's own page forward before its field is looked up and typed into.
        ark->SelectPage(1);
        auto* side = dynamic_cast<FeltSide*>(ark->Page(1));
        auto* avstand = static_cast<tkl::owl::TFloatSpinEdit*>(side->Kontroll(1023));
        avstand->selectAll();
        QTest::keyClicks(avstand, "0");
        modaltest::Bilde(w, "rubrikk-terreng");
        ark->EvCommand(StandardDialog::IDOK);
    });
    EXPECT_EQ(r.Rediger(nullptr), StandardDialog::IDOK);
    // The 0 typed is neither refused nor kept: OK still closes the sheet, and the distance is
    // raised to 1.
    EXPECT_EQ(r.avstand, 1.0);
}
