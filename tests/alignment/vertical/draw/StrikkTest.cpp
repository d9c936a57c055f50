// The rubber band of a drag: which VPIs it copies, its drawing interval, and each
// kind of step, refused steps leaving the band at its last valid state.

#include "alignment/vertical/draw/Strikk.h"
#include "tests/alignment/vertical/support/VerticalTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>

using namespace verttest;

namespace {

void Crest_and_sag(Vertikalkurvatur& k) { Fill(k, {{0, 10, 0}, {100, 12, 2000}, {200, 11, 3000}, {300, 13, 0}}); }

}  // namespace

TEST(Strikk, CopiesUpToThreeEachSideAndSetsTheInterval) {
    Vertikalkurvatur k;
    Fill(k, {{0, 0, 0}, {100, 2, 0}, {200, 0, 0}, {300, 2, 0}, {400, 0, 0}, {500, 2, 0}, {600, 0, 0},
             {700, 2, 0}, {800, 0, 0}});
    Strikk s(k, 4);
    EXPECT_EQ(s.GiKurvatur().GiAntall(), 7u);
    EXPECT_EQ(s.GiIndeks(), 3);
    EXPECT_EQ(s.P().x, 400);
    EXPECT_EQ(s.GiFra(), 200);
    EXPECT_EQ(s.GiTil(), 600);
    Strikk first(k, 0);
    EXPECT_EQ(first.GiKurvatur().GiAntall(), 4u);
    EXPECT_EQ(first.GiFra(), -FLT_MAX);
    Strikk last(k, 8);
    EXPECT_EQ(last.GiTil(), FLT_MAX);
    EXPECT_FALSE(last.ErEndret());
    EXPECT_FALSE(last.GiKurvatur().SenderEndringer());
}

TEST(Strikk, AVpiDraggedPastItsNeighbourStaysAtTheLastValidPlace) {
    Vertikalkurvatur k;
    Crest_and_sag(k);
    Strikk s(k, 1);
    EXPECT_TRUE(s.FlyttVinkelpunkt({110, 12.2}));
    // Its curve would reach into the next VPI's curve.
    EXPECT_FALSE(s.FlyttVinkelpunkt({120, 12.5}));
    EXPECT_FALSE(s.FlyttVinkelpunkt({250, 12}));
    EXPECT_EQ(s.P().x, 110);
    EXPECT_EQ(s.P().y, 12.2);
    EXPECT_FALSE(s.FlyttVinkelpunkt({NAN, 12}));
    EXPECT_TRUE(s.ErEndret());
    // The document never moves during a drag.
    EXPECT_EQ(k.Element(1).x, 100);
}

TEST(Strikk, CurvePointsSetTheRadiusOnTheirOwnSideOnly) {
    Vertikalkurvatur k;
    Crest_and_sag(k);
    Strikk s(k, 1);
    EXPECT_FALSE(s.FlyttKurvepunkt(110, true));  // a start right of the VPI
    EXPECT_FALSE(s.FlyttKurvepunkt(90, false));
    EXPECT_TRUE(s.FlyttKurvepunkt(80, true));
    EXPECT_NEAR(s.P().GiRadius(), 2 * 20 / 0.03, 1e-9);
    EXPECT_TRUE(s.FlyttKurvepunkt(115, false));
    EXPECT_NEAR(s.P().GiRadius(), 1000, 1e-9);
}

TEST(Strikk, EqualGradientsGiveNoRadius) {
    Vertikalkurvatur k;
    Fill(k, {{0, 0, 0}, {100, 1, 0}, {200, 2, 0}});
    Strikk s(k, 1);
    EXPECT_FALSE(s.FlyttKurvepunkt(80, true));
    EXPECT_FALSE(s.EndreRadius({100, 3}, 0.2));
    EXPECT_EQ(s.P().GiRadius(), 0);
    EXPECT_FALSE(s.ErEndret());
}

TEST(Strikk, RadiusFromTheHeightBesideTheVpi) {
    Vertikalkurvatur k;
    Crest_and_sag(k);
    Strikk s(k, 1);  // crest: the handle sits below the curve
    // Pointer 0.5 m below the VPI, handle offset 0.2: e = 0.3.
    EXPECT_TRUE(s.EndreRadius({100, 11.5}, 0.2));
    EXPECT_NEAR(s.P().GiRadius(), 8 * 0.3 / (0.03 * 0.03), 1e-6);
}

TEST(Strikk, ShiftMoves) {
    Vertikalkurvatur k;
    Crest_and_sag(k);
    {
        // Right-neighbour handle of a middle VPI: stays on its right tangent.
        Strikk s(k, 2);
        EXPECT_TRUE(s.FlyttVinkelpunktLaast({150, 12}, false, {200, 11}));
        EXPECT_NEAR(s.P().x, 250, 1e-9);
        EXPECT_NEAR(s.P().y, 12, 1e-9);
        // Parallel to the right tangent: no point, the band stays.
        EXPECT_FALSE(s.FlyttVinkelpunktLaast({150, 13}, false, {200, 11}));
        EXPECT_NEAR(s.P().x, 250, 1e-9);
    }
    {
        // Selected handle of a middle VPI: stays on its left tangent.
        Strikk s(k, 1);
        // The line from the pointer to R is level at 11 and meets y = 10 + 0.02 x at 50.
        EXPECT_TRUE(s.FlyttVinkelpunktLaast({150, 11}, true, {100, 12}));
        EXPECT_NEAR(s.P().x, 50, 1e-9);
        EXPECT_NEAR(s.P().y, 11, 1e-9);
        // Parallel to the left tangent.
        EXPECT_FALSE(s.FlyttVinkelpunktLaast({150, 10}, true, {100, 12}));
    }
    {
        Strikk s(k, 3);  // the last VPI slides on its left tangent
        EXPECT_TRUE(s.FlyttVinkelpunktLaast({350, 0}, true, {300, 13}));
        EXPECT_NEAR(s.P().x, 350, 1e-9);
        EXPECT_NEAR(s.P().y, 14, 1e-9);
    }
    {
        Strikk s(k, 0);  // the first VPI slides on its right tangent
        EXPECT_TRUE(s.FlyttVinkelpunktLaast({-50, 0}, true, {0, 10}));
        EXPECT_NEAR(s.P().y, 9, 1e-9);
    }
    Vertikalkurvatur en;
    Fill(en, {{10, 10, 0}});
    Strikk s(en, 0);
    EXPECT_TRUE(s.FlyttVinkelpunktLaast({50, 99}, true, {10, 10}));
    EXPECT_EQ(s.P().x, 50);
    EXPECT_EQ(s.P().y, 10);
}

TEST(Strikk, TangentMovesParallelThroughThePointer) {
    Vertikalkurvatur k;
    Crest_and_sag(k);
    Strikk s(k, 1);
    EXPECT_TRUE(s.FlyttTangent({150, 12}));
    const Vinkelpunkt& p = s.P();
    const Vinkelpunkt& r = *s.P().GiNeste();
    EXPECT_NEAR((r.y - p.y) / (r.x - p.x), -0.01, 1e-12);
    EXPECT_NEAR(p.y + (150 - p.x) * -0.01, 12, 1e-9);
    Strikk last(k, 3);
    EXPECT_FALSE(last.FlyttTangent({350, 12}));
}
