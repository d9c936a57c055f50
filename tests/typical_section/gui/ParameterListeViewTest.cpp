// The parameter list at a station, worked as a user would: values typed with the
// variation question answered Yes, No and Cancel (and not asked with the option
// off), a value that is no number refused, a cleared cell deleting, fonts per cell,
// the menu's commands with their enablers and keys, refusals shown and never
// passed on, and the synchronisation by parameter and side.

#include "platform/gui/QtMessageBox.h"
#include "tests/support/FakeApplicationServices.h"
#include "tests/typical_section/gui/GuiFixture.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/Settings.h"
#include "typical_section/commands/NormalprofilHandling.h"
#include "typical_section/gui/NormalprofilParameterView.h"
#include "typical_section/gui/OppryddingDialog.h"
#include "typical_section/gui/ParameterListeView.h"
#include "typical_section/gui/UtstrekningDialog.h"
#include "typical_section/gui/VariabelView.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include <cmath>
#include <limits>

namespace {

using namespace typsec_gui;

// The parent a list lives in: it hears the commands the list passes up.
class Holder : public QWidget, public platform::CommandTarget {
public:
    // The listed ids are recorded rather than carried out, in the order they arrive. The tests
    // below get 19502 and 19501 from Page Down and Page Up, and 214 and 223 from Ctrl+P and
    // Ctrl+L.
    Holder() {
        for (int id : {19501, 19502, 214, 223}) SetCommand(id, [this, id] { heard.push_back(id); });
    }
    // Nothing empties this, so a test compares the whole sequence since its holder was made.
    std::vector<int> heard;
};

// Runs a real list inside a shown holder, because its keys, shortcuts and passed-up commands all
// need a parent in an active window. Tests call Open first; the helpers below use the view without
// checking it.
class ParameterListeViewTest : public GuiFixture {
protected:
    // Builds holder and list and leaves the focus in the list, ready for keys. Points may be set
    // on the document before or after this call, since the list follows the model.
    void Open(double station) {
        holder = std::make_unique<Holder>();
        holder->resize(420, 400);
        view = new ParameterListeView(doc, holder.get());
        view->SettProfilnummer(station);
        view->setGeometry(0, 0, 420, 400);
        // Undo and redo sit on the holder, outside the list, so Ctrl+Z and Ctrl+Y sent to the list
        // reach the global history. A QShortcut fires only while its window is active, which is
        // why the holder must be activated before any key is sent.
        auto* undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), holder.get());
        QObject::connect(undo, &QShortcut::activated, [] { Action::GlobalHistory::Instance()->Undo(); });
        auto* redo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), holder.get());
        QObject::connect(redo, &QShortcut::activated, [] { Action::GlobalHistory::Instance()->Redo(); });
        holder->show();
        Activate();
        view->setFocus();
    }
    // Called again after a modal dialog, which takes the activation away from the holder. The
    // assertion returns from this helper only; the calling test carries on with the failure
    // recorded.
    void Activate() {
        holder->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(holder.get()));
    }
    // The list goes while the document, the history and the number format are still those it was
    // made with; only then does the base clear and restore them.
    void TearDown() override {
        holder.reset();
        GuiFixture::TearDown();
    }
    // Asked anew for every key, since the editor comes and goes while a cell is being typed in.
    QWidget* KeyTarget() const {
        return view->GetEditor() ? static_cast<QWidget*>(view->GetEditor()) : static_cast<QWidget*>(view->GetList());
    }
    // Enters a text as a user would. The first character goes to the list and opens the editor,
    // the others go to the editor: for "4,25" the list gets "4" and the editor ",25". An empty
    // text has no character to open it with, so Return opens the editor and its contents are
    // cleared. The last Return commits, which may bring up a message box before this returns.
    void Type(int row, int column, const char* text) {
        view->SetCurrentCell(row, column);
        const QString t = platform::toQt(text);
        if (t.isEmpty()) {
            QTest::keyClick(KeyTarget(), Qt::Key_Return);
            ASSERT_NE(view->GetEditor(), nullptr);
            view->GetEditor()->clear();
        } else {
            for (QChar ch : t) QTest::keyClicks(KeyTarget(), QString(ch));
        }
        ASSERT_NE(view->GetEditor(), nullptr);
        QTest::keyClick(KeyTarget(), Qt::Key_Return);
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(KeyTarget(), static_cast<Qt::Key>(key), mods);
    }
    // The question is put from the inner list, where the focus is, so it travels the same command
    // route as a key or menu choice.
    bool Enabled(int id) { return platform::CommandRouter::Instance().IsEnabled(id, view->GetList()); }
    // Writes the option to the settings file that the base fixture has put in place for the test.
    // The cases switch it while the list is open, so the list has to look it up at each entry.
    static void SetWarning(bool on) {
        ASSERT_TRUE(tkl::owl::WriteProfileInt(InnstillingsProfil(ParameterListeView::kAlternativer),
                                              ParameterListeView::kAdvarselNormalprofilVariasjon, on ? 1 : 0));
    }
    // The number of commands that stand executed. An undo takes it down again, so 0 means either
    // that nothing ran or that all of it was undone.
    std::size_t Done() const { return Action::GlobalHistory::Instance()->Position(); }

    std::unique_ptr<Holder> holder;
    // Owned by the holder as its Qt child; it dangles once the holder is reset.
    ParameterListeView* view = nullptr;
};

