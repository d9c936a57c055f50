// The boundary polyline: heights with extended end segments, height ranges, offset
// ranges, ray intersections, the inverse-distance estimate and the merged walk; and
// the binary-search lookups against the plain walk they stand for.

#include "ground/boundaries/Skillelinje.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Punkt = Skillelinje::Punkt;
using tkl::geometry::Line;
using tkl::linear_algebra::Point;
using tkl::linear_algebra::Vector;
namespace tol = testsupport::tolerance;

// An empty height range comes back as (kMax, -kMax), so the first height taken replaces both ends.
constexpr double kMax = std::numeric_limits<double>::max();

// A line of the points as given (sorted). Inserted from the last: an insertion goes
// before the points at its offset, so a vertical step keeps its order.
Skillelinje Linje(std::vector<Punkt> punkter, bool uendelig = false) {
    Skillelinje linje(uendelig);
    for (auto it = punkter.rbegin(); it != punkter.rend(); ++it) linje.TilfoeyPunkt(*it);
    return linje;
}

// --- heights --------------------------------------------------------------------------

struct HeightCase {
    const char* name;
    std::vector<Punkt> punkter;
    double x;
    double expected;
};

TEST(SkillelinjeHoeyde, WorkedExamples) {
    // At the step at offset 5 the first point there answers, with height 1. At a vertical first
    // segment the second point answers, with 5, because the search starts by comparing with the
    // second point. The interpolated case uses the slope (5 - 2) / (10 - 4) = 0.5, which gives 2 +
    // 0.5 * 3 = 3.5.
    const HeightCase cases[] = {
        {"one point, left of it", {{2, 5}}, -100, 5},
        {"one point, right of it", {{2, 5}}, 1e6, 5},
        {"extended first segment", {{0, 0}, {10, 10}}, -5, -5},
        {"extended last segment", {{0, 0}, {10, 10}}, 15, 15},
        {"stored point", {{0, 0}, {10, 10}}, 10, 10},
        {"interpolated", {{0, 0}, {4, 2}, {10, 5}}, 7, 3.5},
        {"vertical step: first point at the offset", {{0, 0}, {5, 1}, {5, 3}, {10, 3}}, 5, 1},
        {"beyond a vertical step", {{0, 0}, {5, 1}, {5, 3}, {10, 3}}, 7, 3},
        {"vertical first segment, at its offset", {{0, 0}, {0, 5}, {10, 5}}, 0, 5},
    };
    for (const HeightCase& c : cases) {
        const Skillelinje linje = Linje(c.punkter);
        EXPECT_NEAR(linje.GiHoeyde(c.x), c.expected, tol::kExact) << c.name;
    }
}

TEST(SkillelinjeHoeyde, InterpolatingAcrossAVerticalStepThrows) {
    // Offset -3 falls to the extended first segment, whose points share offset 0, so it has no
    // slope. Asking at offset 0 itself is answered by a stored point and does not throw.
    const Skillelinje linje = Linje({{0, 0}, {0, 5}, {10, 5}});
    try {
        linje.GiHoeyde(-3);
        FAIL() << "no error";
    } catch (const Line::XVertical& e) {
        EXPECT_STREQ(e.what(), "Vertical line");
    }
    // A line without points has no height to give and throws too.
    EXPECT_THROW(Skillelinje().GiHoeyde(0), std::logic_error);
}

TEST(SkillelinjeHoeyde, OffsetRange) {
    const Skillelinje en = Linje({{2, 5}});
    EXPECT_EQ(en.GiMinX(), 2);
    EXPECT_EQ(en.GiMaxX(), 2);
    const Skillelinje uendelig = Linje({{2, 5}, {4, 1}}, true);
    // The infinite line reports the fixed limits and not its outermost points at 2 and 4.
    EXPECT_EQ(uendelig.GiMinX(), -3.4028234663852886e38);
    EXPECT_EQ(uendelig.GiMaxX(), 3.4028234663852886e38);
}

