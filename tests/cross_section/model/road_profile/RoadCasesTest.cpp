// Rock cut, deep blasting, the break, kerbs and thin zones, against hand calculations
// from the construction rules (numbers in the comments are those of RoadFixture.h).

#include "cross_section/model/road_profile/Vegprofil.h"
#include "tests/cross_section/model/road_profile/RoadFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace roadtest;

constexpr double kFx = 3.5 + kW;
constexpr double kFy = kPy - (kK * kW + kT);
// The deep ditch of the cut: bottom start B and end X (bottom 0.5 wide).
constexpr double kBx = kFx + 1.0;
constexpr double kBy = kFy - 0.5;
constexpr double kXx = kBx + 0.5;

double HoeydePaa(const Skillelinje& l, double x) { return l.GiHoeyde(x); }

TEST_F(RoadTest, RockFaceOfHalfAMetreOrMoreGetsAShelf) {
    auto& g = p.LeggTilProfil(100, Flat(103));
    g.SettFlate(FlateFjell, Flat(100));
    Vegprofil& v = p.Profil(0);
    ASSERT_TRUE(v.Beregn()) << v.GiFeilmelding();
    const double Rx = kXx + (100 - kBy) / 10;
    const double Ex = Rx + 0.5;
    for (int s = 0; s < 2; ++s) {
        const double d = s == 0 ? -1 : 1;
        EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Groeftebunn, s), d * kXx, kBy));
        EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Fjellskjaering, s), d * Rx, 100));
        EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Fjellhylle, s), d * Ex, 100));
        EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Terrengskjaering, s), d * (Ex + 3 / 0.5), 103));
        EXPECT_TRUE(v.HarTemapunkt(temapunkt::Fjellskjaering, s));
        EXPECT_TRUE(v.HarTemapunkt(temapunkt::Fjellhylle, s));
    }
}

TEST_F(RoadTest, RockFaceBelowHalfAMetreUsesTheSoilSlopeAndNoShelf) {
    auto& g = p.LeggTilProfil(100, Flat(103));
    g.SettFlate(FlateFjell, Flat(99));
    Vegprofil& v = p.Profil(0);
    ASSERT_TRUE(v.Beregn()) << v.GiFeilmelding();
    const double Rx = kXx + (99 - kBy) / 0.5;
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Fjellskjaering, 1), Rx, 99));
    EXPECT_FALSE(v.HarTemapunkt(temapunkt::Fjellhylle, 1));
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Terrengskjaering, 1), Rx + 4 / 0.5, 103));
}

TEST_F(RoadTest, ShelfEndingAboveTheTerrainIsPulledBackOntoIt) {
    // Terrain 101 out to 5.9, falling to 99.5 at 6.0: the shelf end (6.196, 100) lies
    // above it and is moved back horizontally to where the terrain is at 100.
    auto& g = p.LeggTilProfil(100, {Punkt(-200, 99.5), Punkt(-6.0, 99.5), Punkt(-5.9, 101), Punkt(5.9, 101),
                                    Punkt(6.0, 99.5), Punkt(200, 99.5)});
    g.SettFlate(FlateFjell, Flat(100));
    Vegprofil& v = p.Profil(0);
    ASSERT_TRUE(v.Beregn()) << v.GiFeilmelding();
    const double Rx = kXx + (100 - kBy) / 10;
    const double Ex = 5.9 + 0.1 / 1.5;
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Fjellskjaering, 1), Rx, 100));
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Fjellhylle, 1), Ex, 100));
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Terrengskjaering, 1), Ex, 100, 1e-6));
}

TEST_F(RoadTest, DeepBlastingWithItsDrainageFace) {
    p.Sett(DypsprengningDybde, 1.0);
    auto& g = p.LeggTilProfil(100, Flat(103));
    g.SettFlate(FlateFjell, Flat(100));
    Vegprofil& v = p.Profil(0);
    ASSERT_TRUE(v.Beregn()) << v.GiFeilmelding();
    const double h = 99.0 - 0.10 * kBx;  // the level at point 17
    // Drainage face from (x17, h) rising 25 %, rock line from point 18 falling 10 inwards.
    const double t = (kBy - h - 0.25 * 0.5) / 9.75;
    const double Hx = kXx - t, Hy = kBy - 10 * t;
    const auto& c = v.GiKonstruksjonslinje().GiPunkter();
    ASSERT_EQ(c.size(), 7u);
    EXPECT_TRUE(Naer(c[3], 0, 99));
    EXPECT_TRUE(Naer(c[4], kBx, h));
    EXPECT_TRUE(Naer(c[5], Hx, Hy));
    EXPECT_TRUE(Naer(c[6], kXx, kBy));
    EXPECT_TRUE(Naer(c[0], -kXx, kBy));
}

