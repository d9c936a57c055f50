// The VPI table with real keys: typing over each column, refusals with their
// texts, the add and edit dialogs, a refused delete, undo and redo of each edit
// as one step, the saved history replayed, and the station synchronisation.

#include "core/psl/RoadRange.h"
#include "alignment/vertical/gui/VertikalkurvaturDataView.h"
#include "alignment/vertical/gui/VinkelpunktDlg.h"
#include "tests/alignment/vertical/gui/GuiFixture.h"
#include "tests/support/ContextMenuTexts.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/NumberFields.h"
#include "toolkit/util/LoadString.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace {

using namespace vktest;

// The advice a window's text gives after its first blank line, which follows the
// alignment's reason in a refusal.
std::string Raad(int tekst) {
    const std::string t = tkl::LoadStringA(tekst);
    return t.substr(t.find("\n\n"));
}

const std::initializer_list<Vp> kStart{{0, 10, 0}, {100, 12, 2000}, {200, 11, 3000}, {300, 13, 0}};

class DataViewTest : public GuiFixture {
protected:
    void Open(std::initializer_list<Vp> vps = kStart) {
        Fill(k, vps);
        start = Values(k);
        view = std::make_unique<VertikalkurvaturDataView>(k);
        // The shell's undo and redo keys.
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
        // The first key opens the cell editor, the others go to it.
        const QString t = platform::toQt(text);
        for (QChar ch : t) QTest::keyClicks(KeyTarget(), QString(ch));
        ASSERT_NE(view->GetEditor(), nullptr);
        ASSERT_EQ(view->GetEditor()->text(), t);
        QTest::keyClick(KeyTarget(), Qt::Key_Return);
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(KeyTarget(), static_cast<Qt::Key>(key), mods);
    }

    std::unique_ptr<VertikalkurvaturDataView> view;
    std::vector<Vp> start;
};

TEST_F(DataViewTest, ColumnsAndEditability) {
    Open();
    EXPECT_EQ(view->objectName().toStdString(), "VertikalkurvaturDataView");
    ASSERT_EQ(view->GetColumnCount(), 6);
    const char* headings[] = {"Profilnr.", "Høyde", "Radius", "Stigning", "Kurvep.1", "Kurvep.2"};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(view->GetColumn(c)->GetHeading(), headings[c]);
    EXPECT_EQ(view->GetColumn(3)->GetUnitText(), "(‰)");
    EXPECT_EQ(view->GetCellText(0, 3), view->GetCellText(0, 3).empty() ? "" : view->GetCellText(0, 3));
    EXPECT_DOUBLE_EQ(std::stod(view->GetCellText(0, 3)), 20.0);
    EXPECT_DOUBLE_EQ(std::stod(view->GetCellText(1, 4)), 70.0);
    EXPECT_DOUBLE_EQ(std::stod(view->GetCellText(1, 5)), 130.0);
    struct {
        int row, column;
        bool editable;
    } cases[] = {{0, 0, true}, {0, 2, true}, {0, 3, true}, {0, 4, false}, {0, 5, false}, {1, 4, true},
                 {3, 3, false}, {3, 4, false}, {3, 5, false}, {3, 2, true}, {4, 0, false}};
    for (const auto& c : cases) EXPECT_EQ(view->IsCellEditable(c.row, c.column), c.editable) << c.row << "," << c.column;
    Bilde(view.get(), "table");
    EXPECT_EQ(view->size(), QSize(425, 250));
}

