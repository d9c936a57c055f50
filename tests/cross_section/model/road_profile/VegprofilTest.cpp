// The road profile against hand calculations from the construction rules: fill to
// the terrain, cuts with deep and shallow ditches, the ditch bottom, and the errors.

#include "cross_section/model/road_profile/Vegprofil.h"
#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "tests/cross_section/model/road_profile/RoadFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace roadtest;

// Pavement corner F on the right side.
constexpr double kFx = 3.5 + kW;
constexpr double kFy = kPy - (kK * kW + kT);

TEST_F(RoadTest, FillToTheTerrainFollowsTheFillSlopeFromThePavementCorner) {
    p.LeggTilProfil(100, Flat(97));
    Vegprofil& v = p.Profil(0);
    ASSERT_TRUE(v.Beregn()) << v.GiFeilmelding();

    const double Cx = kFx + (kFy - 97) / 0.5;
    for (int s = 0; s < 2; ++s) {
        const double d = s == 0 ? -1 : 1;
        EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Kjoerebane, s), d * 3.5, kPy));
        EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Overbygning, s), d * kFx, kFy));
        EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Terrengskjaering, s), d * Cx, 97));
        // Elements of no width take their inner neighbour and do not exist.
        EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Rekkverksrom, s), d * 3.5, kPy));
        EXPECT_FALSE(v.HarTemapunkt(temapunkt::Rekkverksrom, s));
        EXPECT_FALSE(v.HarTemapunkt(temapunkt::Midtrabatt, s));
        EXPECT_TRUE(v.HarTemapunkt(temapunkt::Kjoerebane, s));
        EXPECT_TRUE(v.HarTemapunkt(temapunkt::Overbygning, s));
        // No ditch: 17 lies on 22 and does not exist, nor do 18 to 21.
        EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Groefteskraaning, s), d * Cx, 97));
        for (int i = 17; i <= 21; ++i) EXPECT_FALSE(v.HarTemapunkt(i, s)) << i;
    }
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Senterlinje, 0), 0, 100));

    const auto& f = v.GiPlanum().GiPunkter();
    ASSERT_EQ(f.size(), 7u);
    EXPECT_TRUE(Naer(f[0], -Cx, 97));
    EXPECT_TRUE(Naer(f[1], -kFx, kFy));
    EXPECT_TRUE(Naer(f[2], -3.5, 100 - kT - 3.5 * kK));
    EXPECT_TRUE(Naer(f[3], 0, 100 - kT));
    EXPECT_TRUE(Naer(f[6], Cx, 97));

    // The surface ends where the side slope reaches the bottom of the wearing course.
    const auto& s0 = v.GiOverbygningslinje(0)->GiPunkter();
    const double u = 0.04 / (kP - kK);
    EXPECT_TRUE(Naer(s0.back(), 3.5 + u, kPy - kP * u));
    EXPECT_TRUE(Naer(s0.front(), -3.5 - u, kPy - kP * u));

    // Line 1 runs 0.04 below the surface, meets the side slope and goes down it by
    // the thickness of base course 1 below its own line.
    const auto& l1 = v.GiOverbygningslinje(1)->GiPunkter();
    const double t = 0.12 / (kP - kK);
    EXPECT_TRUE(Naer(l1.back(), 3.5 + u + t, kPy - kP * u - (t * kK + 0.12)));

    EXPECT_EQ(v.GiPlanum().GiSone(0.0), 3);
    EXPECT_EQ(v.GiPlanum().GiSone(kFx), 3);
    // Point 17 took the value of 22: the slope zone reaches the fill foot.
    EXPECT_EQ(v.GiPlanum().GiSone(kFx + 0.1), 2);
    EXPECT_EQ(v.GiPlanum().GiSone(Cx - 1e-9), 2);
    EXPECT_EQ(v.GiPlanum().GiSone(Cx + 0.1), 1);

    // The box: the formation level's ends, from the fill foot up to the crown.
    const auto o = v.GiOmraade();
    EXPECT_NEAR(o.x0, -Cx, kTol);
    EXPECT_NEAR(o.x1, Cx, kTol);
    EXPECT_NEAR(o.y0, 97, kTol);
    EXPECT_NEAR(o.y1, 100, kTol);
    const auto y = v.GiUtstrekningY(1, 2);
    EXPECT_NEAR(y.first, 100 - kT - 2 * kK, kTol);
    EXPECT_NEAR(y.second, 100 - kK, kTol);
}

