// The point dialogs and the point table of a variable, worked as a user would:
// points added one after the other in the modeless dialog, a station already taken
// refused, a point changed in the modal dialog and by typing over a cell, deleted
// from the keys, each undone and redone; the table moved to another variable; and
// the station synchronisation with its nearest-row rule.

#include "tests/typical_section/gui/GuiFixture.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"
#include "typical_section/gui/VariabelDlg.h"
#include "typical_section/gui/VariabelView.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include <limits>

namespace {

using namespace typsec_gui;

class VariabelViewTest : public GuiFixture {
protected:
    void Open(Normalprofil::Parameter& p, PointList points) {
        SetPoints(p, {});
        for (const auto& [s, v] : points) {
            auto punkt = std::make_unique<VariabelPunkt>(VariabelPunkt{s, v});
            unsigned i = 0;
            ASSERT_TRUE(p.Tilfoey(punkt, i));
        }
        view = std::make_unique<VariabelView>(p, nullptr, 0, 10, 3);
        auto* undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), view.get());
        QObject::connect(undo, &QShortcut::activated, [] { Action::GlobalHistory::Instance()->Undo(); });
        auto* redo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), view.get());
        QObject::connect(redo, &QShortcut::activated, [] { Action::GlobalHistory::Instance()->Redo(); });
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        view->setFocus();
    }
    void TearDown() override {
        view.reset();
        GuiFixture::TearDown();
    }
    QWidget* KeyTarget() const {
        return view->GetEditor() ? static_cast<QWidget*>(view->GetEditor()) : static_cast<QWidget*>(view->GetList());
    }
    void Type(int row, int column, const char* text) {
        view->SetCurrentCell(row, column);
        const QString t = platform::toQt(text);
        for (QChar ch : t) QTest::keyClicks(KeyTarget(), QString(ch));
        ASSERT_NE(view->GetEditor(), nullptr);
        QTest::keyClick(KeyTarget(), Qt::Key_Return);
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(KeyTarget(), static_cast<Qt::Key>(key), mods);
    }
    static QPushButton* Button(QWidget* dlg, int id) {
        return qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, id));
    }
    VariabelTilfoeyDlg* AddDialog() { return dynamic_cast<VariabelTilfoeyDlg*>(view->GiTilfoeyDlg()); }

    std::unique_ptr<VariabelView> view;
};

TEST_F(VariabelViewTest, ColumnsUnitsSizeAndHelp) {
    Open(Param(25, 1), {{0, 0.04}, {120, -0.03}});
    EXPECT_EQ(view->objectName().toStdString(), "VariabelView");
    ASSERT_EQ(view->GetColumnCount(), 2);
    EXPECT_EQ(view->GetColumn(0)->GetHeading(), "Profilnr.");
    EXPECT_EQ(view->GetColumn(1)->GetHeading(), "Verdi");
    EXPECT_EQ(view->GetColumn(0)->GetUnitText(), "(m)");
    EXPECT_EQ(view->GetColumn(1)->GetUnitText(), "(" + Param(25, 1).GiEnhet() + ")");
    EXPECT_TRUE(view->ShowsUnits());
    EXPECT_EQ(view->GetColumn(1)->GetAlignment(), tkl::owl::TTableBox::kRight);
    EXPECT_EQ(view->GetCellText(0, 0), "0.00");
    EXPECT_EQ(view->GetCellText(1, 1), "-0.030");
    EXPECT_EQ(view->GetCellText(1, 2), "");
    EXPECT_EQ(view->GetHelpContext(), 1445);
    EXPECT_EQ(VariabelView(Param(25, 1), nullptr, 77).GetHelpContext(), 77);
    EXPECT_EQ(view->size(), QSize(360, 250));
    Bilde(view.get(), "variabelview");
}

