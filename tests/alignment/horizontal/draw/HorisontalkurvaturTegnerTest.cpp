// The horizontal-alignment drawer on the recording DC (chords, culling, markers,
// both label kinds, clothoids) and its stored form with the window properties
// that hold it: every version, round trips and damaged input.
#include "alignment/horizontal/draw/HorisontalkurvaturTegner.h"
#include "alignment/horizontal/draw/HorisontalkurvaturVinduEgenskaper.h"
#include "platform/RecordingDC.h"
#include "tests/alignment/horizontal/support/AlignmentTestSupport.h"
#include "tests/support/LabelBoxes.h"

#include "core/psl/RoadRange.h"
#include <functional>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using namespace aligntest;
using platform::RecordedCall;
using Kind = platform::RecordedCall::Kind;

namespace {

// A world DC at 1:1000 in 0.1 mm units with the world origin at (0, 0).
struct Surface {
    explicit Surface(double skala = 0.001) : dc(kilde) {
        kilde.SetMapMode(platform::MM_LOMETRIC);
        dc.SettMaalestokk(XYMaalestokk(skala, skala));
        kilde.clear();
    }
    platform::RecordingDC kilde;
    TWorldDC dc;
};

const WorldBox kAlt{-10000.0, -10000.0, 10000.0, 10000.0};

std::vector<RecordedCall> withPen(const platform::RecordingDC& dc, Kind kind, int width) {
    std::vector<RecordedCall> out;
    for (const RecordedCall& c : dc.callsOf(kind))
        if (c.pen.width == width) out.push_back(c);
    return out;
}

// A right-turning arc of radius r and length l starting at (0, 0) heading north.
Point arcEnd(double r, double l) { return {r - r * std::cos(l / r), r * std::sin(l / r)}; }

}  // namespace

// ------------------------------------------------------------------ chords

TEST(HKTegnerChords, ChordStepOfTheWorkedExample) {
    // R 500 m, 100 m, 1:1000: t = 0.2 m, Lmax = 28.29 m, four chords of 25 m.
    EXPECT_NEAR(HorisontalkurvaturTegner::Kordesteg(100.0, 1.0 / 500.0, 0.001), 25.000001, 1e-9);
    EXPECT_NEAR(HorisontalkurvaturTegner::Kordesteg(100.0, -1.0 / 500.0, 0.001), 25.000001, 1e-9);
    // No curvature: one step covers the element.
    EXPECT_GT(HorisontalkurvaturTegner::Kordesteg(100.0, 0.0, 0.001), 100.0);
    // A radius far below the tolerance: half circles, but never without bound.
    EXPECT_NEAR(HorisontalkurvaturTegner::Kordesteg(1e9, 1.0 / 1e-6, 0.001), 1e9 / 100000.0 + 1e-6, 1e-3);
}

TEST(HKTegnerChords, ArcOfTheWorkedExampleIsFourChords) {
    Horisontalkurvatur hk;
    Add(hk, Arc({0, 0}, arcEnd(500, 100), 0, 100, 500));
    HorisontalkurvaturTegner t(&hk, 0, 0);
    t.alternativer = 0;
    Surface s;
    t.Tegn(s.dc, kAlt);
    const auto lines = s.kilde.callsOf(Kind::Polyline);
    ASSERT_EQ(lines.size(), 1u) << s.kilde.describeAll();
    ASSERT_EQ(lines[0].points.size(), 5u);
    EXPECT_EQ(lines[0].pen.width, 5);
    // Every vertex lies on the arc: the chord step is 25 m of arc.
    for (int i = 0; i < 4; ++i) {
        const Point p = hk.Element(0).GiPunkt(25.000001 * i);
        EXPECT_EQ(lines[0].points[i], s.dc.TilEnhet(p)) << i;
    }
    EXPECT_EQ(lines[0].points[4], s.dc.TilEnhet(arcEnd(500, 100)));
}

