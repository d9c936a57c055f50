// The cross-section drawing: its defaults and print styling, the layout's worked
// examples (column width, terrain window, filter, page starts, an empty table), the
// stations a page holds, a page of several columns on the recording DC, and the stored job and drawer
// (golden, round trips, hand-made older versions, damaged records).
#include "tests/printing/cross_section/TverrprofilSupport.h"

#include "core/psl/RoadRange.h"
#include "core/psl/TIStream_PSL.h"
#include "cross_section/ui/draw/VegprofilTegner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace platform;
using namespace printtest;

namespace {

constexpr double kStoerst = 3.4028234663852886e38;

struct TverrprofilFixture : ::testing::Test {
    std::unique_ptr<Parsell> parsell = NyParsell();
    TverrprofilUtskrift jobb{"Tverrprofil", parsell.get()};
    TverrprofilUtskriftTegner& tegner = jobb.GiTverrprofilTegner();
};

}  // namespace

TEST_F(TverrprofilFixture, ANewDrawerHasItsDefaults) {
    EXPECT_EQ(tegner.GiUtskrift(), &jobb);
    EXPECT_EQ(tegner.alternativer, (1u << 1) | (1u << 2) | (1u << 3) | (1u << 5));
    EXPECT_EQ(tegner.maalestokk.x.verdi, 0.005);
    EXPECT_EQ(tegner.maalestokk.y.verdi, 0.005);
    // The scale list: the most recent first.
    const MaalestokkCache& liste = tegner.sisteMaalestokker;
    ASSERT_GE(liste.Antall(), 6u);
    const double forventet[] = {0.02, 0.01, 0.005, 0.004, 1.0 / 300, 0.002};
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(liste.Gi(static_cast<std::size_t>(i)).x.verdi, forventet[i]) << i;
    EXPECT_EQ(tegner.rutenett.alternativer & 0x1Fu, (1u << 0) | (1u << 4));
    EXPECT_FALSE(tegner.intervallfilter);
    EXPECT_EQ(tegner.intervall, 10.0);
    EXPECT_EQ(tegner.minProfilhoeyde, 2.0);
    EXPECT_EQ(tegner.maksProfilhoeyde, 99.0);
    EXPECT_EQ(tegner.profilnummerSkrift, Skrift("Arial", 50, RGB(0, 0, 0), 400, false, false, false));
    EXPECT_EQ(tegner.profilnummerPosisjon, 2);
    EXPECT_EQ(tegner.innrammingspenn, Penn());
    EXPECT_EQ(tegner.antallSpalter, 1);
    EXPECT_EQ(tegner.profilbredde, 20.0);
    EXPECT_EQ(tegner.profilmellomrom, 100);
    EXPECT_EQ(tegner.spaltemellomrom, 100);
}

