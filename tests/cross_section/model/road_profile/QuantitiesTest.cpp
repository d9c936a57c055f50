// Quantities per cross-section: lengths of influence, the area sums, earthworks and
// pavement volumes against hand calculations, and the properties that hold for any
// terrain: cut plus fill is the integral of |terrain - formation level|, a mirrored
// cross-section gives mirrored theme points and equal quantities, and random input
// never gives NaN or a line that folds back.

#include "cross_section/model/road_profile/AreaSums.h"
#include "cross_section/model/road_profile/Massebalanse.h"
#include "cross_section/model/road_profile/Vegprofil.h"
#include "tests/cross_section/model/road_profile/RoadFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace roadtest;
using Massebalanse::Mengder;
using Massebalanse::ProfilData;

constexpr double kFx = 3.5 + kW;
constexpr double kFy = kPy - (kK * kW + kT);

// A station table of bare stations for the influence lengths.
class Stasjoner : public CrossSectionTable {
public:
    explicit Stasjoner(std::vector<double> s) : s_(std::move(s)) {}
    bool Beregn() override { return true; }
    unsigned GiAntall() const override { return static_cast<unsigned>(s_.size()); }
    double GiProfilnummer(unsigned i) const override { return s_[i]; }
    bool BeregnTverrprofil(unsigned) override { return true; }
    Vegprofil* GiVegprofil(unsigned) override { return nullptr; }
    CrossSectionGround* GiGrunn(unsigned) override { return nullptr; }

private:
    std::vector<double> s_;
};

TEST(InfluenslengdeTest, Table) {
    struct Rad {
        std::vector<double> stasjoner;
        double fra, til;
        std::vector<double> forventet;
    };
    const Rad rader[] = {
        {{0, 20, 40}, 0, 40, {10, 20, 10}},
        {{0, 20, 40}, 10, 40, {0, 20, 10}},
        // A row with no neighbour beyond a range limit counts the whole distance to it.
        {{5}, 0, 40, {40}},
        {{5, 25}, 0, 40, {15, 25}},
        {{0, 20, 40, 60}, 0, 50, {10, 20, 20, 0}},
    };
    for (const Rad& r : rader) {
        Stasjoner t(r.stasjoner);
        for (unsigned i = 0; i < t.GiAntall(); ++i)
            EXPECT_DOUBLE_EQ(Massebalanse::Influenslengde(i, t, r.fra, r.til), r.forventet[i])
                << "row " << i << " of range " << r.fra << ".." << r.til;
    }
}

TEST(InfluenslengdeTest, LengthsAddUpToTheExtent) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, 1000);
    for (int runde = 0; runde < 200; ++runde) {
        std::vector<double> s(static_cast<std::size_t>(1 + rng() % 30));
        for (double& x : s) x = u(rng);
        std::sort(s.begin(), s.end());
        double fra = u(rng), til = u(rng);
        if (fra > til) std::swap(fra, til);
        Stasjoner t(s);
        double sum = 0;
        bool noenInne = false;
        for (unsigned i = 0; i < t.GiAntall(); ++i) {
            sum += Massebalanse::Influenslengde(i, t, fra, til);
            noenInne = noenInne || (fra <= s[i] && s[i] <= til);
        }
        EXPECT_NEAR(sum, noenInne ? til - fra : 0.0, 1e-9);
    }
}

TEST(AreaSumsTest, OneTrapezoidAndTheCurvatureCorrection) {
    AreaSums a;
    a.LeggTil(0, 2, 10, 2);
    EXPECT_DOUBLE_EQ(a.areal, 20);
    EXPECT_DOUBLE_EQ(a.moment, 100);
    EXPECT_DOUBLE_EQ(a.bredde, 10);
    EXPECT_DOUBLE_EQ(a.hMoment, 50);
    EXPECT_DOUBLE_EQ(a.Volum(0, 5), 100);
    EXPECT_DOUBLE_EQ(a.Volum(0.01, 5), 95);
}

Mengder MengderFor(ProjectFixture& p, unsigned i, double L, double k = 0.0) {
    return Massebalanse::BeregnMengderIProfil(ProfilData(i, p, k, L));
}

