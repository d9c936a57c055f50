// The golden-file comparison every test program shares (tests/support/GoldenFile.h),
// checked here in the lowest test program: where it reports a difference, that it
// writes the file under TAVO_UPDATE_GOLDEN=1 and says when the file is missing.
#include "tests/support/GoldenFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The message is compared whole, so its wording, line breaks and quoting are fixed here too; what
// only labels a failing case.
struct Difference {
    const char* what;
    std::string got;
    std::string want;
    std::string message;
};

TEST(GoldenFile, NamesTheFirstDifferenceWithTheLineOnBothSides) {
    const Difference cases[] = {
        {"a changed byte on the second line", "LINJE 1\nBREDDE 3.25\nSLUTT\n", "LINJE 1\nBREDDE 3.50\nSLUTT\n",
         "first difference at byte 17 (line 2)\n  got:      \"BREDDE 3.25\"\n  expected: \"BREDDE 3.50\""},
        {"output cut short", "TAVO 412\n", "TAVO 412\nSLUTT\n",
         "first difference at byte 9 (line 2): the output ends there, the golden file has 15 bytes\n"
         "  got:      \"\"\n  expected: \"SLUTT\""},
        {"output too long", "A\nB\n", "A\n",
         "first difference at byte 2 (line 2): the golden file ends there, the output has 4 bytes\n"
         "  got:      \"B\"\n  expected: \"\""},
        {"control and Windows-1252 bytes written as hex", "\xE6x\r\n", "\xE6y\r\n",
         "first difference at byte 1 (line 1)\n  got:      \"\\xE6x\\x0D\"\n  expected: \"\\xE6y\\x0D\""},
        {"a long line shows the 60 bytes before the difference", std::string(100, 'a') + "b", std::string(100, 'a') + "c",
         "first difference at byte 100 (line 1)\n  got:      \"" + std::string(60, 'a') + "b\"\n  expected: \"" +
             std::string(60, 'a') + "c\""},
    };
    for (const Difference& c : cases) EXPECT_EQ(tavo::test::describeFirstDifference(c.got, c.want), c.message) << c.what;
}

TEST(GoldenFile, ComparesWritesUnderTheUpdateSwitchAndReportsAMissingFile) {
    const auto golden = tavo::test::freshDir("golden-file") / "sub" / "out.txt";
    const char* before = std::getenv("TAVO_UPDATE_GOLDEN");
    // Copied because setenv and unsetenv may invalidate the text getenv points to; afterwards the
    // pointer only tells whether the variable was set.
    const std::string saved = before ? before : "";
    // With the switch on, the next call would write the file instead of reporting it missing.
    unsetenv("TAVO_UPDATE_GOLDEN");
    const auto missing = tavo::test::MatchesGoldenFile("x\n", golden);
    EXPECT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find("no golden file"), std::string::npos) << missing.message();

    // Nothing in this test makes the folder "sub", so the updating call has to create it along
    // with the file.
    setenv("TAVO_UPDATE_GOLDEN", "1", 1);
    EXPECT_TRUE(tavo::test::MatchesGoldenFile("x\n", golden));
    EXPECT_EQ(tavo::test::readFile(golden), "x\n");
    // Off again before the comparisons, or "y\n" would overwrite the golden file rather than
    // differ from it.
    unsetenv("TAVO_UPDATE_GOLDEN");

    EXPECT_TRUE(tavo::test::MatchesGoldenFile("x\n", golden));
    const auto differs = tavo::test::MatchesGoldenFile("y\n", golden);
    EXPECT_FALSE(differs);
    EXPECT_NE(std::string(differs.message()).find("first difference at byte 0 (line 1)"), std::string::npos)
        << differs.message();
    // A mismatch also leaves the output among the artifacts, under the golden file's own name
    // without its folder "sub".
    EXPECT_EQ(tavo::test::readFile(tavo::test::artifactDir() / "out.txt"), "y\n");
    if (before) setenv("TAVO_UPDATE_GOLDEN", saved.c_str(), 1);
}

}  // namespace
