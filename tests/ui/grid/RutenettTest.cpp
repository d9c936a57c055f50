// The coordinate grid: spacing snapped from the scale, the grid values of an
// axis, lines and labels on the recording DC at 1:500 and 1:5000, the skip rules,
// and the three stored classes with their older versions.
#include "platform/RecordingDC.h"
#include "tests/support/Tolerances.h"
#include "tests/ui/PslText.h"
#include "ui/grid/RutenettGenerator.h"
#include "ui/grid/RutenettSystemTegner.h"
#include "ui/grid/RutenettTegner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

using namespace testsupport::tolerance;

using namespace platform;
using uitest::PslOf;
using uitest::ReadPsl;
using Punkt = TWorldDC::Punkt;

// ---------------------------------------------------------------- spacing

TEST(RutenettGeneratorSpacing, MillimetresOnPaperSnapToNiceSteps) {
    struct Case {
        double size;
        double scale;
        double step;
    };
    const Case cases[] = {
        {10, 0.001, 10},  {25, 0.001, 25},   {30, 0.001, 25},  {40, 0.001, 50},
        {75, 0.001, 50},  // half-way between 0.5 and 1.0 goes to the smaller
        {999, 0.001, 1000}, {10, 0.002, 5},  {10, 0.0005, 20}, {10, 0.01, 1},
        {10, 0.0002, 50}, {2, 0.002, 1},     {12, 0.001, 10},  {17, 0.001, 20},
    };
    for (const Case& c : cases) {
        const RutenettGenerator g(1, c.size, c.size);
        const double step = g.Steg(c.size, c.scale);
        EXPECT_NEAR(step, c.step, c.step * kTight) << c.size << " mm at " << c.scale;
    }
}

TEST(RutenettGeneratorSpacing, MetresInTheTerrainAsGiven) {
    const RutenettGenerator g(0, 100, 10);
    for (double scale : {0.01, 0.001, 0.0002}) {
        const auto grid = g.GiRutenett(WorldBox{0, 0, 1000, 1000}, XYMaalestokk(scale, scale * 3));
        EXPECT_EQ(grid.x.step, 100);
        EXPECT_EQ(grid.y.step, 10);
    }
    // The other axis uses its own size and scale.
    const RutenettGenerator mm(1, 10, 20);
    const auto grid = mm.GiRutenett(WorldBox{-12, 103.2, 31, 161}, XYMaalestokk(0.001, 0.01));
    EXPECT_DOUBLE_EQ(grid.x.step, 10);
    EXPECT_DOUBLE_EQ(grid.y.step, 2);
    EXPECT_EQ(grid.x.min, -12);
    EXPECT_EQ(grid.y.max, 161);
}

