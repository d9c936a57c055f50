// The vertical alignment's report table, written into a recording document.

#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "core/numformat/TallFormat.h"
#include "core/report/RecordingDoc.h"
#include "tests/alignment/vertical/support/VerticalTestSupport.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

using namespace testsupport::tolerance;

using namespace verttest;

namespace {

// Runs the alignment's report into a recording document, then inspects the recorded table cell by
// cell. Each test fills an alignment through Fill, calls Rapport and reads back headings, column
// formats and rows. The message channel is a shared instance, so the fixture resets it before and
// after every test to keep state from leaking between them.
class RapportTest : public ::testing::Test {
protected:
    void SetUp() override { MeldingskanalImp::Instans().ResetForTests(); }
    void TearDown() override { MeldingskanalImp::Instans().ResetForTests(); }
};

TEST_F(RapportTest, ColumnsAndRows) {
    Vertikalkurvatur k;
    Fill(k, {{0, 100, 0}, {100, 102, 2000}, {200, 101, 0}, {300, 104, 0}});
    Report::RecordingDoc doc;
    k.Rapport(doc);
    EXPECT_TRUE(doc.FeilVedAvslutning().empty());
    // The ASSERT forms end the test here, because the indexing that follows would run past the end
    // of a shorter vector.
    ASSERT_EQ(doc.Tabeller().size(), 1u);
    // A reference into doc, so doc must outlive every use of t.
    const Report::RecordedTable& t = doc.Tabeller()[0];
    EXPECT_EQ(t.overskrifter,
              (std::vector<std::string>{"VVP", "Profil", "Høyde", "Radius", "Stigning", "Kurvep.1", "Kurvep.2"}));
    ASSERT_EQ(t.kolonner.size(), 7u);
    EXPECT_EQ(t.kolonner[0].format, (TallFormat{6, 0}));
    EXPECT_EQ(t.kolonner[0].tittel, "");
    EXPECT_EQ(t.kolonner[1].format, *HentTallFormat(Profilnummer));
    EXPECT_EQ(t.kolonner[2].format, *HentTallFormat(Hoeyde));
    EXPECT_EQ(t.kolonner[3].format, *HentTallFormat(RadiusVertikal));
    EXPECT_EQ(t.kolonner[4].format, *HentTallFormat(Promille));
    EXPECT_EQ(t.kolonner[4].tittel, "(‰)");
    // Column 4 is the gradient in per mille; the other columns after the first are lengths in
    // metres, which is why the loop below skips it.
    for (const Report::Kolonne& c : t.kolonner) EXPECT_EQ(c.justering, 0);
    for (int c = 1; c < 7; ++c) {
        if (c != 4) {
            EXPECT_EQ(t.kolonner[c].tittel, "(m)");
        }
    }
    ASSERT_EQ(t.rader.size(), 4u);
    for (const Report::RecordedRow& r : t.rader) EXPECT_EQ(r.klasse, "");

    // First VPI: no radius or curve points; gradient of the tangent after it.
    const auto& first = t.rader[0].celler;
    // Rows count from 0 but the printed VPI number starts at 1.
    EXPECT_EQ(first[0].verdi, 1.0);
    EXPECT_EQ(t.Celle(0, 0), "1");
    EXPECT_EQ(t.Celle(0, 3), "-");
    // The rise from 100 to 102 over 100 is 0.02, reported as 20 per mille.
    EXPECT_NEAR(first[4].verdi, 20.0, kExact);
    EXPECT_EQ(t.Celle(0, 5), "-");
    EXPECT_EQ(t.Celle(0, 6), "-");
    // The curve of VPI 2: gin 0.02, gout -0.01, T = 30.
    const auto& second = t.rader[1].celler;
    // The cell must hold a number here, unlike the dash that end VPIs get in this column.
    EXPECT_TRUE(second[3].erTall);
    EXPECT_EQ(second[3].verdi, 2000.0);
    EXPECT_NEAR(second[4].verdi, -10.0, kExact);
    // T = R * |gout - gin| / 2 = 2000 * 0.03 / 2 = 30, so the curve runs from 100 - 30 to 100 +
    // 30.
    EXPECT_NEAR(second[5].verdi, 70.0, kTight);
    EXPECT_NEAR(second[6].verdi, 130.0, kTight);
    // A middle VPI without a curve: radius 0 and its own station twice.
    const auto& third = t.rader[2].celler;
    // Zero is printed as a value here; the dash is kept for the first and last VPI.
    EXPECT_EQ(third[3].verdi, 0.0);
    EXPECT_EQ(third[5].verdi, 200.0);
    EXPECT_EQ(third[6].verdi, 200.0);
    // The last VPI: gradient of the tangent before it.
    EXPECT_NEAR(t.rader[3].celler[4].verdi, 30.0, kExact);
    EXPECT_EQ(t.Celle(3, 3), "-");
}

TEST_F(RapportTest, TwoVpisAndAnEmptyAlignment) {
    Vertikalkurvatur k;
    Report::RecordingDoc empty;
    // An alignment without VPIs must leave the document untouched: no table and no log entry.
    k.Rapport(empty);
    EXPECT_TRUE(empty.Tabeller().empty());
    EXPECT_TRUE(empty.Logg().empty());

    // Both VPIs carry radius 500, yet as ends they have no curve, so their radius must still show
    // as a dash.
    Fill(k, {{0, 10, 500}, {50, 11, 500}});
    Report::RecordingDoc doc;
    k.Rapport(doc);
    const Report::RecordedTable& t = doc.Tabeller().at(0);
    ASSERT_EQ(t.rader.size(), 2u);
    for (std::size_t r = 0; r < 2; ++r) {
        EXPECT_EQ(t.Celle(r, 3), "-");
        EXPECT_EQ(t.Celle(r, 5), "-");
        EXPECT_EQ(t.Celle(r, 6), "-");
        // Both rows share the single tangent, 1 / 50 = 0.02: the first takes it as the one after,
        // the last as the one before.
        EXPECT_NEAR(t.rader[r].celler[4].verdi, 20.0, kExact);
    }
}

}  // namespace