// --- height ranges ---------------------------------------------------------------------

struct RangeCase {
    // `lo` and `hi` are the expected lowest and highest height between the offsets `a` and `b`.
    const char* name;
    bool uendelig;
    double a;
    double b;
    double lo;
    double hi;
};

TEST(SkillelinjeUtstrekning, WorkedExamples) {
    // (0, 0), (5, 8), (10, 2)
    const RangeCase cases[] = {
        {"whole line: the ends are points, not interpolated", false, 0, 10, 0, 8},
        {"inside: both ends interpolated", false, 2, 7, 3.2, 8},
        {"inside, no point between", false, 6, 9, 3.2, 6.8},
        {"from the first point: its height counts once", false, 0, 2, 0, 3.2},
        {"beyond the line: nothing", false, 20, 30, kMax, -kMax},
        {"infinite line: ends always interpolated", true, -5, -1, -8, -1.6},
        {"infinite line, whole", true, 0, 10, 0, 8},
    };
    for (const RangeCase& c : cases) {
        const Skillelinje linje = Linje({{0, 0}, {5, 8}, {10, 2}}, c.uendelig);
        const auto [lo, hi] = linje.GiUtstrekningY(c.a, c.b);
        EXPECT_NEAR(lo, c.lo, tol::kExact) << c.name;
        EXPECT_NEAR(hi, c.hi, tol::kExact) << c.name;
    }
}

// --- rays ------------------------------------------------------------------------------

struct RayCase {
    const char* name;
    std::vector<Punkt> punkter;
    bool uendelig;
    Point origin;
    Vector direction;
    // Empty when the ray should find nothing.
    std::optional<Point> hit;
};

TEST(SkillelinjeSkjaering, WorkedExamples) {
    const std::vector<Punkt> tre{{0, 0}, {10, 0}, {20, 10}};
    // The search starts at the segment at the ray's own offset and walks the way the ray points,
    // so the order decides when several hits are possible. From (40, 20) leftwards the last
    // extension would be met at offset 30 and the first at -10, and the first is still the answer.
    // A segment that ends on the ray counts only when it comes up from below.
    const RayCase cases[] = {
        {"one point: its horizontal line", {{2, 5}}, false, {0, 0}, {1, 1}, Point(5, 5)},
        {"one point, ray pointing away", {{2, 5}}, false, {0, 0}, {1, -1}, std::nullopt},
        {"segment", {{0, 0}, {10, 10}}, false, {5, 0}, {0, 1}, Point(5, 5)},
        {"beyond the segment", {{0, 0}, {10, 10}}, false, {20, 0}, {0, 1}, std::nullopt},
        {"infinite two-point line: its carrier", {{0, 0}, {10, 10}}, true, {20, 0}, {0, 1}, Point(20, 20)},
        {"three points, right of the line pointing right", tre, false, {25, 0}, {1, 2}, std::nullopt},
        {"... meets the extended last segment", tre, true, {25, 0}, {1, 2}, Point(40, 30)},
        {"three points, from above straight down", tre, false, {15, 20}, {0, -1}, Point(15, 5)},
        {"rightward from the start segment", tre, false, {12, 5}, {1, 0}, Point(15, 5)},
        {"walking left past the start segment", tre, false, {18, 20}, {-1, -2}, Point(8, 0)},
        {"a vertical ray on a vertex walks left", tre, false, {10, 5}, {0, -1}, Point(10, 0)},
        {"parallel to the start segment, then the next", tre, false, {25, 20}, {-1, -1}, Point(5, 0)},
        {"extended first segment when no segment is hit", tre, true, {-10, 5}, {0, -1}, Point(-10, 0)},
        {"both extensions ahead: the first one wins, though farther", {{0, 10}, {10, 0}, {20, 10}}, true, {40, 20},
         {-1, 0}, Point(-10, 20)},
        {"segment ending on the ray, coming from below", {{0, -1}, {2, 0}}, false, {-5, 0}, {1, 0}, Point(2, 0)},
        {"segment ending on the ray, coming from above", {{0, 1}, {2, 0}}, false, {-5, 0}, {1, 0}, std::nullopt},
    };
    for (const RayCase& c : cases) {
        const Skillelinje linje = Linje(c.punkter, c.uendelig);
        const Skillelinje::Intersection s = linje.GiSkjaeringspunkt(Line(c.origin, c.direction));
        ASSERT_EQ(s.funnet, c.hit.has_value()) << c.name;
        if (c.hit) {
            EXPECT_NEAR(s.x, c.hit->x, tol::kExact) << c.name;
            EXPECT_NEAR(s.y, c.hit->y, tol::kExact) << c.name;
        } else {
            // Without a hit the coordinates are expected to be zero and not left over from a
            // rejected candidate.
            EXPECT_EQ(s.x, 0) << c.name;
            EXPECT_EQ(s.y, 0) << c.name;
        }
    }
}

