// The pipe drawer dialogs: the enabling of manhole and label controls, the ranges of
// the label distance and angle, OK and Avbryt; the category dialog's working copy
// (Ny, Endre, Slett and double clicks change nothing before OK), its selection
// rules and its two options.

#include "pipes/gui/LedningTegnerDlg.h"
#include "platform/Text.h"
#include "tests/pipes/support/PipesTestSupport.h"
#include "tests/support/PslText.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace pipetest;

namespace {

// A click as the user's (a check box takes mouse clicks only on its box and text).
void Trykk(QWidget* w, int id) { static_cast<QAbstractButton*>(tkl::owl::GetDlgItem(w, id))->click(); }

// Scripts the next modal dialog: `act`, then the button `knapp`.
void Neste(std::function<void(QWidget*)> act, int knapp) {
    modaltest::VedNesteModal([act, knapp](QWidget* w) {
        act(w);
        Trykk(w, knapp);
    });
}

int Kjoer(StandardDialog& dlg, std::function<void(QWidget*)> act, int knapp) {
    Neste(std::move(act), knapp);
    return dlg.Execute();
}

}  // namespace

TEST(LedningTegnerDlgTest, EnablingRangesAndTransfer) {
    LedningTegner t;
    const std::string foer = testsupport::PslOf(t);
    LedningTegnerDlg dlg(t, nullptr);
    EXPECT_EQ(Kjoer(dlg, [](QWidget* w) {
        modaltest::Bilde(w, "dialog5000");
        auto paa = [w](int id) { return tkl::owl::GetDlgItem(w, id)->isEnabled(); };
        // A new drawer draws and labels manholes: everything on.
        EXPECT_TRUE(paa(106) && paa(109) && paa(108) && paa(112));
        Trykk(w, 103);  // no labels
        EXPECT_TRUE(paa(106) && paa(109) && paa(103));
        EXPECT_FALSE(paa(108) || paa(110) || paa(114) || paa(105) || paa(107));
        Trykk(w, 103);
        Trykk(w, 116);  // no manholes: labels off whatever 103 says
        EXPECT_FALSE(paa(106) || paa(109) || paa(103) || paa(108) || paa(110) || paa(1007));
        Trykk(w, 116);
        auto* avstand = static_cast<tkl::owl::TFloatSpinEdit*>(tkl::owl::GetDlgItem(w, 110));
        avstand->SetValue(99);
        avstand->UpDown()->DeltaPos(5);
        EXPECT_LE(avstand->GetValue(), 100.0);  // 99.9 shown without decimals
        avstand->setText("150");  // typed values are taken as they are
        auto* vinkel = static_cast<tkl::owl::TFloatSpinEdit*>(tkl::owl::GetDlgItem(w, 112));
        vinkel->SetValue(-358);
        vinkel->UpDown()->DeltaPos(-5);
        EXPECT_GE(vinkel->GetValue(), -359.0);
        Trykk(w, 105);
    }, StandardDialog::IDCANCEL), StandardDialog::IDCANCEL);
    EXPECT_EQ(testsupport::PslOf(t), foer);

    LedningTegnerDlg ok(t, nullptr);
    EXPECT_EQ(Kjoer(ok, [](QWidget* w) {
        static_cast<tkl::owl::TFloatEdit*>(tkl::owl::GetDlgItem(w, 110))->setText("150");
        static_cast<tkl::owl::TFloatEdit*>(tkl::owl::GetDlgItem(w, 112))->setText("-45");
        Trykk(w, 105);
        Trykk(w, 103);
    }, StandardDialog::IDOK), StandardDialog::IDOK);
    EXPECT_EQ(t.PaaskriftAvstand, 150.0);
    EXPECT_EQ(t.PaaskriftVinkel, -45);
    EXPECT_EQ(t.alternativer & 0xFu, 0b0101u);  // manholes, no labels, diameter on
}