TEST(RutenettGeneratorSpacing, SizesAndScalesThatGiveNoStep) {
    const RutenettGenerator g;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double scale : {0.0, -0.001, nan, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(g.Steg(10, scale), 0.0) << scale;
    for (double size : {0.0, -10.0, nan}) EXPECT_EQ(g.Steg(size, 0.001), 0.0) << size;
    EXPECT_EQ(RutenettGenerator(0, 0, 0).Steg(0, 0.001), 0.0);
}

namespace {

std::vector<double> values(double min, double max, double step) {
    std::vector<double> out;
    for (RutenettGenerator::Iterator it(RutenettGenerator::Intervall{min, max, step}); it.HarNeste();) {
        out.push_back(it.Neste());
        if (out.size() > 100000) break;
    }
    return out;
}

}  // namespace

TEST(RutenettGeneratorValues, FromTheFirstMultipleWhileNotAboveMax) {
    EXPECT_EQ(values(-12, 31, 10), (std::vector<double>{-10, 0, 10, 20, 30}));
    EXPECT_EQ(values(103.2, 161, 25), (std::vector<double>{125, 150}));
    EXPECT_EQ(values(20, 40, 10), (std::vector<double>{20, 30, 40}));  // both ends included
    EXPECT_TRUE(values(31, -12, 10).empty());                         // inverted: none
    EXPECT_TRUE(values(0, 100, 0).empty());
    EXPECT_TRUE(values(0, 100, -5).empty());
    EXPECT_TRUE(values(0, 100, std::numeric_limits<double>::quiet_NaN()).empty());
    // A step too small to move a large value on ends at once instead of never.
    EXPECT_LE(values(1e17, 2e17, 1.0).size(), 1u);
}

// ---------------------------------------------------------------- drawing

namespace {

struct Line {
    Point a;
    Point b;
};
struct Label {
    Point at;
    std::string text;
    unsigned align;
    int escapement;
};

std::vector<Line> lines(const RecordingDC& dc) {
    std::vector<Line> out;
    for (const RecordedCall& c : dc.callsOf(RecordedCall::Kind::Polyline)) out.push_back(Line{c.points[0], c.points[1]});
    return out;
}

std::vector<Label> labels(const RecordingDC& dc) {
    std::vector<Label> out;
    for (const RecordedCall& c : dc.callsOf(RecordedCall::Kind::TextOut))
        out.push_back(Label{c.points[0], c.text, c.textAlign, c.font.escapement});
    return out;
}

// Logical points from the world by the world DC's rule, but without truncation,
// to compare within a unit.
void expectNear(Point got, double x, double y, const std::string& what) {
    EXPECT_NEAR(got.x, x, 1.0) << what;
    EXPECT_NEAR(got.y, y, 1.0) << what;
}

// A grid on a world DC with origin (1000, 2000), over the given box.
struct GridFixture : ::testing::Test {
    GridFixture() : dc(kilde) {
        kilde.SetMapMode(MM_LOMETRIC);
        dc.origo = Punkt{1000, 2000};
    }
    void use(double scale) {
        maalestokk = XYMaalestokk(scale, scale);
        dc.SettMaalestokk(maalestokk);
        units = scale * dc.Faktor();  // logical units per metre
    }
    double lx(double x) const { return (x - 1000) * units; }
    double ly(double y) const { return (y - 2000) * units; }

    RecordingDC kilde;
    TWorldDC dc;
    XYMaalestokk maalestokk;
    double units = 0;
    RutenettSystemTegner grid;
};

}  // namespace

TEST_F(GridFixture, NewGridDrawsNothing) {
    use(0.002);
    grid.Tegn(dc, WorldBox{1003, 2007, 1031, 2024}, maalestokk);
    EXPECT_TRUE(kilde.drawingCalls().empty()) << kilde.describeAll();
}

TEST_F(GridFixture, InvertedBoxOrZeroScaleDrawsNothing) {
    grid.SettAlternativ(0, true);
    use(0.002);
    grid.Tegn(dc, WorldBox{1031, 2024, 1003, 2007}, maalestokk);
    EXPECT_TRUE(kilde.drawingCalls().empty()) << kilde.describeAll();
    grid.Tegn(dc, WorldBox{1003, 2007, 1031, 2024}, XYMaalestokk(0.0, 0.0));
    EXPECT_TRUE(kilde.drawingCalls().empty()) << kilde.describeAll();
}

TEST_F(GridFixture, LinesAndLabelsAtTwoScales) {
    // Style 0: 10 mm; style 1: 2 mm, whose steps are too close for labels.
    grid.SettAlternativ(0, true);
    grid.SettAlternativ(1, true);
    grid.GiStrekGenerator(1).SettHorisontalRutestoerrelse(2);
    grid.GiStrekGenerator(1).SettVertikalRutestoerrelse(2);
    grid.GiStrekTegner(1).SettPenn(Penn(RGB(0, 0, 255), 2));
    struct Case {
        double scale;
        WorldBox box;
        double step;       // style 0, metres
        double fineStep;   // style 1
    };
    for (const Case& c : {Case{0.002, WorldBox{1003, 2007, 1031, 2024}, 5, 1},
                          Case{0.0002, WorldBox{1030, 2070, 1310, 2240}, 50, 10}}) {
        SCOPED_TRACE(c.scale);
        kilde.clear();
        use(c.scale);
        grid.Tegn(dc, c.box, maalestokk);
        const auto drawn = lines(kilde);
        // Style 0 first: vertical lines at the x values, then horizontal ones.
        std::vector<double> xs, ys, fineXs, fineYs;
        for (RutenettGenerator::Iterator it({c.box.x0, c.box.x1, c.step}); it.HarNeste();) xs.push_back(it.Neste());
        for (RutenettGenerator::Iterator it({c.box.y0, c.box.y1, c.step}); it.HarNeste();) ys.push_back(it.Neste());
        for (RutenettGenerator::Iterator it({c.box.x0, c.box.x1, c.fineStep}); it.HarNeste();) fineXs.push_back(it.Neste());
        for (RutenettGenerator::Iterator it({c.box.y0, c.box.y1, c.fineStep}); it.HarNeste();) fineYs.push_back(it.Neste());
        ASSERT_EQ(xs.size(), 6u);
        ASSERT_EQ(ys.size(), 3u);
        ASSERT_EQ(drawn.size(), xs.size() + ys.size() + fineXs.size() + fineYs.size()) << kilde.describeAll();
        std::size_t i = 0;
        for (double x : xs) {
            expectNear(drawn[i].a, lx(x), ly(c.box.y0), "vertical line start");
            expectNear(drawn[i++].b, lx(x), ly(c.box.y1), "vertical line end");
        }
        for (double y : ys) {
            expectNear(drawn[i].a, lx(c.box.x0), ly(y), "horizontal line start");
            expectNear(drawn[i++].b, lx(c.box.x1), ly(y), "horizontal line end");
        }
        EXPECT_NEAR(drawn[i].a.x, lx(fineXs[0]), 1.0);
        EXPECT_NEAR(drawn[i + 1].a.x - drawn[i].a.x, c.fineStep * units, 1.0);

        // The pens: default grey hairline, then the blue 0.2 mm pen; lines on a
        // transparent background.
        const auto polylines = kilde.callsOf(RecordedCall::Kind::Polyline);
        EXPECT_EQ(polylines.front().pen.colour, RGB(192, 192, 192));
        EXPECT_EQ(polylines.front().pen.width, 1);
        EXPECT_FALSE(polylines.front().pen.geometric());
        EXPECT_EQ(polylines.back().pen.colour, RGB(0, 0, 255));
        EXPECT_EQ(polylines.back().pen.width, 2);
        for (const auto& p : polylines) EXPECT_EQ(p.bkMode, TRANSPARENT);

        // Labels of style 0 only, after every line: x along the bottom, 1.5 mm
        // inside, on their base line; y along the left, their top 3/5 of the label
        // height above the line.
        const auto written = labels(kilde);
        ASSERT_EQ(written.size(), xs.size() + ys.size()) << kilde.describeAll();
        const auto& all = kilde.calls();
        std::size_t lastLine = 0, firstText = all.size();
        for (std::size_t k = 0; k < all.size(); ++k) {
            if (all[k].kind == RecordedCall::Kind::Polyline) lastLine = k;
            if (all[k].kind == RecordedCall::Kind::TextOut) firstText = std::min(firstText, k);
        }
        EXPECT_LT(lastLine, firstText);
        i = 0;
        for (double x : xs) {
            const Label& l = written[i++];
            expectNear(l.at, lx(x), ly(c.box.y0) + 15, "x label");
            std::ostringstream t;
            t << x;
            EXPECT_EQ(l.text, t.str());
            EXPECT_EQ(l.align, TA_CENTER | TA_BASELINE);
            EXPECT_EQ(l.escapement, 0);
        }
        for (double y : ys) {
            const Label& l = written[i++];
            expectNear(l.at, lx(c.box.x0) + 15, ly(y) + 18, "y label");
            EXPECT_EQ(l.align, TA_TOP | TA_LEFT);
        }
        const auto texts = kilde.callsOf(RecordedCall::Kind::TextOut);
        EXPECT_EQ(texts.front().font.height, -30);
        EXPECT_EQ(texts.front().font.face, "Arial");
        EXPECT_EQ(texts.front().textColour, RGB(128, 128, 128));
        EXPECT_EQ(texts.front().bkMode, TRANSPARENT);
        // Everything put back.
        EXPECT_EQ(kilde.GetTextAlign(), TA_LEFT | TA_TOP);
        EXPECT_EQ(kilde.GetBkMode(), OPAQUE);
        EXPECT_EQ(kilde.GetPen(), Pen{});
    }
}

TEST_F(GridFixture, LinesCloserThanOneMillimetreAreLeftOut) {
    use(0.0002);
    grid.SettAlternativ(2, true);
    // 0.5 mm at 1:5000 is 2.5 m: 5 units apart. 1 mm would be 5 m: 10 units.
    grid.GiStrekGenerator(2) = RutenettGenerator(1, 0.5, 1);
    grid.TegnLinjer(dc, WorldBox{1000, 2000, 1100, 2100}, maalestokk);
    const auto drawn = lines(kilde);
    ASSERT_FALSE(drawn.empty());
    for (const Line& l : drawn) EXPECT_EQ(l.a.y, l.b.y) << "only horizontal lines";
    EXPECT_EQ(drawn.size(), 21u);
}

TEST_F(GridFixture, TurnedYLabelsAndLabelsOnTheOtherEdges) {
    use(0.002);
    grid.SettAlternativ(0, true);
    grid.SettAlternativ(3, true);  // turned y labels
    RutenettTegner& t = grid.GiStrekTegner(0);
    t.SettAlternativ(1, true);  // x labels at the top
    t.SettAlternativ(2, true);  // y labels at the right
    t.SettAlternativ(7, false); // opaque
    const WorldBox box{1003, 2007, 1031, 2024};
    grid.TegnPaaskrift(dc, box, maalestokk);
    EXPECT_TRUE(t.alternativer & (1u << 5)) << "bit 3 of the setting is copied into bit 5";
    EXPECT_FALSE(t.alternativer & (1u << 6));
    const auto written = labels(kilde);
    ASSERT_EQ(written.size(), 9u) << kilde.describeAll();
    expectNear(written[0].at, lx(1005), ly(2024) - 15, "x label at the top");
    EXPECT_EQ(written[0].align, TA_CENTER | TA_TOP);
    EXPECT_EQ(written[0].escapement, 0);
    expectNear(written[6].at, lx(1031) - 15, ly(2010), "turned y label on the line");
    EXPECT_EQ(written[6].align, TA_CENTER | TA_TOP);
    EXPECT_EQ(written[6].escapement, -900);
    for (const RecordedCall& c : kilde.callsOf(RecordedCall::Kind::TextOut)) EXPECT_EQ(c.bkMode, OPAQUE);
    // Not turned, on the right: TA_TOP | TA_RIGHT.
    grid.SettAlternativ(3, false);
    kilde.clear();
    grid.TegnPaaskrift(dc, box, maalestokk);
    const auto flat = labels(kilde);
    ASSERT_EQ(flat.size(), 9u);
    expectNear(flat[6].at, lx(1031) - 15, ly(2010) + 18, "y label on the right");
    EXPECT_EQ(flat[6].align, TA_TOP | TA_RIGHT);
}

TEST_F(GridFixture, LabelsReachingOverTheEdgesAreLeftOut) {
    use(0.002);
    grid.SettAlternativ(0, true);
    grid.SettAlternativ(4, true);
    // y0 = 2007 ("2007", 4 characters): 30 x 4 x 0.5 = 60 units = 3 m kept free at
    // the left; each x label is 60 units (3 m) wide. So 1005 (< 1003 + 3 + 1.5)
    // and 1030 (> 1031 - 1.5) are left out. y labels are 30 units (1.5 m) high:
    // 2020 > 2020.5 - 0.75 is left out.
    const WorldBox box{1003, 2007, 1031, 2020.5};
    grid.TegnPaaskrift(dc, box, maalestokk);
    std::vector<std::string> texts;
    for (const Label& l : labels(kilde)) texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"1010", "1015", "1020", "1025", "2010", "2015"}));
    // Turned y labels are as long as their text along y (60 units, 3 m), and the
    // room kept at the left for them is one label height (30 units, 1.5 m).
    grid.SettAlternativ(3, true);
    kilde.clear();
    grid.TegnPaaskrift(dc, WorldBox{1003, 2008.6, 1031, 2020.5}, maalestokk);
    texts.clear();
    for (const Label& l : labels(kilde)) texts.push_back(l.text);
    // x: 1005 < 1003 + 1.5 + 1.5 is out; y: 2010 < 2008.6 + 1.5 is out, 2020 is out.
    EXPECT_EQ(texts, (std::vector<std::string>{"1010", "1015", "1020", "1025", "2015"}));
}