TEST(HKTegnerChords, JoinedElementsFormOnePolylineAndBoxesOutsideCostOnePoint) {
    Horisontalkurvatur hk;
    Add(hk, Straight({0, -100}, {0, 0}, 0, 100));
    Add(hk, Arc({0, 0}, arcEnd(500, 100), 100, 200, 500));
    HorisontalkurvaturTegner t(&hk, 0, 0);
    t.alternativer = 0;
    {
        Surface s;
        t.Tegn(s.dc, kAlt);
        const auto lines = s.kilde.callsOf(Kind::Polyline);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].points.size(), 6u);
    }
    {
        // The visible area holds only the straight's start: the arc is skipped.
        Surface s;
        t.Tegn(s.dc, WorldBox{-5, -120, 5, -50});
        const auto lines = s.kilde.callsOf(Kind::Polyline);
        ASSERT_EQ(lines.size(), 1u) << s.kilde.describeAll();
        EXPECT_EQ(lines[0].points.size(), 2u);
        EXPECT_EQ(lines[0].points[1], s.dc.TilEnhet(Point{0, -50}));  // cut at the box
    }
}

TEST(HKTegnerChords, ClothoidsAreChordsOrStopAndNeverLabelled) {
    {
        // Leaving a straight (start radius 0): the chord.
        Horisontalkurvatur hk;
        Add(hk, Straight({0, -100}, {0, 0}, 0, 100));
        Add(hk, Clothoid({0, 0}, {3, 60}, 100, 160, 0, 500, 173.2));
        HorisontalkurvaturTegner t(&hk, 0, 160);
        t.SettAlternativ(1, true);
        Surface s;
        t.Tegn(s.dc, kAlt);
        const auto lines = withPen(s.kilde, Kind::Polyline, 5);
        ASSERT_EQ(lines.size(), 1u) << s.kilde.describeAll();
        ASSERT_EQ(lines[0].points.size(), 3u);
        EXPECT_EQ(lines[0].points[2], s.dc.TilEnhet(Point{3, 60}));
        EXPECT_TRUE(s.kilde.callsOf(Kind::TextOut).empty());
        EXPECT_TRUE(s.kilde.callsOf(Kind::TextOutW).empty());
        EXPECT_EQ(s.kilde.callsOf(Kind::Ellipse).size(), 3u);  // markers still drawn, the shared point once
    }
    {
        // Leaving an arc of 500 m: more than one chord, so it stops at its start;
        // the straight after it starts a new polyline.
        Horisontalkurvatur hk;
        Add(hk, Arc({0, 0}, arcEnd(500, 100), 0, 100, 500));
        const Point c = arcEnd(500, 100);
        Add(hk, Clothoid(c, {c.x + 50, c.y + 80}, 100, 200, 500, 0, 223.6));
        Add(hk, Straight({c.x + 50, c.y + 80}, {c.x + 60, c.y + 180}, 200, 300));
        HorisontalkurvaturTegner t(&hk, 0, 300);
        t.alternativer = 0;
        Surface s;
        t.Tegn(s.dc, kAlt);
        const auto lines = s.kilde.callsOf(Kind::Polyline);
        ASSERT_EQ(lines.size(), 2u) << s.kilde.describeAll();
        EXPECT_EQ(lines[0].points.back(), s.dc.TilEnhet(c));
        EXPECT_EQ(lines[1].points.front(), s.dc.TilEnhet(Point{c.x + 50, c.y + 80}));
    }
}

// ------------------------------------------------------------------ station labels

TEST(HKTegnerLabels, StationsOfTheLabels) {
    using V = std::vector<double>;
    struct Case {
        double fra, til, b, sx;
        V expected;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {13.5, 100, 20, 0.001, {13.5, 20, 40, 60, 80, 100}},
        {0, 100, 0, 0.001, {0, 20, 40, 60, 80, 100}},      // automatic at 1:1000
        {0, 30, -5, 0.002, {0, 10, 20, 30}},               // automatic at 1:500
        {0, 100, 0.001, 0.001, {0, 20, 40, 60, 80, 100}},  // 100,000 labels: automatic
        {0, 100, nan, 0.001, {0, 20, 40, 60, 80, 100}},
        {0, 100, INFINITY, 0.001, {0, 20, 40, 60, 80, 100}},
        {50, 55, 20, 0.001, {50, 55}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.b);
        EXPECT_EQ(HorisontalkurvaturTegner::EtikettProfilnummer(c.fra, c.til, c.b, c.sx), c.expected);
    }
    const double scales[][2] = {{1.0 / 500, 10},  {1.0 / 1000, 20},  {1.0 / 2000, 50},   {1.0 / 4000, 100},
                                {1.0 / 8000, 200}, {1.0 / 16000, 500}, {1.0 / 32000, 1000}, {1.0 / 90000, 1000}};
    for (const auto& s : scales) EXPECT_EQ(HorisontalkurvaturTegner::AutomatiskIntervall(s[0]), s[1]);
    // A huge range with the automatic interval stays bounded.
    EXPECT_LE(HorisontalkurvaturTegner::EtikettProfilnummer(0, 1e12, 0, 0.001).size(), 10002u);
}

