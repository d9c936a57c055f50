// Terrain from the map: the worked examples along the centre line and across a
// cross-section line, the errors and what they carry, and, on random maps full of ties,
// coincident crossings and far-off lines, the indexed operations against a scan of
// every segment written here from the rules.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/calc/Meldingskanal.h"
#include "core/numformat/Crossing.h"
#include "core/numformat/SamePoint.h"
#include "ground/map/SegmentIndex.h"
#include "tests/ground/map/MapTestSupport.h"
#include "toolkit/busy/Busy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>

using namespace maptest;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kBig = 3.4028234663852886e38;

using Points = std::vector<Point>;

class Terreng : public ::testing::Test {
protected:
    void SetUp() override {
        MeldingskanalImp::Instans().ResetForTests();
        tkl::busy::ResetForTests();
    }
    void TearDown() override {
        MeldingskanalImp::Instans().ResetForTests();
        tkl::busy::ResetForTests();
    }
};

std::unique_ptr<Horisontalkurvatur> Alignment(std::vector<std::unique_ptr<hkurv::Element>> elements) {
    auto h = std::make_unique<Horisontalkurvatur>();
    h->ErstattAlle(std::move(elements));
    return h;
}

// The straight east-going alignment of the worked examples: station 0 at (0, 0) to
// station 100 at (100, 0).
std::unique_ptr<Horisontalkurvatur> East(double dx = 0, double dy = 0) {
    std::vector<std::unique_ptr<hkurv::Element>> e;
    e.push_back(std::make_unique<hkurv::Rettlinje>(Point(dx, dy), Point(100 + dx, dy), 0, 100));
    return Alignment(std::move(e));
}

// A straight, a left quarter circle of radius 50 about (100, 50) and a straight north:
// stations 0, 100, 100 + 25 pi, 200 + 25 pi.
std::unique_ptr<Horisontalkurvatur> Bend(double dx = 0, double dy = 0) {
    std::vector<std::unique_ptr<hkurv::Element>> e;
    const double a = 100 + 25 * kPi;
    e.push_back(std::make_unique<hkurv::Rettlinje>(Point(dx, dy), Point(100 + dx, dy), 0, 100));
    e.push_back(std::make_unique<hkurv::Sirkelbue>(Point(100 + dx, dy), Point(150 + dx, 50 + dy), 100, a, -50));
    e.push_back(std::make_unique<hkurv::Rettlinje>(Point(150 + dx, 50 + dy), Point(150 + dx, 150 + dy), a, a + 100));
    return Alignment(std::move(e));
}

// A straight and an arc of three quarters of a circle (the long way round).
std::unique_ptr<Horisontalkurvatur> Loop() {
    std::vector<std::unique_ptr<hkurv::Element>> e;
    e.push_back(std::make_unique<hkurv::Rettlinje>(Point(-40, 0), Point(0, 0), 0, 40));
    e.push_back(std::make_unique<hkurv::Sirkelbue>(Point(0, 0), Point(20, 20), 40, 40 + 30 * kPi, 20));
    return Alignment(std::move(e));
}

Points Lengdeprofil(const Kart& kart, const Horisontalkurvatur& h, const FeatureCodeRanges& codes = All()) {
    PointProfile result;
    kart.BeregnLengdeprofil(result, codes, h);
    return result.Points();
}

Points Tverrprofil(const Kart& kart, Point p, Vector d, double lo, double hi, const FeatureCodeRanges& codes = All()) {
    PointProfile result;
    kart.BeregnTverrprofil(result, codes, p, d, lo, hi);
    return result.Points();
}

// A contour at `height` across the plan line x = x0 from y = -5 to y = 5.
std::unique_ptr<Kart::Kurve> Across(double x0, double height, std::uint32_t code = 1) {
    return Contour(code, height, {{x0, -5}, {x0, 5}});
}

// --- along the centre line -------------------------------------------------------------

TEST_F(Terreng, LengdeprofilEmptyMapOrFilterGivesNothing) {
    const auto h = East();
    Kart kart;
    EXPECT_TRUE(Lengdeprofil(kart, *h).empty());
    kart.TilfoeyKurve(Across(40, 50));
    EXPECT_TRUE(Lengdeprofil(kart, *h, {}).empty());
    EXPECT_TRUE(Lengdeprofil(kart, *h, {{2, 9}}).empty());
    EXPECT_EQ(Lengdeprofil(kart, *h), (Points{{40, 50}}));
}

TEST_F(Terreng, LengdeprofilWorkedExamples) {
    const auto h = East();
    {
        Kart kart;
        kart.TilfoeyKurve(Contour(1, 50, {{-20, -5}, {-20, 5}}));
        EXPECT_EQ(Lengdeprofil(kart, *h), (Points{{-20, 50}}));
    }
    {
        Kart kart;
        for (double x : {-30.0, -20.0, 40.0, 120.0, 130.0}) kart.TilfoeyKurve(Across(x, 50));
        EXPECT_EQ(Lengdeprofil(kart, *h), (Points{{-20, 50}, {40, 50}, {120, 50}}));
    }
    {
        Kart kart;
        kart.TilfoeyKurve(Terrain(1, {{50, -10, 10}, {50, 10, 20}}));
        EXPECT_EQ(Lengdeprofil(kart, *h), (Points{{50, 15}}));
    }
    {  // Two crossings at one station give one point: the first in map order.
        Kart kart;
        kart.TilfoeyKurve(Across(40, 1));
        kart.TilfoeyKurve(Across(40, 2));
        EXPECT_EQ(Lengdeprofil(kart, *h), (Points{{40, 1}}));
    }
    {  // Only beyond the ends: two points are all that trimming leaves alone.
        Kart kart;
        for (double x : {130.0, -300.0, 120.0, -30.0, 1e5}) kart.TilfoeyKurve(Across(x, x));
        EXPECT_EQ(Lengdeprofil(kart, *h), (Points{{-30, -30}, {120, 120}}));
    }
}

