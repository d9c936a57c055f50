// The vertical-alignment drawer on the recording DC (what is drawn where, with
// which pen and alignment), its chord rule, and the stored forms "VKTG" and
// "VKES" (round trip, the older drawer form, damaged input).

#include "alignment/vertical/draw/VertikalkurvaturTegner.h"
#include "alignment/vertical/draw/VertikalkurvaturVinduEgenskaper.h"
#include "core/numformat/TallFormat.h"
#include "core/persistent/Errors.h"
#include "platform/RecordingDC.h"
#include "tests/alignment/vertical/support/VerticalTestSupport.h"
#include "tests/support/GoldenFile.h"
#include "toolkit/util/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace verttest;
using platform::RecordedCall;
using K = RecordedCall::Kind;

namespace {

// A crest at 100 (curve 70..130) and a sag at 200 (curve 155..245).
void Crest_and_sag(Vertikalkurvatur& k) { Fill(k, {{0, 10, 0}, {100, 12, 2000}, {200, 11, 3000}, {300, 13, 0}}); }

// The drawing surface for one case: a world DC on top of a recording DC. rec is declared before dc
// because dc is constructed on it. With the default scales, 1:1000 along and 1:100 up, and units
// of 0.1 mm, 100 m along is 1000 units and 1 m up is 100 units.
struct Surface {
    platform::RecordingDC rec;
    TWorldDC dc{rec};
    explicit Surface(int mode = platform::MM_LOMETRIC, double h = 0.001, double v = 0.01) {
        rec.SetMapMode(mode);
        dc.SettMaalestokk(XYMaalestokk{h, v});
        // Drops whatever the set-up recorded, so that the counts and indexes in the tests see the
        // drawer's calls only.
        rec.clear();
    }
    std::vector<RecordedCall> Of(K kind) const { return rec.callsOf(kind); }
};

// The bits replace the default options entirely, so a case draws with just the options it names.
// Model and interval go in through the constructor, since assignment leaves both out. The drawer
// is given the address of k, which must outlive the drawing.
VertikalkurvaturTegner Drawer(Vertikalkurvatur& k, double fra, double til, std::uint32_t bits) {
    VertikalkurvaturTegner t(&k, fra, til);
    t.alternativer = bits;
    return t;
}

// Options are numbered from bit 0: B(5) | B(8) is 32 + 256 = 288.
constexpr std::uint32_t B(int i) { return 1u << i; }

}  // namespace

TEST(VertikalkurvaturTegner, DefaultsAreThoseOfANewDrawer) {
    VertikalkurvaturTegner t;
    // 126 for bits 1-6, 1792 for bits 8-10 and 12288 for bits 12 and 13 add up to 14206. Bit 0 is
    // off, so a new drawer does not draw the line outside its interval.
    EXPECT_EQ(t.alternativer, 14206u);  // bits 1-6, 8-10, 12, 13
    const auto& o = t.GiOppsett();
    EXPECT_EQ(o.penn[0], Penn(0, platform::RGB(0, 0, 0), 5));
    EXPECT_EQ(o.penn[1], Penn(0, platform::RGB(128, 128, 128), 0));
    EXPECT_EQ(o.penn[4].GiStil(), 2u);
    EXPECT_EQ(o.vinkelpunktTekst, "P = ");
    EXPECT_EQ(o.radiusTekst, "Rv = ");
    EXPECT_EQ(o.stigningTekst, "S = ");
    EXPECT_EQ(o.radiusSkrift.GiHoeyde(), 25);
    EXPECT_EQ(o.vinkelpunktSkrift.GiNavn(), "Arial");
    // The block on its own is plain.
    VertikalkurvaturTegner::Oppsett blank;
    // The pens and label texts checked above are therefore filled in by the drawer, not by the
    // settings block. A block created separately has to be filled before it is of use.
    EXPECT_EQ(blank.penn[0], Penn());
    EXPECT_TRUE(blank.vinkelpunktTekst.empty());
}