TEST_F(TverrprofilFixture, TheCrossSectionDrawerHasPrintStyling) {
    const EnkeltTverrprofilTegner& t = tegner.tverrprofiltegner;
    EXPECT_FALSE((t.alternativer >> 1) & 1u);  // layers only when switched on
    auto* veg = dynamic_cast<VegprofilTegner*>(t.GiKonstruksjonsprofilTegner());
    ASSERT_NE(veg, nullptr);
    EXPECT_FALSE((veg->alternativer >> 1) & 1u);
    struct Lagstil {
        int type;
        Colour fyll;
        int grensestil;  // -1: the boundary drawer's own pen
    };
    for (const Lagstil& s : {Lagstil{0, RGB(255, 255, 255), -1}, Lagstil{1, RGB(239, 239, 239), 2},
                             Lagstil{2, RGB(223, 223, 223), 1}, Lagstil{3, RGB(207, 207, 207), -1}}) {
        SCOPED_TRACE(s.type);
        auto* d = dynamic_cast<KonstruertLagTegner*>(t.GiLagTegner(s.type));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->fyll, Fyll(s.fyll));
        if (s.type < 3) {
            auto* g = dynamic_cast<KorrigertLagskilleTegner*>(&d->Nedretegner());
            ASSERT_NE(g, nullptr);
            EXPECT_TRUE((g->alternativer >> 1) & 1u);
            if (s.grensestil >= 0) {
                EXPECT_EQ(g->penn, Penn(static_cast<unsigned>(s.grensestil), RGB(0, 0, 0), 0));
            }
        }
    }
    auto flate = [&](int type, bool skjaering) {
        auto* d = dynamic_cast<KonstruertLagTegner*>(t.GiLagTegner(type));
        return (skjaering ? d->Skjaeringstegner() : d->Utskiftningstegner()).fyll;
    };
    const Fyll fyllflate(HS_FDIAGONAL, RGB(128, 128, 128), RGB(223, 223, 223));
    const Fyll skjaering(HS_BDIAGONAL, RGB(128, 128, 128), RGB(255, 255, 255));
    EXPECT_EQ(flate(0, false), fyllflate);
    EXPECT_EQ(flate(1, false), fyllflate);
    EXPECT_EQ(flate(1, true), skjaering);
    EXPECT_EQ(flate(2, true), skjaering);
    EXPECT_EQ(flate(3, true), skjaering);
    auto* fjell = dynamic_cast<FjellLagTegner*>(t.GiLagTegner(3));
    ASSERT_NE(fjell, nullptr);
    EXPECT_EQ(fjell->Flaategner1().fyll, Fyll(HS_DIAGCROSS, RGB(0, 0, 0), RGB(255, 255, 255)));
    EXPECT_EQ(fjell->Dyptegner().fyll, Fyll(HS_DIAGCROSS, RGB(0, 0, 0), RGB(207, 207, 207)));
    EXPECT_EQ(fjell->Flaategner2().fyll, Fyll(HS_DIAGCROSS, RGB(0, 0, 0), RGB(255, 255, 255)));
}

TEST_F(TverrprofilFixture, ColumnWidthByCountOrByProfileWidthCutToTheArea) {
    struct Tilfelle {
        bool antallBestemmer;
        int antall;
        int mellomrom;
        double bredde;
        double maalestokk;
        int W;
        int forventet;
    };
    for (const Tilfelle& c : {
             Tilfelle{true, 3, 100, 0, 0.005, 2600, 800},      // (2600 - 200) / 3
             Tilfelle{true, 1, 100, 0, 0.005, 2600, 2600},
             Tilfelle{true, 4, -50, 0, 0.005, 1000, 287},      // (1000 + 150) / 4
             Tilfelle{true, 0, 100, 0, 0.005, 2600, 2600},     // no columns: counted as one
             Tilfelle{false, 1, 100, 20, 0.005, 2600, 1000},   // 20 m at 1:200
             Tilfelle{false, 1, 100, 20, 0.005, 700, 700},     // cut to the area
             Tilfelle{false, 1, 100, 12.34, 0.002, 2600, 246}, // truncated
         }) {
        SCOPED_TRACE(::testing::Message() << c.antall << " " << c.bredde << " " << c.W);
        BarFlate(jobb, c.W, 3000);
        tegner.SettAlternativ(5, c.antallBestemmer);
        tegner.antallSpalter = c.antall;
        tegner.spaltemellomrom = c.mellomrom;
        tegner.profilbredde = c.bredde;
        tegner.maalestokk = XYMaalestokk(c.maalestokk, c.maalestokk);
        EXPECT_EQ(tegner.GiSpaltebredde(), c.forventet);
    }
}

