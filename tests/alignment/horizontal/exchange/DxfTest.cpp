// DXF centre lines: what the reader makes of LINE, ARC (also mirrored by its
// extrusion), LWPOLYLINE and POLYLINE with bulges, layer by layer; damaged files that
// change nothing; the AC1006 export, its arcs in both turning directions, and what
// ezdxf and GDAL read from it.

#include "alignment/horizontal/exchange/Utveksling.h"
#include "core/action/History.h"
#include "core/calc/Meldingskanal.h"
#include "tests/alignment/horizontal/support/ExchangeTestSupport.h"
#include "tests/support/RecordingHistoryService.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace testsupport::tolerance;

using namespace aligntest;
namespace fs = std::filesystem;

namespace {

constexpr double kPi = hkurv::kPi;

std::string N(double v) {
    std::ostringstream s;
    s.precision(17);
    s << v;
    return s.str();
}

std::string Dxf(const std::string& entities) { return "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n"; }

std::string LineE(const std::string& layer, double x1, double y1, double x2, double y2) {
    return "0\nLINE\n8\n" + layer + "\n10\n" + N(x1) + "\n20\n" + N(y1) + "\n30\n0\n11\n" + N(x2) + "\n21\n" + N(y2) +
           "\n31\n0\n";
}

std::string ArcE(const std::string& layer, double cx, double cy, double r, double a1, double a2, double ex = 0,
                 double ey = 0, double ez = 1) {
    return "0\nARC\n8\n" + layer + "\n10\n" + N(cx) + "\n20\n" + N(cy) + "\n30\n0\n40\n" + N(r) + "\n210\n" + N(ex) +
           "\n220\n" + N(ey) + "\n230\n" + N(ez) + "\n50\n" + N(a1) + "\n51\n" + N(a2) + "\n";
}

struct V {
    double x, y, bulge;
};

std::string LwE(const std::string& layer, int flags, const std::vector<V>& vs) {
    std::string s = "0\nLWPOLYLINE\n8\n" + layer + "\n90\n" + std::to_string(vs.size()) + "\n70\n" +
                    std::to_string(flags) + "\n";
    for (const V& v : vs) s += "10\n" + N(v.x) + "\n20\n" + N(v.y) + "\n42\n" + N(v.bulge) + "\n";
    return s;
}

std::string PolyE(const std::string& layer, int flags, const std::vector<V>& vs) {
    std::string s = "0\nPOLYLINE\n8\n" + layer + "\n66\n1\n70\n" + std::to_string(flags) + "\n";
    for (const V& v : vs)
        s += "0\nVERTEX\n8\n" + layer + "\n10\n" + N(v.x) + "\n20\n" + N(v.y) + "\n42\n" + N(v.bulge) + "\n";
    return s + "0\nSEQEND\n8\n" + layer + "\n";
}

fs::path File(const std::string& name, const std::string& text) {
    const fs::path path = tavo::test::homeDir() / name;
    tavo::test::writeFile(path, text);
    return path;
}

// What the reader makes of a drawing, put in an alignment as it stands (the import
// also checks it, and refuses an element without length).
std::vector<El> Import(const std::string& text, const std::string& layer = "") {
    Horisontalkurvatur h;
    hkurv::ErstattElementer(h, hkurv::LesDXF(File("in.dxf", text), layer));
    return Values(h);
}

std::string Export(const Horisontalkurvatur& h, const std::string& layer = "CL") {
    std::ostringstream out;
    hkurv::EksporterDXF(h, out, layer);
    return out.str();
}

// The chain of a straight, a left turn and a straight, then a half circle to the
// right.
void Mixed(Horisontalkurvatur& h) {
    Chain(h);
    Add(h, Arc({150, 150}, {250, 150}, 200 + 25 * kPi, 200 + 75 * kPi, 50));
}

// What the import command does next: order, orient and re-station from the start.
std::vector<El> Oriented(const std::string& text, const Point& start, double profilnummer) {
    Horisontalkurvatur h;
    hkurv::ImporterDXF(h, File("o.dxf", text), "");
    h.BeregnProfilnummer(profilnummer, start);
    return Values(h);
}

class DxfTest : public ::testing::Test {
protected:
    void SetUp() override { MeldingskanalImp::Instans().ResetForTests(); }
    void TearDown() override { MeldingskanalImp::Instans().ResetForTests(); }
};

TEST_F(DxfTest, LinesFollowOnInFileOrderOnTheChosenLayer) {
    const std::string text = Dxf(LineE("a", 0, 0, 10, 0) + LineE("B", 10, 0, 10, 20) + LineE("a", 10, 20, 40, 20));
    EXPECT_TRUE(Same(Import(text),
                     {{'R', 0, 10, {0, 0}, {10, 0}}, {'R', 10, 30, {10, 0}, {10, 20}}, {'R', 30, 60, {10, 20}, {40, 20}}},
                     kExact));
    EXPECT_TRUE(Same(Import(text, "a"), {{'R', 0, 10, {0, 0}, {10, 0}}, {'R', 10, 40, {10, 20}, {40, 20}}}, kExact));
    // Layer names compare exactly.
    EXPECT_TRUE(Import(text, "A").empty());
    EXPECT_EQ(Import(text, "B").size(), 1u);
}

TEST_F(DxfTest, ArcsRunCounterClockwiseAboutTheirExtrusion) {
    struct Case {
        const char* what;
        std::string arc;
        El expected;
        Point middle;
    };
    const double c45 = 10 * std::cos(kPi / 4);
    const std::vector<Case> cases{
        {"through angle 0", ArcE("0", 0, 0, 10, 350, 10),
         {'S', 0, 20.0 / 180 * kPi * 10, {10 * std::cos(-kPi / 18), 10 * std::sin(-kPi / 18)},
          {10 * std::cos(kPi / 18), 10 * std::sin(kPi / 18)}, -10, -10},
         {10, 0}},
        {"90 to 0 is three quarters", ArcE("0", 0, 0, 10, 90, 0),
         {'S', 0, 1.5 * kPi * 10, {0, 10}, {10, 0}, -10, -10}, {-c45, -c45}},
        {"angles beyond a turn", ArcE("0", 0, 0, 10, 720, 90),
         {'S', 0, 0.5 * kPi * 10, {10, 0}, {0, 10}, -10, -10}, {c45, c45}},
        // Seen from below the drawing's x axis turns round: the arc about (10, 0)
        // from 0 to 90 degrees lies about (-10, 0) and runs clockwise.
        {"extrusion (0, 0, -1)", ArcE("0", 10, 0, 5, 0, 90, 0, 0, -1),
         {'S', 0, 0.5 * kPi * 5, {-15, 0}, {-10, 5}, 5, 5},
         {-10 - 5 * std::cos(kPi / 4), 5 * std::sin(kPi / 4)}},
    };
    for (const Case& c : cases) {
        Horisontalkurvatur h;
        hkurv::ImporterDXF(h, File("arc.dxf", Dxf(c.arc)), "");
        ASSERT_TRUE(Same(Values(h), {c.expected}, kTight)) << c.what;
        const hkurv::Element& e = h.Element(0);
        EXPECT_TRUE(Near(e.GiPunkt((e.fromStation() + e.toStation()) / 2), c.middle, kTight)) << c.what;
    }
}

TEST_F(DxfTest, PolylineSegmentsAndBulges) {
    // A closed square of straights, the closing segment from the last vertex.
    EXPECT_TRUE(Same(Import(Dxf(LwE("0", 1, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}))),
                     {{'R', 0, 10, {0, 0}, {10, 0}},
                      {'R', 10, 20, {10, 0}, {10, 10}},
                      {'R', 20, 20 + std::sqrt(200.0), {10, 10}, {0, 0}}},
                     kExact));
    // Bulge 1 over a chord of 10: a half circle turning left, R = 5, length 5 pi;
    // bulge -1 the same turning right.
    EXPECT_TRUE(Same(Import(Dxf(LwE("0", 0, {{0, 0, 1}, {10, 0, 0}}))), {{'S', 0, 5 * kPi, {0, 0}, {10, 0}, -5, -5}},
                     kExact));
    EXPECT_TRUE(Same(Import(Dxf(PolyE("0", 0, {{0, 0, -1}, {10, 0, 0}, {20, 0, 0}}))),
                     {{'S', 0, 5 * kPi, {0, 0}, {10, 0}, 5, 5}, {'R', 5 * kPi, 5 * kPi + 10, {10, 0}, {20, 0}}},
                     kExact));
    // A closed polyline of one vertex has one segment, of no length, and a bulge
    // over no chord gives no arc: it carries no geometry, and is passed over and
    // counted, as is each segment between repeated vertices.
    tkl::PassedOver forbigatt;
    EXPECT_TRUE(hkurv::LesDXF(File("p.dxf", Dxf(PolyE("0", 1, {{3, 4, 0.5}}))), "", &forbigatt).empty());
    EXPECT_EQ(forbigatt.withoutLength, 1u);
    EXPECT_TRUE(Same(Import(Dxf(LwE("0", 0, {{0, 0, 0}, {10, 0, 0}, {10, 0, 1}, {20, 0, 0}, {20, 0, 0}}))),
                     {{'R', 0, 10, {0, 0}, {10, 0}}, {'S', 10, 10 + 5 * kPi, {10, 0}, {20, 0}, -5, -5}}, kExact));
    // Turning left from (0, 0) to (10, 0), the half circle passes below the chord.
    Horisontalkurvatur h;
    hkurv::ImporterDXF(h, File("b.dxf", Dxf(LwE("0", 0, {{0, 0, 1}, {10, 0, 0}}))), "");
    EXPECT_TRUE(Near(h.Element(0).GiPunkt(2.5 * kPi), {5, -5}, kTight));
}