// The expected row count equals the number of parameters, and a row's number is the parameter's
// number. Only the two side columns can be edited.
TEST_F(ParameterListeViewTest, RowsColumnsAndTexts) {
    Param(16, 1).SettVerdi(3.25);
    Open(50);
    EXPECT_EQ(view->objectName().toStdString(), "ParameterListeView");
    EXPECT_EQ(view->GetList()->Count(), 79);
    ASSERT_EQ(view->GetColumnCount(), 4);
    const char* headings[] = {"Parameter", "Venstre", "Høyre", "Enhet"};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(view->GetColumn(c)->GetHeading(), headings[c]);
        EXPECT_EQ(view->GetColumn(c)->IsEditable(), c == 1 || c == 2);
    }
    EXPECT_EQ(view->GetColumn(0)->GetWidth(), 240);
    EXPECT_EQ(view->GetColumn(3)->GetWidth(), 24);
    EXPECT_FALSE(view->GetShadeReadOnly());
    EXPECT_EQ(view->GetHelpContext(), 1450);
    EXPECT_EQ(view->GetCellText(16, 0), "Kjørebane, bredde");
    EXPECT_EQ(view->GetCellText(16, 1), "3.500");
    EXPECT_EQ(view->GetCellText(16, 2), "3.250");
    EXPECT_EQ(view->GetCellText(16, 3), doc.GiParameterEnhet(16));
    // One past the last column, and below one past the last row: both give an empty text rather
    // than an error.
    EXPECT_EQ(view->GetCellText(16, 4), "");
    EXPECT_EQ(view->GetCellText(79, 0), "");
    // The values follow the shown station.
    SetPoints(Param(16, 0), {{0, 3.0}, {100, 4.0}});
    // Halfway between 3.0 and 4.0 is 3.5, the same text the constant gave before there were
    // points. Station 25 tells them apart: 3.0 + 25/100 * 1.0 = 3.25.
    EXPECT_EQ(view->GetCellText(16, 1), "3.500");
    view->SettProfilnummer(25);
    EXPECT_EQ(view->GetCellText(16, 1), "3.250");
    EXPECT_EQ(ParameterListeView(doc).size(), QSize(380, 300));
}

// The right side's value stands apart from its unit, as the left side's stands
// apart from the right side's: the unit column begins at least two figures after
// the end of the right side's column (whose numbers end at its right edge), in the
// rows and in the headings alike.
TEST_F(ParameterListeViewTest, TheRightValueAndItsUnitStandApart) {
    Param(16, 1).SettVerdi(3.25);
    Open(50);
    QApplication::processEvents();
    // Measured in the view's own font, so the required gap grows with the font instead of being a
    // fixed number of pixels.
    const int toSiffer = QFontMetrics(view->GetFont()).horizontalAdvance(QStringLiteral("00"));
    EXPECT_GE(view->ColumnStart(3) - (view->ColumnStart(2) + view->ColumnWidth(2)), toSiffer);
    // The column positions above are checked apart from the cell rectangles here, so that headings
    // and rows cannot drift from each other.
    const QRect verdi = view->GetCellRect(16, 2);
    const QRect enhet = view->GetCellRect(16, 3);
    EXPECT_GE(enhet.left() - (verdi.left() + verdi.width()), toSiffer);
    // Between two numbers the usual space stays.
    EXPECT_EQ(view->ColumnStart(2) - (view->ColumnStart(1) + view->ColumnWidth(1)), 4);
}

