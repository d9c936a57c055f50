#include "toolkit/util/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(Round, Table) {
    struct Case { double x; int decimals; double expected; };
    const Case cases[] = {
        {1.005, 2, 1.01},          // 100.49999999999999 after scaling: the bias lifts it
        {-1.005, 2, -1.01},
        {2.344999999995, 2, 2.35}, // 0.5e-9 below the half in scaled units: counts as a half
        {2.344999999, 2, 2.34},
        {2.3449, 2, 2.34},
        {2.5, 0, 3.0},
        {-2.5, 0, -3.0},
        {1234.5, -2, 1200.0},
        {-1250.0, -2, -1300.0},
        {0.123456, 4, 0.1235},
        {7.0, 0, 7.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(tkl::Round(c.x, c.decimals), c.expected) << c.x << " @" << c.decimals;
    }
}

TEST(Round, ZeroIsPlainZero) {
    for (double x : {0.0, -0.0, -0.001, -0.004, 0.004, -1e-300}) {
        const double r = tkl::Round(x, 2);
        EXPECT_EQ(r, 0.0) << x;
        EXPECT_FALSE(std::signbit(r)) << x;
    }
}

TEST(FormatNumber, Table) {
    struct Case { double x; int decimals; bool fixed; int width; const char* expected; };
    const Case cases[] = {
        {2.5, 0, true, 0, "3"},
        {1.25, 1, false, 0, "1.3"},
        {1.0, 3, true, 8, "   1.000"},
        {1.0, 3, false, 0, "1"},
        {-0.001, 2, true, 0, "0.00"},     // never "-0.00"
        {-0.0, 0, false, 0, "0"},
        {-1.005, 2, true, 7, "  -1.01"},
        {123456.789, 1, true, 3, "123456.8"},  // too wide: not cut
        {1.0 / 3.0, 20, false, 0, "0.333333333333333"},
        {1234.5, -2, true, 0, "1200"},
        {1e20, 0, false, 0, "1e+20"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tkl::FormatNumber(c.x, c.decimals, c.fixed, c.width), c.expected)
            << c.x << " @" << c.decimals;
    }
}

TEST(ParseDouble, Table) {
    struct Case { const char* text; int decimals; double expected; };
    const Case cases[] = {
        {"12,345", 2, 12.35},
        {"12.345", 2, 12.35},
        {" 7", 2, 7.0},
        {"\t-3,5", 1, -3.5},
        {"abc", 2, 0.0},
        {"", 2, 0.0},
        {"1.2.3", 3, 1.2},
        {"1,2,3", 3, 1.2},
        {"2,5 m", 0, 3.0},
        {"+4,25", 1, 4.3},
        {"1e3", 0, 1000.0},
        {"-0,001", 2, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(tkl::ParseDouble(c.text, c.decimals), c.expected) << c.text;
    }
    EXPECT_FALSE(std::signbit(tkl::ParseDouble("-0,001", 2)));
}

TEST(IsBlank, Table) {
    EXPECT_TRUE(tkl::IsBlank(""));
    EXPECT_TRUE(tkl::IsBlank("  "));
    EXPECT_TRUE(tkl::IsBlank("\t\n"));
    EXPECT_TRUE(tkl::IsBlank(" \r\v\f"));
    EXPECT_FALSE(tkl::IsBlank(" x "));
    EXPECT_FALSE(tkl::IsBlank("\xA0"));
}

}  // namespace