TEST(VertikalkurvaturTegner, AssignmentAndCloneCopySettingsButNotModelOrInterval) {
    Vertikalkurvatur k;
    Crest_and_sag(k);
    VertikalkurvaturTegner a(&k, 10, 20);
    a.alternativer = 7;
    a.GiOppsett().radiusTekst = "R=";
    // Starts with no model and an interval unlike that of a, so that anything carried over by the
    // assignment would show.
    VertikalkurvaturTegner b(nullptr, 1, 2);
    b = a;
    EXPECT_EQ(b.alternativer, 7u);
    EXPECT_EQ(b.GiOppsett().radiusTekst, "R=");
    EXPECT_EQ(b.GiModell(), nullptr);
    EXPECT_EQ(b.intervallFra, 1.0);
    // A clone has no model and an interval end of 0, even though its source had both; whoever
    // clones must set them before drawing.
    auto c = a.Klon();
    EXPECT_EQ(c->GiModell(), nullptr);
    EXPECT_EQ(c->intervallTil, 0.0);
    EXPECT_EQ(c->GiOppsett(), a.GiOppsett());
}

TEST(VertikalkurvaturTegner, LineIsSplitByTheDefinedRange) {
    Vertikalkurvatur k;
    Crest_and_sag(k);
    const platform::Colour grey = platform::RGB(128, 128, 128), black = platform::RGB(0, 0, 0);
    // The pieces are listed in drawing order: the grey ones before and after the range come first
    // and the black one last, so black lies on top where they meet. At 1:1000 the range 50..250 m
    // ends at 500 and 2500 units. Without bit 0 the grey pieces are gone.
    struct Case {
        std::uint32_t bits;
        double fra, til;
        std::vector<std::pair<int, int>> pieces;  // first and last x of each polyline
        std::vector<platform::Colour> colours;
    } cases[] = {
        {B(0), 50, 250, {{0, 500}, {2500, 3000}, {500, 2500}}, {grey, grey, black}},
        {0, 50, 250, {{500, 2500}}, {black}},
        {B(0), -10000, -10000, {{0, 3000}}, {grey}},  // all of it after the range
        {0, -10000, -10000, {}, {}},
    };
    for (const Case& c : cases) {
        Surface s;
        Drawer(k, c.fra, c.til, c.bits).TegnLinje(s.dc, WorldBox{0, 0, 300, 20});
        const auto lines = s.Of(K::Polyline);
        // Must stop the test on a mismatch, because the loop below uses the line index to read the
        // expected pieces and colours.
        ASSERT_EQ(lines.size(), c.pieces.size()) << c.bits << " " << c.fra;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].points.front().x, c.pieces[i].first) << i;
            EXPECT_EQ(lines[i].points.back().x, c.pieces[i].second) << i;
            EXPECT_EQ(lines[i].pen.colour, c.colours[i]) << i;
        }
    }
}