TEST_F(ParameterListeViewTest, FontsPerCell) {
    SetPoints(Param(16, 0), {{50, 3.0}});              // set at the station: bold
    SetPoints(Param(16, 1), {{0, 3.0}, {100, 4.0}});   // varies: italic
    SetPoints(Param(17, 0), {{0, 1.0}});               // one point elsewhere: normal
    SetPoints(Param(17, 1), {{0, 1.0}, {50, 2.0}});    // varies and set here: bold
    Open(50);
    // Bold wins over italic: row 17 on the right both varies and has a point at 50, and is bold
    // only. Row 18 has no points and is plain. The name and unit columns stay plain even in row
    // 16, whose left value is bold.
    struct Case {
        int row, column;
        bool bold, italic;
    } cases[] = {
        {16, 1, true, false}, {16, 2, false, true}, {17, 1, false, false}, {17, 2, true, false},
        {18, 1, false, false}, {16, 0, false, false}, {16, 3, false, false},
    };
    for (const Case& c : cases) {
        const QFont f = view->GetCellFont(c.row, c.column);
        EXPECT_EQ(f.bold(), c.bold) << c.row << "," << c.column;
        EXPECT_EQ(f.italic(), c.italic) << c.row << "," << c.column;
    }
    Bilde(view, "parameterliste");
}

// The question belongs to one situation only: the option is on and the parameter has exactly one
// point, at another station. With no points, a point at the station itself, or two points that
// already vary, the value goes straight in.
TEST_F(ParameterListeViewTest, TypedValuesWithTheVariationQuestion) {
    struct Case {
        const char* name;
        PointList before;
        bool warning;
        int answer;  // 0: no question expected
        PointList after;
    } cases[] = {
        {"no points, nothing asked", {}, true, 0, {{50, 4.25}}},
        {"one point elsewhere, Ja adds", {{0, 3.0}}, true, platform::IDYES, {{0, 3.0}, {50, 4.25}}},
        {"one point elsewhere, Nei overwrites", {{0, 3.0}}, true, platform::IDNO, {{0, 4.25}}},
        {"one point elsewhere, Avbryt", {{0, 3.0}}, true, platform::IDCANCEL, {{0, 3.0}}},
        {"option off: added without asking", {{0, 3.0}}, false, 0, {{0, 3.0}, {50, 4.25}}},
        {"point at the station, nothing asked", {{50, 3.0}}, true, 0, {{50, 4.25}}},
        {"two points, nothing asked", {{0, 3.0}, {100, 4.0}}, true, 0, {{0, 3.0}, {50, 4.25}, {100, 4.0}}},
    };
    Open(50);
    for (const Case& c : cases) {
        // Emptied first, because the loop below only adds points and those of the previous case
        // would remain. Both steps go directly to the model, not through commands.
        SetPoints(Param(16, 1), {});
        for (const auto& [s, v] : c.before) doc.SettParameterVerdi(16, 1, s, v);
        SetWarning(c.warning);
        // Cleared after the setting up, so that the count below covers only what the typing did.
        Action::GlobalHistory::Instance()->Clear();
        boxes.Clear();
        // Queued before typing, since the box is answered while Type is still running. Where no
        // question is expected nothing is queued.
        if (c.answer) boxes.Answer(c.answer);
        Type(16, 2, "4,25");
        // "Nei" changes the value of the existing point where it stands: {0, 3.0} becomes {0,
        // 4.25}, and no point appears at 50. "Ja" leaves it alone and adds {50, 4.25}.
        EXPECT_EQ(Points(Param(16, 1)), c.after) << c.name;
        ASSERT_EQ(boxes.Shown().size(), c.answer ? 1u : 0u) << c.name;
        if (c.answer) {
            EXPECT_EQ(boxes.Shown()[0].caption, "Innlegging av variasjoner");
            EXPECT_EQ(boxes.Shown()[0].text,
                      "Du er i ferd med å legge inn en variasjon. Ønsker du dette?\n\n"
                      "Velg Ja for å legge inn interpolert variasjon.\nVelg Nei for å overskrive gjeldende verdi.\n\n"
                      "For å slå av denne advarselen gå til Verktøy | Alternativer.\nSe Hjelp for mer informasjon.");
            EXPECT_EQ(boxes.Shown()[0].flags & platform::MB_TYPEMASK, platform::MB_YESNOCANCEL);
            EXPECT_EQ(boxes.Shown()[0].flags & platform::MB_ICONMASK, platform::MB_ICONQUESTION);
        }
        // Cancel must leave no command at all, not one that changes nothing, or the user would
        // have an empty step to undo.
        EXPECT_EQ(Done(), c.answer == platform::IDCANCEL ? 0u : 1u) << c.name;
        // Undone, the parameter is as before; redone, as after.
        if (Done() == 1) {
            Key(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(Points(Param(16, 1)), c.before) << c.name;
            Key(Qt::Key_Y, Qt::ControlModifier);
            EXPECT_EQ(Points(Param(16, 1)), c.after) << c.name;
        }
        // The left side was never touched.
        EXPECT_EQ(Param(16, 0).GiAntall(), 0u) << c.name;
    }
}

// An unreadable text and an empty one are different things: the first is refused with a message,
// the second removes the point at the shown station without asking.
TEST_F(ParameterListeViewTest, NoNumberIsRefusedAndAClearedCellDeletes) {
    SetPoints(Param(16, 0), {{0, 3.0}, {50, 3.5}});
    Open(50);
    Type(16, 1, "tre");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // Refused at once by the column's name.
    EXPECT_EQ(boxes.Shown()[0].text, "«Venstre» må være et tall.");
    EXPECT_EQ(boxes.Shown()[0].caption, "Verdikontroll");
    EXPECT_EQ(boxes.Shown()[0].flags & platform::MB_ICONMASK, platform::MB_ICONEXCLAMATION);
    EXPECT_EQ(Points(Param(16, 0)), (PointList{{0, 3.0}, {50, 3.5}}));
    EXPECT_EQ(Done(), 0u);

    boxes.Clear();
    Type(16, 1, "");
    EXPECT_TRUE(boxes.Shown().empty());
    // Only the point at 50 goes. The one at 0 stays, and from now on gives the cell its value.
    EXPECT_EQ(Points(Param(16, 0)), (PointList{{0, 3.0}}));
    EXPECT_EQ(Done(), 1u);
    // Cleared where nothing stands at the station: nothing happens.
    Type(16, 1, "");
    EXPECT_EQ(Points(Param(16, 0)), (PointList{{0, 3.0}}));
    // Still one command, so the single undo that follows brings back the point at 50.
    EXPECT_EQ(Done(), 1u);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Points(Param(16, 0)), (PointList{{0, 3.0}, {50, 3.5}}));
}