TEST_F(Terreng, LengdeprofilSkipsCurvesWithoutHeightOrSegments) {
    const auto h = East();
    Kart kart;
    kart.TilfoeyKurve(Contour(1, Kart::kNoHeight, {{30, -5}, {30, 5}}));
    kart.TilfoeyKurve(Terrain(1, {{60, -5, 1}, {60, 5, Kart::kNoHeight}}));
    kart.TilfoeyKurve(Contour(1, 4, {{70, 0}}));
    kart.TilfoeyKurve(Across(80, 3));
    EXPECT_EQ(Lengdeprofil(kart, *h), (Points{{80, 3}}));
}

// The result stays sorted by station along a bent alignment, its arc included.
TEST_F(Terreng, LengdeprofilAlongAnArc) {
    const auto h = Bend();
    Kart kart;
    // A line from the arc's centre out through its middle, at 45 degrees.
    const double c = std::cos(kPi / 4);
    kart.TilfoeyKurve(Contour(1, 9, {{100 + 40 * c, 50 - 40 * c}, {100 + 60 * c, 50 - 60 * c}}));
    kart.TilfoeyKurve(Contour(1, 8, {{140, 100}, {160, 100}}));
    const Points got = Lengdeprofil(kart, *h);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[0].x, 100 + 12.5 * kPi, 1e-9);
    EXPECT_EQ(got[0].y, 9);
    EXPECT_NEAR(got[1].x, 150 + 25 * kPi, 1e-9);
    EXPECT_EQ(got[1].y, 8);
}

// A result line that refuses every point shows which step failed.
class RefusingProfile : public ProfileLine {
public:
    std::size_t Count() const override { return 0; }
    Point At(std::size_t) const override { throw std::logic_error("empty"); }
    void Insert(const Point&) override { throw std::runtime_error("full"); }
    bool HasX(double) const override { return false; }
    void Erase(std::size_t) override {}
    void Replace(std::size_t, const Point&) override {}
};

TEST_F(Terreng, CrossingErrorsNameTheStepSegmentAndCode) {
    const auto h = East();
    {
        Kart kart;
        kart.TilfoeyKurve(Contour(77, 1, {{40, -5}, {40, 5}}));
        RefusingProfile result;
        try {
            kart.BeregnLengdeprofil(result, All(), *h);
            ADD_FAILURE() << "no error";
        } catch (const Kart::XLengdeprofilEkstra&) {
            ADD_FAILURE() << "a continuation error";
        } catch (const Kart::XLengdeprofil& e) {
            EXPECT_STREQ(e.what(), "Skjaeringsfeil: Lengdeprofil");
            EXPECT_EQ(e.GiTemakode(), 77);
            EXPECT_EQ(e.GiSegment().point, Point(40, -5));
            EXPECT_EQ(e.GiSegment().direction, Vector(0, 10));
        }
    }
    for (const double x : {-40.0, 140.0}) {
        Kart kart;
        kart.TilfoeyKurve(Contour(78, 1, {{x, 5}, {x, -5}}));
        RefusingProfile result;
        try {
            kart.BeregnLengdeprofil(result, All(), *h);
            ADD_FAILURE() << "no error";
        } catch (const Kart::XLengdeprofilEkstra& e) {
            EXPECT_STREQ(e.what(), "Skjaeringsfeil: Lengdeprofil");
            EXPECT_EQ(e.GiTemakode(), 78);
            EXPECT_EQ(e.GiSegment().point, Point(x, 5));
            EXPECT_EQ(e.GiStraale().point, x < 0 ? Point(0, 0) : Point(100, 0));
            EXPECT_EQ(e.GiStraale().direction, x < 0 ? Vector(-1, 0) : Vector(1, 0));
        }
    }
    {
        Kart kart;
        kart.TilfoeyKurve(Contour(79, 1, {{-5, -3}, {5, -3}}));
        RefusingProfile result;
        try {
            kart.BeregnTverrprofil(result, All(), {0, 0}, {0, -1}, -10, 10);
            ADD_FAILURE() << "no error";
        } catch (const Kart::XTverrprofil& e) {
            EXPECT_STREQ(e.what(), "Skjaeringsfeil: Tverrprofil");
            EXPECT_EQ(e.GiTemakode(), 79);
            EXPECT_EQ(e.GiSegment().point, Point(-5, -3));
            EXPECT_EQ(e.GiSegment().direction, Vector(10, 0));
            EXPECT_EQ(e.GiPunkt(), Point(0, 0));
        }
    }
}

// An alignment with a clothoid cannot be crossed: the first accepted segment in map
// order fails, and what was found before it stays.
TEST_F(Terreng, ClothoidInTheAlignmentFailsAtTheFirstSegment) {
    std::vector<std::unique_ptr<hkurv::Element>> e;
    e.push_back(std::make_unique<hkurv::Rettlinje>(Point(0, 0), Point(50, 0), 0, 50));
    e.push_back(std::make_unique<hkurv::Klotoide>(Point(50, 0), Point(100, 1), 50, 100, 0, 100, 70));
    e.push_back(std::make_unique<hkurv::Rettlinje>(Point(100, 1), Point(200, 5), 100, 200));
    const auto h = Alignment(std::move(e));
    Kart kart;
    kart.TilfoeyKurve(Contour(5, 1, {{3000, 3000}}));          // no segment
    kart.TilfoeyKurve(Contour(6, 1, {{5000, 5000}, {5001, 5000}}));  // far off, still first
    kart.TilfoeyKurve(Across(20, 2, 7));
    try {
        Lengdeprofil(kart, *h);
        ADD_FAILURE() << "no error";
    } catch (const Kart::XLengdeprofil& x) {
        EXPECT_EQ(x.GiTemakode(), 6);
        EXPECT_EQ(x.GiSegment().point, Point(5000, 5000));
    }
}

