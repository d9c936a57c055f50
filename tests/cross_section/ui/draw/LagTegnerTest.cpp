// The layer and area drawers on the recording DC: layer polygons between their
// boundaries or the view edges, the layer's offset limits, the boundaries by bit,
// areas as one region or framed quadrilaterals, the rock rules and the painting
// order; their persistent forms with the older versions.

#include "cross_section/ui/draw/LagTegner.h"
#include "tests/cross_section/model/support/TestKonstruksjonsprofil.h"
#include "tests/cross_section/ui/draw/DrawerTestSupport.h"
#include "tests/support/PslText.h"

#include "core/persistent/Errors.h"
#include "core/registration/StartupValues.h"
#include "cross_section/model/areas/Tverrflate.h"
#include "cross_section/model/layers/Lag.h"

#include <gtest/gtest.h>

#include <string>

using namespace cstest;
using testsupport::PslOf;
using testsupport::ReadPslInto;
using Kind = platform::RecordedCall::Kind;

namespace {

// The layer starts without boundaries, so a test can leave one side out on purpose. With the
// default limits only the view and the boundaries cut the layer; a test of the limits passes its
// own.
std::unique_ptr<Lag> Jord(double minX = -kUbegrenset, double maxX = kUbegrenset) {
    return std::make_unique<Lag>(kJord, 0.0, &startup::SoilMaterial(), false, false, minX, maxX, true);
}

// Only region fills are collected, in call order, so the result is the order in which the areas
// were painted. Frames and polylines leave no entry.
std::vector<platform::Colour> PaintColours(const platform::RecordingDC& rec) {
    std::vector<platform::Colour> out;
    for (const auto& c : rec.callsOf(Kind::PaintRgn)) out.push_back(c.brush.colour);
    return out;
}

}  // namespace

TEST(LagTegner, FillsBetweenItsBoundaries) {
    auto lag = Jord();
    // release() ends the unique_ptr's ownership; from here on the test no longer frees the line.
    lag->SettOevreLagskille(Linje({{0, 2}, {4, 4}, {10, 4}}).release());
    lag->SettNedreLagskille(Linje({{0, 0}, {10, 0}}).release());
    LagTegner t(lag.get());
    t.fyll = Fyll(platform::RGB(10, 20, 30));
    RecordingWorld w;
    t.Tegn(w.dc, WorldBox{2, -10, 6, 10});
    const auto paints = w.rec.callsOf(Kind::PaintRgn);
    ASSERT_EQ(paints.size(), 1u) << w.rec.describeAll();
    // The polygon follows the upper boundary left to right and the lower one back. The view starts
    // at offset 2, between (0, 2) and (4, 4), so the height there is 2 + 2 * 2/4 = 3, giving (200,
    // 300). The bend at 4 is kept, and the cut at 6 lies on the flat part at 400.
    EXPECT_EQ(paints[0].polygons, (Shapes{{{200, 300}, {400, 400}, {600, 400}, {600, 0}, {200, 0}}}));
    EXPECT_EQ(paints[0].brush.colour, platform::RGB(10, 20, 30));
    // Bits 1 and 3 by default: the lower boundary only, after the fill.
    EXPECT_EQ(w.Order(), "PaintRgn Polyline");
    EXPECT_EQ(w.Polylines(), (Shapes{{{200, 0}, {600, 0}}}));

    // Bit 2 too: the upper boundary first.
    t.SettAlternativ(2, true);
    // A new recording, because the first one still holds the calls of the first drawing.
    RecordingWorld begge;
    t.Tegn(begge.dc, WorldBox{2, -10, 6, 10});
    // The boundaries are open lines cut at the same offsets as the fill; the vertical sides of the
    // polygon are not drawn.
    EXPECT_EQ(begge.Polylines(), (Shapes{{{200, 300}, {400, 400}, {600, 400}}, {{200, 0}, {600, 0}}}));
}

