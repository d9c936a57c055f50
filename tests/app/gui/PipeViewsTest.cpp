// The pipe and culvert windows in the running program, as a new user meets them:
// Vis/Ledninger opens the sheets; a pipe is added, points are typed in a chain and
// read back with their computed gradient; Ctrl+PgDn steps the sheets; Ctrl+I opens
// the pipe list beside them; Vis/Stikkrenner takes a culvert and a slope in per
// mille; each step is undone and redone from the edit menu, and the saved history
// replays on the project as it was.

#include "app/gui/Visninger.h"
#include "ui/gui/services/Visningsregister.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "pipes/gui/KnekkDlg.h"
#include "pipes/gui/LedningDlg.h"
#include "pipes/gui/LedningListeView.h"
#include "pipes/gui/LedningerView.h"
#include "pipes/gui/StikkrenneDlg.h"
#include "pipes/gui/StikkrenneView.h"
#include "project/document/Parsell.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/support/PslText.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/NoteTab.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <utility>

namespace {

namespace fs = std::filesystem;

class PipeViewsTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        RegistrerProgrammetsVisninger();
        HverKommandoEtSteg();
        const fs::path eksempel = Eksempel();
        Start("\"" + eksempel.string() + "\"");
        ASSERT_NE(app_->GiParsell(), nullptr);
    }
    void Vis(const char* tekst) {
        QMenu* vis = Meny("&Vis");
        emit vis->aboutToShow();
        QAction* a = Punkt(vis, tekst);
        ASSERT_NE(a, nullptr) << tekst;
        ASSERT_TRUE(a->isEnabled()) << tekst;
        a->trigger();
    }
    void Rediger(const char* tekst) {
        QMenu* r = Meny("&Rediger");
        emit r->aboutToShow();
        QAction* a = Punkt(r, tekst);
        ASSERT_TRUE(a && a->isEnabled()) << tekst;
        a->trigger();
    }
    template <class V>
    V* Visning() {
        for (QMdiSubWindow* b : Frame()->Klient()->subWindowList())
            if (auto* v = dynamic_cast<V*>(b->widget())) return v;
        return nullptr;
    }
    // A key where the focus is, with the main window active as the user leaves it.
    void Tast(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QApplication::setActiveWindow(Frame());
        w->setFocus();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, static_cast<Qt::Key>(key), mods);
    }
    static void Skriv(QWidget* dlg, int id, const char* tekst) {
        static_cast<QLineEdit*>(tkl::owl::GetDlgItem(dlg, id))->setText(platform::toQt(tekst));
    }
    static void Trykk(QWidget* dlg, int id) { static_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, id))->click(); }
    std::string Kropp() const {
        std::ostringstream tekst;
        PSL::TOStream_PSL out(tekst);
        app_->GiParsell()->Skriv(out);
        return tekst.str();
    }
    platform::ScriptedMessageBoxes bokser;
};

}  // namespace