TEST_F(VariabelViewTest, PointsAddedInAChainThenAStationTakenIsRefused) {
    Normalprofil::Parameter& p = Param(16, 0);
    Open(p, {});
    Key(Qt::Key_T, Qt::ControlModifier);
    VariabelTilfoeyDlg* dlg = AddDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(platform::fromQt(dlg->windowTitle()), "Tilføy verdi: Kjørebane, bredde - Venstre");
    EXPECT_EQ(platform::fromQt(dlg->GiEtikett(VariabelDlg::kNavn)->text()), "Kjørebane, bredde:");
    EXPECT_EQ(platform::fromQt(dlg->GiEtikett(VariabelDlg::kEnhet)->text()), "m");
    EXPECT_EQ(platform::fromQt(Button(dlg, 1)->text()), "Tilføy");
    const struct {
        const char* station;
        const char* value;
    } chain[] = {{"0", "3,5"}, {"100", "4"}, {"50", "3.75"}};
    for (const auto& c : chain) {
        dlg->GiFelt(VariabelDlg::kProfilnummer)->setText(c.station);
        dlg->GiFelt(VariabelDlg::kVerdi)->setText(c.value);
        Button(dlg, 1)->click();
        // The dialog stays, the station field has the focus with its text selected.
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->focusWidget(), dlg->GiFelt(VariabelDlg::kProfilnummer));
        EXPECT_EQ(dlg->GiFelt(VariabelDlg::kProfilnummer)->selectedText(),
                  dlg->GiFelt(VariabelDlg::kProfilnummer)->text());
    }
    EXPECT_EQ(Points(p), (PointList{{0, 3.5}, {50, 3.75}, {100, 4}}));
    EXPECT_EQ(platform::fromQt(Button(dlg, 2)->text()), "Lukk");
    EXPECT_TRUE(boxes.Shown().empty());
    Bilde(dlg, "dialog2400-add");

    // A station that has a point: refused with the fixed message, entries kept.
    dlg->GiFelt(VariabelDlg::kProfilnummer)->setText("50");
    dlg->GiFelt(VariabelDlg::kVerdi)->setText("9");
    Button(dlg, 1)->click();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Verdi er allerede registrert i samme avstand!");
    EXPECT_EQ(boxes.Shown()[0].caption, "Feil i inntasting");
    EXPECT_EQ(boxes.Shown()[0].flags & platform::MB_TYPEMASK, platform::MB_OK);
    EXPECT_EQ(Points(p), (PointList{{0, 3.5}, {50, 3.75}, {100, 4}}));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->GiFelt(VariabelDlg::kVerdi)->text(), QStringLiteral("9"));
    EXPECT_EQ(view->GetList()->Count(), 3);

    // A width no road has: refused by name and range, entries kept.
    boxes.Clear();
    dlg->GiFelt(VariabelDlg::kProfilnummer)->setText("60");
    dlg->GiFelt(VariabelDlg::kVerdi)->setText("1000000");
    Button(dlg, 1)->click();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Bredden 1000000 er utenfor det en parsell kan holde (bredder fra 0 til 10000).");
    // Refused by the field's own check, as every number field refuses.
    EXPECT_EQ(boxes.Shown()[0].caption, "Verdikontroll");
    EXPECT_EQ(Points(p), (PointList{{0, 3.5}, {50, 3.75}, {100, 4}}));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->GiFelt(VariabelDlg::kVerdi)->text(), QStringLiteral("1000000"));
    // A taken station again gets the fixed message of its own.
    boxes.Clear();
    dlg->GiFelt(VariabelDlg::kProfilnummer)->setText("50");
    dlg->GiFelt(VariabelDlg::kVerdi)->setText("9");
    Button(dlg, 1)->click();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Verdi er allerede registrert i samme avstand!");

    // Each add is one undo step.
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), 3u);
    EXPECT_EQ(Action::GlobalHistory::Instance()->At(2).Description(), "tilføying av parameter #2");
    Action::GlobalHistory::Instance()->Undo();
    EXPECT_EQ(Points(p), (PointList{{0, 3.5}, {100, 4}}));
    Action::GlobalHistory::Instance()->Redo();
    EXPECT_EQ(Points(p), (PointList{{0, 3.5}, {50, 3.75}, {100, 4}}));
    dlg->close();
}

