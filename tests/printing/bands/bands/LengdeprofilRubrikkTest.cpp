// The profile band: its height, the vertical centring on the project's profile
// extent with the height offset, the frame only with its bit, the stored forms of
// versions 1 and 2; and the round trip and golden text of every band tag.

#include "printing/bands/bands/HoeydeRubrikk.h"
#include "printing/bands/bands/LedningRubrikk.h"
#include "printing/bands/bands/LengdeprofilRubrikk.h"
#include "printing/bands/bands/StikkrenneRubrikk.h"
#include "printing/bands/bands/VegRubrikker.h"
#include "tests/printing/bands/support/BandTestSupport.h"

#include "alignment/vertical/model/Vertikalkurvatur.h"

using namespace bandtest;
using platform::Point;
using platform::Rect;

namespace {
// Scales are 1:1000 along the stations and 1:100 in height. A drawing unit is 0.1 mm, so 10 units
// are 1 m of station and 100 units are 1 m of height.
const XYMaalestokk kSkala(0.001, 0.01);
}

TEST(LengdeprofilRubrikk, HeightIsTheSmallerOfWhatIsLeftAndTheDrawingHeight) {
    LengdeprofilRubrikk r(12, nullptr);
    // Until a drawing height is set, the available 1200 comes back uncut; 800 then becomes the
    // limit.
    EXPECT_EQ(r.GiHoeyde(200, 1200), 1200);
    r.SettTegnehoeyde(800);
    EXPECT_EQ(r.GiHoeyde(200, 1200), 800);
    EXPECT_TRUE(r.HarInnhold());
    EXPECT_EQ(r.GiTittel(), "Lengdeprofil");
    EXPECT_TRUE(r.alternativer & (1u << LengdeprofilRubrikk::kRutenett));
    EXPECT_FALSE(r.alternativer & (1u << LengdeprofilRubrikk::kRamme));
}

TEST(LengdeprofilRubrikk, CentredOnTheProfileExtentWithTheOffset) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    // One gradient spans the whole window, so there is profile data at both of its ends.
    for (auto [s, h] : {std::pair{900.0, 100.0}, {1200.0, 110.0}}) {
        auto v = std::make_unique<Vinkelpunkt>(tkl::linear_algebra::Point(s, h), 0.0);
        unsigned at = p.GiVertikalkurvatur()->GiAntall();
        ASSERT_TRUE(p.GiVertikalkurvatur()->Tilfoey(v, at));
    }
    struct Case {
        int forskyvning;
        double midt;
    };
    // The offset is in millimetres on paper: 20 mm at 1:100 is 2 m. A positive offset lowers the
    // window, which moves the profile up on the sheet.
    for (const Case c : {Case{0, 0}, Case{20, -2}, Case{-15, 1.5}}) {
        LengdeprofilRubrikk r(12, &p);
        r.SettHoeydeforskyvning(c.forskyvning);
        r.SettAlternativ(LengdeprofilRubrikk::kRutenett, false);
        Side s;
        // 100 mm high; the title column of 20 mm is 20 m of stations before 1000.
        r.Tegn(s.rec, {0, 1000, 1200, 0}, 1000, kSkala, 200);
        const WorldBox& v = r.GiVindu();
        EXPECT_DOUBLE_EQ(v.x0, 980);
        EXPECT_DOUBLE_EQ(v.x1, 1100);
        // The expected middle must use the window's own stations, title column included. From 1000
        // to 1100 the gradient alone would centre on 105 instead of about 104.67.
        const ProfilOmraade o = p.GiLengdeprofilUtstrekning(980, 1100, Parsell::kTerreng |
                                                                         Parsell::kVertikalkurvaturOgStikkrenner |
                                                                         Parsell::kLedninger);
        const double midt = (o.minHoeyde + o.maksHoeyde) / 2;
        // 99 mm of window: 9.9 m at 1:100, its middle the data's middle less the offset.
        EXPECT_NEAR(v.y1 - v.y0, 9.9, 1e-9);
        EXPECT_NEAR((v.y0 + v.y1) / 2, midt + c.midt, 1e-9);
    }
}

TEST(LengdeprofilRubrikk, AProjectWithoutDataIsCentredOnZero) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    LengdeprofilRubrikk r(12, &p);
    Side s;
    r.Tegn(s.rec, {0, 1000, 1200, 0}, 1000, kSkala, 200);
    // With no extent to centre on, the window falls back to height 0, here from -4.95 to 4.95, and
    // the default offset adds nothing.
    EXPECT_NEAR((r.GiVindu().y0 + r.GiVindu().y1) / 2, 0.0, 1e-9);
}