TEST_F(DataViewTest, TypingOverEachColumnRunsOneUndoableCommand) {
    Open();
    struct Case {
        int row, column;
        const char* text;
        std::vector<Vp> after;
        const char* tag;
    } cases[] = {
        {1, 0, "105", {{0, 10, 0}, {105, 12, 2000}, {200, 11, 3000}, {300, 13, 0}}, "CVKE"},
        {1, 1, "12,5", {{0, 10, 0}, {100, 12.5, 2000}, {200, 11, 3000}, {300, 13, 0}}, "CVKE"},
        {1, 2, "1500", {{0, 10, 0}, {100, 12, 1500}, {200, 11, 3000}, {300, 13, 0}}, "CVKR"},
        // The first tangent to 25 per mille: the second VPI rises on its own tangent.
        {0, 3, "25", {}, "CVKG"},
        {1, 4, "80", {{0, 10, 0}, {100, 12, 2 * 20 / 0.03}, {200, 11, 3000}, {300, 13, 0}}, "CVKK"},
        {1, 5, "115", {{0, 10, 0}, {100, 12, 1000}, {200, 11, 3000}, {300, 13, 0}}, "CVKK"},
    };
    for (const Case& c : cases) {
        Type(c.row, c.column, c.text);
        EXPECT_TRUE(boxes.Shown().empty()) << c.text << ": " << (boxes.Shown().empty() ? "" : boxes.Shown()[0].text);
        if (!c.after.empty()) {
            EXPECT_TRUE(SameVps(Values(k), c.after, 1e-9)) << c.text;
        } else {
            EXPECT_NEAR(k.Element(0).GiStigning(), 0.025, 1e-12);
        }
        const std::string psl = Psl(Action::GlobalHistory::Instance()->At(0));
        EXPECT_NE(psl.find(c.tag), std::string::npos) << psl.substr(0, 12);
        EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), 1u);
        // Ctrl+Z undoes it as one step, Ctrl+Y does it again, Ctrl+Z again.
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(SameVps(Values(k), start, 1e-9)) << c.text;
        const std::vector<Vp> done = c.after;
        Key(Qt::Key_Y, Qt::ControlModifier);
        if (!done.empty()) {
            EXPECT_TRUE(SameVps(Values(k), done, 1e-9)) << c.text;
        }
        Key(Qt::Key_Z, Qt::ControlModifier);
        Action::GlobalHistory::Instance()->Clear();
    }
}

TEST_F(DataViewTest, WorkedExampleCurveStartTwentyMetresBefore) {
    Open({{0, 0, 0}, {100, 2, 500}, {200, 0, 0}});  // tangents differ by 0.04
    Type(1, 4, "80");
    EXPECT_NEAR(k.Element(1).GiRadius(), 1000, 1e-9);
    EXPECT_DOUBLE_EQ(std::stod(view->GetCellText(1, 4)), 80.0);
}