// A y label is not written in the row of the x labels (from the edge they stand on
// to 1.5 mm and a label height beyond it), where it would read as one of them: at
// 1:500 a metre is 20 units and the row 45 units (2.25 m) high. A level y label's
// top is 18 units above its line and its foot 12 below; a turned one is as long as
// its text (4 characters: 60 units) about its line.
TEST_F(GridFixture, AYLabelInTheRowOfTheXLabelsIsLeftOut) {
    use(0.002);
    grid.SettAlternativ(0, true);
    RutenettTegner& t = grid.GiStrekTegner(0);
    struct Tilfelle {
        bool oeverst;  // the x labels along the top
        bool snudd;    // the y labels turned
        WorldBox boks;
        std::vector<std::string> y;
    };
    const Tilfelle tilfeller[] = {
        // 2010 stands 1 m above the lower edge: its foot 8 units up, in the row.
        {false, false, {1003, 2009, 1031, 2024}, {"2015", "2020"}},
        // 2.9 m above it: its foot at 46 units, just above the row, is kept.
        {false, false, {1003, 2007.1, 1031, 2024}, {"2010", "2015", "2020"}},
        // Along the top the row hangs from the upper edge: 2020 is 1 m below it.
        {true, false, {1003, 2007, 1031, 2021}, {"2010", "2015"}},
        // Turned: 2010's foot is 30 units (1.5 m) below its line.
        {false, true, {1003, 2006.2, 1031, 2024}, {"2010", "2015", "2020"}},
        {false, true, {1003, 2006.5, 1031, 2024}, {"2015", "2020"}},
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(testing::Message() << c.oeverst << c.snudd << " " << c.boks.y0 << " " << c.boks.y1);
        t.SettAlternativ(1, c.oeverst);
        grid.SettAlternativ(3, c.snudd);
        kilde.clear();
        grid.TegnPaaskrift(dc, c.boks, maalestokk);
        std::vector<std::string> x, y;
        for (const Label& l : labels(kilde)) (l.text.rfind("10", 0) == 0 ? x : y).push_back(l.text);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(x, (std::vector<std::string>{"1005", "1010", "1015", "1020", "1025", "1030"}));
    }
    // Without x labels every y label is written.
    t.SettAlternativ(1, false);
    grid.SettAlternativ(3, false);
    t.SettAlternativ(4, false);
    kilde.clear();
    grid.TegnPaaskrift(dc, WorldBox{1003, 2009, 1031, 2024}, maalestokk);
    EXPECT_EQ(labels(kilde).size(), 3u);
}