TEST_F(RoadTest, DeepBlastingInFillMeetsTheFormationLevel) {
    p.Sett(DypsprengningDybde, 0.75);
    p.LeggTilProfil(100, Flat(97));
    Vegprofil& v = p.Profil(0);
    ASSERT_TRUE(v.Beregn()) << v.GiFeilmelding();
    // Level 99.25 at the centre falling 10 % stays below the formation level (99.44
    // falling 3 %) under the pavement and meets it on the fill slope (0.5 from F).
    const double x = (kFy + 0.5 * kFx - 99.25) / (0.5 - 0.1);
    const auto& c = v.GiKonstruksjonslinje().GiPunkter();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_TRUE(Naer(c[0], -x, 99.25 - 0.1 * x));
    EXPECT_TRUE(Naer(c[2], x, 99.25 - 0.1 * x));
}

TEST_F(RoadTest, NoDeepBlastingInsideThePavement) {
    p.LeggTilProfil(100, Flat(101));
    Vegprofil& v = p.Profil(0);
    ASSERT_TRUE(v.Beregn());
    EXPECT_EQ(&v.GiKonstruksjonslinje(), static_cast<Lagskille*>(&v.GiPlanum()));
}

TEST_F(RoadTest, TheBreakCutsEveryLineAndMovesThemePointsOntoIt) {
    p.Sett(AvbruddAvstand, 3.0);
    p.LeggTilProfil(100, Flat(101));
    Vegprofil& v = p.Profil(0);
    ASSERT_TRUE(v.Beregn()) << v.GiFeilmelding();
    for (int s = 0; s < 2; ++s) {
        const double d = s == 0 ? -1 : 1;
        EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Avbrudd, s), d * 3, 100 - 0.09));
        EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Terrengskjaering, s), d * 3, 101));
        EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Kjoerebane, s), d * 3, 100 - 0.09));
        EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Overbygning, s), d * 3, 100 - 0.09));
        EXPECT_FALSE(v.HarTemapunkt(temapunkt::Kjoerebane, s));
        EXPECT_TRUE(v.HarTemapunkt(temapunkt::Avbrudd, s));
    }
    for (int i = 0; i < 5; ++i) {
        const Skillelinje& l = *v.GiOverbygningslinje(i);
        EXPECT_DOUBLE_EQ(l.GiMinX(), -3);
        EXPECT_DOUBLE_EQ(l.GiMaxX(), 3);
    }
    EXPECT_DOUBLE_EQ(v.GiPlanum().GiMaxX(), 3);
    EXPECT_NEAR(v.GiPlanum().GiPunkter().back().y, 100 - kT - 0.09, kTol);
}

TEST_F(RoadTest, ASlopeThatNeverMeetsTheGroundEndsAtTheBreak) {
    p.Sett(AvbruddAvstand, 8.0);
    p.LeggTilProfil(100, Flat(101, 7.0));
    Vegprofil& v = p.Profil(0);
    ASSERT_TRUE(v.Beregn()) << v.GiFeilmelding();
    EXPECT_TRUE(Naer(v.GiPlanum().GiPunkter().back(), 8, kBy + 0.5 * (8 - kXx)));
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Terrengskjaering, 1), 8, 101));
}

TEST_F(RoadTest, MedianKerbKeepsTheLowerLinesOutOfTheStone) {
    p.Sett(MidtrabattBredde, 1.0);
    p.Sett(MidtrabattTverrfall, 2.0);
    p.Sett(MidtrabattKantsteinVis, 0.1);
    p.Sett(MidtrabattKantsteinHoeyde, 0.15);
    p.Sett(MidtrabattKantsteinBredde, 0.2);
    p.Sett(MidtrabattRekkverksromBredde, 0.0);
    p.Sett(MidtrabattSkulderBredde, 0.0);
    p.LeggTilProfil(100, Flat(101));
    Vegprofil& v = p.Profil(0);
    ASSERT_TRUE(v.Beregn()) << v.GiFeilmelding();
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Midtrabatt, 1), 0.8, 99.984));
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::MidtrabattKantstein, 1), 1.0, 99.884));
    EXPECT_FALSE(v.HarTemapunkt(temapunkt::MidtrabattRekkverksrom, 1));
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Kjoerebane, 1), 4.5, 99.884 - 0.105));
    const Skillelinje& s0 = *v.GiOverbygningslinje(0);
    EXPECT_NEAR(HoeydePaa(s0, 0.9), 99.834, kTol);
    // Line 1 drops to the stone's bottom and rises to 0.04 below the carriageway.
    const Skillelinje& l1 = *v.GiOverbygningslinje(1);
    EXPECT_NEAR(HoeydePaa(l1, 0.9), 99.834, kTol);
    EXPECT_NEAR(HoeydePaa(l1, 1.0), 99.844, kTol);
    EXPECT_NEAR(HoeydePaa(l1, 0.5), 99.99 - 0.04, kTol);
    // The formation level lies below the stone and runs on under it.
    const Skillelinje& f = v.GiPlanum();
    EXPECT_NEAR(HoeydePaa(f, 0.9), 99.884 - kT, kTol);
    EXPECT_NEAR(HoeydePaa(f, 0.5), 99.99 - kT, kTol);
}

