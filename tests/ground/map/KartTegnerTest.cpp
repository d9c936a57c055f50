// The map drawer on the recording DC: the pen chosen per curve, the running-sum
// thinning, culling by the curves' boxes, clipping of the curves that cross the
// visible box, and the stored forms with their older versions.

#include "ground/map/KartTegner.h"
#include "tests/ground/map/MapTestSupport.h"
#include "tests/support/PslText.h"

#include "core/psl/RoadRange.h"
#include "platform/RecordingDC.h"

#include <stdexcept>

using namespace maptest;
using Kind = platform::RecordedCall::Kind;
using Shapes = std::vector<std::vector<platform::Point>>;

namespace {

const platform::Colour kGraa = platform::RGB(128, 128, 128);
const platform::Colour kGroenn = platform::RGB(0, 255, 0);
const platform::Colour kRoed = platform::RGB(255, 0, 0);

// A world DC at 1:1000 (1 m = 10 units), y as the world's.
struct World {
    platform::RecordingDC rec;
    TWorldDC dc{rec};
    World() { dc.SettMaalestokk(XYMaalestokk(0.001, 0.001)); }
    Shapes Linjer() const {
        Shapes out;
        for (const auto& c : rec.callsOf(Kind::Polyline)) out.push_back(c.points);
        return out;
    }
};

const WorldBox kAlt{-1000, -1000, 1000, 1000};

std::vector<Point> Rett(int n, double dx) {
    std::vector<Point> p;
    for (int i = 0; i < n; ++i) p.push_back({i * dx, 0.0});
    return p;
}

}  // namespace

TEST(KartTegner, NewDrawerDefaults) {
    KartTegner t;
    EXPECT_EQ(t.alternativer, 3u);
    EXPECT_EQ(t.GiStandardpenn(), Penn(platform::PS_SOLID, kGraa, 0));
    ASSERT_EQ(t.GiTabell().size(), 1u);
    const KartTegner::Post* p = t.FinnPost(2001);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->penn, Penn(platform::PS_SOLID, kGroenn, 0));
    EXPECT_TRUE(p->tegnes);
    EXPECT_EQ(t.GiToleranse(), 0.1);
    EXPECT_EQ(t.GiKart(), nullptr);
}