TEST(LengdeprofilRubrikk, FrameOnlyWithItsBitAndNeverTheSeparator) {
    LengdeprofilRubrikk r(12, nullptr);
    Side uten;
    r.TegnRamme(uten.rec, {0, 1000, 1200, 0}, 200, Penn(), true);
    // The base band draws its borders whatever its option bits are; this band has to stay empty
    // until kRamme is set.
    EXPECT_TRUE(uten.rec.drawingCalls().empty());
    r.SettAlternativ(LengdeprofilRubrikk::kRamme, true);
    Side med;
    r.TegnRamme(med.rec, {0, 1000, 1200, 0}, 200, Penn(), true);
    std::vector<Point> p;
    for (const auto& c : med.rec.calls())
        if (c.kind == Kind::MoveTo || c.kind == Kind::LineTo) p.push_back(c.points.back());
    // The path starts bottom left, runs over the top and closes along the bottom. The base band
    // would add two more points for the separator at x 200.
    EXPECT_EQ(p, (std::vector<Point>{{0, 0}, {0, 1000}, {1200, 1000}, {1200, 0}, {0, 0}}));
}

TEST(LengdeprofilRubrikk, OlderVersionsComeOutFramed) {
    LengdeprofilRubrikk kilde(12, nullptr);
    kilde.SettHoeydeforskyvning(7);
    kilde.SettTegnehoeyde(900);
    const std::string v3 = PslOf(kilde);
    for (int versjon : {1, 2}) {
        SCOPED_TRACE(versjon);
        // The older records are made by editing the current text, so they differ from it only in
        // the places replaced below.
        std::string psl = v3;
        psl.replace(0, 6, "LPRB " + std::to_string(versjon));
        // Bits 3 and 5 stored; version 1 has no height offset after the height.
        psl.replace(psl.find("TGNR 2\n8\n"), 9, "TGNR 2\n" + std::to_string(8 + 16) + "\n");
        if (versjon == 1) psl.replace(psl.rfind("900\n7\n"), 6, "900\n");
        LengdeprofilRubrikk r;
        ReadPslInto(r, psl);
        // A stored 24 is read back as 56, one option bit more than was stored.
        EXPECT_EQ(r.alternativer, 8u | 16u | 32u);
        EXPECT_EQ(r.GiHoeydeforskyvning(), versjon == 1 ? 0 : 7);
        EXPECT_EQ(r.GiTegnehoeyde(), 900);
    }
}

// ------------------------------------------------------------ every tag

namespace {

template <class X>
void RundturOgGullfil(X& r, const std::string& navn) {
    // Bits 0 and 2 and an interval other than the default 50 make a lost field show up in the
    // text. The caller's band is changed too.
    r.alternativer |= 0x5u;
    r.strekintervall = 25;
    const std::string psl = PslOf(r);
    X lest;
    ReadPslInto(lest, psl);
    EXPECT_EQ(PslOf(lest), psl) << navn;
    auto klon = lest.Clone();
    EXPECT_EQ(PslOf(*klon), psl) << navn;
    // The round trip alone would still pass if writer and reader changed together; the golden file
    // holds the stored form itself fixed.
    EXPECT_TRUE(tavo::test::MatchesGoldenFile(psl, "printing/bands", navn)) << navn;
    // Through the registry, by its tag.
    std::istringstream text("");
    auto laget = Persistent::Master::Instance().Create(r.Tag());
    // A failed ASSERT returns from this helper only, so the remaining tags are still tested.
    ASSERT_NE(laget, nullptr) << navn;
    ReadPslInto(*laget, psl);
    EXPECT_EQ(PslOf(*laget), psl) << navn;
}

}  // namespace

TEST(Rubrikker, RoundTripAndGoldenTextOfEveryTag) {
    StikkrenneRubrikk srrb(13, nullptr);
    RundturOgGullfil(srrb, "srrb2.psl");
    LedningRubrikk lerb(4, 2, nullptr);
    RundturOgGullfil(lerb, "lerb3.psl");
    LedningerRubrikk lgrb(4, nullptr);
    // lerb goes in with the options and interval its own round trip gave it, so moving this line
    // above that call could change the golden text.
    lgrb.SettRubrikk("Vannledning", lerb);
    RundturOgGullfil(lgrb, "lgrb2.psl");
    OverbygningRubrikk obrb(5, nullptr);
    RundturOgGullfil(obrb, "obrb2.psl");
    TerrengHoeydeRubrikk thrb(6, nullptr);
    RundturOgGullfil(thrb, "thrb1.psl");
    KonstruksjonHoeydeRubrikk shrb(7, nullptr);
    RundturOgGullfil(shrb, "shrb1.psl");
    TverrfallRubrikk tfrb(8, nullptr);
    RundturOgGullfil(tfrb, "tfrb3.psl");
    BreddeutvidelseRubrikk burb(9, nullptr);
    RundturOgGullfil(burb, "burb2.psl");
    HorisontalkurvaturRubrikk hkrb(10, nullptr);
    RundturOgGullfil(hkrb, "hkrb2.psl");
    VertikalkurvaturRubrikk vkrb(11, nullptr);
    RundturOgGullfil(vkrb, "vkrb2.psl");
    LengdeprofilRubrikk lprb(12, nullptr);
    RundturOgGullfil(lprb, "lprb3.psl");
}

TEST(Rubrikker, HeightBandTagIsWrittenInWindows1252) {
    const std::string psl = PslOf(TerrengHoeydeRubrikk(6, nullptr));
    // The letter must be the single byte D8, where UTF-8 would write two. The hex escape ends at R
    // because R is no hex digit.
    EXPECT_NE(psl.find("H\xD8RB 3\n"), std::string::npos);
}