TEST(SkillelinjeSkjaering, SignedZerosDecide) {
    // A ray that starts on the horizontal line of a one-point line: the cross product
    // that says whether the hit lies ahead is +0 or -0 by the origin's zero. -0 counts
    // as negative: a ray going up from (5, -0) meets the line at its origin, one from
    // (5, +0) does not; going down it is the other way round.
    const Skillelinje linje = Linje({{0, 0}});
    const double minusNull = -0.0;
    // Makes sure the minus sign survives in the constant. Without it the calls below would ask the
    // same question twice and expect different answers.
    ASSERT_TRUE(std::signbit(minusNull));
    EXPECT_TRUE(linje.GiSkjaeringspunkt(Line(Point(5, minusNull), Vector(0, 1))).funnet);
    EXPECT_FALSE(linje.GiSkjaeringspunkt(Line(Point(5, 0.0), Vector(0, 1))).funnet);
    EXPECT_FALSE(linje.GiSkjaeringspunkt(Line(Point(5, minusNull), Vector(0, -1))).funnet);
    EXPECT_TRUE(linje.GiSkjaeringspunkt(Line(Point(5, 0.0), Vector(0, -1))).funnet);
    const Skillelinje::Intersection s = linje.GiSkjaeringspunkt(Line(Point(5, minusNull), Vector(0, 1)));
    EXPECT_EQ(s.x, 5);
    // EXPECT_EQ compares by value, so this holds for either zero.
    EXPECT_EQ(s.y, 0);
}

TEST(SkillelinjeSkjaering, ParallelRaysAndEmptyLinesFindNothing) {
    EXPECT_FALSE(Skillelinje().GiSkjaeringspunkt(Line(Point(0, 0), Vector(1, 0))).funnet);
    EXPECT_FALSE(Linje({{2, 5}}).GiSkjaeringspunkt(Line(Point(0, 0), Vector(1, 0))).funnet);
    // The ray runs parallel to the line, one unit above it. Being infinite does not help: the
    // extensions are parallel to the ray as well.
    EXPECT_FALSE(Linje({{0, 0}, {10, 10}}, true).GiSkjaeringspunkt(Line(Point(0, 1), Vector(2, 2))).funnet);
}

// --- points ------------------------------------------------------------------------------

TEST(SkillelinjePunkter, InsertBeforeEqualOffsetsFindDeleteAndEmpty) {
    Skillelinje linje = Linje({{0, 0}, {5, 1}, {10, 3}});
    // The returned index is where the point went. The new (5, 9) goes before (5, 1), at index 1.
    EXPECT_EQ(linje.TilfoeyPunkt(Punkt(5, 9)), 1);
    const std::vector<Punkt> expected{{0, 0}, {5, 9}, {5, 1}, {10, 3}};
    EXPECT_EQ(linje.GiPunkter(), expected);
    EXPECT_EQ(linje.TilfoeyPunkt(Punkt(-1, 2)), 0);
    // The line now holds five points, at -1, 0, 5, 5 and 10, so a point at 11 is appended at index
    // 5.
    EXPECT_EQ(linje.TilfoeyPunkt(Punkt(11, 2)), 5);
    // Only the offset is compared: height 123 is not in the line, yet a point at offset 5 is.
    EXPECT_TRUE(linje.HarPunkt(Punkt(5, 123)));
    EXPECT_FALSE(linje.HarPunkt(Punkt(5.000001, 1)));
    // Removes (-1, 2), so (0, 0) is first again.
    linje.SlettPunkt(0);
    EXPECT_EQ(linje.GiPunkter().front(), Punkt(0, 0));
    linje.Toem();
    EXPECT_TRUE(linje.GiPunkter().empty());
}

