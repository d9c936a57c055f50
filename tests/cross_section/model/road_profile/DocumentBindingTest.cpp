// The road profile on the cross-section documents: each cross-section of a station
// table made with its road profile, the profile bound to it, the terrain registered
// as one height; the profile, the quantities from the cross-section's layers and the
// construction calculation over the station table give the hand-computed cut.

#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/road_profile/CrossSectionBinding.h"
#include "cross_section/model/road_profile/ConstructionCalculation.h"
#include "cross_section/model/road_profile/Massebalanse.h"
#include "cross_section/model/road_profile/Vegprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "tests/cross_section/model/road_profile/RoadFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace roadtest;

// Outer edge of the formation level, where the ditch slope starts: kW beyond the 3.5 m roadway,
// and lower than the road edge by the cross fall over kW plus the depth kT.
constexpr double kFx = 3.5 + kW;
constexpr double kFy = kPy - (kK * kW + kT);

class DocumentBindingTest : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        p.normalprofil.SettProfilinndeling(&tabell);
        for (double s : {0.0, 20.0, 40.0}) {
            auto vp = std::make_unique<Vegprofil>(&p.normalprofil, &p.vertikal, nullptr, nullptr);
            // Take the raw pointer before vp is moved into the cross-section. The two refer to
            // each other, so the back link can only be set once the cross-section exists.
            Vegprofil* v = vp.get();
            auto t = std::make_unique<EnkeltTverrprofil>(nullptr, s, std::move(vp), nullptr, nullptr);
            v->SettTverrprofil(t.get());
            t->SettHoeydeVerdi(kTerreng, 101.0);
            std::unique_ptr<Tverrprofil> tt = std::move(t);
            unsigned i = 0;
            ASSERT_TRUE(tabell.Tilfoey(tt, i));
            profiler.push_back(v);
        }
    }

    Profilinndeling tabell{nullptr, nullptr};
    // Built from tabell, which must therefore stay declared before it.
    StationTableView tabellVisning{tabell};
    // Non-owning, in station order; each profile belongs to its cross-section.
    std::vector<Vegprofil*> profiler;
};

TEST_F(DocumentBindingTest, TheRoadProfileOfACrossSectionDocument) {
    Vegprofil& v = *profiler[1];
    ASSERT_TRUE(v.Beregn()) << v.GiFeilmelding();
    EXPECT_EQ(v.GiTverrprofil(), &tabell.Element(1));
    EXPECT_DOUBLE_EQ(v.GiProfilnummer(), 20.0);
    // Walk outwards on one side: the ditch slope goes 1.0 out and 0.5 down to B, the bottom runs
    // 0.5 to X, and the back slope climbs 1:2 until it meets the terrain at 101.
    const double Bx = kFx + 1.0, By = kFy - 0.5, Xx = Bx + 0.5, Ex = Xx + (101 - By) / 0.5;
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Groefteskraaning, 1), Bx, By));
    // Side 0 is the left one, so its offsets are negative.
    EXPECT_TRUE(Naer(v.GiTemapunkt(temapunkt::Terrengskjaering, 0), -Ex, 101));
    EXPECT_EQ(tabellVisning.GiVegprofil(1), &v);
    EXPECT_NE(tabellVisning.GiLag(1, 0), nullptr);
}

TEST_F(DocumentBindingTest, QuantitiesAndConstructionOverTheStationTable) {
    const double Bx = kFx + 1.0, By = kFy - 0.5, Xx = Bx + 0.5, Ex = Xx + (101 - By) / 0.5;
    const double f0 = 100 - kT, f1 = f0 - 3.5 * kK;
    // Area between terrain and formation level on one side, as trapezoids under the roadway, the
    // pavement slope, the ditch slope and the ditch bottom, then the back slope's triangle.
    const double side = 3.5 * (101 - (f0 + f1) / 2) + kW * (101 - (f1 + kFy) / 2) + 1.0 * (101 - (kFy + By) / 2) +
                        0.5 * (101 - By) + (101 - By) * (Ex - Xx) / 2;
    // Zero curvature and a 20 m length of influence, so the volume is simply both sides' area
    // times 20.
    const auto m = Massebalanse::BeregnMengderIProfil(Massebalanse::ProfilData(1, tabellVisning, 0.0, 20.0));
    EXPECT_NEAR(m[2], 2 * side * 20, 1e-6);
    EXPECT_NEAR(m[0], 0.0, 1e-9);

    ConstructionCalculation k(tabellVisning, p.horisontal, p.normalprofil);
    // ErBeregnet runs the calculation itself when needed; there is no separate Beregn call.
    ASSERT_TRUE(k.ErBeregnet()) << k.GiFeilmelding();
    // The extent 0..40: 10 + 20 + 10 metres of the same cut.
    EXPECT_NEAR(k.GiMengder()[2], 2 * side * 40, 1e-6);
    ASSERT_EQ(k.GiKurver().size(), 47u);
    // Theme 17 on side 1: one point for each of the three stations, with none inserted between
    // them.
    EXPECT_EQ(k.GiKurver()[24 + 17].punkter.size(), 3u);
}

}  // namespace
