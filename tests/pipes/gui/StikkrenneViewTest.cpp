// The culvert table: the outlet height column, per mille slopes, cells refused for
// a taken station or text that is no number, the add and change dialogs, the
// nearest-row rule of the station sync, and every change undone in one step.

#include "core/action/History.h"
#include "pipes/gui/StikkrenneDlg.h"
#include "pipes/gui/StikkrenneView.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "tests/pipes/support/PipesTestSupport.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QPushButton>
#include <QTest>

using namespace pipetest;

namespace {

// Gives each test a table of three culverts at stations 100, 250 and 400, with a shown view over
// it. The history is a global singleton, so it is emptied both before and after each test.
class StikkrenneViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Action::GlobalHistory::Instance()->Clear();
        // Every reading is 10000 above the last, so no two commands share a tick; the tests count
        // on each edit being an undo step of its own. The static counter runs on from test to
        // test.
        Action::GlobalHistory::Instance()->SetTickSource([] {
            static std::uint32_t t = 0;
            return t += 10000;
        });
        ref.stikkrenner = &s;
        // The values are station, inlet height, length, dimension and fall, the fall as a ratio:
        // 0.02 is shown as 20 per mille. The second culvert has length 0 to give an empty outlet
        // cell.
        for (const Stikkrenne& k : {Stikkrenne(100, 50.0, 12.0, 600, 0.02), Stikkrenne(250, 55.0, 0.0, 800, 0.0),
                                    Stikkrenne(400, 60.0, 10.0, 400, 0.01)}) {
            auto e = std::make_unique<Stikkrenne>(k);
            unsigned at = s.GiAntall();
            ASSERT_TRUE(s.Tilfoey(e, at));
        }
        view = std::make_unique<StikkrenneView>(s);
        view->show();
    }
    void TearDown() override {
        // The view goes while the table it was built on still exists.
        view.reset();
        Action::GlobalHistory::Instance()->Clear();
        Action::GlobalHistory::Instance()->SetTickSource({});
    }
    // The cast is unchecked, so id must belong to a push button in w.
    static void Trykk(QWidget* w, int id) {
        QTest::mouseClick(static_cast<QPushButton*>(tkl::owl::GetDlgItem(w, id)), Qt::LeftButton);
    }
    static void Skriv(QWidget* w, int id, const char* t) {
        static_cast<QLineEdit*>(tkl::owl::GetDlgItem(w, id))->setText(platform::toQt(t));
    }

    // Members are destroyed in reverse order: the table and ref must stay declared before master,
    // which is built from ref, and before the view.
    Stikkrenner s;
    Referanser ref;
    PersistentReference::ScopedMaster master{ref};
    platform::ScriptedMessageBoxes bokser;
    std::unique_ptr<StikkrenneView> view;
};

}  // namespace

TEST_F(StikkrenneViewTest, CellsAndInPlaceEdits) {
    modaltest::Bilde(view.get(), "stikkrenner");
    ASSERT_EQ(view->GetColumnCount(), 6);
    EXPECT_NE(view->GetColumn(4)->GetUnitText().find("‰"), std::string::npos);
    EXPECT_EQ(view->GetCellText(0, 4), "20.00");
    EXPECT_EQ(view->GetCellText(0, 5), "49.76");  // 50 - 12 m at 20 per mille
    EXPECT_EQ(view->GetCellText(1, 5), "");  // no length: no outlet height
    EXPECT_FALSE(view->IsCellEditable(0, 5));

    // Typed per mille is stored divided by 1000: 5 becomes 0.005.
    view->SetCellText(2, 4, "5");
    EXPECT_DOUBLE_EQ(s.Element(2).GiFall(), 0.005);
    view->SetCellText(2, 3, "1000");
    EXPECT_EQ(s.Element(2).GiDimensjon(), 1000);
    EXPECT_TRUE(bokser.Shown().empty());

    struct Case {
        int kolonne;
        const char* tekst;
        const char* melding;
    };
    // Row 2 has station 400, and 100 is already held by row 0. Each refused text gives exactly one
    // message, counted from the Clear in the same round.
    for (const Case& c : {Case{0, "100", "Stikkrenne er allerede registrert i samme profilnummer!"},
                          Case{1, "abc", "«Høyde/inn» må være et tall."}, Case{2, "", "«Lengde» må være et tall."}}) {
        SCOPED_TRACE(c.tekst);
        bokser.Clear();
        view->SetCellText(2, c.kolonne, c.tekst);
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].text, c.melding);
    }
    EXPECT_EQ(s.Element(2).GiProfilnummer(), 400.0);
    // Only the two accepted edits are in the history; the refused ones and the rows added in SetUp
    // left no entry. Undo(2) therefore restores both the fall and the dimension.
    EXPECT_EQ(Action::GlobalHistory::Instance()->Size(), 2u);
    Action::GlobalHistory::Instance()->Undo(2);
    EXPECT_DOUBLE_EQ(s.Element(2).GiFall(), 0.01);
    EXPECT_EQ(s.Element(2).GiDimensjon(), 400);
}

