#include "toolkit/util/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <locale>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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

TEST(FormatNumber, WritesWhatAStreamInTheClassicLocaleWrites) {
    // Values of every size and sign, halfway cases, not a number and infinities,
    // in every form asked for; a number of hundreds of digits as well.
    const auto stroem = [](double x, int decimals, bool fixed, int width) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        if (fixed) out << std::fixed << std::setprecision(decimals > 0 ? decimals : 0);
        else out << std::setprecision(15);
        if (width > 0) out << std::setw(width);
        out << tkl::Round(x, decimals);
        return out.str();
    };
    std::vector<double> verdier{0.0,  0.5,    1.5,     2.5,    -2.5,     0.125,  1e-7,    123456789.125,
                                1e15, 1e16,   1e20,    1e300,  -1e300,   5e-324, 0.1 + 0.2, 1.0 / 3.0,
                                NAN,  -NAN,   INFINITY, -INFINITY, 6612345.675, -0.0005};
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> eksponent(-12.0, 18.0);
    for (int i = 0; i < 1000; ++i) verdier.push_back((i % 2 ? -1 : 1) * std::pow(10.0, eksponent(rng)));
    for (double x : verdier)
        for (int decimals : {-2, 0, 1, 2, 3, 6, 12})
            for (bool fixed : {true, false})
                for (int width : {0, 12})
                    ASSERT_EQ(tkl::FormatNumber(x, decimals, fixed, width), stroem(x, decimals, fixed, width))
                        << x << " @" << decimals << (fixed ? " fixed" : "") << " width " << width;
    EXPECT_EQ(tkl::FormatNumber(1e300, 300), stroem(1e300, 300, true, 0));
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

// What people and files may write, and what the reader makes of it: only finite
// decimal numbers are numbers. NaN, infinity, hexadecimal and values beyond the
// range of double are no number, so nothing read can hold a non-finite value.
TEST(ParseDouble, OnlyFiniteDecimalNumbers) {
    struct Case {
        const char* text;
        std::optional<double> leading;  // ParseLeadingDouble: the number at the start
        std::optional<double> whole;    // ParseDecimal: the whole text as one number
    };
    const std::optional<double> none;
    const Case cases[] = {
        {"nan", none, none},
        {"NaN", none, none},
        {"-nan", none, none},
        {"nan(123)", none, none},
        {"inf", none, none},
        {"-INF", none, none},
        {"+inf", none, none},
        {"infinity", none, none},
        {"Infinity", none, none},
        {"1e999", none, none},
        {"-1e309", none, none},
        {"1.8e308", none, none},
        {"9999999999999999999999999999999999999999e300", none, none},
        {"0x1p3", 0.0, none},     // the 0 before the x, not 8
        {"0X10", 0.0, none},
        {"-0x1.8p1", 0.0, none},
        {".", none, none},
        {"-", none, none},
        {"e5", none, none},
        {"1e", 1.0, none},
        {"1e+", 1.0, none},
        {"1.5e-3", 0.0015, 0.0015},
        {"-.5", -0.5, -0.5},
        {"+2.", 2.0, 2.0},
        {"1.7976931348623157e308", 1.7976931348623157e308, 1.7976931348623157e308},
        {"1e-400", 0.0, 0.0},     // too small: 0, as strtod gives it
        {"12 ", 12.0, none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tkl::ParseLeadingDouble(c.text), c.leading) << c.text;
        EXPECT_EQ(tkl::ParseDecimal(c.text), c.whole) << c.text;
        const double typed = tkl::ParseDouble(c.text, 2);
        EXPECT_TRUE(std::isfinite(typed)) << c.text;
        if (!c.leading) {
            EXPECT_EQ(typed, 0.0) << c.text;
        }
    }
    // A value too large to round at the decimals is kept, not made infinite.
    EXPECT_EQ(tkl::ParseDouble("1.7e308", 2), 1.7e308);
    const auto read = tkl::ReadDecimal("-2.5e1xyz");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->value, -25.0);
    EXPECT_EQ(read->length, 6u);
}