// A lane a thousand kilometres wide is refused by name and range, and nothing
// changes; the widest a road can have comes in.
TEST_F(ParameterListeViewTest, AWidthNoRoadHasIsRefusedByName) {
    // A width meets three outcomes: outside 0 to 10000 it is refused, within that but above 100 it
    // is asked about, and otherwise it is taken. 10000 itself is allowed but unusual, so it
    // reaches the question.
    SetPoints(Param(16, 0), {{0, 3.0}, {50, 3.5}});
    Open(50);
    Type(16, 1, "1000000");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Bredden 1000000 er utenfor det en parsell kan holde (bredder fra 0 til 10000).");
    EXPECT_EQ(boxes.Shown()[0].caption, "Feil ved endring");
    EXPECT_EQ(boxes.Shown()[0].flags & platform::MB_ICONMASK, platform::MB_ICONEXCLAMATION);
    EXPECT_EQ(Points(Param(16, 0)), (PointList{{0, 3.0}, {50, 3.5}}));
    EXPECT_EQ(Done(), 0u);

    // A lane folded back over the one beside it is none either.
    boxes.Clear();
    Type(16, 1, "-3,5");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Bredden -3,5 er utenfor det en parsell kan holde (bredder fra 0 til 10000).");
    EXPECT_EQ(Points(Param(16, 0)), (PointList{{0, 3.0}, {50, 3.5}}));
    EXPECT_EQ(Done(), 0u);

    // The widest is asked about once, under the caption of every unusual-value
    // question (the view's own is for errors): Enter, as on the box the user
    // sees, keeps what was; "Nei" keeps it too, "Ja" takes it.
    {
        // The real message box replaces the scripted one here, because the point is which button
        // Enter presses, and a scripted answer has no default button.
        platform::QtMessageBox qt;
        platform::MessageBoxHandler* skriptet = platform::SetMessageBoxHandler(&qt);
        QString tittel;
        // Must be set up before Type, which does not return until the box has been closed from
        // here.
        modaltest::VedNesteModal([&](QWidget* w) {
            tittel = w->windowTitle();
            modaltest::Bilde(w, "uvanlig-kjoerefeltbredde");
            QTest::keyClick(w, Qt::Key_Return);
        });
        Type(16, 1, "10000");
        // Put back before the local handler goes out of scope; the loop below also relies on the
        // scripted answers.
        platform::SetMessageBoxHandler(skriptet);
        EXPECT_EQ(platform::fromQt(tittel), "Verdikontroll");
        EXPECT_EQ(Points(Param(16, 0)), (PointList{{0, 3.0}, {50, 3.5}}));
    }
    // "Nei" comes first so that both rounds start from 3.5 at station 50; after "Ja" the old value
    // is gone.
    for (const int svar : {platform::IDNO, platform::IDYES}) {
        boxes.Clear();
        boxes.Answer(svar);
        Type(16, 1, "10000");
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text,
                  "Bredden 10000 er uvanlig for en veg (vanligvis fra 0 til 100). Vil du bruke den?");
        EXPECT_EQ(boxes.Shown()[0].caption, "Verdikontroll");
        EXPECT_EQ(boxes.Shown()[0].flags & platform::MB_TYPEMASK, platform::MB_YESNO);
    }
    EXPECT_EQ(Points(Param(16, 0)), (PointList{{0, 3.0}, {50, 10000}}));
    // One command for the three attempts at 10000: Enter and "Nei" left none behind.
    EXPECT_EQ(Done(), 1u);
    // A crossfall keeps its own range: 3 % passes, 150 % is refused.
    boxes.Clear();
    // Row 17 is checked against the crossfall's limits. As a width, 150 would only have been asked
    // about; here it is refused outright.
    Type(17, 1, "150");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              "Tverrfallet 150 er utenfor det en parsell kan holde (tverrfall fra -100 til 100 %).");
}

