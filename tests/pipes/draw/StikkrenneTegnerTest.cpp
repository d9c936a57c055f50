// The culvert drawer on the recording DC: the ellipse on the inlet height, the
// label under it, the station range, and the stored forms with version 1.

#include "pipes/culverts/Stikkrenner.h"
#include "pipes/draw/StikkrenneTegner.h"
#include "tests/pipes/support/PipesTestSupport.h"

#include "platform/RecordingDC.h"

using namespace pipetest;
using Kind = platform::RecordedCall::Kind;

namespace {

// The assertion leaves this helper only: a culvert that Tilfoey refuses marks the test as failed,
// but the caller still runs on. The 10.0 and 0.01 are the same for each culvert, so tests vary
// just station, height and dimension in mm.
void LeggTil(Stikkrenner& t, double s, double h, int dim) {
    auto e = std::make_unique<Stikkrenne>(s, h, 10.0, dim, 0.01);
    unsigned at = 0;
    ASSERT_TRUE(t.Tilfoey(e, at));
}

// 1:1000 along, 1:100 up, on a y-up paper mode: 1 m along = 10 units, up = 100.
struct World {
    // Has to stand before dc, which binds a reference to it and is initialised in declaration
    // order.
    platform::RecordingDC rec;
    TWorldDC dc{rec};
    World() {
        // MM_LOMETRIC counts tenths of a millimetre with y upwards, so a metre at 1:1000 is 1 mm
        // on paper, or 10 units.
        rec.SetMapMode(platform::MM_LOMETRIC);
        dc.SettMaalestokk(XYMaalestokk(0.001, 0.01));
    }
};

}  // namespace

TEST(StikkrenneTegner, EllipseStandsOnTheInletHeightWithTheLabelBelow) {
    Stikkrenner k;
    LeggTil(k, 100, 50, 600);
    LeggTil(k, 200, 40, 0);
    StikkrenneTegner t(&k);
    World w;
    t.Tegn(w.dc, WorldBox{0, 0, 300, 100});
    const auto ell = w.rec.callsOf(Kind::Ellipse);
    ASSERT_EQ(ell.size(), 2u) << w.rec.describeAll();
    // 600 mm: (99.7, 50.6) to (100.3, 50), widened by 2 units each side.
    EXPECT_EQ(ell[0].points, (std::vector<platform::Point>{{997 - 2, 5060}, {1003 + 2, 5000}}));
    // With the null brush the ellipse is an outline, and whatever lies behind it stays visible.
    EXPECT_EQ(ell[0].brush, platform::Brush::null());
    // Dimension 0: 4 units wide, 0 high.
    EXPECT_EQ(ell[1].points, (std::vector<platform::Point>{{1998, 4000}, {2002, 4000}}));
    const auto tekst = w.rec.callsOf(Kind::TextOut);
    ASSERT_EQ(tekst.size(), 2u);
    // \xF8 is the Latin-1 ø, standing in for the diameter sign; the space after it also ends the
    // hex escape.
    EXPECT_EQ(tekst[0].text, "\xF8 600");
    // Centred on station 100 (100 * 10 = 1000), 10 units below the bottom of the ellipse at 5000.
    EXPECT_EQ(tekst[0].points[0], (platform::Point{1000, 4990}));
    EXPECT_EQ(tekst[0].textAlign, platform::TA_CENTER | platform::TA_TOP);
    EXPECT_EQ(tekst[0].font.face, "Arial");
    EXPECT_EQ(tekst[1].text, "\xF8 0");
}

TEST(StikkrenneTegner, OnlyCulvertsInTheStationRangeAndLabelsByBitZero) {
    Stikkrenner k;
    for (double s : {10.0, 20.0, 30.0, 40.0}) LeggTil(k, s, 5, 400);
    StikkrenneTegner t(&k);
    // Labels are on from the start, as the test above relies on, so the bit has to be cleared
    // here.
    t.SettAlternativ(StikkrenneTegner::kPaaskrift, false);
    World w;
    // Both ends of the range count; the heights of the box do not.
    t.Tegn(w.dc, WorldBox{20, 1000, 30, 2000});
    EXPECT_EQ(w.rec.callsOf(Kind::Ellipse).size(), 2u);
    EXPECT_TRUE(w.rec.callsOf(Kind::TextOut).empty());
}

