// The DXF map reader: each entity kind of an ezdxf-written drawing (text and binary
// form) as the curves it gives, layer codes, the filter, the append flag, and files
// that are refused without changing the map.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/errors/ReadError.h"
#include "ground/map/ArcSplitter.h"
#include "ground/map/CurvePool.h"
#include "ground/map/DxfKartLeser.h"
#include "ground/map/MapTexts.h"
#include "platform/InputFile.h"
#include "tests/ground/map/MapTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Tolerances.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/dxf/Error.h"
#include "toolkit/geometry/Geometry.h"
#include "toolkit/util/LoadString.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

using namespace maptest;
using namespace testsupport::tolerance;
namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.141592653589793;

fs::path Fixture(const char* name) { return tavo::test::dataDir() / "ground/map" / name; }

std::unique_ptr<Kart> Read(const fs::path& file, const FeatureCodeRanges& codes = All(), double deviation = 0.1) {
    auto kart = std::make_unique<Kart>();
    Kart::LesDxf(*kart, file, codes, deviation, false);
    return kart;
}

std::string Dxf(const std::string& entities) { return "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n"; }

// The message and element number of the error a DXF text gives, or a failure.
tkl::dxf::ParseError ErrorOf(Kart& kart, const std::string& text, double deviation = 0.1, bool append = false) {
    std::istringstream in(text);
    try {
        Kart::LesDxf(kart, in, std::ios_base::in, All(), deviation, append);
    } catch (const tkl::dxf::ParseError& e) {
        return e;
    }
    ADD_FAILURE() << "no ParseError for\n" << text;
    return tkl::dxf::ParseError("none", 0, 0);
}