// --- inverse-distance estimate -----------------------------------------------------------

TEST(VektetHoeyde, EstimatesAtAnOffset) {
    const Skillelinje linje = Linje({{0, 0}, {5, 10}, {5.0005, 20}, {10, 10}});
    // Offset 4.9995 is 0.0005 from the point at 5, within the 0.001 that counts as being at the
    // point, so the result is exactly its height.
    const VektetHoeyde naer = Linje({{0, 0}, {5, 10}}).GiVektetHoeyde(4.9995);
    EXPECT_TRUE(naer.eksakt);
    EXPECT_EQ(naer.Value(), 10);
    // The distances are 2 and 8, so the weights are 1/2 and 1/8. The sum is 0/2 + 10/8 = 1.25, the
    // weight 0.625 and the estimate 1.25 / 0.625 = 2.
    const VektetHoeyde mellom = Linje({{0, 0}, {10, 10}}).GiVektetHoeyde(2);
    EXPECT_FALSE(mellom.eksakt);
    EXPECT_NEAR(mellom.sum, 1.25, tol::kExact);
    EXPECT_NEAR(mellom.vekt, 0.625, tol::kExact);
    EXPECT_NEAR(mellom.Value(), 2, tol::kExact);
    // Both neighbours, at 5 and 5.0005, are closer than 0.001. Neither is preferred, so the result
    // is the mean of 10 and 20.
    const VektetHoeyde toEksakte = linje.GiVektetHoeyde(5.0002);
    EXPECT_TRUE(toEksakte.eksakt);
    EXPECT_EQ(toEksakte.Value(), 15);
    // Left and right of every point only the nearest one counts.
    const VektetHoeyde venstre = linje.GiVektetHoeyde(-4);
    EXPECT_NEAR(venstre.Value(), 0, tol::kExact);
    const VektetHoeyde hoeyre = linje.GiVektetHoeyde(12);
    EXPECT_NEAR(hoeyre.Value(), 10, tol::kExact);
}

// Two exact values are averaged, (4 + 8) / 2 = 6. An exact value displaces an inexact one
// whichever side it stands on. Two inexact ones add their sums and weights: 2 + 3 = 5 and 0.5 +
// 0.25 = 0.75.
TEST(VektetHoeyde, KombinerTakesTheFourWays) {
    const VektetHoeyde eksaktA{4, 1, true};
    const VektetHoeyde eksaktB{8, 1, true};
    const VektetHoeyde vagA{2, 0.5, false};
    const VektetHoeyde vagB{3, 0.25, false};
    VektetHoeyde v = eksaktA;
    v.Kombiner(eksaktB);
    EXPECT_EQ(v.sum, 6);
    EXPECT_TRUE(v.eksakt);
    v = vagA;
    v.Kombiner(eksaktB);
    EXPECT_EQ(v.sum, 8);
    EXPECT_EQ(v.vekt, 1);
    EXPECT_TRUE(v.eksakt);
    v = eksaktA;
    v.Kombiner(vagB);
    EXPECT_EQ(v.sum, 4);
    EXPECT_TRUE(v.eksakt);
    v = vagA;
    v.Kombiner(vagB);
    EXPECT_EQ(v.sum, 5);
    EXPECT_EQ(v.vekt, 0.75);
    EXPECT_FALSE(v.eksakt);
}

