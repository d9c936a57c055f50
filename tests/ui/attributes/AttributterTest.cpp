/*
 * Checks the attribute helpers that turn dash text into tenths and back, convert pen widths and
 * font heights between units, and find the list row of a style. The functions are called directly
 * and the cases do not depend on each other.
 */
#include "ui/attributes/Attributter.h"

#include <gtest/gtest.h>

namespace {

TEST(Attributter, DashText) {
    struct Case {
        const char* tekst;
        std::vector<int> liste;
    };
    // Reading stops at the first piece that is no usable number: "1 x 2" keeps {10}, and 1e400
    // overflows and leaves nothing.
    const Case cases[] = {
        {"2.5 1", {25, 10}},  {"2,5 1", {25, 10}},  {"0.25", {2}},     {"0 3", {0, 30}},
        {"2.3", {23}},        {"1 x 2", {10}},      {"", {}},          {"  4  ", {40}},
        {"abc", {}},          {"1e400 2", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(attributter::LesStiplinger(c.tekst), c.liste) << c.tekst;
    EXPECT_EQ(attributter::StiplingTekst({25, 10}), "2.5 1 ");
    EXPECT_EQ(attributter::StiplingTekst({}), "");
    EXPECT_EQ(attributter::StiplingTekst({123456}), "1.235e+04 ");
}

TEST(Attributter, WidthsAndPoints) {
    EXPECT_EQ(attributter::TiendelerAvMillimeter(0.3), 3);
    EXPECT_EQ(attributter::TiendelerAvMillimeter(2), 20);
    // 35 tenths are 3.5 mm, or 9.92 points, rounded to 10.
    EXPECT_EQ(attributter::PunktAvHoeyde(35), 10);
    EXPECT_EQ(attributter::HoeydeAvTiendelsPunkt(120), 42);
}

TEST(Attributter, StyleRows) {
    EXPECT_EQ(attributter::PennStilRadFor(7), 5);
    EXPECT_EQ(attributter::PennStilRadFor(5), -1);
    EXPECT_EQ(attributter::FyllStilRadFor(0, 4), 0);
    EXPECT_EQ(attributter::FyllStilRadFor(2, 3), 4);
    EXPECT_EQ(attributter::FyllStilRadFor(2, 9), -1);
    EXPECT_EQ(attributter::EgendefinerteFarger()[0], platform::RGB(255, 255, 255));
    EXPECT_EQ(attributter::EgendefinerteFarger()[15], platform::RGB(15, 15, 15));
}

}  // namespace