// A half circle whose ends, worked out from its centre and angles or over a bulge of
// 1, lie a rounding step further apart than its diameter (these numbers were found
// so) is one arc of length pi r, imported whole (stationed and checked), passing the
// data control, its middle on its circle: the ARC of 180 degrees a drawing gave, the
// same elsewhere and in national coordinates, and bulge half circles whose radius
// rounds short of half the chord.
TEST_F(DxfTest, HalfCirclesWhoseChordRoundsPastTheDiameterAreHalfCircles) {
    constexpr double r = 3.0444943905988886;
    constexpr double a1 = 341.04354535119626;
    constexpr double a2 = 161.0435453511958;
    struct Case {
        const char* what;
        std::string entity;
        Point centre;
        double radius;
    };
    const auto bulge = [](const char* what, const std::string& entity, Point a, Point b) {
        return Case{what, entity, Point(0.5 * (a.x + b.x), 0.5 * (a.y + b.y)), 0.5 * tkl::linear_algebra::Length(b - a)};
    };
    const std::vector<Case> cases{
        {"ARC of 180 degrees", ArcE("0", 50.592621517436235, 6.676002350116969, r, a1, a2),
         {50.592621517436235, 6.676002350116969}, r},
        {"the same elsewhere", ArcE("0", 51.5236, 24.3116, r, a1, a2), {51.5236, 24.3116}, r},
        {"the same in national coordinates", ArcE("0", 6675432.2381, 3337715.6686, r, a1, a2),
         {6675432.2381, 3337715.6686}, r},
        bulge("LWPOLYLINE, bulge 1", LwE("0", 0, {{-16.397, 5.013, 1}, {-63.755, -81.243, 0}}), {-16.397, 5.013},
              {-63.755, -81.243}),
        bulge("POLYLINE, bulge -1", PolyE("0", 0, {{-16.397, 5.013, -1}, {-63.755, -81.243, 0}}), {-16.397, 5.013},
              {-63.755, -81.243}),
        bulge("LWPOLYLINE, another chord", LwE("0", 0, {{-17.865, -2.827, 1}, {-58.351, 17.749, 0}}),
              {-17.865, -2.827}, {-58.351, 17.749}),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hkurv::Elementliste read;
        const std::string error = ErrorOf(
            [&] { read = hkurv::LesSenterlinje(File("half.dxf", Dxf(c.entity)), hkurv::Senterlinjeformat::DXF, {}); });
        EXPECT_EQ(error, "(no error)");
        const auto* arc = read.size() == 1 ? dynamic_cast<const hkurv::Sirkelbue*>(read[0].get()) : nullptr;
        if (!arc) {
            ADD_FAILURE() << read.size() << " elements, not one arc";
            continue;
        }
        EXPECT_NEAR(arc->stationLength(), kPi * c.radius, 1e-9);
        EXPECT_NEAR(std::fabs(arc->radius()), c.radius, 1e-9);
        const Point middle = arc->GiPunkt(0.5 * (arc->fromStation() + arc->toStation()));
        EXPECT_NEAR(tkl::linear_algebra::Length(middle - c.centre), c.radius, 1e-6);
        EXPECT_NEAR(tkl::linear_algebra::Length(middle - arc->startPoint()), std::sqrt(2.0) * c.radius, 1e-6);
        Horisontalkurvatur h;
        hkurv::ErstattElementer(h, std::move(read));
        EXPECT_EQ(ErrorOf([&] { h.Datakontroll(true); }), "(no error)");
    }
}

