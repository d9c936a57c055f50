// The pipe list: its four columns, the pressure answers as a table, renaming onto
// another pipe's name refused, blanks kept in names and trimmed from categories, an
// empty cell changing nothing, and no add dialog.

#include "core/action/History.h"
#include "pipes/gui/LedningListeView.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "tests/pipes/support/PipesTestSupport.h"
#include "tests/ui/gui/support/ModalScript.h"

using namespace pipetest;

namespace {

// Writes cell texts straight into the pipe list, without keys or focus, and checks the pipes, the
// messages and the number of recorded commands. The fixture adds two pipes behind the standard
// ones, so the tests find them by counting back from the end. One has a point and the other none,
// which gives the two a different answer in the last column.
class LedningListeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Action::GlobalHistory::Instance()->Clear();
        // Each call returns a tick 10000 above the one before, starting at 10000. The counter is
        // static, so it keeps rising from test to test.
        Action::GlobalHistory::Instance()->SetTickSource([] {
            static std::uint32_t t = 0;
            return t += 10000;
        });
        ref.ledninger = &d;
        NyLedning(d, "A", "Vannledning", {Roer(0, 100.0)});
        NyLedning(d, "B", "Spillvannsledning");
        view = std::make_unique<LedningListeView>(d);
        view->show();
    }
    void TearDown() override {
        // The view goes first because it works on the pipes document, and the history is cleared
        // while that document still exists.
        view.reset();
        Action::GlobalHistory::Instance()->Clear();
        Action::GlobalHistory::Instance()->SetTickSource({});
    }
    Ledning& Rad(unsigned i) { return d.Element(i); }
    std::size_t Historie() const { return Action::GlobalHistory::Instance()->Size(); }

    Ledninger d;
    Referanser ref;
    PersistentReference::ScopedMaster master{ref};
    platform::ScriptedMessageBoxes bokser;
    std::unique_ptr<LedningListeView> view;
};

}  // namespace

TEST_F(LedningListeViewTest, ColumnsAndCells) {
    EXPECT_EQ(platform::fromQt(view->windowTitle()), "Ledningsliste");
    ASSERT_EQ(view->GetColumnCount(), 4);
    EXPECT_EQ(view->GetColumn(2)->GetHeading(), "Trykkledning");
    const unsigned n = d.GiAntall();
    // The four standard pipes of a new document come first.
    EXPECT_EQ(view->GetCellText(n - 2, 0), "A");
    // "A" has a point and is registered; "B" on the next row has none.
    EXPECT_EQ(view->GetCellText(n - 2, 3), "Ja");
    EXPECT_EQ(view->GetCellText(n - 1, 3), "Nei");
    EXPECT_FALSE(view->IsCellEditable(n - 1, 3));
    EXPECT_EQ(view->LagTilfoeyDlg(), nullptr);
    modaltest::Bilde(view.get(), "ledningsliste");
}

TEST_F(LedningListeViewTest, PressureAnswers) {
    struct Case {
        bool foer;
        const char* tekst;
        bool etter;
        bool kommando;
    };
    // Upper and lower case count alike, and a blank switches to the opposite answer, whichever way
    // it stood. A command is expected only when the value changes, so "ja" on a pressure pipe
    // records nothing.
    const Case cases[] = {
        {false, "j", true, true},    {false, "JA", true, true},   {false, " ", true, true},
        {true, " ", false, true},    {true, "n", false, true},    {true, "ja", true, false},
        {false, "nei", false, false}, {false, "x", false, false},
    };
    const unsigned rad = d.GiAntall() - 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tekst);
        // Sets the starting value on the pipe directly, and the count is taken afterwards, so the
        // difference comes from the cell edit alone.
        Rad(rad).SettTrykkledning(c.foer);
        const std::size_t foer = Historie();
        view->SetCellText(static_cast<int>(rad), 2, c.tekst);
        EXPECT_EQ(Rad(rad).ErTrykkledning(), c.etter);
        EXPECT_EQ(Historie(), foer + (c.kommando ? 1 : 0));
    }
    EXPECT_TRUE(bokser.Shown().empty());
}

TEST_F(LedningListeViewTest, NamesAndCategories) {
    const unsigned a = d.GiAntall() - 2, b = d.GiAntall() - 1;
    view->SetCellText(static_cast<int>(b), 0, "A");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, "Ledning med samme navn er allerede registrert!");
    EXPECT_EQ(Rad(b).GiNavn(), "B");
    view->SetCellText(static_cast<int>(b), 0, " C ");
    EXPECT_EQ(Rad(b).GiNavn(), " C ");
    view->SetCellText(static_cast<int>(b), 1, "  Overvannsledning ");
    EXPECT_EQ(Rad(b).GiKategori(), "Overvannsledning");
    const std::size_t n = Historie();
    view->SetCellText(static_cast<int>(a), 0, "");
    EXPECT_EQ(Rad(a).GiNavn(), "A");
    EXPECT_EQ(Historie(), n);
    // Two steps are enough because just the new name and the new category were recorded; the
    // refused name and the empty cell left no command.
    Action::GlobalHistory::Instance()->Undo(2);
    EXPECT_EQ(Rad(b).GiNavn(), "B");
    EXPECT_EQ(Rad(b).GiKategori(), "Spillvannsledning");
}