TEST(HKTegnerLabels, TextsAndAngles) {
    EXPECT_EQ(HorisontalkurvaturTegner::ProfilnummerTekst(100), "100");
    EXPECT_EQ(HorisontalkurvaturTegner::ProfilnummerTekst(120.5), "120.5");
    EXPECT_EQ(HorisontalkurvaturTegner::ProfilnummerTekst(120.254), "120.25");
    EXPECT_EQ(HorisontalkurvaturTegner::RadiusTekst(0.0), u"R = \u221E");
    EXPECT_EQ(HorisontalkurvaturTegner::RadiusTekst(-1.0 / 350.0), u"R = -350");
    EXPECT_EQ(HorisontalkurvaturTegner::RadiusTekst(1.0 / 500.0), u"R = 500");
    struct Case {
        double nx, ny;
        int angle;
        bool flipped;
    };
    const Case cases[] = {
        {1, 0, 0, false},      // heading north
        {0, -1, 900, true},    // heading east: normal south, read upwards towards the line
        {-1, 0, 0, true},      // heading south: e = 2700, turned
        {0, 1, -900, true},    // heading west: normal north, read downwards towards the line
        {0, 0, -900, true},    // no normal: as north
        // Diagonals run along the normal (or back along it), not mirrored.
        {1, -1, -450, false},  // heading north-east: normal south-east
        {-1, -1, 450, true},   // heading south-east: normal south-west, turned
        {1, 1, 450, false},    // heading north-west: normal north-east
        {-1, 1, -450, true},   // heading south-west: normal north-west, turned
    };
    for (const Case& c : cases) {
        bool flipped = false;
        EXPECT_EQ(HorisontalkurvaturTegner::Tekstvinkel({c.nx, c.ny}, flipped), c.angle) << c.nx << "," << c.ny;
        EXPECT_EQ(flipped, c.flipped);
    }
}

// A station label 5 mm to the right of the line stands on its point and reads away
// from the line, whichever way the line runs: the text's end is at the point where
// the text runs towards the line.
TEST(HKTegnerLabels, StationLabelsBesideTheLineEveryWay) {
    struct Tilfelle {
        const char* retning;
        Point fra, til;
        Point etikett;  // the label of 13.5, 5 m to the right
        int vinkel;
        unsigned justering;
    };
    const Tilfelle tilfeller[] = {
        {"north", {0, 0}, {0, 100}, {5, 13.5}, 0, platform::TA_LEFT},
        {"south", {0, 100}, {0, 0}, {-5, 100 - 13.5}, 0, platform::TA_RIGHT},
        // Read upwards from below the line, downwards from above it.
        {"east", {0, 0}, {100, 0}, {13.5, -5}, 900, platform::TA_RIGHT},
        {"west", {100, 0}, {0, 0}, {100 - 13.5, 5}, -900, platform::TA_RIGHT},
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.retning);
        Horisontalkurvatur hk;
        Add(hk, Straight(c.fra, c.til, 0, 100));
        HorisontalkurvaturTegner t(&hk, 13.5, 60);
        t.alternativer = 1u << 1;
        t.profilnummerIntervall = 20;
        t.profilnummerAvstand = 5;  // 5 mm = 5 m at 1:1000, to the right
        Surface s;
        t.Tegn(s.dc, kAlt);
        const auto texts = s.kilde.callsOf(Kind::TextOut);
        ASSERT_EQ(texts.size(), 4u) << s.kilde.describeAll();
        const char* expected[] = {"13.5", "20", "40", "60"};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(texts[i].text, expected[i]);
        EXPECT_EQ(texts[0].points[0], s.dc.TilEnhet(c.etikett));
        EXPECT_EQ(texts[0].font.escapement, c.vinkel);
        EXPECT_EQ(texts[0].textAlign, c.justering | platform::TA_BASELINE);
        EXPECT_EQ(std::abs(texts[0].font.height), 30);
    }
}

