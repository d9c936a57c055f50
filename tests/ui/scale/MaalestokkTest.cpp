// Scales, scale pairs and the cache of recently used pairs.
#include "tests/ui/PslText.h"
#include "ui/scale/Maalestokk.h"

#include <gtest/gtest.h>

using uitest::PslOf;
using uitest::ReadPsl;

// Equal within a millionth of the larger, at every scale a window can have: 1:7512
// and 1:7513 typed into the scale dialog are two scales, and so are 1:2,000,000 and
// 1:3,000,000.
TEST(MaalestokkTest, EqualWithinAMillionthOfTheLarger) {
    EXPECT_EQ(Maalestokk(0.001), Maalestokk(0.001 * (1 + 5e-7)));
    EXPECT_FALSE(Maalestokk(0.001) == Maalestokk(0.001 * (1 + 2e-6)));
    EXPECT_FALSE(Maalestokk(1.0 / 7512) == Maalestokk(1.0 / 7513));
    EXPECT_FALSE(Maalestokk(1.0 / 2e6) == Maalestokk(1.0 / 3e6));
    EXPECT_EQ(Maalestokk(1e-11), Maalestokk(1e-11 * (1 + 5e-7)));
    // A value is the scale it is, also where no millionth of it is above zero.
    EXPECT_EQ(Maalestokk(0.0), Maalestokk(0.0));
    EXPECT_EQ(XYMaalestokk(0.0, 0.01), XYMaalestokk(0.0, 0.01));
    EXPECT_EQ(Maalestokk().verdi, 0.01);
    EXPECT_EQ(XYMaalestokk(0.001, 0.01), XYMaalestokk(0.001 * (1 + 5e-7), 0.01 * (1 - 5e-7)));
    EXPECT_FALSE(XYMaalestokk(0.001, 0.01) == XYMaalestokk(0.001, 0.01 * (1 + 2e-6)));
}

TEST(MaalestokkTest, StreamsRoundTrip) {
    const XYMaalestokk xy(0.001, 0.0002);
    const std::string psl = PslOf(xy);
    EXPECT_EQ(psl, "XYMS 1\nMSTK 1\n0.001\nMSTK 1\n0.0002\n");
    const XYMaalestokk back = ReadPsl<XYMaalestokk>(psl);
    EXPECT_DOUBLE_EQ(back.x.verdi, 0.001);
    EXPECT_DOUBLE_EQ(back.y.verdi, 0.0002);
    EXPECT_EQ(PslOf(back), psl);
    EXPECT_THROW(ReadPsl<XYMaalestokk>("XYMS 2\nMSTK 1\n0.001\nMSTK 1\n0.0002\n"), Persistent::XVersion);
    EXPECT_THROW(ReadPsl<XYMaalestokk>("XYMS 1\nMSCA 1\n0.001\n"), Persistent::XType);
}

// Drawing divides by a scale and zooming multiplies it: a stored scale that is zero,
// negative or not a number is damage, refused on reading without changing the object.
TEST(MaalestokkTest, ScalesThatCannotBeDrawnAreRefused) {
    for (const char* verdi : {"0", "0.0", "-0.01", "-0", "nan", "inf", "1e999"}) {
        SCOPED_TRACE(verdi);
        Maalestokk m(0.002);
        EXPECT_ANY_THROW(uitest::ReadPslInto(m, std::string("MSTK 1\n") + verdi + "\n"));
        EXPECT_DOUBLE_EQ(m.verdi, 0.002);

        XYMaalestokk xy(0.001, 0.0005);
        EXPECT_ANY_THROW(uitest::ReadPslInto(xy, std::string("XYMS 1\nMSTK 1\n0.01\nMSTK 1\n") + verdi + "\n"));
        EXPECT_DOUBLE_EQ(xy.x.verdi, 0.001);
        EXPECT_DOUBLE_EQ(xy.y.verdi, 0.0005);
    }
    // The smallest and largest scales a window takes still read.
    EXPECT_DOUBLE_EQ(ReadPsl<Maalestokk>("MSTK 1\n5e-07\n").verdi, 5e-7);
    EXPECT_DOUBLE_EQ(ReadPsl<Maalestokk>("MSTK 1\n2\n").verdi, 2.0);
}