TEST(LedningerTegnerDlgTest, WorkingCopyUntilOk) {
    LedningerTegner t;
    const std::string foer = testsupport::PslOf(t);
    LedningerTegnerDlg dlg(t, nullptr);
    EXPECT_EQ(Kjoer(dlg, [](QWidget* w) {
        auto* d = static_cast<LedningerTegnerDlg*>(w);
        modaltest::Bilde(w, "dialog5001");
        TegnerListe* liste = d->Liste();
        ASSERT_EQ(liste->count(), 4);
        EXPECT_EQ(liste->currentRow(), 0);
        // Ny on a selected row starts from its name; the same name replaces its
        // drawer and adds no row.
        Neste([](QWidget* p) {
            auto* post = static_cast<LedningTegnerPostDlg*>(p);
            modaltest::Bilde(p, "dialog5002");
            EXPECT_EQ(platform::fromQt(post->Kategori()->currentText()), "Overvannsledning");
            LedningTegner ny;
            ny.PaaskriftVinkel = 33;
            post->Tegner()->SettTegner(ny);
        }, StandardDialog::IDOK);
        d->CmNy();
        EXPECT_EQ(liste->count(), 4);
        EXPECT_EQ(d->Kopi().Tegnere.at("Overvannsledning").tegner.PaaskriftVinkel, 33);
        // A new name adds a checked row in order.
        Neste([](QWidget* p) { static_cast<LedningTegnerPostDlg*>(p)->Kategori()->setEditText(platform::toQt("Drensledning")); },
              StandardDialog::IDOK);
        d->CmNy();
        ASSERT_EQ(liste->count(), 5);
        EXPECT_EQ(platform::fromQt(liste->item(0)->text()), "Drensledning");
        EXPECT_EQ(liste->currentRow(), 0);
        // Endre renames; Slett of the last row selects the new last row.
        liste->setCurrentRow(4);
        Neste([](QWidget* p) { static_cast<LedningTegnerPostDlg*>(p)->Kategori()->setEditText(platform::toQt("Trykkavløp")); },
              StandardDialog::IDOK);
        d->CmEndre();
        EXPECT_EQ(d->Kopi().Tegnere.count("Vannledning"), 0u);
        EXPECT_EQ(d->Kopi().Tegnere.count("Trykkavløp"), 1u);
        // Renamed onto another entry's name: one row for the one entry.
        liste->setCurrentRow(0);
        Neste([](QWidget* p) { static_cast<LedningTegnerPostDlg*>(p)->Kategori()->setEditText(platform::toQt("Pumpeledning")); },
              StandardDialog::IDOK);
        d->CmEndre();
        EXPECT_EQ(d->Kopi().Tegnere.count("Drensledning"), 0u);
        int pumpe = 0;
        for (int i = 0; i < liste->count(); ++i) pumpe += platform::fromQt(liste->item(i)->text()) == "Pumpeledning";
        EXPECT_EQ(pumpe, 1);
        EXPECT_EQ(static_cast<std::size_t>(liste->count()), d->Kopi().Tegnere.size());
        liste->setCurrentRow(liste->count() - 1);
        const int n = liste->count();
        d->CmSlett();
        EXPECT_EQ(liste->count(), n - 1);
        EXPECT_EQ(liste->currentRow(), n - 2);
    }, StandardDialog::IDCANCEL), StandardDialog::IDCANCEL);
    EXPECT_EQ(testsupport::PslOf(t), foer);
}

TEST(LedningerTegnerDlgTest, OptionsSelectionAndDoubleClicks) {
    LedningerTegner t;
    t.Tegnere.clear();
    t.SettTegner("Kabel", LedningTegner());
    LedningerTegnerDlg dlg(t, nullptr);
    EXPECT_EQ(Kjoer(dlg, [](QWidget* w) {
        auto* d = static_cast<LedningerTegnerDlg*>(w);
        TegnerListe* liste = d->Liste();
        auto paa = [w](int id) { return tkl::owl::GetDlgItem(w, id)->isEnabled(); };
        // Both options of a new set: unlisted categories drawn, own drawers used.
        EXPECT_TRUE(paa(1009));
        Trykk(w, 106);
        EXPECT_FALSE(paa(1009) || paa(108));
        Trykk(w, 107);
        EXPECT_TRUE(paa(1009));
        // A double click on the sample column opens the drawer dialog, on the name
        // the category dialog.
        const QRect r = liste->visualItemRect(liste->item(0));
        bool tegner = false;
        modaltest::VedNesteModal([&tegner](QWidget* p) {
            tegner = dynamic_cast<LedningTegnerDlg*>(p) != nullptr;
            Trykk(p, StandardDialog::IDCANCEL);
        });
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, QPoint(liste->Skille() + 10, r.center().y()));
        EXPECT_TRUE(tegner);
        bool post = false;
        modaltest::VedNesteModal([&post](QWidget* p) {
            post = dynamic_cast<LedningTegnerPostDlg*>(p) != nullptr;
            Trykk(p, StandardDialog::IDCANCEL);
        });
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, QPoint(10, r.center().y()));
        EXPECT_TRUE(post);
        // The only row removed: nothing selected, Slett and Endre off.
        d->CmSlett();
        EXPECT_EQ(liste->count(), 0);
        EXPECT_FALSE(paa(12) || paa(13));
    }, StandardDialog::IDOK), StandardDialog::IDOK);
    EXPECT_TRUE(t.Tegnere.empty());
    EXPECT_EQ(t.alternativer & 3u, 0u);  // 106 cleared, 107 checked: bit 1 off
}