void ExpectNear(const Point3& got, const Point3& want, double tolerance, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// The curves the fixture drawing gives whose points are known exactly, by their index
// in the map (file order; meshes and the other entities give none).
struct Exact {
    std::size_t index;
    Curve curve;
};

const std::vector<Exact>& ExactCurves() {
    static const std::vector<Exact> table = {
        {0, {'K', 5000, {{0, 0, 5}, {10, 0, 5}}}},             // LINE, one height
        {1, {'T', 5001, {{0, 0, 5}, {10, 0, 6}}}},             // LINE, two heights
        {5, {'K', 20, {{0, 0, 7}, {10, 0, 7}, {10, 10, 7}, {0, 0, 7}}}},  // closed LWPOLYLINE
        {7, {'K', 30, {{0, 0, 4}, {5, 0, 4}, {5, 5, 4}}}},     // 2-D POLYLINE at its elevation
        {8, {'T', 31, {{0, 0, 1}, {5, 0, 2}, {5, 5, 3}}}},     // 3-D POLYLINE
        {9, {'K', 32, {{0, 0, 5}, {5, 0, 5}, {5, 5, 5}}}},     // flat 3-D POLYLINE
        {11, {'K', 50, {{0, 0, 1}, {1, 1, 1}, {2, 0, 1}, {4, 0, 1}}}},  // fitted: the frame point (16) dropped
        {12, {'K', 0, {{0, 0, 1}, {1, 0, 1}}}},                // layer without a digit
        {13, {'K', 3100, {{0, 0, 1}, {2, 0, 1}}}},             // "3100-VEG"
        {14, {'K', 12, {{0, 0, 1}, {3, 0, 1}}}},               // "A12B34"
    };
    return table;
}

class DxfFixture : public ::testing::TestWithParam<const char*> {};

TEST_P(DxfFixture, EveryEntityKindGivesItsCurve) {
    const auto kartOwner = Read(Fixture(GetParam()));
    const Kart& kart = *kartOwner;
    const std::vector<Curve> curves = Curves(kart);
    ASSERT_EQ(curves.size(), 15u);
    for (const Exact& e : ExactCurves()) EXPECT_EQ(curves[e.index], e.curve) << "curve " << e.index;

    // The quarter arc of radius 10 at deviation 0.1: int(15.708 / (20 acos 0.99)) + 1
    // = 6 pieces, 7 points 15 degrees apart, a contour at the centre's height.
    const Curve& quarter = curves[2];
    EXPECT_EQ(quarter.kind, 'K');
    EXPECT_EQ(quarter.code, 12u);
    ASSERT_EQ(quarter.points.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        const double a = static_cast<double>(i) * 15.0 * kPi / 180.0;
        ExpectNear(quarter.points[i], {10 * std::cos(a), 10 * std::sin(a), 12}, kTight, "quarter point");
    }

    // A half circle by bulge 1 from (0, 0) to (10, 0): counter-clockwise, so below
    // the chord; 8 pieces at deviation 0.1.
    const Curve& half = curves[6];
    ASSERT_EQ(half.points.size(), 9u);
    EXPECT_EQ(half.points.front(), Point3(0, 0, 2));
    EXPECT_EQ(half.points.back(), Point3(10, 0, 2));
    for (std::size_t i = 1; i < 8; ++i) {
        const double a = kPi + static_cast<double>(i) * kPi / 8.0;
        ExpectNear(half.points[i], {5 + 5 * std::cos(a), 5 * std::sin(a), 2}, kTight, "bulge point");
    }

    // The closing segment of PL_34 with bulge -1 from (10, 10) to (0, 0): a clockwise
    // half circle about (5, 5) on the side of (10, 0).
    const Curve& closed = curves[10];
    EXPECT_EQ(closed.kind, 'K');
    EXPECT_EQ(closed.points.front(), Point3(0, 0, 9));
    EXPECT_EQ(closed.points.back(), Point3(0, 0, 9));
    ASSERT_GT(closed.points.size(), 5u);
    for (std::size_t i = 3; i + 1 < closed.points.size(); ++i) {
        const Point3& p = closed.points[i];
        EXPECT_NEAR(std::hypot(p.x - 5, p.y - 5), std::sqrt(50.0), kTight) << i;
        EXPECT_GT(p.x - p.y, 0.0) << i;
        EXPECT_EQ(p.z, 9.0);
    }
}

INSTANTIATE_TEST_SUITE_P(TextAndBinary, DxfFixture, ::testing::Values("map_entities.dxf", "map_entities_binary.dxf"));

TEST(DxfKart, TextAndBinaryFormsGiveTheSameMap) {
    EXPECT_EQ(Curves(*Read(Fixture("map_entities.dxf"))), Curves(*Read(Fixture("map_entities_binary.dxf"))));
}

// The arcs' ends in world coordinates as ezdxf computes them, the mirrored one drawn
// about (0, 0, -1) included.
TEST(DxfKart, ArcEndsAreThoseEzdxfComputes) {
    const auto kartOwner = Read(Fixture("map_entities.dxf"));
    const Kart& kart = *kartOwner;
    std::ifstream expected(Fixture("map_entities.expected"));
    const std::map<std::string, std::size_t> index{{"ARC_12", 2}, {"ARC_13", 3}, {"ARC_14", 4}};
    int arcs = 0;
    for (std::string layer; expected >> layer;) {
        Point3 start, end;
        expected >> start.x >> start.y >> start.z >> end.x >> end.y >> end.z;
        const Curve c = Of(kart.GiKurve(index.at(layer)));
        ExpectNear(c.points.front(), start, kTight, layer + " start");
        ExpectNear(c.points.back(), end, kTight, layer + " end");
        for (const Point3& p : c.points) EXPECT_EQ(p.z, start.z) << layer;
        ++arcs;
    }
    EXPECT_EQ(arcs, 3);
    // The mirrored arc's points lie on its circle about (-20, 30) between its ends.
    const Curve mirrored = Of(kart.GiKurve(4));
    for (const Point3& p : mirrored.points) {
        EXPECT_NEAR(std::hypot(p.x + 20, p.y - 30), 8.0, kTight);
        EXPECT_LE(p.x, -20.0 + kTight);
        EXPECT_GE(p.y, 30.0 - kTight);
    }
}

// An ARC from 350 to 10 degrees runs the 20 degrees through 0, not the long way.
TEST(DxfKart, ArcThroughZeroDegreesTakesTheShortWay) {
    const auto kartOwner = Read(Fixture("map_entities.dxf"), {{13, 13}}, 0.01);
    const Kart& kart = *kartOwner;
    ASSERT_EQ(kart.GiAntall(), 1u);
    const Curve c = Of(kart.GiKurve(0));
    // 20 degrees of radius 5 at 0.01: int(1.745 / (10 acos 0.998)) + 1 = 3 pieces.
    ASSERT_EQ(c.points.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const double a = (-10.0 + static_cast<double>(i) * 20.0 / 3.0) * kPi / 180.0;
        ExpectNear(c.points[i], {100 + 5 * std::cos(a), 50 + 5 * std::sin(a), 3}, kTight, "point");
    }
}

TEST(DxfKart, LayerCodeIsTheFirstRunOfDigits) {
    const struct {
        const char* layer;
        std::uint32_t code;
    } cases[] = {
        {"KOTE_5000", 5000}, {"3100-VEG", 3100}, {"A12B34", 12}, {"NOCODE", 0}, {"", 0},
        {"X0042", 42},       {"4294967295", 4294967295u},      {"99999999999", 4294967295u},
    };
    for (const auto& c : cases) EXPECT_EQ(DxfKartLeser::Temakode(c.layer), c.code) << c.layer;
}

TEST(DxfKart, FilterChoosesTheLayers) {
    EXPECT_EQ(Read(Fixture("map_entities.dxf"), {})->GiAntall(), 0u);
    EXPECT_EQ(Read(Fixture("map_entities.dxf"), Kart::LesTemakodeIntervaller("abc"))->GiAntall(), 0u);
    const auto oneOwner = Read(Fixture("map_entities.dxf"), Kart::LesTemakodeIntervaller("5000"));
    const Kart& one = *oneOwner;
    ASSERT_EQ(one.GiAntall(), 1u);
    EXPECT_EQ(Of(one.GiKurve(0)), ExactCurves()[0].curve);
    const auto zeroOwner = Read(Fixture("map_entities.dxf"), Kart::LesTemakodeIntervaller("0"));
    const Kart& zero = *zeroOwner;
    ASSERT_EQ(zero.GiAntall(), 1u);
    EXPECT_EQ(Of(zero.GiKurve(0)).code, 0u);
    EXPECT_EQ(Read(Fixture("map_entities.dxf"), Kart::LesTemakodeIntervaller("30-32, 3100"))->GiAntall(), 4u);
}

TEST(DxfKart, AppendKeepsTheCurvesAndAddsAfterThem) {
    Kart kart;
    kart.TilfoeyKurve(Contour(1, 1, {{0, 0}, {1, 1}}));
    Kart::LesDxf(kart, Fixture("map_entities.dxf"), Kart::LesTemakodeIntervaller("5000-5001"), 0.1, true);
    ASSERT_EQ(kart.GiAntall(), 3u);
    EXPECT_EQ(Of(kart.GiKurve(0)).code, 1u);
    EXPECT_EQ(Of(kart.GiKurve(1)), ExactCurves()[0].curve);
    EXPECT_EQ(Of(kart.GiKurve(2)), ExactCurves()[1].curve);

    Kart::LesDxf(kart, Fixture("map_entities.dxf"), Kart::LesTemakodeIntervaller("5001"), 0.1, false);
    ASSERT_EQ(kart.GiAntall(), 1u);
    EXPECT_EQ(Of(kart.GiKurve(0)), ExactCurves()[1].curve);
}

// Damaged or unusable files are refused with the parser's error (its text and the
// element where reading stopped), and the map keeps what it held, appending or not.
TEST(DxfKart, RefusedFilesChangeNothing) {
    // An extrusion direction of no length gives the arc no plane: damage. (One in a
    // tilted plane is read, at its world coordinates.)
    const std::string arcWithoutPlane = "0\nARC\n8\nA1\n10\n0\n20\n0\n30\n0\n40\n5\n50\n0\n51\n90\n210\n0\n220\n0\n230\n0\n";
    const std::string goodLine = "0\nLINE\n8\nL1\n10\n0\n20\n0\n30\n1\n11\n1\n21\n0\n31\n1\n";
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"arc without a plane", Dxf(goodLine + arcWithoutPlane), tkl::LoadStringA(kTextExtrusionWithoutDirection)},
        {"lwpolyline without vertices", Dxf(goodLine + "0\nLWPOLYLINE\n8\nL2\n90\n0\n70\n1\n"),
         tkl::LoadStringA(kTextLwPolylineWithoutVertices)},
        {"arc of endless points", Dxf("0\nARC\n8\nA1\n10\n0\n20\n0\n30\n0\n40\n1e30\n50\n0\n51\n180\n"),
         tkl::LoadStringA(kTextArcTooManyPoints)},
        {"arc of too many points", Dxf("0\nARC\n8\nA1\n10\n0\n20\n0\n30\n0\n40\n1e12\n50\n0\n51\n360\n"),
         tkl::LoadStringA(kTextArcTooManyPoints)},
        {"bulge of too many points",
         Dxf("0\nLWPOLYLINE\n8\nL1\n90\n2\n10\n0\n20\n0\n42\n1e9\n10\n1e6\n20\n0\n"),
         tkl::LoadStringA(kTextLwPolylineTooManyPoints)},
        // The DXF reader itself refuses a number that is not finite, as no number.
        {"infinite coordinate", Dxf("0\nLINE\n8\nL1\n10\n1e999\n20\n0\n11\n1\n21\n0\n"),
         "Verdien er ikke et tall: \"1e999\""},
        {"truncated", Dxf(goodLine).substr(0, 40), ""},
    };
    for (const auto& c : cases) {
        for (const bool append : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (append ? ", appending" : ""));
            Kart kart;
            kart.TilfoeyKurve(Contour(7, 2, {{0, 0}, {1, 1}}));
            const std::vector<Curve> before = Curves(kart);
            const tkl::dxf::ParseError e = ErrorOf(kart, c.text, 0.1, append);
            if (!c.message.empty()) {
                EXPECT_EQ(e.what(), c.message);
            }
            EXPECT_GT(e.ElementNumber(), 0);
            EXPECT_EQ(Curves(kart), before);
        }
    }
}

