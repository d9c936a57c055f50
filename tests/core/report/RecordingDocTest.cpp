// The recording document: what it records and the calling order it enforces.

#include "core/report/RecordingDoc.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <functional>
#include <ios>
#include <memory>
#include <ostream>
#include <string>

using namespace testsupport::tolerance;

namespace {

using Report::RecordingDoc;
using Report::TList;
using Report::TTable;
using Report::XCallOrder;

// Drives a recording document through tables, a list and paragraphs, then checks the recorded
// cells and the call log. A table is handled through a TTable that owns it: reset, define columns,
// start the body, then write rows cell by cell, and the end of the handle's scope closes the
// table. A call out of that order throws XCallOrder at once, while faults found when a table
// closes or a paragraph is left open are collected for FeilVedAvslutning.
TEST(RecordingDoc, RecordsATableInTheFixedOrder)
{
    RecordingDoc doc;
    doc.Overskrift("Vertikalkurvatur", 2);
    {
        // The inner block matters: leaving it destroys the handle and closes the table, which the
        // list, the paragraph and the lukket check below come after.
        TTable t(doc.LagTabell());
        t.Nullstill();
        t.LeggTilKolonne({10, 3}, 65000, "(m)", Report::kHoeyre);
        t.LeggTilKolonneUtenTittel({18, 0}, 0, Report::kVenstre);
        t.StartInnhold();
        t.NyRad("tabellseksjonhode");
        // Column 0 has three decimals here, so the recorded text is "12.346", while verdi keeps
        // the unrounded 12.34567.
        t.Tall(12.34567, "");
        t.Tekst("VP1", "");
        t.AvsluttRad();
        // Changes column 0 from three decimals to one between two rows. The next value, -0.04,
        // then rounds to "-0.0" and keeps its sign.
        t.SettKolonneformat(0, {4, 1}, Report::kVenstre);
        t.NyRad("");
        t.Tall(-0.04, "");
        t.Tekst("", "x");
        t.AvsluttRad();
    }
    {
        TList l(doc.LagListe(20));
        l.LeggTil("Navn", "Fv 123");
    }
    doc.StartAvsnitt();
    doc.Tekst("slutt");
    doc.AvsluttAvsnitt();

    EXPECT_TRUE(doc.FeilVedAvslutning().empty());
    ASSERT_EQ(doc.Tabeller().size(), 1u);
    const auto& tab = doc.Tabeller()[0];
    EXPECT_TRUE(tab.lukket);
    ASSERT_EQ(tab.overskrifter.size(), 2u);
    // The heading text is the string loaded for 65000; the second column was given 0 and so
    // records an empty heading.
    EXPECT_EQ(tab.overskrifter[0], "Gå tilbake");
    EXPECT_EQ(tab.overskrifter[1], "");
    ASSERT_EQ(tab.rader.size(), 2u);
    EXPECT_EQ(tab.rader[0].klasse, "tabellseksjonhode");
    EXPECT_EQ(tab.Celle(0, 0), "12.346");
    EXPECT_NEAR(tab.rader[0].celler[0].verdi, 12.34567, kExact);
    EXPECT_EQ(tab.Celle(0, 1), "VP1");
    // The changed format applies to later cells only.
    EXPECT_EQ(tab.Celle(1, 0), "-0.0");
    EXPECT_EQ(tab.rader[1].celler[0].justering, Report::kVenstre);
    EXPECT_EQ(tab.rader[1].celler[1].klasse, "x");
    // The columns as defined: the width stays.
    EXPECT_EQ(tab.kolonner[0].format.Bredde, 10);

    ASSERT_EQ(doc.Lister().size(), 1u);
    EXPECT_EQ(doc.Lister()[0].ledetekstBredde, 20);
    EXPECT_EQ(doc.Lister()[0].rader.at(0).second, "Fv 123");

    const auto& logg = doc.Logg();
    ASSERT_GE(logg.size(), 4u);
    EXPECT_EQ(logg[0], "Overskrift 2: Vertikalkurvatur");
    EXPECT_EQ(logg[1], "LagTabell");
    EXPECT_EQ(logg[2], "Nullstill");
    EXPECT_EQ(logg.back(), "AvsluttAvsnitt");
    // The list follows directly after the table's deletion in the log, which proves that the
    // handle closed the table at the end of its block.
    EXPECT_NE(doc.Utskrift().find("SlettTabell\nLagListe 20\n"), std::string::npos);
}

TEST(RecordingDoc, NumbersFollowTheFlagsOnTheDocumentStream)
{
    RecordingDoc doc;
    TTable t(doc.LagTabell());
    t.Nullstill();
    t.LeggTilKolonneUtenTittel({8, 2}, 0, 0);
    t.StartInnhold();
    t.NyRad("");
    // The flag is set on the document's stream, not on the table, and counts when the cell is
    // written: 2.5 becomes "+2.50". Clearing it before the second row keeps the plus sign off
    // 1e20.
    doc.strom.setf(std::ios::showpos);
    t.Tall(2.5, "");
    doc.strom.unsetf(std::ios::showpos);
    t.AvsluttRad();
    t.NyRad("");
    t.Tall(1e20, "");  // never scientific
    t.AvsluttRad();
    EXPECT_EQ(doc.Tabeller()[0].Celle(0, 0), "+2.50");
    // 1e20 is exact in a double, so all the digits are predictable. The text is 24 characters in a
    // column of width 8, so a wide number is not cut.
    EXPECT_EQ(doc.Tabeller()[0].Celle(1, 0), "100000000000000000000.00");
}

TEST(RecordingDoc, AMissingHeadingStringFailsWhenTheBodyStarts)
{
    RecordingDoc doc;
    TTable t(doc.LagTabell());
    t.Nullstill();
    // Defining the column with 64999 must not throw, since an exception here would fail the test;
    // the string is missed only when the body starts.
    t.LeggTilKolonneUtenTittel({8, 2}, 64999, 0);
    EXPECT_ANY_THROW(t.StartInnhold());
}

// Each case runs a short sequence whose last call is out of order.
struct OrderCase {
    // Becomes part of the GoogleTest test name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* navn;
    // The handle is passed by reference so that the table a case creates stays open after the
    // lambda ends, instead of being closed inside it.
    std::function<void(RecordingDoc&, std::unique_ptr<TTable>&)> kjoer;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OrderCase.
void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << c.navn;
}

// Leaves the table with its columns defined and its body not yet started. Passing 0 columns sets
// up the case where the body has nothing to show.
void Definert(RecordingDoc& d, std::unique_ptr<TTable>& t, int kolonner = 2)
{
    t = std::make_unique<TTable>(d.LagTabell());
    t->Nullstill();
    for (int i = 0; i < kolonner; ++i)
        t->LeggTilKolonneUtenTittel({8, 2}, 0, 0);
}

class CallOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(CallOrder, IsRefused)
{
    // Declared before the handle so that it is destroyed after it: closing the table still needs a
    // living document.
    RecordingDoc doc;
    std::unique_ptr<TTable> t;
    // The whole sequence runs inside the check, so the calls before the last one must be valid for
    // the case to test what its name says.
    EXPECT_THROW(GetParam().kjoer(doc, t), XCallOrder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CallOrder,
    testing::Values(
        OrderCase{"ColumnBeforeReset",
                  [](RecordingDoc& d, auto& t) {
                      t = std::make_unique<TTable>(d.LagTabell());
                      t->LeggTilKolonneUtenTittel({8, 2}, 0, 0);
                  }},
        OrderCase{"RowBeforeBody", [](RecordingDoc& d, auto& t) { Definert(d, t); t->NyRad(""); }},
        OrderCase{"BodyWithoutColumns",
                  [](RecordingDoc& d, auto& t) { Definert(d, t, 0); t->StartInnhold(); }},
        OrderCase{"ColumnAfterBody",
                  [](RecordingDoc& d, auto& t) {
                      Definert(d, t);
                      t->StartInnhold();
                      t->LeggTilKolonneUtenTittel({8, 2}, 0, 0);
                  }},
        OrderCase{"CellOutsideRow",
                  [](RecordingDoc& d, auto& t) {
                      Definert(d, t);
                      t->StartInnhold();
                      t->Tall(1, "");
                  }},
        OrderCase{"TooManyCells",
                  [](RecordingDoc& d, auto& t) {
                      Definert(d, t);
                      t->StartInnhold();
                      t->NyRad("");
                      t->Tall(1, "");
                      t->Tall(2, "");
                      // Definert made two columns and both are filled, so the third cell is the
                      // one refused.
                      t->Tekst("3", "");
                  }},
        OrderCase{"ShortRow",
                  [](RecordingDoc& d, auto& t) {
                      Definert(d, t);
                      t->StartInnhold();
                      t->NyRad("");
                      t->Tall(1, "");
                      // One cell of two is written; the row is checked when it ends, not when it
                      // starts.
                      t->AvsluttRad();
                  }},
        OrderCase{"HeadingInsideTable",
                  [](RecordingDoc& d, auto& t) { Definert(d, t); d.Overskrift("x", 2); }},
        OrderCase{"TextInsideTable", [](RecordingDoc& d, auto& t) { Definert(d, t); d.Tekst("x"); }},
        OrderCase{"SecondTableWhileOneIsOpen",
                  [](RecordingDoc& d, auto& t) {
                      Definert(d, t);
                      // The throw comes from LagTabell, so delete is not reached; it only frees
                      // the table if the call wrongly returns one.
                      delete d.LagTabell();
                  }},
        OrderCase{"TableInsideParagraph",
                  [](RecordingDoc& d, auto&) {
                      d.StartAvsnitt();
                      delete d.LagTabell();
                  }},
        OrderCase{"NestedParagraph",
                  [](RecordingDoc& d, auto&) {
                      d.StartAvsnitt();
                      // Preformatted text counts as a paragraph here, so the two kinds cannot be
                      // nested in each other either.
                      d.StartPreformatert();
                  }},
        OrderCase{"EndWithoutStart", [](RecordingDoc& d, auto&) { d.AvsluttPreformatert(); }}),
    [](const testing::TestParamInfo<OrderCase>& i) { return std::string(i.param.navn); });

// Destructors are noexcept by default and a throw from one would end the program, so these faults
// are kept as texts, in the order they occurred.
TEST(RecordingDoc, FaultsAtDestructionAreCollected)
{
    RecordingDoc doc;
    {
        TTable t(doc.LagTabell());
        t.Nullstill();
        // The table closes with columns but no started body, which gives the first fault.
        t.LeggTilKolonneUtenTittel({8, 2}, 0, 0);
    }
    {
        TTable t(doc.LagTabell());
        t.Nullstill();
        t.LeggTilKolonneUtenTittel({8, 2}, 0, 0);
        t.StartInnhold();
        // The handle goes while the row is open, which gives the second fault.
        t.NyRad("");
    }
    // Left open on purpose: asking for the faults adds the unfinished paragraph as the third.
    doc.StartAvsnitt();
    auto feil = doc.FeilVedAvslutning();
    ASSERT_EQ(feil.size(), 3u);
    EXPECT_NE(feil[0].find("uten StartInnhold"), std::string::npos);
    EXPECT_NE(feil[1].find("midt i en rad"), std::string::npos);
    EXPECT_NE(feil[2].find("avsnitt"), std::string::npos);
}

}  // namespace
