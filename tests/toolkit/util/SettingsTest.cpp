/*
 * Reads and writes settings in an ini file through a profile, which joins a file with a section.
 * Section and key names may be given as string ids, which are looked up in the string table, so a
 * missing text throws before a default can be used. Each test starts without the file, writes
 * through the profile and checks either the value read back or the raw bytes on disk.
 */
#include "toolkit/util/Settings.h"

#include "toolkit/help/SystemError.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using tavo::test::readFile;
using tavo::test::writeFile;

namespace {

// Test strings (resources/strings/zz-test.nb.txt): 65006 "Testseksjon", 65007 "Tall",
// 65008 "Tekst", 65009 "Høyde"; 65010 has no text.
constexpr int kSection = 65006, kTall = 65007, kTekst = 65008, kHoeyde = 65009, kMissing = 65010;

class SettingsTest : public ::testing::Test {
protected:
    // A file left by an interrupted run would otherwise supply values where the tests expect
    // defaults.
    void SetUp() override {
        ini = tavo::test::homeDir() / "settings-test.ini";
        fs::remove(ini);
    }
    void TearDown() override { fs::remove(ini); }
    fs::path ini;
};

TEST_F(SettingsTest, KeysAndSectionsByStringId) {
    const auto p = tkl::owl::CreateProfile(kSection, ini);
    EXPECT_EQ(p.section(), "Testseksjon");
    EXPECT_EQ(tkl::owl::ReadProfileInt(p, kTall, 7), 7);
    EXPECT_EQ(tkl::owl::ReadProfileString(p, kTekst, "std"), "std");
    ASSERT_TRUE(tkl::owl::WriteProfileInt(p, kTall, 12));
    ASSERT_TRUE(tkl::owl::WriteProfileString(p, kTekst, "\xE6\xF8\xE5"));
    ASSERT_TRUE(tkl::owl::WriteProfileDouble(p, kHoeyde, 12.5));
    // Keys stand in the order they were first written, and both names and values are Windows-1252
    // bytes.
    EXPECT_EQ(readFile(ini), "[Testseksjon]\nTall=12\nTekst=\xE6\xF8\xE5\nH\xF8yde=12.5\n");
    EXPECT_EQ(tkl::owl::ReadProfileInt(p, kTall, 7), 12);
    EXPECT_EQ(tkl::owl::ReadProfileString(p, kTekst, ""), "\xE6\xF8\xE5");
    EXPECT_DOUBLE_EQ(tkl::owl::ReadProfileDouble(p, kHoeyde, 0), 12.5);

    // The default covers a key absent from the file, not an id without text: that throws for
    // reading, writing and creating alike.
    EXPECT_THROW(tkl::owl::ReadProfileInt(p, kMissing, 0), tkl::LastError);
    EXPECT_THROW(tkl::owl::WriteProfileInt(p, kMissing, 0), tkl::LastError);
    EXPECT_THROW(tkl::owl::CreateProfile(kMissing, ini), tkl::LastError);
}

// Fifteen significant digits hide the binary remainder of 0.1, and trailing zeros are dropped, so
// -2.0 is written as "-2".
TEST_F(SettingsTest, DoublesAreWrittenWithFifteenDigits) {
    const auto p = tkl::owl::CreateProfile(kSection, ini);
    struct Case { double value; const char* text; };
    for (const Case c : {Case{0.1, "0.1"}, Case{1.0 / 3.0, "0.333333333333333"}, Case{1e20, "1e+20"},
                         Case{-2.0, "-2"}, Case{1e-7, "1e-07"}}) {
        ASSERT_TRUE(tkl::owl::WriteProfileDouble(p, "D", c.value));
        EXPECT_EQ(p.GetString("D"), c.text);
    }
}

TEST_F(SettingsTest, DoublesAreReadWithDecimalComma) {
    const auto p = tkl::owl::CreateProfile(kSection, ini);
    struct Case { const char* entry; double expected; };
    const Case cases[] = {
        {"1,5", 1.5}, {"1.5", 1.5}, {" -0,25 m", -0.25}, {"1.2.3", 1.2},
        {"abc", 99.0}, {"", 99.0}, {"1e3", 1000.0},
        // No number: the default, never a non-finite value; hexadecimal reads its 0.
        {"nan", 99.0}, {"inf", 99.0}, {"-Infinity", 99.0}, {"1e999", 99.0}, {"0x10", 0.0},
    };
    // The entry is written as raw text, so the reader meets forms that WriteProfileDouble would
    // not produce. It takes the number at the start and leaves the rest: " -0,25 m" gives -0.25.
    for (const Case& c : cases) {
        ASSERT_TRUE(p.WriteString("D", c.entry));
        EXPECT_DOUBLE_EQ(tkl::owl::ReadProfileDouble(p, "D", 99.0), c.expected) << c.entry;
    }
    EXPECT_DOUBLE_EQ(tkl::owl::ReadProfileDouble(p, "Mangler", 3.5), 3.5);
}

TEST_F(SettingsTest, FailedWriteIsReported) {
    writeFile(ini, "[Testseksjon]\nTall=1\n");
    fs::permissions(ini, fs::perms::owner_read, fs::perm_options::replace);
    const auto p = tkl::owl::CreateProfile(kSection, ini);
    // Cleared so that an older error code cannot pass for the one the failed write leaves;
    // ThrowLastError must follow before other calls change it.
    errno = 0;
    EXPECT_FALSE(tkl::owl::WriteProfileInt(p, kTall, 2));
    try {
        tkl::ThrowLastError();
    } catch (const tkl::LastError& e) {
        EXPECT_EQ(e.Code(), EACCES);
    }
    fs::permissions(ini, fs::perms::owner_write, fs::perm_options::add);
    // The refused write must leave the old value in place, not an emptied or half-written file.
    EXPECT_EQ(tkl::owl::ReadProfileInt(p, kTall, 0), 1);
}

}  // namespace