TEST_F(RoadTest, CutWithADeepDitchMakesTheDitchBottomAndTheBackSlope) {
    p.LeggTilProfil(100, Flat(101));
    Vegprofil& v = p.Profil(0);
    ASSERT_TRUE(v.Beregn()) << v.GiFeilmelding();
    // Type 1: the ditch lies 0.5 below the formation level, reached by the inner slope 0.5.
    const double Bx = kFx + 1.0, By = kFy - 0.5;
    const double Xx = Bx + 0.5;
    const double Ex = Xx + (101 - By) / 0.5;
    for (int s = 0; s < 2; ++s) {
        const double d = s == 0 ? -1 : 1;
        EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Overbygning, s), d * kFx, kFy));
        EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Groefteskraaning, s), d * Bx, By));
        EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Groeftebunn, s), d * Xx, By));
        EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Terrengskjaering, s), d * Ex, 101));
        EXPECT_TRUE(v.HarTemapunkt(temapunkt::Groefteskraaning, s));
        EXPECT_TRUE(v.HarTemapunkt(temapunkt::Groeftebunn, s));
        EXPECT_FALSE(v.HarTemapunkt(temapunkt::Fjellskjaering, s));
        EXPECT_FALSE(v.HarTemapunkt(temapunkt::Fjellhylle, s));
    }
    const auto& f = v.GiPlanum().GiPunkter();
    ASSERT_EQ(f.size(), 11u);
    EXPECT_TRUE(Naer(f[5], 0, 100 - kT));
    EXPECT_TRUE(Naer(f[6], 3.5, 100 - kT - 3.5 * kK));
    EXPECT_TRUE(Naer(f[7], kFx, kFy));
    EXPECT_TRUE(Naer(f[8], Bx, By));
    EXPECT_TRUE(Naer(f[9], Xx, By));
    EXPECT_TRUE(Naer(f[10], Ex, 101));
    EXPECT_EQ(v.GiPlanum().GiSone(Bx), 2);
    EXPECT_EQ(v.GiPlanum().GiSone(Bx + 0.01), 1);
    // Exactly at the left points 16 and 17.
    EXPECT_EQ(v.GiPlanum().GiSone(v.GiTemapunkt(temapunkt::Overbygning, 0).x), 3);
    EXPECT_EQ(v.GiPlanum().GiSone(v.GiTemapunkt(temapunkt::Groefteskraaning, 0).x), 2);
}

TEST_F(RoadTest, ShallowDitchOnThePavementSlopeMovesTheCornerOntoIt) {
    p.Sett(SidegroeftType, 0.0);  // depth measured from the road edge: 0.5 < the pavement's 0.577
    p.LeggTilProfil(100, Flat(101));
    Vegprofil& v = p.Profil(0);
    ASSERT_TRUE(v.Beregn()) << v.GiFeilmelding();
    // B = P + (o / p, -o) lies on the centre side of F: F moves onto it, C just outside.
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Overbygning, 1), 4.0, kPy - 0.5));
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Groefteskraaning, 1), 4.0001000001, kPy - 0.5));
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Groeftebunn, 1), 4.5001000001, kPy - 0.5));
    // The formation level runs on its crossfall to 1e-4 before C, then to C.
    const auto& f = v.GiPlanum().GiPunkter();
    const double x = 4.0001000001 - 1e-4;
    bool funnet = false;
    for (const auto& q : f)
        if (std::fabs(q.x - x) < 1e-12) {
            funnet = true;
            EXPECT_NEAR(q.y, 100 - kT - kK * x, kTol);
        }
    EXPECT_TRUE(funnet);
}