// ------------------------------------------------------------------ main points

TEST(HKTegnerLabels, OneStraightHasTwoMainPointsWithInfinity) {
    Horisontalkurvatur hk;
    Add(hk, Straight({0, 0}, {0, 100}, 0, 100));
    HorisontalkurvaturTegner t(&hk, 0, 0);
    Surface s;
    t.Tegn(s.dc, kAlt);
    const auto centre = withPen(s.kilde, Kind::Polyline, 5);
    ASSERT_EQ(centre.size(), 1u);
    EXPECT_EQ(centre[0].points.size(), 2u);
    const auto leaders = withPen(s.kilde, Kind::Polyline, 1);
    ASSERT_EQ(leaders.size(), 2u);
    // From 1 mm off the line to the label point 25 mm to the right.
    EXPECT_EQ(leaders[0].points[0], s.dc.TilEnhet(Point{1, 0}));
    EXPECT_EQ(leaders[0].points[1], s.dc.TilEnhet(Point{25, 0}));
    EXPECT_EQ(leaders[0].pen.colour, platform::RGB(128, 128, 128));
    const auto stations = s.kilde.callsOf(Kind::TextOut);
    ASSERT_EQ(stations.size(), 2u);
    EXPECT_EQ(stations[0].text, "0.00");
    EXPECT_EQ(stations[1].text, "100.00");
    EXPECT_EQ(stations[0].font.weight, 700);
    EXPECT_EQ(stations[0].textAlign, platform::TA_LEFT | platform::TA_BASELINE);
    // Q (25, 0) plus (10, -9.9) units turned by the normal (1, 0): 1 m, -0.99 m.
    EXPECT_EQ(stations[0].points[0], s.dc.TilEnhet(Point{26, -0.99}));
    const auto radii = s.kilde.callsOf(Kind::TextOutW);
    ASSERT_EQ(radii.size(), 2u);  // only the straight's side of each end
    for (const auto& r : radii) {
        EXPECT_EQ(r.wideText, u"R = \u221E");
        EXPECT_EQ(r.textAlign, platform::TA_RIGHT | platform::TA_BASELINE);
    }
    // Start: the element after, ahead: Q - L2 t with L2 = -0.3 - 1 mm, t = (0, 1).
    EXPECT_EQ(radii[0].points[0], s.dc.TilEnhet(Point{25, 1.3}));
    // End: the element before, behind: Q - L1 t with L1 = 3 + 0.3 mm.
    EXPECT_EQ(radii[1].points[0], s.dc.TilEnhet(Point{25, 100 - 3.3}));
    const auto markers = s.kilde.callsOf(Kind::Ellipse);
    ASSERT_EQ(markers.size(), 2u);
    const platform::Point c = s.dc.TilEnhet(Point{0, 100});
    EXPECT_EQ(markers[1].points[0], (platform::Point{c.x - 8, c.y - 8}));
    EXPECT_EQ(markers[1].points[1], (platform::Point{c.x + 8, c.y + 8}));
    // Order: centre line, main-point labels, markers.
    const auto all = s.kilde.drawingCalls();
    EXPECT_EQ(all.front().kind, Kind::Polyline);
    EXPECT_EQ(all.back().kind, Kind::Ellipse);
}