TEST_F(DataViewTest, RefusalsShowTheColumnsTextAndChangeNothing) {
    Open();
    // Text that is no number is refused at once by the column's name, before the
    // alignment is asked; a number the alignment cannot take gets the column's text.
    const std::string ikkeTall = "Verdikontroll";
    const std::string hoeyde = view->GetCellText(1, 1);
    struct Case {
        int row, column;
        const char* text;
        std::string message;
        std::string caption;
        // A value a road seldom has is asked about first; "Ja" lets the alignment
        // judge it.
        bool asked = false;
    } cases[] = {
        // The alignment's reason, in its words, then the column's advice.
        {1, 0, "250",
         "Vinkelpunktet i profilnummer 250 med h\xF8yden 12 kan ikke brukes, fordi kurven g\xE5r inn i kurven til "
         "neste vinkelpunkt." + Raad(4201),
         tkl::LoadStringA(4200)},                                       // beyond the next VPI's curve start
        {1, 1, "abc", "«Høyde» må være et tall.", ikkeTall},             // no number: refused, never 0
        {1, 2, "90000",
         "Vinkelpunktet i profilnummer 100 med h\xF8yden 12 kan ikke brukes, fordi kurven g\xE5r inn i kurven til "
         "forrige vinkelpunkt." + Raad(4202),
         tkl::LoadStringA(4200)},
        // A negative radius: the sign is the cause, and the message says so.
        {1, 2, "-5000",
         "Vinkelpunktet i profilnummer 100 med h\xF8yden 12 kan ikke brukes, fordi radien -5000 er negativ." +
             Raad(4210),
         tkl::LoadStringA(4200)},
        {1, 2, "-", "«Radius» må være et tall.", ikkeTall},
        // A gradient the curve cannot follow: the moved VPI and why, as a replay says it.
        {0, 3, "900",
         "Vinkelpunktet i profilnummer 0 med h\xF8yden 10 kan ikke brukes, fordi kurven g\xE5r inn i kurven til "
         "neste vinkelpunkt." + Raad(4204),
         tkl::LoadStringA(4200), true},
        {1, 4, "10",
         "Vinkelpunktet i profilnummer 100 med h\xF8yden 12 kan ikke brukes, fordi kurven g\xE5r inn i kurven til "
         "neste vinkelpunkt." + Raad(4203),
         tkl::LoadStringA(4200)},
        {1, 5, "x1", "«" + tkl::owl::CleanLabel(view->GetColumn(5)->GetHeading()) + "» må være et tall.", ikkeTall},
    };
    for (const Case& c : cases) {
        boxes.Clear();
        if (c.asked) boxes.Answer(platform::IDYES);
        Type(c.row, c.column, c.text);
        ASSERT_EQ(boxes.Shown().size(), c.asked ? 2u : 1u) << c.text;
        if (c.asked) {
            EXPECT_EQ(boxes.Shown()[0].text,
                      PSL::UnusualRoadValueQuestion(PSL::RoadQuantity::PerMille, std::stod(c.text)));
        }
        const auto& vist = boxes.Shown().back();
        EXPECT_EQ(vist.text, c.message) << c.text;
        EXPECT_EQ(vist.caption, c.caption) << c.text;
        EXPECT_EQ(vist.flags & platform::MB_ICONEXCLAMATION, platform::MB_ICONEXCLAMATION);
        EXPECT_TRUE(SameVps(Values(k), start, 0)) << c.text;
        EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), 0u) << c.text;
        EXPECT_EQ(view->GetCellText(1, 1), hoeyde) << c.text;
    }
}

TEST_F(DataViewTest, ARefusedDeleteShowsItsTextAndKeepsTheVpi) {
    // Without the middle VPI the two curves would overlap.
    Open({{0, 0, 0}, {100, 2, 5000}, {150, 2.5, 0}, {200, 2, 5000}, {300, 0, 0}});
    view->SetCurrentCell(2, 0);
    Key(Qt::Key_Delete);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, tkl::LoadStringA(4207));
    EXPECT_EQ(boxes.Shown()[0].caption, tkl::LoadStringA(4206));
    EXPECT_EQ(k.GiAntall(), 5u);
    // The first VPI goes.
    boxes.Clear();
    view->SetCurrentCell(0, 0);
    Key(Qt::Key_Delete);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(k.GiAntall(), 4u);
    EXPECT_EQ(view->GetList()->Count(), 4);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(k.GiAntall(), 5u);
}

// Delete deletes the selected VPI, and its menu entry names that key; Ctrl+S is
// the main menu's Lagre and deletes nothing here. Inside a cell being typed Delete
// edits the text: the row stays.
TEST_F(DataViewTest, DeleteDeletesTheRowButEditsTheTextOfACellBeingTyped) {
    Open();
    const std::vector<std::string> tekster = testsupport::ContextMenuTexts(*view);
    EXPECT_NE(std::find(tekster.begin(), tekster.end(), "&Slett vinkelpunkt\tDel"), tekster.end());

    view->SetCurrentCell(1, 0);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(k.GiAntall(), 4u);
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), 0u);

    // Typing 150 into the station cell, the caret back before the last digit, and
    // Delete: the cell reads 15 and the VPI is still there.
    view->SetCurrentCell(1, 0);
    for (char ch : std::string("150")) QTest::keyClicks(KeyTarget(), QString(QChar(ch)));
    ASSERT_NE(view->GetEditor(), nullptr);
    Key(Qt::Key_Left);
    Key(Qt::Key_Delete);
    ASSERT_NE(view->GetEditor(), nullptr);
    EXPECT_EQ(view->GetEditor()->text(), QStringLiteral("15"));
    EXPECT_EQ(k.GiAntall(), 4u);
    Key(Qt::Key_Escape);
    EXPECT_EQ(view->GetEditor(), nullptr);
    EXPECT_TRUE(SameVps(Values(k), start, 0));

    // On the grid itself Delete deletes the selected VPI, one undoable step.
    Key(Qt::Key_Delete);
    EXPECT_TRUE(boxes.Shown().empty());
    ASSERT_EQ(k.GiAntall(), 3u);
    EXPECT_EQ(k.Element(1).x, 200.0);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(k.GiAntall(), 4u);
}