TEST(VertikalkurvaturTegner, ChordsStayWithinATenthOfAMillimetreOfTheParabola) {
    Vertikalkurvatur k;
    Crest_and_sag(k);
    // Only the vertical scale varies. The gap between chord and parabola on paper grows with it,
    // so a fixed number of chords would not do for all three.
    for (double v : {0.001, 0.01, 0.1}) {
        Surface s(platform::MM_LOMETRIC, 0.001, v);
        Drawer(k, 0, 300, 0).TegnLinje(s.dc, WorldBox{0, 0, 300, 20});
        const auto lines = s.Of(K::Polyline);
        ASSERT_EQ(lines.size(), 1u);
        const auto& p = lines[0].points;
        int inCurve = 0;
        for (std::size_t i = 1; i < p.size(); ++i) {
            const auto a = s.dc.TilVerden(p[i - 1]);
            const auto b = s.dc.TilVerden(p[i]);
            // A chord is furthest from a parabola, measured vertically, at its middle, so one
            // check per chord covers its whole length. Multiplying the gap by v turns metres of
            // height into metres on paper.
            const double mid = (a.x + b.x) / 2;
            const double chord = (a.y + b.y) / 2;
            // On paper, in metres; the logical rounding of the ends adds at most 0.1 mm.
            EXPECT_LE(std::fabs(chord - k.GiHoeyde(mid)) * v, 0.0002 + 0.0001) << v << " at " << mid;
            if (mid > 70 && mid < 130) ++inCurve;
        }
        // At 1:1000 the whole crest rises only about 0.2 mm from a single chord, so no minimum
        // number of chords is asked for there.
        if (v >= 0.01) {
            EXPECT_GE(inCurve, 4) << v;
        }
    }
    // One chord over 60 m at radius 2000 misses the curve by 60² / (8 * 2000) = 0.225 m, which is
    // 2.25 mm at 1:100. Splitting into n chords divides that by n²: three leave 0.25 mm, four
    // leave 0.14 mm, the first count within the 0.2 mm allowed above.
    EXPECT_EQ(VertikalkurvaturTegner::AntallSteg(60, 1.0 / 2000, 0.01), 4);
    // No curvature means no deviation, yet the count does not fall below two.
    EXPECT_EQ(VertikalkurvaturTegner::AntallSteg(60, 0.0, 0.01), 2);
    // The cap keeps an extreme length or curvature from producing an unbounded number of points.
    EXPECT_EQ(VertikalkurvaturTegner::AntallSteg(1e9, 1.0, 1.0), VertikalkurvaturTegner::kMaksSteg);
}

TEST(VertikalkurvaturTegner, MarksCirclesTicksAndTangentsInLogicalUnits) {
    Vertikalkurvatur k;
    Crest_and_sag(k);
    for (int mode : {platform::MM_LOMETRIC, platform::MM_HIMETRIC}) {
        // A unit is 0.1 mm in MM_LOMETRIC and 0.01 mm in MM_HIMETRIC. The factor keeps marks the
        // same size on paper: a circle radius of 0.7 mm is 7 units in one and 70 in the other.
        const int u = mode == platform::MM_HIMETRIC ? 10 : 1;
        Surface s(mode);
        Drawer(k, 0, 300, B(1) | B(2) | B(3) | B(4)).TegnMarkering(s.dc, WorldBox{0, 0, 300, 20});
        const auto circles = s.Of(K::Ellipse);
        // Every VPI gets a circle, the two ends included, although only the middle two have
        // curves.
        ASSERT_EQ(circles.size(), 4u);
        const auto c1 = s.dc.TilEnhet({100, 12});
        EXPECT_EQ(circles[1].points.front().x, c1.x - 7 * u);
        EXPECT_EQ(circles[1].points.back().y, c1.y + 7 * u);
        EXPECT_EQ(circles[1].brush, platform::Brush::solid(platform::RGB(255, 255, 255)));
        // Two ticks and two tangent lines for each of the two curves.
        const auto lines = s.Of(K::Polyline);
        ASSERT_EQ(lines.size(), 8u);
        // The crest curve starts 30 m before its VPI, on the incoming tangent: 12 - 0.02 * 30 =
        // 11.4. For each curve the two ticks come before the two tangent lines, hence index 0 here
        // and index 2 below.
        const auto t0 = s.dc.TilEnhet({70, 12 - 0.6});
        EXPECT_EQ(lines[0].points[0].x, t0.x);
        EXPECT_EQ(lines[0].points[1].y - lines[0].points[0].y, 20 * u);
        // The low four bits hold the line style; the mask leaves out other flags the pen may
        // carry.
        EXPECT_EQ(lines[2].pen.style & 0xF, 2u);  // tangent pen dotted
        EXPECT_EQ(lines[2].points[1], c1);
    }
}