TEST_F(TverrprofilFixture, TerrainWindowIsWidenedAndNarrowedByTheProfileHeights) {
    LeggTilProfiler(*parsell, {0, 10, 20, 30});
    // Column 1000 wide at 1:200: 20 m, offsets -10..10 (shifted by the side shift).
    BarFlate(jobb, 1000, 3000);
    // A quarter of the span beyond it on both sides, but below it at least the strip
    // the offsets' labels take: 1.5 mm, their 3 mm and 1.5 mm more, 1.2 m at 1:200.
    SettTerreng(*parsell, 0, {{-10, 10}, {0, 10 + 2.0 / 3}, {10, 10}});  // span 2.03 with the strip
    SettTerreng(*parsell, 1, {{-10, 0}, {0, 80}, {10, 0}});              // span 120 after the margin
    SettTerreng(*parsell, 2, {{-10, 5}, {0, 6}, {10, 5}});               // span 2.45 with the strip
    Profilinndeling& tabell = *parsell->GiProfilinndeling();
    struct Tilfelle {
        unsigned i;
        double skyv;
        WorldBox forventet;
    };
    const double a = 2.0 / 3;
    for (const Tilfelle& c : {
             Tilfelle{0, 0, {-10, 10 - 1.2, 10, 10 + a + a / 4}},
             Tilfelle{1, 0, {-10, -20 + 10.5, 10, 100 - 10.5}},
             Tilfelle{2, 0, {-10, 5 - 1.2, 10, 6.25}},
             Tilfelle{3, 0, {-10, 0, 10, 2}},   // nothing to show
             Tilfelle{3, 2.5, {-12.5, 0, 7.5, 2}},
         }) {
        SCOPED_TRACE(c.i);
        tegner.sideforskyvning = c.skyv;
        const WorldBox v = tegner.GiProfilvindu(tabell.Element(c.i));
        EXPECT_NEAR(v.x0, c.forventet.x0, 1e-9);
        EXPECT_NEAR(v.y0, c.forventet.y0, 1e-9);
        EXPECT_NEAR(v.x1, c.forventet.x1, 1e-9);
        EXPECT_NEAR(v.y1, c.forventet.y1, 1e-9);
    }
    // The height on paper: the window's height at the vertical scale, truncated.
    tegner.sideforskyvning = 0;
    EXPECT_EQ(tegner.GiProfilhoeyde(1), 99 * 50);
    EXPECT_EQ(tegner.GiProfilhoeyde(3), 100);
    // At 1:1000 upwards the labels' strip is 6 m: 5 - 6 to 6.25 is 72.5 units.
    tegner.maalestokk = XYMaalestokk(0.005, 0.001);
    EXPECT_EQ(tegner.GiProfilhoeyde(2), 72);
    // Without the grid there are no labels to keep clear of: a quarter of the span,
    // then the least height.
    tegner.maalestokk = XYMaalestokk(0.005, 0.005);
    tegner.SettAlternativ(TverrprofilUtskriftTegner::kRutenett, false);
    const WorldBox uten = tegner.GiProfilvindu(tabell.Element(2));
    EXPECT_NEAR(uten.y0, 4.5, 1e-9);
    EXPECT_NEAR(uten.y1, 6.5, 1e-9);
}

TEST_F(TverrprofilFixture, TheFilterKeepsWholeMultiplesAndTheEnds) {
    tegner.intervallfilter = true;
    tegner.intervall = 10;
    const double stasjoner[] = {0, 15, 20, 25, 33.3};
    std::vector<double> med;
    for (int i = 0; i < 5; ++i)
        if (tegner.Passerer(i, 5, stasjoner[i])) med.push_back(stasjoner[i]);
    EXPECT_EQ(med, (std::vector<double>{0, 20, 33.3}));
    tegner.intervall = 0;  // fmod gives no number: only the ends
    EXPECT_FALSE(tegner.Passerer(1, 5, 20));
    EXPECT_TRUE(tegner.Passerer(4, 5, 33.3));
    tegner.intervallfilter = false;
    EXPECT_TRUE(tegner.Passerer(1, 5, 15));
}