// The pavement quantities 7..16 of the fixture's road over L, both sides, by hand:
// each layer runs parallel to the surface out to the pavement side slope and tapers
// to nothing down it (base course 2 and sub-base 2 are 0 thick).
Mengder Overbygning(double L) {
    Mengder m;
    const double u = 0.04 / (kP - kK);   // from the edge to the wearing course's bottom
    const double t1 = 0.12 / (kP - kK);  // then down to base course 1's bottom
    const double t3 = 0.40 / (kP - kK);  // then down to sub-base 1's bottom
    m[7] = 2 * (0.04 * 3.5 + 0.04 * u / 2) * L;
    m[8] = 2 * (3.5 + u) * L;
    m[9] = 2 * (0.12 * (3.5 + u) + 0.12 * t1 / 2) * L;
    m[10] = 2 * (3.5 + u + t1) * L;
    m[13] = 2 * (0.40 * (3.5 + u + t1) + 0.40 * t3 / 2) * L;
    m[14] = 2 * (3.5 + u + t1 + t3) * L;
    return m;
}

// All 37 quantities against the expected ones.
void SammenlignAlle(const Mengder& faktisk, const Mengder& forventet) {
    for (std::size_t i = 0; i < Mengder::kAntall; ++i)
        EXPECT_NEAR(faktisk[i], forventet[i], 1e-9) << "quantity " << i;
}

// The two ways the earthworks are computed: column by column from the ground
// surfaces (a cross-section without layers), and from the areas of the layers the
// program stacks on every registered cross-section (air, mass replacement, soil,
// rock). The hand calculations below hold for both.
enum class Vei { Flater, Lag };

class HandCalculationTest : public RoadTest, public ::testing::WithParamInterface<Vei> {
protected:
    Mengder Beregn(unsigned i, double L, double k = 0.0) {
        if (GetParam() == Vei::Lag) {
            p.Grunn(i).LagLag(&p.Profil(i));
            // The path under test is the one taken: each earthwork layer is there.
            EXPECT_NE(p.GiLag(i, kLuft), nullptr);
            EXPECT_NE(p.GiLag(i, kJord), nullptr);
        }
        return MengderFor(p, i, L, k);
    }
};

INSTANTIATE_TEST_SUITE_P(Veier, HandCalculationTest, ::testing::Values(Vei::Flater, Vei::Lag),
                         [](const ::testing::TestParamInfo<Vei>& info) {
                             return info.param == Vei::Lag ? "FromTheLayers" : "FromTheSurfaces";
                         });

TEST_P(HandCalculationTest, FillQuantitiesAndPavementVolumes) {
    p.LeggTilProfil(100, Flat(97));
    const Mengder m = Beregn(0, 10);
    const double Cx = kFx + (kFy - 97) / 0.5;
    const double side = 3.5 * ((100 - kT + 100 - kT - 3.5 * kK) / 2 - 97) +
                        kW * ((100 - kT - 3.5 * kK + kFy) / 2 - 97) + (kFy - 97) * (Cx - kFx) / 2;
    Mengder forventet = Overbygning(10);
    forventet[0] = 2 * side * 10;
    SammenlignAlle(m, forventet);
    // On a curve the volume is corrected by the area's first moment: symmetric, none.
    EXPECT_NEAR(MengderFor(p, 0, 10, 0.01)[0], m[0], 1e-9);
}

TEST_P(HandCalculationTest, CutQuantitiesOfADitchedCut) {
    p.LeggTilProfil(100, Flat(101));
    const Mengder m = Beregn(0, 1);
    const double Bx = kFx + 1.0, By = kFy - 0.5, Xx = Bx + 0.5, Ex = Xx + (101 - By) / 0.5;
    const double f0 = 100 - kT, f1 = f0 - 3.5 * kK;
    const double side = 3.5 * (101 - (f0 + f1) / 2) + kW * (101 - (f1 + kFy) / 2) + 1.0 * (101 - (kFy + By) / 2) +
                        0.5 * (101 - By) + (101 - By) * (Ex - Xx) / 2;
    Mengder forventet = Overbygning(1);
    forventet[2] = 2 * side;
    SammenlignAlle(m, forventet);
}

