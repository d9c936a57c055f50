// The construction calculation: the 47 curves in order, the extent taken inclusive,
// densification on curves only, the base-data checks, a failure that leaves no
// partial list, the project calculation with its two flags and its progress, and the
// change messages that invalidate exactly the road profiles they reach.

#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "cross_section/model/road_profile/ConstructionCalculation.h"
#include "cross_section/model/road_profile/Vegprofil.h"
#include "tests/cross_section/model/road_profile/RoadFixture.h"
#include "toolkit/busy/Busy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace roadtest;

// A straight 0..100 and an arc of radius 100 from 100 to 300, with cross-sections at
// 0 and 40 on the straight and 120 and 160 on the arc.
class ConstructionCalculationTest : public RoadTest {
protected:
    void LeggHorisontal() override {
        p.horisontal.LeggTil(std::make_unique<hkurv::Rettlinje>(hkurv::Point(0, 0), hkurv::Point(0, 0), 0, 100));
        p.horisontal.LeggTil(
            std::make_unique<hkurv::Sirkelbue>(hkurv::Point(0, 0), hkurv::Point(0, 0), 100, 300, 100.0));
        p.horisontal.BeregnKoordinater(hkurv::Point(0, 0), hkurv::Vector(0, 1));
    }
    void SetUp() override {
        RoadTest::SetUp();
        for (double s : {0.0, 40.0, 120.0, 160.0}) p.LeggTilProfil(s, Flat(101));
    }

    ConstructionCalculation k{p, p.horisontal, p.normalprofil};
};

TEST_F(ConstructionCalculationTest, FortySevenCurvesInOrder) {
    k.BeregnKonstruksjon(false);
    const auto& kurver = k.GiKurver();
    ASSERT_EQ(kurver.size(), 47u);
    EXPECT_EQ(kurver[0].temaindeks, 23);
    EXPECT_EQ(kurver[0].side, 0);
    for (int i = 0; i <= 22; ++i) {
        EXPECT_EQ(kurver[static_cast<std::size_t>(1 + i)].temaindeks, i);
        EXPECT_EQ(kurver[static_cast<std::size_t>(1 + i)].side, 0);
        EXPECT_EQ(kurver[static_cast<std::size_t>(24 + i)].temaindeks, i);
        EXPECT_EQ(kurver[static_cast<std::size_t>(24 + i)].side, 1);
    }
    // Without densification one point per cross-section, placed in plan at its offset.
    const auto& h4 = kurver[24 + 4];
    ASSERT_EQ(h4.punkter.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const double s = p.GiProfilnummer(static_cast<unsigned>(i));
        const auto q = p.horisontal.GiKoordinat(s, 3.5);
        EXPECT_NEAR(h4.punkter[i].x, q.x, 1e-9);
        EXPECT_NEAR(h4.punkter[i].y, q.y, 1e-9);
        EXPECT_NEAR(h4.punkter[i].z, kPy, 1e-9);
    }
}

TEST_F(ConstructionCalculationTest, DensifiesOnlyWhereTheAlignmentCurves) {
    k.BeregnKonstruksjon(true);
    const auto& cl = k.GiKurver()[0].punkter;
    // 0-40 straight: none; 40-120 (curvature 0.01 at 120): step 5, 15 points;
    // 120-160 on the arc: q = 40, 20, 10, 5 -> seven points.
    ASSERT_EQ(cl.size(), 4u + 15u + 7u);
    const auto q = p.horisontal.GiKoordinat(125.0, 0.0);
    const std::size_t i125 = 2 + 15 + 1;
    EXPECT_NEAR(cl[i125].x, q.x, 1e-9);
    EXPECT_NEAR(cl[i125].y, q.y, 1e-9);
    // Offsets and heights are interpolated between the two cross-sections.
    const auto& h22 = k.GiKurver()[24 + 22].punkter;
    const double m0 = p.Profil(2).GiTemapunkt(temapunkt::Terrengskjaering, 1).x;
    const double m1 = p.Profil(3).GiTemapunkt(temapunkt::Terrengskjaering, 1).x;
    const auto r = p.horisontal.GiKoordinat(125.0, m0 + 5 * (m1 - m0) / 40);
    EXPECT_NEAR(h22[i125].x, r.x, 1e-9);
    EXPECT_NEAR(h22[i125].y, r.y, 1e-9);
}