TEST_F(TverrprofilFixture, PageStartsFillColumnsThenPages) {
    // Each cross-section without terrain is 2 m = 100 units high at 1:200, plus the
    // gap of 100; a column of 500 takes three, a page of three columns nine.
    BarFlate(jobb, 2600, 500);
    tegner.antallSpalter = 3;
    std::vector<double> s;
    for (int i = 0; i < 20; ++i) s.push_back(i * 10.0);
    for (double x : s) LeggTilProfiler(*parsell, {x});
    EXPECT_EQ(tegner.NesteSide(0), 90.0);
    EXPECT_EQ(tegner.NesteSide(90), 180.0);
    EXPECT_EQ(tegner.NesteSide(85), 180.0);  // begins at the first station not below
    EXPECT_EQ(tegner.NesteSide(180), kStoerst);
    EXPECT_EQ(tegner.NesteSide(1000), kStoerst);
    // With the filter of 20 m only every other one counts (and the last one).
    tegner.intervallfilter = true;
    tegner.intervall = 20;
    EXPECT_EQ(tegner.NesteSide(0), 180.0);
    // A cross-section taller than the column still goes in, alone.
    tegner.intervallfilter = false;
    tegner.minProfilhoeyde = 50;  // 2500 units
    EXPECT_EQ(tegner.NesteSide(0), 30.0);
}

TEST_F(TverrprofilFixture, APageDrawsTheStationsFromItsStartToItsEnd) {
    // Room for nine on a page; every case asks for fewer.
    BarFlate(jobb, 2600, 500);
    tegner.antallSpalter = 3;
    for (int i = 0; i < 20; ++i) LeggTilProfiler(*parsell, {i * 10.0});
    const double nan = std::nan("");
    const struct {
        double a, b;
        std::vector<std::string> tegnet;
    } tilfeller[] = {
        {15, 45, {"20.00", "30.00", "40.00"}},
        {20, 40, {"20.00", "30.00", "40.00"}},  // both ends belong to the page
        {-5, 5, {"0.00"}},
        {185, 1000, {"190.00"}},
        {191, 1000, {}},
        {41, 49, {}},
        {40, 30, {}},
        {nan, 25, {"0.00", "10.00", "20.00"}},  // no start: from the first
        {170, nan, {"170.00", "180.00", "190.00"}},  // no end: to the last
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(testing::Message() << t.a << " - " << t.b);
        RecordingDC dc;
        dc.SetMapMode(MM_LOMETRIC);
        tegner.TegnSide(dc, t.a, t.b);
        std::vector<std::string> tegnet;
        for (const auto& tekst : Tekster(dc.calls()))
            if (tekst.font.face == "Arial" && tekst.font.height == -50) tegnet.push_back(tekst.text);
        EXPECT_EQ(tegnet, t.tegnet);
    }
    // The next page starts at the first station not below, or at the first of all.
    EXPECT_EQ(tegner.NesteSide(-1), 90.0);
    EXPECT_EQ(tegner.NesteSide(nan), 90.0);
    EXPECT_EQ(tegner.NesteSide(100), 190.0);
    EXPECT_EQ(tegner.NesteSide(101), kStoerst);
}

TEST_F(TverrprofilFixture, AnEmptyTableHasNoNextPageAndItsPageStillHasFrameAndTitleBlock) {
    EXPECT_EQ(tegner.NesteSide(0), kStoerst);
    tegner.SettSidestoerrelse(4200, 2970);
    RecordingDC dc;
    dc.SetMapMode(MM_LOMETRIC);
    dc.clear();
    tegner.TegnSide(dc, 0, kStoerst);
    EXPECT_FALSE(dc.callsOf(RecordedCall::Kind::Rectangle).empty()) << dc.describeAll();  // the frame
    const auto tekster = Tekster(dc.calls());
    ASSERT_FALSE(tekster.empty());
    EXPECT_EQ(tekster.back().text, tegner.GiSidestempel());
    EXPECT_TRUE(dc.callsOf(RecordedCall::Kind::IntersectClipRect).empty());
}

