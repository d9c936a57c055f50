/*
 * Drives a grid view of a point table through its document, the command router, the keyboard and
 * the shortcut menu, and checks the rows, the selection, the history, the add dialog and the
 * messages that result. An edit or a delete made in the view becomes a command in the global
 * history; the command changes the document, and the view follows the document, so undo reaches
 * the grid by the same path. The table must be registered before such a command can run. The last
 * tests make their own view and check how typed columns take headings, units and widths, and that
 * a changed number format waits for a rebuild.
 */
#include "tests/core/gui/PunktView.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/gui/CommandRouter.h"

#include <QDialog>
#include <QFontMetrics>
#include <QMenu>
#include <QScreen>
#include <QTest>

namespace {

using namespace viewtest;
using platform::CommandRouter;

// Three points at stations 0, 20 and 40 in a shown, active window with the focus in the grid. The
// document is held by pointer so that TearDown can decide when it goes.
class TabellViewTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        doc = std::make_unique<PunktDoc>();
        doc->Legg(0, 100.5);
        doc->Legg(20, 101.25);
        doc->Legg(40, 102);
        // Without this name the commands cannot refer to the table, and a delete ends in a message
        // instead.
        Registrer(*doc, "PNKT punkter");
        view = std::make_unique<PunktView>(*doc);
        view->setWindowTitle(QStringLiteral("Punkter"));
        view->resize(360, 240);
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        view->setFocus();
    }
    // The view refers to the document and must be destroyed before it.
    void TearDown() override {
        view.reset();
        doc.reset();
        ViewFixture::TearDown();
    }
    QWidget* KeyTarget() const {
        return view->GetEditor() ? static_cast<QWidget*>(view->GetEditor()) : static_cast<QWidget*>(view->GetList());
    }
    // Reaches the editor while one is open and the list otherwise, so one call can test what a key
    // means in either state.
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(KeyTarget(), static_cast<Qt::Key>(key), mods);
    }
    // Adds through a command that can be undone, unlike doc->Legg. The index 0 does not decide the
    // place: the table sorts by station.
    void Add(double profilnummer, double hoeyde) {
        TabellKommandoer<Punkt>::TilfoeyElement(*doc, Punkt{profilnummer, hoeyde}, 0);
    }

    std::unique_ptr<PunktDoc> doc;
    std::unique_ptr<PunktView> view;
};

// The document's title replaces the one given in SetUp.
TEST_F(TabellViewTest, TheWindowShowsTheDocumentsTitle) {
    doc->SetTitle("Høyder");
    EXPECT_EQ(view->windowTitle(), platform::toQt("Høyder"));
    // A view made for a document that already has a title starts with it.
    PunktView second(*doc);
    EXPECT_EQ(second.windowTitle(), platform::toQt("Høyder"));
}

TEST_F(TabellViewTest, RowsFollowTheDocumentWhenSetUp) {
    EXPECT_EQ(view->GetList()->Count(), 3);
    EXPECT_EQ(view->GetCellText(1, 0), "20.00");  // station format: 9 wide, 2 decimals
    EXPECT_EQ(view->GetCellText(1, 1), "101.25");
}

// Station 30 belongs between 20 and 40 and so gets row 2. The selection starts at row 0, which
// makes the jump to the new row visible.
TEST_F(TabellViewTest, InsertionsDeletionsAndMovesUpdateRowsAndSelection) {
    view->SetCurrentCell(0, 0);
    // An element added in the middle of the sorted table: its row, selected.
    Add(30, 99);
    EXPECT_EQ(view->GetList()->Count(), 4);
    EXPECT_EQ(view->GetCurrentRow(), 2);
    EXPECT_EQ(view->GetCellText(2, 0), "30.00");

    // Undo from the history deletes the row and selects the one that took its place.
    Action::GlobalHistory::Instance()->Undo();
    EXPECT_EQ(view->GetList()->Count(), 3);
    EXPECT_EQ(view->GetCurrentRow(), 2);
    EXPECT_EQ(Stasjoner(*doc), (std::vector<double>{0, 20, 40}));

    // Deleting the last row selects the new last row.
    TabellKommandoer<Punkt>::SlettElement(*doc, 2);
    EXPECT_EQ(view->GetList()->Count(), 2);
    EXPECT_EQ(view->GetCurrentRow(), 1);

    // A change that moves the element moves the row and selects it.
    doc->Legg(60, 1);
    doc->Legg(80, 2);
    doc->Legg(90, 3);
    TabellKommandoer<Punkt>::EndreElement(*doc, Punkt{85, 7}, 1);  // 20 -> 85: row 1 -> row 4
    EXPECT_EQ(Stasjoner(*doc), (std::vector<double>{0, 60, 80, 85, 90}));
    EXPECT_EQ(view->GetCurrentRow(), 3);
    EXPECT_EQ(view->GetCellText(3, 1), "7.00");

    // A change in place keeps the selection where it is.
    view->SetCurrentCell(0, 1);
    TabellKommandoer<Punkt>::EndreElement(*doc, Punkt{0, 5}, 0);
    EXPECT_EQ(view->GetCurrentRow(), 0);
    EXPECT_EQ(view->GetCellText(0, 1), "5.00");
}

