/*
 * Checks the plane geometry functions against values that can be worked out by hand: vectors and
 * points, lines, circular arcs and vertical parabolas. Results that pass through roots or angles
 * are mostly compared through Near or EXPECT_NEAR, while those expected to come out exactly use
 * EXPECT_EQ. The arc tests build on one another's functions: ArcLengths gives the distance to
 * walk, CircleCentre the point to turn about, and ArcPoint must then land on the far end of the
 * chord.
 */
#include "toolkit/geometry/Geometry.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>

using namespace testsupport::tolerance;

namespace {

using tkl::geometry::Line;
using tkl::geometry::Parabola;
using tkl::linear_algebra::Point;
using tkl::linear_algebra::Vector;

constexpr double kPi = 3.141592653589793;
constexpr double kTol = kTight;  // metres: far below any survey precision

::testing::AssertionResult Near(const Point& actual, const Point& expected, double tol = kTol) {
    // The tolerance applies to x and y separately, not to the distance between the points. A NaN
    // coordinate makes the comparison false and so fails the check.
    if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tol
                                         << " of " << ::testing::PrintToString(expected);
}

TEST(Vectors, Arithmetic) {
    // The types are checked while compiling: the difference of two points is a vector, and a point
    // moved by a vector is still a point.
    static_assert(std::is_same_v<decltype(Point(1, 2) - Point(0, 0)), Vector>);
    static_assert(std::is_same_v<decltype(Point(1, 2) + Vector(0, 0)), Point>);
    static_assert(std::is_same_v<decltype(Point(1, 2) - Vector(0, 0)), Point>);
    EXPECT_EQ(Point(), Point(0, 0));
    EXPECT_EQ(Point(1, 2) + Vector(3, 4), Point(4, 6));
    EXPECT_EQ(Point(1, 2) - Point(3, 5), Vector(-2, -3));
    EXPECT_EQ(Vector(1, 2) * 3, Vector(3, 6));
    EXPECT_EQ(2 * Vector(1, 2), Vector(2, 4));
    EXPECT_DOUBLE_EQ(Dot(Vector(1, 2), Vector(3, -4)), -5);
    EXPECT_DOUBLE_EQ(Length(Vector(3, 4)), 5);
    EXPECT_EQ(Unit(Vector(3, 4)), Vector(0.6, 0.8));
    EXPECT_EQ(RotatedPlus90(Vector(1, 0)), Vector(0, 1));
    EXPECT_EQ(RotatedMinus90(Vector(1, 0)), Vector(0, -1));
    EXPECT_EQ(tkl::linear_algebra::Point3(), tkl::linear_algebra::Point3(0, 0, 0));
    EXPECT_DOUBLE_EQ(Length(tkl::linear_algebra::Point3(1, 2, 2) - tkl::linear_algebra::Point3()), 3);
    EXPECT_EQ(::testing::PrintToString(Point(1.5, -2)), "Point(1.5, -2)");
}

TEST(Line, SlopeAndY) {
    const Line l = Line::Through(Point(1, 2), Point(3, 6));
    // Slope (6 - 2) / (3 - 1) = 2; from (1, 2) that gives 2 + 2 * (2 - 1) = 4 at x = 2 and 2 + 2 *
    // (-1 - 1) = -2 at x = -1.
    EXPECT_DOUBLE_EQ(l.Slope(), 2);
    EXPECT_DOUBLE_EQ(l.Y(2), 4);
    EXPECT_DOUBLE_EQ(l.Y(-1), -2);
    // A horizontal line may run towards negative x: the slope is still zero and y stays 5, even
    // far from the line's point.
    EXPECT_DOUBLE_EQ(Line(Point(0, 5), Vector(-4, 0)).Y(100), 5);
}

TEST(Line, VerticalLineThrows) {
    const Line v = Line::Through(Point(1, 2), Point(1, 5));
    EXPECT_THROW(v.Slope(), Line::XVertical);
    try {
        v.Y(1);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Vertical line");
        // The exception was caught as its base class, so the cast shows that the object thrown is
        // still an XVertical.
        EXPECT_NE(dynamic_cast<const Line::XVertical*>(&e), nullptr);
    }
    // A zero direction is vertical too.
    EXPECT_THROW(Line().Y(0), Line::XVertical);
}

TEST(Line, ProjectionAndDistance) {
    const Line l(Point(1, 1), Vector(2, 2));
    // From (1, 1) to (3, 1) is (2, 0); its dot product with (2, 2) is 4, divided by the squared
    // length 8 gives 0.5, and half the direction leads to (2, 2). The squared distance is then 1 +
    // 1 = 2.
    EXPECT_TRUE(Near(l.Project(Point(3, 1)), Point(2, 2)));
    EXPECT_NEAR(tkl::geometry::SquaredDistanceToLine(l, Point(3, 1)), 2, kTol);
    EXPECT_NEAR(tkl::geometry::SquaredDistanceToLine(l, Point(5, 5)), 0, kTol);
    // A line without direction is its point.
    const Line dot(Point(1, 2), Vector(0, 0));
    EXPECT_EQ(dot.Project(Point(4, 6)), Point(1, 2));
    EXPECT_DOUBLE_EQ(tkl::geometry::SquaredDistanceToLine(dot, Point(4, 6)), 25);
}

TEST(Line, PointAlong) {
    // The distance is in length units, whatever the length of the direction: (3, 4) becomes (0.6,
    // 0.8), ten of these are (6, 8), and the point is (7, 9). A negative distance goes backwards.
    EXPECT_TRUE(Near(tkl::geometry::PointAlong(Point(1, 1), Vector(3, 4), 10), Point(7, 9)));
    EXPECT_TRUE(Near(tkl::geometry::PointAlong(Point(1, 1), Vector(30, 40), -5), Point(-2, -3)));
}

TEST(Arc, Lengths) {
    struct Case { Point a, b; double r, minor, major; };
    // The minor length is 2 |r| asin(chord / (2 |r|)) and the major one is the rest of the circle.
    // Chord 1 and radius 1 give 2 asin(0.5) = pi / 3, leaving 5 pi / 3. The sign of the radius
    // tells the turning direction and must not change the lengths.
    const Case cases[] = {
        {Point(1, 0), Point(0, 1), 1, kPi / 2, 3 * kPi / 2},
        {Point(1, 0), Point(0, 1), -1, kPi / 2, 3 * kPi / 2},
        {Point(0, 0), Point(4, 0), 2, 2 * kPi, 2 * kPi},     // chord = diameter
        {Point(0, 0), Point(4, 0), -2, 2 * kPi, 2 * kPi},
        {Point(0, 0), Point(1, 0), 1, kPi / 3, 5 * kPi / 3},  // 60 degree chord
    };
    for (const Case& c : cases) {
        const auto [minor, major] = tkl::geometry::ArcLengths(c.a, c.b, c.r);
        EXPECT_NEAR(minor, c.minor, kTol) << c.r;
        EXPECT_NEAR(major, c.major, kTol) << c.r;
    }
    // A diameter that comes out a rounding error too long is still a half circle.
    const Point a(0.1, 0.7);
    const Point b = a + Vector(std::cos(1.0), std::sin(1.0)) * 2 * 0.3;
    // Makes the radius a hair shorter than half the chord, so chord / (2 r) can come out just
    // above 1, where a plain asin gives NaN. The wider tolerance below is needed because asin is
    // steep there: an error of 1e-16 in the ratio moves the angle by about 1e-8.
    const double r = Length(b - a) / 2 * (1 - 1e-16);
    const auto [minor, major] = tkl::geometry::ArcLengths(a, b, r);
    EXPECT_NEAR(minor, kPi * r, kMicro);
    EXPECT_NEAR(major, kPi * r, kMicro);
}

TEST(Arc, CircleCentreSides) {
    // Half the chord is 1, so the centre lies sqrt(2 - 1) = 1 from the midpoint (1, 0): either (1,
    // -1) or (1, 1). Setting both flags moves it over twice, back to the first side.
    const double r = std::sqrt(2.0);
    const Point a(0, 0), b(2, 0);
    // R > 0, minor arc: the centre lies right of the chord a -> b; each flag moves it over.
    EXPECT_TRUE(Near(tkl::geometry::CircleCentre(a, b, r, false, false), Point(1, -1)));
    EXPECT_TRUE(Near(tkl::geometry::CircleCentre(a, b, r, true, false), Point(1, 1)));
    EXPECT_TRUE(Near(tkl::geometry::CircleCentre(a, b, r, false, true), Point(1, 1)));
    EXPECT_TRUE(Near(tkl::geometry::CircleCentre(a, b, r, true, true), Point(1, -1)));
    // Chord = diameter: the midpoint whatever the flags.
    for (bool n : {false, true})
        for (bool l : {false, true})
            EXPECT_TRUE(Near(tkl::geometry::CircleCentre(Point(1, 1), Point(3, 1), 1, n, l), Point(2, 1)));
}

TEST(Arc, ArcPointFollowsTheSignConvention) {
    const double r = std::sqrt(2.0);
    const Point a(0, 0), b(2, 0);
    const double minor = tkl::geometry::ArcLengths(a, b, r).first;
    // R > 0 turns clockwise from a about the right-hand centre and reaches b.
    const Point cw = tkl::geometry::CircleCentre(a, b, r, false, false);
    EXPECT_TRUE(Near(tkl::geometry::ArcPoint(minor, a, cw, r, false), b));
    // R < 0 turns counter-clockwise about the left-hand centre.
    const Point ccw = tkl::geometry::CircleCentre(a, b, r, true, false);
    EXPECT_TRUE(Near(tkl::geometry::ArcPoint(minor, a, ccw, r, true), b));
    // A large arc (R > 0) goes the long way round its centre.
    const double major = tkl::geometry::ArcLengths(a, b, r).second;
    // The large-arc flag puts the centre at (1, 1). Clockwise from a about that point, b is 270
    // degrees away, which is the major length.
    const Point big = tkl::geometry::CircleCentre(a, b, r, false, true);
    EXPECT_TRUE(Near(tkl::geometry::ArcPoint(major, a, big, r, false), b));
    // s = 0 stays; a full turn comes back.
    EXPECT_EQ(tkl::geometry::ArcPoint(0, Point(5, 7), Point(1, 2), 3, false), Point(5, 7));
    // The start lies about 6.4 from the centre, not 3. The radius only turns the length into an
    // angle, 6 pi / 3 = 2 pi; the point keeps its own distance from the centre, otherwise it would
    // not come back.
    EXPECT_TRUE(Near(tkl::geometry::ArcPoint(2 * kPi * 3, Point(5, 7), Point(1, 2), 3, true), Point(5, 7)));
    // A quarter turn clockwise of the north point about the origin is the east point.
    EXPECT_TRUE(Near(tkl::geometry::ArcPoint(kPi / 2 * 10, Point(0, 10), Point(0, 0), 10, false), Point(10, 0)));
}

TEST(Arc, CircumCentre) {
    // The angle at (0, 0) is right, so the centre is the midpoint between the other two points.
    EXPECT_TRUE(Near(tkl::geometry::CircumCentre(Point(2, 0), Point(0, 0), Point(0, 2)), Point(1, 1)));
    const Point c(100.5, -20.25);
    const double r = 7;
    // Since 0.6² + 0.8² = 1, the three points all lie at distance r from c.
    const Point p1 = c + Vector(r, 0), p0 = c + Vector(0, r), p2 = c + Vector(-r * 0.6, -r * 0.8);
    EXPECT_TRUE(Near(tkl::geometry::CircumCentre(p1, p0, p2), c));
}

TEST(Parabola, CurvatureAndSlopePoint) {
    for (double x : {-10.0, 0.0, 3.5}) EXPECT_EQ(tkl::geometry::ParabolaCurvature(Parabola(0, 0.03, 5), x), 0);
    EXPECT_DOUBLE_EQ(tkl::geometry::ParabolaCurvature(Parabola(0.5, 0, 0), 0), 1);
    EXPECT_DOUBLE_EQ(tkl::geometry::ParabolaCurvature(Parabola(-0.5, 0, 0), 0), -1);
    // The curvature is 2a / (1 + (2ax + b)²)^1.5. At x = 1 the slope is 1, which gives 1 / 2^1.5;
    // at the vertex the divisor is 1 and the curvature is 2a, sign included.
    EXPECT_NEAR(tkl::geometry::ParabolaCurvature(Parabola(0.5, 0, 0), 1), 1 / std::pow(2.0, 1.5), kTol);
    // The slope 2ax + b is x + 1 here, so slope 3 is at x = 2, where y = 0.5 * 4 + 2 = 4.
    EXPECT_EQ(Parabola(0.5, 1, 0).PointWithSlope(3), Point(2, 4));
    // A crest curve R = 2000 from grade +2 % to -1 %: length 60 m, 0.3 m above the start.
    const Parabola crest(-1.0 / 4000, 0.02, 0);
    // With a = -1 / (2R) the slope is 0.02 - x / 2000, which reaches -0.01 at x = 60; there y =
    // 1.2 - 0.9 = 0.3.
    EXPECT_TRUE(Near(crest.PointWithSlope(-0.01), Point(60, 0.3)));
}

}  // namespace
