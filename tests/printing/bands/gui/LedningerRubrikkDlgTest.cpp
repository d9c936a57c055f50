// The pipe band dialogs offscreen, by real clicks and keys: the category list from
// the collection, the options and their enabling, "Ny" on a selected line, "Endre"
// to another entry's name keeping one line per entry, "Slett" of the last line,
// OK and Avbryt; the small dialog's prefix choice of a category.

#include "printing/bands/gui/LedningerRubrikkDlg.h"
#include "tests/printing/bands/support/BandTestSupport.h"
#include "tests/ui/gui/support/ModalScript.h"

#include "platform/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace bandtest;

namespace {

// Fixture whose band holds two categories: "Vannledning", active with a red pen of width 4, and
// "Overvannsledning", inactive with a default template. The differing pen and state let a test
// tell which entry survived an edit. A test registers its script with VedNesteModal before the
// call that opens the dialog, because Execute returns only when the script has closed it.
struct Dialog : ::testing::Test {
    LedningerRubrikk rubrikk{4, nullptr};
    void SetUp() override {
        LedningRubrikk a;
        a.hoeydepenn = Penn(platform::RGB(255, 0, 0), 4);
        rubrikk.SettRubrikk("Vannledning", a);
        rubrikk.SettRubrikk("Overvannsledning", LedningRubrikk());
        rubrikk.GiKategorier()["Overvannsledning"].aktiv = false;
    }
    // Answers the entry dialog ("Tilordning av tegnealternativer for ledningsrubrikk")
    // that the next button opens as a user would: notes the category it offers, lets
    // `svar` change the category text and the template, and presses OK.
    static void SvarPost(std::string& tilbudt, std::function<void(QComboBox&, LedningRubrikk&)> svar) {
        // `svar` is captured by copy because the script runs after SvarPost has returned.
        // `tilbudt` is captured by reference, so the caller's string must live until the entry
        // dialog has closed.
        modaltest::VedNesteModal([&tilbudt, svar](QWidget* w) {
            auto* d = dynamic_cast<LedningRubrikkPostDlg*>(w);
            ASSERT_NE(d, nullptr);
            // Read before `svar` runs, so this is the dialog's own proposal and not the text the
            // test puts in.
            tilbudt = platform::fromQt(d->Kategori()->currentText());
            svar(*d->Kategori(), d->Tegner()->mal);
            d->EvCommand(StandardDialog::IDOK);
        });
    }
    // Turns each line into its text plus "+" when checked and "-" otherwise, so one vector
    // comparison covers names, order and check marks.
    static std::vector<std::string> Linjer(QListWidget* l) {
        std::vector<std::string> v;
        for (int i = 0; i < l->count(); ++i)
            v.push_back(platform::fromQt(l->item(i)->text()) + (l->item(i)->checkState() == Qt::Checked ? "+" : "-"));
        return v;
    }
    // Clicks a check box 6 pixels from its left edge, on the box itself, since the middle of a
    // wide one can lie outside the part that reacts. Other controls are clicked in the middle.
    static void Klikk(QWidget* w) {
        const QPoint p = qobject_cast<QCheckBox*>(w) ? QPoint(6, w->height() / 2) : w->rect().center();
        QTest::mouseClick(w, Qt::LeftButton, {}, p);
    }
};

}  // namespace

TEST_F(Dialog, ShowsTheCategoriesAndTheOptions) {
    // Switched off before the dialog opens, so the check after OK shows that the dialog hands back
    // an option that was already off.
    rubrikk.SettAlternativ(LedningerRubrikk::kEgneMaler, false);
    LedningerRubrikkDlg dlg(rubrikk, nullptr);
    modaltest::VedNesteModal([&](QWidget* w) {
        modaltest::Bilde(w, "rubrikker-for-ledninger");
        EXPECT_EQ(Linjer(dlg.Liste()), (std::vector<std::string>{"Overvannsledning-", "Vannledning+"}));
        EXPECT_EQ(dlg.Liste()->currentRow(), 0);
        auto* uspes = static_cast<QCheckBox*>(dlg.Kontroll(106));
        auto* alle = static_cast<QCheckBox*>(dlg.Kontroll(107));
        EXPECT_TRUE(uspes->isChecked());
        EXPECT_TRUE(alle->isChecked());
        Klikk(uspes);
        Klikk(alle);
        EXPECT_FALSE(dlg.Kontroll(1009)->isEnabled());
        EXPECT_FALSE(dlg.Kontroll(108)->isEnabled());
        // The second click checks 107 again, which must bring 1009 back. The box thus ends as it
        // began, and only 106 has really changed when OK is pressed.
        Klikk(alle);
        EXPECT_TRUE(dlg.Kontroll(1009)->isEnabled());
        dlg.EvCommand(StandardDialog::IDOK);
    });
    EXPECT_EQ(dlg.Execute(), StandardDialog::IDOK);
    // `alternativer` holds one bit per option, and the constants are bit numbers, hence the shift.
    EXPECT_FALSE(rubrikk.alternativer & (1u << LedningerRubrikk::kUspesifiserte));
    EXPECT_FALSE(rubrikk.alternativer & (1u << LedningerRubrikk::kEgneMaler));
    EXPECT_EQ(rubrikk.GiId(), 4);
}