TEST(StikkrenneTegner, RestoresWhatItSelectedAndDrawsNothingWithoutCulverts) {
    Stikkrenner k;
    LeggTil(k, 1, 1, 300);
    StikkrenneTegner t(&k);
    World w;
    const platform::Pen penn = w.rec.GetPen();
    const platform::Brush boerste = w.rec.GetBrush();
    const platform::Font skrift = w.rec.GetFont();
    t.Tegn(w.dc, WorldBox{0, 0, 10, 10});
    EXPECT_EQ(w.rec.GetPen(), penn);
    EXPECT_EQ(w.rec.GetBrush(), boerste);
    EXPECT_EQ(w.rec.GetFont(), skrift);

    Stikkrenner tom;
    StikkrenneTegner ingen(&tom);
    World v;
    // Counts all recorded calls and not just drawing ones, so even selecting a pen would fail the
    // test, both for an empty collection and for a drawer with none.
    const std::size_t foer = v.rec.calls().size();
    ingen.Tegn(v.dc, WorldBox{0, 0, 10, 10});
    StikkrenneTegner uten;
    uten.Tegn(v.dc, WorldBox{0, 0, 10, 10});
    EXPECT_EQ(v.rec.calls().size(), foer);
}

TEST(StikkrenneTegnerStream, RoundTripGoldenAndVersionOne) {
    StikkrenneTegner t;
    // Clears the label bit so that the stored options, Tegner(0) below, differ from those of a new
    // drawer.
    t.SettAlternativ(0, false);
    t.penn = Penn(platform::PS_DASH, platform::RGB(1, 2, 3), 4);
    t.skrift = Skrift("Times New Roman", 40, platform::RGB(9, 8, 7), 700, true, false, true);
    const std::string tekst = Psl(t);
    EXPECT_EQ(tekst, "SRTG 2\n" + Psl(Tegner(0)) + Psl(t.penn) + Psl(t.skrift));
    StikkrenneTegner les;
    ReadPsl(les, tekst);
    EXPECT_EQ(Psl(les), tekst);
    // The culvert pointer is no part of the stored form; whoever reads a drawer has to attach the
    // culverts again.
    EXPECT_EQ(les.GiStikkrenner(), nullptr);

    // Version 1: a font height only; face Arial, black.
    StikkrenneTegner en;
    // Face and colour differ from what version 1 must give, so values left over from before the
    // read would show.
    en.skrift = Skrift("Courier", 10, platform::RGB(5, 5, 5), 700, false, false, false);
    ReadPsl(en, "SRTG 1\n" + Psl(Tegner(1)) + Psl(t.penn) + "33\n");
    EXPECT_EQ(en.skrift.GiHoeyde(), 33);
    EXPECT_EQ(en.skrift.GiNavn(), "Arial");
    EXPECT_EQ(en.skrift.GiFarge(), platform::RGB(0, 0, 0));
    EXPECT_EQ(en.penn, t.penn);
    EXPECT_EQ(en.alternativer, 1u);
}

TEST(StikkrenneTegnerStream, DamagedInputChangesNothing) {
    StikkrenneTegner t;
    t.penn = Penn(platform::PS_DOT, platform::RGB(7, 7, 7), 2);
    const std::string foer = Psl(t);
    // In turn: an unknown version, a pen with no font after it, a text cut in half and a wrong
    // type tag. The second has a whole pen, which must not reach t when the font fails.
    for (const std::string& d : {std::string("SRTG 3\n") + Psl(Tegner(1)), "SRTG 2\n" + Psl(Tegner(1)) + Psl(Penn()),
                                 foer.substr(0, foer.size() / 2), std::string("SRTX 2\n")}) {
        EXPECT_ANY_THROW(ReadPsl(t, d)) << d;
        EXPECT_EQ(Psl(t), foer);
    }
}
