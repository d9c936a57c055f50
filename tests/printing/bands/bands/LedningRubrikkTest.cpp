// The pipe bands: which pipes get a row and with which template, the rows from the
// last pipe up, the height lines and pipe heights, the stretch texts with the 16 mm
// rule, pressure pipes lowered; the stored forms of the older versions.

#include "printing/bands/bands/LedningRubrikk.h"
#include "tests/pipes/support/PipesTestSupport.h"
#include "tests/printing/bands/support/BandTestSupport.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"

using namespace bandtest;
using pipetest::NyLedning;
using pipetest::Roer;
using platform::Point;
using platform::Rect;

namespace {

const Rect kBand{0, 1000, 1100, 0};

// A point with both pipe heights.
Ledningsknekk Hoeyder(double s, double inn, double ut) {
    Ledningsknekk k = Roer(s, ut);
    k.SettRoerhoeydeForegaaende(inn);
    return k;
}
const XYMaalestokk kSkala(0.001, 0.005);

struct Ledningsprosjekt : ::testing::Test {
    Parsell p;
    Ledninger* l = nullptr;
    void SetUp() override {
        ASSERT_TRUE(p.Open());
        l = p.GiLedninger();
        while (l->GiAntall() > 0) l->Slett(0);
        p.GiHorisontalkurvatur()->LeggTil(std::make_unique<hkurv::Rettlinje>(
            tkl::linear_algebra::Point(0, 0), tkl::linear_algebra::Point(0, 2000), 0.0, 2000.0));
    }
};

Ledningsknekk Strekning(double s, double inn, double ut, int dim, const std::string& materiell) {
    Ledningsknekk k = Hoeyder(s, inn, ut);
    k.SettDimensjon(dim);
    k.SettMateriell(materiell);
    return k;
}

}  // namespace