// Which pen a curve gets: code without entry, entry drawn, entry not drawn, under
// each combination of the two option bits.
TEST(KartTegner, PenChoice) {
    struct Case {
        std::uint32_t bits;
        std::uint32_t kode;
        std::optional<platform::Colour> farge;  // none: not drawn
    };
    const Case cases[] = {
        {3, 7, kGraa},         {2, 7, std::nullopt}, {1, 7, kGraa},         {0, 7, std::nullopt},
        {3, 2001, kGroenn},    {1, 2001, kGraa},     {2, 2001, kGroenn},    {0, 2001, kGraa},
        {3, 5, std::nullopt},  {1, 5, std::nullopt}, {0, 5, std::nullopt},  {2, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        Kart kart;
        kart.TilfoeyKurve(Contour(c.kode, 10, {{0, 0}, {10, 5}}));
        KartTegner t(&kart);
        t.SettPost(5, KartTegner::Post{Penn(platform::PS_SOLID, kRoed, 0), false});
        t.alternativer = c.bits;
        World w;
        t.Tegn(w.dc, kAlt);
        const auto linjer = w.rec.callsOf(Kind::Polyline);
        SCOPED_TRACE(::testing::Message() << "bits " << c.bits << " code " << c.kode);
        if (!c.farge) {
            EXPECT_TRUE(linjer.empty()) << w.rec.describeAll();
            continue;
        }
        ASSERT_EQ(linjer.size(), 1u) << w.rec.describeAll();
        EXPECT_EQ(linjer[0].pen.colour, *c.farge);
    }
}

TEST(KartTegner, PensAndBackgroundModeAreRestored) {
    Kart kart;
    kart.TilfoeyKurve(Contour(2001, 10, {{0, 0}, {10, 5}}));
    KartTegner t(&kart);
    World w;
    w.rec.SetBkMode(platform::OPAQUE);
    const platform::Pen foer = w.rec.GetPen();
    t.Tegn(w.dc, kAlt);
    EXPECT_EQ(w.rec.GetPen(), foer);
    EXPECT_EQ(w.rec.GetBkMode(), platform::OPAQUE);
    ASSERT_EQ(w.rec.callsOf(Kind::Polyline).size(), 1u);
    EXPECT_EQ(w.rec.callsOf(Kind::Polyline)[0].bkMode, platform::TRANSPARENT);
}

TEST(KartTegner, ThinningBoundFromToleranceAndScale) {
    // 0.1 mm at 1:1000 is 0.1 m in the terrain.
    EXPECT_NEAR(KartTegner::Tynningsgrense(0.1, 0.001), 0.01, 1e-15);
    EXPECT_NEAR(KartTegner::Tynningsgrense(0.5, 0.0002), 6.25, 1e-12);
    EXPECT_EQ(KartTegner::Tynningsgrense(0.0, 0.001), 0.0);
    EXPECT_EQ(KartTegner::Tynningsgrense(0.1, 0.0), 0.0);
}

// The deviations of the dropped points add up: each zigzag point on its own lies
// within the bound, but the third one in a row would carry the sum past it.
TEST(KartTegner, ThinningKeepsAPointOnceTheSumOfDeviationsPassesTheBound) {
    const std::vector<Point> inn{{0, 0}, {1, 0.08}, {2, 0}, {3, 0.08}, {4, 0}};
    std::vector<Point> ut;
    KartTegner::Tynn(inn, 0.01, ut);
    EXPECT_EQ(ut, (std::vector<Point>{{0, 0}, {3, 0.08}, {4, 0}}));
    // Smaller deviations stay within the bound all the way.
    const std::vector<Point> lav{{0, 0}, {1, 0.05}, {2, 0}, {3, 0.05}, {4, 0}};
    ut.clear();
    KartTegner::Tynn(lav, 0.01, ut);
    EXPECT_EQ(ut, (std::vector<Point>{{0, 0}, {4, 0}}));
    // A point further off than the bound is kept at once.
    ut.clear();
    KartTegner::Tynn({{0, 0}, {1, 0.2}, {2, 0}}, 0.01, ut);
    EXPECT_EQ(ut.size(), 3u);
}

TEST(KartTegner, StraightLineIsDrawnWithItsEndsOnlyAndToleranceZeroDrawsEveryPoint) {
    Kart kart;
    kart.TilfoeyKurve(Contour(2001, 10, Rett(100, 1.0)));
    for (double toleranse : {0.01, 0.1, 5.0}) {
        KartTegner t(&kart);
        t.SettToleranse(toleranse);
        World w;
        t.Tegn(w.dc, kAlt);
        EXPECT_EQ(w.Linjer(), (Shapes{{{0, 0}, {990, 0}}})) << toleranse;
    }
    KartTegner t(&kart);
    t.SettToleranse(0);
    World w;
    t.Tegn(w.dc, kAlt);
    ASSERT_EQ(w.Linjer().size(), 1u);
    EXPECT_EQ(w.Linjer()[0].size(), 100u);
}

TEST(KartTegner, CurvesAreCulledByTheirBoxesAndTouchingCounts) {
    // Each curve its own code and pen colour, so that the pens selected show which
    // curves got past the box test.
    Kart kart;
    kart.TilfoeyKurve(Contour(1, 0, {{200, 0}, {300, 10}}));     // right of the box
    kart.TilfoeyKurve(Contour(2, 0, {{100, 50}, {100, 60}}));    // on its right edge
    kart.TilfoeyKurve(Contour(3, 0, {{0, -30}, {10, -20.5}}));   // below
    kart.TilfoeyKurve(Contour(4, 0, {{-10, 120}, {-0.5, 100}})); // left and above, corner apart
    kart.TilfoeyKurve(Contour(5, 0, {{5, 5}}));                  // one point
    kart.TilfoeyKurve(Contour(6, 0, {{-10, 100}, {0, 110}}));    // touches the corner
    KartTegner t(&kart);
    t.alternativer = 2;
    for (std::uint32_t k = 1; k <= 6; ++k)
        t.SettPost(k, KartTegner::Post{Penn(platform::PS_SOLID, platform::RGB(k, 0, 0), 0), true});
    World w;
    t.Tegn(w.dc, WorldBox{0, -20, 100, 100});
    std::vector<int> valgt;
    for (const auto& c : w.rec.callsOf(Kind::SelectPen))
        if (c.pen.colour != kGraa && c.pen.colour != 0) valgt.push_back(static_cast<int>(c.pen.colour & 0xff));
    EXPECT_EQ(valgt, (std::vector<int>{2, 6}));
    EXPECT_EQ(w.Linjer(), (Shapes{{{1000, 500}, {1000, 600}}})) << w.rec.describeAll();
}

TEST(KartTegner, ACurveCrossingTheBoxIsClippedIntoItsVisiblePieces) {
    Kart kart;
    // In at x = 0, out at x = 100, back in and out again: two pieces.
    kart.TilfoeyKurve(Contour(2001, 1, {{-50, 10}, {50, 10}, {150, 10}, {150, 20}, {50, 20}, {50, 150}}));
    KartTegner t(&kart);
    t.SettToleranse(0);
    World w;
    t.Tegn(w.dc, WorldBox{0, 0, 100, 100});
    EXPECT_EQ(w.Linjer(), (Shapes{{{0, 100}, {500, 100}, {1000, 100}}, {{1000, 200}, {500, 200}, {500, 1000}}}))
        << w.rec.describeAll();
}

TEST(KartTegner, ACurveInsideTheBoxIsDrawnWhole) {
    Kart kart;
    kart.TilfoeyKurve(Contour(2001, 1, {{10, 10}, {90, 10}, {90, 90}}));
    KartTegner t(&kart);
    t.SettToleranse(0);
    World w;
    t.Tegn(w.dc, WorldBox{0, 0, 100, 100});
    EXPECT_EQ(w.Linjer(), (Shapes{{{100, 100}, {900, 100}, {900, 900}}}));
}

TEST(KartTegner, WithoutAMapNothingIsDrawn) {
    KartTegner t;
    World w;
    t.Tegn(w.dc, kAlt);
    EXPECT_TRUE(w.rec.calls().empty());
}

// ------------------------------------------------------------------ stored forms

TEST(KartTegnerStream, RoundTripKeepsEntriesPensFlagsAndTolerance) {
    Kart kart;
    KartTegner t(&kart);
    t.alternativer = 2;
    t.SettPost(12, KartTegner::Post{Penn(platform::PS_DASH, kRoed, 7), false});
    Penn stiplet;
    stiplet.SettStiplinger({10, 5, 2, 5});
    t.SettPost(5000, KartTegner::Post{stiplet, true});
    t.GiStandardpenn() = Penn(platform::PS_DOT, platform::RGB(1, 2, 3), 4);
    t.SettToleranse(0.35);
    const std::string tekst = testsupport::PslOf(t);
    KartTegner les;
    testsupport::ReadPslInto(les, tekst);
    EXPECT_EQ(les.alternativer, 2u);
    EXPECT_EQ(les.GiTabell(), t.GiTabell());
    EXPECT_EQ(les.GiStandardpenn(), t.GiStandardpenn());
    EXPECT_EQ(les.GiToleranse(), 0.35);
    EXPECT_EQ(les.GiKart(), nullptr);
    // Write, read, write: the same text (one entry, so the order is fixed).
    KartTegner en;
    en.SettToleranse(0.2);
    KartTegner igjen;
    testsupport::ReadPslInto(igjen, testsupport::PslOf(en));
    EXPECT_EQ(testsupport::PslOf(igjen), testsupport::PslOf(en));
}

TEST(KartTegnerStream, GoldenText) {
    KartTegner t;
    const std::string penn = testsupport::PslOf(Penn(platform::PS_SOLID, kGroenn, 0));
    const std::string graa = testsupport::PslOf(Penn(platform::PS_SOLID, kGraa, 0));
    const std::string bits = testsupport::PslOf(Tegner(3));
    EXPECT_EQ(testsupport::PslOf(t), "KATG 4\n" + bits + "1\n2001\n" + penn + "1\n" + graa + "0.1\n");
}

TEST(KartTegnerStream, OlderVersions) {
    const std::string penn = testsupport::PslOf(Penn(platform::PS_SOLID, kRoed, 3));
    const std::string graa = testsupport::PslOf(Penn(platform::PS_SOLID, kGraa, 0));
    struct Case {
        int versjon;
        std::uint32_t lagretBits;
        std::uint32_t bits;
    };
    // Version 2 stored bit 0 with the opposite sense.
    for (const Case& c : {Case{2, 1, 0}, Case{2, 2, 3}, Case{3, 1, 1}, Case{3, 2, 2}}) {
        const std::string tekst = "KATG " + std::to_string(c.versjon) + "\n" +
                                  testsupport::PslOf(Tegner(c.lagretBits)) + "1\n77\n" + penn + "0\n" + graa;
        KartTegner t;
        t.SettToleranse(3.0);
        testsupport::ReadPslInto(t, tekst);
        SCOPED_TRACE(c.versjon);
        EXPECT_EQ(t.alternativer, c.bits);
        EXPECT_EQ(t.GiToleranse(), 0.1);
        ASSERT_EQ(t.GiTabell().size(), 1u);
        ASSERT_NE(t.FinnPost(77), nullptr);
        EXPECT_EQ(t.FinnPost(77)->penn, Penn(platform::PS_SOLID, kRoed, 3));
        EXPECT_FALSE(t.FinnPost(77)->tegnes);
    }
}

// A tolerance its field does not take (millimetres on the drawing, never below 0)
// refuses the reading in the words of its kind; the drawer stays as it was.
TEST(KartTegnerStream, AToleranceItsFieldDoesNotTakeIsRefused) {
    for (const double toleranse : {-0.5, 1e6}) {
        KartTegner skadet;
        skadet.SettToleranse(toleranse);
        KartTegner t;
        t.SettToleranse(2.5);
        try {
            testsupport::ReadPslInto(t, testsupport::PslOf(skadet));
            ADD_FAILURE() << toleranse;
        } catch (const PSL::XOutOfRoadRange& e) {
            EXPECT_EQ(e.Quantity(), PSL::RoadQuantity::PaperLength);
        }
        EXPECT_EQ(t.GiToleranse(), 2.5);
    }
}

TEST(KartTegnerStream, PrereleaseAndDamagedInputChangeNothing) {
    KartTegner t;
    t.SettToleranse(2.5);
    t.SettPost(9, KartTegner::Post{Penn(), false});
    const std::string foer = testsupport::PslOf(t);
    const std::string bits = testsupport::PslOf(Tegner(3));
    try {
        testsupport::ReadPslInto(t, "KATG 1\n" + bits + "0\n");
        ADD_FAILURE() << "version 1 was read";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Prerelease-format!");
    }
    EXPECT_EQ(testsupport::PslOf(t), foer);
    const std::string damaged[] = {
        "KATG 4\n" + bits + "2\n2001\n",                   // truncated entry
        "KATG 4\n" + bits + "99999999\n",                  // more entries than the text holds
        "KATG 5\n" + bits + "0\n",                         // newer version
        "KATT 4\n" + bits,                                 // wrong tag
        foer.substr(0, foer.size() - 5),                   // cut before the tolerance
    };
    for (const std::string& d : damaged) {
        EXPECT_ANY_THROW(testsupport::ReadPslInto(t, d)) << d;
        EXPECT_EQ(testsupport::PslOf(t), foer) << d;
    }
}