// Points closer together than the point tolerance are one point, and an element
// shorter than it has no length, whatever the drawing: such a LINE, an ARC, a
// polyline segment to a vertex a hair from the one before are passed over and
// counted, near the origin as after 100 km of road and in national coordinates; the
// next segment goes on from where the polyline stands. 1.2 mm is a length.
TEST_F(DxfTest, ElementsShorterThanThePointToleranceArePassedOverInAnyDrawing) {
    struct Place {
        const char* what;
        double x, y;
        double before;  // the length of the LINE that ends at (x, y), first in the drawing
    };
    const Place places[] = {
        {"near the origin", 0, 0, 10},
        {"after 100 km", 100000, 0, 100000},
        {"in national coordinates", 598000.25, 6612000.5, 10},
    };
    struct Case {
        const char* what;
        std::string (*entity)(double x, double y);
        std::size_t elements;  // after the LINE before
        double length;         // of those elements
        unsigned passedOver;
    };
    const Case cases[] = {
        {"a LINE of 3.2e-12 m",
         [](double x, double y) { return LineE("0", x, y, x + 3.2e-12, y) + LineE("0", x, y, x + 10, y); }, 1, 10, 1},
        {"a LINE of 0.9 mm", [](double x, double y) { return LineE("0", x, y, x + 0.0009, y); }, 0, 0, 1},
        {"a LINE of 1.2 mm", [](double x, double y) { return LineE("0", x, y, x + 0.0012, y); }, 1, 0.0012, 0},
        {"an ARC of 0.5 mm", [](double x, double y) { return ArcE("0", x - 1, y, 1, 0, 0.5e-3 / kPi * 180); }, 0, 0, 1},
        {"a vertex 3e-12 m from the one before",
         [](double x, double y) {
             return LwE("0", 0, {{x, y, 0}, {x + 10, y, 0}, {x + 10 + 3e-12, y, 0}, {x + 20, y, 0}});
         },
         2, 20, 1},
        {"a vertex 0.1 mm from the one before, with a bulge",
         [](double x, double y) {
             return LwE("0", 0, {{x, y, 0}, {x + 10, y, 0}, {x + 10, y + 1e-4, 1}, {x + 20, y, 0}});
         },
         2, 10 + 5 * kPi, 1},
    };
    for (const Place& at : places) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + at.what);
            tkl::PassedOver passed;
            hkurv::Senterlinjevalg choice;
            choice.startpunkt = Point(at.x - at.before, at.y);
            const std::string text = Dxf(LineE("0", at.x - at.before, at.y, at.x, at.y) + c.entity(at.x, at.y));
            hkurv::Elementliste read;
            const std::string error = ErrorOf([&] {
                read = hkurv::LesSenterlinje(File("short.dxf", text), hkurv::Senterlinjeformat::DXF, choice, &passed);
            });
            ASSERT_EQ(error, "(no error)");
            // Counted as passed over, a repeated point or a segment too short, never taken.
            EXPECT_EQ(passed.withoutLength + passed.tooShort, c.passedOver);
            ASSERT_EQ(read.size(), 1 + c.elements);
            EXPECT_NEAR(read[0]->stationLength(), at.before, 1e-9);
            double length = 0;
            for (std::size_t i = 1; i < read.size(); ++i) {
                length += read[i]->stationLength();
                EXPECT_EQ(read[i]->startPoint(), read[i - 1]->endPoint()) << i;
            }
            EXPECT_NEAR(length, c.length, 1e-6);
        }
    }
}

