// A table view described column by column: the descriptors alone give the
// headings, units and number formats of the grid, the cells' texts, which cells
// open an editor, and what an edited, pasted or cut text does.

#include "core/gui/ColumnDescriptor.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "tests/core/gui/PunktView.h"

#include <QClipboard>
#include <QTest>

#include <iterator>

namespace {

using namespace viewtest;

// The station (shown only), the height (edited through the history), the height
// above 100 in centimetres with one decimal of its own (a blank puts the point back
// at 100; edited in the first row only) and a word for the high points.
class BeskrevetPunktView : public TabellViewT<Punkt> {
public:
    explicit BeskrevetPunktView(PunktDoc& doc) : TabellViewT<Punkt>(doc, std::nullopt, {}, nullptr) {
        // Turns a getter on a point into one on a row number. The element is looked up when the
        // cell is asked for, so a getter holds no copy of the point that could go stale; it does
        // hold the view's this pointer and must not outlive it.
        auto punkt = [this](std::function<CellValue(const Punkt&)> verdi) {
            return [this, verdi](unsigned i) { return verdi(GiTabell().Element(i)); };
        };
        // The setter's counterpart: it changes a copy of the element and hands that to
        // EndreElement, so the edit becomes a command that can be undone. Writing to the table's
        // own element here would bypass the history.
        auto endre = [this](std::function<void(Punkt&, const CellInput&)> endring) {
            return [this, endring](unsigned i, const CellInput& inn) {
                Punkt p = GiTabell().Element(i);
                endring(p, inn);
                TabellKommandoer<Punkt>::EndreElement(GiTabell(), p, i);
            };
        };
        // The height's setter dereferences inn.number, which holds because a blank or a non-number
        // is refused before it gets there. The depth column sets blankClears and therefore must
        // handle a missing number itself: value_or(0) gives 100.0 + 0 / 100 = 100.0. The closing
        // "-" is the text of a cell whose getter returns no value.
        SetColumnDescriptors(
            {
                {.heading = column_text::kProfilnr,
                 .unit = "m",
                 .format = ColumnFormat::Typed(Profilnummer),
                 .get = punkt([](const Punkt& p) { return p.stasjon; })},
                {.heading = column_text::kHoeyde,
                 .unit = "m",
                 .format = ColumnFormat::Typed(Hoeyde),
                 .get = punkt([](const Punkt& p) { return p.hoeyde; }),
                 .set = endre([](Punkt& p, const CellInput& inn) { p.hoeyde = *inn.number; })},
                {.heading = column_text::kDybde,
                 .unit = "cm",
                 .format = ColumnFormat::Fixed(6, 1, PSL::RoadQuantity::Depth),
                 .get = punkt([](const Punkt& p) { return (p.hoeyde - 100.0) * 100.0; }),
                 .set = endre([](Punkt& p, const CellInput& inn) { p.hoeyde = 100.0 + inn.number.value_or(0) / 100.0; }),
                 .editableRow = [](unsigned i) { return i == 0; },
                 .blankClears = true},
                {.format = ColumnFormat::Text(40),
                 .get = punkt([](const Punkt& p) -> CellValue {
                     // With the fixture's points, 101.25 gives the word, while 100.5 falls through
                     // to the empty value and shows as "-".
                     if (p.hoeyde > 101.0) return std::string("høy");
                     return {};
                 })},
            },
            "-");
    }
    // No add dialog and no row dialog: in these tests points change through the cells' setters.
    QWidget* LagTilfoeyDlg() override { return nullptr; }
    void EndreRad(int) override {}
};

class ColumnDescriptorTest : public ViewFixture {
protected:
    // The base comes first because it creates the settings object that formats points to. The
    // formats are set before the view exists, so its columns find them, and the table is
    // registered so that the commands can name it. Legg writes straight to the document and leaves
    // the history empty, which the position checks below rely on.
    void SetUp() override {
        ViewFixture::SetUp();
        formats->SettTallFormat(Profilnummer, TallFormat{10, 3});
        formats->SettTallFormat(Hoeyde, TallFormat{8, 2});
        doc.Legg(0, 100.5);
        doc.Legg(20, 101.25);
        Registrer(doc, "PNKT punkter");
        view = std::make_unique<BeskrevetPunktView>(doc);
        view->resize(500, 200);
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        view->setFocus();
    }
    // The view goes while the document, the history and the number formats it uses are still in
    // place; the base then clears the last two.
    void TearDown() override {
        view.reset();
        ViewFixture::TearDown();
    }
    // Asked again for every key, since a typed character may open an editor that must receive the
    // next one.
    QWidget* KeyTarget() const {
        return view->GetEditor() ? static_cast<QWidget*>(view->GetEditor()) : static_cast<QWidget*>(view->GetList());
    }

