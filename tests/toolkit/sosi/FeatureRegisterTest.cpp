/*
 * Checks how a feature register file is found, read and queried in both directions between names
 * and codes. The fixture gives a test its own folder, where it writes small register files that
 * are then read back through FeatureRegister or chosen by get_register_filename. What matters for
 * the choice is which files exist, so a test must write them before it asks. The last test leaves
 * the fixture aside and reads the registers in the source tree.
 */
#include "toolkit/sosi/FeatureRegister.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace fs = std::filesystem;
using tkl::sosi::FeatureRegister;

class FeatureRegisterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the test alone, without its suite, so a test of the same name
        // in another suite using this scheme would share it.
        folder_ = tavo::test::homeDir() / ("register-" + std::string(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Files left by an earlier run must go first: a leftover 4.0 register would make the
        // lookup in ChoosesOwnFileOrFallback succeed where it must throw.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    // Builds the path with RegisterFileName, the same function the expected values use. Calls with
    // the same version write to the same path, so read a register before writing the next text.
    fs::path write(const std::string& version, const std::string& text) {
        const fs::path path = tkl::sosi::RegisterFileName(folder_, version);
        tavo::test::writeFile(path, text);
        return path;
    }
    fs::path folder_;
};

TEST_F(FeatureRegisterTest, LooksUpBothWaysAndKeepsFirstOfDuplicates) {
    // Same code twice: the second entry is ignored entirely. Same name twice: the
    // name keeps its first code and the second code gets no name.
    const auto path = write("4.0",
                            "H\xF8ydekurve 5001\r\n"
                            "Vegkant\t7001\n\n"
                            "Bygning 7001\n"
                            "Vegkant 7002\n"
                            "  Gjerde   3011  \n");
    // The text mixes CRLF, a tab, a blank line and padding around the fields; none of these may
    // end up in a name or code.
    const FeatureRegister reg(path);
    EXPECT_EQ(reg.GetCode("H\xF8ydekurve"), 5001);
    EXPECT_EQ(reg.GetCode("Vegkant"), 7001);
    EXPECT_EQ(reg.GetCode("Gjerde"), 3011);
    // Code 7001 already belongs to Vegkant, so the whole Bygning entry is dropped and its name
    // gives 0, the answer for an unknown name.
    EXPECT_EQ(reg.GetCode("Bygning"), 0);
    // Names are matched with case.
    EXPECT_EQ(reg.GetCode("vegkant"), 0);
    EXPECT_EQ(reg.GetName(7001), "Vegkant");
    EXPECT_EQ(reg.GetName(7002), "");
    EXPECT_EQ(reg.GetName(5001), "H\xF8ydekurve");
    EXPECT_EQ(reg.GetName(1234), "");
    EXPECT_EQ(reg.FileName(), path);
}

TEST_F(FeatureRegisterTest, KeepsLastEntryWithoutFinalLineEnd) {
    EXPECT_EQ(FeatureRegister(write("3.4", "A 1\nB 2")).GetCode("B"), 2);
    EXPECT_EQ(FeatureRegister(write("3.4", "A 1\nB 2\n")).GetCode("B"), 2);
    // A name without a code at the end is no entry, and no error.
    const FeatureRegister dangling(write("3.4", "A 1\nB"));
    EXPECT_EQ(dangling.GetCode("A"), 1);
    EXPECT_EQ(dangling.GetCode("B"), 0);
    EXPECT_EQ(FeatureRegister(write("3.4", "")).Size(), 0u);
}

TEST_F(FeatureRegisterTest, RefusesCodesThatAreNoNumbersAndMissingFiles) {
    // A code is the whole of its field: "1x", "1.0" and "1,5" are none.
    for (const char* text : {"A 1\nB C\n", "A x", "A +", "A 99999999999\n", "A 1 B -", "A 1x\n", "A 1\nB 2.0\n",
                             "A 1,5\n", "A 1\nB 7001x"}) {
        SCOPED_TRACE(text);
        try {
            FeatureRegister reg(write("3.4", text));
            // FAIL returns from the test function, so the first text accepted without an error
            // also ends the loop and skips the missing-file check below.
            FAIL() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "tkl::sosi::FeatureRegister::FeatureRegister: Lesefeil i temakodefilen!");
        }
    }
    try {
        FeatureRegister reg(folder_ / "missing.txt");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "tkl::sosi::FeatureRegister::FeatureRegister: Kan ikke åpne temakodefilen!");
    }
}