TEST_P(HandCalculationTest, RockAndSoilCutSplitAtTheRockTop) {
    auto& g = p.LeggTilProfil(100, Flat(103));
    g.SettFlate(FlateFjell, Flat(100));
    const Mengder m = Beregn(0, 1);
    const double Bx = kFx + 1.0, By = kFy - 0.5, Xx = Bx + 0.5;
    const double Rx = Xx + (100 - By) / 10, Ex = Rx + 0.5;
    const double f0 = 100 - kT, f1 = f0 - 3.5 * kK;
    const double fjell = 3.5 * (100 - (f0 + f1) / 2) + kW * (100 - (f1 + kFy) / 2) + 1.0 * (100 - (kFy + By) / 2) +
                         0.5 * (100 - By) + (100 - By) * (Rx - Xx) / 2;
    // Soil: 3 m over the rock out to the shelf's end, then the back slope's triangle.
    // Shallow blasting (depth 1.0): the rock above the formation level where it is at
    // most 1.0 thick: out to where the ditch slope reaches 99, and from where the rock
    // face passes 99 up to its top. No deep blasting.
    const double x1 = kFx + (kFy - 99) / 0.5;
    const double x2 = Xx + (99 - By) / 10;
    const double flaa = 3.5 * (100 - (f0 + f1) / 2) + kW * (100 - (f1 + kFy) / 2) +
                        (x1 - kFx) * (100 - (kFy + 99) / 2) + (Rx - x2) * 1.0 / 2;
    Mengder forventet = Overbygning(1);
    forventet[2] = 2 * (3 * Ex + 3 * 6 / 2.0);
    forventet[3] = 2 * fjell;
    forventet[5] = 2 * flaa;
    forventet[6] = 2 * (x1 + Rx - x2);
    SammenlignAlle(m, forventet);
}

TEST_P(HandCalculationTest, MassReplacementUnderAFill) {
    auto& g = p.LeggTilProfil(100, Flat(97));
    g.SettFlate(FlateMasseutskiftning, Flat(96.5));
    const Mengder m = Beregn(0, 1);
    const double Cx = kFx + (kFy - 97) / 0.5;
    const double fylling = 3.5 * ((100 - kT + 100 - kT - 3.5 * kK) / 2 - 97) +
                           kW * ((100 - kT - 3.5 * kK + kFy) / 2 - 97) + (kFy - 97) * (Cx - kFx) / 2;
    // The replaced 0.5 m under the whole construction counts as fill and as mass replacement.
    Mengder forventet = Overbygning(1);
    forventet[0] = 2 * fylling + 0.5 * 2 * Cx;
    forventet[1] = 0.5 * 2 * Cx;
    SammenlignAlle(m, forventet);
}

// Terrain falling across the road (1:10 to the left): the fill toe lies further
// out on the low side. Each side's fill is the formation level's area down to
// height 0 less the terrain's area under it, out to where the fill slope meets the
// terrain.
TEST_P(HandCalculationTest, FillOnTerrainSlopingAcrossTheRoad) {
    struct Tilfelle {
        double hoeyde;  // of the terrain at the centre line
        double fall;    // its gradient across, rising to the right
    };
    const Tilfelle tilfeller[] = {{97, 0.1}, {97.5, -0.2}, {96, 0.05}};
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(::testing::Message() << "terrain " << t.hoeyde << " sloping " << t.fall);
        const auto terreng = [&](double x) { return t.hoeyde + t.fall * x; };
        const unsigned i = p.GiAntall();
        p.LeggTilProfil(100 + i, {Punkt(-200, terreng(-200)), Punkt(200, terreng(200))});
        const Mengder m = Beregn(i, 1);
        const double f0 = 100 - kT, f1 = f0 - 3.5 * kK;
        // One side, with u the offset outwards and s the terrain's rise outwards.
        const auto side = [&](double s) {
            const double toe = (kFy - t.hoeyde + 0.5 * kFx) / (0.5 + s);
            const double formasjon = 3.5 * (f0 + f1) / 2 + kW * (f1 + kFy) / 2 +
                                     (toe - kFx) * (kFy + t.hoeyde + s * toe) / 2;
            return formasjon - (t.hoeyde * toe + s * toe * toe / 2);
        };
        Mengder forventet = Overbygning(1);
        forventet[0] = side(t.fall) + side(-t.fall);
        SammenlignAlle(m, forventet);
    }
}