    PunktDoc doc;
    std::unique_ptr<BeskrevetPunktView> view;
    // Records the messages shown, so that a refused edit can be checked by its text.
    platform::ScriptedMessageBoxes boxes;
};

// Two points at heights 100.5 and 101.25 give depths of 50.0 and 125.0 cm. The depth column counts
// as editable although it opens its first row only: IsEditable speaks for the column,
// IsCellEditable for the cell.
TEST_F(ColumnDescriptorTest, HeadingsUnitsAndFormatsComeFromTheDescriptors) {
    struct Case {
        const char* heading;
        const char* unit;
        int widthChars;  // 0: a text column
        int decimals;
        bool editable;
        const char* cells[2];
    };
    const Case cases[] = {
        {"Profilnr.", "(m)", 10, 3, false, {"0.000", "20.000"}},
        {"Høyde", "(m)", 8, 2, true, {"100.50", "101.25"}},
        {"Dybde", "(cm)", 6, 1, true, {"50.0", "125.0"}},
        {"", "", 0, 0, false, {"-", "høy"}},
    };
    // Fatal on a mismatch, because the loop uses the column number as an index into cases.
    ASSERT_EQ(view->GetColumnCount(), static_cast<int>(std::size(cases)));
    ASSERT_EQ(view->GetColumnDescriptors().size(), std::size(cases));
    for (int c = 0; c < view->GetColumnCount(); ++c) {
        const Case& x = cases[c];
        SCOPED_TRACE(c);
        const auto* column = view->GetColumn(c);
        EXPECT_EQ(column->GetHeading(), x.heading);
        EXPECT_EQ(column->GetUnitText(), x.unit);
        EXPECT_EQ(column->IsEditable(), x.editable);
        const auto* numeric = dynamic_cast<const NumericColumn*>(column);
        // Checks both ways: a width of 0 demands a column that is not numeric, any other width one
        // that is.
        ASSERT_EQ(numeric != nullptr, x.widthChars > 0);
        if (numeric) {
            EXPECT_EQ(numeric->GetWidthChars(), x.widthChars);
            EXPECT_EQ(numeric->GetDecimals(), x.decimals);
        }
        for (int r = 0; r < 2; ++r) EXPECT_EQ(view->GetCellText(r, c), x.cells[r]) << "row " << r;
    }
    // Outside the table nothing is written and nothing can be edited.
    EXPECT_EQ(view->GetCellText(2, 1), "");
    // Row 2 is one past the last point, and column 4 one past the last column.
    EXPECT_FALSE(view->IsCellEditable(2, 1));
    EXPECT_FALSE(view->IsCellEditable(0, 4));
}

TEST_F(ColumnDescriptorTest, EditsReachTheSetterOnlyWhereTheDescriptorsAllowThem) {
    enum How { kType, kPaste, kCut };
    struct Case {
        const char* what;
        int row, column;
        How how;
        const char* text;
        bool opensEditor;  // for typed keys
        double heightAfter;
        const char* message;  // "": none
    };
    // The decimal comma is accepted: "99,125" becomes 99.13 with two decimals. "12,34" cm is first
    // rounded to 12.3 by its one decimal and then stored as 100 + 12.3 / 100 = 100.123.
    const Case cases[] = {
        {"a column without setter opens no editor", 0, 0, kType, "5", false, 100.5, ""},
        {"nor does a text column without setter", 1, 3, kType, "x", false, 101.25, ""},
        {"nor a row the column locks", 1, 2, kType, "5", false, 101.25, ""},
        {"a paste into a locked column is ignored", 0, 0, kPaste, "7", false, 100.5, ""},
        {"a typed height, rounded to its format", 0, 1, kType, "99,125", true, 99.13, ""},
        {"a fixed format rounds to its own decimals", 0, 2, kType, "12,34", true, 100.123, ""},
        {"a blank reaches a setter that takes it", 0, 2, kCut, "", false, 100.0, ""},
        {"and is refused where it is no number", 0, 1, kCut, "", false, 100.5, "«Høyde» må være et tall."},
        {"as is pasted text that is no number", 1, 1, kPaste, "12a", false, 101.25, "«Høyde» må være et tall."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        view->SetCurrentCell(c.row, c.column);
        switch (c.how) {
        case kType:
            // Keys are sent one by one so that KeyTarget can switch from the list to the editor
            // after the first. If no editor opens, they all go to the list.
            for (QChar ch : platform::toQt(c.text)) QTest::keyClicks(KeyTarget(), QString(ch));
            EXPECT_EQ(view->GetEditor() != nullptr, c.opensEditor);
            if (view->GetEditor()) QTest::keyClick(KeyTarget(), Qt::Key_Return);
            break;
        case kPaste:
            QApplication::clipboard()->setText(platform::toQt(c.text));
            view->CmPaste();
            break;
        case kCut: view->CmCut(); break;
        }
        // The depth cases are checked here too, as that column stores its value in the height.
        EXPECT_DOUBLE_EQ(doc.Element(static_cast<unsigned>(c.row)).hoeyde, c.heightAfter);
        if (*c.message) {
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].text, c.message);
        } else {
            EXPECT_TRUE(boxes.Shown().empty());
        }
        // An accepted edit is one command; undone, the next case starts afresh.
        Action::History* history = Action::GlobalHistory::Instance();
        // Refused cases repeat the starting height as the same literal, so exact comparison is
        // enough to tell them apart. Clear also drops the undone command, which brings the next
        // case back to position 0.
        const bool changed = c.heightAfter != (c.row == 0 ? 100.5 : 101.25);
        EXPECT_EQ(history->Position(), changed ? 1u : 0u);
        if (changed) history->Undo();
        history->Clear();
    }
}

}  // namespace