TEST_F(TverrprofilFixture, APageOfSeveralColumnsOnTheRecordingDC) {
    BarFlate(jobb, 2600, 500);
    tegner.antallSpalter = 3;
    tegner.SettAlternativ(0, true);  // separator lines
    tegner.SettAlternativ(4, true);  // frames
    tegner.innrammingspenn = Penn(RGB(0, 0, 255), 6);
    LeggTilProfiler(*parsell, {0, 10, 20, 30, 40.5});
    RecordingDC dc;
    dc.SetMapMode(MM_LOMETRIC);
    dc.clear();
    tegner.TegnSide(dc, 0, 40.5);

    // Columns x = 0, 900, 1800, each 800 wide; three cross-sections of 100 in the
    // first column (bottom 0, 200, 400), two in the second.
    const std::vector<Rect> rektangler = {{0, 100, 800, 0},       {0, 300, 800, 200},   {0, 500, 800, 400},
                                          {900, 100, 1700, 0},    {900, 300, 1700, 200}};
    const auto klipp = dc.callsOf(RecordedCall::Kind::IntersectClipRect);
    ASSERT_EQ(klipp.size(), rektangler.size()) << dc.describeAll();
    const auto rammer = dc.callsOf(RecordedCall::Kind::Rectangle);
    ASSERT_EQ(rammer.size(), rektangler.size());
    for (std::size_t i = 0; i < rektangler.size(); ++i) {
        SCOPED_TRACE(i);
        const Rect& r = rektangler[i];
        EXPECT_EQ(klipp[i].points.at(0), (Point{r.left, r.top}));
        EXPECT_EQ(klipp[i].points.at(1), (Point{r.right, r.bottom}));
        EXPECT_EQ(rammer[i].points.at(0), (Point{r.left, r.top}));
        EXPECT_EQ(rammer[i].points.at(1), (Point{r.right, r.bottom}));
        EXPECT_EQ(rammer[i].pen.colour, RGB(0, 0, 255));
        EXPECT_EQ(rammer[i].brush, Brush::null());
    }
    // Station texts at the top right, inside the frame by half its width and 5.
    const auto tekster = Tekster(dc.calls());
    const char* stasjoner[] = {"0.00", "10.00", "20.00", "30.00", "40.50"};
    std::vector<RecordedCall> profilnr;
    for (const auto& t : tekster)
        if (t.font.face == "Arial" && t.font.height == -50) profilnr.push_back(t);
    ASSERT_EQ(profilnr.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(profilnr[i].text, stasjoner[i]);
        EXPECT_EQ(profilnr[i].points.at(0), (Point{rektangler[i].right - 8, rektangler[i].top}));
        EXPECT_EQ(profilnr[i].textAlign, TA_RIGHT);
        EXPECT_EQ(profilnr[i].bkMode, TRANSPARENT);
    }
    // The separators of the two columns used: dotted, black, each edge bottom to top.
    std::vector<Linje> skiller;
    for (const Linje& l : Linjer(dc.calls()))
        if (l.fra.x == l.til.x && l.fra.y == 0 && l.til.y == 500) skiller.push_back(l);
    ASSERT_EQ(skiller.size(), 4u);
    EXPECT_EQ(skiller[0].fra.x, 0);
    EXPECT_EQ(skiller[1].fra.x, 800);
    EXPECT_EQ(skiller[2].fra.x, 900);
    EXPECT_EQ(skiller[3].fra.x, 1700);
}

TEST_F(TverrprofilFixture, StationTextByPosition) {
    BarFlate(jobb, 2600, 500);
    LeggTilProfiler(*parsell, {12.345});
    struct Tilfelle {
        int posisjon;
        bool ramme;
        int x;
        unsigned justering;
    };
    // A rectangle 0..2600; frame pen 10 wide.
    for (const Tilfelle& c : {Tilfelle{0, false, 0, TA_LEFT | TA_TOP}, Tilfelle{0, true, 10, TA_LEFT | TA_TOP},
                              Tilfelle{1, true, 1300, TA_CENTER}, Tilfelle{1, false, 1300, TA_CENTER},
                              Tilfelle{2, false, 2600, TA_RIGHT}, Tilfelle{2, true, 2590, TA_RIGHT}}) {
        SCOPED_TRACE(::testing::Message() << c.posisjon << c.ramme);
        tegner.profilnummerPosisjon = c.posisjon;
        tegner.SettAlternativ(4, c.ramme);
        tegner.innrammingspenn = Penn(RGB(0, 0, 0), 10);
        RecordingDC dc;
        dc.SetMapMode(MM_LOMETRIC);
        tegner.TegnTverrprofil(dc, 0, {0, 300, 2600, 200});
        // The grid's labels first, the station last.
        const auto t = Tekster(dc.calls());
        ASSERT_FALSE(t.empty());
        EXPECT_EQ(t.back().text, "12.35");
        EXPECT_EQ(t.back().points.at(0), (Point{c.x, 300}));
        EXPECT_EQ(t.back().textAlign, c.justering);
    }
}