TEST_F(RoadTest, CutWithBottomWidthZeroHasNoDitchBottomPoint) {
    p.Sett(SidegroeftBunnBredde, 0.0);
    p.LeggTilProfil(100, Flat(101));
    Vegprofil& v = p.Profil(0);
    ASSERT_TRUE(v.Beregn()) << v.GiFeilmelding();
    const double Bx = kFx + 1.0, By = kFy - 0.5;
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Groeftebunn, 1), Bx, By));
    EXPECT_FALSE(v.HarTemapunkt(temapunkt::Groeftebunn, 1));
    // The back slope starts at the end of the ditch slope.
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Terrengskjaering, 1), Bx + (101 - By) / 0.5, 101));
}

TEST_F(RoadTest, ErrorsFailTheCalculationAndKeepTheirText) {
    struct Tilfelle {
        int id;
        double verdi;
        const char* tekst;
    };
    const Tilfelle tilfeller[] = {
        {67, 0.02, "Parameter < k"},  // side slope below the 3 % crossfall
        {67, 0.03, "Parameter < k"},  // equal to the crossfall, with a pavement to carry
        {65, 0.05, "Parameter < k"},  // inner ditch slope below 0.1 in a deep ditch
        {70, 0.05, "Parameter < k"},  // back slope in soil below 0.1
        {21, -0.1, "Parameter < 0"},  // negative thickness
        {47, -0.5, "Parameter < 0"},  // negative sidewalk width
        {66, -0.5, "Parameter < 0"},  // negative ditch bottom
        {77, -1.0, "Parameter < 0"},  // negative break distance
    };
    for (std::size_t n = 0; n < std::size(tilfeller); ++n) p.LeggTilProfil(100.0 + static_cast<double>(n), Flat(101));
    int i = 0;
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.id);
        const double gammel = p.normalprofil.GiParameterVerdi(t.id, 1, 0);
        p.Sett(t.id, t.verdi, 1);
        Vegprofil& v = p.Profil(static_cast<unsigned>(i++));
        EXPECT_FALSE(v.Beregn());
        EXPECT_EQ(v.GiFeilmelding(), t.tekst);
        EXPECT_THROW(v.GiTemapunkt(temapunkt::Kjoerebane, 1), Beregning::XOK);
        EXPECT_THROW(v.HarTemapunkt(temapunkt::Kjoerebane, 1), Beregning::XOK);
        p.Sett(t.id, gammel, 1);
        EXPECT_TRUE(v.Beregn()) << v.GiFeilmelding();
    }
}

TEST_F(RoadTest, MissingTerrainAnswersFalseWithoutAnError) {
    auto& g = p.LeggTilProfil(100, Flat(101));
    g.FjernFlate(FlateTerreng);
    Vegprofil& v = p.Profil(0);
    EXPECT_FALSE(v.Beregn());
    EXPECT_EQ(v.GiFeilmelding(), "");
    EXPECT_THROW(v.GiTemapunkt(temapunkt::Senterlinje, 0), Beregning::XOK);
    const auto y = v.GiUtstrekningY(-10, 10);
    EXPECT_EQ(y.first, 1.7976931348623157e308);
    EXPECT_EQ(y.second, -1.7976931348623157e308);
}

TEST_F(RoadTest, StationOutsideTheConstructionExtentAnswersFalse) {
    p.LeggTilProfil(100, Flat(101));
    p.normalprofil.SettUtstrekningsmodus(UtstrekningAvgrenset);
    p.normalprofil.SettUtstrekning(200, 300);
    EXPECT_FALSE(p.Profil(0).Beregn());
}

// A component that notes every component it is told goes away.
class Bortfall : public Komponent {
public:
    Bortfall() : Komponent(true, false) {}
    ~Bortfall() override { Avregistrer(); }
    bool BehandleMelding(const Melding& melding) override {
        if (melding.code == kComponentGoingAway) borte.push_back(melding.sender);
        return false;
    }
    std::vector<Komponent*> borte;
};

struct Bruk {
    const char* navn;
    void (*bruk)(Vegprofil& v);
    // The going-away messages the profile's end makes: the profile's own, and one for
    // each of its five boundary lines, its formation level and its construction line
    // once they were made.
    std::size_t bortfall;
};

class VegprofilDelerTest : public RoadTest, public ::testing::WithParamInterface<Bruk> {};

