#include "toolkit/controls/NumberFields.h"
#include "toolkit/controls/TableBox.h"
#include "toolkit/controls/TextFields.h"

#include "platform/MessageBox.h"
#include "platform/gui/CommandRouter.h"
#include "tests/support/TestEnvironment.h"
#include "toolkit/controls/NumberFields.h"
#include "toolkit/help/HelpApp.h"
#include "toolkit/help/Shell.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <tuple>

namespace {

using namespace tkl::owl;
using platform::CommandRouter;

// A grid over a small table: a text column, a station column and a read-only
// height column.
class Grid : public TTableBox {
public:
    explicit Grid(std::optional<platform::MenuDescription> menu = std::nullopt)
        : TTableBox(nullptr, false, "Punkter", std::move(menu), {}, 77) {
        for (int r = 0; r < 5; ++r)
            cells.push_back({"P" + std::to_string(r + 1), std::to_string(r * 10) + ".00", std::to_string(100 + r) + ".50"});
    }

    void CreateColumns() override {
        DeleteColumns();
        AddColumn(new StringColumn("Navn", "", 80, kLeft, true));
        AddColumn(new NumericColumn("Profilnr.", "m", *this, 8, 2, kRight, true));
        AddColumn(new NumericColumn("Høyde", "m", *this, 7, 2, kRight, false));
    }
    std::string GetCellText(int row, int column) const override {
        return cells.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
    }
    void SetCellText(int row, int column, const std::string& text) override {
        if (refuse) throw std::runtime_error("Ugyldig verdi");
        commits.emplace_back(row, column, text);
        // As a table view does: a number column's text becomes its value.
        if (auto* numeric = dynamic_cast<const NumericColumn*>(GetColumn(column))) values.push_back(numeric->Parse(text));
        cells.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column)) = text;
        GetList()->InvalidateItem(row);
    }
    void CurrentCellChanged() override { ++currentChanges; }

    std::vector<std::vector<std::string>> cells;
    std::vector<std::tuple<int, int, std::string>> commits;
    std::vector<double> values;
    int currentChanges = 0;
    bool refuse = false;
};

struct GridTest : ::testing::Test {
    std::unique_ptr<Grid> grid;

    void SetUp() override { Make(); }

    void Make(std::optional<platform::MenuDescription> menu = std::nullopt) {
        grid = std::make_unique<Grid>(std::move(menu));
        for (std::size_t i = 0; i < grid->cells.size(); ++i) grid->GetList()->AddItem();
        grid->resize(420, 260);
        grid->show();
        grid->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(grid.get()));
        grid->setFocus();
        grid->SetCurrentCell(0, 0);
    }

    QWidget* KeyTarget() const {
        return grid->GetEditor() ? static_cast<QWidget*>(grid->GetEditor()) : static_cast<QWidget*>(grid->GetList());
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(KeyTarget(), static_cast<Qt::Key>(key), mods);
    }
    // One key at a time: the first printable key opens the editor, which takes the rest.
    void Type(const QString& text) {
        for (QChar ch : text) QTest::keyClicks(KeyTarget(), QString(ch));
    }
    std::pair<int, int> Cell() const { return {grid->GetCurrentRow(), grid->GetCurrentColumn()}; }
    QPoint CellCentre(int row, int column) const { return grid->GetCellRect(row, column).center(); }
};

