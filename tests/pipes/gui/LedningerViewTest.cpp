// The pipe sheets: tabs and point table following the pipes document, the pipe
// commands (new, remove, properties, move and copy with their place dialog),
// the computed columns' empty ends, cells edited in place, and the nearest point of
// a received station.

#include "core/action/History.h"
#include "pipes/gui/LedningDlg.h"
#include "pipes/gui/LedningerView.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "tests/pipes/support/PipesTestSupport.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/NoteTab.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace pipetest;

namespace {

class LedningerViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Action::GlobalHistory::Instance()->Clear();
        Action::GlobalHistory::Instance()->SetTickSource([] {
            static std::uint32_t t = 0;
            return t += 10000;
        });
        ref.ledninger = &d;
        d.SettHorisontalkurvatur(h.get());
    }
    void TearDown() override {
        view.reset();
        Action::GlobalHistory::Instance()->Clear();
        Action::GlobalHistory::Instance()->SetTickSource({});
    }
    void Aapne() {
        view = std::make_unique<::LedningerView>(d);
        view->resize(980, 400);
        view->show();
    }
    std::vector<std::string> Faner() const {
        std::vector<std::string> f;
        for (int i = 0; i < view->Faner()->count(); ++i) f.push_back(platform::fromQt(view->Faner()->tabText(i)));
        return f;
    }
    // Runs a pipe command; `velg` picks the place in the place dialog (-1: OK as it is).
    void Plasser(int kommando, int velg) {
        modaltest::VedNesteModal([velg](QWidget* w) {
            auto* liste = static_cast<QListWidget*>(tkl::owl::GetDlgItem(w, 1001));
            if (velg >= 0) liste->setCurrentRow(velg);
            static_cast<QPushButton*>(tkl::owl::GetDlgItem(w, StandardDialog::IDOK))->click();
        });
        view->ProcessCommand(kommando);
    }

    std::unique_ptr<Horisontalkurvatur> h = RettOgBue();
    Ledninger d;
    Referanser ref;
    PersistentReference::ScopedMaster master{ref};
    platform::ScriptedMessageBoxes bokser;
    std::unique_ptr<::LedningerView> view;
};

}  // namespace

TEST_F(LedningerViewTest, NoPipesHidesTheSheetsAndNewStillWorks) {
    Aapne();
    EXPECT_FALSE(view->Faner()->isVisible());
    EXPECT_EQ(view->Tabell(), nullptr);
    platform::CommandEnabler ce(::LedningerView::CM_FJERNLEDNING);
    view->ProcessEnabler(ce);
    EXPECT_FALSE(ce.Enabled());
    view->ProcessCommand(::LedningerView::CM_NYLEDNING);
    auto* dlg = view->findChild<LedningTilfoeyDlg*>();
    ASSERT_NE(dlg, nullptr);
    static_cast<QLineEdit*>(dlg->Kontroll(LedningDlg::kNavn))->setText("OV1");
    static_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, StandardDialog::IDOK))->click();
    EXPECT_EQ(Faner(), (std::vector<std::string>{"OV1"}));
    EXPECT_TRUE(view->Faner()->isVisible());
    ASSERT_NE(view->Tabell(), nullptr);
    EXPECT_EQ(platform::fromQt(view->windowTitle()), "Ledning: OV1");
}

