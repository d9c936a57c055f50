// The horizontal alignment's report table, written into a recording document.

#include "alignment/horizontal/report/HorisontalkurvaturRapport.h"
#include "core/calc/Meldingskanal.h"
#include "core/numformat/TallFormat.h"
#include "core/report/RecordingDoc.h"
#include "tests/alignment/horizontal/support/ExchangeTestSupport.h"

#include <gtest/gtest.h>

using namespace aligntest;

namespace {

// Builds small alignments in memory, has hkurv::Rapport write them into a recording document, and
// checks what was recorded: the log of calls, the column setup and the cell values. The fixture
// resets the process-wide message channel before and after each test, so that nothing left in it
// carries over from one test to the next.
class RapportTest : public ::testing::Test {
protected:
    void SetUp() override { MeldingskanalImp::Instans().ResetForTests(); }
    void TearDown() override { MeldingskanalImp::Instans().ResetForTests(); }
};

TEST_F(RapportTest, CaptionColumnsAndARowPerElement) {
    Horisontalkurvatur h;
    Add(h, Straight({1000, 1900}, {1000, 2000}, 0, 100));
    Add(h, Arc({1000, 2000}, {1100, 2050}, 100, 215.5, -250));
    Add(h, Clothoid({1100, 2050}, {1200, 2100}, 215.5, 330.25, 0, 300, 150));
    Report::RecordingDoc doc;
    hkurv::Rapport(h, doc);
    EXPECT_TRUE(doc.FeilVedAvslutning().empty());
    // A fatal check, because the lines below index the first three entries; entries after those
    // are allowed and not compared.
    ASSERT_GE(doc.Logg().size(), 3u);
    EXPECT_EQ(doc.Logg()[0], "StartAvsnitt");
    EXPECT_NE(doc.Logg()[1].find("Elementkode: R = Rettlinje, S = Sirkelbue, K = Klotoide."), std::string::npos)
        << doc.Logg()[1];
    EXPECT_EQ(doc.Logg()[2], "AvsluttAvsnitt");

    ASSERT_EQ(doc.Tabeller().size(), 1u);
    const Report::RecordedTable& t = doc.Tabeller()[0];
    EXPECT_TRUE(t.lukket);
    EXPECT_EQ(t.overskrifter, (std::vector<std::string>{"", "Start", "Slutt", "Radius1", "Radius2", "Klotoide", "X1",
                                                         "Y1", "X2", "Y2"}));
    ASSERT_EQ(t.kolonner.size(), 10u);
    EXPECT_EQ(t.kolonner[0].format, (TallFormat{1, 0}));
    EXPECT_EQ(t.kolonner[0].justering, 1);
    EXPECT_EQ(t.kolonner[0].tittel, "");
    const unsigned kinds[] = {Profilnummer, Profilnummer, RadiusHorisontal, RadiusHorisontal, Klotoideparameter,
                              Koordinat,    Koordinat,    Koordinat,        Koordinat};
    // Column 0 holds the element code and was checked above, so kinds is shifted by one: column 5,
    // the only one titled "(param)", takes its format from kinds[4], Klotoideparameter.
    for (int c = 1; c < 10; ++c) {
        EXPECT_EQ(t.kolonner[c].format, *HentTallFormat(kinds[c - 1])) << c;
        EXPECT_EQ(t.kolonner[c].justering, 0) << c;
        EXPECT_EQ(t.kolonner[c].tittel, c == 5 ? "(param)" : "(m)") << c;
    }

    ASSERT_EQ(t.rader.size(), 3u);
    // The coordinate columns swap the axes of Point: the straight starts at x 1000, y 1900, and
    // its row has 1900 under X1 and 1000 under Y1. A straight has zero for both radii and the
    // parameter, while an arc repeats its signed radius, -250, in both radius columns.
    const std::vector<std::vector<double>> numbers{
        {0, 100, 0, 0, 0, 1900, 1000, 2000, 1000},
        {100, 215.5, -250, -250, 0, 2000, 1000, 2050, 1100},
        {215.5, 330.25, 0, 300, 150, 2050, 1100, 2100, 1200},
    };
    const char* codes[] = {"R", "S", "Klotoide"};
    for (std::size_t r = 0; r < 3; ++r) {
        const Report::RecordedRow& row = t.rader[r];
        EXPECT_EQ(row.klasse, "");
        ASSERT_EQ(row.celler.size(), 10u);
        EXPECT_FALSE(row.celler[0].erTall);
        EXPECT_EQ(row.celler[0].tekst, codes[r]);
        for (std::size_t c = 1; c < 10; ++c) {
            EXPECT_TRUE(row.celler[c].erTall);
            // Compared exactly, so the cells must carry the element's unrounded doubles; rounding
            // belongs to the column format.
            EXPECT_EQ(row.celler[c].verdi, numbers[r][c - 1]) << r << "," << c;
            EXPECT_EQ(row.celler[c].klasse, "");
        }
    }
}

TEST_F(RapportTest, AnEmptyAlignmentWritesNothing) {
    Horisontalkurvatur h;
    Report::RecordingDoc doc;
    hkurv::Rapport(h, doc);
    // Not even the caption section is started when there are no elements.
    EXPECT_TRUE(doc.Logg().empty());
    EXPECT_TRUE(doc.Tabeller().empty());
}

}  // namespace
