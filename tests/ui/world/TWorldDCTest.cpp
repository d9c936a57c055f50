// World-to-logical conversions of TWorldDC, labels that keep clear of each other,
// and polylines clipped by PolylinjeBuffer, checked on the recording DC.
#include "platform/RecordingDC.h"
#include "ui/world/PolylinjeBuffer.h"
#include "ui/world/TWorldDC.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

using namespace testsupport::tolerance;

using namespace platform;
using Punkt = TWorldDC::Punkt;
using Vektor = TWorldDC::Vektor;

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

std::string show(const std::vector<std::vector<Point>>& lines) {
    std::ostringstream out;
    for (const auto& line : lines) {
        out << "[";
        for (const Point& p : line) out << " (" << p.x << "," << p.y << ")";
        out << " ]";
    }
    return out.str();
}

std::vector<std::vector<Point>> polylines(const RecordingDC& dc) {
    std::vector<std::vector<Point>> out;
    for (const RecordedCall& c : dc.callsOf(RecordedCall::Kind::Polyline)) out.push_back(c.points);
    return out;
}

}  // namespace

TEST(TWorldDCConversion, OriginAndScaleInBothMetricModes) {
    RecordingDC kilde;
    TWorldDC dc(kilde);
    dc.origo = Punkt{1000, 2000};
    dc.SettMaalestokk(XYMaalestokk(0.001, 0.001));
    kilde.SetMapMode(MM_LOMETRIC);
    EXPECT_EQ(dc.TilEnhet(Punkt{1010, 2005}), (Point{100, 50}));
    EXPECT_EQ(dc.Faktor(), 10000.0);
    // The map mode is asked at every conversion.
    kilde.SetMapMode(MM_HIMETRIC);
    EXPECT_EQ(dc.TilEnhet(Punkt{1010, 2005}), (Point{1000, 500}));
    EXPECT_EQ(dc.VektorTilEnhet(Vektor{10, 5}), (Point{1000, 500}));
    EXPECT_EQ(dc.LengdeTilEnhetY(-5), -500);
    const Punkt back = dc.TilVerden(Point{1000, 500});
    EXPECT_NEAR(back.x, 1010, kTight);
    EXPECT_NEAR(back.y, 2005, kTight);
    // MM_TEXT counts a unit as 0.1 mm like MM_LOMETRIC.
    kilde.SetMapMode(MM_TEXT);
    EXPECT_EQ(dc.TilEnhet(Punkt{1010, 2005}), (Point{100, 50}));
}

TEST(TWorldDCConversion, DifferentScalesPerAxis) {
    RecordingDC kilde;
    kilde.SetMapMode(MM_LOMETRIC);
    TWorldDC dc(kilde);
    dc.SettMaalestokk(XYMaalestokk(0.002, 0.02));  // 1:500 along, 1:50 up
    EXPECT_EQ(dc.LengdeTilEnhetX(2.5), 50);
    EXPECT_EQ(dc.LengdeTilEnhetY(2.5), 500);
    EXPECT_NEAR(dc.LengdeTilVerdenX(50), 2.5, kExact);
    EXPECT_NEAR(dc.LengdeTilVerdenY(500), 2.5, kExact);
    const Vektor v = dc.VektorTilVerden(Point{20, -20});
    EXPECT_NEAR(v.x, 1.0, kExact);
    EXPECT_NEAR(v.y, -0.1, kExact);
}

TEST(TWorldDCConversion, ClampAndTruncation) {
    RecordingDC kilde;
    kilde.SetMapMode(MM_LOMETRIC);
    TWorldDC dc(kilde);
    dc.SettMaalestokk(XYMaalestokk(1.0, 1.0));
    EXPECT_EQ(dc.TilEnhet(Punkt{300000, 0}).x, kIntMax);
    EXPECT_EQ(dc.TilEnhet(Punkt{-300000, 0}).x, kIntMin);
    EXPECT_EQ(dc.LengdeTilEnhetY(std::numeric_limits<double>::quiet_NaN()), kIntMin);
    EXPECT_EQ(dc.TilEnhet(Punkt{0, std::numeric_limits<double>::infinity()}).y, kIntMax);
    // 12.9 units give 12, -12.9 give -12 (toward zero, not rounded).
    dc.SettMaalestokk(XYMaalestokk(0.01, 0.01));
    EXPECT_EQ(dc.TilEnhet(Punkt{0.129, -0.129}), (Point{12, -12}));
    EXPECT_EQ(TWorldDC::Klem(2147483647.5), kIntMax);
    EXPECT_EQ(TWorldDC::Klem(-2147483648.0), kIntMin);
    EXPECT_EQ(TWorldDC::Klem(-2147483649.0), kIntMin);
}

