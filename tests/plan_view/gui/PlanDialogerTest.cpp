// The plan's settings dialogs: the layers and the cross-section pen in and out of
// 7001, culverts shown but not usable and bit 5 kept, a sub-dialog's change dropped
// with the outer dialog's Avbryt; the construction dialog's enabling, Slett at the
// end and on the only entry, Ny over an existing entry, an unchecked entry kept but
// hidden, the 65 % double click; the window properties dialog 7002. Screenshots.

#include "plan_view/gui/PlanDialoger.h"

#include "cross_section/model/road_profile/Vegprofil.h"
#include "platform/Text.h"
#include "tests/support/PslText.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/attributes/PennDialog.h"
#include "ui/gui/attributes/PropertyButton.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

const platform::Colour kRoed = platform::RGB(255, 0, 0);
const platform::Colour kBlaa = platform::RGB(0, 0, 255);

std::filesystem::path Bilde(QWidget* w, const std::string& navn) {
    const auto dir = tavo::test::artifactDir() / "horisontalplan";
    std::filesystem::create_directories(dir);
    const auto fil = dir / (navn + ".png");
    w->grab().save(QString::fromStdString(fil.string()));
    return fil;
}

void Klikk(QWidget* dialog, int id) {
    auto* b = qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(dialog, id));
    ASSERT_NE(b, nullptr) << id;
    QTest::mouseClick(b, Qt::LeftButton);
}

TEST(HorisontalplanTegnerDlg, LayersAndPenInAndOutCulvertsKept) {
    HorisontalplanTegner t;
    t.alternativer = 0x25;  // map, cross-sections, culverts
    t.GiTverrprofilpenn() = Penn(kRoed, 2);
    HorisontalplanTegnerDlg dlg(t, nullptr);
    dlg.SkrivTilDialog(t);
    dlg.show();
    Bilde(&dlg, "dialog-7001");
    EXPECT_TRUE(dlg.Avkryssing(HorisontalplanTegnerDlg::kKart)->isChecked());
    EXPECT_FALSE(dlg.Avkryssing(HorisontalplanTegnerDlg::kSenterlinje)->isChecked());
    EXPECT_TRUE(dlg.Avkryssing(HorisontalplanTegnerDlg::kTverrprofiler)->isChecked());
    // No control the user cannot use: every check box and button of the dialog is
    // enabled, and none offers culverts.
    for (QCheckBox* c : dlg.findChildren<QCheckBox*>()) {
        EXPECT_TRUE(c->isEnabled()) << c->text().toStdString();
        EXPECT_FALSE(c->text().contains(QStringLiteral("Stikkrenner")));
    }
    for (QPushButton* b : dlg.findChildren<QPushButton*>())
        if (b->isVisibleTo(&dlg)) {
            EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
        }
    EXPECT_TRUE(dlg.Tverrprofilpenn()->isEnabled());
    EXPECT_EQ(dlg.Tverrprofilpenn()->penn, Penn(kRoed, 2));
    // Unticking the cross-sections disables their pen.
    QTest::mouseClick(dlg.Avkryssing(HorisontalplanTegnerDlg::kTverrprofiler), Qt::LeftButton);
    EXPECT_FALSE(dlg.Tverrprofilpenn()->isEnabled());
    dlg.Avkryssing(HorisontalplanTegnerDlg::kSenterlinje)->setChecked(true);
    dlg.Tverrprofilpenn()->SettPenn(Penn(kBlaa, 3));
    dlg.LesFraDialog(t);
    // Bits 0 and 1 now, 2 off; 5 as it was.
    EXPECT_EQ(t.alternativer, 0x23u);
    EXPECT_EQ(t.GiTverrprofilpenn(), Penn(kBlaa, 3));
}

// The construction settings changed through "..." and confirmed there, then Avbryt
// on the plan dialog: the plan drawer keeps its construction drawer; OK takes it.
TEST(HorisontalplanTegnerDlg, ASubDialogsChangeGoesOnlyWithTheOuterOk) {
    HorisontalplanTegner t;
    const std::string foer = testsupport::PslOf(t);
    HorisontalplanTegnerDlg dlg(t, nullptr);
    dlg.SkrivTilDialog(t);
    modaltest::VedNesteModal([](QWidget* w) {
        auto* intervall = dynamic_cast<tkl::owl::TFloatSpinEdit*>(tkl::owl::GetDlgItem(w, KonstruksjonTegnerDlg::kIntervall));
        ASSERT_NE(intervall, nullptr);
        intervall->SetValue(25);
        Bilde(w, "dialog-20500");
        Klikk(w, 1);
    });
    dlg.EvCommand(HorisontalplanTegnerDlg::kKonstruksjonDlg);
    EXPECT_EQ(dlg.KonstruksjonKopi().GiIntervall(), 25.0);
    EXPECT_EQ(testsupport::PslOf(t), foer) << "the drawer changed before the outer OK";
    dlg.LesFraDialog(t);
    EXPECT_EQ(t.GiKonstruksjonTegner().GiIntervall(), 25.0);
}

