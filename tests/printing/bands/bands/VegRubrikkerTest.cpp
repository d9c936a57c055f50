// The crossfall, widening, curvature and pavement bands on the recording DC: the
// lane lines and their labels with the alignment limits, the crossfall title cell,
// the widening line and ticks, the curvature diagram of an S-shaped element and of
// a clothoid between arcs, the vertical walk with a repeated station, the pavement
// intervals and texts; the stored forms of the older versions.

#include "printing/bands/bands/VegRubrikker.h"
#include "tests/printing/bands/support/BandTestSupport.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/horizontal/elements/Element.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "typical_section/model/VegParameter.h"

using namespace bandtest;
using platform::Point;
using platform::Rect;

namespace {

// 100 m at 1:1000: station 1000 at x 100 (the title column is 100 wide).
const XYMaalestokk kSkala(0.001, 0.005);
const platform::Colour kSvart = platform::RGB(0, 0, 0);

struct Veg : ::testing::Test {
    Parsell p;
    Normalprofil* n = nullptr;
    void SetUp() override {
        ASSERT_TRUE(p.Open());
        n = p.GiNormalprofil();
        SettUtstrekning(p, 990, 1200);
    }
    void LeggTilVinkelpunkt(double s, double h, double r) {
        auto v = std::make_unique<Vinkelpunkt>(tkl::linear_algebra::Point(s, h), r);
        unsigned at = p.GiVertikalkurvatur()->GiAntall();
        ASSERT_TRUE(p.GiVertikalkurvatur()->Tilfoey(v, at));
    }
};

const platform::RecordedCall* TekstMed(const Side& s, const std::string& t, int nr = 0) {
    for (const auto& c : s.rec.calls())
        if (c.kind == Kind::TextOut && c.text == t && nr-- == 0) return &c;
    return nullptr;
}

}  // namespace

TEST_F(Veg, ConstantCrossfallOnlyAtTheEnds) {
    TverrfallRubrikk r(8, &p);
    Side s;
    r.Tegn(s.rec, {0, 150, 1100, 0}, 1000, kSkala, 100);
    // Both lanes 3 mm below the middle (75), labels "3%" left and right only: the
    // two lanes' lines are one line there, and its labels are written once, not on
    // top of each other.
    std::vector<std::string> etiketter;
    for (const auto& t : s.Tekster())
        if (t.find('%') != std::string::npos && t != "(1% = 1mm)") etiketter.push_back(t);
    EXPECT_EQ(etiketter, (std::vector<std::string>{"3%", "3%"}));
    const auto* venstre = TekstMed(s, "3%", 0);
    const auto* hoeyre = TekstMed(s, "3%", 1);
    EXPECT_EQ(venstre->points[0], (Point{100, 45}));
    EXPECT_EQ(venstre->textAlign, platform::TA_TOP | platform::TA_LEFT);
    EXPECT_EQ(hoeyre->points[0], (Point{1100, 45}));
    EXPECT_EQ(hoeyre->textAlign, platform::TA_TOP | platform::TA_RIGHT);
    // The dashed left lane as one polyline from edge to edge.
    bool lane = false;
    for (const auto& c : s.Av(Kind::Polyline))
        if (c.pen.dashKind() == platform::PS_DASH && c.pen.colour == kSvart && c.points.size() == 2 &&
            c.points.front() == Point{100, 45} && c.points.back() == Point{1100, 45})
            lane = true;
    EXPECT_TRUE(lane);
}

TEST_F(Veg, CrossfallChangesAndTheirLimits) {
    using vegparameter::KjoerebaneTverrfall;
    n->SettParameterVerdi(KjoerebaneTverrfall, VegSideVenstre, 1003, 3.0);   // 3 mm from the left end: no label
    n->SettParameterVerdi(KjoerebaneTverrfall, VegSideVenstre, 1020, -2.5);  // labelled
    n->SettParameterVerdi(KjoerebaneTverrfall, VegSideVenstre, 1050, 0.0);   // value 0: no label
    n->SettParameterVerdi(KjoerebaneTverrfall, VegSideVenstre, 1070, 3.5);   // labelled
    n->SettParameterVerdi(KjoerebaneTverrfall, VegSideVenstre, 1097, -3.6);  // 3 mm before the right end: none
    TverrfallRubrikk r(8, &p);
    Side s;
    r.Tegn(s.rec, {0, 150, 1100, 0}, 1000, kSkala, 100);
    const auto* a = TekstMed(s, "-2.5%");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->textAlign, platform::TA_BOTTOM | platform::TA_CENTER);
    EXPECT_EQ(a->points[0], (Point{300, 75 + 25}));
    const auto* b = TekstMed(s, "3.5%");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->textAlign, platform::TA_BOTTOM | platform::TA_CENTER);
    EXPECT_EQ(TekstMed(s, "0%"), nullptr);
    EXPECT_EQ(TekstMed(s, "-3.6%")->textAlign, platform::TA_TOP | platform::TA_RIGHT);
}