// Columns fit their headings and units whatever width they ask, and widen and
// narrow again with the window; the list scrolls only when the window is narrower
// than the columns ask.
TEST(GridWidthTest, ColumnsFitTheirHeadingsAndFollowTheWindow) {
    struct Smal : TTableBox {
        Smal() : TTableBox(nullptr) {}
        void CreateColumns() override {
            DeleteColumns();
            AddColumn(new StringColumn("Kategori", "", 60, kLeft, false));
            AddColumn(new StringColumn("Enhet", "", 12, kLeft, false));
            AddColumn(new NumericColumn("Pris", "kroner", *this, 2, 2, kRight, false));
        }
        std::string GetCellText(int, int) const override { return {}; }
        void SetCellText(int, int, const std::string&) override {}
    } grid;
    grid.GetList()->AddItem();
    grid.resize(120, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QTest::mouseClick(grid.GetHeader(), Qt::LeftButton);  // the units' line
    ASSERT_TRUE(grid.ShowsUnits());
    const QFontMetrics fm(grid.GetFont());
    const int enhet = fm.horizontalAdvance(QStringLiteral("Enhet"));
    const int kroner = fm.horizontalAdvance(QStringLiteral("(kroner)"));
    EXPECT_GE(grid.ColumnWidth(1), enhet) << "the heading is cut";
    EXPECT_GE(grid.ColumnWidth(2), kroner) << "the unit is cut";
    const int smal = grid.ColumnWidth(1);
    EXPECT_GT(grid.HorizontalExtent(), grid.GetList()->viewport()->width());
    grid.resize(900, 200);
    QCoreApplication::processEvents();
    EXPECT_GT(grid.ColumnWidth(1), smal);
    EXPECT_LE(grid.HorizontalExtent(), grid.GetList()->viewport()->width());
    grid.resize(120, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.ColumnWidth(1), smal);
}

TEST_F(GridTest, ColumnWidthsExtentAndHeader) {
    const QFontMetrics fm(grid->GetFont());
    const int zero = fm.horizontalAdvance(QLatin1Char('0'));
    EXPECT_EQ(grid->GetColumn(1)->GetWidth(), 10 * zero);
    EXPECT_EQ(grid->GetColumn(2)->GetWidth(), 9 * zero);
    // The grid is wider than the columns ask: the list's whole width is shared out
    // over them in proportion to what they ask; the extent is what they ask.
    const int natural = 8 + 80 + 10 * zero + 9 * zero + 4 * 2;
    ASSERT_GT(grid->GetList()->viewport()->width(), natural);
    EXPECT_EQ(grid->HorizontalExtent(), natural);
    EXPECT_EQ(grid->ColumnStart(2) + grid->ColumnWidth(2) + 4, grid->GetList()->viewport()->width());
    EXPECT_EQ(grid->GetList()->HorizontalExtent(), grid->HorizontalExtent());
    EXPECT_EQ(grid->ColumnStart(0), 4);
    EXPECT_EQ(grid->ColumnStart(1), 4 + grid->ColumnWidth(0) + 4);
    EXPECT_GE(grid->ColumnWidth(0), 80);
    EXPECT_NEAR(grid->ColumnWidth(0) * 1.0 / grid->ColumnWidth(1), 80.0 / (10 * zero), 0.05);
    EXPECT_EQ(grid->GetList()->RowHeight(), fm.height());
    EXPECT_EQ(grid->GetHeader()->height(), fm.height() + 8);
    EXPECT_EQ(grid->GetColumn(1)->GetUnitText(), "(m)");
    EXPECT_EQ(grid->GetColumn(0)->GetUnitText(), "");
    auto* numeric = dynamic_cast<TTableBox::NumericColumn*>(grid->GetColumn(1));
    ASSERT_NE(numeric, nullptr);
    EXPECT_EQ(numeric->Format(123.4), "123.40");
    EXPECT_DOUBLE_EQ(numeric->Parse("12,345"), 12.35);
}

TEST_F(GridTest, ColumnTextsByStringId) {
    const TTableBox::NumericColumn numeric(5500, 0, *grid, 8, 2, TTableBox::kRight, true);
    EXPECT_EQ(numeric.GetHeading(), "Profilnr.");
    EXPECT_EQ(numeric.GetUnitText(), "()");
    const TTableBox::StringColumn text(0, 5513, 50, TTableBox::kLeft, false);
    EXPECT_EQ(text.GetHeading(), "");
    EXPECT_EQ(text.GetUnitText(), "param.");
    EXPECT_THROW(TTableBox::StringColumn(17, 0, 50, TTableBox::kLeft, false), std::exception);
}

TEST_F(GridTest, HeaderClickShowsAndHidesTheUnitLine) {
    const QFontMetrics fm(grid->GetFont());
    QTest::mouseClick(grid->GetHeader(), Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_TRUE(grid->ShowsUnits());
    EXPECT_EQ(grid->GetHeader()->height(), 2 * fm.height() + fm.leading() + 8);
    EXPECT_EQ(grid->GetList()->y(), grid->GetHeader()->height());
    EXPECT_TRUE(grid->GetList()->hasFocus());
    grid->GetHeader()->grab().save(QString::fromStdString((tavo::test::artifactDir() / "grid-header-units.png").string()));
    QTest::mouseClick(grid->GetHeader(), Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_FALSE(grid->ShowsUnits());
    EXPECT_EQ(grid->GetHeader()->height(), fm.height() + 8);
}

TEST_F(GridTest, TypingOpensTheEditorAndEnterCommits) {
    TTableBox::SetEnterMode(3);
    Type("5");
    ASSERT_TRUE(grid->IsEditing());
    EXPECT_EQ(grid->GetEditor()->text(), QStringLiteral("5"));
    EXPECT_EQ(grid->GetEditor()->cursorPosition(), 1);
    Type("7");
    Key(Qt::Key_Return);
    EXPECT_FALSE(grid->IsEditing());
    ASSERT_EQ(grid->commits.size(), 1u);
    EXPECT_EQ(grid->commits[0], std::make_tuple(0, 0, std::string("57")));
    EXPECT_EQ(Cell(), std::make_pair(0, 1));  // Enter mode 3: next cell
    EXPECT_TRUE(grid->GetList()->hasFocus());
}

// A number cell typed as "nan", "inf", hexadecimal or a value beyond double holds no
// number: its value is 0, as for any other text without a number, never NaN or
// infinity.
TEST_F(GridTest, ANumberCellReadsOnlyFiniteDecimalNumbers) {
    // Text that is no finite decimal number is refused at once with the column's
    // name and never reaches the window (it was once read as 0); a number does.
    platform::ScriptedMessageBoxes boxes;
    TTableBox::SetEnterMode(0);
    grid->SetCurrentColumn(1);
    const char* const typed[] = {"nan", "inf", "-Infinity", "1e999", "0x1p3", "12,5"};
    for (const char* text : typed) {
        Type(QString::fromLatin1(text));
        ASSERT_TRUE(grid->IsEditing()) << text;
        Key(Qt::Key_Return);
        ASSERT_FALSE(grid->IsEditing()) << text;
    }
    ASSERT_EQ(boxes.Shown().size(), std::size(typed) - 1);
    for (const auto& box : boxes.Shown()) {
        EXPECT_EQ(box.text, "«" + tkl::owl::CleanLabel(grid->GetColumn(1)->GetHeading()) + "» må være et tall.");
        EXPECT_EQ(box.caption, "Verdikontroll");
    }
    ASSERT_EQ(grid->values.size(), 1u);
    EXPECT_EQ(grid->values[0], 12.5);
    TTableBox::SetEnterMode(3);
}

TEST_F(GridTest, EscapeLeavesTheCellAndAnUnchangedTextIsNotCommitted) {
    Type("x");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->cells[0][0], "P1");

    TTableBox::SetEnterMode(0);
    Key(Qt::Key_Return);  // opens the editor on the old text
    ASSERT_TRUE(grid->IsEditing());
    EXPECT_EQ(grid->GetEditor()->text(), QStringLiteral("P1"));
    EXPECT_EQ(grid->GetEditor()->selectedText(), QStringLiteral("P1"));
    Key(Qt::Key_Return);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_TRUE(grid->commits.empty());
    EXPECT_EQ(Cell(), std::make_pair(0, 0));
    TTableBox::SetEnterMode(3);
}

TEST_F(GridTest, DownWhileEditingCommitsToTheEditedRowThenMoves) {
    grid->SetCurrentColumn(1);
    Key(Qt::Key_F2);
    ASSERT_TRUE(grid->IsEditing());
    Type("1");  // replaces the selected text
    Key(Qt::Key_Down);
    ASSERT_EQ(grid->commits.size(), 1u);
    EXPECT_EQ(grid->commits[0], std::make_tuple(0, 1, std::string("1")));
    EXPECT_EQ(Cell(), std::make_pair(1, 1));
    Key(Qt::Key_Down);  // not editing: the list moves
    Key(Qt::Key_Up);
    EXPECT_EQ(Cell(), std::make_pair(1, 1));
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Cell(), std::make_pair(4, 1));
}

TEST_F(GridTest, TabShiftTabArrowsHomeAndEnd) {
    Key(Qt::Key_Tab);
    EXPECT_EQ(Cell(), std::make_pair(0, 1));
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);  // end of the row: first cell of the next
    EXPECT_EQ(Cell(), std::make_pair(1, 0));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);  // back to the end of the row above
    EXPECT_EQ(Cell(), std::make_pair(0, 2));
    Key(Qt::Key_Left);
    EXPECT_EQ(Cell(), std::make_pair(0, 1));
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);  // already the last column
    EXPECT_EQ(Cell(), std::make_pair(0, 2));
    Key(Qt::Key_Home);
    EXPECT_EQ(Cell(), std::make_pair(0, 0));
    grid->SetCurrentCell(3, 0);
    Key(Qt::Key_Home);  // first column already: the list goes to its first row
    EXPECT_EQ(Cell(), std::make_pair(0, 0));
    Key(Qt::Key_End);
    EXPECT_EQ(Cell(), std::make_pair(0, 2));
    Key(Qt::Key_End);
    EXPECT_EQ(Cell(), std::make_pair(4, 2));
    Key(Qt::Key_Tab);  // last cell of the table: nothing
    EXPECT_EQ(Cell(), std::make_pair(4, 2));
    grid->SetCurrentCell(0, 0);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);  // first cell: nothing
    EXPECT_EQ(Cell(), std::make_pair(0, 0));

    // Tab while editing commits first.
    Type("Q");
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->cells[0][0], "Q");
    EXPECT_EQ(Cell(), std::make_pair(0, 1));
    // Left and Right move the caret while editing.
    Type("12");
    Key(Qt::Key_Left);
    EXPECT_TRUE(grid->IsEditing());
    EXPECT_EQ(grid->GetEditor()->cursorPosition(), 1);
    Key(Qt::Key_Escape);
    EXPECT_GT(grid->currentChanges, 0);
}

