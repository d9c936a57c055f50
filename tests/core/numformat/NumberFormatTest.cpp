/*
 * Checks the number formats kept in an ini file and the global holder that hands them out. Each
 * test builds its own NumberFormatSettings over a path in the test home directory. HentTallFormat
 * finds the settings only through TallFormatForvalter, so Install must come before it. The holder
 * is global state, which is why the fixture clears it after each test.
 */
#include "core/numformat/TallFormat.h"

#include "platform/Profile.h"
#include "tests/support/TestEnvironment.h"
#include "toolkit/help/SystemError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class NumberFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tavo::test::homeDir() / "numformat";
        fs::create_directories(dir);
        ini = dir / "tavowin.ini";
        // A file left by an earlier test would supply its own values where the defaults are
        // expected.
        fs::remove(ini);
    }
    void TearDown() override {
        TallFormatForvalter::Install(nullptr);
        // One test makes the file read-only. The right to write is given back because the next
        // test uses the same path.
        if (fs::exists(ini)) fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
    }
    fs::path dir;
    fs::path ini;
};

TEST_F(NumberFormatTest, DefaultsWithoutSettings) {
    NumberFormatSettings settings(ini);
    TallFormatForvalter::Install(&settings);
    const TallFormat expected[] = {{7, 2}, {7, 2}, {7, 3}, {8, 2}, {8, 3}, {11, 3}, {8, 1},
                                   {9, 2}, {8, 2}, {10, 3}, {8, 2}, {8, 4}, {6, 1}, {7, 3}};
    for (unsigned kind = 0; kind < kNumberFormatKinds; ++kind)
        EXPECT_EQ(*HentTallFormat(kind), expected[kind]) << "kind " << kind;
    // Only entry 5 of the table has width 11, so this ties the name Koordinat to its index.
    EXPECT_EQ(HentTallFormat(Koordinat)->Bredde, 11);
    EXPECT_EQ(HentTallFormat(Tverrfall)->Desimaler, 1);
    EXPECT_FALSE(fs::exists(ini));  // reading writes nothing
}

TEST_F(NumberFormatTest, ChangeIsWrittenAndSeenThroughOldPointer) {
    NumberFormatSettings settings(ini);
    TallFormatForvalter::Install(&settings);
    // Fetched before the change on purpose: a new format must be stored in place, since callers
    // may keep the pointer.
    TallFormat* before = HentTallFormat(Profilnummer);
    settings.SettTallFormat(Profilnummer, {12, 3});
    EXPECT_EQ(platform::Profile("Alternativer", ini).GetString("ProfilnummerFormat"), "12 3");
    EXPECT_EQ(*before, (TallFormat{12, 3}));
    NumberFormatSettings reread(ini);
    EXPECT_EQ(*reread.GiTallFormat(Profilnummer), (TallFormat{12, 3}));
    EXPECT_EQ(*reread.GiTallFormat(Avstand), (TallFormat{7, 2}));
}

TEST_F(NumberFormatTest, SettingsValuesAreReadLeniently) {
    const struct {
        const char* value;
        TallFormat expected;
    } cases[] = {
        {"12", {12, 0}},      // a width alone
        {" 5\t4 junk", {5, 4}},
        {"x 3", {0, 0}},      // a failing part zeroes everything after it
        {"6 y", {6, 0}},
        {"-3 2", {0, 0}},
        {"   ", {7, 3}},      // blank counts as empty: the default
    };
    int n = 0;
    for (const auto& c : cases) {
        // As a person may have typed it in the file (the store would quote a blank
        // value), each in a file of its own.
        const fs::path fil = ini.parent_path() / ("lenient-" + std::to_string(++n) + ".ini");
        tavo::test::writeFile(fil, std::string("[Alternativer]\nHellingFormat=") + c.value + "\n");
        NumberFormatSettings settings(fil);
        EXPECT_EQ(*settings.GiTallFormat(Helling), c.expected) << '"' << c.value << '"';
    }
}

TEST_F(NumberFormatTest, FailedWriteThrowsWithFormatChanged) {
    NumberFormatSettings settings(ini);
    // The file must exist before its rights can be taken away.
    ASSERT_TRUE(platform::Profile("Alternativer", ini).WriteString("DybdeFormat", "7 2"));
    fs::permissions(ini, fs::perms::owner_read);  // a read-only settings file
    EXPECT_THROW(settings.SettTallFormat(Dybde, {9, 4}), tkl::LastError);
    // The new format stays in memory after the failed write; nothing rolls it back.
    EXPECT_EQ(*settings.GiTallFormat(Dybde), (TallFormat{9, 4}));
}

TEST_F(NumberFormatTest, StreamManipulatorAndMissingHolder) {
    std::ostringstream out;
    // The manipulator must override a notation already set on the stream. 3.142 has five
    // characters, so width 8 puts three blanks before it.
    out.setf(std::ios::scientific, std::ios::floatfield);
    SettTallFormat(out, {8, 3}) << 3.14159;
    EXPECT_EQ(out.str(), "   3.142");
    EXPECT_THROW(HentTallFormat(0), std::logic_error);
    NumberFormatSettings settings(ini);
    TallFormatForvalter::Install(&settings);
    // There are 14 formats, numbered 0 to 13, so 14 is the first index outside.
    EXPECT_THROW(HentTallFormat(14), std::out_of_range);
}

}  // namespace
