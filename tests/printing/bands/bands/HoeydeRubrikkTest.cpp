// The height bands and the culvert band on the recording DC: the stations of the
// design-height walk with the text before or after its line, the terrain heights
// inside the terrain line only, a distance that is no step, culverts at both edges
// and their texts; the stored forms of the older versions.

#include "printing/bands/bands/HoeydeRubrikk.h"
#include "printing/bands/bands/StikkrenneRubrikk.h"
#include "tests/printing/bands/support/BandTestSupport.h"

#include "alignment/vertical/model/Vertikalkurvatur.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

using namespace bandtest;
using platform::Point;
using platform::Rect;

namespace {

const platform::Colour kHoeydestrek = platform::RGB(128, 128, 128);
// 100 m at 1:1000: stations 1000 to 1100 from x 100 to x 1100, 10 mm high.
const Rect kBand{0, 300, 1100, 200};
const XYMaalestokk kSkala(0.001, 0.005);

struct Prosjekt : ::testing::Test {
    Parsell p;
    void SetUp() override {
        ASSERT_TRUE(p.Open());
        auto a = std::make_unique<Vinkelpunkt>(tkl::linear_algebra::Point(900, 100), 0.0);
        auto b = std::make_unique<Vinkelpunkt>(tkl::linear_algebra::Point(1200, 103), 0.0);
        unsigned at = 0;
        ASSERT_TRUE(p.GiVertikalkurvatur()->Tilfoey(a, at));
        at = 1;
        ASSERT_TRUE(p.GiVertikalkurvatur()->Tilfoey(b, at));
    }
    // The stations written (the line's x back in metres) with their texts and
    // whether each text stands before its line.
    struct Skrevet {
        double stasjon;
        std::string tekst;
        bool foer;
        bool operator==(const Skrevet&) const = default;
    };
    static std::vector<Skrevet> Skrevne(const Side& s) {
        std::vector<Skrevet> v;
        const auto linjer = s.Linjer(kHoeydestrek);
        std::vector<platform::RecordedCall> tekster;
        for (const auto& t : s.Av(Kind::TextOut))
            if (t.font.escapement != 0) tekster.push_back(t);
        for (std::size_t i = 0; i < linjer.size() && i < tekster.size(); ++i) {
            const int x = linjer[i].front().x;
            v.push_back({1000 + (x - 100) / 10.0, tekster[i].text, tekster[i].points[0].x < x});
        }
        return v;
    }
};

}  // namespace

TEST_F(Prosjekt, DesignHeightsAtTheExtentAndTheMultiples) {
    SettUtstrekning(p, 1003.2, 1095.5);
    KonstruksjonHoeydeRubrikk r(7, &p);
    Side s;
    r.Tegn(s.rec, kBand, 1000, kSkala, 100);
    const auto v = Skrevne(s);
    ASSERT_EQ(v.size(), 11u);
    EXPECT_EQ(v.front(), (Skrevet{1003.2, "101.03", true}));
    EXPECT_EQ(v[1].stasjon, 1010);
    EXPECT_EQ(v[9].stasjon, 1090);
    // 5.5 mm to the last station is more than the 2.5 mm text: before its line.
    EXPECT_EQ(v.back().stasjon, 1095.5);
    EXPECT_TRUE(v.back().foer);
    EXPECT_EQ(v[5].tekst, "101.50");
    // Lines from the band's bottom 10 mm up, texts 1 mm above it reading upwards.
    for (const auto& l : s.Linjer(kHoeydestrek)) {
        EXPECT_EQ(l.front().y, 200);
        EXPECT_EQ(l.back().y, 300);
    }
    for (const auto& t : s.Av(Kind::TextOut)) {
        if (t.text == "Profil h.") continue;
        EXPECT_EQ(t.points[0].y, 210);
        EXPECT_EQ(t.font.escapement, 900);
        EXPECT_EQ(t.textAlign, platform::TA_BASELINE);
    }
}

// A station within the station tolerance of an end of the extent is that end: it
// has the design height; one a little farther out has none.
TEST_F(Prosjekt, DesignHeightAtAStationThatIsAnEndOfTheExtent) {
    SettUtstrekning(p, 1003.2, 1095.5);
    KonstruksjonHoeydeRubrikk r(7, &p);
    for (const auto& [stasjon, skrevet] : std::vector<std::pair<double, bool>>{
             {1003.2, true}, {1003.1995, true}, {1003.198, false}, {1095.5, true}, {1095.5008, true}, {1095.502, false}})
        EXPECT_EQ(r.GiHoeydetekst(stasjon).empty(), !skrevet) << stasjon;
}

TEST_F(Prosjekt, ExtentEndCloseToTheLastStationHasItsTextAfterTheLine) {
    SettUtstrekning(p, 1003.2, 1091.5);
    KonstruksjonHoeydeRubrikk r(7, &p);
    Side s;
    r.Tegn(s.rec, kBand, 1000, kSkala, 100);
    const auto v = Skrevne(s);
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.back().stasjon, 1091.5);
    EXPECT_FALSE(v.back().foer);
    // After the line by the font's height (25 units).
    EXPECT_EQ(s.Av(Kind::TextOut).back().points[0].x, 100 + 915 + 25);
}