// A damaged file is refused with what is wrong and the line it stands on, as the map
// import shows it, and the map keeps what it held: a number that is not the whole of
// its line (a decimal comma moves a point kilometres), a group code with a sign, a
// control character in a name, a head followed by NUL bytes, no end marker.
TEST(DxfKart, DamagedLinesAreNamedAndChangeNothing) {
    using namespace std::string_literals;
    const fs::path dir = tavo::test::freshDir("dxf-kart-skadet");
    const std::string line = "0\nLINE\n8\n5000\n10\n6612161.82\n20\n0\n30\n1\n11\n1\n21\n0\n31\n1\n";
    const auto with = [&line](const std::string& from, const std::string& to) {
        std::string text = Dxf(line);
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        const char* file;
        std::string text;
        std::string reason;
    } cases[] = {
        {"komma.dxf", with("6612161.82", "6612,161.82"), "Verdien er ikke et tall: \"6612,161.82\" p\xE5 linje 10."},
        {"tegn.dxf", with("\n30\n1\n", "\n30\n1.0000x\n"), "Verdien er ikke et tall: \"1.0000x\" p\xE5 linje 14."},
        {"fortegn.dxf", with("\n20\n", "\n-0\n"), "Gruppekoden er ikke et heltall: \"-0\" p\xE5 linje 11."},
        {"nul.dxf", with("5000", "50\0"s "00"), "Linjen har et kontrolltegn: \"50?\" p\xE5 linje 8."},
        {"nuller.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n" + std::string(1 << 20, '\0'),
         "Linjen har et kontrolltegn: \"?\" p\xE5 linje 8."},
        {"uten-slutt.dxf", Dxf(line).substr(0, Dxf(line).size() - 6),
         "Filen mangler sluttmerket (0 EOF) p\xE5 linje 22."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = dir / c.file;
        tavo::test::writeFile(file, c.text);
        Kart kart;
        kart.TilfoeyKurve(Contour(7, 2, {{0, 0}, {1, 1}}));
        const std::vector<Curve> before = Curves(kart);
        try {
            Kart::LesDxf(kart, file, All(), 0.1, false);
            ADD_FAILURE() << "read";
        } catch (const std::exception& e) {
            EXPECT_EQ(readerror::InFile(file, e), "Filen \"" + platform::shownPath(file) + "\": " + c.reason);
        }
        EXPECT_EQ(Curves(kart), before);
    }
}

// Comments first, as dxflib, LibreCAD and CloudCompare write their name, and a binary
// file of AutoCAD Release 12 (group codes of one byte) give the map their text and
// newer forms give.
TEST(DxfKart, CommentsFirstAndRelease12BinaryAreRead) {
    const fs::path dir = tavo::test::freshDir("dxf-kart-former");
    const fs::path commented = dir / "dxflib.dxf";
    tavo::test::writeFile(commented, "999\ndxflib 2.0.0.0\n" + tavo::test::readFile(Fixture("map_entities.dxf")));
    const auto expected = Curves(*Read(Fixture("map_entities.dxf")));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Curves(*Read(commented)), expected);

    const fs::path drawings = tavo::test::dataDir() / "toolkit" / "dxf";
    const auto r12 = Curves(*Read(drawings / "r12.dxf"));
    ASSERT_FALSE(r12.empty());
    EXPECT_EQ(Curves(*Read(drawings / "r12_binary.dxf")), r12);
}