TEST(HKTegnerLabels, MainPointsStandOutsideTheCurveForBothTurns) {
    for (double r : {500.0, -500.0}) {
        SCOPED_TRACE(r);
        Horisontalkurvatur hk;
        Add(hk, Straight({0, -100}, {0, 0}, 0, 100));
        const Point e = r > 0 ? arcEnd(500, 100) : Point{-arcEnd(500, 100).x, arcEnd(500, 100).y};
        Add(hk, Arc({0, 0}, e, 100, 200, r));
        HorisontalkurvaturTegner t(&hk, 0, 0);
        t.alternativer = 1u << 2;
        Surface s;
        t.Tegn(s.dc, kAlt);
        const auto stations = s.kilde.callsOf(Kind::TextOut);
        ASSERT_EQ(stations.size(), 3u) << s.kilde.describeAll();
        EXPECT_EQ(stations[1].text, "100.00");
        // A right turn puts the label to the left (west), a left turn to the right.
        const auto leaders = withPen(s.kilde, Kind::Polyline, 1);
        ASSERT_EQ(leaders.size(), 3u);
        EXPECT_EQ(leaders[1].points[1], s.dc.TilEnhet(Point{r > 0 ? -25.0 : 25.0, 0}));
        EXPECT_EQ(stations[1].textAlign,
                  (r > 0 ? platform::TA_RIGHT : platform::TA_LEFT) | platform::TA_BASELINE);
        const auto radii = s.kilde.callsOf(Kind::TextOutW);
        ASSERT_EQ(radii.size(), 4u);
        EXPECT_EQ(radii[1].wideText, u"R = \u221E");  // straight before the joint
        EXPECT_EQ(radii[2].wideText, r > 0 ? u"R = 500" : u"R = -500");
    }
}

TEST(HKTegnerLabels, FlippedMainPointLabelsReadFromTheOtherSide) {
    // Heading south: the normal points west, the texts are turned by 180 degrees.
    Horisontalkurvatur hk;
    Add(hk, Straight({0, 100}, {0, 0}, 0, 100));
    HorisontalkurvaturTegner t(&hk, 0, 0);
    t.alternativer = 1u << 2;
    Surface s;
    t.Tegn(s.dc, kAlt);
    const auto stations = s.kilde.callsOf(Kind::TextOut);
    ASSERT_EQ(stations.size(), 2u);
    EXPECT_EQ(stations[0].font.escapement, 0);
    EXPECT_EQ(stations[0].textAlign, platform::TA_RIGHT | platform::TA_BASELINE);
    // Q (-25, 100) plus (10, +9.9) units turned by n = (-1, 0): (-1 m, -0.99 m).
    EXPECT_EQ(stations[0].points[0], s.dc.TilEnhet(Point{-26, 100 - 0.99}));
    const auto radii = s.kilde.callsOf(Kind::TextOutW);
    ASSERT_EQ(radii.size(), 2u);
    EXPECT_EQ(radii[0].textAlign, platform::TA_LEFT | platform::TA_BASELINE);
    // Start, the element after: Q + L1 t with t = (0, -1), L1 = 3.3 mm: ahead.
    EXPECT_EQ(radii[0].points[0], s.dc.TilEnhet(Point{-25, 100 - 3.3}));
    // End, the element before: Q + L2 t, L2 = -1.3 mm: behind.
    EXPECT_EQ(radii[1].points[0], s.dc.TilEnhet(Point{-25, 1.3}));
}