// The earthworks measured column by column from the ground surfaces agree with the
// areas of the cross-section's layers (air, mass replacement, soil, rock) computed
// against the road profile.
TEST_F(RoadTest, EarthworksFromTheSurfacesAgreeWithTheLayerAreas) {
    struct Tilfelle {
        const char* navn;
        double terreng;
        double fjell;      // 0: no rock
        double masse;      // 0: no mass replacement
        double dypsprengning;
    };
    const Tilfelle tilfeller[] = {
        {"fill", 97, 0, 0, 0.5},         {"cut", 101, 0, 0, 0.5},
        {"rock with shelf", 103, 100, 0, 0.5}, {"low rock", 103, 99, 0, 0.5},
        {"deep blasting", 103, 100, 0, 1.0},   {"mass replacement", 97, 0, 96.5, 0.5},
        {"cut in mass replacement", 101, 0, 99.0, 0.5},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        ProjectFixture& q = p;
        q.Sett(DypsprengningDybde, t.dypsprengning);
        auto& g = q.LeggTilProfil(100.0 + q.GiAntall(), Flat(t.terreng));
        if (t.fjell != 0) g.SettFlate(FlateFjell, Flat(t.fjell));
        if (t.masse != 0) g.SettFlate(FlateMasseutskiftning, Flat(t.masse));
        const unsigned i = q.GiAntall() - 1;
        const Mengder flater = MengderFor(q, i, 1);
        g.LagLag(&q.Profil(i));
        const Mengder lag = MengderFor(q, i, 1);
        for (std::size_t j = 0; j < 7; ++j) EXPECT_NEAR(flater[j], lag[j], 1e-6) << "quantity " << j;
        for (std::size_t j = 7; j < Mengder::kAntall; ++j) EXPECT_EQ(flater[j], lag[j]) << "quantity " << j;
    }
}

// Piecewise linear height of a point list, for the independent integrals below.
double Lin(const std::vector<Punkt>& p, double x) {
    if (x <= p.front().x) return p.front().y;
    if (x >= p.back().x) return p.back().y;
    for (std::size_t i = 1; i < p.size(); ++i)
        if (x <= p[i].x) return p[i - 1].y + (p[i].y - p[i - 1].y) * (x - p[i - 1].x) / (p[i].x - p[i - 1].x);
    return p.back().y;
}

TEST_F(RoadTest, DeepBlastingVolumeIsTheRockBetweenFormationAndConstructionLine) {
    p.Sett(DypsprengningDybde, 1.0);
    auto& g = p.LeggTilProfil(100, Flat(103));
    g.SettFlate(FlateFjell, Flat(100));
    Vegprofil& v = p.Profil(0);
    const Mengder m = MengderFor(p, 0, 1);
    const auto c = v.GiKonstruksjonslinje().GiPunkter();
    const auto f = v.GiPlanum().GiPunkter();
    // Midpoint sums over the construction line's range.
    const int n = 200000;
    const double a = c.front().x, b = c.back().x, dx = (b - a) / n;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double x = a + (i + 0.5) * dx;
        sum += std::max(0.0, Lin(f, x) - Lin(c, x)) * dx;
    }
    EXPECT_NEAR(m[4], sum, 1e-6);
    EXPECT_GT(m[4], 1.0);
}

// Random terrain of n points across [-40, 40] between lo and hi.
std::vector<Punkt> TilfeldigTerreng(std::mt19937& rng, int n, double lo, double hi) {
    std::uniform_real_distribution<double> h(lo, hi);
    std::vector<Punkt> t;
    for (int i = 0; i < n; ++i) t.emplace_back(-40 + 80.0 * i / (n - 1), h(rng));
    return t;
}

