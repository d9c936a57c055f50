// The page drawer: its drawing area for every combination of frame and title
// block, what a page draws (frame, title block in the frame's corner, the stamp
// reading upwards beside the frame), the stamp text, and its stored forms.
#include "printing/draw/UtskriftTegner.h"
#include "tests/printing/support/PrintingTestSupport.h"
#include "toolkit/util/Version.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace printtest;

namespace {

struct SideFixture : ::testing::Test {
    std::unique_ptr<Parsell> parsell = std::make_unique<Parsell>();
    std::unique_ptr<Utskrift> jobb = std::make_unique<Utskrift>("Lengdeprofil", parsell.get());
    UtskriftTegner& tegner = jobb->GiTegner();
};

}  // namespace

TEST_F(SideFixture, DrawingAreaFollowsTheFrameAndTitleBlockBits) {
    tegner.SettSidestoerrelse(2100, 2970);
    struct Case {
        bool tittelfelt, ramme;
        Rect flate;
    };
    const Case cases[] = {
        {true, true, {120, 2850, 1980, 120 + 400}},
        {false, false, {100, 2870, 2000, 100}},
        {true, false, {100, 2870, 2000, 100 + 20 + 400}},
        {false, true, {120, 2850, 1980, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tittelfelt << c.ramme);
        tegner.SettAlternativ(1, c.tittelfelt);
        tegner.SettAlternativ(2, c.ramme);
        EXPECT_EQ(tegner.GiTegneflate(), c.flate);
    }
    // A revision table makes the block, and the bottom edge, higher.
    tegner.SettAlternativ(1, true);
    tegner.SettAlternativ(2, true);
    jobb->GiInfo().SettInnRevisjon(0, Revisjon{});
    jobb->GiInfo().SettInnRevisjon(0, Revisjon{});
    EXPECT_EQ(tegner.GiTegneflate().bottom, 120 + 520);
    tegner.SettArkmarger(50, 60, 70, 80);
    tegner.SettRammemarger(1, 2, 3, 4);
    EXPECT_EQ(tegner.GiTegneflate(), (Rect{51, 2970 - 70 - 3, 2100 - 60 - 2, 80 + 4 + 520}));
}

TEST_F(SideFixture, APageDrawsFrameTitleBlockInTheCornerAndTheStampUpwardsBesideIt) {
    tegner.SettSidestoerrelse(4200, 2970);
    RecordingDC dc;
    dc.SetMapMode(MM_LOMETRIC);
    tegner.TegnSide(dc, 0, 100);
    const auto tegning = dc.drawingCalls();
    ASSERT_GE(tegning.size(), 3u);
    // The frame first: grey 4, hollow, inside the sheet margins.
    EXPECT_EQ(tegning.front().kind, RecordedCall::Kind::Rectangle);
    EXPECT_EQ(tegning.front().points, (std::vector<Point>{{100, 2870}, {4100, 100}}));
    EXPECT_EQ(tegning.front().pen.width, 4);
    EXPECT_EQ(tegning.front().pen.colour, RGB(128, 128, 128));
    EXPECT_EQ(tegning.front().brush.kind, Brush::Kind::Null);
    // The title block in the frame's bottom-right corner.
    EXPECT_EQ(tegner.tittelfelt.GiOrigo(), (Point{4100 - 1250, 100}));
    // The stamp last: from the frame's bottom corner upwards, right of the frame.
    const RecordedCall& stempel = tegning.back();
    EXPECT_EQ(stempel.kind, RecordedCall::Kind::TextOut);
    EXPECT_EQ(stempel.points.at(0), (Point{4102, 100}));
    EXPECT_EQ(stempel.text, tegner.GiSidestempel());
    EXPECT_EQ(stempel.font.face, "Arial Narrow");
    EXPECT_EQ(stempel.font.height, -20);
    EXPECT_EQ(stempel.font.escapement, 900);
    EXPECT_EQ(stempel.font.orientation, 900);
    EXPECT_EQ(stempel.textColour, RGB(64, 64, 64));
    EXPECT_EQ(stempel.textAlign, TA_LEFT | TA_TOP);
    EXPECT_EQ(stempel.bkMode, TRANSPARENT);
    // The font and background mode come back.
    EXPECT_EQ(dc.GetFont(), Font{});
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);

    // Bits off: neither frame nor title block.
    tegner.SettAlternativ(1, false);
    tegner.SettAlternativ(2, false);
    dc.clear();
    tegner.TegnSide(dc, 0, 100);
    ASSERT_EQ(dc.drawingCalls().size(), 1u);
    EXPECT_EQ(dc.drawingCalls()[0].text, tegner.GiSidestempel());
}

TEST_F(SideFixture, StampNamesProductVersionAndTheProjectFileWhateverItsCharacters) {
    const std::string basis = std::string(tkl::ProductName()) + " " + tkl::FileVersion();
    EXPECT_EQ(tegner.GiSidestempel(), basis);
    struct Case {
        std::filesystem::path fil;
        std::string slutt;
    };
    const Case cases[] = {
        {"/home/a/veger/veg.psl", ", Parsell: veg.psl"},
        {"veg.psl", ", Parsell: veg.psl"},
        {"/tmp/\xC3\x86rlig vei.psl", ", Parsell: \xC6rlig vei.psl"},
        {"/tmp/\xE2\x82\xAC\xE4\xB8\x80.psl", ", Parsell: \x80?.psl"},  // the euro sign, and '?' for what 1252 lacks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fil.string());
        AdmInfo a;
        a.SettFilnavn(c.fil);
        parsell->SettAdmInfo(a);
        EXPECT_EQ(tegner.GiSidestempel(), basis + c.slutt);
    }
}