TEST(LagTegner, MissingBoundariesTakeTheViewEdges) {
    auto lag = Jord();
    lag->SettNedreLagskille(Linje({{0, 0}, {10, 0}}).release());
    LagTegner t(lag.get());
    RecordingWorld w;
    t.Tegn(w.dc, WorldBox{2, -10, 6, 10});
    const auto paints = w.rec.callsOf(Kind::PaintRgn);
    ASSERT_EQ(paints.size(), 1u);
    // Without an upper boundary the view's top at 10 closes the polygon, hence 1000.
    EXPECT_EQ(paints[0].polygons, (Shapes{{{200, 1000}, {600, 1000}, {600, 0}, {200, 0}}}));

    auto uten = Jord();
    uten->SettOevreLagskille(Linje({{0, 0}, {10, 0}}).release());
    RecordingWorld v;
    LagTegner(uten.get()).Tegn(v.dc, WorldBox{2, -10, 6, 10});
    // Without a lower boundary the view's bottom at -10 takes its place, hence -1000.
    EXPECT_EQ(v.rec.callsOf(Kind::PaintRgn).at(0).polygons, (Shapes{{{200, 0}, {600, 0}, {600, -1000}, {200, -1000}}}));
}

TEST(LagTegner, OffsetLimitsNarrowTheFillAndTheBoundaries) {
    auto lag = Jord(3, 5);
    lag->SettOevreLagskille(Linje({{0, 2}, {10, 2}}).release());
    lag->SettNedreLagskille(Linje({{0, 0}, {10, 0}}).release());
    LagTegner t(lag.get());
    RecordingWorld w;
    t.Tegn(w.dc, WorldBox{2, -10, 6, 10});
    // The limits 3 to 5 lie inside the view 2 to 6, so they decide: the fill runs from 300 to 500,
    // and the lower boundary below is cut to the same span.
    EXPECT_EQ(w.rec.callsOf(Kind::PaintRgn).at(0).polygons, (Shapes{{{300, 200}, {500, 200}, {500, 0}, {300, 0}}}));
    EXPECT_EQ(w.Polylines(), (Shapes{{{300, 0}, {500, 0}}}));

    // Limits wholly right of the view: nothing at all.
    auto ute = Jord(20, 30);
    // These lines reach offset 40 and so cover the limits 20 to 30. Nothing is drawn because
    // limits and view do not meet, not for lack of points.
    ute->SettOevreLagskille(Linje({{0, 2}, {40, 2}}).release());
    ute->SettNedreLagskille(Linje({{0, 0}, {40, 0}}).release());
    RecordingWorld v;
    LagTegner(ute.get()).Tegn(v.dc, WorldBox{2, -10, 6, 10});
    EXPECT_TRUE(v.rec.drawingCalls().empty()) << v.rec.describeAll();
}

TEST(LagTegner, PolygonCollapsingOnTheDevicePaintsNothing) {
    // 1:100000: the whole layer falls on one or two device points.
    auto lag = Jord();
    lag->SettOevreLagskille(Linje({{0, 0.001}, {10, 0.001}}).release());
    lag->SettNedreLagskille(Linje({{0, 0}, {10, 0}}).release());
    RecordingWorld w;
    // At 1:100 a metre is 100 units, so here it is 0.1. The view is 0.001 wide and the layer 0.001
    // thick, which is 0.0001 units each way: no area is left to fill.
    w.dc.maalestokk = XYMaalestokk{0.00001, 0.00001};
    LagTegner t(lag.get());
    // Bit 1 is one of the two default bits behind the lower boundary's line. It is cleared so that
    // the recording tells about the fill alone.
    t.SettAlternativ(1, false);
    t.Tegn(w.dc, WorldBox{0, -1, 0.001, 1});
    EXPECT_TRUE(w.rec.drawingCalls().empty()) << w.rec.describeAll();
}