TEST_F(GridTest, F2AndDelete) {
    Key(Qt::Key_F2);
    ASSERT_TRUE(grid->IsEditing());
    grid->GetEditor()->setCursorPosition(0);
    Key(Qt::Key_F2);  // selects all again
    EXPECT_EQ(grid->GetEditor()->selectedText(), QStringLiteral("P1"));
    Key(Qt::Key_Delete);  // editing: the editor deletes the selection
    EXPECT_EQ(grid->GetEditor()->text(), QString());
    Key(Qt::Key_Escape);

    Key(Qt::Key_Delete);  // not editing: begins editing with the cell emptied
    ASSERT_TRUE(grid->IsEditing());
    EXPECT_EQ(grid->GetEditor()->text(), QString());
    Key(Qt::Key_Return);
    ASSERT_EQ(grid->commits.size(), 1u);
    EXPECT_EQ(grid->commits[0], std::make_tuple(0, 0, std::string()));

    grid->SetCurrentCell(1, 2);  // read-only
    Key(Qt::Key_Delete);
    Key(Qt::Key_F2);
    Type("9");
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->cells[1][2], "101.50");
}

TEST_F(GridTest, EachEnterModeAtTheEndOfARowAndOfTheTable) {
    // Column 2 is read-only, so Enter there opens no editor and applies the mode.
    struct Case {
        int mode;
        std::pair<int, int> from;
        Qt::KeyboardModifiers mods;
        std::pair<int, int> to;
    };
    const Case cases[] = {
        {0, {1, 2}, Qt::NoModifier, {1, 2}},
        {0, {4, 2}, Qt::NoModifier, {4, 2}},
        {1, {1, 2}, Qt::NoModifier, {2, 2}},
        {1, {4, 2}, Qt::NoModifier, {4, 2}},
        {2, {1, 2}, Qt::NoModifier, {1, 2}},
        {2, {4, 2}, Qt::NoModifier, {4, 2}},
        {3, {1, 2}, Qt::NoModifier, {2, 0}},
        {3, {4, 2}, Qt::NoModifier, {4, 2}},
        {3, {2, 0}, Qt::ShiftModifier, {1, 2}},  // Shift+Enter goes back (col 0 opens no editor? it does: see below)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " from " << c.from.first << "," << c.from.second);
        TTableBox::SetEnterMode(c.mode);
        grid->SetCurrentCell(c.from.first, c.from.second);
        if (c.from.second == 0) {
            // An editable cell: the first Enter opens the editor, the second commits and moves.
            Key(Qt::Key_Return, c.mods);
            ASSERT_TRUE(grid->IsEditing());
        }
        Key(Qt::Key_Return, c.mods);
        EXPECT_FALSE(grid->IsEditing());
        EXPECT_EQ(Cell(), c.to);
    }
    // Editing on an editable cell: commit, then the mode.
    TTableBox::SetEnterMode(2);
    grid->SetCurrentCell(3, 1);
    Type("55");
    Key(Qt::Key_Return);
    EXPECT_EQ(grid->cells[3][1], "55");
    EXPECT_EQ(Cell(), std::make_pair(3, 2));
    TTableBox::SetEnterMode(1);
    grid->SetCurrentCell(4, 1);
    Type("66");
    Key(Qt::Key_Return);
    EXPECT_EQ(grid->cells[4][1], "66");
    EXPECT_EQ(Cell(), std::make_pair(4, 1));
    TTableBox::SetEnterMode(3);
}