// Six-digit eastings every 10 mm at 1:1000 are 100 units apart and about as wide:
// they would run together ("598150598160..."), so only every second value (a
// round one) is labelled, with half a label height between the labels at least;
// where the labels fit, each line keeps its label. The same for turned y labels.
TEST_F(GridFixture, LabelsThatWouldRunTogetherAreThinnedToRoundValues) {
    dc.origo = Punkt{598000, 6600000};
    grid.SettAlternativ(0, true);
    struct Tilfelle {
        double scale;
        double mm;                   // the grid size on paper
        std::vector<std::string> x;  // the eastings written
    };
    const Tilfelle tilfeller[] = {
        {0.001, 10, {"598120", "598140", "598160", "598180"}},  // 10 m apart: every 20 m
        {0.002, 10, {"598110", "598120", "598130", "598140", "598150", "598160", "598170", "598180", "598190"}},
        {0.0005, 10, {"598120", "598160"}},                     // 20 m apart: every 40 m
        {0.001, 20, {"598120", "598140", "598160", "598180"}},  // 200 units apart: every line
    };
    for (const Tilfelle& c : tilfeller) {
        grid.GiStrekGenerator(0) = RutenettGenerator(1, c.mm, c.mm);
        SCOPED_TRACE(c.scale);
        kilde.clear();
        use(c.scale);
        grid.TegnPaaskrift(dc, WorldBox{598110, 6600010, 598199, 6600090}, maalestokk);
        std::vector<Label> x;
        for (const Label& l : labels(kilde))
            if (l.align == (TA_CENTER | TA_BASELINE)) x.push_back(l);
        std::vector<std::string> tekster;
        for (const Label& l : x) tekster.push_back(l.text);
        EXPECT_EQ(tekster, c.x);
        for (std::size_t i = 1; i < x.size(); ++i)
            EXPECT_GE(x[i].at.x - x[i - 1].at.x, 6 * 30 / 2 + 15) << x[i - 1].text << " " << x[i].text;
    }
    // Turned northings ("6600020", seven digits, 105 units long) 100 units apart:
    // every second.
    grid.GiStrekGenerator(0) = RutenettGenerator(1, 10, 10);
    grid.SettAlternativ(3, true);
    kilde.clear();
    use(0.001);
    grid.TegnPaaskrift(dc, WorldBox{598110, 6600010, 598199, 6600090}, maalestokk);
    std::vector<std::string> y;
    for (const Label& l : labels(kilde))
        if (l.escapement == -900) y.push_back(l.text);
    EXPECT_EQ(y, (std::vector<std::string>{"6600020", "6600040", "6600060", "6600080"}));
}