TEST_F(ParameterListeViewTest, DeleteValueCommandAndItsEnabler) {
    SetPoints(Param(16, 0), {{50, 3.0}});
    SetPoints(Param(16, 1), {{0, 3.0}});
    Open(50);
    // Deleting needs a point at the shown station on the cell's side. Row 16 on the right has a
    // point, but at 0 and not at 50, so the command is off there. The name and unit columns stand
    // for the left side and follow its state.
    struct Case {
        int row, column;
        bool enabled;
    } cases[] = {{16, 0, true}, {16, 1, true}, {16, 3, true}, {16, 2, false}, {17, 1, false}};
    for (const Case& c : cases) {
        view->SetCurrentCell(c.row, c.column);
        EXPECT_EQ(Enabled(ParameterListeView::CM_SLETTVERDI), c.enabled) << c.row << "," << c.column;
        EXPECT_TRUE(Enabled(ParameterListeView::CM_VISDATA)) << c.row << "," << c.column;
    }
    view->SetCurrentCell(16, 3);  // the unit column counts as the left side
    Key(Qt::Key_Delete);
    EXPECT_EQ(Param(16, 0).GiAntall(), 0u);
    EXPECT_EQ(Points(Param(16, 1)), (PointList{{0, 3.0}}));
    EXPECT_EQ(Done(), 1u);
    // The same cell as before the key: with its point gone there is nothing more to delete, and
    // the command turns itself off.
    EXPECT_FALSE(Enabled(ParameterListeView::CM_SLETTVERDI));
}