// An ARC in a tilted plane (extrusion (0, 0.6, 0.8)) is a terrain line at its world
// coordinates: by the arbitrary-axis rule its x axis is (-1, 0, 0) and its y axis
// (0, -0.8, 0.6), so the quarter circle of radius 5 about the origin runs from
// (-5, 0, 0) to (0, -4, 3), every point 5 from the centre in the plane.
TEST(DxfKart, TiltedArcFileGivesATerrainLineAtItsWorldCoordinates) {
    Kart kart;
    Kart::LesDxf(kart, Fixture("map_tilted_arc.dxf"), All(), 0.1, false);
    ASSERT_EQ(kart.GiAntall(), 1u);
    const Curve c = Of(kart.GiKurve(0));
    EXPECT_EQ(c.kind, 'T');
    EXPECT_EQ(c.code, 15u);
    ASSERT_GT(c.points.size(), 2u);
    ExpectNear(c.points.front(), {-5, 0, 0}, kTight, "start");
    ExpectNear(c.points.back(), {0, -4, 3}, kTight, "end");
    for (const Point3& p : c.points) {
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 5.0, kTight);
        EXPECT_NEAR(0.6 * p.y + 0.8 * p.z, 0.0, kTight);
    }
}

TEST(DxfKart, SmallDeviationIsRaisedAndTinyArcsAreChords) {
    EXPECT_EQ(ArcSplitter(0.001).Deviation(), Kart::kSmallestDeviation);
    EXPECT_EQ(ArcSplitter(-1).Deviation(), Kart::kSmallestDeviation);
    EXPECT_EQ(ArcSplitter(0.5).Deviation(), 0.5);
    Kart kart;
    std::istringstream in(Dxf("0\nARC\n8\nA1\n10\n0\n20\n0\n30\n2\n40\n0.005\n50\n0\n51\n180\n"));
    Kart::LesDxf(kart, in, std::ios_base::in, All(), 0.001, false);
    ASSERT_EQ(kart.GiAntall(), 1u);
    const Curve c = Of(kart.GiKurve(0));
    ASSERT_EQ(c.points.size(), 2u);
    ExpectNear(c.points[0], {0.005, 0, 2}, kExact, "start");
    ExpectNear(c.points[1], {-0.005, 0, 2}, kExact, "end");
}

// A bulge between two vertices of a 3-D polyline bends over their plan chord; the
// heights between run evenly from one vertex's height to the other's.
TEST(DxfKart, BulgeArcsLieOverThePlanChordWithHeightsInterpolated) {
    Kart kart;
    std::istringstream in(Dxf("0\nPOLYLINE\n8\nP7\n66\n1\n70\n8\n"
                              "0\nVERTEX\n8\nP7\n10\n0\n20\n0\n30\n0\n42\n1\n70\n32\n"
                              "0\nVERTEX\n8\nP7\n10\n10\n20\n0\n30\n10\n70\n32\n0\nSEQEND\n"));
    Kart::LesDxf(kart, in, std::ios_base::in, All(), 0.1, false);
    ASSERT_EQ(kart.GiAntall(), 1u);
    const Curve c = Of(kart.GiKurve(0));
    EXPECT_EQ(c.kind, 'T');
    // Radius 5 over the plan chord of 10 (not the sloping distance): 8 pieces.
    ASSERT_EQ(c.points.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        const double a = kPi + static_cast<double>(i) * kPi / 8.0;
        ExpectNear(c.points[i], {5 + 5 * std::cos(a), 5 * std::sin(a), 10.0 * static_cast<double>(i) / 8.0}, kTight,
                   "point " + std::to_string(i));
    }
}