// Plain decimals take a quicker way than from_chars: the same value to the bit, for
// numbers of every length, with and without a point, a sign and leading zeros, and at
// the edges of that way (2^53, 19 digits, 22 decimals).
TEST(ReadDecimal, ValuesAreThoseOfFromChars) {
    std::vector<std::string> texts = {"0", "-0", "+0", "-0.0", "5.", "-5.", ".5", "-.5", "00012.50", "9007199254740992",
                                      "9007199254740993", "-9007199254740993", "900719925474099.3", "1234567890123456789",
                                      "12345678901234567890", "0.0000000000000000000001", "0.00000000000000000000001",
                                      "1.0000000000000000000001", "6612345.67890123", "-0.30000000000000004"};
    std::mt19937_64 random(3);
    for (int i = 0; i < 100000; ++i) {
        std::string text;
        if (random() % 2) text += random() % 3 ? '-' : '+';
        const int before = static_cast<int>(random() % 12);
        const int after = static_cast<int>(random() % 14);
        for (int k = 0; k < before; ++k) text += static_cast<char>('0' + random() % 10);
        if (after > 0 || random() % 4 == 0) text += '.';
        for (int k = 0; k < after; ++k) text += static_cast<char>('0' + random() % 10);
        texts.push_back(text);
    }
    for (int i = 0; i < 100000; ++i) {
        // Doubles as the project text writes them (15 digits) and in full (17).
        const double v = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 80) - 70);
        char text[64];
        std::snprintf(text, sizeof text, i % 2 ? "%.15g" : "%.17g", v);
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const char* first = text.c_str();
        if (*first == '+') ++first;
        double expected = 0.0;
        const auto [end, ec] = std::from_chars(first, text.c_str() + text.size(), expected);
        const auto read = tkl::ReadDecimal(text);
        if (ec != std::errc() || end != text.c_str() + text.size()) {
            EXPECT_FALSE(read.has_value()) << text;
            continue;
        }
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_EQ(read->length, text.size()) << text;
        EXPECT_EQ(std::signbit(read->value), std::signbit(expected)) << text;
        ASSERT_EQ(read->value, expected) << text;
    }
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

#include "toolkit/util/TypedNumber.h"

TEST(ParseTypedDecimal, CommaBlanksAndNoNumber) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12,5", 12.5}, {"  -3.25\t", -3.25}, {"0", 0.0}, {"", std::nullopt}, {"   ", std::nullopt},
        {"x", std::nullopt}, {"1,2,3", std::nullopt}, {"5 m", std::nullopt}, {"1e400", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(tkl::ParseTypedDecimal(c.text), c.value) << c.text;
}

// A number read from a file is the whole of its field: blanks around it are allowed,
// a decimal comma, a stray character or a second number is no number.
TEST(ParseField, ANumberIsTheWholeOfItsField) {
    const std::optional<double> none;
    const std::pair<const char*, std::optional<double>> decimals[] = {
        {"400.5", 400.5},     {"  400.5\t", 400.5}, {"400.5\r", 400.5},  {"-3000", -3000.0}, {"+1e3", 1000.0},
        {"400,5", none},      {"400.0000x", none},  {"6612,161.82", none}, {"1 2", none},    {"", none},
        {"   ", none},        {"nan", none},        {"inf", none},       {"1e999", none},    {"0x10", none},
        {"12\x01", none},
    };
    for (const auto& [text, expected] : decimals) EXPECT_EQ(tkl::ParseFieldDecimal(text), expected) << text;
    EXPECT_EQ(tkl::ParseFieldDecimal(std::string_view("1\0", 2)), none);

    const std::optional<long long> noInt;
    const std::tuple<const char*, bool, std::optional<long long>> integers[] = {
        {"10", true, 10},   {" 10 ", true, 10},    {"-0", true, 0},       {"-0", false, noInt}, {"+5", true, 5},
        {"+5", false, noInt}, {"+-5", true, noInt}, {"--5", true, noInt}, {"5.0", true, noInt}, {"5x", true, noInt},
        {"", true, noInt},  {"99999999999999999999", true, noInt},
    };
    for (const auto& [text, sign, expected] : integers)
        EXPECT_EQ(tkl::ParseFieldInteger(text, sign), expected) << text << " sign " << sign;
    const std::optional<unsigned long long> noCount;
    const std::pair<const char*, std::optional<unsigned long long>> counts[] = {
        {"3", 3},           {" 3\r", 3},        {"-0", noCount}, {"+3", noCount},
        {"3.0", noCount},   {"3x", noCount},   {"", noCount},   {"18446744073709551615", 18446744073709551615ULL},
        {"18446744073709551616", noCount},
    };
    for (const auto& [text, expected] : counts) EXPECT_EQ(tkl::ParseFieldUnsigned(text), expected) << text;
    EXPECT_EQ(tkl::TrimField(" \tab\r "), "ab");
}

// The decimals a typed number carries are read from its digits: a trailing zero adds
// none, an exponent moves the point, and zero has none.
TEST(TypedDecimals, Table) {
    const std::pair<const char*, std::optional<long long>> cases[] = {
        {"7", 0},        {"12.30", 1}, {" 12,35 ", 2}, {"-0.001", 3}, {"1.5e-3", 4}, {"25e-2", 2},
        {"1200e-2", 0},  {"1.5e2", 0}, {"1.506e2", 1}, {"0.000", 0},  {"0e-9", 0},   {"+3.1", 1},
        {"1e-320", 320}, {"100.", 0},  {"abc", {}},    {"", {}},      {"1e999", {}},
    };
    for (const auto& [text, decimals] : cases) EXPECT_EQ(tkl::TypedDecimals(text), decimals) << text;
}
