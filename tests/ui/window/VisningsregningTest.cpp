// The arithmetic of the graphic window's view: valid scales, fitting, scroll bars,
// scroll requests, wheel and drag zoom, whole-pixel moves.
#include "ui/window/Visningsregning.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace testsupport::tolerance;

using namespace GrafiskVindu;

namespace {

TEST(Visningsregning, ScaleBoundsAreInclusive) {
    struct Tilfelle {
        double x, y;
        bool gyldig;
    } tilfeller[] = {{2.0, 0.01, true},      {5e-7, 5e-7, true},    {2.0000001, 0.01, false},
                     {1e-11, 1e-11, true},   {0.01, 9.9e-12, false}, {0.01, 2.0000001, false},
                     {NAN, 0.01, false},     {1e-300, 0.01, false}};
    for (const auto& t : tilfeller) EXPECT_EQ(GyldigMaalestokk(XYMaalestokk(t.x, t.y)), t.gyldig) << t.x << " " << t.y;
}

TEST(Visningsregning, FitUsesTheBoxProportionsAndMargins) {
    // A wide box: width-limited, 20 % margin.
    Punkt c;
    XYMaalestokk s = BeregnTilpassing(WorldBox{0, 0, 1000, 10}, XYMaalestokk(0.01, 0.01), 0.2, 0.1, &c);
    EXPECT_NEAR(s.x.verdi, 0.2 / 1200.0, kLastBits);
    EXPECT_NEAR(s.y.verdi, s.x.verdi, kLastBits);
    EXPECT_EQ(c, (Punkt{500, 5}));
    // A tall box: height-limited, 50 % margin, keeping an x to y ratio of 1:10.
    s = BeregnTilpassing(WorldBox{0, 0, 10, 1000}, XYMaalestokk(0.01, 0.1), 0.2, 0.1, &c);
    EXPECT_NEAR(s.y.verdi, 0.1 / 1500.0, kLastBits);
    EXPECT_NEAR(s.x.verdi, s.y.verdi * 0.1, kLastBits);
    // Zero width, positive height: height-limited.
    s = BeregnTilpassing(WorldBox{5, 0, 5, 100}, XYMaalestokk(0.01, 0.01), 0.2, 0.1, &c);
    EXPECT_NEAR(s.y.verdi, 0.1 / 150.0, kLastBits);
}

// Fitting each axis apart: a road 1000 m long between heights 98 and 110 fills
// the width and the height, with the same margins, whatever the ratio before; a
// box without height or width falls back to the fit that keeps the ratio.
TEST(Visningsregning, FitOfEachAxisFillsTheWidthAndTheHeight) {
    struct Tilfelle {
        WorldBox boks;
        XYMaalestokk naa;
        double sx, sy;
        Punkt senter;
    } tilfeller[] = {
        {{0, 98, 1000, 110}, XYMaalestokk(0.001, 0.005), 0.3 / 1200.0, 0.15 / 18.0, {500, 104}},
        {{0, 98, 1000, 110}, XYMaalestokk(0.01, 0.0001), 0.3 / 1200.0, 0.15 / 18.0, {500, 104}},
        {{-50, 0, 50, 1000}, XYMaalestokk(0.001, 0.005), 0.3 / 120.0, 0.15 / 1500.0, {0, 500}},
        {{0, 104, 1000, 104}, XYMaalestokk(0.001, 0.005), 0.3 / 1200.0, 0.3 / 1200.0 * 5, {500, 104}},
        {{5, 0, 5, 100}, XYMaalestokk(0.001, 0.005), 0.15 / 150.0 / 5, 0.15 / 150.0, {5, 50}},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(::testing::Message() << t.boks.x0 << " " << t.boks.y0 << " " << t.boks.x1 << " " << t.boks.y1);
        Punkt c{0, 0};
        const XYMaalestokk s = BeregnTilpassingHverAkse(t.boks, t.naa, 0.3, 0.15, &c);
        EXPECT_NEAR(s.x.verdi, t.sx, kLastBits);
        EXPECT_NEAR(s.y.verdi, t.sy, kLastBits);
        EXPECT_EQ(c, t.senter);
    }
    Punkt c{1, 2};
    const XYMaalestokk s = BeregnTilpassingHverAkse(WorldBox{7, 7, 7, 7}, XYMaalestokk(0.02, 0.03), 0.2, 0.1, &c);
    EXPECT_EQ(s.x.verdi, 0.02);
    EXPECT_EQ(s.y.verdi, 0.03);
    EXPECT_EQ(c, (Punkt{1, 2}));
}

// A box the window cannot show at a valid scale is shown at the nearest one, round
// its middle: a point-like box at 2:1, a box far wider than the range of plan
// coordinates at 1:100000000000; the x to y ratio stays. The whole range of plan
// coordinates is shown whole, far beyond the print scales.
TEST(Visningsregning, AFitBeyondTheScalesTakesTheNearestOneRoundTheBoxsMiddle) {
    struct Tilfelle {
        WorldBox boks;
        XYMaalestokk naa;
        double bredde, hoeyde;
        double sx, sy;
    } tilfeller[] = {
        {{10, 20, 10.001, 20.001}, XYMaalestokk(0.01, 0.01), 0.2, 0.1, 2.0, 2.0},
        {{10, 20, 10.001, 20.001}, XYMaalestokk(0.01, 0.1), 0.2, 0.1, 0.2, 2.0},
        {{-1e12, -1e12, 1e12, 1e12}, XYMaalestokk(0.01, 0.01), 0.3, 0.2, 1e-11, 1e-11},
        {{-1e12, -1e12, 1e12, 1e12}, XYMaalestokk(0.01, 0.1), 0.3, 0.2, 1e-11, 1e-10},
        {{-1e8, -1e8, 1e8, 1e8}, XYMaalestokk(0.01, 0.01), 0.3, 0.2, 0.2 / 3e8, 0.2 / 3e8},
        // Within the range: the fit itself.
        {{-1e5, -1e5, 1e5, 1e5}, XYMaalestokk(0.01, 0.01), 0.3, 0.2, 0.2 / 3e5, 0.2 / 3e5},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(::testing::Message() << t.boks.x0 << " " << t.boks.x1 << " " << t.naa.y.verdi);
        Punkt c{0, 0};
        const XYMaalestokk s = BeregnTilpassing(t.boks, t.naa, t.bredde, t.hoeyde, &c);
        EXPECT_NEAR(s.x.verdi, t.sx, t.sx * 1e-12);
        EXPECT_NEAR(s.y.verdi, t.sy, t.sy * 1e-12);
        EXPECT_TRUE(GyldigMaalestokk(s));
        EXPECT_NEAR(c.x, 0.5 * (t.boks.x0 + t.boks.x1), 1e-9);
        EXPECT_NEAR(c.y, 0.5 * (t.boks.y0 + t.boks.y1), 1e-9);
        // Each axis apart: each at its own end.
        const XYMaalestokk h = BeregnTilpassingHverAkse(t.boks, t.naa, t.bredde, t.hoeyde, nullptr);
        EXPECT_TRUE(GyldigMaalestokk(h));
    }
}

TEST(Visningsregning, FitOfAnEmptyBoxKeepsScaleAndLeavesTheCentre) {
    Punkt c{0, 0};
    const XYMaalestokk s = BeregnTilpassing(WorldBox{7, 7, 7, 7}, XYMaalestokk(0.02, 0.03), 0.2, 0.1, &c);
    EXPECT_NEAR(s.x.verdi, 0.02, kLastBits);
    EXPECT_NEAR(s.y.verdi, 0.03, kLastBits);
    EXPECT_EQ(c, (Punkt{0, 0}));
}

TEST(Visningsregning, ScrollBars) {
    const WorldBox E{0, 0, 200, 100};
    const WorldBox V{0, 0, 50, 20};
    struct Tilfelle {
        bool loddrett;
        Punkt c;
        int posisjon;
    } tilfeller[] = {{false, {50, 50}, 250}, {false, {-1, 50}, 0}, {false, {201, 50}, 1000},
                     {true, {50, 25}, 750},  {true, {50, -1}, 1000}, {true, {50, 101}, 0}};
    for (const auto& t : tilfeller) {
        const RullefeltInfo r = BeregnRullefelt(t.loddrett, E, V, t.c);
        EXPECT_EQ(r.posisjon, t.posisjon) << t.loddrett << " " << t.c.x << "," << t.c.y;
        EXPECT_EQ(r.side, t.loddrett ? 200 : 250);
        EXPECT_EQ(r.maksimum, r.side + 1000);
    }
    // No width: page -1, and the thumb in the middle with the centre on the box.
    const RullefeltInfo r = BeregnRullefelt(false, WorldBox{5, 0, 5, 100}, V, Punkt{5, 50});
    EXPECT_EQ(r.side, -1);
    EXPECT_EQ(r.posisjon, 500);
}

TEST(Visningsregning, ScrollRequests) {
    const WorldBox E{0, 0, 200, 100};
    const WorldBox V{0, 0, 50, 20};
    const Punkt c{100, 50};
    EXPECT_EQ(BeregnRullesenter(c, 0, SB_LINEUP, 0, E, V), (Punkt{95, 50}));
    EXPECT_EQ(BeregnRullesenter(c, 0, SB_PAGEDOWN, 0, E, V), (Punkt{125, 50}));
    EXPECT_EQ(BeregnRullesenter(c, 1, SB_LINEUP, 0, E, V), (Punkt{100, 52}));
    EXPECT_EQ(BeregnRullesenter(c, 1, SB_PAGEDOWN, 0, E, V), (Punkt{100, 40}));
    EXPECT_EQ(BeregnRullesenter(c, 0, SB_THUMBTRACK, 250, E, V), (Punkt{50, 50}));
    EXPECT_EQ(BeregnRullesenter(c, 1, SB_THUMBTRACK, 250, E, V), (Punkt{100, 75}));
    EXPECT_EQ(BeregnRullesenter(c, 0, SB_THUMBPOSITION, 250, E, V), c);
    EXPECT_EQ(BeregnRullesenter(c, 0, 8, 250, E, V), c);
}

TEST(Visningsregning, WheelAndDragZoom) {
    EXPECT_NEAR(HjulFaktor(120), 1.189207115, kTight);
    EXPECT_NEAR(HjulFaktor(480), 2.0, kExact);
    EXPECT_NEAR(HjulFaktor(-120), 1.0 / 1.189207115, kTight);
    EXPECT_NEAR(DraZoomFaktor(100), 1.5, kExact);
    EXPECT_NEAR(DraZoomFaktor(-100), 0.5, kExact);
    EXPECT_NEAR(DraZoomFaktor(0), 1.0, kExact);
    // The world point under the pointer stays under it.
    const XYMaalestokk s(0.01, 0.02), ny(0.02, 0.04);
    const Punkt C{100, 100}, P{110, 90};
    const Punkt nyC = HjulSenter(C, P, s, ny);
    EXPECT_NEAR((P.x - nyC.x) * ny.x.verdi, (P.x - C.x) * s.x.verdi, kExact);
    EXPECT_NEAR((P.y - nyC.y) * ny.y.verdi, (P.y - C.y) * s.y.verdi, kExact);
}

TEST(Visningsregning, PixelMovesKeepWholePixels) {
    // 0.1 mm per logical unit, 2.6458 units per pixel: paper metres per pixel.
    const double ex = 2.6458333 / 10000, ey = -2.6458333 / 10000;
    const XYMaalestokk s(0.01, 0.01);
    int fx = 0, fy = 0;
    // Less than a pixel: nothing.
    Vektor v = PikselFlytt(Vektor{0.02, -0.02}, s, ex, ey, &fx, &fy);
    EXPECT_EQ(fx, 0);
    EXPECT_EQ(fy, 0);
    EXPECT_EQ(v, (Vektor{0, 0}));
    // 10.5 pixels to the right and up: 10 pixels, y counted downwards.
    v = PikselFlytt(Vektor{10.5 * ex / 0.01, 10.5 * -ey / 0.01}, s, ex, ey, &fx, &fy);
    EXPECT_EQ(fx, 10);
    EXPECT_EQ(fy, -10);
    EXPECT_NEAR(v.x, 10 * ex / 0.01, kExact);
    EXPECT_NEAR(v.y, 10 * -ey / 0.01, kExact);
}

}  // namespace