namespace {

std::vector<std::pair<double, double>> entries(const MaalestokkCache& cache) {
    std::vector<std::pair<double, double>> out;
    for (std::size_t i = 0; i < cache.Antall(); ++i) out.emplace_back(cache.Gi(i).x.verdi, cache.Gi(i).y.verdi);
    return out;
}

}  // namespace

TEST(MaalestokkCacheTest, KnownPairMovesToTheFront) {
    MaalestokkCache cache(12);
    cache.Tilfoey(XYMaalestokk(0.001, 0.01));
    cache.Tilfoey(XYMaalestokk(0.002, 0.02));
    cache.Tilfoey(XYMaalestokk(0.005, 0.05));
    ASSERT_EQ(cache.Antall(), 3u);
    cache.Tilfoey(XYMaalestokk(0.001 * (1 + 5e-7), 0.01));
    EXPECT_EQ(cache.Antall(), 3u);
    const auto e = entries(cache);
    EXPECT_DOUBLE_EQ(e[0].first, 0.001 * (1 + 5e-7));
    EXPECT_DOUBLE_EQ(e[1].first, 0.005);
    EXPECT_DOUBLE_EQ(e[2].first, 0.002);
    // Two millionths apart is another pair.
    cache.Tilfoey(XYMaalestokk(0.005 * (1 + 2e-6), 0.05));
    EXPECT_EQ(cache.Antall(), 4u);
    EXPECT_THROW(cache.Gi(4), std::out_of_range);
}

TEST(MaalestokkCacheTest, FullCacheDropsTheOldest) {
    MaalestokkCache cache(MaalestokkCache::kVinduKapasitet);
    for (int i = 1; i <= 12; ++i) cache.Tilfoey(XYMaalestokk(i * 0.001, 0.01));
    ASSERT_EQ(cache.Antall(), 12u);
    cache.Tilfoey(XYMaalestokk(0.5, 0.5));
    EXPECT_EQ(cache.Antall(), 12u);
    EXPECT_DOUBLE_EQ(cache.Gi(0).x.verdi, 0.5);
    EXPECT_DOUBLE_EQ(cache.Gi(11).x.verdi, 0.002);  // 0.001 was the oldest
}

TEST(MaalestokkCacheTest, StreamKeepsOrderAndCapacity) {
    MaalestokkCache cache(3);
    cache.Tilfoey(XYMaalestokk(0.001, 0.01));
    cache.Tilfoey(XYMaalestokk(0.002, 0.0005));
    const std::string psl = PslOf(cache);
    EXPECT_EQ(psl,
              "MSCA 1\n3\n2\n"
              "XYMS 1\nMSTK 1\n0.002\nMSTK 1\n0.0005\n"
              "XYMS 1\nMSTK 1\n0.001\nMSTK 1\n0.01\n");
    // The creator's cache has capacity 0; reading gives it the stored one.
    const MaalestokkCache back = ReadPsl<MaalestokkCache>(psl);
    EXPECT_EQ(back.GiKapasitet(), 3);
    EXPECT_EQ(entries(back), entries(cache));
    EXPECT_EQ(PslOf(back), psl);
    const auto clone = cache.Clone();
    EXPECT_EQ(PslOf(*clone), psl);
}

TEST(MaalestokkCacheTest, BadCountsAreRefusedWithoutChangingTheCache) {
    MaalestokkCache cache(4);
    cache.Tilfoey(XYMaalestokk(0.001, 0.001));
    const std::string before = PslOf(cache);
    // More entries than the input holds, and an entry that is not a scale pair.
    for (const char* bad : {"MSCA 1\n3\n4000000000\nXYMS 1\nMSTK 1\n0.002\nMSTK 1\n0.0005\n",
                            "MSCA 1\n3\n2\nXYMS 1\nMSTK 1\n0.002\nMSTK 1\n0.0005\nMSTK 1\n0.1\n",
                            "MSCA 1\n3\n1\nXYMS 1\nMSTK 1\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_ANY_THROW(uitest::ReadPslInto(cache, bad));
        EXPECT_EQ(PslOf(cache), before);
    }
}