// A polyline's points go into storage of exactly their number, arcs of bulges
// included, and its vertices' heights decide whether it is a contour (one height,
// zero of either sign counting as one) or a terrain line.
TEST(DxfKart, PolylinesHoldExactlyTheirPointsAndTheirKind) {
    struct Case {
        const char* what;
        const char* flags;  // group 70 of the POLYLINE
        const char* z[3];  // group 30 of the vertices
        char kind;
        double height;  // of a contour
    };
    const Case cases[] = {
        {"3-D, heights rising", "8", {"0", "5", "10"}, 'T', 0},
        {"3-D, closed, heights rising", "9", {"0", "5", "10"}, 'T', 0},
        {"3-D, one height", "8", {"4", "4", "4"}, 'K', 4},
        {"3-D, zero of both signs", "8", {"-0.0", "0", "-0.0"}, 'K', -0.0},
        {"2-D at its elevation, whatever its vertices say", "0", {"1", "2", "3"}, 'K', 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream vertices;
        for (int i = 0; i < 3; ++i) {
            vertices << "0\nVERTEX\n8\nP7\n10\n" << 10 * i << "\n20\n0\n30\n" << c.z[i] << "\n42\n0.5\n70\n"
                     << (c.flags[0] == '0' ? "0" : "32") << "\n";
        }
        Kart kart;
        std::istringstream in(Dxf(std::string("0\nPOLYLINE\n8\nP7\n66\n1\n30\n7\n70\n") + c.flags + "\n" +
                                  vertices.str() + "0\nSEQEND\n"));
        Kart::LesDxf(kart, in, std::ios_base::in, All(), 0.1, false);
        ASSERT_EQ(kart.GiAntall(), 1u);
        const Kart::Kurve& kurve = kart.GiKurve(0);
        const Curve curve = Of(kurve);
        ASSERT_EQ(curve.kind, c.kind);
        // Bulges of 0.5 over chords of 10: arcs of several pieces each.
        EXPECT_GT(curve.points.size(), 10u);
        if (const auto* h = dynamic_cast<const Kart::Hoeydekurve*>(&kurve)) {
            EXPECT_EQ(h->GiPunkter().capacity(), h->GiPunkter().size());
            EXPECT_EQ(h->GiHoeyde(), c.height);
            EXPECT_EQ(std::signbit(h->GiHoeyde()), std::signbit(c.height));
        } else {
            const auto& t = dynamic_cast<const Kart::Terrenglinje&>(kurve);
            EXPECT_EQ(t.GiPunkter().capacity(), t.GiPunkter().size());
        }
    }
}

// Thousands of ARCs (some drawn about (0, 0, -1)) between LINEs: every point, every
// box and the order of the curves are exactly what working each arc out in turn
// gives: the ends from the angles' cosines and sines, the points between by
// tkl::geometry::ArcPoint, the box from the points; the boxes come with the curves,
// computed as they were made. A file refused after as many arcs leaves the map as it
// was.
TEST(DxfKart, ManyArcsGiveTheirPointsToTheBitInFileOrder) {
    struct Arc {
        double cx, cy, cz, r, a1, a2;
        bool mirrored;
    };
    std::vector<Arc> arcs;
    std::ostringstream text;
    text.precision(17);
    // Values with few binary digits, so that the text gives exactly these doubles.
    for (int k = 0; k < 3000; ++k) {
        const Arc a{1000 + 0.125 * k, -500 + 0.25 * (k % 41), 0.5 * (k % 7), 5 + 0.5 * (k % 97),
                    static_cast<double>((k * 37) % 360) + 0.25, static_cast<double>((k * 53) % 360) + 0.75, k % 5 == 0};
        arcs.push_back(a);
        text << "0\nARC\n8\nA" << k % 9 << "\n10\n" << a.cx << "\n20\n" << a.cy << "\n30\n" << a.cz << "\n40\n"
             << a.r << "\n50\n" << a.a1 << "\n51\n" << a.a2 << "\n";
        if (a.mirrored) text << "230\n-1\n";
        if (k % 3 == 0) text << "0\nLINE\n8\nL1\n10\n" << k << "\n20\n0\n30\n1\n11\n" << k << "\n21\n1\n31\n1\n";
    }
    const std::string entities = text.str();

    Kart kart;
    std::istringstream in(Dxf(entities));
    Kart::LesDxf(kart, in, std::ios_base::in, All(), 0.01, false);
    ASSERT_EQ(kart.GiAntall(), 4000u);

    constexpr double kDegree = 0.017453292519943295;
    constexpr double kTwoPi = 6.283185307179586;
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    ArcSplitter splitter(0.01);
    std::size_t index = 0;
    std::size_t points = 0;
    for (std::size_t k = 0; k < arcs.size(); ++k) {
        const Arc& a = arcs[k];
        const double a1 = a.a1 * kDegree;
        double a2 = a.a2 * kDegree;
        if (a1 > a2) a2 += kTwoPi;
        const double length = (a2 - a1) * a.r;
        const Point centre(a.cx, a.cy);
        const Point start(centre.x + a.r * std::cos(a1), centre.y + a.r * std::sin(a1));
        const Point end(centre.x + a.r * std::cos(a2), centre.y + a.r * std::sin(a2));
        const std::size_t n = splitter.Pieces(length, a.r);
        std::vector<Point> want{start};
        for (std::size_t i = 1; i < n; ++i)
            want.push_back(tkl::geometry::ArcPoint(static_cast<double>(i) * length / static_cast<double>(n), start,
                                                   centre, a.r, true));
        want.push_back(end);
        if (a.mirrored) {
            for (Point& p : want) p.x = -p.x;
        }

        const Kart::Kurve& kurve = kart.GiKurve(index++);
        const auto* contour = dynamic_cast<const Kart::Hoeydekurve*>(&kurve);
        ASSERT_NE(contour, nullptr) << "arc " << k;
        EXPECT_EQ(bits(contour->GiHoeyde()), bits(a.mirrored ? -a.cz : a.cz)) << "arc " << k;
        const auto& got = contour->GiPunkter();
        ASSERT_EQ(got.size(), want.size()) << "arc " << k;
        EXPECT_EQ(got.capacity(), got.size()) << "arc " << k;
        for (std::size_t i = 0; i < want.size(); ++i) {
            ASSERT_EQ(bits(got[i].x), bits(want[i].x)) << "arc " << k << " point " << i;
            ASSERT_EQ(bits(got[i].y), bits(want[i].y)) << "arc " << k << " point " << i;
        }
        points += got.size();
        Kart::Omraade box{want[0].x, want[0].y, want[0].x, want[0].y};
        for (const Point& p : want) {
            box.minX = std::min(box.minX, p.x);
            box.minY = std::min(box.minY, p.y);
            box.maxX = std::max(box.maxX, p.x);
            box.maxY = std::max(box.maxY, p.y);
        }
        EXPECT_EQ(kurve.GiOmraade(), box) << "arc " << k;
        EXPECT_TRUE(kurve.ErUtstrekningBeregnet()) << "arc " << k;
        if (k % 3 == 0) {
            const Curve line = Of(kart.GiKurve(index++));
            const double x = static_cast<double>(k);
            EXPECT_EQ(line, (Curve{'K', 1, {{x, 0, 1}, {x, 1, 1}}})) << "line after arc " << k;
        }
    }
    EXPECT_GT(points, 100000u);

    // The same arcs, then one without a plane: refused, the map as it was.
    for (const char* last : {"0\nARC\n8\nA1\n10\n0\n20\n0\n40\n1\n50\n0\n51\n90\n210\n0\n230\n0\n",
                             "0\nLINE\n8\nL1\n10\nnan\n20\n0\n11\n1\n21\n1\n"}) {
        SCOPED_TRACE(last);
        Kart previous;
        std::istringstream one(Dxf("0\nLINE\n8\nL7\n10\n0\n20\n0\n11\n1\n21\n1\n"));
        Kart::LesDxf(previous, one, std::ios_base::in, All(), 0.1, false);
        std::istringstream refused(Dxf(entities + last));
        EXPECT_ANY_THROW(Kart::LesDxf(previous, refused, std::ios_base::in, All(), 0.01, true));
        ASSERT_EQ(previous.GiAntall(), 1u);
        EXPECT_EQ(Of(previous.GiKurve(0)), (Curve{'K', 7, {{0, 0, 0}, {1, 1, 0}}}));
    }
}

// A bulge's points between its vertices, whichever way it turns and whether its
// arc needs fewer points than a run or many runs: tkl::geometry::ArcPoint's to the
// bit, about the centre off the chord's midpoint, ends and all.
TEST(DxfKart, BulgePointsInEitherTurnAreThoseOfArcPoint) {
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    const Point a(1000.25, -200.5);
    const Point b(1006.75, -197.0);
    for (const double bulge : {0.5, -0.5, 0.0625, -0.0625, 1.0, -1.0, 2.5, -3.0, 0.375, -0.875}) {
        SCOPED_TRACE(bulge);
        std::ostringstream text;
        text.precision(17);
        text << "0\nLWPOLYLINE\n8\nW1\n90\n2\n70\n0\n38\n4\n10\n" << a.x << "\n20\n" << a.y << "\n42\n"
             << bulge << "\n10\n" << b.x << "\n20\n" << b.y << "\n";
        Kart kart;
        std::istringstream in(Dxf(text.str()));
        Kart::LesDxf(kart, in, std::ios_base::in, All(), 0.01, false);
        ASSERT_EQ(kart.GiAntall(), 1u);
        const auto* contour = dynamic_cast<const Kart::Hoeydekurve*>(&kart.GiKurve(0));
        ASSERT_NE(contour, nullptr);
        const auto& got = contour->GiPunkter();

        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double c = std::sqrt(dx * dx + dy * dy);
        const double radius = std::fabs(c / (4.0 * bulge) + c * bulge / 4.0);
        const double length = std::fabs(4.0 * std::atan(bulge) * radius);
        const std::size_t n = ArcSplitter(0.01).Pieces(length, radius);
        const double off = (1.0 - bulge * bulge) / (4.0 * bulge);
        const Point centre(a.x + 0.5 * dx - off * dy, a.y + 0.5 * dy + off * dx);
        ASSERT_EQ(got.size(), n + 1);
        EXPECT_EQ(bits(got.front().x), bits(a.x));
        EXPECT_EQ(bits(got.back().y), bits(b.y));
        for (std::size_t i = 1; i < n; ++i) {
            const Point want = tkl::geometry::ArcPoint(static_cast<double>(i) * length / static_cast<double>(n), a,
                                                       centre, radius, bulge > 0.0);
            ASSERT_EQ(bits(got[i].x), bits(want.x)) << "point " << i << " of " << n;
            ASSERT_EQ(bits(got[i].y), bits(want.y)) << "point " << i << " of " << n;
        }
    }
}

// A big drawing's arcs and bulges are worked out beside the reading, in batches that
// end anywhere (inside a run of bends too): every curve, its points to the bit and
// its box, is what reading its entity alone gives, in file order, whether a contour
// or a terrain line, open or closed, with bends at its first, last and closing
// segment or none.
TEST(DxfKart, CurvesOfABigDrawingAreThoseOfEachEntityReadAlone) {
    std::vector<std::string> entities;
    for (int k = 0; k < 4000; ++k) {
        std::ostringstream e;
        e.precision(17);
        const double x = 1000 + 3.5 * k;
        const double y = -200 + 0.25 * (k % 37);
        switch (k % 6) {
        case 0:  // an ARC, now and then drawn about (0, 0, -1)
            e << "0\nARC\n8\nA" << k % 5 << "\n10\n" << x << "\n20\n" << y << "\n30\n" << 0.5 * (k % 9) << "\n40\n"
              << 3 + 4.5 * (k % 61) << "\n50\n" << (k * 37) % 360 + 0.25 << "\n51\n" << (k * 53) % 360 + 0.75 << "\n";
            if (k % 4 == 0) e << "230\n-1\n";
            break;
        case 1:  // a LINE
            e << "0\nLINE\n8\nL2\n10\n" << x << "\n20\n" << y << "\n30\n1\n11\n" << x + 4 << "\n21\n" << y + 1
              << "\n31\n" << (k % 2 ? 1 : 2) << "\n";
            break;
        case 2:
        case 3: {  // a flat LWPOLYLINE, closed every other time, bulges here and there
            const int n = 2 + k % 7;
            e << "0\nLWPOLYLINE\n8\nW" << k % 3 << "\n90\n" << n << "\n70\n" << (k % 4 == 2 ? 1 : 0) << "\n38\n"
              << 10 + k % 13 << "\n";
            for (int i = 0; i < n; ++i) {
                e << "10\n" << x + 2.0 * i << "\n20\n" << y + (i % 2 ? 1.5 : -0.5) << "\n";
                if ((i + k) % 3 != 0) e << "42\n" << ((i + k) % 2 ? 0.5 : -0.375) << "\n";
            }
            break;
        }
        default: {  // a 3-D POLYLINE climbing, or a 2-D one, its bulges on VERTEXes
            const bool threeD = k % 6 == 4;
            const int n = 2 + k % 5;
            e << "0\nPOLYLINE\n8\nP" << k % 4 << "\n66\n1\n70\n" << (threeD ? 8 : 0) + (k % 5 == 0 ? 1 : 0)
              << "\n30\n" << 7 + k % 3 << "\n";
            for (int i = 0; i < n; ++i) {
                e << "0\nVERTEX\n8\nP" << k % 4 << "\n10\n" << x + 3.0 * i << "\n20\n" << y + (i % 3) << "\n30\n"
                  << 0.25 * i + k % 11 << "\n";
                if (i % 2 == 0) e << "42\n" << (i % 4 ? -0.75 : 0.625) << "\n";
                e << "70\n" << (threeD ? 32 : 0) << "\n";
            }
            e << "0\nSEQEND\n";
        }
        }
        entities.push_back(e.str());
    }
    std::string all;
    for (const std::string& e : entities) all += e;

    Kart kart;
    std::istringstream in(Dxf(all));
    Kart::LesDxf(kart, in, std::ios_base::in, All(), 0.01, false);
    ASSERT_EQ(kart.GiAntall(), entities.size());
    const auto bits = [](const Point3& p) {
        return std::array{std::bit_cast<std::uint64_t>(p.x), std::bit_cast<std::uint64_t>(p.y),
                          std::bit_cast<std::uint64_t>(p.z)};
    };
    std::size_t points = 0;
    for (std::size_t k = 0; k < entities.size(); ++k) {
        Kart alone;
        std::istringstream one(Dxf(entities[k]));
        Kart::LesDxf(alone, one, std::ios_base::in, All(), 0.01, false);
        ASSERT_EQ(alone.GiAntall(), 1u) << k;
        const Kart::Kurve& want = alone.GiKurve(0);
        const Kart::Kurve& got = kart.GiKurve(k);
        ASSERT_EQ(Of(got).kind, Of(want).kind) << "entity " << k;
        EXPECT_EQ(got.GiTemakode(), want.GiTemakode()) << "entity " << k;
        ASSERT_EQ(got.GiAntallPunkter(), want.GiAntallPunkter()) << "entity " << k;
        for (std::size_t i = 0; i < want.GiAntallPunkter(); ++i)
            ASSERT_EQ(bits(got.GiPunkt(i)), bits(want.GiPunkt(i))) << "entity " << k << " point " << i;
        EXPECT_EQ(got.GiOmraade(), want.GiOmraade()) << "entity " << k;
        EXPECT_EQ(got.HarHoeyder(), want.HarHoeyder()) << "entity " << k;
        EXPECT_TRUE(got.ErUtstrekningBeregnet()) << "entity " << k;
        points += want.GiAntallPunkter();
    }
    // Enough for many batches, so that the second thread takes part.
    EXPECT_GT(points, 120000u);
}

namespace {

// The map reader with its progress reported at every check, as if the reading were slow.
class InstantProgressReader : public DxfKartLeser {
public:
    using DxfKartLeser::DxfKartLeser;
    void ReportAtEveryCheck() { SetUpdateInterval(std::chrono::milliseconds(0)); }
};

}  // namespace

// A large drawing is split on a second thread while it is read. Refused or cancelled
// half way, with that thread at work on the arcs before, the reading stops the thread
// before the curves it fills are thrown away, and the map keeps what it held.
TEST(DxfKart, BigDrawingRefusedOrCancelledHalfWayStopsItsArcsAndChangesNothing) {
    // 3,000 arcs of some 150 points each: many batches, so that the thread is busy.
    std::string arcs;
    for (int k = 0; k < 3000; ++k)
        arcs += "0\nARC\n8\nA1\n10\n" + std::to_string(120 * k) + "\n20\n0\n30\n0\n40\n50\n50\n0\n51\n350\n";
    // An extrusion direction of no length gives the arc no plane: damage. (One in a
    // tilted plane is read, at its world coordinates.)
    const std::string arcWithoutPlane = "0\nARC\n8\nA1\n10\n0\n20\n0\n30\n0\n40\n5\n50\n0\n51\n90\n210\n0\n220\n0\n230\n0\n";
    const std::string text = Dxf(arcs + arcWithoutPlane + arcs);
    {
        // The whole drawing before the refused arc makes enough points to need the thread.
        Kart kart;
        std::istringstream in(Dxf(arcs));
        Kart::LesDxf(kart, in, std::ios_base::in, All(), 0.01, false);
        std::size_t points = 0;
        for (std::size_t i = 0; i < kart.GiAntall(); ++i) points += kart.GiKurve(i).GiAntallPunkter();
        ASSERT_GT(points, 300000u);
    }
    for (const bool append : {false, true}) {
        SCOPED_TRACE(append ? "appending" : "replacing");
        Kart kart;
        kart.TilfoeyKurve(Contour(7, 2, {{0, 0}, {1, 1}}));
        const std::vector<Curve> before = Curves(kart);
        const tkl::dxf::ParseError e = ErrorOf(kart, text, 0.01, append);
        EXPECT_EQ(e.what(), tkl::LoadStringA(kTextExtrusionWithoutDirection));
        EXPECT_EQ(Curves(kart), before);
    }
    {
        tkl::busy::ResetForTests();
        CancelAt observer(50);
        std::vector<std::unique_ptr<Kart::Kurve>> curves;
        CurvePool::Hold pool;
        const FeatureCodeRanges codes = All();
        InstantProgressReader reader(curves, codes, 0.01, *pool);
        reader.ReportAtEveryCheck();
        std::istringstream in(Dxf(arcs + arcs));
        try {
            reader.Parse(in, std::ios_base::in);
            ADD_FAILURE() << "the reading was not cancelled";
        } catch (const tkl::dxf::ParseError& e) {
            EXPECT_STREQ(e.what(), "User cancellation!");
            // Cancelled half way: the arcs read before it were handed on, not all 6,000.
            EXPECT_GT(curves.size(), 1000u);
            EXPECT_LT(curves.size(), 6000u);
        }
        EXPECT_EQ(tkl::busy::Section::Current(), nullptr);
        tkl::busy::ResetForTests();
    }
}

// The count of pieces is bounded per arc and per reading, before anything is made.
TEST(DxfKart, ArcPiecesAreBounded) {
    ArcSplitter splitter(0.1);
    EXPECT_EQ(splitter.Pieces(10 * kPi / 2, 10), 6u);
    EXPECT_EQ(splitter.Pieces(0, 10), 1u);
    EXPECT_EQ(splitter.Pieces(-5, 10), 1u);
    EXPECT_EQ(splitter.Pieces(1, 0.1), 1u);
    try {
        splitter.Pieces(1e12, 10);
        ADD_FAILURE() << "no refusal";
    } catch (const ArcSplitter::XTooMany& e) {
        EXPECT_FALSE(e.wholeReading);
    }
    // Arcs of 900 000 points each: the reading's budget runs out after 22 of them.
    ArcSplitter reading(0.1);
    const double step = 20 * std::acos(0.99);
    int arcs = 0;
    try {
        for (; arcs < 100; ++arcs) reading.Pieces(step * 899999.5, 10);
        ADD_FAILURE() << "no refusal";
    } catch (const ArcSplitter::XTooMany& e) {
        EXPECT_TRUE(e.wholeReading);
    }
    EXPECT_EQ(arcs, static_cast<int>(Kart::kMaxArcPointsPerReading / 900000));
}

}  // namespace