TEST_F(GridTest, CutCopyPasteAndPasteRefusedOnAReadOnlyCell) {
    CommandRouter& router = CommandRouter::Instance();
    grid->SetCurrentCell(2, 1);
    EXPECT_TRUE(router.IsEnabled(TTableBox::CM_EDITCOPY, grid->GetList()));
    EXPECT_TRUE(router.Route(TTableBox::CM_EDITCOPY, grid->GetList()));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("20.00"));

    grid->SetCurrentCell(0, 2);  // read-only
    EXPECT_TRUE(router.IsEnabled(TTableBox::CM_EDITCOPY, grid->GetList()));
    EXPECT_FALSE(router.IsEnabled(TTableBox::CM_EDITCUT, grid->GetList()));
    EXPECT_FALSE(router.IsEnabled(TTableBox::CM_EDITPASTE, grid->GetList()));
    EXPECT_FALSE(router.Route(TTableBox::CM_EDITPASTE, grid->GetList()));
    grid->CmPaste();  // also refused when called directly
    EXPECT_EQ(grid->cells[0][2], "100.50");
    EXPECT_TRUE(grid->commits.empty());

    grid->SetCurrentCell(1, 1);
    EXPECT_TRUE(router.IsEnabled(TTableBox::CM_EDITPASTE, grid->GetList()));
    EXPECT_TRUE(router.Route(TTableBox::CM_EDITPASTE, grid->GetList()));
    EXPECT_EQ(grid->cells[1][1], "20.00");
    EXPECT_TRUE(router.Route(TTableBox::CM_EDITCUT, grid->GetList()));
    EXPECT_EQ(grid->cells[1][1], "");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("20.00"));

    QApplication::clipboard()->clear();
    EXPECT_FALSE(router.IsEnabled(TTableBox::CM_EDITPASTE, grid->GetList()));
    grid->GetList()->SetSelIndex(-1);
    EXPECT_FALSE(router.IsEnabled(TTableBox::CM_EDITCOPY, grid->GetList()));
    EXPECT_EQ(grid->GetCurrentColumn(), -1);
}