TEST(TverrflateTegner, OneRegionOrFramedQuadrilaterals) {
    AvgrensetLag lag{0, 0.0, &startup::SoilMaterial(), false, false, -kUbegrenset, kUbegrenset, true};
    lag.SettOevreLagskille(Linje({{0, 2}, {4, 3}, {10, 2}}).release());
    lag.SettNedreLagskille(Linje({{0, 0}, {10, 0}}).release());
    Tverrflate& flate = lag.GiTverrflate();
    // The bend of the upper boundary at 4 splits the area in two. The checks below need both
    // parts, to tell one joined region from separate ones.
    ASSERT_EQ(flate.GiGeometri().size(), 2u);
    TverrflateTegner t(&flate);
    t.fyll = Fyll(platform::RGB(0, 200, 0));

    RecordingWorld w;
    t.Tegn(w.dc, WorldBox{2, -10, 6, 10});
    ASSERT_EQ(w.Order(), "PaintRgn") << w.rec.describeAll();
    const auto paint = w.rec.callsOf(Kind::PaintRgn)[0];
    EXPECT_EQ(paint.brush.colour, platform::RGB(0, 200, 0));
    // The two quadrilaterals share a side: one polygon, cut at the view.
    ASSERT_EQ(paint.polygons.size(), 1u);
    // The upper boundary falls from 3 at offset 4 to 2 at offset 10, so at the view edge 6 it is 3
    // - 2/6 = 2.667, rounded to 267. The point (400, 0) is a corner of the quadrilaterals; the
    // lower boundary has no point of its own there.
    EXPECT_EQ(paint.polygons[0], (std::vector<Point>{{200, 250}, {400, 300}, {600, 267}, {600, 0}, {400, 0}, {200, 0}}));
    for (const auto& poly : paint.polygons)
        for (const Point& p : poly) {
            EXPECT_GE(p.x, 200);
            EXPECT_LE(p.x, 600);
        }

    // Bit 0 switches from one joined region to the quadrilaterals one by one, each filled and then
    // framed before the next.
    t.SettAlternativ(0, true);
    RecordingWorld r;
    t.Tegn(r.dc, WorldBox{2, -10, 6, 10});
    EXPECT_EQ(r.Order(), "PaintRgn FrameRgn PaintRgn FrameRgn");
    for (const auto& c : r.rec.callsOf(Kind::FrameRgn)) {
        // The pen was never set, so this is the default one. Its width gives both sides of the
        // frame size, and its colour comes as the frame's brush.
        EXPECT_EQ(c.frameSize, (platform::Size{2, 2}));
        EXPECT_EQ(c.brush.colour, platform::RGB(128, 128, 128));
    }

    // A view left of the area: nothing.
    RecordingWorld ute;
    t.Tegn(ute.dc, WorldBox{-6, -10, -2, 10});
    EXPECT_TRUE(ute.rec.drawingCalls().empty());
}

namespace {

// A rock layer under a formation level at 5 and a construction line at 0, depth 2.
struct Fjell {
    TestKonstruksjonsprofil profil;
    // The layer is given the profile's address, so the profile must be declared first: it is then
    // constructed before the layer and destroyed after it.
    FjellLag lag{kFjell, 0, &startup::RockMaterial(), &profil};
    Fjell() {
        // Both lines need points, or the profile's calculation fails. The rock top at 1 to 3 lies
        // between construction line and formation level, and the rock bottom at -3 lies below
        // both.
        SettPunkter(profil.planum, {{0, 5}, {10, 5}});
        SettPunkter(profil.linje, {{0, 0}, {10, 0}});
        profil.dybde = 2.0;
        lag.SettOevreLagskille(Linje({{0, 1}, {10, 3}}).release());
        lag.SettNedreLagskille(Linje({{0, -3}, {10, -3}}).release());
    }
};

// Each drawer gets a colour of its own, so a list of painted colours names the areas and their
// order.
constexpr platform::Colour kLagfarge = platform::RGB(1, 0, 0);
constexpr platform::Colour kSkjaering = platform::RGB(2, 0, 0);
constexpr platform::Colour kFlaa1 = platform::RGB(3, 0, 0);
constexpr platform::Colour kDyp = platform::RGB(4, 0, 0);
constexpr platform::Colour kFlaa2 = platform::RGB(5, 0, 0);

FjellLagTegner Fargelagt(FjellLag* lag) {
    FjellLagTegner t(lag);
    t.fyll = Fyll(kLagfarge);
    // These area drawers are made without an area; here they only carry the fill that tells them
    // apart.
    auto flate = [](platform::Colour c) {
        TverrflateTegner f;
        f.fyll = Fyll(c);
        return f;
    };
    t.SettSkjaeringstegner(flate(kSkjaering));
    t.SettFlaategner1(flate(kFlaa1));
    t.SettDyptegner(flate(kDyp));
    t.SettFlaategner2(flate(kFlaa2));
    return t;
}

}  // namespace

