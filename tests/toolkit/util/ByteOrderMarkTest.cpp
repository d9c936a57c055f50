// The UTF-8 byte order mark that every text reader passes over: taken whole, and a
// start that only looks like it (a Windows-1252 'ï', the mark cut short) is left in
// the stream byte for byte, from a string and from a file.

#include "toolkit/util/ByteOrderMark.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

std::string Rest(std::istream& in) {
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ByteOrderMark, TakenWholeOrNotAtAll) {
    struct Case {
        const char* what;
        std::string text;
        bool mark;
        std::string rest;
    };
    const Case cases[] = {
        {"the mark", "\xEF\xBB\xBF" "10 2\n", true, "10 2\n"},
        {"only the mark", "\xEF\xBB\xBF", true, ""},
        {"the mark twice: one is taken", "\xEF\xBB\xBF\xEF\xBB\xBF" "x", true, "\xEF\xBB\xBF" "x"},
        {"no mark", "0\nSECTION\n", false, "0\nSECTION\n"},
        {"a Windows-1252 i with diaeresis", "\xEFgle\n", false, "\xEFgle\n"},
        {"two bytes of the mark", "\xEF\xBB" "x", false, "\xEF\xBB" "x"},
        {"the mark cut short at the end", "\xEF\xBB", false, "\xEF\xBB"},
        {"empty", "", false, ""},
    };
    const auto dir = tavo::test::freshDir("bom");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream text(c.text);
        EXPECT_EQ(tkl::SkipUtf8ByteOrderMark(text), c.mark);
        EXPECT_FALSE(text.fail());
        EXPECT_EQ(Rest(text), c.rest);
        tavo::test::writeFile(dir / "f.txt", c.text);
        std::ifstream file(dir / "f.txt", std::ios::binary);
        EXPECT_EQ(tkl::SkipUtf8ByteOrderMark(file), c.mark);
        EXPECT_EQ(Rest(file), c.rest);
    }
    std::istringstream failed("\xEF\xBB\xBF" "x");
    failed.setstate(std::ios::failbit);
    EXPECT_FALSE(tkl::SkipUtf8ByteOrderMark(failed));
}

}  // namespace
