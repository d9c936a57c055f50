// The angle of a start direction in the three units, both ways, and the numbers
// read from dialog fields.
#include "alignment/horizontal/calculations/Vinkelenhet.h"

#include <gtest/gtest.h>

#include <cmath>

using hkurv::Vector;

namespace {
constexpr double kPi = 3.14159265358979323846;
// Both components of the diagonal unit vectors: 0.5 + 0.5 = 1, so (r2, r2) has length 1.
const double r2 = std::sqrt(0.5);
}  // namespace

// Angles run clockwise from north, which is +y: unit 0 has 360 to the circle, unit 1 has 400 and
// unit 2 has 2 pi, so east (1, 0) is 90, 100 and pi / 2.
TEST(Vinkelenhet, DirectionsAsAnglesInEveryUnitAndBack) {
    struct Case {
        Vector d;
        double grader, gon, radianer;
    };
    const Case cases[] = {
        {{0, 1}, 0, 0, 0},                            // north
        {{1, 0}, 90, 100, kPi / 2},                   // east
        {{0, -1}, 180, 200, kPi},                     // south
        {{-1, 0}, 270, 300, 3 * kPi / 2},             // west
        {{-r2, -r2}, 225, 250, 5 * kPi / 4},          // south-west
        {{r2, r2}, 45, 50, kPi / 4},                  // north-east
        {{3, 4}, 36.869897645844, 40.966552939827, 0.643501108793},  // not a unit vector
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d.x << ", " << c.d.y);
        const double expected[3] = {c.grader, c.gon, c.radianer};
        for (int unit = 0; unit < 3; ++unit) {
            const double a = hkurv::RetningTilVinkel(c.d, unit);
            EXPECT_NEAR(a, expected[unit], 1e-9) << unit;
            const Vector back = hkurv::VinkelTilRetning(a, unit);
            // The way back has lost the length and gives a unit vector, so (3, 4) is expected as
            // (0.6, 0.8).
            const double len = std::hypot(c.d.x, c.d.y);
            EXPECT_NEAR(back.x, c.d.x / len, 1e-12) << unit;
            EXPECT_NEAR(back.y, c.d.y / len, 1e-12) << unit;
        }
    }
    // A vector without length has no direction; it gives 0 instead of NaN.
    EXPECT_EQ(hkurv::RetningTilVinkel({0, 0}, 0), 0.0);
    // A cosine just above 1 through rounding counts as 1.
    EXPECT_EQ(hkurv::RetningTilVinkel({0, 1 + 1e-16}, 1), 0.0);
    // A unit outside 0 to 2 gets the 360 circle.
    EXPECT_EQ(hkurv::FullSirkel(7), 360.0);
}

TEST(Vinkelenhet, FieldsReadOneWholeNumberOrNothing) {
    EXPECT_EQ(hkurv::LesFelt("12,5"), 12.5);
    EXPECT_EQ(hkurv::LesFelt("  -3.25 "), -3.25);
    EXPECT_EQ(hkurv::LesFelt(""), 0.0);
    // Blank text is not an error: it gives the second argument, or 0 when that is left out.
    EXPECT_EQ(hkurv::LesFelt("  ", 500.0), 500.0);
    EXPECT_EQ(hkurv::LesFelt("1e3"), 1000.0);
    // Text left over after the number refuses the whole field, and so does 1e999, which is too
    // large for a double.
    for (const char* bad : {"abc", "12,5,1", "1 2", "nan", "inf", "12a", "-", "1e999"})
        EXPECT_FALSE(hkurv::LesFelt(bad).has_value()) << bad;
}