TEST_F(TverrprofilFixture, ACrossSectionWithTerrainIsDrawnWithGridBoundariesAndOrigin) {
    BarFlate(jobb, 2000, 3000);
    LeggTilProfiler(*parsell, {0, 10});
    SettTerreng(*parsell, 0, {{-50, 10}, {50, 10}});
    RecordingDC med, uten;
    med.SetMapMode(MM_LOMETRIC);
    uten.SetMapMode(MM_LOMETRIC);
    // The window is -10..10 and 8.4..10.4 (the offsets' labels take 1.2 m below the
    // terrain, and the least height of 2 m is shared out): its lower left corner at
    // (100, 50).
    tegner.TegnTverrprofil(med, 0, {100, 250, 2100, 50});
    tegner.TegnTverrprofil(uten, 1, {100, 250, 2100, 50});
    // The terrain at height 10 lies 1.6 m (80 units) above the bottom, across the column.
    bool terreng = false;
    for (const auto& c : med.callsOf(RecordedCall::Kind::Polyline))
        if (!c.points.empty() && c.points.front().x == 100 && std::abs(c.points.front().y - 130) <= 1 &&
            c.points.back().x == 2100 && c.points.back().y == c.points.front().y)
            terreng = true;
    EXPECT_TRUE(terreng) << med.describeAll();
    // Without a terrain line: grid and station only.
    for (const auto& c : uten.drawingCalls())
        EXPECT_TRUE(c.kind == RecordedCall::Kind::LineTo || c.kind == RecordedCall::Kind::TextOut ||
                    c.kind == RecordedCall::Kind::Polyline)
            << describe(c);
    EXPECT_EQ(Tekster(uten.calls()).back().text, "10.00");
}

// --- stored form ---------------------------------------------------------------------

TEST_F(TverrprofilFixture, TheStoredDrawerGoldenAndRoundTrip) {
    tegner.intervallfilter = true;
    tegner.intervall = 25;
    tegner.sideforskyvning = -1.5;
    tegner.minProfilhoeyde = 3;
    tegner.maksProfilhoeyde = 40;
    tegner.innrammingspenn = Penn(1, RGB(10, 20, 30), 7);
    tegner.profilnummerSkrift = Skrift("Times New Roman", 35, RGB(1, 2, 3), 700, true, false, true);
    tegner.profilnummerPosisjon = 1;
    tegner.antallSpalter = 4;
    tegner.profilbredde = 30;
    tegner.profilmellomrom = 50;
    tegner.spaltemellomrom = 20;
    const std::string psl = PslOf(tegner);
    EXPECT_TRUE(tavo::test::MatchesGoldenFile(psl, "printing", "tput4.psl"));
    TverrprofilUtskriftTegner lest;
    ReadPslInto(lest, psl);
    EXPECT_EQ(PslOf(lest), psl);
    EXPECT_EQ(lest.innrammingspenn, tegner.innrammingspenn);
    EXPECT_EQ(lest.profilnummerSkrift, tegner.profilnummerSkrift);
    // A clone is equal too.
    auto klon = tegner.Clone();
    EXPECT_EQ(PslOf(*klon), psl);
}

