// The feature-code filter: its text grammar, where reading stops, and which codes the
// ranges let through.

#include "ground/map/Kart.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

void PrintRanges(const FeatureCodeRanges& ranges, std::ostream* os) {
    for (const FeatureCodeRange& r : ranges) *os << " (" << r.from << ", " << r.to << ")";
}

TEST(Filter, TextGrammar) {
    const struct {
        const char* text;
        FeatureCodeRanges ranges;
        std::size_t stop;  // where reading stopped; the length when all was understood
    } cases[] = {
        {"", {}, 0},
        {"5000-5999,7001", {{5000, 5999}, {7001, 7001}}, 14},
        {"12", {{12, 12}}, 2},
        {"12-", {{12, 12}}, 3},
        {"12-x", {{12, 12}}, 3},
        {"1, 2", {{1, 1}, {2, 2}}, 4},
        // Blanks before "," and "-" are skipped too.
        {"1 ,2", {{1, 1}, {2, 2}}, 4},
        {"1 - 3 , 7", {{1, 3}, {7, 7}}, 9},
        {" 12 ", {{12, 12}}, 4},
        {"1 2", {{1, 1}, {2, 2}}, 3},
        {"7,", {{7, 7}}, 2},
        {"1-3x,7", {{1, 3}}, 3},
        {"1,,2", {{1, 1}}, 2},
        {"abc", {}, 0},
        {"-5", {}, 0},
        {"+5", {}, 0},
        // An end of 0 stands for the start alone; an end below the start is kept.
        {"5-0", {{5, 5}}, 3},
        {"9-2", {{9, 2}}, 3},
        {"4294967295", {{4294967295u, 4294967295u}}, 10},
        {"4294967296", {}, 0},
        {"1-4294967296", {{1, 1}}, 2},
    };
    for (const auto& c : cases) {
        std::size_t stop = 99;
        const FeatureCodeRanges got = Kart::LesTemakodeIntervaller(c.text, &stop);
        EXPECT_EQ(got, c.ranges) << "'" << c.text << "' gives" << ::testing::PrintToString(stop) << [&] {
            std::ostringstream s;
            PrintRanges(got, &s);
            return s.str();
        }();
        EXPECT_EQ(stop, c.stop) << "'" << c.text << "'";
        EXPECT_EQ(Kart::LesTemakodeIntervaller(c.text), c.ranges) << "'" << c.text << "' without a stop";
    }
}

TEST(Filter, RangesHoldTheirEndsAndNothingElse) {
    const FeatureCodeRanges ranges{{5000, 5999}, {7001, 7001}, {9, 2}};
    const struct {
        std::uint32_t code;
        bool passes;
    } cases[] = {{4999, false}, {5000, true}, {5999, true}, {6000, false}, {7001, true},
                 {7002, false}, {2, false},   {9, false},   {5, false}};
    for (const auto& c : cases) EXPECT_EQ(Passes(ranges, c.code), c.passes) << c.code;
    EXPECT_FALSE(Passes({}, 0));
    EXPECT_TRUE(Passes({{0, 0xffffffffu}}, 0xffffffffu));
}

}  // namespace