// What the labels leave free: a strip along the bottom for the x labels (margin,
// label, half a label more) and one along the left as wide as the y labels, or a
// label height when they are turned; on the other edges when the labels are there.
TEST_F(GridFixture, TheBoxTheLabelsLeaveFree) {
    use(0.001);  // 10 units a metre
    const WorldBox box{1000, 2000, 1200, 2100};
    grid.SettAlternativ(0, true);
    // 15 + 30 + 15 units: 6 m at the bottom; "2000" is 60 units wide: 15 + 60 + 15
    // units, 9 m, at the left.
    WorldBox fri = grid.Etikettfri(dc, box, maalestokk);
    EXPECT_NEAR(fri.x0, 1009, 1e-9);
    EXPECT_NEAR(fri.y0, 2006, 1e-9);
    EXPECT_NEAR(fri.x1, 1200, 1e-9);
    EXPECT_NEAR(fri.y1, 2100, 1e-9);
    grid.SettAlternativ(3, true);
    RutenettTegner& t = grid.GiStrekTegner(0);
    t.SettAlternativ(1, true);
    t.SettAlternativ(2, true);
    fri = grid.Etikettfri(dc, box, maalestokk);
    EXPECT_NEAR(fri.x0, 1000, 1e-9);
    EXPECT_NEAR(fri.y0, 2000, 1e-9);
    EXPECT_NEAR(fri.x1, 1194, 1e-9);
    EXPECT_NEAR(fri.y1, 2094, 1e-9);
    // Without labels, or with the style off, nothing is taken.
    t.SettAlternativ(0, false);
    fri = grid.Etikettfri(dc, box, maalestokk);
    EXPECT_NEAR(fri.x1, 1200, 1e-9);
    EXPECT_NEAR(fri.y1, 2100, 1e-9);
}