// --- across a cross-section line ---------------------------------------------------------

// A contour at height o crossing the line through (0, 0) going south (offsets grow
// southwards) at offset o.
std::unique_ptr<Kart::Kurve> AtOffset(double o, double height) { return Contour(1, height, {{-5, -o}, {5, -o}}); }

TEST_F(Terreng, TverrprofilWorkedExamples) {
    const Point p(0, 0);
    const Vector d(0, -1);
    {
        Kart kart;
        for (double o : {-30.0, -15.0, -5.0, 5.0, 12.0, 25.0}) kart.TilfoeyKurve(AtOffset(o, o));
        EXPECT_EQ(Tverrprofil(kart, p, d, -10, 10), (Points{{-15, -15}, {-5, -5}, {5, 5}, {12, 12}}));
    }
    {  // A crossing exactly at the limit counts as beyond it.
        Kart kart;
        for (double o : {-12.0, -10.0, 3.0}) kart.TilfoeyKurve(AtOffset(o, o));
        EXPECT_EQ(Tverrprofil(kart, p, d, -10, 10), (Points{{-10, -10}, {3, 3}}));
    }
    {  // Crossings at one offset are all kept, the later one first.
        Kart kart;
        kart.TilfoeyKurve(AtOffset(3, 1));
        kart.TilfoeyKurve(AtOffset(3, 2));
        EXPECT_EQ(Tverrprofil(kart, p, d, -10, 10), (Points{{3, 2}, {3, 1}}));
    }
    {  // Beyond a limit ties keep the first; far off still counts.
        Kart kart;
        kart.TilfoeyKurve(AtOffset(20, 1));
        kart.TilfoeyKurve(AtOffset(15, 2));
        kart.TilfoeyKurve(AtOffset(15, 3));
        kart.TilfoeyKurve(AtOffset(-5e4, 4));
        EXPECT_EQ(Tverrprofil(kart, p, d, -10, 10), (Points{{-5e4, 4}, {15, 2}}));
    }
    {
        Kart kart;
        EXPECT_TRUE(Tverrprofil(kart, p, d, -10, 10).empty());
        kart.TilfoeyKurve(AtOffset(3, 1));
        EXPECT_TRUE(Tverrprofil(kart, p, d, -10, 10, {}).empty());
        kart.TilfoeyKurve(Contour(1, Kart::kNoHeight, {{-5, 4}, {5, 4}}));
        EXPECT_EQ(Tverrprofil(kart, p, d, -10, 10), (Points{{3, 1}}));
    }
}

TEST_F(Terreng, TverrprofilInterpolatesTerrainLines) {
    Kart kart;
    kart.TilfoeyKurve(Terrain(1, {{-10, 2, 100}, {10, 2, 110}, {10, 8, 0}}));
    EXPECT_EQ(Tverrprofil(kart, {4, 0}, {0, 1}, -20, 20), (Points{{2, 107}}));
}

// A cancellation ends both operations at the next curve; what was found stays.
TEST_F(Terreng, CancellationStopsAtTheNextCurve) {
    Kart kart;
    for (int i = 0; i < 100; ++i) kart.TilfoeyKurve(Across(-50 + i, i));
    {
        CancelAt observer(50);
        PointProfile result;
        EXPECT_THROW(kart.BeregnTverrprofil(result, All(), {-100, 0}, {1, 0}, 0, 1000), tkl::busy::Cancellation);
        EXPECT_GT(result.Count(), 10u);
        EXPECT_LT(result.Count(), 90u);
    }
    tkl::busy::ResetForTests();
    {
        const auto h = East();
        CancelAt observer(50);
        PointProfile result;
        EXPECT_THROW(kart.BeregnLengdeprofil(result, All(), *h), tkl::busy::Cancellation);
        EXPECT_GT(result.Count(), 10u);
        EXPECT_LT(result.Count(), 90u);
    }
}

// --- the index against a scan of every segment --------------------------------------------

bool DifferentSides(double a, double b) { return std::signbit(a) != std::signbit(b); }
double Cross(const Vector& a, const Vector& b) { return a.x * b.y - a.y * b.x; }

// The line crosses or touches the box: its corners are not all on one side of it
// beyond the point tolerance.
bool BoxCrossed(const Point& p, const Vector& d, const Kart::Omraade& b) {
    const Vector u = d / tkl::linear_algebra::Length(d);
    int left = 0, right = 0;
    for (const Point c : {Point(b.minX, b.minY), Point(b.minX, b.maxY), Point(b.maxX, b.maxY), Point(b.maxX, b.minY)}) {
        const double side = Cross(u, c - p);
        left += side >= kStasjonToleranse;
        right += side <= -kStasjonToleranse;
    }
    return left < 4 && right < 4;
}