TEST(TverrfallRubrikk, LabelTextsAndAlignment) {
    EXPECT_EQ(TverrfallRubrikk::Tekst(3), "3%");
    EXPECT_EQ(TverrfallRubrikk::Tekst(-2.5), "-2.5%");
    EXPECT_EQ(TverrfallRubrikk::Tekst(3.14159265), "3.14159%");
}

TEST_F(Veg, CrossfallWithoutExtentOnlyTheCentreLine) {
    n->SettUtstrekningsmodus(UtstrekningIngen);
    TverrfallRubrikk r(8, &p);
    Side s;
    r.TegnInnhold(s.rec, {100, 150, 1100, 0}, 1000, kSkala);
    ASSERT_EQ(s.Av(Kind::Polyline).size(), 1u);
    EXPECT_EQ(s.Av(Kind::Polyline)[0].pen.colour, platform::RGB(128, 128, 128));
    EXPECT_TRUE(s.Tekster().empty());
}

TEST_F(Veg, ExtentBeforeTheBandDrawsNoLanes) {
    SettUtstrekning(p, 500, 900);
    TverrfallRubrikk r(8, &p);
    Side s;
    r.TegnInnhold(s.rec, {100, 150, 1100, 0}, 1000, kSkala);
    EXPECT_EQ(s.Av(Kind::Polyline).size(), 1u);
}

TEST(TverrfallRubrikk, TitleCellWithLegend) {
    TverrfallRubrikk r(8, nullptr);
    r.alternativer = 1u;  // only the content background: no fill in this title cell
    Side s;
    r.TegnTittelfelt(s.rec, {0, 150, 200, 0});
    EXPECT_TRUE(s.Av(Kind::Rectangle).empty());
    EXPECT_EQ(s.Tekster(), (std::vector<std::string>{"Tverrfall", "(1% = 1mm)", "V.kj.b.k", "H.kj.b.k"}));
    EXPECT_EQ(s.Tekst("(1% = 1mm)")->points[0], (Point{12, 85}));
    EXPECT_EQ(s.Tekst("V.kj.b.k")->points[0], (Point{12, 50}));
    const auto linjer = s.Av(Kind::LineTo);
    ASSERT_EQ(linjer.size(), 2u);
    EXPECT_EQ(linjer[0].points.back(), (Point{190, 45}));
    EXPECT_EQ(linjer[0].pen.dashKind(), platform::PS_DASH);
    EXPECT_EQ(linjer[1].points.back(), (Point{190, 10}));
}

TEST_F(Veg, WideningLineAndLabels) {
    using vegparameter::Breddeutvidelse;
    n->SettParameterVerdi(Breddeutvidelse, VegSideVenstre, 1000, 0.0);
    n->SettParameterVerdi(Breddeutvidelse, VegSideVenstre, 1020, 0.5);
    BreddeutvidelseRubrikk r(9, &p);
    Side s;
    r.TegnInnhold(s.rec, {100, 100, 1100, 0}, 1000, kSkala);
    // Left: from the centre line at 1000 to 4 mm at 1020, flat on to the right edge.
    bool linje = false;
    for (const auto& c : s.Av(Kind::Polyline))
        if (c.points == std::vector<Point>{{100, 50}, {300, 90}, {400, 90}, {1100, 90}}) linje = true;
    EXPECT_TRUE(linje) << s.rec.describeAll();
    EXPECT_EQ(s.Tekster(), (std::vector<std::string>{"0.50"}));
    EXPECT_EQ(s.Tekst("0.50")->points[0], (Point{300, 60}));
    EXPECT_EQ(s.Tekst("0.50")->textAlign, platform::TA_BASELINE | platform::TA_CENTER);
    // The tick from 4 to 5 mm in the symbol pen.
    bool tick = false;
    for (const auto& c : s.Linjer(platform::RGB(128, 128, 128)))
        if (c == std::vector<Point>{{300, 90}, {300, 100}}) tick = true;
    EXPECT_TRUE(tick);
}