TEST(FeatureCodeText, PadsToFourDigits) {
    // Four digits is a minimum width: 12 gains two zeros, while 12345 keeps all five digits.
    EXPECT_EQ(tkl::sosi::FormatFeatureCode(0), "0000");
    EXPECT_EQ(tkl::sosi::FormatFeatureCode(12), "0012");
    EXPECT_EQ(tkl::sosi::FormatFeatureCode(5001), "5001");
    EXPECT_EQ(tkl::sosi::FormatFeatureCode(12345), "12345");
}

TEST(FeatureRegisterVersion, ParsesMajorAndMinor) {
    using P = std::pair<unsigned, unsigned>;
    EXPECT_EQ(tkl::sosi::ParseVersion("4.0"), P(4, 0));
    EXPECT_EQ(tkl::sosi::ParseVersion(" 3 . 4"), P(3, 4));
    EXPECT_EQ(tkl::sosi::ParseVersion("4,5"), P(4, 5));
    EXPECT_EQ(tkl::sosi::ParseVersion("5"), P(5, 0));
    // An unreadable minor part counts as 0 and keeps the major, whereas text without a leading
    // number gives 0 for both.
    EXPECT_EQ(tkl::sosi::ParseVersion("4.x"), P(4, 0));
    EXPECT_EQ(tkl::sosi::ParseVersion("abc"), P(0, 0));
    EXPECT_EQ(tkl::sosi::ParseVersion(""), P(0, 0));
}

TEST_F(FeatureRegisterTest, ChoosesOwnFileOrFallback) {
    write("3.4", "A 1\n");
    write("4.1", "A 1\n");
    write("4.5", "A 1\n");
    // Text a file could hold that is no version the program knows never becomes
    // part of a path, even when such a file exists.
    write("9.9", "A 1\n");
    tavo::test::writeFile(folder_ / "Temakoder SOSI x.txt", "A 1\n");

    // Known versions with a file get their own, as 4.5 does. Otherwise the parsed number decides:
    // 3.0 and 2.2 fall to 3.4, while 4.2, 5.0 and 9.9 fall to 4.1. Text that parses as 0.0 also
    // lands on 3.4, and "4.1/../4.5" counts as 4.1 because only its leading number is used.
    const struct {
        const char* version;
        const char* chosen;
    } cases[] = {
        {"3.4", "3.4"}, {"3.0", "3.4"}, {"2.2", "3.4"}, {"abc", "3.4"}, {"", "3.4"},
        {"4.5", "4.5"}, {"5.0", "4.1"}, {"4.2", "4.1"}, {"9.9", "4.1"}, {"x", "3.4"},
        {"../../../etc/passwd", "3.4"}, {"4.1/../4.5", "4.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(tkl::sosi::get_register_filename(folder_, c.version),
                  tkl::sosi::RegisterFileName(folder_, c.chosen));
    }
    // 4.0 has a file of its own in the fallbacks; without it nothing is found.
    try {
        tkl::sosi::get_register_filename(folder_, "4.0");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "tkl::sosi::get_register_filename: Finner ikke temakodefilen!");
    }
}

TEST(FeatureRegisterShipped, EverySupportedVersionHasARegister) {
    const fs::path folder = fs::path(TAVO_SOURCE_DIR) / "resources" / "sosi";
    for (const char* version : {"3.4", "4.0", "4.1"}) {
        SCOPED_TRACE(version);
        const FeatureRegister reg(tkl::sosi::get_register_filename(folder, version));
        EXPECT_EQ(reg.GetCode("H\xF8ydekurve"), 5001);
        EXPECT_EQ(reg.GetName(7001), "Vegkant");
        // A lower bound, not an exact count, lets the registers differ in length.
        EXPECT_GT(reg.Size(), 20u);
    }
}

}  // namespace