TEST_F(Ledningsprosjekt, RowsFromTheLastPipeUp) {
    NyLedning(*l, "A", "Vannledning", {Roer(1010, 100), Hoeyder(1050, 99, 99)});
    NyLedning(*l, "B", "Annet", {Roer(1010, 90), Hoeyder(1050, 89, 89)});
    NyLedning(*l, "C", "", {Roer(1010, 80), Hoeyder(1050, 79, 79)});  // no category: no row
    NyLedning(*l, "D", "Vannledning", {});                              // no points: no row
    LedningerRubrikk r(4, &p);
    EXPECT_TRUE(r.HarInnhold());
    EXPECT_EQ(r.GiHoeyde(200, 5000), 200);
    Side s;
    r.Tegn(s.rec, kBand, 1000, kSkala, 100);
    // Title cells: B (the later pipe) at the bottom row, A above it.
    const auto* a = s.Tekst("A");
    const auto* b = s.Tekst("B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_GT(a->points[0].y, 100);
    EXPECT_LT(b->points[0].y, 100);
    EXPECT_EQ(s.Tekst("C"), nullptr);
    // The frames: the first row drawn (the bottom one) closes the bottom.
    Side ramme;
    r.TegnRamme(ramme.rec, kBand, 100, Penn(), true);
    int lukket = 0;
    for (const auto& c : ramme.Av(Kind::LineTo))
        if (c.points.back() == Point{0, 0}) ++lukket;
    EXPECT_EQ(lukket, 1);
}

TEST_F(Ledningsprosjekt, TemplatesByCategory) {
    NyLedning(*l, "A", "Vannledning", {Roer(1010, 100), Hoeyder(1050, 99, 99)});
    LedningerRubrikk r(4, &p);
    LedningRubrikk egen;
    egen.skrift.SettHoeyde(40);
    r.SettRubrikk("Vannledning", egen);
    struct Case {
        bool uspesifiserte, egne, aktiv;
        std::string kategori;
        int hoeyde;  // of the template found, 0 for none
    };
    const Case cases[] = {
        {true, true, true, "Vannledning", 40},  {true, false, true, "Vannledning", 25},
        {true, true, false, "Vannledning", 0},  {true, true, true, "Annet", 25},
        {false, true, true, "Annet", 0},        {false, false, true, "Vannledning", 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kategori);
        r.SettAlternativ(LedningerRubrikk::kUspesifiserte, c.uspesifiserte);
        r.SettAlternativ(LedningerRubrikk::kEgneMaler, c.egne);
        r.GiKategorier()["Vannledning"].aktiv = c.aktiv;
        const LedningRubrikk* mal = r.FinnRubrikk(c.kategori);
        EXPECT_EQ(mal ? mal->skrift.GiHoeyde() : 0, c.hoeyde);
    }
    // Setting a template again keeps the entry's active flag and one entry.
    r.GiKategorier()["Vannledning"].aktiv = false;
    r.SettRubrikk("Vannledning", egen);
    EXPECT_EQ(r.GiKategorier().size(), 1u);
    EXPECT_FALSE(r.GiKategorier()["Vannledning"].aktiv);
}

TEST_F(Ledningsprosjekt, NoRowsWithoutAComputableAlignment) {
    NyLedning(*l, "A", "Vannledning", {Roer(1010, 100), Hoeyder(1050, 99, 99)});
    while (p.GiHorisontalkurvatur()->GiAntall() > 0) p.GiHorisontalkurvatur()->Slett(0);
    LedningerRubrikk r(4, &p);
    if (!p.GiHorisontalkurvatur()->Beregn()) {
        EXPECT_EQ(r.GiHoeyde(200, 5000), 0);
    }
    EXPECT_EQ(LedningerRubrikk(4, nullptr).GiHoeyde(200, 5000), 0);
    EXPECT_FALSE(LedningerRubrikk(4, nullptr).HarInnhold());
}

TEST_F(Ledningsprosjekt, PointsAndStretches) {
    NyLedning(*l, "A", "Vannledning",
              {Strekning(990, 0, 101, 200, "PVC"), Strekning(1000, 100.5, 100.4, 0, "PE"),
               Strekning(1040, 100.2, 100.1, 300, "Betong"), Strekning(1050, 100.05, 100, 300, "x"),
               Strekning(1100, 99.5, 99.5, 0, "")});
    LedningRubrikk r(0, 0, &p);
    Side s;
    r.TegnInnhold(s.rec, {100, 1000, 1100, 900}, 1000, kSkala);
    // Height lines: at the start station (1000), at 1040, 1050 and the end station;
    // at the start only the outgoing height, at the end only the incoming one.
    std::vector<int> x;
    for (const auto& c : s.Linjer(0)) x.push_back(c.front().x);
    EXPECT_EQ(x, (std::vector<int>{100, 500, 600, 1100}));
    const auto tekster = s.Tekster();
    // Stretch 990-1000 lies before the page; 1000-1040 is 40 mm: texts at its middle
    // (no dimension); 1040-1050 is 10 mm: none; 1050-1100 is 50 mm.
    const std::vector<std::string> ventet = {"100.40", "100.20", "100.10", "100.05", "100.00", "99.50", "PE", "5\x89",
                                             "\xD8" "300", "x", "10\x89"};
    EXPECT_EQ(tekster, ventet);
    const auto* pe = s.Tekst("PE");
    // 3.3 mm comes to 32.99... units, which the world surface truncates.
    EXPECT_EQ(pe->points[0], (Point{300, 900 + 32}));
    EXPECT_EQ(pe->textAlign, platform::TA_BOTTOM | platform::TA_CENTER);
    EXPECT_EQ(s.Tekst("5\x89")->points[0], (Point{300, 903}));
    EXPECT_EQ(s.Tekst("\xD8" "300")->points[0], (Point{850, 963}));
    // Heights reading upwards, the incoming one 5 units left of its line.
    const auto* inn = s.Tekst("100.20");
    EXPECT_EQ(inn->points[0], (Point{495, 910}));
    EXPECT_EQ(inn->font.escapement, 900);
    EXPECT_EQ(s.Tekst("100.10")->points[0], (Point{525, 910}));
}

// A sewer that starts at the band's first station and ends at its last: every
// manhole's heights are printed, the first manhole's outgoing invert and the last
// one's incoming invert included. A manhole where two pages meet has its incoming
// invert on the page that ends there and its outgoing one on the page that starts
// there, each once.
TEST_F(Ledningsprosjekt, EveryManholesHeightsTheFirstAndTheLastIncluded) {
    NyLedning(*l, "Spillvann", "Spillvannsledning",
              {Roer(1000, 109.6), Hoeyder(1050, 108.58, 108.53), Hoeyder(1100, 107.51, 107.46),
               pipetest::Slutt(Hoeyder(1200, 106.44, 106.44))});
    LedningRubrikk r(0, 0, &p);
    struct Utsnitt {
        double start;
        std::vector<int> linjer;
        std::vector<std::string> hoeyder;
    };
    const Utsnitt sider[] = {
        {1000, {100, 600, 1100}, {"109.60", "108.58", "108.53", "107.51"}},
        {1100, {100, 1100}, {"107.46", "106.44"}},
    };
    for (const Utsnitt& side : sider) {
        SCOPED_TRACE(side.start);
        Side s;
        r.TegnInnhold(s.rec, {100, 1000, 1100, 900}, side.start, kSkala);
        std::vector<int> x;
        for (const auto& c : s.Linjer(0)) x.push_back(c.front().x);
        EXPECT_EQ(x, side.linjer);
        // The heights read upwards along their lines; the stretch texts lie flat.
        std::vector<std::string> hoeyder;
        for (const auto& c : s.Av(Kind::TextOut))
            if (c.font.escapement == 900) hoeyder.push_back(c.text);
        EXPECT_EQ(hoeyder, side.hoeyder);
    }
}

TEST_F(Ledningsprosjekt, PressurePipeTextsLoweredWithoutGradient) {
    auto t = std::make_unique<Ledning>(l, "P", "Pumpeledning", true);
    pipetest::Legg(*t, {Strekning(1000, 0, 100, 110, "PE"), Strekning(1050, 99, 99, 0, "")});
    unsigned at = 0;
    ASSERT_TRUE(l->Tilfoey(t, at));
    LedningRubrikk r(0, 0, &p);
    Side s;
    r.TegnInnhold(s.rec, {100, 1000, 1100, 900}, 990, kSkala);
    EXPECT_EQ(s.Tekst("\xD8" "110")->points[0].y, 900 + 47);
    EXPECT_EQ(s.Tekst("PE")->points[0].y, 900 + 17);
    for (const auto& tekst : s.Tekster()) EXPECT_EQ(tekst.find('\x89'), std::string::npos) << tekst;
}

TEST(LedningRubrikk, OlderVersions) {
    {
        LedningRubrikk r;
        ReadPslInto(r, "LERB 2\n" + Rubr(5, 0, 4) + "2\n" + Pen(0, 0) + "33\n");
        EXPECT_EQ(r.GiRad(), 2);
        EXPECT_EQ(r.skrift.GiNavn(), "Arial");
        EXPECT_EQ(r.skrift.GiHoeyde(), 33);
    }
    {
        LedningerRubrikk r;
        r.GiStandardmal().skrift.SettHoeyde(99);
        ReadPslInto(r, "LGRB 1\n" + Rubr(5, 24, 4) + "1\nVannledning\nLERB 3\n" + Rubr(5, 0, 0) + "0\n" + Pen(0, 0) +
                           Font("Arial", 40) + "0\n");
        EXPECT_EQ(r.GiStandardmal().skrift.GiHoeyde(), 25);
        ASSERT_EQ(r.GiKategorier().size(), 1u);
        EXPECT_FALSE(r.GiKategorier().at("Vannledning").aktiv);
        EXPECT_EQ(r.GiKategorier().at("Vannledning").mal.skrift.GiHoeyde(), 40);
    }
}

TEST(LedningerRubrikk, RoundTrip) {
    LedningerRubrikk r(4, nullptr);
    LedningRubrikk mal;
    mal.hoeydepenn = Penn(platform::RGB(1, 2, 3), 4);
    r.SettRubrikk("Spillvannsledning", mal);
    r.SettRubrikk("Overvannsledning", LedningRubrikk());
    r.GiKategorier()["Overvannsledning"].aktiv = false;
    const std::string psl = PslOf(r);
    LedningerRubrikk lest;
    ReadPslInto(lest, psl);
    EXPECT_EQ(PslOf(lest), psl);
    EXPECT_EQ(lest.GiKategorier().size(), 2u);
    // A damaged count is refused before anything is made.
    LedningerRubrikk skadet;
    const std::string foer = PslOf(skadet);
    std::string feil = psl;
    feil.replace(feil.find("\n2\nOvervannsledning"), 3, "\n999999999\n");
    EXPECT_ANY_THROW(ReadPslInto(skadet, feil));
    EXPECT_EQ(PslOf(skadet), foer);
}
