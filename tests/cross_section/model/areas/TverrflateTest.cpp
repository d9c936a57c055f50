// The areas of a cross-section layer: the worked examples, the 1e-4 m rule and the
// invalid geometry, pieces under 1 mm, curvature-corrected sums, and area and moment
// of random lines against a polygon integration; the construction areas against an
// independent integration of their definitions over a cross-section with zones 1
// to 3, mass replacement and rock.

#include "cross_section/model/areas/Tverrflate.h"
#include "cross_section/model/layers/Lag.h"
#include "tests/cross_section/model/support/TestKonstruksjonsprofil.h"
#include "tests/support/Tolerances.h"

#include "core/registration/StartupValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

using namespace cstest;
namespace tol = testsupport::tolerance;

namespace {

// A pavement-like layer between two lines, unbounded.
struct PlainArea {
    AvgrensetLag lag{0, 0.0, &startup::SoilMaterial(), false, false, -kUbegrenset, kUbegrenset, true};
    PlainArea(std::initializer_list<Punkt> oevre, std::initializer_list<Punkt> nedre) {
        lag.SettOevreLagskille(Linje(oevre).release());
        lag.SettNedreLagskille(Linje(nedre).release());
    }
    Tverrflate& flate() { return lag.GiTverrflate(); }
};

std::string Feil(const std::function<void()>& steg) {
    try {
        steg();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(TverrflateTest, WorkedExample) {
    PlainArea a({{0, 2}, {10, 2}}, {{0, 0}, {10, 0}});
    Tverrflate& f = a.flate();
    ASSERT_EQ(f.GiGeometri().size(), 1u);
    const Tverrflate::Trapes& t = f.GiGeometri()[0];
    EXPECT_EQ(t.p[0], (Punkt{0, 2}));
    EXPECT_EQ(t.p[1], (Punkt{0, 0}));
    EXPECT_EQ(t.p[2], (Punkt{10, 0}));
    EXPECT_EQ(t.p[3], (Punkt{10, 2}));
    EXPECT_DOUBLE_EQ(f.GiAreal(0, 1), 20.0);
    EXPECT_DOUBLE_EQ(Tverrflate::Moment(t), 100.0);
    EXPECT_DOUBLE_EQ(f.GiHorisontalBredde(0, 1), 10.0);
    EXPECT_DOUBLE_EQ(Tverrflate::HorisontaltMoment(t), 50.0);
    EXPECT_DOUBLE_EQ(f.GiAreal(0, 5), 100.0);
    EXPECT_NEAR(f.GiAreal(0.01, 5), 95.0, tol::kExact);
    EXPECT_NEAR(f.GiHorisontalBredde(0.01, 2), (10.0 - 0.01 * 50.0) * 2, tol::kExact);
}

TEST(TverrflateTest, ThinEndsCountAsZeroAndNegativeOnesAreInvalid) {
    // 0.00005 below the top at offset 10: accepted, the bottom there is the top.
    PlainArea tynn({{0, 2}, {10, 2}}, {{0, 0}, {10, 2.00005}});
    ASSERT_EQ(tynn.flate().GiGeometri().size(), 1u);
    EXPECT_EQ(tynn.flate().GiGeometri()[0].p[2], (Punkt{10, 2}));
    EXPECT_NEAR(tynn.flate().GiAreal(0, 1), 10.0, tol::kExact);

    // 0.001 below: the whole calculation fails, and every query says so.
    PlainArea ugyldig({{0, 2}, {10, 2}}, {{0, 0}, {10, 2.001}});
    const std::string ok = ": Tjenesten er ikke tilgjengelig (!ok)";
    EXPECT_EQ(Feil([&] { ugyldig.flate().GiAreal(0, 1); }), "Tverrflate::GiAreal" + ok);
    EXPECT_EQ(Feil([&] { ugyldig.flate().GiAreal(0.01, 1); }), "Tverrflate::GiAreal" + ok);
    EXPECT_EQ(Feil([&] { ugyldig.flate().GiHorisontalBredde(0, 1); }), "Tverrflate::GiHorisontalBredde" + ok);
    EXPECT_EQ(Feil([&] { ugyldig.flate().GiGeometri(); }), "Tverrflate::GiGeometri" + ok);
    EXPECT_FALSE(ugyldig.lag.Beregn());

    // Zero thickness at both ends adds nothing.
    PlainArea null({{0, 2}, {10, 2}}, {{0, 2}, {10, 2}});
    EXPECT_TRUE(null.flate().GiGeometri().empty());
    EXPECT_EQ(null.flate().GiAreal(0.01, 1), 0.0);
}

TEST(TverrflateTest, TheAreaCoversOnlyTheCommonOffsetsOfItsLines) {
    PlainArea a({{-4, 3}, {6, 3}}, {{-2, 1}, {8, 1}});
    EXPECT_DOUBLE_EQ(a.flate().GiHorisontalBredde(0, 1), 8.0);  // -2 .. 6
    EXPECT_DOUBLE_EQ(a.flate().GiAreal(0, 1), 16.0);
    a.lag.SettGrenser(0, 5);
    EXPECT_DOUBLE_EQ(a.flate().GiAreal(0, 1), 10.0);
}

TEST(TverrflateTest, SumsFollowEveryInvalidation) {
    PlainArea a({{0, 2}, {10, 2}}, {{0, 0}, {10, 0}});
    EXPECT_DOUBLE_EQ(a.flate().GiAreal(0, 1), 20.0);
    SettPunkter(*a.lag.GiEgenOevreLagskille(), {{0, 3}, {10, 3}});
    a.lag.SettResultat(false);
    EXPECT_DOUBLE_EQ(a.flate().GiAreal(0, 1), 30.0);
    EXPECT_NEAR(a.flate().GiAreal(0.01, 1), 30.0 - 0.01 * 150.0, tol::kExact);
}

// Area and first moment of random lines, against the polygon of the two lines
// integrated with the shoelace formulas.
TEST(TverrflateTest, RandomLinesMatchAPolygonIntegration) {
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> u01(0.0, 1.0);
    for (int runde = 0; runde < 200; ++runde) {
        const double x0 = -30.0 + 20.0 * u01(rng);
        const double x1 = x0 + 1.0 + 40.0 * u01(rng);
        const auto tilfeldigeX = [&](int n) {
            std::vector<double> xs{x0, x1};
            for (int i = 0; i < n; ++i) xs.push_back(x0 + (x1 - x0) * u01(rng));
            std::sort(xs.begin(), xs.end());
            return xs;
        };
        std::vector<Punkt> nedre;
        for (double x : tilfeldigeX(1 + runde % 9)) nedre.push_back({x, 0.4 * u01(rng) - 3.0 * x / 100.0});
        auto N = Linje({});
        SettPunkter(*N, nedre);
        std::vector<Punkt> oevre;
        // Tops at least 0.1 above the bottom's highest point nearby.
        for (double x : tilfeldigeX(1 + runde % 7)) oevre.push_back({x, 0.5 + 2.0 * u01(rng) - 3.0 * x / 100.0 + 0.4});
        auto U = Linje({});
        SettPunkter(*U, oevre);

        // The polygon: the top from left to right, then the bottom back.
        std::vector<Punkt> poly = oevre;
        poly.insert(poly.end(), nedre.rbegin(), nedre.rend());
        double areal2 = 0.0;
        double moment6 = 0.0;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const Punkt& p = poly[i];
            const Punkt& q = poly[(i + 1) % poly.size()];
            const double kryss = p.x * q.y - q.x * p.y;
            areal2 += kryss;
            moment6 += (p.x + q.x) * kryss;
        }
        // Clockwise: the signs turn.
        const double areal = -areal2 / 2.0;
        const double moment = -moment6 / 6.0;

        AvgrensetLag lag(0, 0.0, &startup::SoilMaterial(), false, false, -kUbegrenset, kUbegrenset, true);
        lag.SettOevreLagskille(U.release());
        lag.SettNedreLagskille(N.release());
        Tverrflate& f = lag.GiTverrflate();
        const double skala = 1.0 + std::fabs(moment);
        ASSERT_NEAR(f.GiAreal(0, 1), areal, tol::kTight * skala) << "round " << runde;
        const double k = 0.001 + 0.01 * u01(rng);
        const double L = 1.0 + 20.0 * u01(rng);
        ASSERT_NEAR(f.GiAreal(k, L), (areal - k * moment) * L, tol::kTight * skala * L) << "round " << runde;
        ASSERT_NEAR(f.GiHorisontalBredde(k, L), ((x1 - x0) - k * (x1 * x1 - x0 * x0) / 2.0) * L,
                    tol::kTight * (1.0 + x1 * x1 + x0 * x0) * L)
            << "round " << runde;
    }
}

// --- construction areas -------------------------------------------------------------------

namespace {

// A cross-section with terrain, a mass-replacement bottom and a rock top over a road
// whose formation level dips below the terrain in the middle:
//   terrain           (-30, 1)  (-10, 3)  (0, 2)  (10, -2)  (30, -1)
//   mass-repl. bottom (-30, -2) (0, -1.5) (30, -4)
//   rock top          (-30, -3) (-5, -1.8) (5, -2.2) (30, -5)
//   formation level   (-15, 0) (-12, 0) (-8, -0.5) (8, -0.5) (12, 0) (15, 0)
//     zones: 2 on [-12, -8] and [8, 12], 3 on [-8, 8], 1 elsewhere
//   construction line (-8, -2) (8, -2.4)
// Shallow-blasting depth 0.6.
struct Snitt {
    TestKonstruksjonsprofil profil;
    UtskiftningLag luft{kLuft, 0.0, &startup::AirMaterial(), &profil};
    SkjaeringOgUtskiftningLag masse{kMasseutskiftning, 0.0, &startup::MassReplacementMaterial(), &profil};
    SkjaeringLag jord{kJord, 0.0, &startup::SoilMaterial(), &profil};
    FjellLag fjell{kFjell, 0.0, &startup::RockMaterial(), &profil};

    Snitt() {
        SettPunkter(profil.planum, {{-15, 0}, {-12, 0}, {-8, -0.5}, {8, -0.5}, {12, 0}, {15, 0}});
        profil.planum.soner = {{-12, -8, 2}, {-8, 8, 3}, {8, 12, 2}};
        SettPunkter(profil.linje, {{-8, -2}, {8, -2.4}});
        profil.dybde = 0.6;
        luft.SettNedreLagskille(Uendelig({{-30, 1}, {-10, 3}, {0, 2}, {10, -2}, {30, -1}}));
        masse.SettNedreLagskille(Uendelig({{-30, -2}, {0, -1.5}, {30, -4}}));
        fjell.SettOevreLagskille(Uendelig({{-30, -3}, {-5, -1.8}, {5, -2.2}, {30, -5}}));
        masse.LeggUnder(&luft);
        jord.LeggUnder(&masse);
        fjell.LeggUnder(&jord);
    }

    static Lagskille* Uendelig(std::initializer_list<Punkt> punkter) {
        auto* l = new Lagskille(0, 0.0, false, true);
        SettPunkter(*l, punkter);
        return l;
    }
};

double H(const Skillelinje& l, double x) { return l.GiHoeyde(x); }

// The definition of an area as a thickness at each offset, integrated with the
// midpoint rule over the formation level's offsets.
double Integral(const std::function<double(double)>& tykkelse, double a, double b) {
    const int n = 300000;  // cells of 0.1 mm: every jump of a zone or of K's range on a cell edge
    const double h = (b - a) / n;
    double s = 0.0;
    for (int i = 0; i < n; ++i) s += std::max(0.0, tykkelse(a + (i + 0.5) * h));
    return s * h;
}

}  // namespace

TEST(TverrflateTest, ConstructionAreasMatchTheirDefinitions) {
    Snitt s;
    ASSERT_EQ(s.luft.ErKonsistent(), 0);
    ASSERT_EQ(s.fjell.ErKonsistent(), 0);
    ASSERT_TRUE(s.luft.Beregn());
    ASSERT_TRUE(s.masse.Beregn());
    ASSERT_TRUE(s.jord.Beregn());
    ASSERT_TRUE(s.fjell.Beregn());
    const Lagskille& T = *s.luft.GiNedreLagskille();
    const Lagskille& M = *s.masse.GiNedreLagskille();
    const Lagskille& F = *s.fjell.GiOevreLagskille();
    const Skillelinje& P = s.profil.planum;
    const Skillelinje& K = s.profil.linje;
    const auto sone = [&](double x) { return s.profil.planum.GiSone(x); };
    const auto iK = [&](double x) { return x >= -8 && x <= 8; };

    struct Tilfelle {
        const char* navn;
        Tverrflate& flate;
        std::function<double(double)> tykkelse;
    };
    const std::vector<Tilfelle> tilfeller{
        // Air (code 0): filled up to the formation level where the zone is above 0.
        {"fill", s.luft.GiUtskiftningsflate(), [&](double x) { return sone(x) > 0 ? H(P, x) - H(T, x) : 0.0; }},
        // Mass replacement: cut above the formation level, replaced below it where the
        // zone is above 1.
        {"mass cut", s.masse.GiSkjaeringsflate(), [&](double x) { return H(T, x) - std::max(H(M, x), H(P, x)); }},
        {"mass replacement", s.masse.GiUtskiftningsflate(),
         [&](double x) { return sone(x) > 1 ? std::min(H(T, x), H(P, x)) - H(M, x) : 0.0; }},
        // Soil: cut above the formation level, never replaced.
        {"soil cut", s.jord.GiSkjaeringsflate(), [&](double x) { return H(M, x) - std::max(H(F, x), H(P, x)); }},
        // Rock: cut above P; deep blasting from min(F, P) down to K; shallow blasting
        // where the rock above K is thinner than 0.6.
        {"rock cut", s.fjell.GiSkjaeringsflate(), [&](double x) { return H(F, x) - H(P, x); }},
        {"deep blasting", s.fjell.GiDypflate(),
         [&](double x) { return iK(x) ? std::min(H(F, x), H(P, x)) - H(K, x) : 0.0; }},
        {"shallow 1-1", s.fjell.GiFlaaflate11(),
         [&](double x) {
             const double k = iK(x) ? H(K, x) : H(P, x);
             return H(F, x) - k < 0.6 ? H(F, x) - k : 0.0;
         }},
        {"shallow 1-0", s.fjell.GiFlaaflate10(),
         [&](double x) {
             const double k = iK(x) ? H(K, x) : H(P, x);
             return H(F, x) - k < 0.6 && H(F, x) > H(P, x) ? H(F, x) - H(P, x) : 0.0;
         }},
        {"shallow 0-1", s.fjell.GiFlaaflate01(),
         [&](double x) {
             const double k = iK(x) ? H(K, x) : H(P, x);
             return H(F, x) - k < 0.6 ? std::min(H(F, x), H(P, x)) - k : 0.0;
         }},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        const double forventet = Integral(t.tykkelse, -15, 15);
        EXPECT_NEAR(t.flate.GiAreal(0, 1), forventet, 1e-6);
    }
    // Rock lies below the formation level everywhere here, so no rock is cut, and the
    // cross-section has some of everything else.
    EXPECT_EQ(s.fjell.GiSkjaeringsflate().GiAreal(0, 1), 0.0);
    for (Tverrflate* f : {static_cast<Tverrflate*>(&s.luft.GiUtskiftningsflate()), static_cast<Tverrflate*>(&s.masse.GiSkjaeringsflate()),
                          static_cast<Tverrflate*>(&s.masse.GiUtskiftningsflate()), static_cast<Tverrflate*>(&s.fjell.GiDypflate()),
                          static_cast<Tverrflate*>(&s.fjell.GiFlaaflate11())})
        EXPECT_GT(f->GiAreal(0, 1), 0.01);
}

TEST(TverrflateTest, AreasEndWithTheFormationLevel) {
    Snitt s;
    for (KonstruertTverrflate* f : s.masse.GiFlater()) {
        for (const Tverrflate::Trapes& t : f->GiGeometri()) {
            EXPECT_GE(t.a(), -15.0);
            EXPECT_LE(t.b(), 15.0);
        }
    }
}

TEST(TverrflateTest, SoilWhollyAboveOrBelowTheFormationLevel) {
    TestKonstruksjonsprofil profil;
    SettPunkter(profil.planum, {{-10, 0}, {10, 0}});
    SettPunkter(profil.linje, {{-10, -5}, {10, -5}});
    SkjaeringLag jord(kJord, 0, &startup::SoilMaterial(), &profil);
    jord.SettOevreLagskille(Linje({{-10, 3}, {10, 3}}).release());
    jord.SettNedreLagskille(Linje({{-10, 1}, {10, 1}}).release());
    EXPECT_DOUBLE_EQ(jord.GiSkjaeringsflate().GiAreal(0, 1), 40.0);  // the whole thickness

    SettPunkter(*jord.GiEgenOevreLagskille(), {{-10, -1}, {10, -1}});
    SettPunkter(*jord.GiEgenNedreLagskille(), {{-10, -3}, {10, -3}});
    jord.SettResultat(false);
    EXPECT_EQ(jord.GiSkjaeringsflate().GiAreal(0, 1), 0.0);
}

TEST(TverrflateTest, ReplacementRanksTheMaterialBelowTheZone) {
    // Formation level 1 above the terrain; the mass-replacement bottom 1 below it.
    TestKonstruksjonsprofil profil;
    SettPunkter(profil.planum, {{-9, 1}, {-3, 1}, {3, 1}, {9, 1}});
    profil.planum.soner = {{-9, -3, 1}, {-3, 3, 2}, {3, 9, 3}};
    SettPunkter(profil.linje, {{-9, -5}, {9, -5}});
    UtskiftningLag luft(kLuft, 0, &startup::AirMaterial(), &profil);
    SkjaeringOgUtskiftningLag masse(kMasseutskiftning, 0, &startup::MassReplacementMaterial(), &profil);
    FjellLag fjell(kFjell, 0, &startup::RockMaterial(), &profil);
    luft.SettNedreLagskille(Linje({{-9, 0}, {9, 0}}).release());
    masse.SettNedreLagskille(Linje({{-9, -1}, {9, -1}}).release());
    masse.LeggUnder(&luft);
    fjell.LeggUnder(&masse);
    fjell.SettNedreLagskille(Linje({{-9, -8}, {9, -8}}).release());  // a rock bottom, for the test

    // Air is filled everywhere (zones 1 to 3 are all above code 0).
    EXPECT_DOUBLE_EQ(luft.GiUtskiftningsflate().GiAreal(0, 1), 18.0);
    // Mass replacement (code 1) only where the zone is 2 or 3.
    EXPECT_DOUBLE_EQ(masse.GiUtskiftningsflate().GiAreal(0, 1), 12.0);
    // Rock has no replacement area at all, and is never cut here.
    EXPECT_EQ(fjell.GiSkjaeringsflate().GiAreal(0, 1), 0.0);
}

TEST(TverrflateTest, PiecesShorterThanAMillimetreAreDropped) {
    // The top crosses the formation level at 5, the bottom 0.0008 m before: the piece
    // between the two crossings adds nothing.
    TestKonstruksjonsprofil profil;
    SettPunkter(profil.planum, {{0, 0}, {10, 0}});
    SettPunkter(profil.linje, {{0, -5}, {10, -5}});
    SkjaeringLag jord(kJord, 0, &startup::SoilMaterial(), &profil);
    jord.SettOevreLagskille(Linje({{0, 1}, {10, -1}}).release());
    jord.SettNedreLagskille(Linje({{0, 1 - 0.00016}, {10, -1 - 0.00016}}).release());
    const auto& geometri = jord.GiSkjaeringsflate().GiGeometri();
    ASSERT_EQ(geometri.size(), 1u);
    EXPECT_NEAR(geometri[0].b(), 4.9992, tol::kExact);
    EXPECT_NEAR(jord.GiSkjaeringsflate().GiAreal(0, 1), 0.00016 * 4.9992, tol::kExact);
}

TEST(TverrflateTest, ShallowBlastingKeepsTheThinPart) {
    // Rock top 1.0 above the construction line at 0 and 3.0 at 10, depth 2.0.
    TestKonstruksjonsprofil profil;
    SettPunkter(profil.planum, {{0, 5}, {10, 5}});
    SettPunkter(profil.linje, {{0, 0}, {10, 0}});
    profil.dybde = 2.0;
    FjellLag fjell(kFjell, 0, &startup::RockMaterial(), &profil);
    fjell.SettOevreLagskille(Linje({{0, 1}, {10, 3}}).release());
    const auto& g = fjell.GiFlaaflate11().GiGeometri();
    ASSERT_EQ(g.size(), 1u);
    EXPECT_DOUBLE_EQ(g[0].a(), 0.0);
    EXPECT_DOUBLE_EQ(g[0].b(), 5.0);
    EXPECT_DOUBLE_EQ(fjell.GiFlaaflate11().GiAreal(0, 1), 7.5);
    // The rock lies wholly below the formation level: nothing above it, the same below.
    EXPECT_EQ(fjell.GiFlaaflate10().GiAreal(0, 1), 0.0);
    EXPECT_DOUBLE_EQ(fjell.GiFlaaflate01().GiAreal(0, 1), 7.5);
    EXPECT_DOUBLE_EQ(fjell.GiDypflate().GiAreal(0, 1), 20.0);
}

TEST(TverrflateTest, DeepBlastingSkipsStretchesItCannotTake) {
    // A rock top that dips under the construction line and comes back: deep blasting
    // takes the stretches where the rock is above the line and skips the others,
    // where the other areas fail.
    TestKonstruksjonsprofil profil;
    SettPunkter(profil.planum, {{0, 5}, {10, 5}});
    SettPunkter(profil.linje, {{0, 0}, {10, 0}});
    FjellLag fjell(kFjell, 0, &startup::RockMaterial(), &profil);
    fjell.SettOevreLagskille(Linje({{0, 1}, {4, -1}, {6, -1}, {10, 1}}).release());
    fjell.SettNedreLagskille(Linje({{0, -3}, {10, -3}}).release());
    // Split at the crossings 2 and 8: [0, 2] and [8, 10] are rock above the line.
    EXPECT_NEAR(fjell.GiDypflate().GiAreal(0, 1), 2.0, tol::kExact);
}