TEST_F(TverrprofilFixture, TheStoredJobGoldenRoundTripAndThroughTheProject) {
    jobb.GiInfo().SettTegningsnummer("T-1");
    jobb.SettOmfang(1, 10, 90);
    tegner.antallSpalter = 2;
    const std::string psl = PslOf(jobb);
    EXPECT_EQ(psl.substr(0, 14), "TPUS 1\nUTSK 5\n");
    EXPECT_TRUE(tavo::test::MatchesGoldenFile(psl, "printing", "tpus1.psl"));
    TverrprofilUtskrift lest;
    ReadPslInto(lest, psl);
    EXPECT_EQ(PslOf(lest), psl);
    EXPECT_EQ(lest.GiTverrprofilTegner().antallSpalter, 2);
    EXPECT_EQ(lest.GiTverrprofilTegner().GiUtskrift(), &lest);
    auto klon = jobb.Clone();
    ASSERT_NE(dynamic_cast<TverrprofilUtskrift*>(klon.get()), nullptr);
    EXPECT_EQ(PslOf(*klon), psl);

    // The project's first job is this kind once it is installed, and goes through
    // the project file (a save reads its file back, so the kind stays installed
    // until the project has been opened again).
    InstallerTverrprofilUtskrift();
    auto p = NyParsell();
    auto* forste = dynamic_cast<TverrprofilUtskrift*>(Batch(*p).GiJobb(0));
    ASSERT_NE(forste, nullptr);
    EXPECT_EQ(forste->GiTittel(), "Tverrprofil");
    EXPECT_EQ(dynamic_cast<TverrprofilUtskrift*>(Batch(*p).GiJobb(1)), nullptr);
    forste->GiTverrprofilTegner().antallSpalter = 5;
    const auto fil = tavo::test::freshDir("tpus") / "veg.psl";
    p->SetDocPath(fil);
    const bool lagret = p->Commit(true);
    if (!lagret) AvinstallerTverrprofilUtskrift();
    ASSERT_TRUE(lagret) << p->GiFeilmelding();
    Parsell igjen;
    const bool aapnet = igjen.Open(fil);
    AvinstallerTverrprofilUtskrift();
    ASSERT_TRUE(aapnet) << igjen.GiFeilmelding();
    auto* lestJobb = dynamic_cast<TverrprofilUtskrift*>(Batch(igjen).GiJobb(0));
    ASSERT_NE(lestJobb, nullptr);
    EXPECT_EQ(lestJobb->GiTverrprofilTegner().antallSpalter, 5);
}

namespace {

// A TPUT record of an older version, by hand: the page-drawer part and the
// cross-section drawer of a new drawer, then the fields of that version.
std::string EldreTput(int versjon, const std::string& felt) {
    TverrprofilUtskriftTegner ny;
    std::string s = "TPUT " + std::to_string(versjon) + "\n";
    // The base part is the page drawer's own object.
    UtskriftTegner base(ny);
    std::string b = PslOf(base);
    s += b;
    s += PslOf(ny.tverrprofiltegner);
    s += felt;
    return s;
}

}  // namespace

TEST(TverrprofilUtskriftTegnerLesing, HandMadeVersionsOneTwoAndThree) {
    struct Tilfelle {
        int versjon;
        std::string felt;
        bool filter;
        double intervall;
        Penn penn;
    };
    const std::string penn = PslOf(Penn(1, RGB(9, 9, 9), 3));
    // height, width, least, side shift, gap, columns, column gap [, filter, interval] [, pen]
    for (const Tilfelle& c : {
             Tilfelle{1, "40\n25\n3\n1.5\n60\n3\n70\n", false, 10.0, Penn()},
             Tilfelle{2, "40\n25\n3\n1.5\n60\n3\n70\n1\n12.5\n", true, 12.5, Penn()},
             Tilfelle{3, "40\n25\n3\n1.5\n60\n3\n70\n2\n12.5\n" + penn, false, 12.5, Penn(1, RGB(9, 9, 9), 3)},
         }) {
        SCOPED_TRACE(c.versjon);
        TverrprofilUtskriftTegner t;
        t.profilnummerPosisjon = 0;
        t.maksProfilhoeyde = 5;
        t.innrammingspenn = Penn(RGB(1, 1, 1), 9);
        ReadPslInto(t, EldreTput(c.versjon, c.felt));
        EXPECT_EQ(t.profilnummerSkrift, Skrift("Arial", 40, RGB(0, 0, 0), 400, false, false, false));
        EXPECT_EQ(t.profilnummerPosisjon, 2);
        EXPECT_EQ(t.profilbredde, 25);
        EXPECT_EQ(t.minProfilhoeyde, 3);
        EXPECT_EQ(t.maksProfilhoeyde, 99);
        EXPECT_EQ(t.sideforskyvning, 1.5);
        EXPECT_EQ(t.profilmellomrom, 60);
        EXPECT_EQ(t.antallSpalter, 3);
        EXPECT_EQ(t.spaltemellomrom, 70);
        EXPECT_EQ(t.intervallfilter, c.filter);
        EXPECT_EQ(t.intervall, c.intervall);
        EXPECT_EQ(t.innrammingspenn, c.penn);
        // Saved again it is the current version.
        EXPECT_EQ(PslOf(t).substr(0, 7), "TPUT 4\n");
    }
}