TEST_F(GridTest, MouseSelectsCellsAndDoubleClickEdits) {
    QWidget* viewport = grid->GetList()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, CellCentre(3, 1));
    EXPECT_EQ(Cell(), std::make_pair(3, 1));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, CellCentre(1, 2));
    EXPECT_EQ(Cell(), std::make_pair(1, 2));
    // At the right edge, in the last column widened to the window: the last column.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(viewport->width() - 2, CellCentre(2, 0).y()));
    EXPECT_EQ(Cell(), std::make_pair(2, 2));
    // A real double click: a press and release, then the double click.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, CellCentre(2, 0));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, CellCentre(2, 0));
    ASSERT_TRUE(grid->IsEditing());
    Type("Ny");
    // A click into another cell commits the edit first.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, CellCentre(4, 1));
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->cells[2][0], "Ny");
    EXPECT_EQ(Cell(), std::make_pair(4, 1));
}

TEST_F(GridTest, ShortcutMenuAtTheCurrentCell) {
    Make(platform::MenuDescription{{TTableBox::CM_EDITCOPY, "&Kopier", {}}, {TTableBox::CM_EDITPASTE, "&Lim inn", {}}});
    grid->SetCurrentCell(2, 2);
    Key(Qt::Key_Menu);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    const QRect cell = grid->GetCellRect(2, 2);
    EXPECT_EQ(menu->pos(), grid->GetList()->viewport()->mapToGlobal(QPoint(cell.left(), cell.bottom() + 1)));
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_TRUE(menu->actions()[0]->isEnabled());
    EXPECT_FALSE(menu->actions()[1]->isEnabled());  // read-only cell
    menu->close();

    // A right click selects the cell under the pointer first.
    QTest::mouseClick(grid->GetList()->viewport(), Qt::RightButton, {}, CellCentre(4, 0));
    EXPECT_EQ(Cell(), std::make_pair(4, 0));
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    menu->close();
    QApplication::processEvents();
}