TEST_F(DxfTest, DamagedFilesChangeNothing) {
    struct Case {
        const char* what;
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases{
        {"an arc not in the plan", Dxf(LineE("0", 0, 0, 1, 0) + ArcE("0", 0, 0, 10, 0, 90, 0.001, 0, 1)),
         "Senterlinjen ligger ikke i horisontalplan: ARC har ekstrusjonsretningen (0.001, 0, 1)"},
        {"no ENDSEC", "0\nSECTION\n2\nENTITIES\n" + LineE("0", 0, 0, 1, 0) + "0\nEOF\n", "ENDSEC mangler"},
        {"not a DXF file", "hello\n", "Ukjent filformat (korrupt fil?)"},
        {"an arc of radius 0", Dxf(ArcE("0", 0, 0, 0, 0, 90)),
         "Senterlinjen i filen er ugyldig: ARC har tallet 0 med gruppekode 40, utenfor gyldig omr\xE5" "de"},
        {"a coordinate that is not a number", Dxf(LineE("0", 0, 0, 1, 0) + "0\nLINE\n8\n0\n10\nnan\n20\n0\n"),
         ""},
    };
    for (const Case& c : cases) {
        Horisontalkurvatur h;
        Chain(h);
        const std::vector<El> before = Values(h);
        Action::History history;
        history.Add(Noop());
        testsupport::RecordingHistoryService service(&history);
        const std::string error = ErrorOf([&] { hkurv::ImporterDXF(h, File("bad.dxf", c.text), ""); });
        if (!c.error.empty()) {
            EXPECT_EQ(error, c.error) << c.what;
        }
        EXPECT_NE(error, "(no error)") << c.what;
        EXPECT_TRUE(Same(Values(h), before, 0)) << c.what;
        EXPECT_EQ(history.Size(), 1u) << c.what;
    }
    Horisontalkurvatur h;
    Chain(h);
    EXPECT_NE(ErrorOf([&] { hkurv::ImporterDXF(h, tavo::test::homeDir() / "missing.dxf", ""); }),
              "(no error)");
    EXPECT_EQ(h.GiAntall(), 3u);
}

TEST_F(DxfTest, ExportWritesTheAC1006DrawingOfTheGoldenFile) {
    Horisontalkurvatur h;
    Mixed(h);
    const std::string text = Export(h);
    EXPECT_EQ(text, tavo::test::readFile(tavo::test::dataDir() / "alignment/horizontal/golden.dxf"));
    EXPECT_EQ(text.rfind("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1006\n9\n$CLAYER\n8\n0\n9\n$EXTMIN\n", 0), 0u);
}

TEST_F(DxfTest, ArcsAreWrittenCounterClockwiseForBothTurns) {
    struct Case {
        double r;
        const char* arc;
    };
    // Right turn: centre (10, 0); left turn: centre (0, 10).
    for (const Case& c : {Case{10, "0\nARC\n8\nCL\n10\n10.0000\n20\n0.0000\n40\n10.0000\n50\n90.0000\n51\n-180.0000\n"},
                          Case{-10, "0\nARC\n8\nCL\n10\n0.0000\n20\n10.0000\n40\n10.0000\n50\n-90.0000\n51\n0.0000\n"}}) {
        Horisontalkurvatur h;
        Add(h, Arc({0, 0}, {10, 10}, 0, 0.5 * kPi * 10, c.r));
        const std::string text = Export(h);
        EXPECT_NE(text.find(c.arc), std::string::npos) << text;
        // And back: a DXF arc has no direction of its own; oriented from the start
        // point it is the same arc.
        EXPECT_TRUE(Same(Oriented(text, {0, 0}, 0), Values(h), 1e-4)) << c.r;
    }
}

TEST_F(DxfTest, ExportEdgeCases) {
    Horisontalkurvatur empty;
    const std::string none = Export(empty);
    EXPECT_EQ(none,
              "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1006\n9\n$CLAYER\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\n"
              "TABLE\n2\nLAYER\n0\nLAYER\n2\nCL\n70\n0\n62\n7\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\n"
              "ENTITIES\n0\nENDSEC\n0\nEOF\n");
    // A line parallel to an axis has no extent to write either.
    Horisontalkurvatur flat;
    Add(flat, Straight({0, 5}, {10, 5}, 0, 10));
    EXPECT_EQ(Export(flat).find("$EXTMIN"), std::string::npos);
    // Blanks around the layer name: trimmed in the table, kept on the entities.
    const std::string blanks = Export(flat, " CL ");
    EXPECT_NE(blanks.find("0\nLAYER\n2\nCL\n70\n"), std::string::npos);
    EXPECT_NE(blanks.find("0\nLINE\n8\n CL \n"), std::string::npos);

    // Refused before anything is written: a clothoid, a layer name with a line break.
    Horisontalkurvatur clothoid;
    Chain(clothoid);
    Add(clothoid, Clothoid({150, 150}, {150, 250}, 300, 400, 0, 300, 150));
    std::ostringstream out;
    EXPECT_EQ(ErrorOf([&] { hkurv::EksporterDXF(clothoid, out, "CL"); }), hkurv::kDxfKlotoideFeil);
    EXPECT_EQ(ErrorOf([&] { hkurv::EksporterDXF(flat, out, "CL\n0\nLINE"); }),
              "Ugyldig navn: linjeskift og andre kontrolltegn er ikke tillatt");
    EXPECT_TRUE(out.str().empty());

    FullBuffer full(100);
    std::ostream small(&full);
    EXPECT_EQ(ErrorOf([&] { hkurv::EksporterDXF(flat, small, "CL"); }), "Skrivefeil");
}

TEST_F(DxfTest, RoundTripGivesTheSameElementsAndBytes) {
    Horisontalkurvatur h;
    Mixed(h);
    const std::string first = Export(h);
    EXPECT_TRUE(Same(Oriented(first, {0, 0}, 0), Values(h), 1e-4));
    Horisontalkurvatur again;
    hkurv::ImporterDXF(again, File("rt.dxf", first), "CL");
    EXPECT_EQ(Export(again), first);
}

// ---- third-party readers -------------------------------------------------------------

std::string Capture(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    if (pclose(pipe) != 0) output = "FAILED\n" + output;
    return output;
}

// How far p lies from the broken line through ps.
double DistanceToLine(const Point& p, const std::vector<Point>& ps) {
    double best = 1e300;
    for (std::size_t i = 1; i < ps.size(); ++i) {
        const Point a = ps[i - 1];
        const hkurv::Vector d = ps[i] - a;
        const double dd = d.x * d.x + d.y * d.y;
        const double t = std::clamp(dd > 0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / dd : 0.0, 0.0, 1.0);
        best = std::min(best, tkl::linear_algebra::Length(p - (a + t * d)));
    }
    return best;
}

std::vector<std::vector<std::string>> Words(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> w;
        std::string word;
        while (words >> word) w.push_back(word);
        if (!w.empty()) lines.push_back(w);
    }
    return lines;
}