TEST_F(RoadTest, SidewalkKerbAndVerge) {
    p.Sett(FortauBredde, 2.0);
    p.Sett(FortauTverrfall, -3.0);
    p.Sett(FortauKantsteinVis, 0.13);
    p.Sett(FortauKantsteinHoeyde, 0.21);
    p.Sett(FortauKantsteinBredde, 0.13);
    p.Sett(FortauRabatt1Bredde, 1.0);
    p.Sett(FortauRabatt1Tverrfall, 0.0);
    p.Sett(FortauRabatt2Bredde, 0.0);
    p.Sett(FortauRabattKantsteinVis, 0.0);
    p.LeggTilProfil(100, Flat(101));
    Vegprofil& v = p.Profil(0);
    ASSERT_TRUE(v.Beregn()) << v.GiFeilmelding();
    // The kerb drops 0.08, runs flat 0.1298, rises 0.21; verge 1 is 0.87.
    const Skillelinje& s0 = *v.GiOverbygningslinje(0);
    EXPECT_NEAR(HoeydePaa(s0, 3.5001), kPy - 0.08, kTol);
    EXPECT_NEAR(HoeydePaa(s0, 3.6299), kPy - 0.08, kTol);
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::FortauKantstein, 1), 3.63, kPy + 0.13));
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::FortauRabatt1, 1), 4.5, kPy + 0.13));
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Fortau, 1), 6.5, kPy + 0.13 + 0.06));
    EXPECT_TRUE(v.HarTemapunkt(temapunkt::FortauKantstein, 1));
    EXPECT_TRUE(v.HarTemapunkt(temapunkt::FortauRabatt1, 1));
    EXPECT_FALSE(v.HarTemapunkt(temapunkt::FortauRabatt2, 1));
    EXPECT_FALSE(v.HarTemapunkt(temapunkt::FortauRabattKantstein, 1));
    EXPECT_TRUE(v.HarTemapunkt(temapunkt::Fortau, 1));
    // Line 1 drops to the stone's bottom (top 100.025 less 0.21) and rises to the verge's 0.05.
    const Skillelinje& l1 = *v.GiOverbygningslinje(1);
    EXPECT_NEAR(HoeydePaa(l1, 3.56), kPy + 0.13 - 0.21, kTol);
    EXPECT_NEAR(HoeydePaa(l1, 3.63), kPy + 0.13 - 0.05, kTol);
    // The formation level lies below the stone: it runs on and rises by the kerb.
    const Skillelinje& f = v.GiPlanum();
    EXPECT_NEAR(HoeydePaa(f, 3.6), kPy - kT, kTol);
    EXPECT_NEAR(HoeydePaa(f, 3.63), kPy + 0.13 - 0.27, kTol);
    // The pavement corner below the sidewalk's 0.27 at -3 %.
    const double w = 0.27 / 1.03;
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Overbygning, 1), 6.5 + w, kPy + 0.19 - (-0.03 * w + 0.27)));
    // The layers of the carriageway end at the kerbs, the sidewalk's from there.
    EXPECT_DOUBLE_EQ(v.GiAvgrensetLag(0, 0)->GiMaxX(), 3.63);
    EXPECT_DOUBLE_EQ(v.GiAvgrensetLag(2, 0)->GiMinX(), 3.63);
}