// A side shift is an offset: the add dialog takes one to the left, below 0, as the
// parameter table does, where a width would be refused.
TEST_F(VariabelViewTest, TheAddDialogTakesASideShiftToTheLeft) {
    Normalprofil::Parameter& p = Param(78, 0);
    Open(p, {});
    Key(Qt::Key_T, Qt::ControlModifier);
    VariabelTilfoeyDlg* dlg = AddDialog();
    ASSERT_NE(dlg, nullptr);
    dlg->GiFelt(VariabelDlg::kProfilnummer)->setText("10");
    dlg->GiFelt(VariabelDlg::kVerdi)->setText("-1,5");
    Button(dlg, 1)->click();
    for (const auto& b : boxes.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
    EXPECT_EQ(Points(p), (PointList{{10, -1.5}}));
}

TEST_F(VariabelViewTest, EditDialogKeepsItsOwnStationAndRefusesAnothers) {
    Normalprofil::Parameter& p = Param(16, 0);
    Open(p, {{0, 3.5}, {50, 3.75}, {100, 4}});
    struct Case {
        const char* station;
        const char* value;
        bool accepted;
        PointList after;
    } cases[] = {
        {"50", "3.8", true, {{0, 3.5}, {50, 3.8}, {100, 4}}},    // own station, new value
        {"100", "1", false, {{0, 3.5}, {50, 3.8}, {100, 4}}},    // another point's station
        {"150", "4.2", true, {{0, 3.5}, {100, 4}, {150, 4.2}}},  // moved past the last
    };
    for (const Case& c : cases) {
        boxes.Clear();
        view->SetCurrentCell(1, 0);
        bool shown = false;
        modaltest::VedNesteModal([&](QWidget* w) {
            auto* dlg = dynamic_cast<VariabelEndreDlg*>(w);
            ASSERT_NE(dlg, nullptr);
            shown = true;
            EXPECT_EQ(platform::fromQt(dlg->windowTitle()), "Endre verdi: Kjørebane, bredde - Venstre");
            EXPECT_EQ(dlg->GiIndeks(), 1u);
            EXPECT_EQ(dlg->GiFelt(VariabelDlg::kProfilnummer)->GetValue(), p.Element(1).Profilnummer);
            if (c.accepted && std::string(c.station) == "150") {
                Bilde(dlg, "dialog2400-edit");
            }
            dlg->GiFelt(VariabelDlg::kProfilnummer)->setText(c.station);
            dlg->GiFelt(VariabelDlg::kVerdi)->setText(c.value);
            Button(dlg, 1)->click();
            if (dlg->isVisible()) Button(dlg, 2)->click();
        });
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        Key(Qt::Key_E, Qt::ControlModifier);
        EXPECT_TRUE(shown);
        EXPECT_EQ(Points(p), c.after) << c.station;
        EXPECT_EQ(boxes.Shown().size(), c.accepted ? 0u : 1u) << c.station;
        if (!c.accepted && !boxes.Shown().empty()) {
            EXPECT_EQ(boxes.Shown()[0].text, "Verdi er allerede registrert i samme avstand!");
        }
    }
    // The move from index 1 to 2 undone and redone.
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Points(p), (PointList{{0, 3.5}, {50, 3.8}, {100, 4}}));
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Points(p), (PointList{{0, 3.5}, {100, 4}, {150, 4.2}}));
}