TEST_F(GridTest, ALongTextIsCommittedWhole) {
    const std::string text(300, 'a');
    Key(Qt::Key_F2);
    grid->GetEditor()->setText(QString::fromStdString(text));
    Key(Qt::Key_Return);
    EXPECT_EQ(grid->cells[0][0], text);
}

// A character the project's character set cannot hold, typed into a cell, is refused
// in words naming the column and the character, and the cell keeps its text: never
// "?" in its place, never dropped.
TEST_F(GridTest, ACharacterOutsideTheCharacterSetIsRefusedNamingTheColumn) {
    const std::pair<QString, const char*> cases[] = {
        {QStringLiteral("P") + QString::fromUcs4(U"\U0001F600"), "U+1F600 (tegn nr. 2"},
        {QString::fromUcs4(U"\u200FP2"), "U+200F (tegn nr. 1"}};
    for (const auto& [typed, named] : cases) {
        platform::ScriptedMessageBoxes boxes;
        grid->SetCurrentCell(0, 0);
        Key(Qt::Key_F2);
        grid->GetEditor()->setText(typed);
        Key(Qt::Key_Return);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, *tkl::owl::CharacterRefusal(tkl::owl::CleanLabel(grid->GetColumn(0)->GetHeading()), typed));
        EXPECT_NE(boxes.Shown()[0].text.find(named), std::string::npos)
            << boxes.Shown()[0].text;
        EXPECT_EQ(grid->cells[0][0], "P1");
        EXPECT_TRUE(grid->commits.empty());
    }
}

