// Stations as the user meets them: one station within the point tolerance in every
// comparison, and a station in a message that never reads as another one.

#include "core/numformat/Stasjon.h"
#include "core/numformat/SamePoint.h"

#include "core/numformat/TallFormat.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class StasjonTest : public ::testing::Test {
protected:
    void SetUp() override { TallFormatForvalter::Install(&formater); }
    void TearDown() override { TallFormatForvalter::Install(nullptr); }
    NumberFormatSettings formater{tavo::test::homeDir() / "stasjon.ini"};
};

TEST_F(StasjonTest, StationsWithinTheToleranceAreOneStation) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Tilfelle {
        double x, fra, til;
        bool innenfor, foer, etter;
    };
    const Tilfelle tilfeller[] = {
        // The end of a centre line with an arc, a rounding error short of 600.
        {600.0, 0.0, 599.999999999872, true, false, false},
        {599.9991, 0.0, 600.0, true, false, false},
        {600.0009, 0.0, 600.0, true, false, false},
        {600.0011, 0.0, 600.0, false, false, true},
        {600.0015, 0.0, 599.999999999872, false, false, true},
        {-0.0009, 0.0, 600.0, true, false, false},
        {-0.0011, 0.0, 600.0, false, true, false},
        {300.0, 0.0, 600.0, true, false, false},
        {nan, 0.0, 600.0, false, false, false},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(testing::Message() << t.x << " in " << t.fra << " .. " << t.til);
        EXPECT_EQ(StasjonInnenfor(t.x, t.fra, t.til), t.innenfor);
        EXPECT_EQ(StasjonFoer(t.x, t.fra), t.foer);
        EXPECT_EQ(StasjonEtter(t.x, t.til), t.etter);
    }
    EXPECT_TRUE(SammeStasjon(600.0, 599.999999999872));
    EXPECT_TRUE(SammeStasjon(599.9991, 600.0));
    EXPECT_FALSE(SammeStasjon(600.0011, 600.0));
    EXPECT_FALSE(SammeStasjon(nan, nan));
}

// Points are one point as stations are one station: closer than the station
// tolerance, in the plan and in space; a distance that is no number joins nothing.
TEST_F(StasjonTest, PointsWithinTheToleranceAreOnePoint) {
    using tkl::linear_algebra::Point;
    using tkl::linear_algebra::Point3;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Tilfelle {
        double dx, dy, dz;
        bool ett;
    };
    const Tilfelle tilfeller[] = {
        {0, 0, 0, true},         {0.0009, 0, 0, true},   {0.0006, 0.0006, 0, true}, {0.0008, 0.0008, 0, false},
        {0.0011, 0, 0, false},   {0, 0, 0.0009, true},   {0, 0, 0.0011, false},     {nan, 0, 0, false},
    };
    const Point a(6.5e6, 2.5e5);
    const Point3 a3(a.x, a.y, 101.25);
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(testing::Message() << t.dx << " " << t.dy << " " << t.dz);
        const Point3 b3(a3.x + t.dx, a3.y + t.dy, a3.z + t.dz);
        EXPECT_EQ(SamePoint(a3, b3), t.ett);
        if (t.dz == 0) {
            EXPECT_EQ(SamePoint(a, Point(b3.x, b3.y)), t.ett);
        }
        if (t.dy == 0 && t.dz == 0) {
            EXPECT_EQ(SammeStasjon(a.x, b3.x), t.ett);
            EXPECT_EQ(WithinPointTolerance(std::fabs(b3.x - a.x)), t.ett);
        }
    }
}

// Two stations that are not one station never read alike in a message: the text
// has at least the millimetres, and they differ by a millimetre or more.
TEST_F(StasjonTest, DifferentStationsNeverReadAlike) {
    const double ender[] = {600.0, 599.999999999872, 0.0, 123.4565, 1e6 + 0.0005};
    for (double a : ender)
        for (double d : {0.0010001, 0.0011, 0.0019, 0.5, -0.0010001, -0.0013}) {
            const double b = a + d;
            ASSERT_FALSE(SammeStasjon(a, b)) << a << " " << b;
            EXPECT_NE(Stasjonstekst(a), Stasjonstekst(b)) << a << " " << b;
        }
    EXPECT_EQ(Stasjonstekst(599.999999999872), "600.000");
    EXPECT_EQ(Stasjonstekst(12.5), "12.500");
}

TEST_F(StasjonTest, ListsOfStationsAreCutShort) {
    EXPECT_EQ(Stasjonsliste({}), "");
    EXPECT_EQ(Stasjonsliste({430.0, 440.0, 599.999999999872}), "430.00, 440.00, 600.00");
    std::vector<double> mange;
    for (int i = 0; i < 25; ++i) mange.push_back(10.0 * i);
    const std::string tekst = Stasjonsliste(mange);
    EXPECT_EQ(tekst.substr(0, 14), "0.00, 10.00, 2");
    EXPECT_EQ(tekst.substr(tekst.size() - 13), ", 190.00, ...") << tekst;
}

}  // namespace