TEST_F(Dialog, NewOnASelectedLineReplacesItsTemplate) {
    std::string startnavn;
    LedningerRubrikkDlg dlg(rubrikk, nullptr);
    modaltest::VedNesteModal([&](QWidget*) {
        // Row 1 is "Vannledning", the entry with the red pen, so "Ny" starts from a copy of that
        // template.
        dlg.Liste()->setCurrentRow(1);
        // The answer to the inner dialog is registered before the click on 103 that opens it. That
        // click returns only when the inner dialog is closed, so the line count below already
        // shows the result.
        SvarPost(startnavn, [](QComboBox& kategori, LedningRubrikk& mal) {
            // The name typed is one the band already has, so the entry is replaced and the count
            // stays at 2.
            kategori.setEditText("Vannledning");
            mal.skrift.SettHoeyde(44);
        });
        Klikk(dlg.Kontroll(103));
        EXPECT_EQ(dlg.Liste()->count(), 2);
        dlg.EvCommand(StandardDialog::IDOK);
    });
    dlg.Execute();
    // rfind with position 0 tests for a prefix: the name offered must begin with "Vannledning" but
    // may have something after it.
    EXPECT_EQ(startnavn.rfind("Vannledning", 0), 0u) << startnavn;
    EXPECT_EQ(rubrikk.GiKategorier().at("Vannledning").mal.skrift.GiHoeyde(), 44);
    // The red pen came along with the copy.
    EXPECT_EQ(rubrikk.GiKategorier().at("Vannledning").mal.hoeydepenn.GiFarge(), platform::RGB(255, 0, 0));
}

TEST_F(Dialog, RenamingToAnotherEntrysNameKeepsOneLinePerEntry) {
    LedningerRubrikkDlg dlg(rubrikk, nullptr);
    modaltest::VedNesteModal([&](QWidget*) {
        dlg.Liste()->setCurrentRow(1);
        std::string tilbudt;
        // Row 1, "Vannledning", takes the name of the entry on row 0, so two entries compete for
        // one name.
        SvarPost(tilbudt, [](QComboBox& kategori, LedningRubrikk&) { kategori.setEditText("Overvannsledning"); });
        Klikk(dlg.Kontroll(13));
        // The "+" comes from the renamed entry, as the old "Overvannsledning" was unchecked. The
        // active flag and the red pen checked after OK confirm that the renamed entry won.
        EXPECT_EQ(Linjer(dlg.Liste()), (std::vector<std::string>{"Overvannsledning+"}));
        dlg.EvCommand(StandardDialog::IDOK);
    });
    dlg.Execute();
    ASSERT_EQ(rubrikk.GiKategorier().size(), 1u);
    EXPECT_TRUE(rubrikk.GiKategorier().at("Overvannsledning").aktiv);
    EXPECT_EQ(rubrikk.GiKategorier().at("Overvannsledning").mal.hoeydepenn.GiFarge(), platform::RGB(255, 0, 0));
}

TEST_F(Dialog, DeletingTheLastLineSelectsTheNewLastAndCancelKeepsAll) {
    LedningerRubrikkDlg dlg(rubrikk, nullptr);
    modaltest::VedNesteModal([&](QWidget*) {
        dlg.Liste()->setCurrentRow(1);
        Klikk(dlg.Kontroll(12));
        EXPECT_EQ(dlg.Liste()->count(), 1);
        // The selection must move to row 0 by itself, because the next click on 12 deletes the
        // selected line without the test choosing one.
        EXPECT_EQ(dlg.Liste()->currentRow(), 0);
        Klikk(dlg.Kontroll(12));
        // With the list empty there is nothing to delete or change, so both buttons must be off.
        EXPECT_FALSE(dlg.Kontroll(12)->isEnabled());
        EXPECT_FALSE(dlg.Kontroll(13)->isEnabled());
        // The sample part with no line selected: nothing.
        dlg.DobbeltKlikk(0.8);
        dlg.EvCommand(StandardDialog::IDCANCEL);
    });
    EXPECT_EQ(dlg.Execute(), StandardDialog::IDCANCEL);
    // Both lines were deleted in the dialog, yet the band still has its two entries: the deletions
    // reach it only through OK.
    EXPECT_EQ(rubrikk.GiKategorier().size(), 2u);
}

TEST(LedningRubrikkPostDlg, APrefixChoosesTheLongerCategory) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    std::string navn = "Spillvann";
    LedningRubrikk mal;
    LedningRubrikkPostDlg dlg(nullptr, navn, mal);
    modaltest::VedNesteModal([&](QWidget*) {
        modaltest::Bilde(&dlg, "ledningsrubrikk-post");
        EXPECT_EQ(platform::fromQt(dlg.Kategori()->currentText()), "Spillvannsledning");
        dlg.EvCommand(StandardDialog::IDOK);
    });
    EXPECT_EQ(dlg.Execute(), StandardDialog::IDOK);
    // The dialog takes `navn` by reference, and OK writes the full category back over the prefix
    // passed in.
    EXPECT_EQ(navn, "Spillvannsledning");
}