TEST_F(GridTest, ARefusedTextIsReportedAndTheGridGoesOn) {
    platform::ScriptedMessageBoxes boxes;
    grid->refuse = true;
    Type("x");
    Key(Qt::Key_Return);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Ugyldig verdi");
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->cells[0][0], "P1");
}

// F1 shows the grid's help topic through the help service, also while editing.
TEST_F(GridTest, F1ShowsTheHelpTopic) {
    struct Opener : tkl::ShellOpener {
        Opener() { tkl::SetShellOpener(this); }
        ~Opener() override { tkl::SetShellOpener(nullptr); }
        bool Execute(std::string_view, const std::filesystem::path& file, std::string_view,
                     const std::filesystem::path&) override {
            opened.push_back(file.filename().string());
            return true;
        }
        std::vector<std::string> opened;
    } opener;
    const auto folder = tavo::test::homeDir() / "gridhelp";
    std::filesystem::create_directories(folder / "tavo.help");
    tavo::test::writeFile(folder / "tavo.help" / "77.html", "<html></html>");
    tkl::HelpApp help((folder / "tavo.chm").string());
    Key(Qt::Key_F1);
    Key(Qt::Key_F2);
    Key(Qt::Key_F1);
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"77.html", "77.html"}));
    EXPECT_TRUE(grid->IsEditing());
}

TEST_F(GridTest, FocusSelectsTheFirstRowWhenNoneIsSelected) {
    grid->GetList()->SetSelIndex(-1);
    grid->clearFocus();
    grid->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(grid->GetList()->hasFocus());
    EXPECT_EQ(Cell(), std::make_pair(0, 0));
}

TEST_F(GridTest, CellColoursFollowSelectionFocusAndEditability) {
    for (auto& row : grid->cells)
        for (auto& cell : row) cell.clear();  // nothing drawn over the backgrounds
    grid->SetCurrentCell(1, 1);
    const QImage image = grid->GetList()->viewport()->grab().toImage();
    const QPalette pal = grid->palette();
    const QColor base = pal.color(QPalette::Base);
    const QColor highlight = pal.color(QPalette::Highlight);
    const QColor tint(base.red() + (highlight.red() - base.red()) * 10 / 100,
                      base.green() + (highlight.green() - base.green()) * 10 / 100,
                      base.blue() + (highlight.blue() - base.blue()) * 10 / 100);
    auto at = [&](int row, int column) {
        const QRect r = grid->GetCellRect(row, column);
        return image.pixelColor(r.center()).name().toStdString();
    };
    EXPECT_EQ(at(1, 1), highlight.name().toStdString());  // focused editable cell
    EXPECT_EQ(at(1, 2), tint.name().toStdString());
    EXPECT_EQ(at(1, 0), tint.name().toStdString());
    EXPECT_EQ(at(3, 0), base.name().toStdString());
    // The gap between two cells of the selected row is filled too: each cell's
    // background reaches 2 pixels into the 4-pixel gap on either side, so the two
    // pixels left of cell 2 are its own tint and the two before them belong to the
    // focused cell 1.
    const QRect second = grid->GetCellRect(1, 2);
    EXPECT_EQ(image.pixelColor(second.left() - 1, second.center().y()).name(), tint.name());
    EXPECT_EQ(image.pixelColor(second.left() - 2, second.center().y()).name(), tint.name());
    const QRect first = grid->GetCellRect(1, 0);
    EXPECT_EQ(image.pixelColor(first.right() + 2, first.center().y()).name(), tint.name());

    grid->SetCurrentCell(1, 2);  // a focused read-only cell is only tinted
    const QImage image2 = grid->GetList()->viewport()->grab().toImage();
    const QRect r = grid->GetCellRect(1, 2);
    EXPECT_EQ(image2.pixelColor(r.center()).name(), tint.name());
}