// A widening at the band's first or last station is shown as any other, its text
// kept on the band: left-aligned at the start, right-aligned at the end.
TEST_F(Veg, WideningsAtTheBandsEndsAreShown) {
    using vegparameter::Breddeutvidelse;
    n->SettParameterVerdi(Breddeutvidelse, VegSideHoeyre, 1000, 0.75);
    n->SettParameterVerdi(Breddeutvidelse, VegSideHoeyre, 1050, 0.5);
    n->SettParameterVerdi(Breddeutvidelse, VegSideHoeyre, 1100, 0.25);
    BreddeutvidelseRubrikk r(9, &p);
    Side s;
    r.TegnInnhold(s.rec, {100, 100, 1100, 0}, 1000, kSkala);
    EXPECT_EQ(s.Tekster(), (std::vector<std::string>{"0.75", "0.50", "0.25"}));
    const struct {
        const char* tekst;
        int x;
        unsigned justering;
    } ventet[] = {{"0.75", 100, platform::TA_LEFT}, {"0.50", 600, platform::TA_CENTER}, {"0.25", 1100, platform::TA_RIGHT}};
    for (const auto& v : ventet) {
        SCOPED_TRACE(v.tekst);
        const auto* t = s.Tekst(v.tekst);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->points[0].x, v.x);
        EXPECT_EQ(t->textAlign, platform::TA_TOP | v.justering);
    }
}

// ----------------------------------------------------------------- curvature

namespace {

struct Diagram {
    Side s;
    TWorldDC w{s.rec};
    Diagram() {
        w.SettMaalestokk(XYMaalestokk(0.001, 0.001));
        Rubrikk::SettOrigo(w, {0, 0}, 1000, 0.0);
    }
    std::vector<Point> Strek() const {
        std::vector<Point> p;
        for (const auto& c : s.rec.calls())
            if (c.kind == Kind::MoveTo || c.kind == Kind::LineTo) p.push_back(c.points.back());
        return p;
    }
};

}  // namespace

TEST(HorisontalkurvaturRubrikk, ArcBlockAndClothoidBetweenArcs) {
    HorisontalkurvaturRubrikk r(10, nullptr);
    {
        Diagram d;  // an arc of radius 500 turning right: a block 2 mm up
        r.TegnElement(d.w, 1000, 1100, 1010, 1050, 1.0 / 500, 1.0 / 500, "R = 500");
        EXPECT_EQ(d.Strek(), (std::vector<Point>{{100, 0}, {100, 20}, {500, 20}, {500, 0}}));
        EXPECT_EQ(d.s.Tekst("R = 500")->points[0], (Point{300, -10}));
    }
    {
        Diagram d;  // clothoid from R 500 to R 250: 1 mm to 2 mm
        r.TegnElement(d.w, 1000, 1100, 1010, 1050, 1.0 / 500, 1.0 / 250, "A = 200");
        EXPECT_EQ(d.Strek(), (std::vector<Point>{{100, 0}, {100, 10}, {500, 20}, {500, 0}}));
    }
    {
        Diagram d;  // begins before the range: the interpolated value at its edge
        r.TegnElement(d.w, 1030, 1100, 1010, 1050, 0.0, 1.0 / 250, "A = 200");
        EXPECT_EQ(d.Strek(), (std::vector<Point>{{300, 0}, {300, 10}, {500, 20}, {500, 0}}));
    }
}

TEST(HorisontalkurvaturRubrikk, SShapedElementInTwoParts) {
    HorisontalkurvaturRubrikk r(10, nullptr);
    Diagram d;
    r.TegnElement(d.w, 1000, 1100, 1010, 1050, -1.0 / 500, 1.0 / 500, "A = 100");
    // Zero curvature at 1030: -2 mm at 1010 up to 0, then 0 up to +2 mm at 1050.
    EXPECT_EQ(d.Strek(), (std::vector<Point>{{100, 0}, {100, -20}, {300, 0}, {300, 0}, {500, 20}, {500, 0}}));
    EXPECT_EQ(d.s.Tekster(), (std::vector<std::string>{"A = 100", "A = 100"}));
}

TEST_F(Veg, HorizontalDiagramFromTheAlignment) {
    auto* hk = p.GiHorisontalkurvatur();
    hk->LeggTil(std::make_unique<hkurv::Rettlinje>(tkl::linear_algebra::Point(0, 0),
                                                   tkl::linear_algebra::Point(0, 1020), 0.0, 1020.0));
    hk->LeggTil(std::make_unique<hkurv::Sirkelbue>(tkl::linear_algebra::Point(0, 1020),
                                                   tkl::linear_algebra::Point(10, 1100), 1020.0, 1500.0, 500.0));
    HorisontalkurvaturRubrikk r(10, &p);
    Side s;
    r.TegnInnhold(s.rec, {100, 50, 1100, 0}, 1000, kSkala);
    const auto* t = s.Tekst("R = 500");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->points[0].x, (300 + 1100) / 2);
}