fs::path Exported(const Horisontalkurvatur& h) {
    const fs::path dir = tavo::test::artifactDir() / "horizontal-dxf";
    fs::create_directories(dir);
    const fs::path file = dir / "centre-line.dxf";
    tavo::test::writeFile(file, Export(h));
    return file;
}

TEST_F(DxfTest, EzdxfReadsTheSameEntities) {
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed";
    Horisontalkurvatur h;
    Mixed(h);
    const fs::path file = Exported(h);
    const std::string script = (tavo::test::dataDir() / "alignment/horizontal/read_dxf.py").string();
    const auto lines = Words(Capture("/usr/bin/python3 '" + script + "' '" + file.string() + "' 2>&1"));
    std::vector<std::vector<std::string>> entities;
    bool layer = false;
    for (const auto& w : lines) {
        if (w[0] == "LAYER") layer = layer || w[1] == "CL";
        else entities.push_back(w);
    }
    EXPECT_TRUE(layer);
    ASSERT_EQ(entities.size(), h.GiAntall()) << Capture("/usr/bin/python3 '" + script + "' '" + file.string() + "' 2>&1");
    for (unsigned i = 0; i < h.GiAntall(); ++i) {
        const auto& w = entities[i];
        const hkurv::Element& e = h.Element(i);
        ASSERT_GE(w.size(), 6u);
        EXPECT_EQ(w[1], "CL");
        if (auto* arc = dynamic_cast<const hkurv::Sirkelbue*>(&e)) {
            ASSERT_EQ(w[0], "ARC");
            const Point c(std::stod(w[2]), std::stod(w[3]));
            const double r = std::stod(w[4]);
            EXPECT_NEAR(r, std::fabs(arc->radius()), 1e-4);
            EXPECT_TRUE(Near(c, arc->centre(), 1e-4));
            // Counter-clockwise from start to end angle: the element's ends, in the
            // order of its turn.
            const double a1 = std::stod(w[5]) * kPi / 180;
            const double a2 = std::stod(w[6]) * kPi / 180;
            const Point p1(c.x + r * std::cos(a1), c.y + r * std::sin(a1));
            const Point p2(c.x + r * std::cos(a2), c.y + r * std::sin(a2));
            const bool left = arc->radius() < 0;
            EXPECT_TRUE(Near(p1, left ? e.startPoint() : e.endPoint(), kMillimetre)) << i;
            EXPECT_TRUE(Near(p2, left ? e.endPoint() : e.startPoint(), kMillimetre)) << i;
        } else {
            ASSERT_EQ(w[0], "LINE");
            EXPECT_TRUE(Near({std::stod(w[2]), std::stod(w[3])}, e.startPoint(), 1e-4));
            EXPECT_TRUE(Near({std::stod(w[4]), std::stod(w[5])}, e.endPoint(), 1e-4));
        }
    }
}