TEST(FjellLagTegner, RockAreasByBitInThePaintingOrder) {
    Fjell f;
    // Which areas have anything to paint in this section.
    ASSERT_FALSE(f.lag.GiDypflate().GiGeometri().empty());
    ASSERT_FALSE(f.lag.GiFlaaflate01().GiGeometri().empty());
    // These two areas may be empty in this section, so their colours are expected only when there
    // is geometry. The two asserted above are expected unconditionally.
    const bool kutt = !f.lag.GiSkjaeringsflate().GiGeometri().empty();
    const bool flaa1 = !f.lag.GiFlaaflate10().GiGeometri().empty();

    struct Case {
        const char* name;
        bool bit4, bit6, bit7;
        std::vector<platform::Colour> expected;
    };
    std::vector<platform::Colour> alle{kLagfarge};
    if (kutt) alle.push_back(kSkjaering);
    // The copy must be taken here, after the cut colour and before the shallow-blasting ones.
    // Taken later, it would hold colours that a clear bit 6 leaves out.
    std::vector<platform::Colour> utenFlaa = alle;
    utenFlaa.push_back(kDyp);
    if (flaa1) alle.push_back(kFlaa1);
    alle.push_back(kDyp);
    alle.push_back(kFlaa2);
    // Bit 6 governs both shallow-blasting areas, and bit 4 overrules it: in the last row bits 6
    // and 7 are set, yet only the layer's own fill remains.
    const Case cases[] = {
        {"all", true, true, true, alle},
        {"default: no shallow blasting", true, false, true, utenFlaa},
        {"bit 4 clear: no rock area at all", false, true, true, {kLagfarge}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FjellLagTegner t = Fargelagt(&f.lag);
        t.SettAlternativ(4, c.bit4);
        t.SettAlternativ(6, c.bit6);
        t.SettAlternativ(7, c.bit7);
        t.SettAlternativ(1, false);
        RecordingWorld w;
        // The view is wider than the section's 0 to 10, so no area is missing because of the view.
        t.Tegn(w.dc, WorldBox{-1, -10, 11, 10});
        EXPECT_EQ(PaintColours(w.rec), c.expected) << w.rec.describeAll();
    }
}

TEST(FjellLagTegner, KeepsOnlyRockLayers) {
    auto jord = Jord();
    FjellLagTegner t;
    // A layer of another kind is not kept: the drawer then holds null, and drawing with it must do
    // nothing.
    t.SettLag(jord.get());
    EXPECT_EQ(t.GiLag(), nullptr);
    KonstruertLagTegner k;
    k.SettLag(jord.get());
    EXPECT_EQ(k.GiLag(), nullptr);
    RecordingWorld w;
    t.Tegn(w.dc, WorldBox{0, 0, 1, 1});
    EXPECT_TRUE(w.rec.calls().empty());
}

TEST(AreaDrawerStreams, RoundTripsKeepEveryField) {
    TverrflateTegner tv;
    tv.fyll = Fyll(platform::HS_CROSS, platform::RGB(1, 2, 3), platform::RGB(4, 5, 6));
    tv.penn = Penn(platform::RGB(7, 8, 9), 5);
    tv.SettAlternativ(0, true);
    LagTegner l;
    l.fyll = Fyll(platform::RGB(11, 12, 13));
    l.Oevretegner().penn = Penn(platform::RGB(1, 1, 1), 1);
    KonstruertLagTegner k;
    // By now every field of tv set above differs from plain defaults, so a nested drawer that lost
    // its pen or bit would show in the text.
    k.SettUtskiftningstegner(tv);
    FjellLagTegner fj;
    fj.SettFlaategner2(tv);
    fj.SettAlternativ(6, true);
    const Persistent::Class* objekter[] = {&tv, &l, &k, &fj};
    for (const Persistent::Class* o : objekter) {
        SCOPED_TRACE(o->Tag());
        const std::string tekst = PslOf(*o);
        // The new object is made from the tag alone, so each of these classes must be known to the
        // Master. Comparing the rewritten text covers the nested drawers as well.
        auto ny = Persistent::Master::Instance().Create(o->Tag());
        ASSERT_TRUE(ny);
        ReadPslInto(*ny, tekst);
        EXPECT_EQ(PslOf(*ny), tekst);
    }
}

TEST(AreaDrawerStreams, OlderVersions) {
    // An area drawer of version 1 holds no pen: grey, width 2.
    const std::string fyll = PslOf(Fyll(platform::RGB(0, 0, 255)));
    TverrflateTegner tv;
    // A pen unlike the expected one, so that reading must replace it; leaving the pen untouched
    // would fail the check below.
    tv.penn = Penn(platform::RGB(1, 1, 1), 9);
    ReadPslInto(tv, "TVTG 1\nTGNR 2\n1\n" + fyll);
    EXPECT_EQ(tv.alternativer, 1u);
    EXPECT_EQ(tv.fyll, Fyll(platform::RGB(0, 0, 255)));
    EXPECT_EQ(tv.penn, Penn(platform::RGB(128, 128, 128), 2));

    // A rock drawer of version 1 ends after the deep-blasting drawer and gets the
    // red-on-light-grey cross-hatched second shallow-blasting drawer.
    FjellLagTegner kilde;
    kilde.SettAlternativ(6, true);
    std::string tekst = PslOf(kilde);
    // The second shallow-blasting drawer is written last, so the last area header marks where it
    // starts. Cutting there and changing the six characters of the leading header gives the
    // version 1 form.
    const auto siste = tekst.rfind("TVTG 2");
    ASSERT_NE(siste, std::string::npos);
    tekst.erase(siste);
    tekst.replace(0, 6, "FLTG 1");
    FjellLagTegner les;
    ReadPslInto(les, tekst);
    EXPECT_EQ(les.alternativer, kilde.alternativer);
    EXPECT_EQ(les.Flaategner2().fyll, Fyll(platform::HS_DIAGCROSS, platform::RGB(255, 0, 0), platform::RGB(192, 192, 192)));
    EXPECT_EQ(les.Flaategner2().penn, Penn(platform::RGB(128, 128, 128), 2));
}

TEST(AreaDrawerStreams, WrongSubDrawerClassGivesXType) {
    // A line drawer where the cut-area drawer of a constructed layer stands.
    KonstruertLagTegner k;
    std::string tekst = PslOf(k);
    const std::string linje = PslOf(SkillelinjeTegner());
    const auto flate = tekst.find("TVTG 2");
    ASSERT_NE(flate, std::string::npos);
    // The next area header ends the first area drawer, so the whole of it is exchanged and the
    // text after it stays as written.
    const auto neste = tekst.find("TVTG 2", flate + 1);
    tekst.replace(flate, neste - flate, linje);
    // Set after the text was written, so k now differs from it. If a failed read had already taken
    // over the stored fill, the last check would show it.
    k.fyll = Fyll(platform::RGB(3, 3, 3));
    try {
        ReadPslInto(k, tekst);
        FAIL() << "no XType";
    } catch (const Persistent::XType& e) {
        EXPECT_EQ(e.found(), "SLTG");
        EXPECT_EQ(e.expected(), "TVTG");
    }
    EXPECT_EQ(k.fyll, Fyll(platform::RGB(3, 3, 3)));
}