TEST_F(TabellViewTest, EmptyingTheTableLeavesAnEmptyList) {
    view->SetCurrentCell(1, 0);
    // With no rows left there is nothing to select, which GetCurrentRow reports as -1.
    doc->Toem();
    EXPECT_EQ(view->GetList()->Count(), 0);
    EXPECT_EQ(view->GetCurrentRow(), -1);
}

TEST_F(TabellViewTest, RebuildKeepsTheSelectedRowWhereItStillExists) {
    view->SetCurrentCell(2, 0);
    view->Fyll();
    EXPECT_EQ(view->GetCurrentRow(), 2);
    // Removed from the end, so that index 1 still means station 20. One row remains, and the
    // selection has to settle on it.
    doc->Slett(2);
    doc->Slett(1);
    view->Fyll();
    EXPECT_EQ(view->GetCurrentRow(), 0);
}

TEST_F(TabellViewTest, EditingAHeightInPlaceRunsACommandThatUndoRestores) {
    view->SetCurrentCell(1, 1);
    // The first character goes to the list and opens the editor; the rest needs a second call,
    // because KeyTarget is evaluated once per call. Together they make "99,125", stored as 99.13
    // by the height's two decimals.
    QTest::keyClicks(KeyTarget(), QStringLiteral("9"));
    QTest::keyClicks(KeyTarget(), QStringLiteral("9,125"));
    ASSERT_NE(view->GetEditor(), nullptr);
    Key(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(doc->Element(1).hoeyde, 99.13);
    EXPECT_EQ(view->GetCellText(1, 1), "99.13");
    ASSERT_TRUE(Action::GlobalHistory::Instance()->CanUndo());
    // The description counts from one, so row 1 is #2.
    EXPECT_EQ(Action::GlobalHistory::Instance()->UndoDescriptions().front(), "endring av kartpunkt #2");

    Action::GlobalHistory::Instance()->Undo();
    EXPECT_DOUBLE_EQ(doc->Element(1).hoeyde, 101.25);
    EXPECT_EQ(view->GetCellText(1, 1), "101.25");
    Action::GlobalHistory::Instance()->Redo();
    EXPECT_DOUBLE_EQ(doc->Element(1).hoeyde, 99.13);
}

TEST_F(TabellViewTest, CommandsAndTheirEnablers) {
    CommandRouter& router = CommandRouter::Instance();
    // Adding needs no row, whereas editing and deleting work on the selected one and are disabled
    // without it.
    view->GetList()->SetSelIndex(-1);
    EXPECT_TRUE(router.IsEnabled(CM_ADD, view->GetList()));
    EXPECT_FALSE(router.IsEnabled(CM_EDIT, view->GetList()));
    EXPECT_FALSE(router.IsEnabled(CM_DELETE, view->GetList()));

    view->SetCurrentCell(1, 0);
    EXPECT_TRUE(router.IsEnabled(CM_EDIT, view->GetList()));
    // The route ends in EndreRad, which PunktView records in editedRows.
    EXPECT_TRUE(router.Route(CM_EDIT, view->GetList()));
    EXPECT_EQ(view->editedRows, std::vector<int>{1});

    EXPECT_TRUE(router.Route(CM_DELETE, view->GetList()));
    EXPECT_EQ(Stasjoner(*doc), (std::vector<double>{0, 40}));
    // Station 40 has moved up into row 1. Undo puts 20 back there and selects it, so the row
    // number is the same both times.
    EXPECT_EQ(view->GetCurrentRow(), 1);
    Action::GlobalHistory::Instance()->Undo();
    EXPECT_EQ(Stasjoner(*doc), (std::vector<double>{0, 20, 40}));
    EXPECT_EQ(view->GetCurrentRow(), 1);
}

TEST_F(TabellViewTest, TheAddDialogOpensOnceBesideTheGridAndIsForgottenWhenClosed) {
    // The view calls this through LagTilfoeyDlg, which counts its calls; the counter shows below
    // that Insert made no second dialog.
    view->makeAddDialog = [](PunktView* v) {
        auto* d = new QDialog(v);
        d->resize(200, 120);
        return d;
    };
    CommandRouter& router = CommandRouter::Instance();
    EXPECT_TRUE(router.Route(CM_ADD, view->GetList()));
    QWidget* dialog = view->GiTilfoeyDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->frameGeometry().topLeft(), view->mapToGlobal(QPoint(view->width(), 0)));
    // Disabled while open; a second request makes no second dialog.
    EXPECT_FALSE(router.IsEnabled(CM_ADD, view->GetList()));
    Key(Qt::Key_Insert);
    EXPECT_EQ(view->addDialogsMade, 1);

    // Plays the notice that the dialog is closing. The view just forgets its pointer, so the
    // dialog is still there for the test to delete.
    view->EvParentNotify(dialog);
    EXPECT_EQ(view->GiTilfoeyDlg(), nullptr);
    EXPECT_TRUE(router.IsEnabled(CM_ADD, view->GetList()));
    delete dialog;

    // Opened at a point near the screen's corner: kept inside the work area.
    const QRect work = view->screen()->availableGeometry();
    // The point lies 10 pixels from the corner and the dialog is 200 by 120, so it must be moved
    // left and up to fit.
    view->AapneTilfoeyDlg(QPoint(work.right() - 10, work.bottom() - 10));
    dialog = view->GiTilfoeyDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_LE(dialog->frameGeometry().right(), work.right());
    EXPECT_LE(dialog->frameGeometry().bottom(), work.bottom());
    view->LukkTilfoeyDlg();
    EXPECT_EQ(view->GiTilfoeyDlg(), nullptr);
    // The view drops its pointer at once; the window is checked after pending events have run.
    QApplication::processEvents();
    EXPECT_FALSE(dialog->isVisible());
}