TEST_F(DxfTest, OgrinfoReadsTheSameEntities) {
    if (!fs::exists("/usr/bin/ogrinfo")) GTEST_SKIP() << "gdal-bin (ogrinfo) is not installed";
    Horisontalkurvatur h;
    Mixed(h);
    const fs::path file = Exported(h);
    const std::string output = Capture("/usr/bin/ogrinfo -ro -al -q '" + file.string() + "' 2>&1");
    // Every feature's geometry: its first and last point.
    std::vector<std::pair<Point, Point>> ends;
    std::vector<std::string> layers;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        const auto key = line.find("Layer (String) = ");
        if (key != std::string::npos) layers.push_back(line.substr(key + 17));
        const auto open = line.find("LINESTRING");
        if (open == std::string::npos) continue;
        std::string points = line.substr(line.find('(') + 1);
        points = points.substr(0, points.find(')'));
        std::vector<Point> ps;
        std::istringstream list(points);
        std::string p;
        while (std::getline(list, p, ',')) {
            std::istringstream xy(p);
            double x = 0, y = 0;
            xy >> x >> y;
            ps.emplace_back(x, y);
        }
        if (!ps.empty()) ends.emplace_back(ps.front(), ps.back());
    }
    ASSERT_EQ(ends.size(), h.GiAntall()) << output;
    for (unsigned i = 0; i < h.GiAntall(); ++i) {
        const hkurv::Element& e = h.Element(i);
        const bool forward = Near(ends[i].first, e.startPoint(), kMillimetre);
        EXPECT_TRUE(Near(forward ? ends[i].first : ends[i].second, e.startPoint(), kMillimetre)) << i << "\n" << output;
        EXPECT_TRUE(Near(forward ? ends[i].second : ends[i].first, e.endPoint(), kMillimetre)) << i << "\n" << output;
        EXPECT_EQ(layers.at(i), "CL");
    }
}