// --- merged walk -------------------------------------------------------------------------

TEST(SkillelinjeFletter, WalksAllPointsInOffsetOrderEarliestLineFirst) {
    const Skillelinje a = Linje({{0, 1}, {5, 1}});
    const Skillelinje b = Linje({{0, 2}, {3, 2}});
    const Skillelinje tom;
    // The order of the list decides between equal offsets: at 0 the point of `a` comes before that
    // of `b`. The empty line in front must not stop the walk.
    SkillelinjeFletter fletter({&tom, &a, &b});
    std::vector<Punkt> walked;
    while (fletter.HarNeste()) walked.push_back(fletter.Neste());
    const std::vector<Punkt> expected{{0, 1}, {0, 2}, {3, 2}, {5, 1}};
    EXPECT_EQ(walked, expected);
    EXPECT_FALSE(SkillelinjeFletter({}).HarNeste());
}

// --- binary searches against the walk ----------------------------------------------------

// The lookups as a plain walk from the start, the way they are defined.
struct Walk {
    // A reference and not a copy, so the walk must not be used after the points are gone. The
    // points must be sorted by offset, and there must be at least one.
    const std::vector<Punkt>& p;
    bool uendelig;

    double MinX() const { return uendelig ? -kNotGiven : p.front().x; }
    double MaxX() const { return uendelig ? kNotGiven : p.back().x; }

    double Hoeyde(double x) const {
        const std::size_t n = p.size();
        // A single point answers for every offset, NaN included.
        if (n == 1) return p[0].y;
        // k is the right end of the chosen segment, so it starts at the second point. It stops at
        // the last one, which makes the outer segments serve for offsets beyond the line.
        std::size_t k = 1;
        while (x > p[k].x && k != n - 1) ++k;
        // The right end is compared before the left. At a vertical first segment the second point
        // therefore answers, and at a later step the first point at the offset.
        if (x == p[k].x) return p[k].y;
        if (x == p[k - 1].x) return p[k - 1].y;
        // Must come before the division, which would otherwise divide by an offset difference of
        // zero.
        if (p[k - 1].x == p[k].x) throw Line::XVertical();
        const double slope = (p[k].y - p[k - 1].y) / (p[k].x - p[k - 1].x);
        // The results are compared exactly, so the order of the operations matters: an equivalent
        // formula could round differently. For (4, 2) and (10, 5) at 7 it gives 2 - 0.5 * 4 + 0.5
        // * 7 = 3.5.
        return p[k - 1].y - slope * p[k - 1].x + slope * x;
    }

    std::pair<double, double> Utstrekning(double a, double b) const {
        double lo = kMax;
        double hi = -kMax;
        const auto take = [&](double y) {
            if (y < lo) lo = y;
            if (y > hi) hi = y;
        };
        // Strictly inside, so an end that falls on the line's first or last point is not
        // interpolated but taken as a point below. On an infinite line the end may lie beyond a
        // vertical outer segment, and then Hoeyde throws.
        if (MinX() < a && a < MaxX()) take(Hoeyde(a));
        for (const Punkt& q : p) {
            // The points are sorted by offset, so none after this one can be within the range.
            if (q.x > b) break;
            if (q.x >= a) take(q.y);
        }
        if (MinX() < b && b < MaxX()) take(Hoeyde(b));
        return {lo, hi};
    }

    VektetHoeyde Vektet(double x) const {
        // Stops at the first point not left of x, so the neighbours are i - 1 and i. With x at a
        // stored offset, that is the first of the points there.
        std::size_t i = 0;
        while (i < p.size() && p[i].x < x) ++i;
        const auto one = [x](const Punkt& q) {
            const double d = std::fabs(x - q.x);
            // Closer than 0.001 the height itself is taken with weight 1, which also avoids
            // dividing by a distance of zero.
            return d < 0.001 ? VektetHoeyde{q.y, 1, true} : VektetHoeyde{q.y / d, 1 / d, false};
        };
        VektetHoeyde v;
        // To the left of every point there is no left neighbour, and to the right of every point
        // no right one. The estimate then rests on the one that exists.
        if (i > 0) v = one(p[i - 1]);
        if (i < p.size()) v.Kombiner(one(p[i]));
        return v;
    }
};