// The step of the densification: the stretch halved until the direction turns by no
// more than 3 degrees over a step, but into no more than kMaksFortetting steps: a
// cross-section far beyond the road on a curve gives 16,384 points, not millions.
TEST(ConstructionDensification, StepsTurnByThreeDegreesAtMostUpToTheCap) {
    using C = ConstructionCalculation;
    const struct {
        double L, K, steg;
    } tilfeller[] = {
        {80, 0.01, 5},               // 80 / 16: 0.05 rad over 5 m
        {40, 0.01, 5},
        {100, 1e-9, 100},            // nearly straight: one step
        {1e6, 0.01, 1e6 / 16384},    // far beyond the road: the cap, not 3.8 m
        {1e6, 1.0, 1e6 / 16384},     // a radius of 1 m: the cap, not 0.03 m
        {1e5, 1e3, 1e5 / 16384},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(testing::Message() << t.L << " " << t.K);
        const double steg = C::Steglengde(t.L, t.K);
        EXPECT_EQ(steg, t.steg);
        EXPECT_LE(t.L / steg, C::kMaksFortetting);
        EXPECT_TRUE(steg * t.K <= C::kVinkeltoleranse || t.L / steg == C::kMaksFortetting);
    }
}

TEST_F(ConstructionCalculationTest, TheExtentIsInclusiveAndNotDensifiedBeyondItsEnd) {
    p.normalprofil.SettUtstrekningsmodus(UtstrekningAvgrenset);
    p.normalprofil.SettUtstrekning(40, 120);
    k.BeregnKonstruksjon(true);
    EXPECT_EQ(k.GiKurver()[0].punkter.size(), 2u + 15u);
}

TEST_F(ConstructionCalculationTest, MissingBaseDataIsRefused) {
    const std::string tekst = "Parsell::BeregnKonstruksjon: Grunnlagsdata er ikke ok.";
    {
        p.normalprofil.SettUtstrekningsmodus(UtstrekningIngen);
        try {
            k.BeregnKonstruksjon(true);
            FAIL() << "no extent accepted";
        } catch (const Beregning::XError& e) {
            EXPECT_EQ(e.what(), tekst);
        }
        // The project calculation still succeeds: zero quantities, no construction.
        EXPECT_TRUE(k.Beregn());
        EXPECT_FALSE(k.ErKonstruksjonFerdig());
        EXPECT_EQ(k.GiMengder(), Massebalanse::Mengder());
        EXPECT_TRUE(k.GiKurver().empty());
        p.normalprofil.SettUtstrekningsmodus(UtstrekningAutomatisk);
    }
    {
        ProjectFixture q;
        q.horisontal.LeggTil(std::make_unique<hkurv::Klotoide>(hkurv::Point(0, 0), hkurv::Point(0, 0), 0, 50, 0.0,
                                                                200.0, 100.0));
        q.LeggTilProfil(10, Flat(101));
        ConstructionCalculation kq(q, q.horisontal, q.normalprofil);
        try {
            kq.BeregnKonstruksjon(true);
            FAIL() << "clothoid accepted";
        } catch (const Beregning::XError& e) {
            EXPECT_EQ(e.what(), tekst);
        }
    }
}

TEST_F(ConstructionCalculationTest, AFailedConstructionLeavesNoPartialList) {
    k.BeregnKonstruksjon(true);
    ASSERT_EQ(k.GiKurver().size(), 47u);
    p.Grunn(2).FjernFlate(FlateTerreng);
    p.Ugyldiggjoer();
    try {
        k.BeregnKonstruksjon(true);
        FAIL() << "a road profile that does not calculate was accepted";
    } catch (const Beregning::XError& e) {
        EXPECT_EQ(std::string(e.what()), "BeregnKurve: Vegprofil vp1");
    }
    EXPECT_TRUE(k.GiKurver().empty());
}

TEST_F(ConstructionCalculationTest, ProjectCalculationSumsQuantitiesThenBuildsTheConstruction) {
    ASSERT_TRUE(k.ErBeregnet()) << k.GiFeilmelding();
    EXPECT_TRUE(k.ErMengderFerdig());
    EXPECT_TRUE(k.ErKonstruksjonFerdig());
    EXPECT_EQ(k.GiKurver().size(), 47u);
    Massebalanse::Mengder sum;
    for (unsigned i = 0; i < 4; ++i)
        sum += Massebalanse::BeregnMengderIProfil(Massebalanse::ProfilData(i, p, p.horisontal, 0, 160));
    for (std::size_t i = 0; i < Massebalanse::Mengder::kAntall; ++i) EXPECT_NEAR(k.GiMengder()[i], sum[i], 1e-9) << i;
    EXPECT_GT(k.GiMengder()[2], 0.0);
}