// The same two keys are tried in both states: while a cell is edited they must leave the table
// alone, and after Escape they delete row 0 and open the add dialog.
TEST_F(TabellViewTest, InsertAndCtrlDeleteKeys) {
    view->makeAddDialog = [](PunktView* v) { return new QDialog(v); };
    view->SetCurrentCell(0, 1);
    Key(Qt::Key_F2);  // editing: Insert belongs to the editor
    ASSERT_TRUE(view->IsEditing());
    Key(Qt::Key_Insert);
    EXPECT_EQ(view->addDialogsMade, 0);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(doc->GiAntall(), 3u);
    Key(Qt::Key_Escape);

    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Stasjoner(*doc), (std::vector<double>{20, 40}));
    Key(Qt::Key_Insert);
    EXPECT_EQ(view->addDialogsMade, 1);

    // Ctrl+Delete with no row selected does nothing.
    view->GetList()->SetSelIndex(-1);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(doc->GiAntall(), 2u);
}

TEST_F(TabellViewTest, AFailedDeleteShowsItsMessage) {
    platform::ScriptedMessageBoxes boxes;
    view->SetCurrentCell(2, 0);
    // Another window has removed the element behind the view's back.
    doc->Slett(2);
    // Two rows are left, so index 5 does not exist. The failure comes back both as false and as a
    // message.
    EXPECT_FALSE(view->SlettRad(5));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Slett sviktet");
    EXPECT_EQ(doc->GiAntall(), 2u);
}

TEST_F(TabellViewTest, ADeleteOnATableTheCommandsCannotNameIsShownNotThrown) {
    platform::ScriptedMessageBoxes boxes;
    // Takes back the registration made in SetUp. The delete then fails before it changes anything:
    // three points remain and no command is left to undo.
    referanser.Fjern(doc.get());
    view->SetCurrentCell(1, 0);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(doc->GiAntall(), 3u);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_FALSE(Action::GlobalHistory::Instance()->CanUndo());
}

TEST_F(TabellViewTest, AnAddDialogThatCannotBeMadeIsReported) {
    platform::ScriptedMessageBoxes boxes;
    // The return type is spelled out because a lambda that just throws would be deduced as void
    // and would not fit makeAddDialog.
    view->makeAddDialog = [](PunktView*) -> QWidget* { throw std::runtime_error("Ingen dialog"); };
    view->SetCurrentCell(0, 0);
    Key(Qt::Key_Insert);
    EXPECT_EQ(view->GiTilfoeyDlg(), nullptr);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Ingen dialog");
}