// A main point's station stands beyond the end of its leader and its radii along
// the leader, one on each side, with no text over another, whichever way the line
// runs: read upwards or downwards on a line running east or west, the labels are
// laid out as the text runs.
TEST(HKTegnerLabels, MainPointLabelsKeepClearOfEachOtherEveryWay) {
    struct Tilfelle {
        const char* retning;
        Point fra, til;
    };
    const Tilfelle tilfeller[] = {
        {"north", {0, 0}, {0, 100}},
        {"south", {0, 100}, {0, 0}},
        {"east", {0, 0}, {100, 0}},
        {"west", {100, 0}, {0, 0}},
        {"north-east", {0, 0}, {70.71, 70.71}},
        {"south-east", {0, 70.71}, {70.71, 0}},
        {"south-west", {70.71, 70.71}, {0, 0}},
        {"north-west", {70.71, 0}, {0, 70.71}},
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.retning);
        // Two straights: the joint at 50 has a radius on each side.
        Horisontalkurvatur hk;
        const Point midt{(c.fra.x + c.til.x) / 2.0, (c.fra.y + c.til.y) / 2.0};
        Add(hk, Straight(c.fra, midt, 0, 50));
        Add(hk, Straight(midt, c.til, 50, 100));
        HorisontalkurvaturTegner t(&hk, 0, 0);
        t.alternativer = 1u << 2;
        Surface s;
        t.Tegn(s.dc, kAlt);
        const auto boxes = testsupport::LabelBoxes(s.kilde);
        ASSERT_EQ(boxes.size(), 7u) << s.kilde.describeAll();
        EXPECT_EQ(testsupport::OverlappingLabels(boxes), "");
        // Distance out from the line along the right-hand normal, in mm (units of
        // 0.1 mm at 1:1000: one world metre is one mm on paper).
        const double dx = c.til.x - c.fra.x, dy = c.til.y - c.fra.y;
        const double nx = dy / std::hypot(dx, dy), ny = -dx / std::hypot(dx, dy);
        for (const auto& b : boxes) {
            SCOPED_TRACE(b.text);
            const bool stasjon = b.text.rfind("R = ", 0) != 0;
            for (const auto& h : b.corners) {
                const double ut = ((h[0] - s.dc.TilEnhet(c.fra).x) * nx + (h[1] - s.dc.TilEnhet(c.fra).y) * ny) / 10.0;
                // Across the axes the text's point is rounded to whole units on
                // both: up to a tenth of a millimetre off the normal.
                const double slakk = (dx != 0.0 && dy != 0.0) ? 0.1 : 0.0;
                if (stasjon) {
                    EXPECT_GE(ut, 25.9 - slakk);  // 1 mm beyond the leader's end
                } else {
                    EXPECT_GE(ut, 1.0 - slakk);
                    EXPECT_LE(ut, 25.01 + slakk);
                }
            }
        }
    }
}

TEST(HKTegnerLabels, ZeroDistanceCentresAndDrawsNoLeader) {
    Horisontalkurvatur hk;
    Add(hk, Straight({0, 0}, {0, 100}, 0, 100));
    HorisontalkurvaturTegner t(&hk, 0, 0);
    t.kurvepunktAvstand = 0;
    Surface s;
    t.Tegn(s.dc, kAlt);
    EXPECT_TRUE(withPen(s.kilde, Kind::Polyline, 1).empty());
    for (const auto& c : s.kilde.callsOf(Kind::TextOut))
        EXPECT_EQ(c.textAlign, platform::TA_CENTER | platform::TA_BASELINE);
    t.kurvepunktAvstand = 4.9;
    Surface s2;
    t.Tegn(s2.dc, kAlt);
    EXPECT_TRUE(withPen(s2.kilde, Kind::Polyline, 1).empty());
}

TEST(HKTegnerLabels, NothingWithoutAlignmentOrElements) {
    HorisontalkurvaturTegner t;
    Surface s;
    t.Tegn(s.dc, kAlt);
    Horisontalkurvatur hk;
    t.horisontalkurvatur = &hk;
    t.Tegn(s.dc, kAlt);
    EXPECT_TRUE(s.kilde.drawingCalls().empty());
}

// ------------------------------------------------------------------ stored form

namespace {

std::string pen(int colour, int width) {
    return "PENN 3\n" + std::to_string(colour) + "\n" + std::to_string(width) + "\n0\n0\n";
}
std::string font(int h, int weight) {
    return "FONT 2\nArial\n" + std::to_string(h) + "\n0\n" + std::to_string(weight) + "\n0\n0\n0\n";
}

HorisontalkurvaturTegner readDrawer(const std::string& text) {
    HorisontalkurvaturTegner t;
    ReadPsl(t, text);
    return t;
}

}  // namespace

