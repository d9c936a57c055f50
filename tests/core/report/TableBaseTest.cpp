// The column state shared by the table writers and the owning handles.

#include "core/report/DocBase.h"
#include "core/report/ITable.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace {

using Report::Kolonne;
using Report::TableBase;

// Exercises the column list and cell position that TableBase keeps for its writers, and the TTable
// handle that owns a table. Probe opens up the current index and column, so the tests can follow
// how each cell moves through the columns and how a new row starts over. CountingTable counts its
// own destruction to show when the handle deletes it.
struct Probe : TableBase {
    using TableBase::TableBase;
    int Indeks() const { return gjeldendeIndeks; }
    const Kolonne* Gjeldende() const { return gjeldende; }
};

TEST(TableBase, HeadingFlagsFollowTheColumns)
{
    std::ostringstream s;
    Probe t(s);
    EXPECT_TRUE(t.UtenOverskrift());
    EXPECT_TRUE(t.UtenTittel());
    // Neither a heading string nor a title is given, so both flags stay true although a column now
    // exists.
    t.LeggTilKolonneUtenTittel({10, 2}, 0, 0);
    EXPECT_TRUE(t.UtenOverskrift());
    EXPECT_TRUE(t.UtenTittel());
    // A single column with a nonzero string number is enough to clear UtenOverskrift; the title
    // flag is independent and waits for the "(m)" below.
    t.LeggTilKolonneUtenTittel({10, 2}, 4200, 0);
    EXPECT_FALSE(t.UtenOverskrift());
    EXPECT_TRUE(t.UtenTittel());
    t.LeggTilKolonne({10, 2}, 0, "(m)", 1);
    EXPECT_FALSE(t.UtenTittel());
    ASSERT_EQ(t.Kolonner().size(), 3u);
    EXPECT_EQ(t.Kolonner()[2].tittel, "(m)");
    EXPECT_EQ(t.Kolonner()[2].justering, 1);

    t.Nullstill();
    EXPECT_TRUE(t.Kolonner().empty());
    EXPECT_TRUE(t.UtenOverskrift());
    EXPECT_TRUE(t.UtenTittel());
}

TEST(TableBase, SetColumnFormatChangesDecimalsAndAlignmentButNotWidth)
{
    std::ostringstream s;
    Probe t(s);
    t.LeggTilKolonne({12, 3}, 7, "(m)", 0);
    // Only the 1 of {4, 1} takes effect: decimals go from 3 to 1, while the width stays 12.
    t.SettKolonneformat(0, {4, 1}, 1);
    EXPECT_EQ(t.Kolonner()[0].format.Bredde, 12);
    EXPECT_EQ(t.Kolonner()[0].format.Desimaler, 1);
    EXPECT_EQ(t.Kolonner()[0].justering, 1);
    // With one column, 0 is the only valid index, so 1 and -1 test both sides of the range.
    EXPECT_THROW(t.SettKolonneformat(1, {4, 1}, 1), std::out_of_range);
    EXPECT_THROW(t.SettKolonneformat(-1, {4, 1}, 1), std::out_of_range);
}

TEST(TableBase, CellsAdvanceAndNewRowStartsAtColumnZero)
{
    std::ostringstream s;
    Probe t(s);
    t.LeggTilKolonneUtenTittel({8, 0}, 0, 0);
    t.LeggTilKolonneUtenTittel({9, 1}, 0, 0);
    t.StartInnhold();
    t.NyRad("");
    t.Tall(1.0, "");
    // After a cell the index already points at the next column, while the current column is still
    // the one just written, of width 8.
    EXPECT_EQ(t.Indeks(), 1);
    EXPECT_EQ(t.Gjeldende()->format.Bredde, 8);
    // A short row, then a new one: the first cell goes to column 0 again.
    t.AvsluttRad();
    // The base accepts a row with one cell of two; the recording document refuses the same at
    // AvsluttRad.
    t.NyRad("");
    EXPECT_EQ(t.Indeks(), 0);
    t.Tekst("a", "");
    t.Tekst("b", "");
    EXPECT_EQ(t.Gjeldende()->format.Bredde, 9);
    // One cell too many is refused rather than written past the columns.
    EXPECT_THROW(t.Tekst("c", ""), std::out_of_range);
}

// Handles forward every call and delete what they hold.
struct CountingTable : TableBase {
    CountingTable(std::ostream& s, int& slettet) : TableBase(s), slettet_(slettet) {}
    ~CountingTable() override { ++slettet_; }
    // A reference to the test's own counter, so the count can still be read after the table is
    // gone.
    int& slettet_;
};

TEST(TTable, ForwardsAndDeletesTheTable)
{
    std::ostringstream s;
    int slettet = 0;
    // The handle takes ownership, so this pointer may be used only inside the block below.
    auto* indre = new CountingTable(s, slettet);
    {
        Report::TTable t(indre);
        t.Nullstill();
        t.LeggTilKolonne({10, 2}, 5, "(m)", 0);
        t.SettKolonneformat(0, {3, 4}, 1);
        EXPECT_EQ(indre->Kolonner().at(0).format.Desimaler, 4);
        EXPECT_EQ(slettet, 0);
    }
    EXPECT_EQ(slettet, 1);
}

}  // namespace