TEST_F(TabellViewTest, ShortcutMenuCommandShowsTheMenuAtTheCurrentCell) {
    view->SetCurrentCell(1, 1);
    // Route returns while the menu is open, so the test can look at it as the active popup.
    EXPECT_TRUE(CommandRouter::Instance().Route(TabellViewBase::CM_SHORTCUTMENU, view->GetList()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    const QRect cell = view->GetCellRect(1, 1);
    // QRect::bottom() is the last pixel row inside the cell, so one more puts the menu directly
    // beneath it. The cell's rectangle is relative to the viewport, hence the mapping from there.
    EXPECT_EQ(menu->pos(), view->GetList()->viewport()->mapToGlobal(QPoint(cell.left(), cell.bottom() + 1)));
    // Closed here so that the popup does not stay open into the next test.
    menu->close();
    QApplication::processEvents();
}

// ---------------------------------------------------------------------------
// Typed columns

TEST_F(ViewFixture, TypedColumnsTakeTheirNumberFormats) {
    formats->SettTallFormat(Profilnummer, TallFormat{10, 3});
    PunktDoc doc;
    PunktView view(doc);
    // The window is never shown here, so its setup is called directly.
    view.SetupWindow();
    const int zero = QFontMetrics(view.GetFont()).horizontalAdvance(QLatin1Char('0'));
    ProfilnummerColumn station(view, true);
    // A column is as wide as its format plus two digits: 10 + 2 = 12 zeros.
    EXPECT_EQ(station.GetWidth(), 12 * zero);
    EXPECT_EQ(station.Format(123.4), "123.400");
    EXPECT_EQ(station.GetHeading(), "Profilnr.");
    EXPECT_EQ(station.GetUnitText(), "(m)");
    EXPECT_EQ(station.GetAlignment(), tkl::owl::TTableBox::kRight);
    EXPECT_TRUE(station.IsEditable());

    // The format is read when the column is made.
    formats->SettTallFormat(Profilnummer, TallFormat{6, 1});
    EXPECT_EQ(station.Format(123.4), "123.400");
    EXPECT_EQ(ProfilnummerColumn(view, false).Format(123.44), "123.4");

    struct Case {
        std::unique_ptr<NumericColumn> column;
        std::string heading;
        std::string unit;
        unsigned kind;
    };
    // Where a column takes a number before the view, that number selects the heading, and 0 leaves
    // it empty. Area and volume share the Mengde format and differ in their unit.
    Case cases[] = {
        {std::make_unique<ArealColumn>(5510, view, false), "Avstand", "(m²)", Mengde},
        {std::make_unique<AvstandColumn>(view, false), "Avstand", "(m)", Avstand},
        {std::make_unique<DybdeColumn>(view, false), "Dybde", "(m)", Dybde},
        {std::make_unique<HellingColumn>(0, view, false), "", "(m/m)", Helling},
        {std::make_unique<HoeydeColumn>(view, false), "Høyde", "(m)", Hoeyde},
        {std::make_unique<HorisontalRadiusColumn>(5503, view, false), "Radius", "(m)", RadiusHorisontal},
        {std::make_unique<KlotoideparameterColumn>(view, false), "Klotoide", "(param.)", Klotoideparameter},
        {std::make_unique<KoordinatColumn>(0, view, false), "", "(m)", Koordinat},
        {std::make_unique<MasseColumn>(0, view, false), "", "(m³)", Mengde},
        {std::make_unique<StigningColumn>(view, false), "Stigning", "(‰)", Promille},
        {std::make_unique<VertikalRadiusColumn>(view, false), "Radius", "(m)", RadiusVertikal},
    };
    for (const Case& c : cases) {
        // The expected width and decimals are read from the settings in force, so the loop does
        // not depend on particular default values.
        const TallFormat* f = HentTallFormat(c.kind);
        EXPECT_EQ(c.column->GetHeading(), c.heading);
        EXPECT_EQ(c.column->GetUnitText(), c.unit) << c.heading;
        EXPECT_EQ(c.column->GetWidthChars(), f->Bredde) << c.heading;
        EXPECT_EQ(c.column->GetDecimals(), f->Desimaler) << c.heading;
        EXPECT_EQ(c.column->GetWidth(), (f->Bredde + 2) * zero) << c.heading;
        EXPECT_FALSE(c.column->IsEditable());
    }
}

TEST_F(ViewFixture, OppdaterRebuildsColumnsWithTheNewFormat) {
    PunktDoc doc;
    doc.Legg(12.5, 1);
    Registrer(doc, "PNKT punkter");
    PunktView view(doc);
    view.resize(300, 200);
    view.show();
    EXPECT_EQ(view.GetCellText(0, 0), "12.50");
    formats->SettTallFormat(Profilnummer, TallFormat{8, 3});
    // A changed setting does not touch columns that already exist; Oppdater makes them anew, and
    // the text gains its third decimal.
    EXPECT_EQ(view.GetCellText(0, 0), "12.50");
    view.Oppdater();
    EXPECT_EQ(view.GetCellText(0, 0), "12.500");
    EXPECT_EQ(view.GetList()->Count(), 1);
    const int zero = QFontMetrics(view.GetFont()).horizontalAdvance(QLatin1Char('0'));
    // The station column now takes 8 + 2 = 10 digit widths, and the height column its own width
    // plus two, so the list's extent must have been worked out again as well.
    EXPECT_EQ(view.GetList()->HorizontalExtent(), 8 + 10 * zero + (HentTallFormat(Hoeyde)->Bredde + 2) * zero + 4);
}

}  // namespace