TEST(HKTegnerStream, RoundTripOfEverySetting) {
    HorisontalkurvaturTegner t;
    t.alternativer = 0b1010;
    t.senterlinjePenn = Penn(2, platform::RGB(1, 2, 3), 7);
    t.markeringPenn = Penn(platform::RGB(4, 5, 6), 2);
    t.profilnummerSkrift = Skrift("Times New Roman", 40, platform::RGB(9, 9, 9), 700, true, false, false);
    t.profilnummerAvstand = -12.5;
    t.profilnummerIntervall = 25;
    t.kurvepunktSkrift = Skrift("Courier New", 20, 0, 400, false, true, false);
    t.kurvepunktAvstand = 7;
    t.ledestrekPenn = Penn(platform::RGB(7, 7, 7), 3);
    t.kurvaturSkrift = Skrift("Arial Narrow", 25, 0, 400, false, false, true);
    const std::string text = Psl(t);
    Horisontalkurvatur hk;
    HorisontalkurvaturTegner back(&hk, 50, 100);
    ReadPsl(back, text);
    EXPECT_TRUE(back.SammeInnstillinger(t));
    EXPECT_EQ(back.horisontalkurvatur, &hk);  // not stored: kept
    EXPECT_EQ(back.intervallFra, 50);
    EXPECT_EQ(Psl(back), text);
    const auto clone = t.Clone();
    EXPECT_EQ(Psl(*clone), text);
}