// Stricter than == for zeros, whose signs must agree, and looser for NaN, where two NaN count as
// the same. A query at NaN can thus be compared like the others.
bool Same(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

// A value or the text of the error it threw.
template <class F>
std::string Outcome(F f) {
    // Gives back only "ok" or the error text. The value itself reaches the caller through the
    // variable that the passed lambda assigns.
    try {
        const auto v = f();
        return "ok";
        (void)v;
    } catch (const std::exception& e) {
        return e.what();
    }
}

TEST(SkillelinjeSoek, BinarySearchesGiveExactlyTheWalk) {
    std::mt19937 random(20240601);
    // At least one point, since both the line and the walk need one to give a height.
    std::uniform_int_distribution<int> count(1, 40);
    std::uniform_int_distribution<int> grid(0, 20);  // few offsets: many vertical steps
    std::uniform_real_distribution<double> height(-50, 50);
    // NaN compares false with everything, and the huge values lie far beyond both ends; these are
    // the queries where a binary search could easily part from the walk.
    std::vector<double> queries{std::numeric_limits<double>::quiet_NaN(), -1e300, 1e300};
    // Runs from -3 to 23 in steps of 0.5, the same steps as the points, which lie from 0 to 10.
    // The queries thus hit stored offsets exactly, fall in gaps between them and go past both
    // ends.
    for (int q = -6; q <= 46; ++q) queries.push_back(q * 0.5);
    for (int line = 0; line < 300; ++line) {
        // Every other line is infinite, so both rules for the ends are tried on random points.
        const bool uendelig = line % 2 == 1;
        Skillelinje linje(uendelig);
        const int n = count(random);
        for (int i = 0; i < n; ++i) linje.TilfoeyPunkt(Punkt(grid(random) * 0.5, height(random)));
        const Walk walk{linje.GiPunkter(), uendelig};
        for (double x : queries) {
            // Both start at the same value, so when both calls throw, the comparison of the values
            // still holds and the error texts decide.
            double viaSoek = 0;
            double viaWalk = 0;
            const std::string soek = Outcome([&] { return viaSoek = linje.GiHoeyde(x); });
            const std::string gang = Outcome([&] { return viaWalk = walk.Hoeyde(x); });
            ASSERT_EQ(soek, gang) << "line " << line << " x " << x;
            ASSERT_TRUE(Same(viaSoek, viaWalk)) << "line " << line << " x " << x;

            const VektetHoeyde vs = linje.GiVektetHoeyde(x);
            const VektetHoeyde vw = walk.Vektet(x);
            ASSERT_TRUE(Same(vs.sum, vw.sum) && Same(vs.vekt, vw.vekt) && vs.eksakt == vw.eksakt)
                << "line " << line << " x " << x;

            // The upper ends include one below x, which makes a reversed range, one equal to x and
            // one far beyond the line.
            for (double b : {x - 3.0, x, x + 0.5, x + 7.0, 1e300}) {
                std::pair<double, double> rs;
                std::pair<double, double> rw;
                // The whole pair is stored through the capture; `.first` only gives the lambda a
                // value to return.
                const std::string us = Outcome([&] { return (rs = linje.GiUtstrekningY(x, b)).first; });
                const std::string uw = Outcome([&] { return (rw = walk.Utstrekning(x, b)).first; });
                ASSERT_EQ(us, uw) << "line " << line << " [" << x << ", " << b << "]";
                ASSERT_TRUE(Same(rs.first, rw.first) && Same(rs.second, rw.second))
                    << "line " << line << " [" << x << ", " << b << "]";
            }
        }
    }
}

}  // namespace