TEST_F(LedningerViewTest, SheetsFollowTheDocumentAndTheCommands) {
    NyLedning(d, "A");
    NyLedning(d, "B", "Vannledning", {Roer(0, 100.0), Roer(10, 99.0)});
    NyLedning(d, "C");
    Aapne();
    modaltest::Bilde(view.get(), "ledninger");
    view->Faner()->SetSel(1);
    ASSERT_NE(view->Tabell(), nullptr);
    EXPECT_EQ(view->Tabell()->GiLedning().GiNavn(), "B");
    // A pipe removed before the selected one keeps B selected.
    { LedningerHandling::SlettLedning k(d, 0); Action::GlobalHistory::Instance()->Execute(k); }
    EXPECT_EQ(Faner(), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(view->Tabell()->GiLedning().GiNavn(), "B");
    Action::GlobalHistory::Instance()->Undo();
    EXPECT_EQ(view->Tabell()->GiLedning().GiNavn(), "B");
    // Move B to ".": last. Copy A to ".": appended as "A (kopi)".
    Plasser(::LedningerView::CM_FLYTT, 2);
    EXPECT_EQ(Faner(), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(view->Tabell()->GiLedning().GiNavn(), "B");
    view->Faner()->SetSel(0);
    Plasser(::LedningerView::CM_KOPIER, 3);
    EXPECT_EQ(Faner(), (std::vector<std::string>{"A", "C", "B", "A (kopi)"}));
    // The same copy again is refused with its message.
    Plasser(::LedningerView::CM_KOPIER, 3);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, "Ledning med samme navn er allerede registrert!");
    // Removing the selected pipe shows the one that takes its place.
    view->Faner()->SetSel(2);
    view->ProcessCommand(::LedningerView::CM_FJERNLEDNING);
    EXPECT_EQ(Faner(), (std::vector<std::string>{"A", "C", "A (kopi)"}));
    EXPECT_EQ(view->Tabell()->GiLedning().GiNavn(), "A (kopi)");
    view->ProcessCommand(::LedningerView::CM_FORRIGE);
    EXPECT_EQ(view->Faner()->GetSel(), 1);
    view->ProcessCommand(::LedningerView::CM_NESTE);
    EXPECT_EQ(view->Faner()->GetSel(), 2);
}

TEST_F(LedningerViewTest, ComputedColumnsCellsAndTheNearestPoint) {
    NyLedning(d, "A", "Vannledning",
              {Kum(Roer(0, 100.0), "K1", 1000, 102, 99), Roer(20, 99.0), Roer(40, 98.0), Slutt(Roer(60, 97.0))});
    Aapne();
    ::LedningView* t = view->Tabell();
    ASSERT_NE(t, nullptr);
    // Gradient and length of the stretch that starts at a point: none from the last.
    EXPECT_EQ(t->GetCellText(0, 11), "50.00");  // falling 1 m over 20 m
    EXPECT_EQ(t->GetCellText(3, 11), "");
    EXPECT_EQ(t->GetCellText(3, 12), "");
    // Angle and change of direction: not in the first and the last row.
    EXPECT_EQ(t->GetCellText(0, 13), "");
    EXPECT_NE(t->GetCellText(1, 13), "");
    EXPECT_EQ(t->GetCellText(3, 14), "");
    EXPECT_EQ(t->GetCellText(0, 6), "3.00");
    EXPECT_EQ(t->GetCellText(1, 2), "");  // no manhole

    t->SetCellText(0, 2, " ");  // a blank number makes a plain point
    EXPECT_FALSE(d.Element(0).Element(0).ErKum());
    t->SetCellText(1, 9, "");  // a blank dimension ends the pipe there
    EXPECT_FALSE(d.Element(0).Element(1).HarPaafoelgendeLedning());
    t->SetCellText(2, 0, "20");  // a taken station
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, "Kum/knekk er allerede registrert i samme profilnummer!");
    t->SetCellText(2, 4, "x");
    ASSERT_EQ(bokser.Shown().size(), 2u);
    EXPECT_EQ(bokser.Shown()[1].text, "«Topp» må være et tall.");
    Action::GlobalHistory::Instance()->Undo(2);
    EXPECT_TRUE(d.Element(0).Element(0).ErKum());
    EXPECT_TRUE(d.Element(0).Element(1).HarPaafoelgendeLedning());

    struct Case {
        double s;
        int rad;
    };
    for (const Case c : {Case{10, 0}, Case{10.01, 1}, Case{50, 2}, Case{-5, 0}, Case{500, 3}}) {
        SCOPED_TRACE(c.s);
        t->Motta(SyncProfilnummer(c.s));
        EXPECT_EQ(t->GetCurrentRow(), c.rad);
    }
}