TEST(HKTegnerStream, OlderVersionsWithTheirDefaults) {
    const HorisontalkurvaturTegner d;
    const std::string blue = pen(0xFF0000, 3);
    struct Case {
        const char* name;
        std::string text;
        std::uint32_t bits;
        Penn marker;
        Skrift stationFont;
        double distance, interval;
    };
    const Case cases[] = {
        {"v1", "HKTG 1\nTGNR 2\n3\n" + blue, 0b111, Penn(0, 0), d.profilnummerSkrift, 0, 0},
        {"v2", "HKTG 2\nTGNR 2\n6\n" + blue + pen(0, 2), 0b1010 | 0b100, Penn(0, 2), d.profilnummerSkrift, 0, 0},
        {"v3", "HKTG 3\nTGNR 2\n1\n" + blue + pen(0, 2) + "50\n35\n", 0b101, Penn(0, 2),
         Skrift("Arial", 35, 0, 400, false, false, false), 0, 50},
        {"v4", "HKTG 4\nTGNR 2\n3\n" + blue + pen(0, 2) + "35\n-4\n50\n", 0b111, Penn(0, 2),
         Skrift("Arial", 35, 0, 400, false, false, false), -4, 50},
        {"v5", "HKTG 5\nTGNR 2\n7\n" + blue + pen(0, 2) + font(20, 700) + "3\n10\n", 0b1111, Penn(0, 2),
         Skrift("Arial", 20, 0, 700, false, false, false), 3, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HorisontalkurvaturTegner t = readDrawer(c.text);
        EXPECT_EQ(t.alternativer, c.bits);
        EXPECT_EQ(t.senterlinjePenn, Penn(0xFF0000, 3));
        EXPECT_EQ(t.markeringPenn, c.marker);
        EXPECT_EQ(t.profilnummerSkrift, c.stationFont);
        EXPECT_EQ(t.profilnummerAvstand, c.distance);
        EXPECT_EQ(t.profilnummerIntervall, c.interval);
        EXPECT_EQ(t.kurvepunktSkrift, d.kurvepunktSkrift);
        EXPECT_EQ(t.kurvepunktAvstand, 25.0);
        EXPECT_EQ(t.ledestrekPenn, d.ledestrekPenn);
        EXPECT_EQ(t.kurvaturSkrift, d.kurvaturSkrift);
    }
    // Version 6 has everything but the curvature font, and bit 2 of its own.
    const HorisontalkurvaturTegner v6 = readDrawer("HKTG 6\nTGNR 2\n2\n" + blue + pen(0, 2) + font(20, 400) +
                                                  "3\n10\n" + font(22, 400) + "8\n" + pen(5, 2));
    EXPECT_EQ(v6.alternativer, 2u);
    EXPECT_EQ(v6.kurvepunktSkrift, Skrift("Arial", 22, 0, 400, false, false, false));
    EXPECT_EQ(v6.kurvepunktAvstand, 8);
    EXPECT_EQ(v6.ledestrekPenn, Penn(5, 2));
    EXPECT_EQ(v6.kurvaturSkrift, d.kurvaturSkrift);
}

TEST(HKTegnerStream, DamagedInputChangesNothing) {
    HorisontalkurvaturTegner ref;
    ref.kurvepunktAvstand = 3;
    const std::string good = Psl(ref);
    const std::vector<std::string> bad = {
        good.substr(0, good.size() / 2),                      // truncated
        "HKTG 8\n" + good.substr(7),                          // newer than known
        "HKTX 7\n" + good.substr(7),                          // wrong tag
        "HKTG 7\nTGNR 2\nx\n",                                // no number
        "HKTG 5\nTGNR 2\n7\n" + pen(0, 1) + pen(0, 1) + "PENN 3\n",  // wrong object
    };
    for (const std::string& text : bad) {
        HorisontalkurvaturTegner t;
        t.profilnummerIntervall = 77;
        EXPECT_ANY_THROW(ReadPsl(t, text)) << text;
        EXPECT_EQ(t.profilnummerIntervall, 77);
        EXPECT_EQ(t.kurvepunktAvstand, 25);
    }
}

// A distance or interval no field of the drawer's dialog takes refuses the reading
// in the words of its kind, so that an opening offers to set it to the end of its
// range, and the drawer stays as it was.
TEST(HKTegnerStream, AValueItsFieldDoesNotTakeIsRefusedInItsKind) {
    struct Case {
        const char* name;
        std::function<void(HorisontalkurvaturTegner&)> set;
        PSL::RoadQuantity kind;
    };
    const Case cases[] = {
        {"interval below 0", [](HorisontalkurvaturTegner& t) { t.profilnummerIntervall = -5; }, PSL::RoadQuantity::Length},
        {"interval beyond", [](HorisontalkurvaturTegner& t) { t.profilnummerIntervall = 1e7; }, PSL::RoadQuantity::Length},
        {"station label distance", [](HorisontalkurvaturTegner& t) { t.profilnummerAvstand = -3000; },
         HorisontalkurvaturTegner::kEtikettavstand},
        {"main point label distance", [](HorisontalkurvaturTegner& t) { t.kurvepunktAvstand = 3000; },
         HorisontalkurvaturTegner::kEtikettavstand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HorisontalkurvaturTegner damaged;
        c.set(damaged);
        HorisontalkurvaturTegner t;
        t.profilnummerIntervall = 77;
        try {
            ReadPsl(t, Psl(damaged));
            ADD_FAILURE() << "read";
        } catch (const PSL::XOutOfRoadRange& e) {
            EXPECT_EQ(e.Quantity(), c.kind);
        }
        EXPECT_EQ(t.profilnummerIntervall, 77);
    }
    // Either side of the line is a distance the fields take.
    HorisontalkurvaturTegner begge;
    begge.profilnummerAvstand = -12.5;
    begge.kurvepunktAvstand = -8;
    EXPECT_TRUE(readDrawer(Psl(begge)).SammeInnstillinger(begge));
}

TEST(HKESStream, RoundTripAndClone) {
    HorisontalkurvaturVinduEgenskaper e;
    e.maalestokk = XYMaalestokk(0.002, 0.002);
    e.senter = {12.5, -4};
    e.linjalerPaa = false;
    e.tegner.kurvepunktAvstand = -30;
    e.tegner.SettAlternativ(1, true);
    const std::string text = Psl(e);
    EXPECT_EQ(text.rfind("HKES 1\nGVES 3\n", 0), 0u);
    EXPECT_NE(text.find("HKTG 7\n"), std::string::npos);
    HorisontalkurvaturVinduEgenskaper back;
    ReadPsl(back, text);
    EXPECT_EQ(Psl(back), text);
    EXPECT_TRUE(back.tegner.SammeInnstillinger(e.tegner));
    EXPECT_EQ(back.senter.x, 12.5);
    const auto clone = e.Clone();
    EXPECT_EQ(Psl(*clone), text);
    // Damaged: nothing changes.
    HorisontalkurvaturVinduEgenskaper keep;
    EXPECT_ANY_THROW(ReadPsl(keep, text.substr(0, text.size() - 20)));
    EXPECT_EQ(keep.tegner.kurvepunktAvstand, 25);
    EXPECT_TRUE(keep.linjalerPaa);
}