TEST_F(DataViewTest, AddDialogIsModelessAndStaysOpenAfterARefusal) {
    Open();
    view->SetCurrentCell(1, 0);
    Key(Qt::Key_T, Qt::ControlModifier);
    auto* dlg = dynamic_cast<VinkelpunktTilfoeyDlg*>(view->GiTilfoeyDlg());
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(dlg->isModal());
    EXPECT_EQ(dlg->windowTitle(), platform::toQt("Tilføy vinkelpunkt"));
    Bilde(dlg, "dialog1600-add");
    // At the station of an existing VPI: refused, the fields stay.
    dlg->GiFelt(101)->setText("100");
    dlg->GiFelt(102)->setText("5");
    dlg->GiFelt(103)->setText("0");
    QTest::mouseClick(static_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, 1)), Qt::LeftButton);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              "Vinkelpunktet i profilnummer 100 med h\xF8yden 5 kan ikke brukes, fordi et annet vinkelpunkt har samme "
              "profilnummer.");
    EXPECT_EQ(boxes.Shown()[0].caption, tkl::LoadStringA(1600));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->GiFelt(101)->text(), QStringLiteral("100"));
    // A station or an elevation no road has: refused by name and range, the fields
    // stay; the largest a road has comes in.
    const struct {
        const char* stasjon;
        const char* hoeyde;
        const char* melding;
    } utenfor[] = {
        {"1000000.01", "12", "Profilnummeret 1000000.01 er utenfor det en parsell kan holde "
                             "(profilnummer fra -1000000 til 1000000)."},
        {"250", "-100000.01", "H\xF8yden -100000.01 er utenfor det en parsell kan holde (h\xF8yder fra -100000 til 100000)."},
    };
    for (const auto& u : utenfor) {
        boxes.Clear();
        dlg->GiFelt(101)->setText(u.stasjon);
        dlg->GiFelt(102)->setText(u.hoeyde);
        QTest::mouseClick(static_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, 1)), Qt::LeftButton);
        ASSERT_EQ(boxes.Shown().size(), 1u) << u.stasjon;
        EXPECT_EQ(boxes.Shown()[0].text, u.melding);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->GiFelt(102)->text(), QString::fromLatin1(u.hoeyde));
        EXPECT_EQ(k.GiAntall(), 4u);
    }
    boxes.Clear();
    dlg->GiFelt(101)->setText("1000000");
    dlg->GiFelt(102)->setText("100000");
    QTest::mouseClick(static_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, 1)), Qt::LeftButton);
    EXPECT_TRUE(boxes.Shown().empty());
    ASSERT_EQ(k.GiAntall(), 5u);
    Action::GlobalHistory::Instance()->Undo();
    ASSERT_EQ(k.GiAntall(), 4u);
    dlg->GiFelt(101)->setText("250");
    dlg->GiFelt(102)->setText("12");
    QTest::mouseClick(static_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, 1)), Qt::LeftButton);
    EXPECT_EQ(k.GiAntall(), 5u);
    EXPECT_EQ(k.Element(3).x, 250);
    EXPECT_EQ(view->GetList()->Count(), 5);
    EXPECT_EQ(Replay(kStart).size(), 5u);
    view->LukkTilfoeyDlg();
}