TEST_F(GridFixture, TenthsOfMillimetresHoldInHimetricToo) {
    grid.SettAlternativ(0, true);
    const WorldBox box{1003, 2007, 1031, 2024};
    std::vector<std::vector<Label>> runs;
    for (int mode : {MM_LOMETRIC, MM_HIMETRIC}) {
        kilde.SetMapMode(mode);
        kilde.clear();
        use(0.002);
        grid.Tegn(dc, box, maalestokk);
        runs.push_back(labels(kilde));
        EXPECT_EQ(kilde.callsOf(RecordedCall::Kind::TextOut).front().font.height, mode == MM_HIMETRIC ? -300 : -30);
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    ASSERT_FALSE(runs[0].empty());
    // The same paper positions: ten times the units.
    for (std::size_t i = 0; i < runs[0].size(); ++i) {
        EXPECT_NEAR(runs[1][i].at.x, runs[0][i].at.x * 10, 10) << runs[0][i].text;
        EXPECT_NEAR(runs[1][i].at.y, runs[0][i].at.y * 10, 10) << runs[0][i].text;
    }
}

TEST(RutenettTegnerTest, WithoutACurrentGridNothingIsDrawn) {
    RecordingDC kilde;
    TWorldDC dc(kilde);
    RutenettTegner t;
    t.Tegn(dc);
    EXPECT_TRUE(kilde.calls().empty());
}

TEST(RutenettTegnerTest, DefaultsAndCopies) {
    const RutenettTegner t;
    EXPECT_EQ(t.alternativer, (1u << 0) | (1u << 3) | (1u << 4) | (1u << 7));
    EXPECT_EQ(t.GiSkrift(), Skrift("Arial", 30, RGB(128, 128, 128), 400, false, false, false));
    EXPECT_EQ(t.GiPenn(), Penn(PS_SOLID, RGB(192, 192, 192), 0));
    RutenettSystemTegner s;
    s.SettAlternativ(1, true);
    s.GiStrekGenerator(2).SettModus(0);
    s.GiStrekTegner(0).SettSkrift(Skrift("Courier New", 25, 0, 700, true, false, false));
    const RutenettSystemTegner copy(s);
    EXPECT_EQ(PslOf(copy), PslOf(s));
    RutenettSystemTegner assigned;
    assigned = s;
    EXPECT_EQ(PslOf(assigned), PslOf(s));
    EXPECT_EQ(PslOf(*s.Clone()), PslOf(s));
    EXPECT_THROW(s.GiStrekTegner(3), std::out_of_range);
}

// ---------------------------------------------------------------- streams

TEST(RutenettStream, GoldenTextAndRoundTrips) {
    RutenettSystemTegner s;
    s.SettAlternativ(0, true);
    s.SettAlternativ(4, true);
    s.GiStrekGenerator(0) = RutenettGenerator(0, 100, 12.5);
    Penn dashed(RGB(10, 20, 30), 3);
    dashed.SettStiplinger({20, 10});
    s.GiStrekTegner(1).SettPenn(dashed);
    const std::string psl = PslOf(s);
    const std::string standardLine =
        "RNTG 4\nTGNR 2\n153\nFONT 2\nArial\n30\n8421504\n400\n0\n0\n0\nPENN 3\n12632256\n0\n0\n0\n";
    EXPECT_EQ(psl, "RSTG 2\nTGNR 2\n17\n"
                   "RNGN 1\n0\n100\n12.5\n" +
                       standardLine +
                       "RNGN 1\n1\n10\n10\n"
                       "RNTG 4\nTGNR 2\n153\nFONT 2\nArial\n30\n8421504\n400\n0\n0\n0\nPENN 3\n1971210\n3\n7\n2\n20\n10\n" +
                       "RNGN 1\n1\n10\n10\n" + standardLine);
    const auto back = ReadPsl<RutenettSystemTegner>(psl);
    EXPECT_EQ(PslOf(back), psl);
    EXPECT_EQ(back.GiStrekGenerator(0), RutenettGenerator(0, 100, 12.5));
    EXPECT_EQ(back.GiStrekTegner(1).GiPenn(), dashed);
    EXPECT_EQ(PslOf(ReadPsl<RutenettGenerator>("RNGN 1\n1\n2.5\n7\n")), "RNGN 1\n1\n2.5\n7\n");
}

TEST(RutenettStream, OlderLineDrawers) {
    const std::string pen = PslOf(Penn(RGB(1, 2, 3), 4));
    // Bits 0, 3, 4, 6, 7 of version 1: 6 and up move up by two, 6 clear, 7 set.
    const auto v1 = ReadPsl<RutenettTegner>("RNTG 1\nTGNR 2\n217\n25\n" + pen);
    EXPECT_EQ(v1.alternativer, (1u << 0) | (1u << 3) | (1u << 4) | (1u << 7) | (1u << 8) | (1u << 9));
    EXPECT_EQ(v1.GiSkrift(), Skrift("Arial", 25, RGB(0, 0, 0), 400, false, false, false));
    EXPECT_EQ(v1.GiPenn(), Penn(RGB(1, 2, 3), 4));
    // Version 2: the height alone, bit 7 opened and set.
    const auto v2 = ReadPsl<RutenettTegner>("RNTG 2\nTGNR 2\n" + std::to_string(0b11011001) + "\n40\n" + pen);
    EXPECT_EQ(v2.alternativer, 0b111011001u);
    EXPECT_EQ(v2.GiSkrift().GiHoeyde(), 40);
    // Version 3: a font object, bit 7 opened and set.
    const Skrift font("Courier New", 20, RGB(5, 6, 7), 700, false, true, false);
    const auto v3 = ReadPsl<RutenettTegner>("RNTG 3\nTGNR 2\n" + std::to_string(0b1011001) + "\n" + PslOf(font) + pen);
    EXPECT_EQ(v3.alternativer, 0b11011001u);
    EXPECT_EQ(v3.GiSkrift(), font);
    EXPECT_THROW(ReadPsl<RutenettTegner>("RNTG 5\nTGNR 2\n0\n"), Persistent::XVersion);
}

TEST(RutenettStream, OlderGridSetting) {
    const std::string style = PslOf(RutenettGenerator()) + PslOf(RutenettTegner());
    // Version 1: bits 4 and up move up by one, bit 4 clear.
    const auto v1 = ReadPsl<RutenettSystemTegner>("RSTG 1\nTGNR 2\n" + std::to_string(0b11011) + "\n" + style + style + style);
    EXPECT_EQ(v1.alternativer, 0b101011u);
    EXPECT_EQ(PslOf(v1.GiStrekTegner(2)), PslOf(RutenettTegner()));
}

TEST(RutenettStream, SpacingThatCannotBeDrawnIsRefused) {
    for (const char* bad : {"RNGN 1\n1\n0\n10\n", "RNGN 1\n0\n10\n-5\n", "RNGN 1\n1\nnan\n10\n", "RNGN 1\n1\n10\ninf\n"}) {
        SCOPED_TRACE(bad);
        RutenettGenerator g(1, 3, 4);
        try {
            uitest::ReadPslInto(g, bad);
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_TRUE(what.find("RutenettGenerator") != std::string::npos || what.find("position") != std::string::npos)
                << what;
        }
        EXPECT_EQ(g, RutenettGenerator(1, 3, 4));
    }
}