TEST_F(StikkrenneViewTest, AddAndChangeDialogs) {
    // This call returns with the dialog still open, so the test can fill it in directly without a
    // modal script.
    view->CmTilfoeyElement();
    auto* dlg = dynamic_cast<StikkrenneTilfoeyDlg*>(view->GiTilfoeyDlg());
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(platform::fromQt(dlg->windowTitle()), "Tilføy stikkrenne");
    modaltest::Bilde(dlg, "dialog6400");
    Skriv(dlg, StikkrenneDlg::kProfilnummer, "320");
    // A decimal comma is accepted: 57,5 is read as 57.5.
    Skriv(dlg, StikkrenneDlg::kHoeydeInn, "57,5");
    Skriv(dlg, StikkrenneDlg::kLengde, "14");
    Skriv(dlg, StikkrenneDlg::kDimensjon, "600");
    Skriv(dlg, StikkrenneDlg::kFall, "15");
    Trykk(dlg, StandardDialog::IDOK);
    ASSERT_EQ(s.GiAntall(), 4u);
    // Station 320 sorts between 250 and 400, so the new culvert is at index 2.
    const Stikkrenne& ny = s.Element(2);
    EXPECT_EQ(ny.GiProfilnummer(), 320.0);
    EXPECT_EQ(ny.GiHoeydeInn(), 57.5);
    EXPECT_DOUBLE_EQ(ny.GiFall(), 0.015);
    // The same station again is refused and the dialog stays.
    Trykk(dlg, StandardDialog::IDOK);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, "Stikkrenne er allerede registrert i samme profilnummer!");
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(s.GiAntall(), 4u);

    StikkrenneEndreDlg endre(s, 0, nullptr);
    // The change dialog is modal, so its script must be in place before Execute. It finds the
    // stored 0.02 shown as 20.00.
    modaltest::VedNesteModal([](QWidget* w) {
        EXPECT_EQ(platform::fromQt(static_cast<QLineEdit*>(tkl::owl::GetDlgItem(w, StikkrenneDlg::kFall))->text()),
                  "20.00");
        Skriv(w, StikkrenneDlg::kLengde, "16");
        Trykk(w, StandardDialog::IDOK);
    });
    EXPECT_EQ(endre.Execute(), StandardDialog::IDOK);
    EXPECT_EQ(s.Element(0).GiLengde(), 16.0);
    // The two steps are the length change and then the addition; the refused second OK added none.
    Action::GlobalHistory::Instance()->Undo(2);
    EXPECT_EQ(s.GiAntall(), 3u);
    EXPECT_EQ(s.Element(0).GiLengde(), 12.0);
}

TEST_F(StikkrenneViewTest, NearestCulvertToAStation) {
    struct Case {
        double s;
        int rad;
    };
    // The limits are the midpoints 175 and 325, and a tie goes to the lower row: 175 is 75 from
    // both neighbours and gives row 0, 175.01 gives row 1. Stations outside the table give the
    // first or last row.
    for (const Case c : {Case{-50, 0}, Case{175, 0}, Case{175.01, 1}, Case{325, 1}, Case{326, 2}, Case{9999, 2}}) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(view->FinnNaermeste(c.s), c.rad);
        view->Motta(SyncProfilnummer(c.s));
        EXPECT_EQ(view->GetCurrentRow(), c.rad);
        SyncProfilnummer svar;
        // The answer is the station of the selected culvert, not the one received: after 9999 it
        // is 400.
        ASSERT_TRUE(view->Svar(svar));
        EXPECT_EQ(svar.profilnummer, s.Element(static_cast<unsigned>(c.rad)).GiProfilnummer());
    }
}
