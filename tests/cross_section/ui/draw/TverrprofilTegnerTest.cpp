// The cross-section drawer on the recording DC: the three passes in their order,
// the options handed on to the layer drawers (construction areas, framing, point
// markers), the drawer list, and the persistent forms.

#include "cross_section/ui/draw/TverrprofilTegner.h"
#include "cross_section/ui/draw/VegprofilTegner.h"
#include "tests/cross_section/ui/draw/DrawerTestSupport.h"
#include "tests/cross_section/ui/draw/SectionFixture.h"
#include "tests/support/PslText.h"

#include "core/persistent/Errors.h"

using namespace cstest;
using testsupport::PslOf;
using testsupport::ReadPslInto;
using Kind = platform::RecordedCall::Kind;

namespace {

const WorldBox kR{-30, 90, 30, 105};

// The kinds of the drawing calls with runs of one kind shown once.
std::string Runs(const platform::RecordingDC& rec) {
    std::string s;
    const char* last = nullptr;
    for (const auto& c : rec.drawingCalls()) {
        const char* k = platform::kindName(c.kind);
        if (last && std::string(last) == k) continue;
        if (!s.empty()) s += ' ';
        s += k;
        last = k;
    }
    return s;
}

}  // namespace

TEST_F(SectionTest, ThreePassesInOrder) {
    ASSERT_EQ(snitt->GiAntall(), 4u);
    EnkeltTverrprofilTegner t(snitt.get());
    ASSERT_EQ(t.GiTverrprofil(), snitt.get());
    t.GiKonstruksjonsprofilTegner()->SettAlternativ(3, true);  // pipes
    RecordingWorld w;
    t.Tegn(w.dc, kR);
    // Layer fills and areas, the boundaries with their markers, then the road:
    // pavement regions, its boundaries and formation level, the kerbs, the pipe.
    EXPECT_EQ(Runs(w.rec), "PaintRgn Polyline PaintRgn Polyline Polygon Ellipse") << w.rec.describeAll();
    // The air layer's fill is cyan, the first thing painted.
    EXPECT_EQ(w.rec.callsOf(Kind::PaintRgn).front().brush.colour, platform::RGB(0, 255, 255));
}

TEST_F(SectionTest, WithoutTheConstructionNoAreaAndNoRoad) {
    EnkeltTverrprofilTegner t(snitt.get());
    t.SettAlternativ(2, false);
    RecordingWorld w;
    t.Tegn(w.dc, kR);
    // Only the four layer fills and the boundaries.
    EXPECT_EQ(w.rec.callsOf(Kind::PaintRgn).size(), 4u) << w.rec.describeAll();
    EXPECT_TRUE(w.rec.callsOf(Kind::Polygon).empty());
    EXPECT_TRUE(w.rec.callsOf(Kind::Ellipse).empty());
    // The rock drawer keeps what it was given.
    auto* fjell = dynamic_cast<FjellLagTegner*>(t.GiLagTegner(kFjell));
    ASSERT_NE(fjell, nullptr);
    EXPECT_EQ((fjell->alternativer >> 4) & 1u, 0u);
    EXPECT_EQ((fjell->alternativer >> 7) & 1u, 0u);
}

TEST_F(SectionTest, FramingEveryAreaQuadrilateral) {
    EnkeltTverrprofilTegner t(snitt.get());
    RecordingWorld uten;
    t.Tegn(uten.dc, kR);
    EXPECT_TRUE(uten.rec.callsOf(Kind::FrameRgn).empty());
    t.SettAlternativ(4, true);
    RecordingWorld med;
    t.Tegn(med.dc, kR);
    EXPECT_FALSE(med.rec.callsOf(Kind::FrameRgn).empty()) << med.rec.describeAll();
}

TEST_F(SectionTest, PointMarkersOfTheLowerBoundaries) {
    EnkeltTverrprofilTegner t(snitt.get());
    RecordingWorld w;
    t.Tegn(w.dc, kR);
    const std::size_t med = w.Polylines().size();
    // Markers by default, on the map points in view of terrain (5), mass-replacement
    // bottom (3) and rock top (3): two strokes each.
    for (int type : {kLuft, kMasseutskiftning, kJord}) {
        auto* d = t.GiLagTegner(type);
        ASSERT_NE(d, nullptr);
        d->Nedretegner().SettAlternativ(1, false);
    }
    RecordingWorld m;
    t.Tegn(m.dc, kR);
    EXPECT_EQ(m.Polylines().size() + 2 * (5 + 3 + 3), med);
}

TEST(TverrprofilTegner, DrawerListAndDefault) {
    TverrprofilTegner t;
    EXPECT_NE(dynamic_cast<KonstruertLagTegner*>(t.GiLagTegner(2)), nullptr);
    LagTegner a;
    a.fyll = Fyll(platform::RGB(1, 1, 1));
    t.SettLagTegner(2, a);
    t.SettLagTegner(0, a);
    a.fyll = Fyll(platform::RGB(2, 2, 2));
    t.SettLagTegner(2, a);
    EXPECT_EQ(t.GiLagTegner(2)->fyll, Fyll(platform::RGB(2, 2, 2)));
    EXPECT_EQ(t.GiLagTegner(0)->fyll, Fyll(platform::RGB(1, 1, 1)));
    // The list order stays the insertion order: type 2 first.
    const std::string tekst = PslOf(t);
    EXPECT_LT(tekst.find("\n2\nLATG"), tekst.find("\n0\nLATG")) << tekst;
}

TEST(TverrprofilTegner, RoundTripsAndWrongClass) {
    EnkeltTverrprofilTegner e;
    e.SettAlternativ(4, true);
    e.GiLagTegner(kFjell)->fyll = Fyll(platform::RGB(9, 8, 7));
    TverrprofilTegner t;
    const Persistent::Class* objekter[] = {&e, &t};
    for (const Persistent::Class* o : objekter) {
        SCOPED_TRACE(o->Tag());
        const std::string tekst = PslOf(*o);
        auto ny = Persistent::Master::Instance().Create(o->Tag());
        ASSERT_TRUE(ny);
        ReadPslInto(*ny, tekst);
        EXPECT_EQ(PslOf(*ny), tekst);
    }
    // A layer drawer where the construction-profile drawer stands.
    std::string tekst = PslOf(t);
    const auto kp = tekst.find("KPTG 2");
    ASSERT_NE(kp, std::string::npos);
    tekst = tekst.substr(0, kp) + PslOf(LagTegner());
    try {
        ReadPslInto(t, tekst);
        FAIL() << "no XType";
    } catch (const Persistent::XType& x) {
        EXPECT_EQ(x.found(), "LATG");
        EXPECT_EQ(x.expected(), "KPTG");
    }
}