class KonstruksjonDlg : public ::testing::Test {
protected:
    void SetUp() override {
        t.SettPenn(4, Penn(kRoed, 1), true);
        t.SettPenn(17, Penn(kBlaa, 2), true);
        t.SettPenn(23, Penn(kRoed, 3), false);
    }
    KonstruksjonTegner t;

    // Answers the entry dialog the next command opens as a user would: notes the
    // theme and pen it offers, picks a theme (and a pen, when given) and presses OK,
    // or Avbryt when `ok` is false.
    struct Post {
        int tilbudt = -1;
        Penn tilbudtPenn;
        bool vist = false;
    };
    static void SvarPost(Post& post, int tema, std::optional<Penn> penn = {}, bool ok = true) {
        modaltest::VedNesteModal([&post, tema, penn, ok](QWidget* w) {
            auto* d = dynamic_cast<konstruksjondlg::TemakodeTegnerPostDlg*>(w);
            ASSERT_NE(d, nullptr);
            post.vist = true;
            post.tilbudt = d->Tema()->currentIndex();
            post.tilbudtPenn = d->PennKnapp()->penn;
            d->Tema()->setCurrentIndex(tema);
            if (penn) d->PennKnapp()->SettPenn(*penn);
            d->EvCommand(ok ? StandardDialog::IDOK : StandardDialog::IDCANCEL);
        });
    }
};

TEST_F(KonstruksjonDlg, ShowsTheDrawerAndEnables) {
    t.SettAlternativ(KonstruksjonTegner::kUspesifiserte, false);
    t.SettAlternativ(KonstruksjonTegner::kSymbolikk, false);
    KonstruksjonTegnerDlg dlg(t, nullptr);
    dlg.SkrivTilDialog(t);
    dlg.show();
    Bilde(&dlg, "dialog-20500-tema");
    ASSERT_EQ(dlg.Liste()->count(), 3);
    EXPECT_EQ(dlg.Liste()->currentRow(), 0);
    EXPECT_EQ(dlg.Liste()->item(2)->checkState(), Qt::Unchecked);
    // Own pens (bit 2 set): the standard pen off while 106 is unticked too.
    EXPECT_FALSE(dlg.Standardpenn()->isEnabled());
    EXPECT_FALSE(dlg.Symbolpenn()->isEnabled());
    EXPECT_FALSE(dlg.Intervall()->isEnabled());
    QTest::mouseClick(dlg.Avkryssing(KonstruksjonTegnerDlg::kBrukStandard), Qt::LeftButton);
    EXPECT_TRUE(dlg.Standardpenn()->isEnabled());
    QTest::mouseClick(dlg.Avkryssing(KonstruksjonTegnerDlg::kSymbolikk), Qt::LeftButton);
    EXPECT_TRUE(dlg.Symbolpenn()->isEnabled());
    EXPECT_TRUE(dlg.Intervall()->isEnabled());
    dlg.LesFraDialog(t);
    EXPECT_EQ(t.alternativer, 1u);  // hatching on, standard pen for all, no unlisted themes
}

TEST_F(KonstruksjonDlg, SlettAtTheEndAndOnTheOnlyEntry) {
    KonstruksjonTegnerDlg dlg(t, nullptr);
    dlg.SkrivTilDialog(t);
    dlg.Liste()->setCurrentRow(2);
    dlg.CmSlett();
    ASSERT_EQ(dlg.Liste()->count(), 2);
    EXPECT_EQ(dlg.Liste()->currentRow(), 1);
    EXPECT_EQ(dlg.Kopi().GiTabell().size(), 2u);
    dlg.CmSlett();
    dlg.CmSlett();
    EXPECT_EQ(dlg.Liste()->count(), 0);
    EXPECT_FALSE(dlg.Knapp(KonstruksjonTegnerDlg::kSlett)->isEnabled());
    EXPECT_FALSE(dlg.Knapp(KonstruksjonTegnerDlg::kEndre)->isEnabled());
    EXPECT_EQ(t.GiTabell().size(), 3u) << "the drawer changes only at OK";
    dlg.LesFraDialog(t);
    EXPECT_TRUE(t.GiTabell().empty());
}