TEST_F(VariabelViewTest, TypingOverCells) {
    Normalprofil::Parameter& p = Param(16, 0);
    Open(p, {{0, 3.5}, {50, 3.75}, {100, 4}});
    struct Case {
        int row, column;
        const char* text;
        bool refused;
        PointList after;
        const char* message = "Verdi er allerede registrert i samme avstand!";
        const char* caption = "Feil i inntasting";
        unsigned icon = platform::MB_ICONEXCLAMATION;
    } cases[] = {
        {1, 0, "12,504", false, {{0, 3.5}, {12.5, 3.75}, {100, 4}}},  // decimal comma, two decimals
        {1, 1, "3,8", false, {{0, 3.5}, {12.5, 3.8}, {100, 4}}},
        {1, 0, "100", true, {{0, 3.5}, {12.5, 3.8}, {100, 4}}},       // another point's station
        {1, 1, "abc", true, {{0, 3.5}, {12.5, 3.8}, {100, 4}}, "«Verdi» må være et tall.", "Verdikontroll"},  // not 0
        // A width or a station no road has (a lane folded back among them): refused
        // by name, with its range; one a road seldom has is asked about, and "Nei"
        // keeps what was; the largest usual one comes in. A refusal quotes the text as
        // typed.
        {1, 1, "1000000", true, {{0, 3.5}, {12.5, 3.8}, {100, 4}},
         "Bredden 1000000 er utenfor det en parsell kan holde (bredder fra 0 til 10000)."},
        {1, 1, "-3,5", true, {{0, 3.5}, {12.5, 3.8}, {100, 4}},
         "Bredden -3,5 er utenfor det en parsell kan holde (bredder fra 0 til 10000)."},
        {1, 0, "1000000,01", true, {{0, 3.5}, {12.5, 3.8}, {100, 4}},
         "Profilnummeret 1000000,01 er utenfor det en parsell kan holde (profilnummer fra -1000000 til 1000000)."},
        {1, 1, "500", true, {{0, 3.5}, {12.5, 3.8}, {100, 4}},
         "Bredden 500 er uvanlig for en veg (vanligvis fra 0 til 100). Vil du bruke den?", "Verdikontroll",
         platform::MB_ICONQUESTION},
        {1, 1, "100", false, {{0, 3.5}, {12.5, 100}, {100, 4}}},
        {1, 1, "3,8", false, {{0, 3.5}, {12.5, 3.8}, {100, 4}}},
        {0, 0, "150", false, {{12.5, 3.8}, {100, 4}, {150, 3.5}}},    // first past the last
    };
    for (const Case& c : cases) {
        boxes.Clear();
        Type(c.row, c.column, c.text);
        EXPECT_EQ(Points(p), c.after) << c.text;
        ASSERT_EQ(boxes.Shown().size(), c.refused ? 1u : 0u) << c.text;
        if (c.refused) {
            EXPECT_EQ(boxes.Shown()[0].text, c.message);
            EXPECT_EQ(boxes.Shown()[0].caption, c.caption);
            EXPECT_EQ(boxes.Shown()[0].flags & platform::MB_ICONMASK, c.icon);
        }
    }
    // The last move (0 -> 2) selected its new row; undo puts the point back first.
    EXPECT_EQ(view->GetCurrentRow(), 2);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Points(p), (PointList{{0, 3.5}, {12.5, 3.8}, {100, 4}}));
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Points(p), (PointList{{12.5, 3.8}, {100, 4}, {150, 3.5}}));
}

TEST_F(VariabelViewTest, DeleteFromTheKeysUndoRedo) {
    Normalprofil::Parameter& p = Param(16, 0);
    Open(p, {{0, 3.5}, {50, 3.75}, {100, 4}});
    view->SetCurrentCell(2, 0);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Points(p), (PointList{{0, 3.5}, {50, 3.75}}));
    EXPECT_EQ(Action::GlobalHistory::Instance()->At(0).Description(), "sletting av parameter #3");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Points(p), (PointList{{0, 3.5}, {50, 3.75}, {100, 4}}));
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Points(p), (PointList{{0, 3.5}, {50, 3.75}}));
    // A refused delete is silent and keeps the row: without references no command.
    NoReferences none;
    PersistentReference::ScopedMaster scoped(none);
    view->SetCurrentCell(0, 0);
    EXPECT_FALSE(view->SlettRad(0));
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(view->GetList()->Count(), 2);
}

