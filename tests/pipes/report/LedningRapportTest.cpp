// The report table of a pipe, written into the recording report document: columns,
// units and formats, the cells of every kind of point and the "-" rules.

#include "tests/pipes/support/PipesTestSupport.h"

#include "core/numformat/TallFormat.h"
#include "core/report/RecordingDoc.h"

using namespace pipetest;

namespace {

// Renders a pipe into a RecordingDoc and compares the headings, formats and cells of the resulting
// table. Rapport makes the document and hands out its one table, and Rad turns a row into strings
// so that a whole row can be compared at once. The expected numbers are worked out from stations,
// offsets and heights, or from HaandPunkt when an alignment is set. Angles come from acos in
// radians and need this factor to become degrees.
constexpr double kGrad = 180.0 / kPi;

// Holds the pipes document and the latest report, so that pipes and tables live as long as the
// test needs them.
class LedningRapportTest : public ::testing::Test {
protected:
    // The reference points into doc, which the next call replaces, so a table from an earlier call
    // must not be used after that.
    const Report::RecordedTable& Rapport(const Ledning& l) {
        doc = std::make_unique<Report::RecordingDoc>();
        l.GenererRapport(*doc);
        EXPECT_TRUE(doc->FeilVedAvslutning().empty());
        // ASSERT macros need a function returning void, so a missing or extra table is reported by
        // throwing before the first one is accessed.
        if (doc->Tabeller().size() != 1) throw std::logic_error("no table");
        return doc->Tabeller()[0];
    }

    // The cells of a row: a number's value as text with 9 decimals, a text as it is.
    static std::vector<std::string> Rad(const Report::RecordedTable& t, std::size_t r) {
        std::vector<std::string> celler;
        for (const Report::RecordedCell& c : t.rader.at(r).celler) {
            if (c.erTall) {
                char b[64];
                std::snprintf(b, sizeof b, "%.9f", c.verdi);
                celler.push_back(b);
            } else {
                // The quotes keep texts apart from numbers and make an empty text visible: '' is
                // an empty cell text, '-' a value that does not apply.
                celler.push_back("'" + c.tekst + "'");
            }
        }
        return celler;
    }

