// The road-profile drawer on the recording DC: pavement layers painted from the
// lowest to the wearing course, the formation level, the chamfered kerbs with
// their rules, no road outside the construction extent, and its persistent form
// with every older version.

#include "cross_section/ui/draw/VegprofilTegner.h"
#include "tests/cross_section/model/road_profile/RoadFixture.h"
#include "tests/cross_section/ui/draw/DrawerTestSupport.h"
#include "tests/support/PslText.h"

#include "core/persistent/Errors.h"

#include <algorithm>

using namespace roadtest;
using cstest::RecordingWorld;
using cstest::Shapes;
using testsupport::PslOf;
using testsupport::ReadPslInto;
using Kind = platform::RecordedCall::Kind;

namespace {

constexpr platform::Colour kFarger[5] = {platform::RGB(10, 0, 0), platform::RGB(11, 0, 0), platform::RGB(12, 0, 0),
                                         platform::RGB(13, 0, 0), platform::RGB(14, 0, 0)};

class VegprofilTegnerTest : public RoadTest {
protected:
    Vegprofil& Profil() {
        if (p.profiler.empty()) p.LeggTilProfil(100, Flat(99.0));
        return p.Profil(0);
    }
    VegprofilTegner Tegner() {
        VegprofilTegner t(&Profil());
        for (int k = 0; k < 5; ++k) t.Lagtegner(k).fyll = Fyll(kFarger[k]);
        return t;
    }
    const WorldBox R{-20, 90, 20, 110};
};

}  // namespace

TEST_F(VegprofilTegnerTest, PavementFromTheLowestLayerUpThenFormationLevel) {
    VegprofilTegner t = Tegner();
    ASSERT_TRUE(Profil().Beregn());
    RecordingWorld w;
    t.Tegn(w.dc, R);
    std::vector<platform::Colour> farger;
    for (const auto& c : w.rec.callsOf(Kind::PaintRgn)) farger.push_back(c.brush.colour);
    // Layers 2 and 4 have no thickness and paint nothing; the carriageway's 3, 1, 0
    // in that order, and every part ends with its wearing course.
    ASSERT_GE(farger.size(), 3u) << w.rec.describeAll();
    EXPECT_EQ(std::vector<platform::Colour>(farger.begin(), farger.begin() + 3),
              (std::vector<platform::Colour>{kFarger[3], kFarger[1], kFarger[0]}));
    EXPECT_EQ(farger.back(), kFarger[0]);
    // The region of the carriageway's wearing course: its top at the road surface.
    const auto dekke = w.rec.callsOf(Kind::PaintRgn)[2];
    ASSERT_FALSE(dekke.polygons.empty());
    int topp = -1000000, bunn = 1000000;
    for (const auto& poly : dekke.polygons)
        for (const auto& q : poly) {
            topp = std::max(topp, q.y);
            bunn = std::min(bunn, q.y);
        }
    EXPECT_EQ(topp, w.dc.TilEnhet({0, Profil().GiOverbygningslinje(0)->GiHoeyde(0)}).y);
    EXPECT_LT(bunn, topp);
    // Boundaries (bit 2) after the fills, then the formation level.
    EXPECT_GE(w.Polylines().size(), 3u);
    // No kerbs with the typical section's zero reveals.
    EXPECT_TRUE(w.rec.callsOf(Kind::Polygon).empty());
}

TEST_F(VegprofilTegnerTest, KerbsAreChamferedBlocksStandingOnTheirFoot) {
    p.Sett(MidtrabattBredde, 1.0);  // a median, so that its kerb exists
    p.Sett(MidtrabattKantsteinVis, 0.21);
    p.Sett(MidtrabattKantsteinHoeyde, 0.13);
    p.Sett(MidtrabattKantsteinBredde, 0.15);
    p.Sett(MidtrabattKantsteinAvfasing, 0.5);  // larger than the height: cut to it
    VegprofilTegner t = Tegner();
    Vegprofil& V = Profil();
    ASSERT_TRUE(V.Beregn());
    ASSERT_TRUE(V.HarTemapunkt(temapunkt::MidtrabattKantstein, 0));
    RecordingWorld w;
    t.Tegn(w.dc, R);
    const auto kerbs = w.rec.callsOf(Kind::Polygon);
    ASSERT_EQ(kerbs.size(), 2u) << w.rec.describeAll();
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        const auto P = V.GiTemapunkt(temapunkt::MidtrabattKantstein, side);
        // H = max(0.13, 0.21) = 0.21, foot on the theme point; d = -e points inwards.
        const double d = side == 0 ? 1.0 : -1.0;
        const std::vector<TWorldDC::Punkt> lokal{{0, 0}, {0.15, 0}, {0.15, 0.21}, {0.15, 0.21}, {0, 0}};
        std::vector<platform::Point> expected;
        for (const auto& uv : lokal) expected.push_back(w.dc.TilEnhet({P.x + d * uv.x, P.y + uv.y}));
        EXPECT_EQ(kerbs[static_cast<std::size_t>(side)].points, expected);
        EXPECT_EQ(kerbs[static_cast<std::size_t>(side)].brush.kind, platform::Brush::Kind::Hatched);
    }

    // Bit 1 clear: outlines only; reveal 0: no kerb.
    t.SettAlternativ(1, false);
    RecordingWorld omriss;
    t.Tegn(omriss.dc, R);
    for (const auto& c : omriss.rec.callsOf(Kind::Polygon)) EXPECT_EQ(c.brush.kind, platform::Brush::Kind::Null);
    p.Sett(MidtrabattKantsteinVis, 0.0);
    RecordingWorld ingen;
    t.Tegn(ingen.dc, R);
    EXPECT_TRUE(ingen.rec.callsOf(Kind::Polygon).empty());
}