TEST(TverrprofilUtskriftTegnerLesing, FewerThanOneColumnReadsAsOne) {
    TverrprofilUtskriftTegner t;
    t.antallSpalter = 0;
    std::string psl = PslOf(t);
    TverrprofilUtskriftTegner lest;
    ReadPslInto(lest, psl);
    EXPECT_EQ(lest.antallSpalter, 1);
    // A count below 0 is no count the contents page types: refused, and an older
    // project's is set to 0 on opening, and so to one column.
    t.antallSpalter = -7;
    EXPECT_THROW(ReadPslInto(lest, PslOf(t)), PSL::XOutOfRoadRange);
    PSL::RoadValueRepairs reparasjoner;
    std::istringstream tekst(PslOf(t));
    PSL::TIStream_PSL in(tekst);
    in.SetRoadValueRepairs(&reparasjoner);
    lest.Read(in);
    ASSERT_EQ(reparasjoner.List().size(), 1u);
    EXPECT_EQ(reparasjoner.List()[0].quantity, PSL::RoadQuantity::Count);
    EXPECT_EQ(lest.antallSpalter, 1);
    lest.SettAlternativ(1, false);
    lest.SettAlternativ(2, false);
    lest.SettArkmarger(0, 0, 0, 0);
    lest.SettSidestoerrelse(2600, 1000);
    EXPECT_EQ(lest.GiSpaltebredde(), 2600);  // one column, no division by zero
}

TEST(TverrprofilUtskriftTegnerLesing, DamagedRecordsAreRefusedAndChangeNothing) {
    TverrprofilUtskriftTegner t;
    t.antallSpalter = 3;
    t.profilbredde = 17;
    const std::string foer = PslOf(t);
    TverrprofilUtskriftTegner annen;
    annen.antallSpalter = 9;
    const std::string psl = PslOf(annen);
    for (const std::string& skadet : {
             psl.substr(0, psl.size() / 2),              // cut short
             psl.substr(0, psl.size() - 4),              // the pen cut
             "TPUT 5\n" + psl.substr(7),                 // newer than the class
             "TPUS 1\n" + psl.substr(7),                 // another class
             std::string("TPUT 4\nUTTG 9\n"),            // a newer page-drawer part
         }) {
        SCOPED_TRACE(skadet.substr(0, 20));
        EXPECT_ANY_THROW(ReadPslInto(t, skadet));
        EXPECT_EQ(PslOf(t), foer);
    }
    TverrprofilUtskrift jobb;
    jobb.GiTverrprofilTegner().antallSpalter = 2;
    const std::string jobbFoer = PslOf(jobb);
    for (const std::string& skadet : {std::string("TPUS 1\n"), std::string("TPUS 2\nUTSK 5\n"),
                                      std::string("UTSK 5\n") + jobbFoer.substr(14)}) {
        SCOPED_TRACE(skadet.substr(0, 20));
        EXPECT_ANY_THROW(ReadPslInto(jobb, skadet));
        EXPECT_EQ(PslOf(jobb), jobbFoer);
    }
}
