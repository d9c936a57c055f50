// The map and its curves: boxes and extent (both kept between changes), flat terrain
// lines and their contours, points without height, the order of the curves.

#include "tests/ground/map/MapTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

using namespace maptest;

namespace {

// Bound of the box a curve reports before its own has been worked out. It is kept apart from kMax,
// which shows up in the box worked out for a curve that has no points.
constexpr double kBig = 3.4028234663852886e38;
constexpr double kMax = std::numeric_limits<double>::max();
// Unequal even to itself, which decides the ErFlat cases below.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Kart, EmptyMapHasTheZeroExtent) {
    Kart kart;
    EXPECT_EQ(kart.GiAntall(), 0u);
    // Zeros, not an inverted or unbounded box, so a caller must look at GiAntall to tell an empty
    // map from one with a single point at the origin.
    EXPECT_EQ(kart.GiUtstrekning(), (Kart::Omraade{0, 0, 0, 0}));
    // Clone gives null for a map, while the curves' own Clone returns real copies
    // (CurvesCloneWithTheirValues).
    EXPECT_EQ(kart.Clone(), nullptr);
}

TEST(Kart, CurvesGetTheirBoxWhenTheMapTakesThem) {
    auto contour = Contour(5, 12, {{3, -1}, {-2, 4}, {1, 1}});
    // Asked before the move, as the pointer is null afterwards. A box this wide overlaps ordinary
    // ones, so an unboxed curve does not look as if it lay elsewhere.
    EXPECT_EQ(contour->GiOmraade(), (Kart::Omraade{-kBig, -kBig, kBig, kBig}));
    Kart kart;
    kart.TilfoeyKurve(std::move(contour));
    kart.TilfoeyKurve(Terrain(6, {{10, 20, 1}, {11, 19, 2}}));
    EXPECT_EQ(kart.GiKurve(0).GiOmraade(), (Kart::Omraade{-2, -1, 3, 4}));
    EXPECT_EQ(kart.GiKurve(1).GiOmraade(), (Kart::Omraade{10, 19, 11, 20}));
    // The union of the two boxes: x from min(-2, 10) to max(3, 11), y from min(-1, 19) to max(4,
    // 20).
    EXPECT_EQ(kart.GiUtstrekning(), (Kart::Omraade{-2, -1, 11, 20}));

    // A curve without points has the inverted box and widens nothing.
    kart.TilfoeyKurve(Contour(7, 0, {}));
    // Minimum above maximum: taking the min and max with these bounds leaves the other curves'
    // extent as it was.
    EXPECT_EQ(kart.GiKurve(2).GiOmraade(), (Kart::Omraade{kMax, kMax, -kMax, -kMax}));
    EXPECT_EQ(kart.GiUtstrekning(), (Kart::Omraade{-2, -1, 11, 20}));
    Kart only;
    only.TilfoeyKurve(Contour(7, 0, {}));
    // With only pointless curves the inverted box does not leak out; the extent is zero as for an
    // empty map.
    EXPECT_EQ(only.GiUtstrekning(), (Kart::Omraade{0, 0, 0, 0}));

    kart.Toem();
    EXPECT_EQ(kart.GiAntall(), 0u);
    EXPECT_EQ(kart.GiUtstrekning(), (Kart::Omraade{0, 0, 0, 0}));
}

// A curve boxed before the map takes it keeps its box (a reader boxes each curve as
// it makes it); one whose points changed since is boxed again, whichever way it is
// added.
TEST(Kart, CurvesBoxedBeforeKeepTheirBoxUntilTheirPointsChange) {
    auto contour = Contour(5, 12, {{3, -1}, {-2, 4}});
    auto terrain = Terrain(6, {{10, 20, 1}, {11, 19, 2}});
    EXPECT_FALSE(contour->ErUtstrekningBeregnet());
    contour->BeregnUtstrekning();
    terrain->BeregnUtstrekning();
    EXPECT_TRUE(contour->ErUtstrekningBeregnet());
    EXPECT_TRUE(terrain->ErUtstrekningBeregnet());
    // The control: boxed and then left alone, so its box must survive being added.
    auto boxedOnly = Contour(8, 1, {{0, 0}, {1, 1}});
    boxedOnly->BeregnUtstrekning();

    // Adding a point makes the box stale. The new point moves two sides: {-2, -1, 3, 4} becomes
    // {-2, -30, 40, 4}.
    contour->TilfoeyPunkt({40, -30});
    terrain->TilfoeyPunkt({-5, 50, Kart::kNoHeight});
    EXPECT_FALSE(contour->ErUtstrekningBeregnet());
    EXPECT_FALSE(terrain->ErUtstrekningBeregnet());

    Kart kart;
    kart.TilfoeyKurve(std::move(contour));
    std::vector<std::unique_ptr<Kart::Kurve>> more;
    more.push_back(std::move(terrain));
    more.push_back(std::move(boxedOnly));
    kart.TilfoeyKurver(std::move(more), true);
    EXPECT_EQ(kart.GiKurve(0).GiOmraade(), (Kart::Omraade{-2, -30, 40, 4}));
    EXPECT_EQ(kart.GiKurve(1).GiOmraade(), (Kart::Omraade{-5, 19, 11, 50}));
    // The point added after the first boxing has no height, so the answer must follow the changed
    // points too.
    EXPECT_FALSE(kart.GiKurve(1).HarHoeyder());
    EXPECT_EQ(kart.GiKurve(2).GiOmraade(), (Kart::Omraade{0, 0, 1, 1}));
    for (std::size_t i = 0; i < kart.GiAntall(); ++i) EXPECT_TRUE(kart.GiKurve(i).ErUtstrekningBeregnet()) << i;
}