TEST_F(Veg, VerticalWalkWithThreePoints) {
    LeggTilVinkelpunkt(900, 100, 0);
    LeggTilVinkelpunkt(1050, 103, 2000);
    LeggTilVinkelpunkt(1300, 98, 0);
    VertikalkurvaturRubrikk r(11, &p);
    Side s;
    r.TegnInnhold(s.rec, {100, 70, 1100, 0}, 1000, kSkala);
    const auto t = s.Tekster();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0], "20\x89");
    EXPECT_EQ(t[1], "Rv = 2000");
    EXPECT_EQ(t[2], "-20\x89");
    // A crest: its bracket 2 mm above the middle (35).
    bool klamme = false;
    for (const auto& c : s.Av(Kind::Polyline))
        if (c.points.size() == 4 && c.points[1].y == 35 + 20 && c.points[0].y == 35) klamme = true;
    EXPECT_TRUE(klamme);
}

// A band shorter than its texts (the last sheet's few metres): a tangent, a vertical
// curve of 60 m and a tangent over 6 m, 60 units. Each text it writes stays inside
// the band and clear of the others; what cannot is left out ("Rv = 60" is wider than
// the band, the second gradient would stand on the first).
TEST_F(Veg, AShortBandKeepsItsTextsInsideAndApart) {
    LeggTilVinkelpunkt(900, 97, 0);
    LeggTilVinkelpunkt(1050, 100, 60);
    LeggTilVinkelpunkt(1200, 97, 0);
    VertikalkurvaturRubrikk r(11, &p);
    Side s;
    r.TegnInnhold(s.rec, {100, 70, 160, 0}, 1047, kSkala);
    const auto tekster = s.Av(Kind::TextOut);
    ASSERT_FALSE(tekster.empty());
    std::vector<std::pair<int, int>> tatt;
    for (const auto& t : tekster) {
        SCOPED_TRACE(t.text);
        const int bredde = static_cast<int>(t.text.size()) * std::abs(t.font.height) / 2;
        const unsigned vannrett = t.textAlign & (platform::TA_CENTER | platform::TA_RIGHT);
        const int x0 = vannrett == platform::TA_CENTER ? t.points[0].x - bredde / 2
                       : vannrett == platform::TA_RIGHT ? t.points[0].x - bredde
                                                        : t.points[0].x;
        EXPECT_GE(x0, 100);
        EXPECT_LE(x0 + bredde, 160);
        // The gradients share the row above the line.
        if (t.text.find('\x89') == std::string::npos) continue;
        for (const auto& [a, b] : tatt) EXPECT_TRUE(x0 + bredde <= a || x0 >= b) << a << " " << b;
        tatt.emplace_back(x0, x0 + bredde);
    }
    EXPECT_EQ(s.Tekst("Rv = 60"), nullptr);
}

TEST_F(Veg, VerticalWalkWithOnePointAndWithARepeatedStation) {
    LeggTilVinkelpunkt(1050, 103, 0);
    {
        VertikalkurvaturRubrikk r(11, &p);
        Side s;
        r.TegnInnhold(s.rec, {100, 70, 1100, 0}, 1000, kSkala);
        EXPECT_EQ(s.Tekster().size(), 1u);
    }
    // Two points at one station: that tangent has no gradient, the rest is drawn.
    Vertikalkurvatur* vk = p.GiVertikalkurvatur();
    auto v = std::make_unique<Vinkelpunkt>(tkl::linear_algebra::Point(1050, 104), 0.0);
    unsigned at = 1;
    if (vk->Tilfoey(v, at)) {
        VertikalkurvaturRubrikk r(11, &p);
        Side s;
        EXPECT_NO_THROW(r.TegnInnhold(s.rec, {100, 70, 1100, 0}, 1000, kSkala));
    }
}

// ----------------------------------------------------------------- pavement

TEST_F(Veg, PavementConstantOverTheExtent) {
    OverbygningRubrikk r(5, &p);
    Side s;
    r.TegnInnhold(s.rec, {100, 50, 1100, 0}, 1000, kSkala);
    std::vector<int> x;
    for (const auto& l : s.Linjer(kSvart)) x.push_back(l.front().x);
    EXPECT_EQ(x, (std::vector<int>{100, 1100}));
    EXPECT_EQ(s.Tekster(), (std::vector<std::string>{"56 cm"}));
    EXPECT_EQ(s.Tekst("56 cm")->points[0], (Point{600, 12}));
}