TEST_F(ParameterListeViewTest, ShowVariationOpensTheParameterViewOfTheCell) {
    Open(50);
    // Takes the place of the application's window handling and keeps what it is asked to show, so
    // the test can look at the parameter view that the list made.
    tavo::test::FakeApplicationServices tjenester;
    auto& opened = tjenester.shown;
    struct Case {
        int row, column, side;
    } cases[] = {{17, 2, 1}, {17, 1, 0}, {30, 0, 0}, {30, 3, 0}};
    // The row becomes the parameter and the column the side; only column 2 gives the right side.
    for (const Case& c : cases) {
        view->SetCurrentCell(c.row, c.column);
        Key(Qt::Key_D, Qt::ControlModifier);
        ASSERT_EQ(opened.size(), 1u);
        auto* pv = dynamic_cast<NormalprofilParameterView*>(opened[0].first.get());
        ASSERT_NE(pv, nullptr);
        EXPECT_EQ(opened[0].second, NormalprofilParameterView::kKlasse);
        EXPECT_EQ(pv->GiParameter(), c.row);
        EXPECT_EQ(pv->GiSide(), c.side);
        // Emptied so that the next case again finds its own window as the only entry.
        opened.clear();
    }
}

TEST_F(ParameterListeViewTest, NewTypicalSectionImportAndExport) {
    SetPoints(Param(16, 0), {{0, 3.0}, {50, 3.5}});
    // A constant set apart from the points, to see below that "Ny" removes the points and leaves
    // the constant alone.
    Param(16, 0).SettVerdi(3.25);
    Open(50);
    // Ctrl+N is the main menu's new project: it leaves the typical section alone.
    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Param(16, 0).GiAntall(), 2u);
    EXPECT_EQ(Done(), 0u);
    // Sent by its command id, as the key tried above does not lead to it.
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(ParameterListeView::CM_NY, view->GetList()));
    EXPECT_EQ(Param(16, 0).GiAntall(), 0u);
    EXPECT_EQ(Param(16, 0).GiKonstant(), 3.25);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Points(Param(16, 0)), (PointList{{0, 3.0}, {50, 3.5}}));
    // Import and export go up to the parent, from the event loop.
    Key(Qt::Key_P, Qt::ControlModifier);
    Key(Qt::Key_L, Qt::ControlModifier);
    // The commands are posted, not sent: the holder has heard nothing until the event loop runs.
    EXPECT_TRUE(holder->heard.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(holder->heard, (std::vector<int>{214, 223}));
}

TEST_F(ParameterListeViewTest, PageUpAndDownGoToTheParentCtrlPageStaysInTheGrid) {
    Open(50);
    view->SetCurrentCell(40, 1);
    Key(Qt::Key_PageDown);
    Key(Qt::Key_PageUp);
    // No events are processed in between, unlike for import and export: these two reach the parent
    // during the key press itself. The current row stays at 40, so the grid does not page as well.
    EXPECT_EQ(holder->heard, (std::vector<int>{19502, 19501}));
    EXPECT_EQ(view->GetCurrentRow(), 40);
}

TEST_F(ParameterListeViewTest, CleanUpThroughItsDialog) {
    SetPoints(Param(16, 0), {{0, 3.0}, {100, 4.0}});
    Open(50);
    int preselected = -1;
    // Registered before the key is sent, because the dialog runs its own event loop inside that
    // key press. Of its buttons, 1 accepts and 2 cancels.
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* dlg = dynamic_cast<OppryddingDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        for (int id : {1001, 1002, 1003})
            if (dlg->Knapp(id)->isChecked()) preselected = id;
        Bilde(dlg, "dialog5305");
        dlg->Knapp(1001)->click();
        qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, 1))->click();
    });
    Key(Qt::Key_O, Qt::ControlModifier);
    // A fresh installation preselects collecting the fixed values.
    EXPECT_EQ(preselected, 1003);
    ASSERT_EQ(Done(), 1u);
    const auto* k = dynamic_cast<NormalprofilHandling::Opprydding*>(&Action::GlobalHistory::Instance()->At(0));
    ASSERT_NE(k, nullptr);
    // Radio button 1001 corresponds to mode 0, both in the command and in the saved choice read
    // below.
    EXPECT_EQ(k->GiModus(), 0);
    EXPECT_EQ(k->Profilnummer(), 50);
    EXPECT_EQ(Param(16, 0).GiAntall(), 0u);
    // The value interpolated at the station of the clean-up becomes the constant: 3.0 + 50/100 *
    // 1.0 = 3.5, after which both points are gone.
    EXPECT_DOUBLE_EQ(Param(16, 0).GiKonstant(), 3.5);
    EXPECT_EQ(OppryddingDialog::LesLagretModus(), 0);
    // Next time the last choice is preselected; Cancel runs nothing.
    Activate();
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* dlg = dynamic_cast<OppryddingDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        preselected = dlg->Knapp(1001)->isChecked() ? 1001 : -1;
        qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, 2))->click();
    });
    Key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(preselected, 1001);
    EXPECT_EQ(Done(), 1u);
}