TEST(Kart, CurvesKeepTheOrderOfAddition) {
    Kart kart;
    // Code 1 comes twice and the codes are unsorted: the map neither sorts nor merges curves by
    // code.
    for (std::uint32_t code : {3u, 1u, 2u, 1u}) kart.TilfoeyKurve(Contour(code, 0, {{0, 0}, {1, 0}}));
    std::vector<std::unique_ptr<Kart::Kurve>> more;
    more.push_back(Terrain(9, {{0, 0, 0}, {1, 1, 1}}));
    more.push_back(Contour(8, 0, {{0, 0}}));
    kart.TilfoeyKurver(std::move(more), true);
    std::vector<std::uint32_t> codes;
    for (const Curve& c : Curves(kart)) codes.push_back(c.code);
    EXPECT_EQ(codes, (std::vector<std::uint32_t>{3, 1, 2, 1, 9, 8}));
    EXPECT_EQ(kart.GiKurve(5).GiOmraade(), (Kart::Omraade{0, 0, 0, 0}));

    std::vector<std::unique_ptr<Kart::Kurve>> instead;
    instead.push_back(Contour(4, 0, {{0, 0}, {2, 2}}));
    // The flag false replaces the held curves, where true above appended to them.
    kart.TilfoeyKurver(std::move(instead), false);
    ASSERT_EQ(kart.GiAntall(), 1u);
    EXPECT_EQ(kart.GiKurve(0).GiTemakode(), 4u);
}

// The extent and the list of boxes are kept between changes: each way of changing
// the curves gives those of the curves it leaves, also when they were asked for just
// before.
TEST(Kart, ExtentAndBoxesFollowEveryChange) {
    Kart kart;
    // Reads the box of each curve directly, as the reference for the list the map keeps.
    const auto boxes = [&] {
        std::vector<Kart::Omraade> each;
        for (std::size_t i = 0; i < kart.GiAntall(); ++i) each.push_back(kart.GiKurve(i).GiOmraade());
        return each;
    };
    // Asking also fills what the map keeps, so each check sets up the next: a change that failed
    // to discard the kept values would be caught there.
    const auto check = [&](const Kart::Omraade& extent) {
        EXPECT_EQ(kart.GiUtstrekning(), extent);
        EXPECT_EQ(kart.GiOmraader(), boxes());
    };
    kart.TilfoeyKurve(Contour(1, 0, {{0, 0}, {1, 1}}));
    check({0, 0, 1, 1});
    kart.TilfoeyKurve(Contour(1, 0, {{-5, 2}}));
    check({-5, 0, 1, 2});

    std::vector<std::unique_ptr<Kart::Kurve>> more;
    more.push_back(Terrain(2, {{3, -4, 1}, {4, 0, 2}}));
    kart.TilfoeyKurver(std::move(more), true);
    check({-5, -4, 4, 2});

    // As many curves as before, in other places.
    std::vector<std::unique_ptr<Kart::Kurve>> instead;
    instead.push_back(Contour(3, 0, {{10, 10}, {12, 11}}));
    instead.push_back(Contour(3, 0, {{11, 10}}));
    instead.push_back(Contour(3, 0, {{12, 10}, {12, 12}}));
    // Three curves replace three, so a kept extent renewed only when the count changes would still
    // be {-5, -4, 4, 2}.
    kart.TilfoeyKurver(std::move(instead), false);
    check({10, 10, 12, 12});

    // A reading hands the map its curves boxed.
    std::istringstream dxf("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n5\n10\n20\n20\n30\n30\n0\n"
                           "11\n21\n21\n31\n31\n0\n0\nENDSEC\n0\nEOF\n");
    // The text holds one line from (20, 30) to (21, 31). Appended to the three curves it makes
    // four and moves only the upper bounds, from 12 and 12 to 21 and 31.
    Kart::LesDxf(kart, dxf, std::ios_base::in, All(), 0.1, true);
    ASSERT_EQ(kart.GiAntall(), 4u);
    check({10, 10, 21, 31});

    // The curves now belong to the caller, and the map is left empty but usable, as the next
    // addition shows.
    const std::vector<std::unique_ptr<Kart::Kurve>> taken = kart.TaKurver();
    EXPECT_EQ(taken.size(), 4u);
    check({0, 0, 0, 0});
    kart.TilfoeyKurve(Contour(1, 0, {{7, 7}}));
    check({7, 7, 7, 7});
    kart.Toem();
    check({0, 0, 0, 0});
}