TEST_F(ConstructionCalculationTest, AFailingQuantityStepLeavesNoPartialTotalsAndKeepsItsCause) {
    ASSERT_TRUE(k.Beregn());
    p.Grunn(3).FjernFlate(FlateTerreng);
    p.Ugyldiggjoer();
    k.Ugyldiggjoer();
    EXPECT_FALSE(k.Beregn());
    EXPECT_FALSE(k.ErMengderFerdig());
    EXPECT_FALSE(k.ErKonstruksjonFerdig());
    EXPECT_EQ(k.GiMengder(), Massebalanse::Mengder());
    EXPECT_NE(k.GiFeilmelding().find("Vegprofil::HarTemapunkt"), std::string::npos) << k.GiFeilmelding();
}

class Opptak : public tkl::busy::Observer {
public:
    void Started() override {}
    void MessageChanged(std::string text) override { meldinger.push_back(tkl::busy::CurrentMessage()); (void)text; }
    void ProgressChanged(int) override {}
    void Finished() override {}
    std::vector<std::string> meldinger;
};

TEST_F(ConstructionCalculationTest, ProgressNamesTheTwoSteps) {
    Opptak opptak;
    ASSERT_TRUE(k.Beregn());
    const auto har = [&](const std::string& m) {
        return std::find(opptak.meldinger.begin(), opptak.meldinger.end(), m) != opptak.meldinger.end();
    };
    EXPECT_TRUE(har("Beregning (mengder)"));
    EXPECT_TRUE(har("Beregning (konstruksjon)"));
}

// Sends the change messages the way the model parts do.
class Avsender : public Komponent {
public:
    Avsender() : Komponent(true, true) {}
};

TEST_F(ConstructionCalculationTest, ATypicalSectionChangeOverARangeRecomputesExactlyTheProfilesInIt) {
    for (unsigned i = 0; i < 4; ++i) ASSERT_TRUE(p.Profil(i).Beregn());
    Avsender a;
    NormalprofilEndring m(40, 120);
    a.Send(m);
    EXPECT_TRUE(p.Profil(0).IsCalculated());
    EXPECT_FALSE(p.Profil(1).IsCalculated());
    EXPECT_FALSE(p.Profil(2).IsCalculated());
    EXPECT_TRUE(p.Profil(3).IsCalculated());

    for (unsigned i = 0; i < 4; ++i) ASSERT_TRUE(p.Profil(i).Beregn());
    TverrprofilEndring t(160, 500, nullptr);
    a.Send(t);
    EXPECT_FALSE(p.Profil(3).IsCalculated());
    EXPECT_TRUE(p.Profil(2).IsCalculated());

    ASSERT_TRUE(p.Profil(3).Beregn());
    LagskilleEndring l(nullptr, 0, -5, 5);
    a.Send(l);
    EXPECT_FALSE(p.Profil(0).IsCalculated());
    EXPECT_TRUE(p.Profil(1).IsCalculated());
}

// A road built in memory goes at a cost that grows with the number of its
// cross-sections, not with its square: what goes of one cross-section (its road
// profile with its parts, its layers and their boundaries) is told to the components
// outside the cross-sections, not to the parts of every other one. The going-away
// messages offered are counted, for roads of n and 4n cross-sections.
TEST(RoadTeardown, GoingAwayOffersGrowWithTheNumberOfCrossSections) {
    const auto tilbud = [](int antall) {
        auto p = std::make_unique<ProjectFixture>();
        p->SettVertikal({Punkt(-1000, 100), Punkt(2000, 100)});
        p->SettRettlinje(0, 10.0 * antall);
        p->Sett(KjoerebaneBredde, 3.5);
        for (int i = 0; i < antall; ++i) {
            auto& g = p->LeggTilProfil(10.0 * i, Flat(101));
            g.SettFlate(FlateFjell, Flat(97));
        }
        p->LagLag();
        for (int i = 0; i < antall; ++i) EXPECT_TRUE(p->Profil(static_cast<unsigned>(i)).Beregn());
        const std::uint64_t foer = MeldingskanalImp::Instans().AntallBortfallTilbud();
        p.reset();
        return MeldingskanalImp::Instans().AntallBortfallTilbud() - foer;
    };
    const std::uint64_t faa = tilbud(10);
    const std::uint64_t mange = tilbud(40);
    ASSERT_GT(faa, 0u);
    EXPECT_LE(mange, 5 * faa) << faa << " offers for 10 cross-sections, " << mange << " for 40";
}

}  // namespace