TEST_F(DataViewTest, TheAddDialogRefusesAHeightThatIsNoNumberAndSelectsIt) {
    Open();
    view->SetCurrentCell(1, 0);
    Key(Qt::Key_T, Qt::ControlModifier);
    auto* dlg = dynamic_cast<VinkelpunktTilfoeyDlg*>(view->GiTilfoeyDlg());
    ASSERT_NE(dlg, nullptr);
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
    const auto typeOver = [](QLineEdit* field, const char* text) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromLatin1(text));
    };
    typeOver(dlg->GiFelt(101), "250");
    typeOver(dlg->GiFelt(102), "abc");
    typeOver(dlg->GiFelt(103), "0");
    QTest::mouseClick(static_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, 1)), Qt::LeftButton);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "«Høyde» må være et tall.");
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->focusWidget(), dlg->GiFelt(102));
    EXPECT_EQ(dlg->GiFelt(102)->selectedText(), QStringLiteral("abc"));
    EXPECT_TRUE(SameVps(Values(k), start, 0));
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), 0u);
    // Enter with a height adds the VPI.
    boxes.Clear();
    typeOver(dlg->GiFelt(102), "12");
    QTest::keyClick(dlg->GiFelt(102), Qt::Key_Return);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(k.GiAntall(), 5u);
    view->LukkTilfoeyDlg();
}

TEST_F(DataViewTest, EditDialogChangesTheSelectedVpi) {
    Open();
    view->SetCurrentCell(1, 0);
    modaltest::VedNesteModal([this](QWidget* w) {
        auto* dlg = dynamic_cast<VinkelpunktEndreDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), platform::toQt("Endre vinkelpunkt"));
        EXPECT_EQ(dlg->GiFelt(103)->GetValue(), 2000);
        Bilde(dlg, "dialog1600-edit");
        // First a refused value: the dialog stays open with the message.
        dlg->GiFelt(101)->setText("290");
        QTest::mouseClick(static_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, 1)), Qt::LeftButton);
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown().empty() ? "" : boxes.Shown()[0].text,
                  "Vinkelpunktet i profilnummer 290 med h\xF8yden 12 kan ikke brukes, fordi kurven g\xE5r inn i kurven "
                  "til neste vinkelpunkt.");
        EXPECT_TRUE(dlg->isVisible());
        dlg->GiFelt(101)->setText("110");
        dlg->GiFelt(103)->setText("1000");
        QTest::mouseClick(static_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, 1)), Qt::LeftButton);
    });
    Key(Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(SameVps(Values(k), {{0, 10, 0}, {110, 12, 1000}, {200, 11, 3000}, {300, 13, 0}}, 1e-9));
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), 1u);
    EXPECT_TRUE(SameVps(Replay(kStart), Values(k), 1e-9));
}

TEST_F(DataViewTest, SavedHistoryOfCellEditsReplaysOnAFreshCopy) {
    Open();
    Type(1, 0, "105");
    Type(2, 2, "2500");
    Type(0, 3, "21");
    Type(2, 5, "240");
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), 4u);
    EXPECT_TRUE(SameVps(Replay(kStart), Values(k), 1e-9));
}

TEST_F(DataViewTest, StationSynchronisation) {
    Open();
    // Answer by column.
    struct {
        int row, column;
        double station;
    } answers[] = {{1, 0, 100}, {1, 1, 100}, {1, 3, (130 + 155) / 2.0}, {3, 3, 300}, {1, 4, 70}, {1, 5, 130}};
    for (const auto& a : answers) {
        view->SetCurrentCell(a.row, a.column);
        SyncProfilnummer p;
        ASSERT_TRUE(view->Svar(p));
        EXPECT_DOUBLE_EQ(p.profilnummer, a.station);
    }
    // Halfway between two VPIs selects the lower one; nearer the next, the next.
    view->SetCurrentCell(3, 0);
    view->Motta(SyncProfilnummer(150));
    EXPECT_EQ(view->GetCurrentRow(), 1);
    view->Motta(SyncProfilnummer(160));
    EXPECT_EQ(view->GetCurrentRow(), 2);
    view->Motta(SyncProfilnummer(-50));
    EXPECT_EQ(view->GetCurrentRow(), 0);
    view->Motta(SyncProfilnummer(1e6));
    EXPECT_EQ(view->GetCurrentRow(), 3);
}

}  // namespace