TEST(Kart, ErFlatComparesHeightsExactly) {
    // Fewer than two points leave nothing to compare, so a lone NaN is flat while two NaNs are
    // not. There is no tolerance: 10.000001 differs from 10, but -0.0 equals 0.0.
    const struct {
        std::vector<double> heights;
        bool flat;
    } cases[] = {
        {{}, true},
        {{10}, true},
        {{kNaN}, true},
        {{10, 10}, true},
        {{10, 10, 10.000001}, false},
        {{10, kNaN}, false},
        {{kNaN, kNaN}, false},
        {{-0.0, 0.0}, true},
    };
    for (const auto& c : cases) {
        Kart::Terrenglinje line(1);
        double x = 0;
        for (double h : c.heights) line.TilfoeyPunkt({x++, 0, h});
        EXPECT_EQ(line.ErFlat(), c.flat) << ::testing::PrintToString(c.heights);
    }
}

TEST(Kart, TilHoeydekurveKeepsCodeAndPlanPoints) {
    // The heights 3, 6 and 9 differ on purpose: the conversion does not require a flat line, and
    // the given 42.5 replaces them all.
    Kart::Terrenglinje line(5001, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    const auto contour = line.TilHoeydekurve(42.5);
    EXPECT_EQ(contour->GiTemakode(), 5001u);
    EXPECT_EQ(contour->GiHoeyde(), 42.5);
    EXPECT_EQ(contour->GiPunkter(), (std::pmr::vector<Point>{{1, 2}, {4, 5}, {7, 8}}));
    // The new contour is not boxed yet; that waits for BeregnUtstrekning or for a map to take it.
    EXPECT_EQ(contour->GiOmraade(), (Kart::Omraade{-kBig, -kBig, kBig, kBig}));
    EXPECT_EQ(contour->GiPunkt(1), Point3(4, 5, 42.5));
}

TEST(Kart, CurvesWithAPointWithoutHeightHaveNoHeights) {
    auto none = Contour(1, Kart::kNoHeight, {{0, 0}, {1, 1}});
    auto partly = Terrain(2, {{0, 0, 5}, {1, 1, Kart::kNoHeight}, {2, 2, 6}});
    // -9998.5 lies close to the -9999 of curves read without height, yet counts as a height like
    // any other.
    auto all = Terrain(3, {{0, 0, 5}, {1, 1, -9998.5}});
    // No map takes these curves, so they are boxed by hand before their heights are asked for.
    none->BeregnUtstrekning();
    partly->BeregnUtstrekning();
    all->BeregnUtstrekning();
    EXPECT_FALSE(none->HarHoeyder());
    EXPECT_FALSE(partly->HarHoeyder());
    EXPECT_TRUE(all->HarHoeyder());
}

TEST(Kart, CurvesCloneWithTheirValues) {
    Kart::Terrenglinje line(9, {{1, 2, 3}, {4, 5, 6}});
    line.BeregnUtstrekning();
    const auto copy = line.Clone();
    // The cast proves that the copy kept its concrete type behind the returned pointer.
    const auto* typed = dynamic_cast<const Kart::Terrenglinje*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(Of(*typed), Of(line));
    // The worked-out box is copied along with the points; an unboxed copy would report the bounds
    // of kBig.
    EXPECT_EQ(typed->GiOmraade(), line.GiOmraade());
    Kart::Hoeydekurve contour(4, 7.5, {{1, 1}, {2, 3}});
    const auto other = contour.Clone();
    ASSERT_NE(dynamic_cast<const Kart::Hoeydekurve*>(other.get()), nullptr);
    EXPECT_EQ(Of(*dynamic_cast<const Kart::Kurve*>(other.get())), Of(contour));
}

}  // namespace