TEST(UtskriftTegnerNy, DefaultsOfADrawerForAJob) {
    Parsell parsell;
    Utskrift jobb("T", &parsell);
    const UtskriftTegner& t = jobb.GiTegner();
    EXPECT_EQ(t.alternativer, 0b110u);
    EXPECT_EQ(t.arkmarger, (UtskriftTegner::Marger{100, 100, 100, 100}));
    EXPECT_EQ(t.rammemarger, (UtskriftTegner::Marger{20, 20, 20, 20}));
    EXPECT_EQ(t.rammepenn, Penn(RGB(128, 128, 128), 4));
    EXPECT_EQ(t.tittelfelt.alternativer, 1u);
    EXPECT_DOUBLE_EQ(t.maalestokk.x.verdi, 0.01);
    EXPECT_DOUBLE_EQ(t.maalestokk.y.verdi, 0.01);
    EXPECT_EQ(t.sisteMaalestokker.GiKapasitet(), 10);
    EXPECT_EQ(t.sisteMaalestokker.Antall(), 0u);
    EXPECT_TRUE((t.rutenett.alternativer >> 4) & 1u);
    EXPECT_EQ(t.NesteSide(12.0), UtskriftTegner::kIngenNesteSide);
    EXPECT_EQ(UtskriftTegner{}.alternativer, 0u);

    UtskriftTegner kopi = t;
    kopi.SettMaalestokk(XYMaalestokk(0.002, 0.001));
    EXPECT_EQ(kopi.sisteMaalestokker.Antall(), 1u);
    RutenettSystemTegner grid;
    kopi.SettRutenett(grid);
    EXPECT_TRUE((kopi.rutenett.alternativer >> 4) & 1u);
}

// The scale chosen on the general page is the scale there is when the two are one
// scale as every other part of the program compares scales (within a millionth of
// the larger): the scale and the recent scales stay. A scale a shade larger than the
// chosen one is such a scale, whichever of the two is the larger.
TEST_F(SideFixture, ChoosingTheScaleThereIsChangesNothing) {
    constexpr double p = 0.001;
    const double naer = p * (1 + 1.0000005e-6);
    struct Case {
        double gjeldende, valgt;
        bool samme;
    };
    const Case cases[] = {
        {naer, p, true},
        {p, naer, true},
        {p, p, true},
        {p, p * (1 + 2e-6), false},
        {p * (1 + 2e-6), p, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gjeldende << " " << c.valgt);
        UtskriftTegner t = tegner;  // with the job's room for recent scales
        t.SettMaalestokk(XYMaalestokk(c.gjeldende, c.gjeldende));
        t.VelgMaalestokk(XYMaalestokk(c.valgt, c.valgt));
        EXPECT_EQ(t.maalestokk.x.verdi, c.samme ? c.gjeldende : c.valgt);
        EXPECT_EQ(t.maalestokk.y.verdi, c.samme ? c.gjeldende : c.valgt);
        EXPECT_EQ(t.sisteMaalestokker.Antall(), c.samme ? 1u : 2u);
    }
}

TEST(UtskriftTegnerPersistens, GoldenRecordRoundTripAndVersionOne) {
    UtskriftTegner t;
    t.SettAlternativ(1, true);
    t.SettSidestoerrelse(2100, 2970);
    const std::string psl = PslOf(t);
    EXPECT_TRUE(tavo::test::MatchesGoldenFile(psl, "printing", "uttg2.psl"));
    UtskriftTegner lest;
    ReadPslInto(lest, psl);
    EXPECT_EQ(PslOf(lest), psl);

    // Version 1 ends after the title block: scales, recent scales and grid stay.
    UtskriftTegner gammel;
    gammel.SettMaalestokk(XYMaalestokk(0.005, 0.005));
    const std::string tftg = PslOf(TittelfeltTegner{});
    const std::string v1 = "UTTG 1\nTGNR 2\n6\n4200\n2970\n1\n2\n3\n4\n5\n6\n7\n8\nPENN 3\n0\n9\n0\n0\n" + tftg;
    ReadPslInto(gammel, v1);
    EXPECT_EQ(gammel.sidestoerrelse, (Size{4200, 2970}));
    EXPECT_EQ(gammel.arkmarger, (UtskriftTegner::Marger{1, 2, 3, 4}));
    EXPECT_EQ(gammel.rammemarger, (UtskriftTegner::Marger{5, 6, 7, 8}));
    EXPECT_EQ(gammel.rammepenn.GiBredde(), 9);
    EXPECT_DOUBLE_EQ(gammel.maalestokk.x.verdi, 0.005);
    EXPECT_EQ(gammel.sisteMaalestokker.Antall(), 1u);
    EXPECT_TRUE((gammel.rutenett.alternativer >> 4) & 1u);

    // Damaged: nothing changes.
    const std::string foer = PslOf(gammel);
    for (const std::string& skadet : {psl.substr(0, psl.size() - 20), std::string("UTTG 3\n"), v1.substr(0, 40)}) {
        EXPECT_ANY_THROW(ReadPslInto(gammel, skadet));
        EXPECT_EQ(PslOf(gammel), foer);
    }
}