// The lines and layers of a road profile are made at the first calculation or the
// first question for one of them, in the profile's own group and at its station.
TEST_P(VegprofilDelerTest, PartsAreMadeOnFirstUseWithinTheProfilesGroup) {
    Bortfall ute;
    Komponentgruppe annenGruppe;
    std::unique_ptr<Bortfall> annen;
    {
        GruppeVakt vakt(&annenGruppe);
        annen = std::make_unique<Bortfall>();
    }
    // The ground of a cross-section of the project (whose own profile stays unused).
    auto& grunn = p.LeggTilProfil(100, Flat(97));
    Komponentgruppe gruppe;
    std::unique_ptr<Vegprofil> v;
    {
        GruppeVakt vakt(&gruppe);
        v = std::make_unique<Vegprofil>(&p.normalprofil, &p.vertikal, nullptr, nullptr);
    }
    v->SettTverrprofil(&grunn);
    GetParam().bruk(*v);
    if (GetParam().bortfall > 1) {
        EXPECT_EQ(v->GiPlanum().GiProfilnummer(), 100);
        EXPECT_EQ(v->GiOverbygningslinje(4)->GiProfilnummer(), 100);
        EXPECT_EQ(v->GiAvgrensetLag(2, 3)->GiProfilnummer(), 100);
    }
    v.reset();
    EXPECT_EQ(ute.borte.size(), GetParam().bortfall);
    // The parts went inside the profile's group: another group hears nothing of them.
    EXPECT_TRUE(annen->borte.empty()) << annen->borte.size();
}

INSTANTIATE_TEST_SUITE_P(
    Vegprofil, VegprofilDelerTest,
    ::testing::Values(Bruk{"NeverUsed", [](Vegprofil&) {}, 1},
                      Bruk{"Calculated", [](Vegprofil& v) { ASSERT_TRUE(v.Beregn()) << v.GiFeilmelding(); }, 8},
                      Bruk{"FormationLevel", [](Vegprofil& v) { EXPECT_TRUE(v.GiPlanum().GiPunkter().empty()); }, 8},
                      Bruk{"ConstructionLine", [](Vegprofil& v) { v.GiKonstruksjonslinje(); }, 8},
                      Bruk{"PavementLayer", [](Vegprofil& v) { EXPECT_NE(v.GiAvgrensetLag(0, 0), nullptr); }, 8},
                      Bruk{"BoundaryLine", [](Vegprofil& v) { EXPECT_NE(v.GiOverbygningslinje(0), nullptr); }, 8}),
    [](const auto& info) { return std::string(info.param.navn); });

TEST(VegprofilNavnTest, ThemeNamesAndCodes) {
    EXPECT_EQ(Vegprofil::TemakodeNavn(0), "Midtrabatt");
    EXPECT_EQ(Vegprofil::TemakodeNavn(4), "Kj\xf8rebane");
    EXPECT_EQ(Vegprofil::TemakodeNavn(23), "CL");
    EXPECT_EQ(Vegprofil::TemakodeNavn(24), "Udefinert");
    EXPECT_EQ(Vegprofil::TemakodeNummer(24), -1);
    EXPECT_EQ(Vegprofil::TemakodeNummer(15), 3080);
    EXPECT_EQ(Vegprofil::TemakodeIndeksFraNummer(0), 23);
    EXPECT_EQ(Vegprofil::TemakodeIndeksFraNummer(4010), 17);
    EXPECT_EQ(Vegprofil::TemakodeIndeksFraNummer(7), 24);
    EXPECT_EQ(Vegprofil::TemakodeIndeks("XYZ"), 24);
    EXPECT_EQ(Vegprofil::TemakodeIndeks("Fjellhylle"), 20);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(Vegprofil::TemakodeIndeks(Vegprofil::TemakodeNavn(i)), i);
    // Storage positions run from the far left to the far right.
    EXPECT_EQ(Vegprofil::Posisjon(22, 0), 0);
    EXPECT_EQ(Vegprofil::Posisjon(23, 0), 23);
    EXPECT_EQ(Vegprofil::Posisjon(0, 1), 24);
    EXPECT_EQ(Vegprofil::Posisjon(22, 1), 46);
}

}  // namespace