TEST_F(RoadTest, CutPlusFillIsTheIntegralOfTheDifference) {
    std::mt19937 rng(11);
    for (int runde = 0; runde < 20; ++runde) {
        p.LeggTilProfil(100 + runde, TilfeldigTerreng(rng, 50, 96, 104));
        Vegprofil& v = p.Profil(static_cast<unsigned>(runde));
        ASSERT_TRUE(v.Beregn()) << v.GiFeilmelding();
        const Mengder m = MengderFor(p, static_cast<unsigned>(runde), 1);
        const auto f = v.GiPlanum().GiPunkter();
        const auto g = p.Grunn(static_cast<unsigned>(runde)).GiFlate(FlateTerreng)->GiPunkter();
        const int n = 400000;
        const double a = f.front().x, b = f.back().x, dx = (b - a) / n;
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            const double x = a + (i + 0.5) * dx;
            sum += std::fabs(Lin(g, x) - Lin(f, x)) * dx;
        }
        EXPECT_NEAR(m[0] + m[2], sum, 1e-4 * std::max(1.0, sum)) << "round " << runde;
    }
}

TEST_F(RoadTest, FlatTerrainAtTheFormationLevelGivesNoCutAndNoFill) {
    p.Sett(KjoerebaneTverrfall, 0.0);
    p.Sett(SidegroeftType, 0.0);
    p.Sett(SidegroeftDybde, 0.0);
    p.LeggTilProfil(100, Flat(100 - kT));
    ASSERT_TRUE(p.Profil(0).Beregn()) << p.Profil(0).GiFeilmelding();
    const Mengder m = MengderFor(p, 0, 20);
    EXPECT_NEAR(m[0], 0.0, 1e-9);
    EXPECT_NEAR(m[2], 0.0, 1e-9);
}

std::vector<Punkt> Speilet(const std::vector<Punkt>& t) {
    std::vector<Punkt> s;
    for (auto it = t.rbegin(); it != t.rend(); ++it) s.emplace_back(-it->x, it->y);
    return s;
}

TEST_F(RoadTest, MirroredInputGivesMirroredThemePointsAndEqualSides) {
    std::mt19937 rng(5);
    p.Sett(FortauBredde, 1.5);
    p.Sett(FortauKantsteinVis, 0.12);
    p.Sett(SkulderBredde, 0.75);
    for (int runde = 0; runde < 10; ++runde) {
        const auto t = TilfeldigTerreng(rng, 30, 97, 103);
        auto& a = p.LeggTilProfil(200 + 2 * runde, t);
        auto& b = p.LeggTilProfil(201 + 2 * runde, Speilet(t));
        a.SettFlate(FlateFjell, Flat(99.5));
        b.SettFlate(FlateFjell, Flat(99.5));
        const unsigned ia = p.GiAntall() - 2, ib = p.GiAntall() - 1;
        Vegprofil& va = p.Profil(ia);
        Vegprofil& vb = p.Profil(ib);
        ASSERT_TRUE(va.Beregn()) << va.GiFeilmelding();
        ASSERT_TRUE(vb.Beregn()) << vb.GiFeilmelding();
        for (int i = 0; i <= 22; ++i)
            for (int s = 0; s < 2; ++s) {
                const auto pa = va.GiTemapunkt(i, s);
                const auto pb = vb.GiTemapunkt(i, 1 - s);
                EXPECT_NEAR(pa.x, -pb.x, 1e-9) << i << "/" << s;
                EXPECT_NEAR(pa.y, pb.y, 1e-9) << i << "/" << s;
                EXPECT_EQ(va.HarTemapunkt(i, s), vb.HarTemapunkt(i, 1 - s)) << i << "/" << s;
            }
        const Mengder ma = MengderFor(p, ia, 1), mb = MengderFor(p, ib, 1);
        for (std::size_t i = 0; i < 17; ++i) EXPECT_NEAR(ma[i], mb[i], 1e-9) << i;
        for (std::size_t i = 17; i < 27; ++i) EXPECT_NEAR(ma[i], mb[i + 10], 1e-9) << i;
        // Both sidewalks are there: their wearing courses have volume and plan area.
        EXPECT_GT(ma[17], 0.0);
        EXPECT_GT(ma[18], 1.0);
        EXPECT_GT(ma[27], 0.0);
    }
}