TEST_F(VariabelViewTest, MovedToAnotherVariable) {
    Normalprofil::Parameter& a = Param(16, 0);
    Normalprofil::Parameter& b = Param(25, 1);
    SetPoints(b, {{10, 0.04}, {20, 0.03}, {30, -0.02}});
    Open(a, {{0, 3.5}});
    view->SettVariabel(b);
    EXPECT_EQ(&view->GiVariabel(), &b);
    EXPECT_EQ(view->GetList()->Count(), 3);
    EXPECT_EQ(view->GetColumn(1)->GetUnitText(), "(" + b.GiEnhet() + ")");
    EXPECT_EQ(view->GetCellText(2, 1), "-0.020");
    // The first variable no longer reaches the view; the second does.
    SetPoints(a, {{0, 1}, {5, 2}});
    EXPECT_EQ(view->GetList()->Count(), 3);
    auto punkt = std::make_unique<VariabelPunkt>(VariabelPunkt{40, 0.01});
    unsigned i = 0;
    ASSERT_TRUE(b.Tilfoey(punkt, i));
    EXPECT_EQ(view->GetList()->Count(), 4);
}

TEST_F(VariabelViewTest, NearestRowRule) {
    Open(Param(16, 0), {{0, 3.5}, {50, 3.75}, {100, 4}});
    struct Case {
        double station;
        int row;
    } cases[] = {
        {-20, 0}, {0, 0}, {24.9, 0}, {25, 0},  // halfway: the earlier row wins
        {25.1, 1}, {74.99, 1}, {75, 1}, {75.01, 2}, {1e6, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(view->NaermesteRad(c.station), c.row) << c.station;
    // Beyond single precision's largest value no row is nearer than the start.
    EXPECT_EQ(view->NaermesteRad(1e39), -1);
    Open(Param(17, 0), {});
    EXPECT_EQ(view->NaermesteRad(10), -1);
}

TEST_F(VariabelViewTest, StationsSentAnsweredAndReceived) {
    Normalprofil::Parameter& p = Param(16, 0);
    // Two tables on one variable, both heard by the hub.
    hub.dokumenter = {&p};
    Open(p, {{0, 3.5}, {50, 3.75}, {100, 4}});
    VariabelView other(p);
    other.SetupWindow();

    // The user moves to row 2: the station is sent; the other table follows.
    view->SetCurrentCell(0, 1);
    hub.stasjoner.clear();
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(hub.stasjoner, (std::vector<double>{50, 100}));
    EXPECT_EQ(other.GetCurrentRow(), 2);
    // A move within the row (another column) sends nothing.
    hub.stasjoner.clear();
    Key(Qt::Key_Left);
    EXPECT_TRUE(hub.stasjoner.empty());

    // Answered with the selected row's station.
    SyncProfilnummer asked;
    EXPECT_TRUE(other.Svar(asked));
    EXPECT_EQ(asked.profilnummer, 100);
    // Received: the nearest row, and nothing sent back.
    SyncProfilnummer sent(30);
    hub.stasjoner.clear();
    hub.Send(sent);
    EXPECT_EQ(view->GetCurrentRow(), 1);
    EXPECT_EQ(other.GetCurrentRow(), 1);
    EXPECT_EQ(hub.stasjoner, (std::vector<double>{30}));
    // Other kinds are neither answered nor followed.
    SyncParameter parameter(3, 1);
    EXPECT_FALSE(view->Svar(parameter));
}

TEST_F(VariabelViewTest, NoRowNoAnswer) {
    Open(Param(16, 0), {});
    SyncProfilnummer asked;
    EXPECT_FALSE(view->Svar(asked));
    view->Motta(SyncProfilnummer(10));
    EXPECT_EQ(view->GetCurrentRow(), -1);
}

}  // namespace
