// The band base on the recording DC: the tick lines at the edges and between them,
// a tick interval that is no step, the background combinations, the title text and
// the cell borders; its stored form with the option-bit migrations of the older
// versions.

#include "printing/bands/bands/StikkrenneRubrikk.h"
#include "tests/printing/bands/support/BandTestSupport.h"

#include <cmath>
#include <limits>

using namespace bandtest;
using platform::Point;
using platform::Rect;

namespace {

const platform::Colour kGraa = platform::RGB(192, 192, 192);
// 100 m of stations at 1:1000 on a band 10 mm high, title column 20 mm.
const Rect kBand{100, 300, 1200, 200};
const XYMaalestokk kSkala(0.001, 0.005);

// A band that has only the base content: a culvert band without a project.
StikkrenneRubrikk Band(unsigned bits) {
    StikkrenneRubrikk r(13, nullptr);
    r.alternativer = bits;
    return r;
}

std::vector<int> StrekX(const Side& s) {
    std::vector<int> x;
    for (const auto& l : s.Linjer(kGraa)) x.push_back(l.front().x);
    return x;
}

}  // namespace

TEST(Rubrikk, Defaults) {
    StikkrenneRubrikk r(13, nullptr);
    EXPECT_EQ(r.alternativer, 0u);
    EXPECT_EQ(r.GiId(), 13);
    EXPECT_EQ(r.tittelskrift, Skrift("Arial", 25, 0, 700, false, false, false));
    EXPECT_EQ(r.tittelfyll, Fyll(platform::RGB(255, 255, 255)));
    EXPECT_EQ(r.innholdsfyll, Fyll(platform::RGB(255, 255, 255)));
    EXPECT_EQ(r.strekpenn, Penn(kGraa, 2));
    EXPECT_EQ(r.strekintervall, 50.0);
}

// The content area begins after the 100-unit title column at x 200; 1 m is 10 units.
TEST(Rubrikk, TickLinesAtTheMultiplesOfTheInterval) {
    struct Case {
        double start, intervall;
        std::vector<int> x;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {1000, 50, {200, 700, 1200}},  // on both edges
        {1003, 50, {670, 1170}},       // the first at the next multiple
        {1003, 10, {270, 370, 470, 570, 670, 770, 870, 970, 1070, 1170}},
        {1000, 0, {}},
        {1000, -10, {}},
        {1000, nan, {}},
        {1000, 1e-12, {}},  // more lines than any page holds: none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " / " << c.intervall);
        StikkrenneRubrikk r = Band(1u << Rubrikk::kProfilstrek);
        r.strekintervall = c.intervall;
        Side s;
        r.Tegn(s.rec, kBand, c.start, kSkala, 100);
        EXPECT_EQ(StrekX(s), c.x);
        for (const auto& l : s.Linjer(kGraa)) {
            EXPECT_EQ(l.front().y, 200);
            EXPECT_EQ(l.back().y, 300);
        }
    }
}

TEST(Rubrikk, NoTickLinesWithoutTheirBit) {
    StikkrenneRubrikk r = Band(0);
    Side s;
    r.Tegn(s.rec, kBand, 1000, kSkala, 100);
    EXPECT_TRUE(s.Linjer(kGraa).empty());
}

