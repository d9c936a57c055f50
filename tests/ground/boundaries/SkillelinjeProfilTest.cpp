// The map's terrain written straight into a boundary polyline: across a cross-section
// line (where the nearest crossing beyond a limit replaces a farther one in place)
// and along the centre line (where the ends are trimmed), the polyline gets exactly
// the points, in the order, that the map's own point list gets.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/calc/Meldingskanal.h"
#include "ground/boundaries/SkillelinjeProfil.h"
#include "ground/map/Kart.h"
#include "toolkit/busy/Busy.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

using tkl::linear_algebra::Point;
using tkl::linear_algebra::Vector;
using Points = std::vector<Point>;

const FeatureCodeRanges kAlle{{0, 0xffffffffu}};

class SkillelinjeProfilTest : public ::testing::Test {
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

// A contour at `height` from (x, y0) to (x, y1).
std::unique_ptr<Kart::Kurve> Kote(double x, double y0, double y1, double height) {
    return std::make_unique<Kart::Hoeydekurve>(1, height, Points{{x, y0}, {x, y1}});
}

TEST_F(SkillelinjeProfilTest, TverrprofilGivesThePointsOfThePlainList) {
    // Along the line from (0, 0) heading east, crossings at -30, 25, -15, -5, 5, 12 (in
    // map order): -30 comes first beyond the lower limit and is replaced by -15, 25
    // beyond the upper one by 12.
    Kart kart;
    for (double x : {-30.0, 25.0, -15.0, -5.0, 5.0, 12.0}) kart.TilfoeyKurve(Kote(x, -1, 1, 100 + x));
    Skillelinje linje;
    SkillelinjeProfil ut(linje);
    kart.BeregnTverrprofil(ut, kAlle, {0, 0}, {1, 0}, -10, 10);
    EXPECT_EQ(linje.GiPunkter(), (Points{{-15, 85}, {-5, 95}, {5, 105}, {12, 112}}));
}

TEST_F(SkillelinjeProfilTest, LengdeprofilGivesThePointsOfThePlainList) {
    std::vector<std::unique_ptr<hkurv::Element>> e;
    e.push_back(std::make_unique<hkurv::Rettlinje>(Point(0, 0), Point(100, 0), 0, 100));
    Horisontalkurvatur h;
    h.ErstattAlle(std::move(e));
    Kart kart;
    for (double x : {-30.0, -20.0, 40.0, 120.0, 130.0}) kart.TilfoeyKurve(Kote(x, -5, 5, 50));
    Skillelinje linje;
    SkillelinjeProfil ut(linje);
    kart.BeregnLengdeprofil(ut, kAlle, h);
    EXPECT_EQ(linje.GiPunkter(), (Points{{-20, 50}, {40, 50}, {120, 50}}));
}

// Random contours across random lines, with repeated offsets: the polyline and the
// plain list agree point for point.
TEST_F(SkillelinjeProfilTest, RandomMapsAgreeWithThePlainList) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coordinate(-40, 40);
    for (int round = 0; round < 50; ++round) {
        Kart kart;
        for (int i = 0; i < 30; ++i) {
            const double x = coordinate(rng);
            kart.TilfoeyKurve(Kote(x, coordinate(rng), coordinate(rng), coordinate(rng)));
        }
        const Point p(coordinate(rng) / 4.0, coordinate(rng) / 4.0);
        const Vector d = round % 2 ? Vector(1, 0) : Vector(0.6, 0.8);
        PointProfile plain;
        kart.BeregnTverrprofil(plain, kAlle, p, d, -7, 9);
        Skillelinje linje;
        SkillelinjeProfil ut(linje);
        kart.BeregnTverrprofil(ut, kAlle, p, d, -7, 9);
        EXPECT_EQ(linje.GiPunkter(), plain.Points()) << "round " << round;
    }
}

}  // namespace