// The points of a curve in the plan.
class Chain final : public PointChain {
public:
    explicit Chain(const Kart::Kurve& k) : k_(k) {}
    std::size_t Count() const override { return k_.GiAntallPunkter(); }
    Point At(std::size_t i) const override { return Point(k_.GiPunkt(i).x, k_.GiPunkt(i).y); }

private:
    const Kart::Kurve& k_;
};

// --- a crossing at a vertex or a joint ------------------------------------------------------

// A centre line of straights and arcs, each (start, end, signed radius; 0 a straight),
// stationed from 0; reversed, the same line run the other way.
std::unique_ptr<Horisontalkurvatur> Drawn(std::vector<std::tuple<Point, Point, double>> pieces, bool reversed) {
    if (reversed) {
        std::reverse(pieces.begin(), pieces.end());
        for (auto& [a, b, r] : pieces) {
            std::swap(a, b);
            r = -r;
        }
    }
    std::vector<std::unique_ptr<hkurv::Element>> e;
    double s = 0;
    for (const auto& [a, b, r] : pieces) {
        if (r == 0) {
            const double l = tkl::linear_algebra::Length(b - a);
            e.push_back(std::make_unique<hkurv::Rettlinje>(a, b, s, s + l));
            s += l;
        } else {
            // Quarter circles only.
            const double l = std::fabs(r) * kPi / 2;
            e.push_back(std::make_unique<hkurv::Sirkelbue>(a, b, s, s + l, r));
            s += l;
        }
    }
    return Alignment(std::move(e));
}

// 0: a straight east from (0, 0) to (100, 0); 1: a straight to (50, 0), then one
// north-east to (90, 40), a corner as a polyline makes; 2: a straight to (50, 0), then
// a left quarter circle about (50, 50) to (100, 50).
std::unique_ptr<Horisontalkurvatur> CrossingAlignment(int kind, bool reversed) {
    switch (kind) {
        case 0: return Drawn({{{0, 0}, {100, 0}, 0}}, reversed);
        case 1: return Drawn({{{0, 0}, {50, 0}, 0}, {{50, 0}, {90, 40}, 0}}, reversed);
        default: return Drawn({{{0, 0}, {50, 0}, 0}, {{50, 0}, {100, 50}, -50}}, reversed);
    }
}

struct CrossingCase {
    const char* name;
    int alignment;
    Points line;       // the map line
    Points crossings;  // where it crosses the centre line
    // Where it crosses when drawn the other way, when that is elsewhere: a line that
    // runs along the centre line for a while crosses it where it arrives on it.
    std::optional<Points> reversedCrossings = std::nullopt;
    // Where it crosses the straight centre line's continuations before its start and
    // after its end (the straight alone): in the longitudinal profile and on the
    // cross-section line along it, not on the centre line itself.
    Points beyond = {};
};

const CrossingCase kCrossingCases[] = {
    {"a vertex on a straight", 0, {{20, -10}, {30, 0}, {40, 10}}, {{30, 0}}},
    {"a vertex on a straight, the line bent back", 0, {{20, -10}, {30, 0}, {20, 10}}, {{30, 0}}},
    {"a vertex on an arc", 2, {{70, 35}, {90, 20}, {100, -10}}, {{90, 20}}},
    {"a segment across the corner of two straights", 1, {{40, 10}, {60, -10}}, {{50, 0}}},
    {"a vertex at the corner of two straights", 1, {{40, 10}, {50, 0}, {60, -5}}, {{50, 0}}},
    {"a segment across the joint of a straight and an arc", 2, {{50, -10}, {50, 10}}, {{50, 0}}},
    {"a vertex at the joint of a straight and an arc", 2, {{40, -10}, {50, 0}, {45, 10}}, {{50, 0}}},
    {"a vertex touching a straight from the right", 0, {{20, -10}, {30, 0}, {40, -10}}, {}},
    {"a vertex touching a straight from the left", 0, {{20, 10}, {30, 0}, {40, 10}}, {}},
    {"a vertex touching the corner of two straights", 1, {{42, -10}, {50, 0}, {60, -10}}, {}},
    {"a segment along the straight, crossing", 0, {{10, -10}, {20, 0}, {40, 0}, {50, 10}}, {{20, 0}}, Points{{40, 0}}},
    {"a segment along the straight, turning back", 0, {{10, -10}, {20, 0}, {40, 0}, {50, -10}}, {}},
    {"a crossing inside a segment", 0, {{30, -10}, {30, 10}}, {{30, 0}}},
    {"a crossing inside a segment on the arc", 2, {{80, 40}, {100, 0}}, {{90, 20}}},
    {"a map line ending on the straight", 0, {{30, -10}, {30, 0}}, {{30, 0}}},
    {"a segment across the centre line's start", 0, {{0, -10}, {0, 10}}, {{0, 0}}},
    {"a segment across the centre line's end", 0, {{100, -10}, {100, 10}}, {{100, 0}}},
    {"a vertex at the centre line's start", 0, {{-10, -10}, {0, 0}, {-10, 10}}, {{0, 0}}},
    {"a vertex on the continuation after the end", 0, {{110, -10}, {120, 0}, {110, 10}}, {}, std::nullopt,
     Points{{120, 0}}},
    {"a vertex on the continuation before the start", 0, {{-30, -10}, {-20, 0}, {-10, 10}}, {}, std::nullopt,
     Points{{-20, 0}}},
    {"a vertex touching the continuation from the right", 0, {{110, -10}, {120, 0}, {130, -10}}, {}},
    {"a vertex touching the continuation from the left", 0, {{-30, 10}, {-20, 0}, {-10, 10}}, {}},
};

// The heights of the map lines: a plane, so that every crossing has its own.
double Ground(const Point& p) { return 10 + 0.01 * p.x + 0.02 * p.y; }