TEST(Rubrikk, BackgroundCombinations) {
    const platform::Colour tittel = platform::RGB(255, 0, 0);
    const platform::Colour innhold = platform::RGB(0, 0, 255);
    struct Case {
        unsigned bits;
        std::vector<std::pair<Rect, platform::Colour>> fyll;
    };
    const Rect t{100, 300, 200, 200};
    const Rect c{200, 300, 1200, 200};
    const Case cases[] = {
        {0u, {}},
        {1u, {{t, innhold}, {c, innhold}}},
        {2u, {{t, tittel}}},
        {3u, {{t, tittel}, {c, innhold}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bits);
        StikkrenneRubrikk r = Band(k.bits);
        r.tittelfyll = Fyll(tittel);
        r.innholdsfyll = Fyll(innhold);
        Side s;
        r.Tegn(s.rec, kBand, 1000, kSkala, 100);
        std::vector<std::pair<Rect, platform::Colour>> fylt;
        for (const auto& call : s.Av(Kind::Rectangle)) {
            EXPECT_EQ(call.pen.style, platform::PS_NULL);
            fylt.push_back({Rect{call.points[0].x, call.points[0].y, call.points[1].x, call.points[1].y},
                            call.brush.colour});
        }
        EXPECT_EQ(fylt, k.fyll);
    }
}

// In a title column too narrow for it (at the recording DC's widths), the title is
// drawn smaller and cut with "...", at the same place.
TEST(Rubrikk, TitleNearTheMiddleHalfAFontFromTheLeft) {
    StikkrenneRubrikk r = Band(0);
    Side s;
    r.Tegn(s.rec, kBand, 1000, kSkala, 100);
    const auto* t = s.Tekst("Stikkre...");
    ASSERT_NE(t, nullptr) << testing::PrintToString(s.Tekster());
    EXPECT_LT(t->font.height, 25);
    EXPECT_EQ(t->points[0], (Point{100 + 12, 250 - 10}));
    EXPECT_EQ(t->textAlign, platform::TA_BASELINE);
    EXPECT_EQ(t->font.escapement, 0);
}

TEST(Rubrikk, TitleWidthZeroHasNoTitleCell) {
    StikkrenneRubrikk r = Band(1u | (1u << Rubrikk::kProfilstrek));
    Side s;
    r.Tegn(s.rec, kBand, 1000, kSkala, 0);
    EXPECT_EQ(s.Tekst("Stikkrenner"), nullptr);
    ASSERT_EQ(s.Av(Kind::Rectangle).size(), 1u);
    EXPECT_EQ(s.Av(Kind::Rectangle)[0].points[0].x, 100);
    // 110 m of content from the left edge: lines at 1000, 1050 and 1100.
    EXPECT_EQ(StrekX(s), (std::vector<int>{100, 600, 1100}));
}

TEST(Rubrikk, CellBorders) {
    struct Case {
        int tittel;
        bool lukk;
        std::vector<Point> linjer;
    };
    const Case cases[] = {
        {100, true, {{100, 200}, {100, 300}, {1200, 300}, {1200, 200}, {100, 200}, {200, 300}, {200, 200}}},
        {100, false, {{100, 200}, {100, 300}, {1200, 300}, {1200, 200}, {200, 300}, {200, 200}}},
        {0, false, {{100, 200}, {100, 300}, {1200, 300}, {1200, 200}}},
    };
    for (const Case& c : cases) {
        StikkrenneRubrikk r = Band(0);
        Side s;
        r.TegnRamme(s.rec, kBand, c.tittel, Penn(platform::RGB(1, 2, 3), 2), c.lukk);
        std::vector<Point> p;
        for (const auto& call : s.rec.calls())
            if (call.kind == Kind::MoveTo || call.kind == Kind::LineTo) p.push_back(call.points.back());
        EXPECT_EQ(p, c.linjer);
    }
}

TEST(Rubrikk, RegularStationsOfAWalk) {
    EXPECT_EQ(Rubrikk::Stasjoner(1003.2, 1040, 10), (std::vector<double>{1010, 1020, 1030, 1040}));
    EXPECT_TRUE(Rubrikk::Stasjoner(0, 100, 0).empty());
    EXPECT_TRUE(Rubrikk::Stasjoner(0, 100, -1).empty());
    EXPECT_TRUE(Rubrikk::Stasjoner(0, std::numeric_limits<double>::infinity(), 1).empty());
    EXPECT_TRUE(Rubrikk::Stasjoner(100, 0, 1).empty());
}

// The option bits of older versions, read through the culvert band's record.
TEST(Rubrikk, OptionBitsOfOlderVersions) {
    struct Case {
        int versjon;
        unsigned lagret, lest;
    };
    const Case cases[] = {
        {5, 0b1110111u, 0b1110111u},
        // Bit 2 opened: bits 0 and 1 stay, old bits 2 up move up one.
        {4, 0b0111u, 0b1011u},
        {4, 0b1100u, 0b11000u},
        // Bits 0 and 1 dropped: old 2 and 3 become 0 and 1, bit 2 clear, 4 up down one.
        {3, 0b11111u, 0b1011u},
        {2, 0b01100u, 0b0011u},
        {2, 0b110000u, 0b11000u},
        // Gap at 2-3, bits 0 and 1 dropped, gap at 2: bits 0 to 2 clear, old 2 up move up one.
        {1, 0b111u, 0b1000u},
        {0, 0b1100u, 0b11000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.versjon);
        StikkrenneRubrikk r(0, nullptr);
        ReadPslInto(r, "SRRB 2\n" + Rubr(c.versjon, c.lagret, 13) + Pen(0, 0) + Font("Arial", 25));
        EXPECT_EQ(r.alternativer, c.lest);
        EXPECT_EQ(r.GiId(), 13);
    }
}

TEST(Rubrikk, FieldsOfOlderVersions) {
    const int blaa = 16711680;
    {
        // Version 2 stored the content fill before the title-cell fill; the font and
        // the tick settings take their defaults.
        StikkrenneRubrikk r(0, nullptr);
        ReadPslInto(r, "SRRB 2\n" + Rubr(2, 0, 13, blaa) + Pen(0, 0) + Font("Arial", 25));
        EXPECT_EQ(r.innholdsfyll, Fyll(static_cast<platform::Colour>(blaa)));
        EXPECT_EQ(r.tittelfyll, Fyll(platform::RGB(255, 255, 255)));
        EXPECT_EQ(r.tittelskrift, Skrift("Arial", 25, 0, 700, false, false, false));
        EXPECT_EQ(r.strekintervall, 50.0);
    }
    {
        StikkrenneRubrikk r(0, nullptr);
        ReadPslInto(r, "SRRB 2\n" + Rubr(3, 0, 13, blaa) + Pen(0, 0) + Font("Arial", 25));
        EXPECT_EQ(r.tittelskrift, Skrift("Arial", 30, 0, 700, false, false, false));
        EXPECT_EQ(r.innholdsfyll, Fyll(static_cast<platform::Colour>(blaa)));
        EXPECT_EQ(r.strekpenn, Penn(kGraa, 2));
    }
    {
        StikkrenneRubrikk r(0, nullptr);
        ReadPslInto(r, "SRRB 2\n" + Rubr(5, 0, 13) + Pen(0, 0) + Font("Arial", 25));
        EXPECT_EQ(r.strekpenn, Penn(255, 3));
        EXPECT_EQ(r.strekintervall, 25.0);
    }
}

TEST(Rubrikk, DamagedRecordChangesNothing) {
    StikkrenneRubrikk r(13, nullptr);
    r.strekintervall = 7;
    const std::string foer = PslOf(r);
    const std::string hel = "SRRB 2\n" + Rubr(5, 1, 99) + Pen(0, 0) + Font("Arial", 25);
    for (std::size_t kutt : {hel.size() / 3, hel.size() / 2, hel.size() - 4}) {
        EXPECT_ANY_THROW(ReadPslInto(r, hel.substr(0, kutt)));
        EXPECT_EQ(PslOf(r), foer);
    }
    EXPECT_ANY_THROW(ReadPslInto(r, "SRRB 3\n" + Rubr(5, 1, 99) + Pen(0, 0) + Font("Arial", 25)));
    EXPECT_ANY_THROW(ReadPslInto(r, "SRRB 2\nRUBR 6\n"));
    EXPECT_EQ(PslOf(r), foer);
}