TEST_F(ParameterListeViewTest, ExtentThroughItsDialogOnlyWhenChanged) {
    doc.SettUtstrekningsmodus(UtstrekningAvgrenset);
    doc.SettUtstrekning(10, 500);
    Open(50);
    // The cases build on each other, as the document is not reset between them: the third moves
    // the start from 10 to 20, and the fourth starts from there. The second shows that numbers are
    // compared and not texts, since "10.00" equals 10.
    struct Case {
        const char* name;
        int radio;
        const char* start;
        bool executed;
    } cases[] = {
        {"OK without a change", 0, nullptr, false},
        {"same values typed again", 0, "10.00", false},
        {"another start", 0, "20", true},
        {"none chosen", UtstrekningDialog::kIngen, nullptr, true},
    };
    for (const Case& c : cases) {
        // Forgets the commands without undoing them, so each case counts from 0 while the extent
        // stays as the last case left it.
        Action::GlobalHistory::Instance()->Clear();
        Activate();
        modaltest::VedNesteModal([&](QWidget* w) {
            auto* dlg = dynamic_cast<UtstrekningDialog*>(w);
            ASSERT_NE(dlg, nullptr);
            if (c.radio) dlg->Knapp(c.radio)->click();
            if (c.start) dlg->Felt(UtstrekningDialog::kStartprofil)->setText(c.start);
            qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, 1))->click();
        });
        Key(Qt::Key_U, Qt::ControlModifier);
        EXPECT_EQ(Done(), c.executed ? 1u : 0u) << c.name;
    }
    EXPECT_EQ(doc.GiUtstrekningsmodus(), UtstrekningIngen);
    // Choosing no extent changes the mode only. The start from the third case and the original end
    // are still stored.
    EXPECT_EQ(doc.GiLagretStartprofil(), 20);
    EXPECT_EQ(doc.GiLagretSluttprofil(), 500);
}

// A NaN compares false with every number, so a test of the kind "differs by more than a tolerance"
// would take 0 for unchanged and drop the user's correction.
TEST_F(ParameterListeViewTest, ExtentNotANumberCountsAsChanged) {
    doc.SettUtstrekning(std::numeric_limits<double>::quiet_NaN(), 500);
    Open(50);
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* dlg = dynamic_cast<UtstrekningDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        dlg->Felt(UtstrekningDialog::kStartprofil)->setText("0");
        qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, 1))->click();
    });
    Key(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(Done(), 1u);
}

TEST_F(ParameterListeViewTest, RefusedCommandsAreShownAndChangeNothing) {
    SetPoints(Param(16, 0), {{50, 3.0}});
    Open(50);
    // The whole section in its saved form, so that a change anywhere in it shows, not just in the
    // parameter worked on.
    const std::string before = testsupport::PslOf(doc);
    // Declared before the scoped master that uses it, and so destroyed after it. From here every
    // command fails while being made, before it can touch the section.
    NoReferences none;
    PersistentReference::ScopedMaster scoped(none);
    view->SetCurrentCell(16, 1);
    struct Case {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"set", [&] { Type(16, 1, "4"); }},
        {"delete", [&] { Key(Qt::Key_Delete); }},
        {"new", [&] { platform::CommandRouter::Instance().Route(ParameterListeView::CM_NY, view->GetList()); }},
        {"clean-up", [&] {
             modaltest::VedNesteModal([](QWidget* w) {
                 qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(w, 1))->click();
             });
             Key(Qt::Key_O, Qt::ControlModifier);
         }},
        {"extent", [&] {
             modaltest::VedNesteModal([](QWidget* w) {
                 auto* dlg = dynamic_cast<UtstrekningDialog*>(w);
                 // The extent has to differ from the present one, or the dialog would be accepted
                 // without making a command and there would be nothing to refuse.
                 dlg->Knapp(UtstrekningDialog::kAvgrenset)->click();
                 dlg->Felt(UtstrekningDialog::kStartprofil)->setText("77");
                 // An end after the start: one before it is asked about first.
                 dlg->Felt(UtstrekningDialog::kSluttprofil)->setText("177");
                 qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(w, 1))->click();
             });
             Key(Qt::Key_U, Qt::ControlModifier);
         }},
    };
    for (const Case& c : cases) {
        boxes.Clear();
        Activate();
        // Back to the cell with a point at station 50; without one the delete command would be off
        // and no message would come.
        view->SetCurrentCell(16, 1);
        c.act();
        ASSERT_EQ(boxes.Shown().size(), 1u) << c.name;
        EXPECT_EQ(boxes.Shown()[0].caption, "Feil ved endring") << c.name;
        // A command that fails gets the stop icon, where a typed value out of range gets the
        // exclamation mark under the same caption.
        EXPECT_EQ(boxes.Shown()[0].flags & platform::MB_ICONMASK, platform::MB_ICONSTOP) << c.name;
        EXPECT_EQ(testsupport::PslOf(doc), before) << c.name;
        EXPECT_EQ(Done(), 0u) << c.name;
    }
}