TEST_F(Veg, PavementIntervals) {
    using namespace vegparameter;
    n->SettParameterVerdi(KjoerebaneDekkeTykkelse, VegSideVenstre, 1020, 0.04);
    n->SettParameterVerdi(KjoerebaneDekkeTykkelse, VegSideVenstre, 1060, 0.06);
    n->SettParameterVerdi(KjoerebaneBaerelag1Tykkelse, VegSideVenstre, 1060, 0.12);  // same station: one line
    n->SettParameterVerdi(KjoerebaneBaerelag1Tykkelse, VegSideVenstre, 1065, 0.125);  // 5 mm: no label
    OverbygningRubrikk r(5, &p);
    Side s;
    r.TegnInnhold(s.rec, {100, 50, 1100, 0}, 1000, kSkala);
    std::vector<int> x;
    for (const auto& l : s.Linjer(kSvart)) x.push_back(l.front().x);
    EXPECT_EQ(x, (std::vector<int>{100, 300, 700, 750, 1100}));
    EXPECT_EQ(s.Tekster(), (std::vector<std::string>{"56 cm", "56-58 cm", "58.5 cm"}));
}

TEST(OverbygningRubrikk, Texts) {
    EXPECT_EQ(OverbygningRubrikk::Tekst(0.52, 0.52), "52 cm");
    EXPECT_EQ(OverbygningRubrikk::Tekst(0.52, 0.60), "52-60 cm");
    EXPECT_EQ(OverbygningRubrikk::Tekst(0.52, 0.525), "52 cm");
    EXPECT_EQ(OverbygningRubrikk::Tekst(0.565, 0.565), "56.5 cm");
}

// ----------------------------------------------------------------- older versions

TEST(VegRubrikker, OlderVersions) {
    {
        TverrfallRubrikk r;
        r.symbolPenn = Penn(255, 9);
        ReadPslInto(r, "TFRB 1\nAGRB 1\n" + Rubr(5, 0, 8) + Pen(1, 1) + Pen(2, 2) + Pen(3, 3) + Pen(4, 4) +
                           "30\n");
        EXPECT_EQ(r.senterPenn, Penn(2, 2));
        EXPECT_EQ(r.venstrePenn, Penn(3, 3));
        EXPECT_EQ(r.hoeyrePenn, Penn(4, 4));
        EXPECT_EQ(r.skrift, Skrift("Arial", 30, 0, 400, false, false, false));
        EXPECT_EQ(r.symbolPenn, Penn(255, 9));
    }
    {
        TverrfallRubrikk r;
        r.symbolPenn = Penn(255, 9);
        ReadPslInto(r, "TFRB 2\nAGRB 2\n" + Rubr(5, 0, 8) + Pen(3, 3) + Pen(4, 4) + Pen(2, 2) + Font("Arial", 22));
        EXPECT_EQ(r.symbolPenn, Penn(platform::PS_SOLID, 0, 2));
        EXPECT_EQ(r.senterPenn, Penn(2, 2));
    }
    {
        BreddeutvidelseRubrikk r;
        ReadPslInto(r, "BURB 1\nAGRB 2\n" + Rubr(5, 0, 9) + Pen(7, 3, 1) + Pen(2, 2) + "30\n");
        EXPECT_EQ(r.venstrePenn, Penn(1, 7, 3));
        EXPECT_EQ(r.hoeyrePenn, Penn(1, 7, 3));
        EXPECT_EQ(r.symbolPenn, Penn(platform::PS_SOLID, platform::RGB(128, 128, 128), 2));
    }
    {
        HorisontalkurvaturRubrikk h;
        ReadPslInto(h, "HKRB 1\nAGRB 2\n" + Rubr(5, 0, 10) + Pen(7, 3) + "18\n");
        EXPECT_EQ(h.skrift, Skrift("Arial", 18, 0, 400, false, false, false));
        VertikalkurvaturRubrikk v;
        ReadPslInto(v, "VKRB 1\nAGRB 2\n" + Rubr(5, 0, 11) + Pen(7, 3) + "19\n");
        EXPECT_EQ(v.skrift.GiHoeyde(), 19);
    }
    {
        OverbygningRubrikk r;
        r.intervallpenn = Penn(5, 5);
        ReadPslInto(r, "OBRB 1\nAGRB 2\n" + Rubr(5, 0, 5));
        EXPECT_EQ(r.intervallpenn, Penn(platform::PS_SOLID, 0, 2));
        EXPECT_EQ(r.skrift, Skrift("Arial", 25, 0, 400, false, false, false));
    }
}