#include "alignment/vertical/gui/VerticalViews.h"

namespace {

TEST_F(DataViewTest, TheViewFactoryMakesTheTableByClassNameAndFindsItAgain) {
    Fill(k, kStart);
    std::unique_ptr<QWidget> w(VerticalViews::LagVertikalVisning("class VertikalkurvaturDataView", k));
    auto* v = dynamic_cast<VertikalkurvaturDataView*>(w.get());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(&v->GiKurvatur(), &k);
    EXPECT_EQ(VerticalViews::LagVertikalVisning("class LengdeprofilView", k), nullptr);
    QWidget ramme;
    w->setParent(&ramme);
    EXPECT_EQ(VerticalViews::FinnDataView({&ramme}, k), v);
    Vertikalkurvatur annen;
    EXPECT_EQ(VerticalViews::FinnDataView({&ramme}, annen), nullptr);
    w.release();
}

}  // namespace

namespace {

TEST_F(DataViewTest, ACurvePointBetweenEqualGradientsIsRefused) {
    Open({{0, 0, 0}, {100, 1, 0}, {200, 2, 0}});
    Type(1, 4, "80");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, tkl::LoadStringA(4203));
    EXPECT_EQ(k.Element(1).GiRadius(), 0);
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), 0u);
}

}  // namespace

namespace {

// A VPI raised far above its neighbours is refused in one set of words wherever it is
// changed: typed in the table, in its change dialog, or replayed as a command; the
// grade in per mille, as the table shows grades.
class OneVpiRefusalTest : public DataViewTest {
protected:
    // The table's refusal, and the advice of the window's own text after it.
    static std::string Melding(int tekst) {
        const std::string raad = tkl::LoadStringA(tekst);
        const std::size_t avsnitt = raad.find("\n\n");
        return "Vinkelpunktet i profilnummer 100 med h\xF8yden 50000 kan ikke brukes, fordi stigningen fra forrige "
               "vinkelpunkt blir 499900 \x89, brattere enn 100000 \x89." +
               (avsnitt == std::string::npos ? std::string() : raad.substr(avsnitt));
    }
    // The last box, after the question a height no road usually has may ask first.
    std::string SisteBoks() const { return boxes.Shown().empty() ? "" : boxes.Shown().back().text; }
};

TEST_F(OneVpiRefusalTest, TypedInItsDialogAndReplayed) {
    Open({{0, 10, 0}, {100, 12, 2000}, {200, 11, 0}});
    const std::vector<Vp> foer = Values(k);

    boxes.Answer(platform::IDYES);
    Type(1, 1, "50000");
    EXPECT_EQ(SisteBoks(), Melding(4201));
    EXPECT_TRUE(SameVps(Values(k), foer, 0));

    boxes.Clear();
    view->SetCurrentCell(1, 0);
    modaltest::VedNesteModal([this](QWidget* w) {
        auto* dlg = dynamic_cast<VinkelpunktEndreDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        boxes.Answer(platform::IDYES);
        dlg->GiFelt(102)->setText("50000");
        QTest::mouseClick(static_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, 1)), Qt::LeftButton);
        EXPECT_EQ(SisteBoks(), Melding(1603));
        static_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, StandardDialog::IDCANCEL))->click();
    });
    Key(Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(SameVps(Values(k), foer, 0));

    // The command a replay runs says the same refusal after its own name.
    Vinkelpunkt hoey(k.Element(1));
    hoey.y = 50000;
    VertikalkurvaturHandling::EndreVinkelpunkt kommando(k, hoey, 1);
    try {
        Action::GlobalHistory::Instance()->Execute(kommando);
        ADD_FAILURE() << "the change was taken";
    } catch (const std::runtime_error& e) {
        const std::string melding = Melding(1603);  // the refusal alone, as a sentence
        EXPECT_EQ(std::string(e.what()), "Endre sviktet: v" + melding.substr(1, melding.size() - 2));
    }
    EXPECT_TRUE(SameVps(Values(k), foer, 0));
}

}  // namespace
