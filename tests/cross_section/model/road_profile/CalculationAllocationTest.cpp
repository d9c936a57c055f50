// A road profile calculated again keeps the storage of its lines and takes its working
// lists from those of the calculation before: a project calculation allocates per
// cross-section what the profile keeps, not every temporary again. What an opened
// project holds for every cross-section before its first calculation is made lean in
// the same way: a layer makes its areas when they are first asked for, and a road
// profile bound to its cross-section holds what it needs of it in place.
#include "tests/cross_section/model/road_profile/RoadFixture.h"

#include "core/registration/StartupValues.h"
#include "cross_section/model/areas/Tverrflate.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/layers/Lag.h"
#include "cross_section/model/road_profile/Vegprofil.h"
#include "tests/cross_section/model/support/TestKonstruksjonsprofil.h"
#include "tests/support/CountingNew.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <ostream>
#include <string>
#include <vector>

namespace roadtest {
namespace {

struct Tilfelle {
    std::string navn;
    std::vector<Punkt> terreng;
    double avbrudd;  // "Avbrudd, avstand" on both sides
};

void PrintTo(const Tilfelle& t, std::ostream* os) { *os << t.navn; }

class CalculationAllocationTest : public RoadTest, public ::testing::WithParamInterface<Tilfelle> {};

TEST_P(CalculationAllocationTest, TheSecondCalculationOfARoadProfileAllocatesNothing) {
    const Tilfelle& t = GetParam();
    p.Sett(AvbruddAvstand, t.avbrudd);
    p.LeggTilProfil(100, t.terreng);
    Vegprofil& v = p.Profil(0);
    ASSERT_TRUE(v.Beregn()) << v.GiFeilmelding();
    const std::vector<Punkt> planum = v.GiPlanum().GiPunkter();
    // A second profile warms the working lists in turn, as the next cross-section does.
    p.LeggTilProfil(120, t.terreng);
    ASSERT_TRUE(p.Profil(1).Beregn()) << p.Profil(1).GiFeilmelding();

    v.SettResultat(false);
    bool beregnet = false;
    EXPECT_EQ(testsupport::Allokeringer([&] { beregnet = v.Beregn(); }), 0u);
    ASSERT_TRUE(beregnet) << v.GiFeilmelding();
    // The same lines as the first time.
    const std::vector<Punkt>& igjen = v.GiPlanum().GiPunkter();
    ASSERT_EQ(igjen.size(), planum.size());
    for (std::size_t i = 0; i < planum.size(); ++i) {
        EXPECT_EQ(igjen[i].x, planum[i].x) << i;
        EXPECT_EQ(igjen[i].y, planum[i].y) << i;
    }
}

// The first calculation of a road profile makes its parts: its lines, its fifteen
// pavement layers with their areas and its theme points come in one block, and
// beside it only the point lists of the lines and the trapezoids of the areas that
// have any, so that a project's first calculation allocates little per cross-section.
TEST_P(CalculationAllocationTest, TheFirstCalculationOfARoadProfileAllocatesItsPartsInFewBlocks) {
    const Tilfelle& t = GetParam();
    p.Sett(AvbruddAvstand, t.avbrudd);
    p.LeggTilProfil(100, t.terreng);
    // The working lists warmed by a profile before it, as by the cross-section before.
    ASSERT_TRUE(p.Profil(0).Beregn()) << p.Profil(0).GiFeilmelding();
    p.LeggTilProfil(120, t.terreng);
    Vegprofil& v = p.Profil(1);
    bool beregnet = false;
    const std::uint64_t n = testsupport::Allokeringer([&] { beregnet = v.Beregn(); });
    ASSERT_TRUE(beregnet) << v.GiFeilmelding();
    // The lines (five boundary lines, the formation level, the construction line)
    // with points, and the pavement layers whose area has trapezoids.
    std::uint64_t lister = 0;
    for (int i = 0; i < 5; ++i) lister += v.GiOverbygningslinje(i)->GiPunkter().empty() ? 0 : 1;
    lister += v.GiPlanum().GiPunkter().empty() ? 0 : 1;
    // (Without points of its own the construction line is the formation level.)
    const Lagskille& k = v.GiKonstruksjonslinje();
    lister += &k == &v.GiPlanum() || k.GiPunkter().empty() ? 0 : 1;
    for (int del = 0; del < Vegprofil::kAntallDeler; ++del)
        for (int lag = 0; lag < Vegprofil::kAntallLag; ++lag)
            lister += v.GiAvgrensetLag(del, lag)->GiTverrflate().GiGeometri().empty() ? 0 : 1;
    EXPECT_EQ(n, 1u + lister);
}

INSTANTIATE_TEST_SUITE_P(
    Veger, CalculationAllocationTest,
    ::testing::Values(Tilfelle{"FillBreakFarOut", Flat(97), 1000.0},
                      Tilfelle{"CutBreakFarOut", Flat(102), 1000.0},
                      // The cut at the break adds a point to the lines it crosses.
                      Tilfelle{"FillBreakOnTheSlope", Flat(97), 6.0}),
    [](const ::testing::TestParamInfo<Tilfelle>& info) { return info.param.navn; });

struct Lagtilfelle {
    std::string navn;
    std::function<std::unique_ptr<KonstruertLag>(Konstruksjonsprofil*)> lag;
    std::string flater;  // the kinds of its areas in order: S cut, U fill or replacement, D deep, F shallow
};

void PrintTo(const Lagtilfelle& t, std::ostream* os) { *os << t.navn; }

class LayerAreasTest : public ::testing::TestWithParam<Lagtilfelle> {};

std::string Typer(const std::vector<KonstruertTverrflate*>& flater) {
    std::string s;
    for (KonstruertTverrflate* f : flater) {
        if (dynamic_cast<Skjaeringsflate*>(f))
            s += "S";
        else if (dynamic_cast<Utskiftningsflate*>(f))
            s += "U";
        else if (dynamic_cast<Dypflate*>(f))
            s += "D";
        else
            s += "F";
    }
    return s;
}

TEST_P(LayerAreasTest, ALayerMakesItsAreasWhenTheyAreFirstAskedFor) {
    cstest::TestKonstruksjonsprofil profil;
    cstest::SettPunkter(profil.planum, {{-5, 0}, {5, 0}});
    cstest::SettPunkter(profil.linje, {{-5, -1}, {5, -1}});
    std::unique_ptr<KonstruertLag> lag;
    // The layer alone: one block.
    EXPECT_EQ(testsupport::Allokeringer([&] { lag = GetParam().lag(&profil); }), 1u);
    // Invalidating it makes nothing, nor does a new profile.
    cstest::TestKonstruksjonsprofil annen;
    EXPECT_EQ(testsupport::Allokeringer([&] {
                  lag->SettResultat(false);
                  lag->SettKonstruksjonsprofil(&annen);
                  lag->SettKonstruksjonsprofil(&profil);
              }),
              0u);
    // Asked for, the areas are there, with the layer and its profile, and calculate.
    const std::vector<KonstruertTverrflate*> flater = lag->GiFlater();
    EXPECT_EQ(Typer(flater), GetParam().flater);
    for (KonstruertTverrflate* f : flater) {
        EXPECT_EQ(&f->GiLag(), static_cast<Lag*>(lag.get()));
        EXPECT_EQ(f->GiKonstruksjonsprofil(), &profil);
    }
    lag->SettOevreLagskille(cstest::Linje({{-5, 1}, {5, 1}}).release());
    lag->SettNedreLagskille(cstest::Linje({{-5, -3}, {5, -3}}).release());
    ASSERT_TRUE(lag->Beregn());
    for (KonstruertTverrflate* f : flater) EXPECT_TRUE(f->IsCalculated());
    // The same areas again, and the next invalidation reaches them.
    EXPECT_EQ(lag->GiFlater(), flater);
    lag->SettResultat(false);
    for (KonstruertTverrflate* f : flater) EXPECT_FALSE(f->IsCalculated());
}

INSTANTIATE_TEST_SUITE_P(
    Lag, LayerAreasTest,
    ::testing::Values(
        Lagtilfelle{"Air",
                    [](Konstruksjonsprofil* p) -> std::unique_ptr<KonstruertLag> {
                        return std::make_unique<UtskiftningLag>(kLuft, 0, &startup::AirMaterial(), p);
                    },
                    "U"},
        Lagtilfelle{"Soil",
                    [](Konstruksjonsprofil* p) -> std::unique_ptr<KonstruertLag> {
                        return std::make_unique<SkjaeringLag>(kJord, 0, &startup::SoilMaterial(), p);
                    },
                    "S"},
        Lagtilfelle{"MassReplacement",
                    [](Konstruksjonsprofil* p) -> std::unique_ptr<KonstruertLag> {
                        return std::make_unique<SkjaeringOgUtskiftningLag>(
                            kMasseutskiftning, 0, &startup::MassReplacementMaterial(), p);
                    },
                    "SU"},
        Lagtilfelle{"Rock",
                    [](Konstruksjonsprofil* p) -> std::unique_ptr<KonstruertLag> {
                        return std::make_unique<FjellLag>(kFjell, 0, &startup::RockMaterial(), p);
                    },
                    "SDFFF"}),
    [](const ::testing::TestParamInfo<Lagtilfelle>& info) { return info.param.navn; });

// A road profile bound to its cross-section document takes nothing more for it.
TEST(DocumentGroundTest, BindingARoadProfileToItsCrossSectionAllocatesNothing) {
    EnkeltTverrprofil t(nullptr, 100.0, nullptr, nullptr, nullptr);
    Vegprofil v(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(testsupport::Allokeringer([&] { v.SettTverrprofil(&t); }), 0u);
    EXPECT_EQ(v.GiTverrprofil(), &t);
    ASSERT_NE(v.GiGrunn(), nullptr);
    EXPECT_EQ(v.GiGrunn()->GiProfilnummer(), 100.0);
    v.SettTverrprofil(static_cast<Tverrprofil*>(nullptr));
    EXPECT_EQ(v.GiGrunn(), nullptr);
}

}  // namespace
}  // namespace roadtest