TEST_F(GridTest, NarrowGridScrollsTheCurrentCellIntoView) {
    grid->resize(150, 200);
    QApplication::processEvents();
    grid->SetCurrentCell(0, 2);
    const int offset = grid->ScrollOffset();
    EXPECT_GT(offset, 0);
    const QRect cell = grid->GetCellRect(0, 2);
    EXPECT_LE(cell.right() + 4, grid->GetList()->viewport()->width());
    grid->SetCurrentColumn(0);
    EXPECT_EQ(grid->ScrollOffset(), 0);
}

}  // namespace

// Closing a table view or a dialog while a cell is being edited: the open editor
// is dropped with the grid, and neither calls back into a grid that is half gone.
TEST_F(GridTest, DestroyedWhileACellIsBeingEdited) {
    Type("57");
    ASSERT_TRUE(grid->IsEditing());
    ASSERT_TRUE(grid->GetEditor()->hasFocus());
    grid.reset();

    // The same inside a dialog that is closed and destroyed as a whole.
    auto dialog = std::make_unique<QWidget>();
    auto* inner = new Grid();
    inner->setParent(dialog.get());
    for (std::size_t i = 0; i < inner->cells.size(); ++i) inner->GetList()->AddItem();
    inner->resize(420, 260);
    dialog->resize(440, 280);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    inner->setFocus();
    inner->SetCurrentCell(1, 1);
    QTest::keyClicks(inner->GetList(), QStringLiteral("4"));
    ASSERT_TRUE(inner->IsEditing());
    QTest::keyClicks(inner->GetEditor(), QStringLiteral("2"));
    dialog->close();
    dialog.reset();
    QApplication::processEvents();
}

// A grid without rows, and one whose rows all went while a cell was current: every
// key, click and edit command is a no-op, never a read of a row that is not there
// (the grid's cell texts would throw out_of_range).
TEST(GridWithoutRows, KeysClicksAndCommandsDoNothing) {
    const int keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End,
                        Qt::Key_Left, Qt::Key_Right, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_F2, Qt::Key_Delete,
                        Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_X, Qt::Key_5};
    for (const bool hadRows : {false, true}) {
        SCOPED_TRACE(hadRows ? "all rows deleted" : "never any rows");
        Grid grid;
        if (hadRows) {
            for (std::size_t i = 0; i < grid.cells.size(); ++i) grid.GetList()->AddItem();
        }
        grid.resize(420, 260);
        grid.show();
        grid.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        grid.setFocus();
        if (hadRows) {
            grid.SetCurrentCell(4, 1);
            while (grid.GetList()->Count() > 0) grid.GetList()->DeleteItem(grid.GetList()->Count() - 1);
        }
        grid.cells.clear();

        for (const int key : keys) {
            for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
                QWidget* target = grid.GetEditor() ? static_cast<QWidget*>(grid.GetEditor())
                                                   : static_cast<QWidget*>(grid.GetList());
                QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
                EXPECT_FALSE(grid.IsEditing()) << key;
            }
        }
        QWidget* viewport = grid.GetList()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(30, 10));
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(30, 10));
        EXPECT_FALSE(grid.IsEditing());

        QApplication::clipboard()->setText(QStringLiteral("7.5"));
        CommandRouter& router = CommandRouter::Instance();
        for (const int command : {TTableBox::CM_EDITCOPY, TTableBox::CM_EDITCUT, TTableBox::CM_EDITPASTE}) {
            EXPECT_FALSE(router.IsEnabled(command, grid.GetList())) << command;
            EXPECT_FALSE(router.Route(command, grid.GetList())) << command;
        }
        grid.CmPaste();
        QApplication::processEvents();
        EXPECT_TRUE(grid.commits.empty());
        EXPECT_EQ(grid.GetCurrentRow(), -1);
    }
}