TEST(TWorldDCConversion, BackAndForthWithinOneUnit) {
    RecordingDC kilde;
    TWorldDC dc(kilde);
    dc.origo = Punkt{6543210.5, 123456.25};
    dc.SettMaalestokk(XYMaalestokk(0.0005, 0.002));
    for (int mode : {MM_LOMETRIC, MM_HIMETRIC}) {
        kilde.SetMapMode(mode);
        const double unitX = 1.0 / (dc.Faktor() * 0.0005);
        const double unitY = 1.0 / (dc.Faktor() * 0.002);
        for (const Punkt p : {Punkt{6543210.5, 123456.25}, Punkt{6543987.123, 123001.987}, Punkt{6542001.9, 124999.1}}) {
            const Punkt q = dc.TilVerden(dc.TilEnhet(p));
            EXPECT_LE(std::fabs(q.x - p.x), unitX);
            EXPECT_LE(std::fabs(q.y - p.y), unitY);
        }
    }
}

TEST(TWorldDCConversion, DeviceRectangleToWorldBox) {
    RecordingDC kilde;  // 1000 x 800 pixels, 96 dpi
    kilde.SetMapMode(MM_LOMETRIC);
    TWorldDC dc(kilde);
    dc.origo = Punkt{500, 300};
    dc.SettMaalestokk(XYMaalestokk(0.001, 0.001));
    Point corners[2] = {Point{0, 0}, Point{1000, 800}};
    kilde.DPtoLP(corners);
    const Rect r{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    EXPECT_GT(r.top, r.bottom);
    const WorldBox box = dc.RektangelTilVerden(r);
    EXPECT_LT(box.x0, box.x1);
    EXPECT_LT(box.y0, box.y1);
    EXPECT_NEAR(box.x0, 500, kTight);
    EXPECT_NEAR(box.x1, 500 + r.right * 0.1, kTight);
    EXPECT_NEAR(box.y0, 300 + r.bottom * 0.1, kTight);
    EXPECT_NEAR(box.y1, 300, kTight);
}

TEST(TWorldDCDrawing, LinePolygonAndTextGoToTheWrappedDC) {
    RecordingDC kilde;
    kilde.SetMapMode(MM_LOMETRIC);
    TWorldDC dc(kilde);
    dc.origo = Punkt{100, 100};
    dc.SettMaalestokk(XYMaalestokk(0.001, 0.001));
    dc.SetTextAlign(TA_CENTER | TA_BASELINE);
    EXPECT_TRUE(dc.Linje(Punkt{100, 100}, Punkt{110, 90}));
    const Punkt trekant[3] = {Punkt{100, 100}, Punkt{120, 100}, Punkt{110, 115}};
    EXPECT_TRUE(dc.Polygon(std::span<const Punkt>(trekant)));
    EXPECT_TRUE(dc.SkrivTekst(Punkt{105, 95}, "Tavo"));
    const auto calls = kilde.drawingCalls();
    ASSERT_EQ(calls.size(), 3u) << kilde.describeAll();
    EXPECT_EQ(calls[0].kind, RecordedCall::Kind::Polyline);
    EXPECT_EQ(calls[0].points, (std::vector<Point>{{0, 0}, {100, -100}}));
    EXPECT_EQ(calls[1].kind, RecordedCall::Kind::Polygon);
    EXPECT_EQ(calls[1].points, (std::vector<Point>{{0, 0}, {200, 0}, {100, 150}}));
    EXPECT_EQ(calls[2].kind, RecordedCall::Kind::TextOut);
    EXPECT_EQ(calls[2].points, (std::vector<Point>{{50, -50}}));
    EXPECT_EQ(calls[2].text, "Tavo");
    EXPECT_EQ(calls[2].textAlign, TA_CENTER | TA_BASELINE);
}

// ------------------------------------------------------------ labels

namespace {

// A label as a drawer writes it: the text at a logical point with an alignment and
// a turn (tenths of a degree) of a font 30 units high. On the recording DC a
// character is 15 units wide and the cell 36 high, 28 above the baseline and 8
// below it.
struct Etikett {
    Point p;
    unsigned justering;
    int vinkel;
    std::string tekst;
};

bool skriv(TWorldDC& dc, const Etikett& e) {
    Font f;
    f.height = -30;
    f.escapement = e.vinkel;
    dc.SelectFont(f);
    dc.SetTextAlign(e.justering);
    return dc.SkrivEtikett(e.p, e.tekst);
}

}  // namespace

// A label placed after another is written only where its box is clear of the
// first one's; the first ("ABCD" left on its baseline at the origin) covers
// x 0..60 and y -8..28.
TEST(TWorldDCLabels, ALabelGivesWayToOneThatCoversItsBox) {
    struct Tilfelle {
        const char* hva;
        int kartmodus;
        Etikett foerste;
        Etikett andre;
        bool skrevet;
    };
    const Etikett abcd{{0, 0}, TA_LEFT | TA_BASELINE, 0, "ABCD"};
    const Tilfelle tilfeller[] = {
        {"the same label again", MM_LOMETRIC, abcd, abcd, false},
        {"beside it, sharing the edge", MM_LOMETRIC, abcd, {{60, 0}, TA_LEFT | TA_BASELINE, 0, "EF"}, true},
        {"beside it, two units in", MM_LOMETRIC, abcd, {{58, 0}, TA_LEFT | TA_BASELINE, 0, "EF"}, false},
        {"ending where it begins", MM_LOMETRIC, abcd, {{0, 0}, TA_RIGHT | TA_BASELINE, 0, "EF"}, true},
        {"centred on its end", MM_LOMETRIC, abcd, {{60, 0}, TA_CENTER | TA_BASELINE, 0, "EF"}, false},
        {"the line above", MM_LOMETRIC, abcd, {{0, 36}, TA_LEFT | TA_BASELINE, 0, "ABCD"}, true},
        {"hanging from its top", MM_LOMETRIC, abcd, {{0, 28}, TA_LEFT | TA_TOP, 0, "ABCD"}, false},
        {"standing on its top", MM_LOMETRIC, abcd, {{0, 28}, TA_LEFT | TA_BOTTOM, 0, "ABCD"}, true},
        // Turned a quarter: the text runs up from (30, -50) to (30, 10).
        {"turned up across it", MM_LOMETRIC, abcd, {{30, -50}, TA_LEFT | TA_BASELINE, 900, "ABCD"}, false},
        {"turned up beside it", MM_LOMETRIC, abcd, {{90, -50}, TA_LEFT | TA_BASELINE, 900, "ABCD"}, true},
        // Turned 45 degrees from just above the end: the box round its corners
        // covers the first one's corner, the turned box itself does not.
        {"turned clear of the corner", MM_LOMETRIC, abcd, {{70, 30}, TA_LEFT | TA_BASELINE, 450, "ABCD"}, true},
        {"turned into the corner", MM_LOMETRIC, abcd, {{50, 20}, TA_LEFT | TA_BASELINE, 450, "ABCD"}, false},
        // In MM_TEXT logical y grows downwards: the line below is at +36.
        {"pixels: the line below", MM_TEXT, abcd, {{0, 36}, TA_LEFT | TA_BASELINE, 0, "ABCD"}, true},
        {"pixels: hanging from its top", MM_TEXT, abcd, {{0, -28}, TA_LEFT | TA_TOP, 0, "ABCD"}, false},
        {"pixels: turned up across it", MM_TEXT, abcd, {{30, 50}, TA_LEFT | TA_BASELINE, 900, "ABCD"}, false},
        {"pixels: turned down from it", MM_TEXT, abcd, {{30, 50}, TA_LEFT | TA_BASELINE, -900, "ABCD"}, true},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        RecordingDC kilde;
        kilde.SetMapMode(t.kartmodus);
        TWorldDC dc(kilde);
        EXPECT_TRUE(skriv(dc, t.foerste));
        EXPECT_EQ(skriv(dc, t.andre), t.skrevet);
        const auto tekster = kilde.callsOf(RecordedCall::Kind::TextOut);
        ASSERT_EQ(tekster.size(), t.skrevet ? 2u : 1u);
        EXPECT_EQ(tekster.back().points[0], t.skrevet ? t.andre.p : t.foerste.p);
        EXPECT_EQ(dc.GiPlasserteEtiketter().size(), tekster.size());
    }
}

TEST(TWorldDCLabels, GroupsWideTextsAndStartingOver) {
    RecordingDC kilde;
    kilde.SetMapMode(MM_LOMETRIC);
    TWorldDC dc(kilde);
    const Etikett abcd{{0, 0}, TA_LEFT | TA_BASELINE, 0, "ABCD"};
    ASSERT_TRUE(skriv(dc, abcd));
    {
        // The texts of one group overlap each other but not what was there before.
        TWorldDC::Etikettgruppe gruppe(dc);
        EXPECT_TRUE(skriv(dc, {{0, 40}, TA_LEFT | TA_BASELINE, 0, "GH"}));
        EXPECT_TRUE(skriv(dc, {{10, 40}, TA_LEFT | TA_BASELINE, 0, "IJ"}));
        EXPECT_FALSE(skriv(dc, {{0, 10}, TA_LEFT | TA_BASELINE, 0, "KL"}));
    }
    // After the group its texts count like any other.
    EXPECT_FALSE(skriv(dc, {{5, 40}, TA_LEFT | TA_BASELINE, 0, "MN"}));
    // A wide text is measured a character a character: "R = \u221E" is 75 units.
    Font f;
    f.height = -30;
    dc.SelectFont(f);
    dc.SetTextAlign(TA_LEFT | TA_BASELINE);
    EXPECT_FALSE(dc.SkrivEtikett(Point{-70, 0}, std::u16string_view(u"R = \u221E")));
    EXPECT_TRUE(dc.SkrivEtikett(Point{-75, 0}, std::u16string_view(u"R = \u221E")));
    EXPECT_EQ(kilde.callsOf(RecordedCall::Kind::TextOutW).size(), 1u);
    // Starting over (a new page) forgets every box.
    dc.GlemEtiketter();
    EXPECT_TRUE(dc.GiPlasserteEtiketter().empty());
    EXPECT_TRUE(skriv(dc, abcd));
    EXPECT_EQ(kilde.callsOf(RecordedCall::Kind::TextOut).size(), 4u);
}

// ------------------------------------------------------------ PolylinjeBuffer

namespace {

// One world metre is one logical unit; the box is 0..100 both ways. The origin
// lies half a unit off, so that a world value v lands on the unit v (v >= 0)
// whatever the last bit of the scale's product does to the truncation.
struct BufferFixture : ::testing::Test {
    BufferFixture() : dc(kilde) {
        kilde.SetMapMode(MM_LOMETRIC);
        dc.SettMaalestokk(XYMaalestokk(0.0001, 0.0001));
        dc.origo = Punkt{-0.5, -0.5};
    }
    std::vector<std::vector<Point>> draw(const std::vector<Punkt>& pts) {
        kilde.clear();
        {
            PolylinjeBuffer buffer(dc, box, pts.front());
            for (std::size_t i = 1; i < pts.size(); ++i) buffer.LeggTil(pts[i]);
        }
        return polylines(kilde);
    }
    RecordingDC kilde;
    TWorldDC dc;
    WorldBox box{0, 0, 100, 100};
};

}  // namespace

TEST_F(BufferFixture, OutcodesAreStrict) {
    PolylinjeBuffer buffer(dc, box, Punkt{0, 0});
    EXPECT_EQ(buffer.Kode(Punkt{0, 100}), 0u);
    EXPECT_EQ(buffer.Kode(Punkt{-0.001, 50}), 1u);
    EXPECT_EQ(buffer.Kode(Punkt{100.001, 50}), 2u);
    EXPECT_EQ(buffer.Kode(Punkt{50, -1}), 4u);
    EXPECT_EQ(buffer.Kode(Punkt{50, 101}), 8u);
    EXPECT_EQ(buffer.Kode(Punkt{-1, 101}), 9u);
    EXPECT_EQ(buffer.Kode(Punkt{101, -1}), 6u);
}

TEST_F(BufferFixture, SegmentsCrossingEachEdgeAreCutOnIt) {
    struct Case {
        const char* name;
        std::vector<Punkt> pts;
        std::vector<std::vector<Point>> expected;
    };
    const std::vector<Case> cases = {
        {"inside", {{10, 10}, {50, 50}, {90, 10}}, {{{10, 10}, {50, 50}, {90, 10}}}},
        {"out left", {{50, 50}, {-50, 70}}, {{{50, 50}, {0, 60}}}},
        {"out right", {{50, 50}, {150, 70}}, {{{50, 50}, {100, 60}}}},
        {"out bottom", {{50, 50}, {70, -50}}, {{{50, 50}, {60, 0}}}},
        {"out top", {{50, 50}, {70, 150}}, {{{50, 50}, {60, 100}}}},
        {"in left", {{-50, 70}, {50, 50}, {60, 60}}, {{{0, 60}, {50, 50}, {60, 60}}}},
        {"in right", {{150, 70}, {50, 50}}, {{{100, 60}, {50, 50}}}},
        {"in bottom", {{70, -50}, {50, 50}}, {{{60, 0}, {50, 50}}}},
        {"in top", {{70, 150}, {50, 50}}, {{{60, 100}, {50, 50}}}},
        {"right through", {{-50, 20}, {150, 40}}, {{{0, 25}, {100, 35}}}},
        {"corner to corner", {{-10, -10}, {110, 110}}, {{{0, 0}, {100, 100}}}},
        // From beyond the bottom-left corner in through the bottom edge, out
        // through the right edge.
        {"from a corner region", {{-10, -10}, {200, 50}}, {{{25, 0}, {100, 21}}}},
        {"leave and come back",
         {{50, 50}, {150, 50}, {150, 60}, {50, 60}},
         {{{50, 50}, {100, 50}}, {{100, 60}, {50, 60}}}},
        {"all left", {{-10, 10}, {-20, 50}, {-5, 90}, {-1, 200}}, {}},
        {"along the border", {{0, 0}, {100, 0}, {100, 100}}, {{{0, 0}, {100, 0}, {100, 100}}}},
        // Beyond two different edges, the line passing outside the corner: both ends
        // are cut onto the same point, which is never drawn.
        {"outside a corner", {{-10, 5}, {5, -10}}, {}},
    };
    for (const Case& c : cases) {
        const auto got = draw(c.pts);
        EXPECT_EQ(got, c.expected) << c.name << ": " << show(got);
    }
}

TEST_F(BufferFixture, AllOutsideBuffersNothing) {
    PolylinjeBuffer buffer(dc, box, Punkt{-10, 10});
    buffer.LeggTil(Punkt{-20, 50});
    buffer.LeggTil(Punkt{-5, 90});
    EXPECT_EQ(buffer.AntallBufret(), 0u);
}

TEST_F(BufferFixture, PointsOnOneUnitBecomeOneDevicePoint) {
    const auto got = draw({{10, 10}, {10.2, 10.3}, {10.4, 10.1}, {20, 20}});
    EXPECT_EQ(got, (std::vector<std::vector<Point>>{{{10, 10}, {20, 20}}})) << show(got);
    // A polyline of one point, or of points on one unit, draws nothing.
    EXPECT_TRUE(draw({{10, 10}}).empty());
    EXPECT_TRUE(draw({{10, 10}, {10.4, 10.4}}).empty());
}

TEST_F(BufferFixture, StartAtTheCurrentPointGoesOnAnyOtherDrawsOut) {
    kilde.clear();
    {
        PolylinjeBuffer buffer(dc, box, Punkt{10, 10});
        buffer.LeggTil(Punkt{20, 10});
        buffer.Start(Punkt{20, 10});  // the current point: the polyline goes on
        buffer.LeggTil(Punkt{20, 20});
        EXPECT_TRUE(polylines(kilde).empty());
        buffer.Start(Punkt{50, 50});  // another point: what is buffered is drawn
        EXPECT_EQ(polylines(kilde), (std::vector<std::vector<Point>>{{{10, 10}, {20, 10}, {20, 20}}}));
        buffer.LeggTil(Punkt{60, 50});
        buffer.Tegn();
        EXPECT_EQ(buffer.AntallBufret(), 0u);
        buffer.LeggTil(Punkt{60, 60});
    }
    EXPECT_EQ(polylines(kilde), (std::vector<std::vector<Point>>{
                                    {{10, 10}, {20, 10}, {20, 20}}, {{50, 50}, {60, 50}}, {{60, 50}, {60, 60}}}));
}

TEST_F(BufferFixture, WithoutClippingEveryPointIsKept) {
    kilde.clear();
    {
        PolylinjeBuffer buffer(dc, box, Punkt{50, 50});
        buffer.LeggTil(Punkt{-50, 50}, false);
        buffer.LeggTil(Punkt{-50, 150}, false);
    }
    EXPECT_EQ(polylines(kilde), (std::vector<std::vector<Point>>{{{50, 50}, {-49, 50}, {-49, 150}}}));
}

TEST_F(BufferFixture, PolylinesGoToTheOutputDCWithItsPen) {
    RecordingDC ut;
    ut.SetMapMode(MM_LOMETRIC);
    Pen red;
    red.colour = RGB(255, 0, 0);
    red.width = 5;
    ut.SelectPen(red);
    {
        PolylinjeBuffer buffer(ut, dc, box, Punkt{0, 0});
        buffer.LeggTil(Punkt{100, 100});
    }
    EXPECT_TRUE(polylines(kilde).empty());
    const auto calls = ut.callsOf(RecordedCall::Kind::Polyline);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].pen, red);
}