void ExpectSameCrossings(Points got, Points want, const std::string& where) {
    const auto order = [](const Point& a, const Point& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    std::sort(got.begin(), got.end(), order);
    std::sort(want.begin(), want.end(), order);
    EXPECT_EQ(got.size(), want.size()) << where << ": " << ::testing::PrintToString(got);
    if (got.size() != want.size()) return;
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(SamePoint(got[i], want[i])) << where << ": " << got[i].x << ", " << got[i].y;
}

// Every routine that crosses a map line with the centre line or a cross-section line
// finds each crossing of the table once, and a touch never, whichever way the map line
// and the centre line were drawn: the alignment's crossing test segment by segment,
// the longitudinal profile (with its continuations) and the cross-section line (with
// the box test before it) along the straight.
TEST_F(Terreng, ACrossingAtAVertexOrAJointIsFoundOnceAndATouchNever) {
    for (const CrossingCase& c : kCrossingCases) {
        for (const bool mapReversed : {false, true}) {
            for (const bool roadReversed : {false, true}) {
                const std::string where = std::string(c.name) + (mapReversed ? ", map line reversed" : "") +
                                          (roadReversed ? ", centre line reversed" : "");
                Points line = c.line;
                if (mapReversed) std::reverse(line.begin(), line.end());
                const Points& crossings = mapReversed && c.reversedCrossings ? *c.reversedCrossings : c.crossings;
                const auto h = CrossingAlignment(c.alignment, roadReversed);
                std::vector<Point3> points;
                for (const Point& p : line) points.emplace_back(p.x, p.y, Ground(p));
                Kart kart;
                kart.TilfoeyKurve(Terrain(1, points));
                const Kart::Kurve& kurve = kart.GiKurve(0);

                Points found;
                for (std::size_t i = 1; i < line.size(); ++i) h->FinnSkjaeringer(found, Chain(kurve), i);
                ExpectSameCrossings(found, crossings, where + " (alignment)");

                Points stations;
                for (const Point& x : crossings) stations.emplace_back(h->FinnProfilnummer(x), Ground(x));
                // The straight is stationed from 0 at its start, 100 m long.
                for (const Point& x : c.beyond) stations.emplace_back(roadReversed ? 100 - x.x : x.x, Ground(x));
                const Points profile = Lengdeprofil(kart, *h);
                EXPECT_EQ(profile.size(), stations.size()) << where << " (longitudinal): " << ::testing::PrintToString(profile);
                std::sort(stations.begin(), stations.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
                for (std::size_t i = 0; i < profile.size() && i < stations.size(); ++i) {
                    EXPECT_TRUE(SammeStasjon(profile[i].x, stations[i].x)) << where << " (longitudinal)";
                    EXPECT_NEAR(profile[i].y, stations[i].y, 1e-9) << where << " (longitudinal)";
                }

                if (c.alignment != 0) continue;
                const Point p = roadReversed ? Point(100, 0) : Point(0, 0);
                const Vector d = roadReversed ? Vector(-1, 0) : Vector(1, 0);
                Points offsets;
                for (const Point& x : crossings) offsets.emplace_back(tkl::linear_algebra::Dot(x - p, d), Ground(x));
                for (const Point& x : c.beyond) offsets.emplace_back(tkl::linear_algebra::Dot(x - p, d), Ground(x));
                const Points across = Tverrprofil(kart, p, d, -1000, 1000);
                EXPECT_EQ(across.size(), offsets.size()) << where << " (cross-section line)";
                std::sort(offsets.begin(), offsets.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
                for (std::size_t i = 0; i < across.size() && i < offsets.size(); ++i) {
                    EXPECT_NEAR(across[i].x, offsets[i].x, 1e-9) << where << " (cross-section line)";
                    EXPECT_NEAR(across[i].y, offsets[i].y, 1e-9) << where << " (cross-section line)";
                }

            }
        }
    }
}

bool Usable(const Kart::Kurve& k, const FeatureCodeRanges& codes) {
    return k.GiAntallPunkter() >= 2 && Passes(codes, k.GiTemakode()) && k.HarHoeyder();
}

// Every curve in map order that passes the code, point, height and box tests, with
// its own crossing operation.
Points ScanTverrprofil(const Kart& kart, Point p, Vector d, double lo, double hi, const FeatureCodeRanges& codes) {
    PointProfile result;
    const Kart::CrossingContext snitt{result, p, d, lo, hi};
    for (std::size_t c = 0; c < kart.GiAntall(); ++c) {
        const Kart::Kurve& k = kart.GiKurve(c);
        if (!Usable(k, codes) || !BoxCrossed(p, d, k.GiOmraade())) continue;
        k.TilfoeySkjaeringer(snitt);
    }
    return result.Points();
}

void AddUnlessThere(PointProfile& r, double s, double h) {
    if (!std::isfinite(s) || !std::isfinite(h)) return;
    if (!r.HasX(s)) r.Insert({s, h});
}

// The rules of the longitudinal profile, every segment of every curve.
Points ScanLengdeprofil(const Kart& kart, const Horisontalkurvatur& h, const FeatureCodeRanges& codes) {
    PointProfile r;
    const double s0 = h.GiStartProfilnummer();
    const double s1 = h.GiSluttProfilnummer();
    const Point p0 = h.GiKoordinat(s0, 0);
    const Point p1 = h.GiKoordinat(s1, 0);
    const Vector n0 = h.GiNormal(s0);
    const Vector n1 = h.GiNormal(s1);
    const Vector t0(n0.y, -n0.x);
    const Vector t1(-n1.y, n1.x);
    // A continuation crosses where the crossing rule says, beyond its start.
    auto ray = [&](const Kart::Kurve& k, std::size_t i, Point a, Point b, Point p, Vector t, double s, double sign) {
        const Meeting m = SegmentMeeting(Chain(k), i, [&](const Point& x) { return SideOf(Cross(t, x - p)); });
        if (m == Meeting::None) return;
        const Vector d = b - a;
        const Point v = m == Meeting::AtStart ? a : b;
        const Point x = m == Meeting::Inside ? a + d * (Cross(t, p - a) / Cross(t, d)) : p + t * tkl::linear_algebra::Dot(v - p, t);
        if (tkl::linear_algebra::Dot(x - p, t) < kStasjonToleranse) return;
        AddUnlessThere(r, s + sign * tkl::linear_algebra::Length(x - p), k.GiHoeyde(i, x));
    };
    for (std::size_t c = 0; c < kart.GiAntall(); ++c) {
        const Kart::Kurve& k = kart.GiKurve(c);
        if (!Usable(k, codes)) continue;
        for (std::size_t i = 1; i < k.GiAntallPunkter(); ++i) {
            const Point a(k.GiPunkt(i - 1).x, k.GiPunkt(i - 1).y);
            const Point b(k.GiPunkt(i).x, k.GiPunkt(i).y);
            std::vector<Point> found;
            h.FinnSkjaeringer(found, Chain(k), i);
            for (const Point& x : found) AddUnlessThere(r, h.FinnProfilnummer(x), k.GiHoeyde(i, x));
            ray(k, i, a, b, p0, t0, s0, -1);
            ray(k, i, a, b, p1, t1, s1, 1);
        }
    }
    while (r.Count() > 2 && r.At(r.Count() - 2).x >= s1) r.Erase(r.Count() - 1);
    while (r.Count() > 2 && r.At(1).x <= s0) r.Erase(0);
    return r.Points();
}

// Random maps made to meet the hard cases: vertices on a coarse grid (so lines pass
// through them and crossings coincide), repeated curves with other heights (ties),
// repeated vertices (segments without length), points exactly on the bend's circle,
// far-off vertices, single points and curves without height.
class RandomMap {
public:
    RandomMap(unsigned seed, Point offset, double span) : random_(seed), offset_(offset), span_(span) {}

    double Grid() { return static_cast<double>(std::uniform_int_distribution<int>(-20, 20)(random_)) * span_ / 20; }

    Point Vertex() {
        const int kind = std::uniform_int_distribution<int>(0, 19)(random_);
        Point p(Grid(), Grid());
        if (kind == 0) p = Point(Grid() * 1000, Grid() * 1000);       // far off
        if (kind == 1) p = Point(Grid(), 0);                           // on the x axis
        if (kind == 2) p = Point(130, 90);                             // on the bend's circle
        if (kind == 3) p = Point(Grid() + 0.5, Grid() * 0.25);         // between grid lines
        return Point(p.x + offset_.x, p.y + offset_.y);
    }

    void Fill(Kart& kart, int curves) {
        std::vector<std::vector<Point3>> made;
        for (int c = 0; c < curves; ++c) {
            const int kind = std::uniform_int_distribution<int>(0, 9)(random_);
            const auto code = static_cast<std::uint32_t>(std::uniform_int_distribution<int>(1, 3)(random_));
            std::vector<Point3> points;
            if (kind == 0 && !made.empty()) {
                // A copy of an earlier curve at other heights.
                points = made[std::uniform_int_distribution<std::size_t>(0, made.size() - 1)(random_)];
                for (Point3& p : points) p.z += 1;
            } else {
                const int n = std::uniform_int_distribution<int>(kind == 1 ? 1 : 2, 9)(random_);
                for (int i = 0; i < n; ++i) {
                    if (i > 0 && std::uniform_int_distribution<int>(0, 9)(random_) == 0) {
                        points.push_back(points.back());  // no length
                        continue;
                    }
                    const Point v = Vertex();
                    points.emplace_back(v.x, v.y, std::uniform_int_distribution<int>(0, 12)(random_));
                }
            }
            made.push_back(points);
            if (kind == 2) points.front().z = Kart::kNoHeight;
            if (kind <= 5) {
                kart.TilfoeyKurve(Terrain(code, points));
            } else {
                std::vector<Point> plan;
                for (const Point3& p : points) plan.emplace_back(p.x, p.y);
                kart.TilfoeyKurve(Contour(code, kind == 9 ? Kart::kNoHeight : points.front().z, plan));
            }
        }
    }

    Vector Direction() {
        const int kind = std::uniform_int_distribution<int>(0, 6)(random_);
        switch (kind) {
            case 0: return {1, 0};
            case 1: return {0, 1};
            case 2: return {0, -1};
            case 3: return {0.6, 0.8};
            case 4: return {std::sqrt(0.5), -std::sqrt(0.5)};
            default: {
                const double a = std::uniform_real_distribution<double>(0, 2 * kPi)(random_);
                return {std::cos(a), std::sin(a)};
            }
        }
    }

    FeatureCodeRanges Codes() {
        switch (std::uniform_int_distribution<int>(0, 3)(random_)) {
            case 0: return {{1, 1}};
            case 1: return {{1, 2}};
            case 2: return {{3, 3}, {1, 1}};
            default: return All();
        }
    }

    std::mt19937& Engine() { return random_; }

private:
    std::mt19937 random_;
    Point offset_;
    double span_;
};

TEST_F(Terreng, IndexedTverrprofilEqualsTheScan) {
    int points = 0;
    for (const Point offset : {Point(0, 0), Point(598000, 6612000)}) {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            RandomMap random(seed, offset, 20);
            Kart kart;
            random.Fill(kart, 120);
            for (int q = 0; q < 60; ++q) {
                const Point p(random.Grid() + offset.x, random.Grid() + offset.y);
                const Vector d = random.Direction();
                double lo = random.Grid() / 2;
                double hi = lo + std::abs(random.Grid());
                if (q % 10 == 9) std::swap(lo, hi);  // limits the wrong way round
                if (q % 15 == 14) lo = -kBig;
                const FeatureCodeRanges codes = random.Codes();
                const Points got = Tverrprofil(kart, p, d, lo, hi, codes);
                ASSERT_EQ(got, ScanTverrprofil(kart, p, d, lo, hi, codes))
                    << "seed " << seed << " query " << q << " P " << ::testing::PrintToString(p) << " D "
                    << ::testing::PrintToString(d) << " limits " << lo << " " << hi;
                points += static_cast<int>(got.size());
            }
        }
    }
    EXPECT_GT(points, 2000);  // the maps are crossed, not missed
}

TEST_F(Terreng, IndexedLengdeprofilEqualsTheScan) {
    int points = 0;
    for (const Point offset : {Point(0, 0), Point(598000, 6612000)}) {
        const std::unique_ptr<Horisontalkurvatur> alignments[] = {East(offset.x, offset.y), Bend(offset.x, offset.y)};
        for (unsigned seed = 1; seed <= 25; ++seed) {
            RandomMap random(seed, offset, 200);
            Kart kart;
            random.Fill(kart, 150);
            for (const auto& h : alignments) {
                const FeatureCodeRanges codes = random.Codes();
                const Points got = Lengdeprofil(kart, *h, codes);
                ASSERT_EQ(got, ScanLengdeprofil(kart, *h, codes)) << "seed " << seed;
                points += static_cast<int>(got.size());
            }
        }
    }
    {  // The long arc, and curves meeting the alignment's own vertices.
        const auto h = Loop();
        for (unsigned seed = 1; seed <= 10; ++seed) {
            RandomMap random(seed, Point(0, 0), 40);
            Kart kart;
            random.Fill(kart, 100);
            kart.TilfoeyKurve(Contour(1, 3, {{0, 0}, {0, -10}, {0, 0}, {-40, 0}, {-40, 5}}));
            const Points got = Lengdeprofil(kart, *h);
            ASSERT_EQ(got, ScanLengdeprofil(kart, *h, All())) << "seed " << seed;
            points += static_cast<int>(got.size());
        }
    }
    EXPECT_GT(points, 300);
}

// Segments lying on the line of the alignment's straight, far beyond its ends, lie on
// its continuations: within the point tolerance of the line, they cross neither it nor
// them, however the rounding falls, indexed or scanned.
TEST_F(Terreng, SegmentsOnTheAlignmentsLineGiveWhatTheScanGives) {
    std::vector<std::unique_ptr<hkurv::Element>> e;
    e.push_back(std::make_unique<hkurv::Rettlinje>(Point(0.1, 0.7), Point(300.1, 100.7), 0, std::sqrt(100000.0)));
    const auto h = Alignment(std::move(e));
    std::mt19937 random(3);
    std::uniform_real_distribution<double> along(2000, 9000);
    Kart kart;
    for (int c = 0; c < 3000; ++c) {
        const double t1 = (c % 2 ? -1 : 1) * along(random);
        const double t2 = t1 + std::uniform_real_distribution<double>(0.1, 5)(random);
        kart.TilfoeyKurve(Contour(1, c, {{0.1 + 3 * t1 / 10, 0.7 + t1 / 10}, {0.1 + 3 * t2 / 10, 0.7 + t2 / 10}}));
    }
    const Points scanned = ScanLengdeprofil(kart, *h, All());
    EXPECT_EQ(Lengdeprofil(kart, *h), scanned);
    EXPECT_TRUE(scanned.empty());
}

// Map lines whose vertex lies within the point tolerance of the line, the segment that
// arrives there stopping short of it: they cross it there, and the index hands that
// segment over as the scan takes it, across a cross-section line and along the centre
// line, near the origin and at national coordinates.
TEST_F(Terreng, AVertexWithinThePointToleranceOfTheLineIsFoundThroughTheIndex) {
    for (const Point o : {Point(0, 0), Point(598000, 6612000)}) {
        Kart kart;
        for (const double x : {10.0, 20.0, 30.0})
            kart.TilfoeyKurve(Terrain(
                1, {{o.x + x, o.y - 10, 100}, {o.x + x, o.y - 0.0005, 100 + x}, {o.x + x + 5, o.y + 10, 101}}));
        const Points across = Tverrprofil(kart, o, Vector(1, 0), -100, 100);
        EXPECT_EQ(across, ScanTverrprofil(kart, o, Vector(1, 0), -100, 100, All()));
        EXPECT_EQ(across.size(), 3u) << ::testing::PrintToString(across);
        const auto h = East(o.x, o.y);
        const Points along = Lengdeprofil(kart, *h);
        EXPECT_EQ(along, ScanLengdeprofil(kart, *h, All()));
        EXPECT_EQ(along.size(), 3u) << ::testing::PrintToString(along);
    }
}

// An evenly filled map: contours on a coarse grid of vertices (so lines pass through
// vertices and along cell edges), some steep, some of one point repeated, terrain
// lines, a few stray segments far off; at national coordinates or near the origin.
// Its segments go into the index's grid, and the indexed terrain is the scan's.
TEST_F(Terreng, GridIndexedTerrainEqualsTheScan) {
    int points = 0;
    for (const Point offset : {Point(0, 0), Point(598000, 6612000)}) {
        std::mt19937 random(11);
        auto grid = [&](int n) { return std::uniform_int_distribution<int>(-n, n)(random) * 2.5; };
        Kart kart;
        std::vector<std::unique_ptr<Kart::Kurve>> curves;
        for (int c = 0; c < 300; ++c) {
            const double y0 = grid(40) * 2;
            std::vector<Point3> line;
            for (int i = 0; i < 8; ++i) {
                const bool steep = c % 7 == 0;
                const Point p = steep ? Point(grid(40) / 4 + y0 / 2, -100 + 25 * i + grid(2))
                                      : Point(-100 + 25 * i + grid(2), y0 + grid(2));
                line.emplace_back(p.x + offset.x, p.y + offset.y, c % 13);
                if (c % 11 == 0 && i == 3) line.push_back(line.back());  // no length
            }
            if (c % 5 == 0) {
                line[2].z += 1;
                curves.push_back(Terrain(1 + c % 3, line));
            } else {
                std::vector<Point> plan;
                for (const Point3& p : line) plan.emplace_back(p.x, p.y);
                curves.push_back(Contour(1 + c % 3, c % 13, plan));
            }
        }
        for (int c = 0; c < 4; ++c) {  // stray ones, far off
            const double far = (c % 2 ? -1 : 1) * 50000.0;
            curves.push_back(Contour(1, 7, {Point(far + offset.x, offset.y - 90), Point(offset.x, offset.y + far)}));
        }
        ASSERT_TRUE(SegmentIndex(curves).HasGrid());
        kart.TilfoeyKurver(std::move(curves), false);
        RandomMap directions(3, offset, 100);
        for (int q = 0; q < 300; ++q) {
            const Point p(grid(44) + offset.x, grid(44) + offset.y);
            const Vector d = q % 3 == 0 ? Vector(1, 0.5 * (q % 5)) : directions.Direction();
            const double lo = grid(10);
            const double hi = lo + std::abs(grid(20));
            const FeatureCodeRanges codes = directions.Codes();
            const Points got = Tverrprofil(kart, p, d, lo, hi, codes);
            ASSERT_EQ(got, ScanTverrprofil(kart, p, d, lo, hi, codes))
                << "query " << q << " P " << ::testing::PrintToString(p) << " D " << ::testing::PrintToString(d);
            points += static_cast<int>(got.size());
        }
        for (const auto& h : {East(offset.x - 50, offset.y + 7.5), Bend(offset.x - 80, offset.y - 60)}) {
            const Points got = Lengdeprofil(kart, *h);
            ASSERT_EQ(got, ScanLengdeprofil(kart, *h, All()));
            points += static_cast<int>(got.size());
        }
    }
    EXPECT_GT(points, 3000);
}

// Maps that a uniform grid serves badly stay in the tree: segments in two clusters
// far apart, and long lines across the map.
TEST_F(Terreng, ClusteredOrLongSegmentsStayInTheTree) {
    std::vector<std::unique_ptr<Kart::Kurve>> clusters;
    std::vector<std::unique_ptr<Kart::Kurve>> crossing;
    for (int c = 0; c < 400; ++c) {
        const double x = (c % 2 ? 100000.0 : 0.0) + c % 20;
        clusters.push_back(Contour(1, 0, {Point(x, c / 20), Point(x + 0.5, c / 20 + 0.5)}));
        crossing.push_back(Contour(1, 0, {Point(0, c), Point(1000, 1000 - c)}));
    }
    EXPECT_FALSE(SegmentIndex(clusters).HasGrid());
    EXPECT_FALSE(SegmentIndex(crossing).HasGrid());
}

// The index hands out far fewer segments than the map holds for a short line, and
// always every segment a line crosses.
TEST_F(Terreng, IndexCandidatesCoverEveryCrossedSegment) {
    RandomMap random(5, Point(0, 0), 100);
    std::vector<std::unique_ptr<Kart::Kurve>> curves;
    for (int c = 0; c < 2000; ++c) {
        const Point a = random.Vertex();
        curves.push_back(Contour(1, 0, {a, Point(a.x + 1, a.y + 0.5), Point(a.x + 1.5, a.y - 0.25)}));
    }
    const SegmentIndex index(curves);
    ASSERT_EQ(index.SegmentCount(), 4000u);
    for (int q = 0; q < 200; ++q) {
        const Point p(random.Grid(), random.Grid());
        const Vector d = random.Direction();
        std::vector<SegmentIndex::Key> keys;
        index.NearLine(p, d, keys);
        std::sort(keys.begin(), keys.end());
        EXPECT_LT(keys.size(), 1000u);
        for (std::size_t c = 0; c < curves.size(); ++c) {
            for (std::size_t i = 1; i < 3; ++i) {
                const Point3 a = curves[c]->GiPunkt(i - 1);
                const Point3 b = curves[c]->GiPunkt(i);
                if (Cross(d, Vector(b.x - a.x, b.y - a.y)) == 0) continue;
                if (!DifferentSides(Cross(d, Point(a.x, a.y) - p), Cross(d, Point(b.x, b.y) - p))) continue;
                EXPECT_TRUE(std::binary_search(keys.begin(), keys.end(), SegmentIndex::MakeKey(c, i)))
                    << "curve " << c << " segment " << i;
            }
        }
    }
}

}  // namespace