TEST_F(KonstruksjonDlg, NyOverAnEntryAndOnANewTheme) {
    KonstruksjonTegnerDlg dlg(t, nullptr);
    dlg.SkrivTilDialog(t);
    // The hidden CL entry selected; Ny picks theme 4 (there already) with a new pen.
    dlg.Liste()->setCurrentRow(2);
    Post post;
    SvarPost(post, 4, Penn(kBlaa, 7));
    dlg.CmNy();
    EXPECT_EQ(post.tilbudt, 23);
    EXPECT_EQ(dlg.Liste()->count(), 3);
    EXPECT_EQ(*dlg.Kopi().FinnPost(4), (KonstruksjonTegner::Post{Penn(kBlaa, 7), true}));
    // Nothing selected: CL and a black pen are offered; a new theme gets an item.
    dlg.Liste()->setCurrentItem(nullptr);
    post = {};
    SvarPost(post, 6);
    dlg.CmNy();
    EXPECT_EQ(post.tilbudt, 23);
    EXPECT_EQ(post.tilbudtPenn, Penn(platform::PS_SOLID, platform::RGB(0, 0, 0), 0));
    ASSERT_EQ(dlg.Liste()->count(), 4);
    ASSERT_NE(dlg.Liste()->currentItem(), nullptr);
    EXPECT_EQ(platform::fromQt(dlg.Liste()->currentItem()->text()), Vegprofil::TemakodeNavn(6));
    // Avbryt in the entry dialog changes nothing.
    post = {};
    SvarPost(post, 12, {}, false);
    dlg.CmNy();
    EXPECT_TRUE(post.vist);
    EXPECT_EQ(dlg.Liste()->count(), 4);
}

TEST_F(KonstruksjonDlg, AnUncheckedEntryIsKeptButHidden) {
    KonstruksjonTegnerDlg dlg(t, nullptr);
    dlg.SkrivTilDialog(t);
    dlg.Liste()->item(0)->setCheckState(Qt::Unchecked);
    dlg.LesFraDialog(t);
    ASSERT_NE(t.FinnPost(4), nullptr);
    EXPECT_FALSE(t.FinnPost(4)->vises);
    EXPECT_EQ(t.VelgPenn(4), nullptr);
}

// A double click on the pen sample opens the pen dialog; on the text, the entry dialog.
TEST_F(KonstruksjonDlg, DoubleClickOnThePenOrTheText) {
    KonstruksjonTegnerDlg dlg(t, nullptr);
    dlg.SkrivTilDialog(t);
    dlg.resize(500, 360);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QListWidget* liste = dlg.Liste();
    const QRect rad = liste->visualItemRect(liste->item(0));
    bool pennDialog = false;
    modaltest::VedNesteModal([&](QWidget* w) {
        pennDialog = dynamic_cast<PennDialog*>(w) != nullptr;
        Klikk(w, 2);
    });
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {},
                       QPoint(static_cast<int>(liste->viewport()->width() * 0.8), rad.center().y()));
    EXPECT_TRUE(pennDialog);
    Post post;
    SvarPost(post, 4, {}, false);
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {},
                       QPoint(static_cast<int>(liste->viewport()->width() * 0.3), rad.center().y()));
    EXPECT_TRUE(post.vist);
    EXPECT_EQ(post.tilbudt, 4);
}

TEST(TemakodeTegnerPostDlg, ThemesInIndexOrderAndOk) {
    int indeks = 17;
    Penn penn(kRoed, 2);
    konstruksjondlg::TemakodeTegnerPostDlg dlg(nullptr, indeks, penn);
    ASSERT_EQ(dlg.Tema()->count(), 24);
    EXPECT_EQ(platform::fromQt(dlg.Tema()->itemText(23)), "CL");
    EXPECT_EQ(platform::fromQt(dlg.Tema()->currentText()), Vegprofil::TemakodeNavn(17));
    dlg.show();
    Bilde(&dlg, "dialog-20501");
    dlg.Tema()->setCurrentIndex(4);
    dlg.PennKnapp()->SettPenn(Penn(kBlaa, 1));
    dlg.EvCommand(2);
    EXPECT_EQ(indeks, 17);
    EXPECT_EQ(penn, Penn(kRoed, 2));
    konstruksjondlg::TemakodeTegnerPostDlg igjen(nullptr, indeks, penn);
    igjen.Tema()->setCurrentIndex(4);
    igjen.PennKnapp()->SettPenn(Penn(kBlaa, 1));
    igjen.EvCommand(1);
    EXPECT_EQ(indeks, 4);
    EXPECT_EQ(penn, Penn(kBlaa, 1));
}

TEST(HorisontalplanVinduEgenskaperDlg, ThePlanDrawerThroughItsButton) {
    HorisontalplanVinduEgenskaper e;
    e.SettStandard();
    HorisontalplanVinduEgenskaperDlg dlg(e, nullptr);
    dlg.SkrivTilDialog(e);
    dlg.show();
    Bilde(&dlg, "dialog-7002");
    modaltest::VedNesteModal([](QWidget* w) {
        auto* kart = qobject_cast<QCheckBox*>(tkl::owl::GetDlgItem(w, HorisontalplanTegnerDlg::kKart));
        ASSERT_NE(kart, nullptr);
        kart->setChecked(false);
        Klikk(w, 1);
    });
    dlg.EvCommand(HorisontalplanVinduEgenskaperDlg::kTegner);
    EXPECT_TRUE(e.tegner.alternativer & 1u) << "changed before OK";
    dlg.LesFraDialog(e);
    EXPECT_FALSE(e.tegner.alternativer & 1u);
}

}  // namespace