TEST(VertikalkurvaturTegner, ACurveCutByTheViewStartsItsTangentAtTheEdge) {
    Vertikalkurvatur k;
    Crest_and_sag(k);
    Surface s;
    // The left edge of the view, 90, falls inside the crest curve 70..130, so the curve's start is
    // out of sight while its VPI is not.
    Drawer(k, 0, 300, B(0) | B(1) | B(3) | B(4)).TegnMarkering(s.dc, WorldBox{90, 0, 300, 20});
    const auto lines = s.Of(K::Polyline);
    ASSERT_FALSE(lines.empty());
    // First line drawn: the end tick of the crest (the start tick is cut away),
    // then the incoming tangent from station 90 on the tangent line.
    const auto edge = s.dc.TilEnhet({90, 10 + 0.02 * 90});
    bool found = false;
    // Looks through all the lines, so the check does not depend on the order of drawing.
    for (const auto& l : lines) found = found || l.points.front() == edge;
    EXPECT_TRUE(found);
}

TEST(VertikalkurvaturTegner, LabelTable) {
    Vertikalkurvatur k;
    Crest_and_sag(k);
    Surface s;
    const std::uint32_t bits = B(5) | B(6) | B(7) | B(8) | B(9);
    Drawer(k, 0, 300, bits).TegnPaaskrift(s.dc, WorldBox{0, 0, 300, 20});
    const auto texts = s.Of(K::TextOut);
    // The number of decimals comes from the shared station format, so the expected texts follow
    // that setting instead of fixing it.
    const int pd = HentTallFormat(Profilnummer)->Desimaler;
    // s and z are the anchor in world coordinates and dy the shift from it in 0.1 mm. Rows follow
    // the drawing order, a VPI's station before its radius. At the crest the station goes above
    // the VPI and the radius below the curve; at the sag they change sides. Radius labels hang on
    // the curve, not the VPI: at 100 that is 12 - 0.225 = 11.775.
    struct Row {
        std::string text;
        unsigned align;
        double s, z;
        int dy;
    } rows[] = {
        {"P = " + tkl::FormatNumber(0, pd), platform::TA_RIGHT | platform::TA_BASELINE, 0, 10, 15},
        {"P = " + tkl::FormatNumber(100, pd), platform::TA_CENTER | platform::TA_BASELINE, 100, 12, 15},
        {"Rv = 2000", platform::TA_CENTER | platform::TA_TOP, 100, k.GiHoeyde(100), -30},
        {"P = " + tkl::FormatNumber(200, pd), platform::TA_CENTER | platform::TA_TOP, 200, 11, -15},
        {"Rv = 3000", platform::TA_CENTER | platform::TA_BASELINE, 200, k.GiHoeyde(200), 30},
        {"P = " + tkl::FormatNumber(300, pd), platform::TA_LEFT | platform::TA_TOP, 300, 13, -15},
    };
    ASSERT_EQ(texts.size(), std::size(rows));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, rows[i].text) << i;
        EXPECT_EQ(texts[i].textAlign, rows[i].align) << i;
        auto p = s.dc.TilEnhet({rows[i].s, rows[i].z});
        p.y += rows[i].dy;
        EXPECT_EQ(texts[i].points.front(), p) << i;
    }
    // Alignment and colour restored.
    EXPECT_EQ(s.rec.GetTextAlign(), 0u);
}

TEST(VertikalkurvaturTegner, OutsideTheRangeNoLabelsUnlessExtrapolating) {
    Vertikalkurvatur k;
    Crest_and_sag(k);
    Surface s;
    // The interval is a single point far to the left of the alignment, so every VPI lies outside
    // it.
    Drawer(k, -10000, -10000, VertikalkurvaturTegner::kStandardAlternativer).Tegn(s.dc, WorldBox{0, 0, 300, 20});
    EXPECT_TRUE(s.Of(K::TextOut).empty());
    EXPECT_TRUE(s.Of(K::Ellipse).empty());
    // An empty alignment draws nothing at all.
    Vertikalkurvatur tom;
    Surface t;
    // 0x7FFF turns on bits 0 to 14, so the empty recording cannot be due to an option being off.
    Drawer(tom, 0, 300, 0x7FFF).Tegn(t.dc, WorldBox{0, 0, 300, 20});
    EXPECT_TRUE(t.rec.drawingCalls().empty());
}