TEST_F(RoadTest, VergeKerbDropsTheLinesUnderItsStone) {
    p.Sett(FortauBredde, 2.0);
    p.Sett(FortauTverrfall, 0.0);
    p.Sett(FortauKantsteinVis, 0.0);
    p.Sett(FortauRabatt1Bredde, 1.0);
    p.Sett(FortauRabatt1Tverrfall, 0.0);
    p.Sett(FortauRabattKantsteinVis, 0.1);
    p.Sett(FortauRabattKantsteinHoeyde, 0.2);
    p.Sett(FortauRabattKantsteinBredde, 0.2);
    p.LeggTilProfil(100, Flat(101));
    Vegprofil& v = p.Profil(0);
    ASSERT_TRUE(v.Beregn()) << v.GiFeilmelding();
    // Verge 1 (1.0 less the kerb's 0.2) after a 1e-4 step up by the verge's wearing
    // course growth (0.05 - 0.04); the kerb ends 0.1 lower; the sidewalk is flat.
    const double y9 = kPy + 0.01 - 1e-4 * 0.0;
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::FortauRabatt1, 1), 4.3, y9));
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::FortauRabattKantstein, 1), 4.5, y9 - 0.1));
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Fortau, 1), 6.5, y9 - 0.1));
    EXPECT_TRUE(v.HarTemapunkt(temapunkt::FortauRabattKantstein, 1));
    const Skillelinje& l1 = *v.GiOverbygningslinje(1);
    EXPECT_NEAR(HoeydePaa(l1, 4.0), y9 - 0.05, kTol);
    EXPECT_NEAR(HoeydePaa(l1, 4.4), y9 - 0.2, kTol);  // the stone's bottom
    EXPECT_NEAR(HoeydePaa(l1, 5.0), y9 - 0.1 - 0.05, kTol);
}

TEST_F(RoadTest, DitchKerbEndsThePavementAtItsTop) {
    p.Sett(SidegroeftKantsteinVis, 0.15);
    p.Sett(SidegroeftKantsteinHoeyde, 0.25);
    p.Sett(SidegroeftKantsteinBredde, 0.15);
    p.LeggTilProfil(100, Flat(101));
    Vegprofil& v = p.Profil(0);
    ASSERT_TRUE(v.Beregn()) << v.GiFeilmelding();
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::GroeftKantstein, 1), 3.65, kPy + 0.15));
    // No pavement thickness below the kerb: the corner is its top, the ditch 0.5 below.
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Overbygning, 1), 3.65, kPy + 0.15));
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Groefteskraaning, 1), 4.65, kPy + 0.15 - 0.5));
    const Skillelinje& l1 = *v.GiOverbygningslinje(1);
    EXPECT_NEAR(HoeydePaa(l1, 3.6), kPy + 0.15 - 0.25, kTol);
    EXPECT_NEAR(HoeydePaa(l1, 3.65), kPy + 0.15, kTol);
}

// The worked examples of the construction rules, one row each.
TEST_F(RoadTest, WorkedExamples) {
    struct Rad {
        const char* navn;
        int id;
        double verdi;
        int tema;
        double x, y;
        bool finnes;
    };
    const Rad rader[] = {
        // Carriageway 3.5 m at 3 % from 100.000: point 4 at (3.5, 99.895).
        {"carriageway", 25, 0.0, 4, 3.5, 99.895, true},
        // A shoulder exactly 1e-4 wide whose wearing course is 0.02 thinner: skipped.
        {"1e-4 zone", 25, 1e-4, 6, 3.5, 99.895, false},
    };
    for (const Rad& r : rader) {
        SCOPED_TRACE(r.navn);
        ProjectFixture& q = p;
        q.Sett(SkulderDekkeTykkelse, 0.02);
        q.Sett(r.id, r.verdi);
        q.LeggTilProfil(100.0 + q.GiAntall(), Flat(101));
        Vegprofil& v = q.Profil(q.GiAntall() - 1);
        ASSERT_TRUE(v.Beregn()) << v.GiFeilmelding();
        EXPECT_TRUE(Naer(v.GiTemapunkt(r.tema, 1), r.x, r.y));
        EXPECT_EQ(v.HarTemapunkt(r.tema, 1), r.finnes);
    }
}

TEST_F(RoadTest, AThinnerShoulderWearingCourseStepsDownOver1e4) {
    p.Sett(SkulderBredde, 1.0);
    p.Sett(SkulderTverrfall, 3.0);
    p.Sett(SkulderDekkeTykkelse, 0.02);
    p.LeggTilProfil(100, Flat(101));
    Vegprofil& v = p.Profil(0);
    ASSERT_TRUE(v.Beregn()) << v.GiFeilmelding();
    const Skillelinje& s0 = *v.GiOverbygningslinje(0);
    EXPECT_NEAR(HoeydePaa(s0, 3.5001), kPy - 0.02 - 1e-4 * 0.03, kTol);
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Skulder, 1), 4.5, kPy - 0.02 - 0.03));
    // Line 1 is the top of base course 1 and runs on without a step.
    const Skillelinje& l1 = *v.GiOverbygningslinje(1);
    EXPECT_NEAR(HoeydePaa(l1, 4.5), kPy - 0.04 - 0.03, kTol);
}

}  // namespace