TEST_F(Prosjekt, DesignHeightsNeedAnExtent) {
    KonstruksjonHoeydeRubrikk r(7, &p);
    Side s;
    r.Tegn(s.rec, kBand, 1000, kSkala, 100);
    EXPECT_TRUE(s.Linjer(kHoeydestrek).empty());
    EXPECT_EQ(s.Tekster(), (std::vector<std::string>{"Profil h."}));
}

TEST_F(Prosjekt, HeightBandDistanceThatIsNoStep) {
    SettUtstrekning(p, 1003.2, 1095.5);
    for (double d : {0.0, -10.0, std::numeric_limits<double>::quiet_NaN()}) {
        KonstruksjonHoeydeRubrikk r(7, &p);
        r.avstand = d;
        Side s;
        r.Tegn(s.rec, kBand, 1000, kSkala, 100);
        // Only the extent's two ends.
        EXPECT_EQ(s.Linjer(kHoeydestrek).size(), 2u);
    }
}

TEST_F(Prosjekt, TerrainHeightsOnlyWhereTheTerrainLineIs) {
    TerrengHoeydeRubrikk r(6, &p);
    Side s;
    r.Tegn(s.rec, kBand, 1000, kSkala, 100);
    // The project has no cross-sections: no terrain line, nothing written.
    EXPECT_TRUE(s.Linjer(kHoeydestrek).empty());
    EXPECT_EQ(r.GiHoeydetekst(1010), "");
    EXPECT_EQ(r.GiHoeyde(200, 5000), 100);
    EXPECT_EQ(r.GiTittel(), "Terreng h.");
}

TEST(HoeydeRubrikk, OlderVersions) {
    {
        TerrengHoeydeRubrikk r;
        ReadPslInto(r, "THRB 1\nH\xD8RB 1\n" + Rubr(5, 0, 6) + Pen(0, 3) + "30\n");
        EXPECT_EQ(r.skrift, Skrift("Arial", 30, 0, 400, false, false, false));
        EXPECT_EQ(r.avstand, 10.0);
        EXPECT_EQ(r.GiId(), 6);
        EXPECT_EQ(r.hoeydepenn, Penn(0, 3));
    }
    {
        KonstruksjonHoeydeRubrikk r;
        ReadPslInto(r, "SHRB 1\nH\xD8RB 2\n" + Rubr(5, 0, 7) + Pen(0, 3) + Font("Times", 40, 700));
        EXPECT_EQ(r.skrift, Skrift("Times", 40, 0, 700, false, false, false));
        EXPECT_EQ(r.avstand, 10.0);
    }
    {
        KonstruksjonHoeydeRubrikk r;
        ReadPslInto(r, "SHRB 1\nH\xD8RB 3\n" + Rubr(5, 0, 7) + Pen(0, 3) + Font("Times", 40, 700) + "20\n");
        EXPECT_EQ(r.avstand, 20.0);
    }
}

// ------------------------------------------------------------------ culverts

TEST(StikkrenneRubrikk, CulvertsAtBothEdgesAndTheirTexts) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    LeggTilStikkrenne(p, 999.9, 90, 400, 10, 0.01);
    LeggTilStikkrenne(p, 1000, 91.5, 600, 12.5, 0.02);
    LeggTilStikkrenne(p, 1050, 92, 0, 0, 0);
    LeggTilStikkrenne(p, 1100, 93, 800, 8, 0.005);
    LeggTilStikkrenne(p, 1100.1, 94, 800, 8, 0.005);
    StikkrenneRubrikk r(13, &p);
    EXPECT_TRUE(r.HarInnhold());
    Side s;
    r.Tegn(s.rec, kBand, 1000, kSkala, 100);
    std::vector<int> x;
    for (const auto& l : s.Linjer(0)) x.push_back(l.front().x);
    EXPECT_EQ(x, (std::vector<int>{100, 600, 1100}));
    const std::vector<std::string> tekster = s.Tekster();
    // The title, too wide for its column of 100, is cut to fit it.
    const std::vector<std::string> ventet = {"Stikkre...", "91.50", "\xD8" "600", "L=12.5", "20\x89",
                                             "92.00",      "\xD8" "0", "93.00", "\xD8" "800", "L=8", "5\x89"};
    EXPECT_EQ(tekster, ventet);
    // Inlet height 5 units left of the line, the others a font height apart to its right.
    const auto t = s.Av(Kind::TextOut);
    EXPECT_EQ(t[1].points[0], (Point{95, 210}));
    EXPECT_EQ(t[2].points[0], (Point{125, 210}));
    EXPECT_EQ(t[3].points[0], (Point{150, 210}));
    EXPECT_EQ(t[4].points[0], (Point{175, 210}));
    EXPECT_EQ(t[1].font.escapement, 900);
}

TEST(StikkrenneRubrikk, NoContentWithoutCulverts) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    EXPECT_FALSE(StikkrenneRubrikk(13, &p).HarInnhold());
    EXPECT_FALSE(StikkrenneRubrikk(13, nullptr).HarInnhold());
}

TEST(StikkrenneRubrikk, VersionOneStoredTheFontHeight) {
    StikkrenneRubrikk r;
    ReadPslInto(r, "SRRB 1\n" + Rubr(5, 0, 13) + Pen(0, 0) + "35\n");
    EXPECT_EQ(r.skrift, Skrift("Arial", 35, 0, 400, false, false, false));
}