TEST(VertikalkurvaturTegner, GradientLabelsFollowTheTangentOnPaper) {
    Vertikalkurvatur k;
    Crest_and_sag(k);
    // The same gradient, 0.02, in each form. Bit 13 changes the ratio to per mille, and bit 14
    // with it to degrees: atan(0.02) is 1.15. Bit 12 adds the unit and bit 11 the leading text.
    struct Case {
        std::uint32_t extra;
        std::string first;
    } cases[] = {
        {B(13) | B(12), tkl::FormatNumber(20, HentTallFormat(Promille)->Desimaler, false) + " ‰"},
        {B(13) | B(14) | B(12), "1.15 °"},
        {B(12), tkl::FormatNumber(0.02, HentTallFormat(Stigning)->Desimaler, false) + " m/m"},
        {B(11), "S = " + tkl::FormatNumber(0.02, HentTallFormat(Stigning)->Desimaler, false)},
    };
    for (const Case& c : cases) {
        Surface s;
        Drawer(k, 0, 300, B(5) | B(10) | c.extra).TegnStigning(s.dc, WorldBox{0, 0, 300, 20});
        const auto texts = s.Of(K::TextOut);
        // Four VPIs have three tangents between them, each with one label.
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0].text, c.first);
        EXPECT_EQ(texts[0].textAlign, platform::TA_CENTER | platform::TA_BASELINE);
        // Rising 0.02 at 1:1000 / 1:100 is atan(0.2) = 11.3 degrees on paper;
        // falling 0.01 is -5.7.
        EXPECT_EQ(texts[0].font.escapement, 113);
        EXPECT_EQ(texts[1].font.escapement, -57);
        // Anchor: the middle of the straight tangent between the curves, 15 up.
        auto p = s.dc.TilEnhet({(0 + 70) / 2.0, 10 + 0.02 * 35});
        // The shift is straight up on paper, not at right angles to the sloping tangent.
        p.y += 15;
        EXPECT_EQ(texts[0].points.front(), p);
    }
    Vertikalkurvatur en;
    // A single VPI has no tangent, so there is no gradient to write even with all these options
    // on.
    Fill(en, {{0, 10, 0}});
    Surface s;
    Drawer(en, 0, 300, 0x7FFF).TegnStigning(s.dc, WorldBox{0, 0, 300, 20});
    EXPECT_TRUE(s.Of(K::TextOut).empty());
}

// ------------------------------------------------------------------ stored forms

namespace {

// A drawer that differs from a new one in its options, a pen, a text, a font and the text colour,
// so that a value lost in storage is not hidden by an equal default.
VertikalkurvaturTegner Changed() {
    VertikalkurvaturTegner t;
    t.alternativer = 0x5A5A;
    auto& o = t.GiOppsett();
    o.penn[1] = Penn(3, platform::RGB(1, 2, 3), 7);
    o.vinkelpunktTekst = "Vp ";
    o.radiusSkrift = Skrift("Times New Roman", 40, platform::RGB(9, 8, 7), 700, true, false, true);
    o.tekstfarge = platform::RGB(10, 20, 30);
    return t;
}

}  // namespace

TEST(VertikalkurvaturTegnerLagring, RoundTripKeepsEverythingAndTheBytes) {
    const VertikalkurvaturTegner t = Changed();
    const std::string text = Psl(t);
    VertikalkurvaturTegner r;
    ReadPsl(r, text);
    EXPECT_EQ(r.alternativer, t.alternativer);
    EXPECT_EQ(r.GiOppsett(), t.GiOppsett());
    // Writing the object again also catches a difference that the comparison of the settings might
    // not look at.
    EXPECT_EQ(Psl(r), text);
}