// Polylines and arcs drawn about the extrusion (0, 0, -1), as a CAD program writes a
// mirrored object, lie mirrored in the plan: the elements follow what GDAL's DXF
// driver reads as their world coordinates, and their arcs turn the way GDAL's do.
TEST_F(DxfTest, MirroredEntitiesLieWhereGdalPutsThem) {
    const fs::path dir = tavo::test::freshDir("horizontal-dxf-mirrored");
    const fs::path script = dir / "write.py";
    const fs::path file = dir / "mirrored.dxf";
    tavo::test::writeFile(script, R"(
import sys, ezdxf
doc = ezdxf.new("R2010")
msp = doc.modelspace()
down = {"layer": "CL", "extrusion": (0, 0, -1)}
msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (30, 5), (40, 60)], format="xyseb", dxfattribs=dict(down, elevation=3))
msp.add_polyline2d([(40, 60, 0, 0, -0.3), (70, 80), (90, 80)], format="xyseb", dxfattribs=down)
msp.add_arc((60, 90, 0), 30, 200, 290, dxfattribs=down)
doc.saveas(sys.argv[1])
)");
    ASSERT_EQ(Capture("/usr/bin/python3 '" + script.string() + "' '" + file.string() + "' 2>&1"), "");
    const std::string csv = Capture("/usr/bin/ogr2ogr -f CSV /vsistdout/ '" + file.string() +
                                    "' -lco GEOMETRY=AS_WKT -select Layer 2>&1");
    std::vector<std::vector<Point>> gdal;
    std::istringstream lines(csv);
    std::string line;
    while (std::getline(lines, line)) {
        const auto open = line.find('(');
        if (open == std::string::npos) continue;
        std::string list = line.substr(open + 1, line.find(')') - open - 1);
        for (char& c : list)
            if (c == ',') c = ' ';
        std::istringstream numbers(list);
        std::vector<Point>& points = gdal.emplace_back();
        double x = 0, y = 0, z = 0;
        while (numbers >> x >> y >> z) points.emplace_back(x, y);
    }
    ASSERT_EQ(gdal.size(), 3u) << csv;
    Horisontalkurvatur h;
    hkurv::ErstattElementer(h, hkurv::LesDXF(file, "CL"));
    // Two segments of each polyline and the arc, in file order.
    ASSERT_EQ(h.GiAntall(), 5u);
    const std::size_t entity[] = {0, 0, 1, 1, 2};
    for (unsigned i = 0; i < h.GiAntall(); ++i) {
        const hkurv::Element& e = h.Element(i);
        const std::vector<Point>& theirs = gdal[entity[i]];
        // GDAL cuts arcs in pieces of about 4 degrees, which stray up to 2 cm from the
        // arcs here (radii up to 33 m); a mirror missed would put them metres away.
        for (int k = 0; k <= 8; ++k) {
            const double s = e.fromStation() + (e.toStation() - e.fromStation()) * k / 8.0;
            EXPECT_LT(DistanceToLine(e.GiPunkt(s), theirs), 0.025) << i << " at " << k << "/8\n" << csv;
        }
    }
    // The ends of each entity are GDAL's.
    EXPECT_TRUE(Near(h.Element(0).startPoint(), gdal[0].front(), 1e-9));
    EXPECT_TRUE(Near(h.Element(1).endPoint(), gdal[0].back(), 1e-9));
    EXPECT_TRUE(Near(h.Element(2).startPoint(), gdal[1].front(), 1e-9));
    EXPECT_TRUE(Near(h.Element(3).endPoint(), gdal[1].back(), 1e-9));
}

// A fitted POLYLINE is the curve its fitting made, as GDAL and ezdxf read it: a curve
// fit (flag 2) of a ring of radius 100, its defining vertices and those the fitting
// put halfway (flag 1), each with the bulge of its own arc; a spline fit (flag 4), the
// 17 points of its spline (flag 8) and not its frame (flag 16). Polyface and polygon
// meshes beside a LINE are passed over and said: read before, they gave straights
// through their corners and their face records at (0, 0).
TEST_F(DxfTest, FittedPolylinesAreTheirCurvesAndMeshesArePassedOver) {
    const fs::path file = tavo::test::freshDir("horizontal-dxf-fitted") / "fitted.dxf";
    const fs::path writer = tavo::test::dataDir() / "toolkit" / "dxf" / "fitted_polylines.py";
    const std::string printed = Capture("/usr/bin/python3 '" + writer.string() + "' '" + file.string() +
                                        "' KURVE SPLINE NETT NETT NETT 2>&1");
    std::vector<Point> arcs;
    {
        std::istringstream numbers(printed);
        double x = 0, y = 0, z = 0;
        while (numbers >> x >> y >> z) arcs.emplace_back(x, y);
    }
    ASSERT_GT(arcs.size(), 100u) << printed;
    // GDAL's line of each layer (the polyface mesh is a surface there, the polygon mesh
    // nothing).
    std::map<std::string, std::vector<Point>> gdal;
    {
        std::istringstream lines(Capture("/usr/bin/ogr2ogr -f CSV /vsistdout/ '" + file.string() +
                                         "' -lco GEOMETRY=AS_WKT -select Layer 2>&1"));
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("\"LINESTRING", 0) != 0) continue;
            std::string list = line.substr(line.find('(') + 1, line.find(')') - line.find('(') - 1);
            for (char& c : list)
                if (c == ',') c = ' ';
            std::istringstream numbers(list);
            std::vector<Point>& points = gdal[line.substr(line.rfind(',') + 1)];
            double x = 0, y = 0, z = 0;
            while (numbers >> x >> y >> z) points.emplace_back(x, y);
        }
    }
    ASSERT_EQ(gdal.size(), 3u);

    {
        SCOPED_TRACE("curve fit");
        Horisontalkurvatur h;
        hkurv::ErstattElementer(h, hkurv::LesDXF(file, "KURVE"));
        ASSERT_EQ(h.GiAntall(), 6u);
        for (unsigned i = 0; i < h.GiAntall(); ++i) {
            const auto* arc = dynamic_cast<const hkurv::Sirkelbue*>(&h.Element(i));
            ASSERT_NE(arc, nullptr) << i;
            EXPECT_NEAR(std::fabs(arc->radius()), 100.0, 1e-9) << i;
            EXPECT_TRUE(Near(arc->centre(), {1000, 2000}, 1e-9)) << i;
            for (int k = 0; k <= 8; ++k) {
                const double s = arc->fromStation() + (arc->toStation() - arc->fromStation()) * k / 8.0;
                EXPECT_LT(DistanceToLine(arc->GiPunkt(s), arcs), 0.01) << i << " at " << k << "/8";
            }
        }
        EXPECT_TRUE(Near(h.Element(0).startPoint(), gdal.at("KURVE").front(), 1e-9));
        EXPECT_TRUE(Near(h.Element(5).endPoint(), gdal.at("KURVE").back(), 1e-9));
    }
    {
        SCOPED_TRACE("spline fit");
        Horisontalkurvatur h;
        hkurv::ErstattElementer(h, hkurv::LesDXF(file, "SPLINE"));
        const std::vector<Point>& points = gdal.at("SPLINE");
        ASSERT_EQ(points.size(), 17u);
        ASSERT_EQ(h.GiAntall(), points.size() - 1);
        for (unsigned i = 0; i < h.GiAntall(); ++i) {
            EXPECT_EQ(dynamic_cast<const hkurv::Rettlinje*>(&h.Element(i)) != nullptr, true) << i;
            EXPECT_TRUE(Near(h.Element(i).startPoint(), points[i], 1e-9)) << i;
            EXPECT_TRUE(Near(h.Element(i).endPoint(), points[i + 1], 1e-9)) << i;
        }
    }
    {
        SCOPED_TRACE("meshes");
        tkl::PassedOver forbigatt;
        Horisontalkurvatur h;
        hkurv::ErstattElementer(h, hkurv::LesDXF(file, "NETT", &forbigatt));
        EXPECT_TRUE(Same(Values(h), {{'R', 0, 100, {0, 0}, {100, 0}}}, kExact));
        EXPECT_EQ(gdal.at("NETT"), (std::vector<Point>{{0, 0}, {100, 0}}));
        EXPECT_EQ(forbigatt.kinds, (std::map<std::string, std::size_t>{{"POLYLINE (flatenett)", 2}}));
    }
}

}  // namespace