TEST_F(PipeViewsTest, SheetsListAndCulvertsFromTheViewMenu) {
    const std::string foer = Kropp();
    Ledninger& ledninger = *app_->GiParsell()->GiLedninger();
    const unsigned antall = ledninger.GiAntall();

    Vis("L&edninger");
    LedningerView* ark = Visning<LedningerView>();
    ASSERT_NE(ark, nullptr);
    EXPECT_EQ(ark->Faner()->count(), static_cast<int>(antall));

    // A new pipe by Ctrl+N: its sheet is added and shown.
    Tast(ark, Qt::Key_N, Qt::ControlModifier);
    auto* ny = ark->findChild<LedningTilfoeyDlg*>();
    ASSERT_NE(ny, nullptr);
    Skriv(ny, LedningDlg::kNavn, "Spillvann 2");
    Skriv(ny, LedningDlg::kKategori, "Spillvannsledning");
    Trykk(ny, StandardDialog::IDOK);
    ny->close();
    ASSERT_EQ(ledninger.GiAntall(), antall + 1);
    ark->Faner()->SetSel(static_cast<int>(antall));
    ASSERT_NE(ark->Tabell(), nullptr);
    EXPECT_EQ(ark->Tabell()->GiLedning().GiNavn(), "Spillvann 2");

    // Points in a chain with Ctrl+T.
    Tast(ark->Tabell(), Qt::Key_T, Qt::ControlModifier);
    auto* punkt = ark->Tabell()->findChild<KnekkTilfoeyDlg*>();
    ASSERT_NE(punkt, nullptr);
    static_cast<QAbstractButton*>(punkt->Kontroll(KnekkDlg::kPaafoelgende))->setChecked(true);
    for (auto [s, h] : {std::pair{"100", "98,5"}, {"150", "98"}, {"220", "97,3"}}) {
        Skriv(punkt, KnekkDlg::kProfilnummer, s);
        Skriv(punkt, KnekkDlg::kHoeydePaafoelgende, h);
        Trykk(punkt, StandardDialog::IDOK);
    }
    punkt->close();
    const Ledning& l = ledninger.Element(antall);
    ASSERT_EQ(l.GiAntall(), 3u);
    EXPECT_EQ(ark->Tabell()->GetCellText(0, 11), "10.00");  // 0.5 m over 50 m
    EXPECT_EQ(ark->Tabell()->GetCellText(2, 11), "");

    // Ctrl+PgUp steps back a sheet; Ctrl+I opens the pipe list beside the sheets.
    Tast(ark->Tabell(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(ark->Faner()->GetSel(), static_cast<int>(antall) - 1);
    Tast(ark, Qt::Key_I, Qt::ControlModifier);
    LedningListeView* liste = Visning<LedningListeView>();
    ASSERT_NE(liste, nullptr);
    liste->SetCellText(static_cast<int>(antall), 2, "j");
    EXPECT_TRUE(ledninger.Element(antall).ErTrykkledning());

    // A culvert and its slope in per mille.
    Vis("Sti&kkrenner");
    StikkrenneView* renner = Visning<StikkrenneView>();
    ASSERT_NE(renner, nullptr);
    Stikkrenner& stikkrenner = *app_->GiParsell()->GiStikkrenner();
    const unsigned renneAntall = stikkrenner.GiAntall();
    Tast(renner, Qt::Key_T, Qt::ControlModifier);
    auto* renne = renner->findChild<StikkrenneTilfoeyDlg*>();
    ASSERT_NE(renne, nullptr);
    Skriv(renne, StikkrenneDlg::kProfilnummer, "555");
    Skriv(renne, StikkrenneDlg::kHoeydeInn, "101,2");
    Skriv(renne, StikkrenneDlg::kLengde, "12");
    Skriv(renne, StikkrenneDlg::kDimensjon, "800");
    Trykk(renne, StandardDialog::IDOK);
    renne->close();
    ASSERT_EQ(stikkrenner.GiAntall(), renneAntall + 1);
    unsigned ny555 = 0;
    while (stikkrenner.Element(ny555).GiProfilnummer() != 555.0) ++ny555;
    renner->SetCellText(static_cast<int>(ny555), 4, "5");
    EXPECT_DOUBLE_EQ(stikkrenner.Element(ny555).GiFall(), 0.005);
    EXPECT_TRUE(bokser.Shown().empty());

    // Undone step by step from the edit menu, and redone; the history replays.
    Action::History& h = *Action::GlobalHistory::Instance();
    const std::size_t steg = h.Position();
    ASSERT_EQ(steg, 7u);  // pipe, three points, pressure, culvert, slope
    const std::string etter = Kropp();
    const std::string lagret = testsupport::PslOf(h);
    for (std::size_t i = 0; i < steg; ++i) Rediger("&Angre");
    EXPECT_EQ(Kropp(), foer);
    for (std::size_t i = 0; i < steg; ++i) Rediger("&Gjør om");
    EXPECT_EQ(Kropp(), etter);
    h.Undo(static_cast<unsigned>(steg));
    Action::History lest;
    testsupport::ReadPslInto(lest, lagret);
    for (std::size_t i = 0; i < lest.Position(); ++i) lest.At(i).Do();
    EXPECT_EQ(Kropp(), etter);
    modaltest::Bilde(ark, "app-ledninger");
}

// A point typed in Tilføy kum/knekk as a manhole, its "Kum" box then cleared: a plain
// point. Its grey manhole fields still show what was typed, and none of it is stored:
// the point has no manhole number, diameter, top or bottom height.
TEST_F(PipeViewsTest, TheGreyManholeFieldsOfAPlainPointAreNotStored) {
    Vis("L&edninger");
    LedningerView* ark = Visning<LedningerView>();
    ASSERT_NE(ark, nullptr);
    ASSERT_NE(ark->Tabell(), nullptr);
    const Ledning& l = ark->Tabell()->GiLedning();
    const unsigned foer = l.GiAntall();
    Tast(ark->Tabell(), Qt::Key_T, Qt::ControlModifier);
    auto* punkt = ark->Tabell()->findChild<KnekkTilfoeyDlg*>();
    ASSERT_NE(punkt, nullptr);
    auto* kum = static_cast<QAbstractButton*>(punkt->Kontroll(KnekkDlg::kKum));
    kum->setChecked(true);
    // A station far beyond the sample's points.
    Skriv(punkt, KnekkDlg::kProfilnummer, "9876");
    const std::pair<int, const char*> kumfelt[] = {{KnekkDlg::kNummer, "K7"},
                                                   {KnekkDlg::kDiameter, "1000"},
                                                   {KnekkDlg::kHoeydeTopp, "101,5"},
                                                   {KnekkDlg::kHoeydeBunn, "98,25"}};
    for (const auto& [felt, tekst] : kumfelt) Skriv(punkt, felt, tekst);
    kum->setChecked(false);
    for (const auto& [felt, tekst] : kumfelt) {
        EXPECT_FALSE(punkt->Kontroll(felt)->isEnabled()) << tekst;
        EXPECT_EQ(platform::fromQt(static_cast<QLineEdit*>(punkt->Kontroll(felt))->text()), tekst);
    }
    Trykk(punkt, StandardDialog::IDOK);
    punkt->close();
    EXPECT_TRUE(bokser.Shown().empty());
    ASSERT_EQ(l.GiAntall(), foer + 1);
    unsigned ny = 0;
    while (ny < l.GiAntall() && l.Element(ny).GiProfilnummer() != 9876.0) ++ny;
    ASSERT_LT(ny, l.GiAntall());
    const Ledningsknekk& k = l.Element(ny);
    EXPECT_FALSE(k.ErKum());
    EXPECT_EQ(k.GiNummer(), "");
    EXPECT_EQ(k.GiDiameter(), 0);
    EXPECT_EQ(k.GiHoeydeTopp(), 0.0);
    EXPECT_EQ(k.GiHoeydeBunn(), 0.0);
}