TEST(VertikalkurvaturTegnerLagring, Version2FontsBecomeArialWithTheStoredHeights) {
    // The form of version 2: text and a font height for each label.
    std::string pens;
    // Five equal pens. In each, 255 is the colour with red in the low byte, 3 the width and 1 the
    // style, which gives the Penn(1, red, 3) expected below.
    for (int i = 0; i < 5; ++i) pens += "PENN 3\n255\n3\n1\n0\n";
    // After the two headers come the option bits, 63, then the pens, three pairs of text and font
    // height, and last the text colour. There is no font name or weight in this form; those come
    // from the reader.
    const std::string v2 = "VKTG 2\nTGNR 2\n63\n" + pens + "A \n22\nB \n33\nC \n44\n255\n";
    VertikalkurvaturTegner t;
    ReadPsl(t, v2);
    EXPECT_EQ(t.alternativer, 63u);
    EXPECT_EQ(t.GiOppsett().penn[2], Penn(1, platform::RGB(255, 0, 0), 3));
    EXPECT_EQ(t.GiOppsett().vinkelpunktTekst, "A ");
    EXPECT_EQ(t.GiOppsett().radiusSkrift.GiNavn(), "Arial");
    EXPECT_EQ(t.GiOppsett().radiusSkrift.GiHoeyde(), 33);
    EXPECT_EQ(t.GiOppsett().stigningSkrift.GiHoeyde(), 44);
    EXPECT_EQ(t.GiOppsett().stigningSkrift.GiVekt(), 400);  // kept from a new drawer
    EXPECT_EQ(t.GiOppsett().tekstfarge, platform::RGB(255, 0, 0));
}

TEST(VertikalkurvaturTegnerLagring, DamagedInputIsRefusedWithNothingChanged) {
    const std::string good = Psl(Changed());
    std::string wrongTag = good;
    wrongTag.replace(0, 4, "VKTX");
    std::string newer = good;
    // Covers the tag and a one-digit version number; a longer version would need another length
    // here.
    newer.replace(0, 6, "VKTG 4");
    const std::string truncated = good.substr(0, good.size() / 2);
    std::string badPen = good;
    // Breaks the first pen only. The outer header is intact, so the refusal comes after reading
    // has begun.
    badPen.replace(badPen.find("PENN"), 4, "PEN_");
    for (const std::string& bad : {wrongTag, newer, truncated, badPen}) {
        VertikalkurvaturTegner t;
        // The target is a new drawer while the damaged text comes from a changed one, so a value
        // taken over before the failure would show in the comparison.
        const std::string before = Psl(t);
        EXPECT_ANY_THROW(ReadPsl(t, bad));
        EXPECT_EQ(Psl(t), before);
    }
    // The loop accepts any exception. Here the kinds are told apart: an unknown version and a
    // wrong tag must be reported differently.
    VertikalkurvaturTegner t;
    EXPECT_THROW(ReadPsl(t, newer), Persistent::XVersion);
    EXPECT_THROW(ReadPsl(t, wrongTag), Persistent::XType);
}

TEST(VertikalkurvaturVinduEgenskaperLagring, RoundTripAndRefusals) {
    VertikalkurvaturVinduEgenskaper e;
    e.maalestokk = XYMaalestokk{0.002, 0.02};
    e.senter = {123.5, 17.25};
    e.linjalerPaa = false;
    e.tegner = Changed();
    const std::string text = Psl(e);
    // Each header line is seven characters with its line break. The replacements at offsets 0 and
    // 7 further down rely on this.
    EXPECT_EQ(text.substr(0, 14), "VKES 1\nGVES 3\n");
    VertikalkurvaturVinduEgenskaper r;
    ReadPsl(r, text);
    EXPECT_EQ(r.senter.x, 123.5);
    EXPECT_FALSE(r.linjalerPaa);
    EXPECT_EQ(r.tegner.GiOppsett(), e.tegner.GiOppsett());
    EXPECT_EQ(Psl(r), text);
    auto klon = e.Clone();
    EXPECT_EQ(Psl(*klon), text);

    std::string v2 = text;
    v2.replace(0, 6, "VKES 2");
    std::string gves4 = text;
    gves4.replace(7, 6, "GVES 4");
    // Cuts near the end, so that much of the object may have been read before the failure; the
    // target must still be unchanged.
    const std::string truncated = text.substr(0, text.size() - 20);
    for (const std::string& bad : {v2, gves4, truncated}) {
        VertikalkurvaturVinduEgenskaper t;
        const std::string before = Psl(t);
        EXPECT_ANY_THROW(ReadPsl(t, bad));
        EXPECT_EQ(Psl(t), before);
    }
    VertikalkurvaturVinduEgenskaper t;
    EXPECT_THROW(ReadPsl(t, v2), Persistent::XVersion);
    EXPECT_THROW(ReadPsl(t, gves4), Persistent::XVersion);
}