    Ledninger d;
    std::unique_ptr<Report::RecordingDoc> doc;
};

TEST_F(LedningRapportTest, NoPointsNoTable) {
    // Rapport demands exactly one table, so the empty pipe is written into a document of its own.
    Report::RecordingDoc tom;
    NyLedning(d, "A").GenererRapport(tom);
    EXPECT_TRUE(tom.Tabeller().empty());
    EXPECT_TRUE(tom.Logg().empty());
}

TEST_F(LedningRapportTest, ColumnsUnitsAndFormats) {
    const Report::RecordedTable& t = Rapport(NyLedning(d, "A", "V", {Knekk(0)}));
    EXPECT_EQ(t.overskrifter,
              (std::vector<std::string>{"Profil", "Avstand", "X", "Y", "Kum", "Diameter", "Topp", "Bunn", "Høyde",
                                        "Rørh.f.", "Rørh.p.", "Dim.", "Materiell", "Fall", "Lengde", "Vinkel",
                                        "Retn.e."}));
    // Stops here on a wrong count, because the loop below indexes all 17 columns.
    ASSERT_EQ(t.kolonner.size(), 17u);
    // The units stand in the title of each column, while the names above are the table's headings.
    // This list, the formats and the ids are parallel, matched by column index.
    const std::vector<std::string> enheter{"(m)", "(m)", "(m)", "(m)", "",    "(mm)", "(m)", "(m)", "(m)",
                                           "(m)", "(m)", "(mm)", "",   "(‰)", "(m)",  "(°)", "(°)"};
    const std::vector<TallFormat> formater{
        *HentTallFormat(Profilnummer), *HentTallFormat(Avstand), *HentTallFormat(Koordinat),
        *HentTallFormat(Koordinat),    TallFormat{8, 0},          TallFormat{8, 0},
        *HentTallFormat(Hoeyde),       *HentTallFormat(Hoeyde),   *HentTallFormat(Hoeyde),
        *HentTallFormat(Hoeyde),       *HentTallFormat(Hoeyde),   TallFormat{8, 0},
        TallFormat{16, 0},             *HentTallFormat(Promille), *HentTallFormat(Avstand),
        TallFormat{7, 2},              TallFormat{7, 2}};
    const std::vector<int> ider{5602, 5613, 5614, 5615, 5603, 5612, 5604, 5605, 5611,
                                5606, 5607, 5608, 5609, 5610, 5616, 5622, 5623};
    for (std::size_t c = 0; c < 17; ++c) {
        EXPECT_EQ(t.kolonner[c].tittel, enheter[c]) << c;
        EXPECT_EQ(t.kolonner[c].format, formater[c]) << c;
        EXPECT_EQ(t.kolonner[c].overskriftId, ider[c]) << c;
        EXPECT_EQ(t.kolonner[c].justering, 0) << c;
    }
    ASSERT_EQ(t.rader.size(), 1u);
    EXPECT_EQ(t.rader[0].klasse, "");
    for (const auto& c : t.rader[0].celler) EXPECT_EQ(c.klasse, "");
}

TEST_F(LedningRapportTest, RowsOfEveryKindOfPoint) {
    // 0: a manhole where a falling pipe of 10 per mille starts; 1: a bend with its
    // outgoing height given only as the incoming one; 2: a point where the pipe ends;
    // 3: the next start; 4: the last point, continuing by default.
    Ledningsknekk p0 = Kum(Roer(0, 100.0), "K1", 1000, 102.5, 99.8);
    p0.SettDimensjon(200);
    p0.SettMateriell("PVC");
    Ledningsknekk p1 = Knekk(100, 0);
    // Only the incoming height is given. The stretch to the next point still starts at 99 through
    // the fallback, but the outgoing column shows "-".
    p1.SettRoerhoeydeForegaaende(99.0);
    p1.SettDimensjon(160);
    Ledningsknekk p2 = Slutt(Knekk(200, 100));
    p2.SettRoerhoeydeForegaaende(98.0);
    Ledningsknekk p3 = Roer(250, 97.5, 100);
    Ledningsknekk p4 = Kum(Roer(300, 97.0, 100), "", 0, 99, 96.5);
    p4.SettMateriell("Betong");
    const Report::RecordedTable& t = Rapport(NyLedning(d, "A", "V", {p0, p1, p2, p3, p4}));
    ASSERT_EQ(t.rader.size(), 5u);
    using V = std::vector<std::string>;
    const std::string s = "'-'";
    // The pipe drops from 100 to 99 over 100 m, which gives 10 per mille and a length of sqrt(100²
    // + 1) = 100.005. X and Y are "-" without an alignment, and the angles because no stretch
    // arrives at the first point.
    EXPECT_EQ(Rad(t, 0), (V{"0.000000000", "0.000000000", s, s, "'K1'", "1000.000000000", "102.500000000",
                            "99.800000000", "2.700000000", s, "100.000000000", "200.000000000", "'PVC'",
                            "10.000000000", "100.004999875", s, s}));
    // The angle between the two stretches in space, as (station, offset, height): (100, 0, -1) and
    // (100, 100, -1). The dot product is 10001 and the lengths are sqrt(10001) and sqrt(20001).
    const double v1 = std::acos((100.0 * 100.0 + 0.0 * 100.0 + (-1.0) * (-1.0)) /
                                (std::sqrt(10001.0) * std::sqrt(100.0 * 100.0 + 100.0 * 100.0 + 1.0)));
    char vinkel[64];
    std::snprintf(vinkel, sizeof vinkel, "%.9f", v1 * kGrad);
    // The fall is 1 m over a plan length of 141.42 m, or 7.07 per mille. The last column is the
    // turn in plan alone, exactly 45 degrees.
    EXPECT_EQ(Rad(t, 1), (V{"100.000000000", "0.000000000", s, s, s, s, s, s, s, "99.000000000", s,
                            "160.000000000", "''", "7.071067812", "141.424891727", vinkel, "45.000000000"}));
    // No pipe leaves this point, so dimension, material, fall, length and angles are "-", while
    // the incoming height is still shown.
    EXPECT_EQ(Rad(t, 2), (V{"200.000000000", "100.000000000", s, s, s, s, s, s, s, "98.000000000", s, s, s, s,
                            s, s, s}));
    // The first point after a gap has no angle.
    EXPECT_EQ(Rad(t, 3), (V{"250.000000000", "100.000000000", s, s, s, s, s, s, s, s, "97.500000000",
                            "0.000000000", "''", "10.000000000", "50.002499938", s, s}));
    // The last point still counts as having an outgoing pipe, so dimension and material are filled
    // in, but with no next point there is no fall or length. A manhole with an empty number and
    // diameter 0 shows those values and not "-".
    EXPECT_EQ(Rad(t, 4), (V{"300.000000000", "100.000000000", s, s, "''", "0.000000000", "99.000000000",
                            "96.500000000", "2.500000000", s, "97.000000000", "0.000000000", "'Betong'", s, s, s,
                            s}));
}

TEST_F(LedningRapportTest, PlanPositionsOnlyFromAnAlignmentThatCalculatesWithoutClothoids) {
    // Both stations lie on the arc. The second point has no heights, so its effective incoming
    // height is 0 and the drop is 10, the 100.0 under the root below.
    Ledning& l = NyLedning(d, "A", "V", {Roer(150, 10, 4), Knekk(200, -3)});
    auto h = RettOgBue();
    d.SettHorisontalkurvatur(h.get());
    const Report::RecordedTable& t = Rapport(l);
    const Point p = HaandPunkt(150, 4);
    // The cell must be a number here; without a usable alignment it would be the text "-".
    ASSERT_TRUE(t.rader[0].celler[2].erTall);
    EXPECT_NEAR(t.rader[0].celler[2].verdi, p.y, 1e-9);  // "X" is the northing
    EXPECT_NEAR(t.rader[0].celler[3].verdi, p.x, 1e-9);
    const Point q = HaandPunkt(200, -3);
    EXPECT_NEAR(t.rader[1].celler[2].verdi, q.y, 1e-9);
    EXPECT_NEAR(t.rader[1].celler[3].verdi, q.x, 1e-9);
    // The length comes from the plan positions.
    EXPECT_NEAR(t.rader[0].celler[14].verdi, std::sqrt(std::pow(q.x - p.x, 2) + std::pow(q.y - p.y, 2) + 100.0),
                1e-9);

    Horisontalkurvatur klotoide;
    // One clothoid in the alignment is enough for the plan positions to be left out.
    klotoide.LeggTil(std::make_unique<hkurv::Klotoide>(Point(0, 0), Point(0, 300), 0.0, 300.0, 0.0, 500.0, 200.0));
    d.SettHorisontalkurvatur(&klotoide);
    // This call replaces the recorded document, so t is no longer valid from here on.
    const Report::RecordedTable& k = Rapport(l);
    EXPECT_EQ(k.Celle(0, 2), "-");
    EXPECT_EQ(k.Celle(0, 3), "-");
    // klotoide is local and goes before the fixture's document, so the document must let go of it
    // first.
    d.SettHorisontalkurvatur(nullptr);
}

TEST_F(LedningRapportTest, TheStretchOfARowIsTheOneThatStartsAtItsPoint) {
    // The next point lies less than a millimetre on: the row of point 0 shows
    // stretch 0, not the stretch after it.
    Ledningsknekk p1 = Knekk(0.0005);
    p1.SettRoerhoeydeForegaaende(99.0);
    // The two heights differ widely so that the stretches cannot be confused: the first falls from
    // 100 to 99, the second from 50 to 40.
    p1.SettRoerhoeydePaafoelgende(50.0);
    Ledningsknekk p2 = Knekk(10.0005);
    p2.SettRoerhoeydeForegaaende(40.0);
    const Report::RecordedTable& t = Rapport(NyLedning(d, "A", "V", {Roer(0, 100.0), p1, p2}));
    // A drop of 1 m over 0.0005 m is 2,000,000 per mille. Taking the stretch after it would give
    // 10 m over 10 m, the 1000 per mille that belongs to row 1.
    EXPECT_NEAR(t.rader[0].celler[13].verdi, 2.0e6, 1e-3);
    EXPECT_NEAR(t.rader[0].celler[14].verdi, std::sqrt(0.0005 * 0.0005 + 1.0), 1e-12);
    EXPECT_NEAR(t.rader[1].celler[13].verdi, 1000.0, 1e-9);
}

}  // namespace