TEST_F(ParameterListeViewTest, SynchronisedByParameterAndSide) {
    Open(50);
    // Received: parameter 17, right side, selects row 17 in "Høyre"; nothing sent back.
    SyncParameter s(17, 1);
    // The hub records this broadcast itself, so exactly one entry is expected below; a second one
    // would be the list echoing what it received.
    hub.Send(s);
    EXPECT_EQ(view->GetCurrentRow(), 17);
    EXPECT_EQ(view->GetCurrentColumn(), 2);
    EXPECT_EQ(hub.parametre, (std::vector<std::pair<int, int>>{{17, 1}}));
    // Answered by the current cell; the parameter and unit columns count as left.
    struct Case {
        int column, side;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 0}};
    for (const Case& c : cases) {
        view->SetCurrentCell(20, c.column);
        SyncParameter asked;
        EXPECT_TRUE(view->Svar(asked));
        EXPECT_EQ(asked.parameter, 20);
        EXPECT_EQ(asked.side, c.side);
    }
    // A move by the user is sent.
    view->SetCurrentCell(20, 1);
    // Setting the current cell is broadcast too, so the moves made above are dropped before the
    // keys are counted.
    hub.parametre.clear();
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    // Down goes from row 20 to 21 in the left column, and Right then changes only the side, which
    // is enough for a broadcast of its own.
    EXPECT_EQ(hub.parametre, (std::vector<std::pair<int, int>>{{21, 0}, {21, 1}}));
}

}  // namespace

namespace {

using namespace typsec_gui;

// The shortcut menus of the list and of the point table: items, keys, separators.
class MenuTest : public GuiFixture {};

// Flattens a menu to its texts, with "-" for a separator. The part after a tab is the key that Qt
// shows at the right of the item.
std::vector<std::string> Items(QMenu* menu) {
    std::vector<std::string> items;
    for (QAction* a : menu->actions()) items.push_back(a->isSeparator() ? "-" : platform::fromQt(a->text()));
    return items;
}

TEST_F(MenuTest, ParameterListAndPointTableMenus) {
    ParameterListeView list(doc);
    list.show();
    list.SetCurrentCell(16, 1);
    QMenu* menu = list.ShowContextMenu(QPoint(0, 0));
    ASSERT_NE(menu, nullptr);
    // "Ny" carries no key, in line with Ctrl+N being left to the main menu.
    EXPECT_EQ(Items(menu), (std::vector<std::string>{
                               "&Slett verdi\tDel", "Vis variable &data\tCtrl+D", "-", "Ny",
                               "Åpne...\tCtrl+P", "Lagre...\tCtrl+L", "Opprydding...\tCtrl+O", "-",
                               "&Utstrekning...\tCtrl+U"}));
    // Closed before the next menu is opened, as the same pointer is used for both.
    menu->close();

    VariabelView table(Param(16, 0));
    table.show();
    menu = table.ShowContextMenu(QPoint(0, 0));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Items(menu), (std::vector<std::string>{"&Tilføy verdi...\tCtrl+T", "&Slett verdi\tDel",
                                                      "&Endre verdi...\tCtrl+E"}));
    menu->close();
    const platform::ActionTable keys = VariabelView::Handlinger();
    EXPECT_EQ(keys.Get(VariabelView::CM_ENDRE).keys.size(), 3u);  // Ctrl+E, Ctrl+Enter (both Enter keys)
}

}  // namespace