namespace {

// Binary mode hands the bytes over as stored, with no translation of line ends. A file that cannot
// be opened gives an empty string and no error here.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Compares with a golden file of tests/data/alignment/vertical.
::testing::AssertionResult MatchesGoldenText(const std::string& text, const std::string& name) {
    return tavo::test::MatchesGoldenFile(text, "alignment/vertical", name);
}

}  // namespace

TEST(VertikalkurvaturTegnerLagring, GoldenFormsOfNewObjects) {
    // A round trip cannot notice reader and writer changing together; the stored file can. A
    // change to any stored default or to the layout makes this comparison fail.
    EXPECT_TRUE(MatchesGoldenText(Psl(VertikalkurvaturTegner()), "default.VKTG"));
    EXPECT_TRUE(MatchesGoldenText(Psl(VertikalkurvaturVinduEgenskaper()), "default.VKES"));
    // The version-1 drawer form read by older presets: same layout as version 2.
    VertikalkurvaturTegner t;
    ReadPsl(t, ReadFile(std::string(TAVO_TEST_DATA_DIR) + "/alignment/vertical/version1.VKTG"));
    EXPECT_EQ(t.GiOppsett().vinkelpunktSkrift.GiHoeyde(), 35);
    EXPECT_EQ(t.GiOppsett().vinkelpunktSkrift.GiNavn(), "Arial");
    EXPECT_EQ(t.GiOppsett().radiusTekst, "R=");
}

TEST(VertikalkurvaturTegner, EdgeCasesOfOneVpiAndOfARadiusOfZero) {
    {
        Vertikalkurvatur k;
        Fill(k, {{50, 10, 0}});
        Surface s;
        Drawer(k, 0, 100, VertikalkurvaturTegner::kStandardAlternativer).Tegn(s.dc, WorldBox{0, 0, 100, 20});
        ASSERT_EQ(s.Of(K::Ellipse).size(), 1u);
        const auto texts = s.Of(K::TextOut);
        ASSERT_EQ(texts.size(), 1u);  // the station label only: no radius, no gradient
        // A lone VPI is treated as the first one: its label is right-aligned and 15 units up.
        EXPECT_EQ(texts[0].textAlign, platform::TA_RIGHT | platform::TA_BASELINE);
        auto p = s.dc.TilEnhet({50, 10});
        p.y += 15;
        EXPECT_EQ(texts[0].points.front(), p);
    }
    {
        Vertikalkurvatur k;
        // The gradient changes at 100 but the radius is 0, so there is a VPI without a curve to
        // mark.
        Fill(k, {{0, 10, 0}, {100, 12, 0}, {200, 11, 0}});
        Surface s;
        Drawer(k, 0, 200, B(1) | B(2) | B(3) | B(4) | B(5) | B(8)).Tegn(s.dc, WorldBox{0, 0, 200, 20});
        EXPECT_EQ(s.Of(K::Ellipse).size(), 3u);
        // One polyline (the line), no ticks or tangent lines.
        EXPECT_EQ(s.Of(K::Polyline).size(), 1u);
        const auto texts = s.Of(K::TextOut);
        ASSERT_EQ(texts.size(), 1u);
        // Three VPIs would give three station labels, so the single text is the radius of the
        // middle VPI. It is written even when it is 0, while the end VPIs get none.
        EXPECT_EQ(texts[0].text, "0");
    }
}