namespace {

// A centre line written by ezdxf, as text and as binary DXF (also a Release 12 binary
// file, whose group codes are one byte), and as text with a comment first, read on its
// layer.
TEST(DxfFromEzdxf, ReadsTextAndBinaryDrawings) {
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed";
    MeldingskanalImp::Instans().ResetForTests();
    const fs::path dir = tavo::test::artifactDir() / "horizontal-dxf-ezdxf";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string script = (tavo::test::dataDir() / "alignment/horizontal/write_dxf.py").string();
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + script + "' '" + dir.string() + "'").c_str()), 0);
    const double q = 25 * kPi;
    const std::vector<El> expected{{'R', 0, 100, {0, 0}, {100, 0}},
                                   {'S', 100, 100 + q, {100, 0}, {150, 50}, -50, -50},
                                   {'S', 100 + q, 100 + 3 * q, {150, 50}, {250, 50}, 50, 50},
                                   {'R', 100 + 3 * q, 150 + 3 * q, {250, 50}, {250, 0}}};
    for (const char* name : {"ezdxf.dxf", "ezdxf-binary.dxf", "ezdxf-r12-binary.dxf", "ezdxf-dxflib.dxf"}) {
        Horisontalkurvatur h;
        hkurv::ImporterDXF(h, dir / name, "CL");
        EXPECT_TRUE(Same(Values(h), expected, kTight)) << name;
    }
    MeldingskanalImp::Instans().ResetForTests();
}

}  // namespace

namespace {

// An import is one replacement: the views hear one "all changed" when the channel
// opens again, receivers one change message, and the elements are those read, bit
// for bit.
TEST(ImportReplacement, TellsOnceAndKeepsEveryValueExactly) {
    MeldingskanalImp::Instans().ResetForTests();
    std::string entities;
    for (int i = 0; i < 200; ++i) entities += LineE("CL", i, i * 0.1, i + 1, (i + 1) * 0.1);
    entities += LwE("CL", 0, {{200, 20, 0.37}, {213.3, 27.1, 0}});
    const fs::path file = File("many.dxf", Dxf(entities));
    Horisontalkurvatur h;
    Chain(h);
    RecordingView view;
    Listener listener;
    h.AttachView(view);
    hkurv::ImporterDXF(h, file, "CL");
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"5:0"}));
    EXPECT_EQ(listener.heard.size(), 1u);
    std::vector<El> read;
    for (const auto& e : hkurv::LesDXF(file, "CL")) read.push_back(Values(*e));
    EXPECT_TRUE(Same(Values(h), read, 0));
    EXPECT_EQ(h.GiAntall(), 201u);
    h.DetachView(view);
    MeldingskanalImp::Instans().ResetForTests();
}

}  // namespace