bool ErFunksjon(const std::vector<Punkt>& v) {
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!std::isfinite(v[i].x) || !std::isfinite(v[i].y)) return false;
        if (i > 0 && !(v[i].x > v[i - 1].x)) return false;
    }
    return true;
}

TEST_F(RoadTest, RandomInputNeverGivesNaNAndLinesStayFunctions) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(0, 1);
    auto tilf = [&](double lo, double hi) { return lo + (hi - lo) * u(rng); };
    int beregnet = 0;
    for (int runde = 0; runde < 300; ++runde) {
        ProjectFixture q;
        q.SettVertikal({Punkt(-1000, 100), Punkt(2000, 100)});
        q.SettRettlinje(0, 1000);
        for (int s = 0; s < 2; ++s) {
            for (int id : {0, 11, 13, 23, 25, 28, 34, 36, 47, 54, 57}) q.Sett(id, u(rng) < 0.5 ? 0.0 : tilf(0, 2), s);
            for (int id : {1, 12, 14, 17, 24, 26, 29, 35, 37, 48, 55, 58}) q.Sett(id, tilf(-5, 5), s);
            for (int id : {7, 30, 43, 59}) q.Sett(id, u(rng) < 0.5 ? 0.0 : tilf(0, 0.2), s);
            for (int id : {8, 31, 44, 60}) q.Sett(id, tilf(0, 0.3), s);
            for (int id : {9, 32, 45, 61}) q.Sett(id, tilf(0, 0.3), s);
            for (int id : {15, 27, 38, 39, 40, 41, 42, 49, 50, 51, 52, 53, 56}) q.Sett(id, tilf(0, 0.3), s);
            for (int id : {2, 3, 4, 5, 6, 18, 19, 20, 21, 22}) q.Sett(id, tilf(0, 0.3), s);
            q.Sett(SidegroeftType, u(rng) < 0.5 ? 0.0 : 1.0, s);
            q.Sett(SidegroeftDybde, tilf(0, 1), s);
            q.Sett(SidegroeftHelling, tilf(0.1, 2), s);
            q.Sett(SidegroeftBunnBredde, tilf(0, 1), s);
            q.Sett(OverbygningHelling, tilf(0.1, 2), s);
            q.Sett(FyllingHelling, tilf(0.1, 2), s);
            q.Sett(FyllingsfotType, std::floor(tilf(0, 3)), s);
            q.Sett(SkjaeringJordHelling, tilf(0.1, 2), s);
            q.Sett(SkjaeringFjellHelling, tilf(0.1, 12), s);
            q.Sett(FjellhylleBredde, tilf(0, 1), s);
            q.Sett(DypsprengningDybde, tilf(0, 2), s);
            q.Sett(AvbruddAvstand, u(rng) < 0.3 ? tilf(0, 15) : 1000.0, s);
        }
        auto& g = q.LeggTilProfil(100, TilfeldigTerreng(rng, 50, 95, 105));
        if (u(rng) < 0.5) g.SettFlate(FlateFjell, TilfeldigTerreng(rng, 20, 93, 101));
        if (u(rng) < 0.3) g.SettFlate(FlateMasseutskiftning, TilfeldigTerreng(rng, 20, 92, 96));
        Vegprofil& v = q.Profil(0);
        if (!v.Beregn()) {
            EXPECT_NE(v.GiFeilmelding(), "") << "round " << runde;
            continue;
        }
        ++beregnet;
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(ErFunksjon(v.GiOverbygningslinje(i)->GiPunkter())) << runde << "/" << i;
        EXPECT_TRUE(ErFunksjon(v.GiPlanum().GiPunkter())) << runde;
        EXPECT_TRUE(ErFunksjon(v.GiKonstruksjonslinje().GiPunkter())) << runde;
        for (int i = 0; i <= 23; ++i)
            for (int s = 0; s < 2; ++s) {
                const auto t = v.GiTemapunkt(i, s);
                EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y)) << runde << " theme " << i;
            }
        const Mengder m = MengderFor(q, 0, 1);
        for (std::size_t i = 0; i < Mengder::kAntall; ++i) EXPECT_TRUE(std::isfinite(m[i])) << runde << " q" << i;
    }
    EXPECT_GT(beregnet, 100);
}

}  // namespace
