// The arbitrary-axis rule of DXF object coordinate systems: the world's own system,
// the mirrored one of (0, 0, -1) kept exact, both branches of the rule, and
// directions that make no system.

#include "toolkit/geometry/ObjectCoordinates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using tkl::geometry::ObjectCoordinates;
using tkl::linear_algebra::Point3;

TEST(ObjectCoordinates, PointsGoToTheirWorldPlaces) {
    const double s = std::sqrt(0.75);
    struct Case {
        const char* what;
        double nx, ny, nz;
        Point3 in, out;
    };
    const Case cases[] = {
        {"the world's own", 0, 0, 1, {1.5, -2, 3}, {1.5, -2, 3}},
        {"a normal of another length", 0, 0, 7, {1.5, -2, 3}, {1.5, -2, 3}},
        {"mirrored: x and z turned round", 0, 0, -1, {1.5, -2, 3}, {-1.5, -2, -3}},
        // |Nx|, |Ny| >= 1/64: Ax = Wz x N = (-0.8, 0.6, 0), Ay = N x Ax = (-0.6 s, -0.8 s, 0.5)
        // (the point GDAL's DXF driver gives too).
        {"tilted", 0.3, 0.4, s, {10, 20, 5},
         {10 * -0.8 + 20 * -0.6 * s + 5 * 0.3, 10 * 0.6 + 20 * -0.8 * s + 5 * 0.4, 20 * 0.5 + 5 * s}},
        // |Nx|, |Ny| < 1/64: Ax = Wy x N = (nz, 0, -nx) made a unit vector.
        {"near the vertical", 0.01, 0, 1, {1, 0, 0}, {1 / std::sqrt(1.0001), 0, -0.01 / std::sqrt(1.0001)}},
    };
    for (const Case& c : cases) {
        const ObjectCoordinates ocs(c.nx, c.ny, c.nz);
        ASSERT_TRUE(ocs.Valid()) << c.what;
        const Point3 p = ocs.ToWorld(c.in);
        EXPECT_NEAR(p.x, c.out.x, 1e-12) << c.what;
        EXPECT_NEAR(p.y, c.out.y, 1e-12) << c.what;
        EXPECT_NEAR(p.z, c.out.z, 1e-12) << c.what;
    }
    // The two plain systems are exact, bit for bit.
    EXPECT_EQ(ObjectCoordinates(0, 0, -1).ToWorld({0.1, 0.2, 0.3}), Point3(-0.1, 0.2, -0.3));
    EXPECT_TRUE(ObjectCoordinates(0, 0, 1).IsWorld());
    EXPECT_TRUE(ObjectCoordinates(0, 0, -1).IsUpsideDown());
    EXPECT_TRUE(ObjectCoordinates(0, 0, -1).IsHorizontal(1e-4));
    EXPECT_TRUE(ObjectCoordinates(0.00005, 0, 1).IsHorizontal(1e-4));
    EXPECT_FALSE(ObjectCoordinates(0.001, 0, 1).IsHorizontal(1e-4));
}

TEST(ObjectCoordinates, DirectionsWithoutLengthMakeNoSystem) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Point3& n : {Point3(0, 0, 0), Point3(nan, 0, 1), Point3(0, std::numeric_limits<double>::infinity(), 1)}) {
        const ObjectCoordinates ocs(n.x, n.y, n.z);
        EXPECT_FALSE(ocs.Valid());
        EXPECT_FALSE(ocs.IsHorizontal(1e-4));
    }
}

}  // namespace