TEST_F(VegprofilTegnerTest, NothingOfTheRoadOutsideTheConstructionExtent) {
    p.Sett(AvbruddAvstand, 50.0);  // the extent ends before the section at 100
    VegprofilTegner t = Tegner();
    RecordingWorld w;
    t.Tegn(w.dc, R);
    EXPECT_TRUE(w.rec.drawingCalls().empty()) << w.rec.describeAll();
}

TEST(VegprofilTegnerStreams, RoundTripAndOlderVersions) {
    VegprofilTegner t;
    t.Kantsteinpenn = Penn(platform::RGB(1, 2, 3), 4);
    t.Lagtegner(2).fyll = Fyll(platform::RGB(7, 7, 7));
    t.SettAlternativ(3, true);
    const std::string tekst = PslOf(t);
    VegprofilTegner les;
    ReadPslInto(les, tekst);
    EXPECT_EQ(PslOf(les), tekst);

    // Version 3: four layer drawers (0, 1, 3), the pipe drawer, kerb pen and fill.
    // Built from the version-4 text by dropping the drawers 2 and 4.
    // Older versions built from the version-4 text: the base object, then only the
    // drawers 0, 1 and 3, then what the version holds of the rest.
    auto eldre = [](VegprofilTegner& kilde, bool medLedninger, bool medKantstein) {
        const std::string helt = PslOf(kilde);
        const auto etterHode = helt.find('\n') + 1;
        std::string ut = "VPTG 0\n" + helt.substr(etterHode, helt.find("LATG 1") - etterHode);
        ut += PslOf(kilde.Lagtegner(0)) + PslOf(kilde.Lagtegner(1)) + PslOf(kilde.Lagtegner(3));
        if (medLedninger) ut += PslOf(kilde.Ledningstegner());
        if (medKantstein) ut += PslOf(kilde.Kantsteinpenn) + PslOf(kilde.Kantsteinfyll);
        return ut;
    };
    VegprofilTegner kilde;
    kilde.Lagtegner(2).fyll = Fyll(platform::RGB(50, 50, 50));
    kilde.Lagtegner(2).SettAlternativ(2, false);
    kilde.Kantsteinpenn = Penn(platform::RGB(3, 3, 3), 1);
    kilde.alternativer = 0b1111;  // bit 4 clear before the kerbs came

    std::string v3 = eldre(kilde, true, true);
    v3.replace(0, 6, "VPTG 3");
    VegprofilTegner a;
    ReadPslInto(a, v3);
    EXPECT_EQ(a.Lagtegner(2).fyll, Fyll(platform::RGB(128, 128, 128)));
    EXPECT_EQ(a.Lagtegner(2).alternativer & 0b1100u, 0b0100u);
    EXPECT_EQ(a.Kantsteinpenn, Penn(platform::RGB(3, 3, 3), 1));

    std::string v2 = eldre(kilde, true, false);
    v2.replace(0, 6, "VPTG 2");
    VegprofilTegner b;
    ReadPslInto(b, v2);
    EXPECT_EQ(b.Kantsteinpenn, Penn(platform::RGB(0, 0, 0), 0));
    EXPECT_EQ(b.Kantsteinfyll, Fyll(platform::HS_FDIAGONAL, platform::RGB(128, 128, 128), platform::RGB(192, 192, 192)));
    EXPECT_EQ(b.alternativer, 0b11111u);

    std::string v1 = eldre(kilde, false, false);
    v1.replace(0, 6, "VPTG 1");
    VegprofilTegner c;
    c.Ledningstegner().SettAktiv("Vannledning", false);
    ReadPslInto(c, v1);
    EXPECT_TRUE(c.Ledningstegner().Tegnere.at("Vannledning").Aktiv);
}

TEST(VegprofilTegnerStreams, WrongSubDrawerClassGivesXType) {
    VegprofilTegner t;
    std::string tekst = PslOf(t);
    // An area drawer where pavement-layer drawer 0 stands.
    const auto lag = tekst.find("LATG 1");
    const auto neste = tekst.find("LATG 1", lag + 1);
    ASSERT_NE(neste, std::string::npos);
    tekst.replace(lag, neste - lag, PslOf(TverrflateTegner()));
    try {
        ReadPslInto(t, tekst);
        FAIL() << "no XType";
    } catch (const Persistent::XType& e) {
        EXPECT_EQ(e.found(), "TVTG");
        EXPECT_EQ(e.expected(), "LATG");
    }
}
