#include "ui/presets/Oppsett.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "tests/support/TestEnvironment.h"
#include "ui/draw/Penn.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class OppsettTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = tavo::test::homeDir() / ("oppsett-" + std::to_string(++counter_));
        fs::remove_all(root_);
        program_ = root_ / "program" / "Oppsett";
        user_ = root_ / "user" / "Oppsett";
        fs::create_directories(program_);
        Oppsett::SettMapper(program_, user_);
    }
    void TearDown() override { fs::remove_all(root_); }

    void touch(const fs::path& p, const std::string& text = "") { tavo::test::writeFile(p, text); }

    fs::path root_, program_, user_;
    static inline int counter_ = 0;
};

TEST_F(OppsettTest, FolderIsCopiedFromTheProgramOnFirstUse) {
    Oppsett::SettMapper(program_, user_);
    touch(program_ / "Plan.PENN", "x");
    ASSERT_FALSE(fs::exists(user_));
    EXPECT_EQ(Oppsett::GiMappe(), user_);
    EXPECT_TRUE(fs::exists(user_ / "Plan.PENN"));
    // Found once: a later change of the program's folder is not copied again.
    touch(program_ / "Ny.PENN", "x");
    Oppsett::GlemMappe();
    EXPECT_EQ(Oppsett::GiMappe(), user_);
    EXPECT_FALSE(fs::exists(user_ / "Ny.PENN"));
}

TEST_F(OppsettTest, UserFolderThatCannotBeMadeLeavesTheProgramFolder) {
    platform::ScriptedMessageBoxes boxes;
    touch(root_ / "blocker", "a file where a folder should be");
    Oppsett::SettMapper(program_, root_ / "blocker" / "Oppsett");
    EXPECT_EQ(Oppsett::GiMappe(), program_);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // The folder, the cause in the user's words and what is lost.
    EXPECT_EQ(boxes.Shown()[0].text, "Oppsettmappen " + platform::fromUtf8((root_ / "blocker" / "Oppsett").string()) +
                                         " kan ikke lages: en del av stien er en fil, ikke en mappe.\n"
                                         "Programmets egne oppsett brukes, og nye oppsett kan ikke lagres.");
}

// The first copy breaks off half-way (here at an entry that cannot be copied, as a
// full disk would stop it): no half-filled folder is left for the next start to
// take for the user's presets, the failure is reported, and the program's presets
// serve meanwhile. The next start copies again.
TEST_F(OppsettTest, FirstCopyThatBreaksOffLeavesNoHalfFolder) {
    platform::ScriptedMessageBoxes boxes;
    for (const char* name : {"A.PENN", "B.PENN", "C.PENN", "Z.PENN"}) touch(program_ / name, "x");
    ASSERT_EQ(::mkfifo((program_ / "M.PENN").c_str(), 0600), 0);
    EXPECT_EQ(Oppsett::GiMappe(), program_);
    EXPECT_FALSE(fs::exists(user_));
    EXPECT_TRUE(fs::is_empty(user_.parent_path()));  // no temporary folder left either
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].text.find("kan ikke lages"), std::string::npos) << boxes.Shown()[0].text;

    fs::remove(program_ / "M.PENN");
    Oppsett::GlemMappe();
    EXPECT_EQ(Oppsett::GiMappe(), user_);
    for (const char* name : {"A.PENN", "B.PENN", "C.PENN", "Z.PENN"}) EXPECT_TRUE(fs::exists(user_ / name)) << name;
    EXPECT_EQ(std::distance(fs::directory_iterator(user_.parent_path()), fs::directory_iterator()), 1);
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

// A rename never replaces what is at the new name, even what the check before it
// cannot see: a link that leads nowhere, or a file made in between.
TEST_F(OppsettTest, RenameNeverReplacesWhatIsThere) {
    Penn pen;
    Oppsett::Lagre("A", pen);
    fs::create_symlink(user_ / "nowhere", user_ / "B.PENN");
    try {
        Oppsett::GiNyttNavn("A", "B", "PENN");
        ADD_FAILURE() << "renamed over B";
    } catch (const Oppsett::Feil& e) {
        EXPECT_STREQ(e.what(), "Oppsett med samme navn finnes allerede.");
    }
    EXPECT_TRUE(fs::is_symlink(user_ / "B.PENN"));
    EXPECT_TRUE(fs::is_regular_file(user_ / "A.PENN"));
    Oppsett::GiNyttNavn("A", "C", "PENN");
    EXPECT_TRUE(fs::is_regular_file(user_ / "C.PENN"));
    EXPECT_FALSE(fs::exists(user_ / "A.PENN"));
}

TEST_F(OppsettTest, SaveAndOpenRoundTrip) {
    Penn pen(3, platform::RGB(10, 20, 30), 7);
    Oppsett::Lagre("Plan", pen);
    EXPECT_TRUE(fs::exists(user_ / "Plan.PENN"));
    Penn read;
    ASSERT_TRUE(Oppsett::Aapne("Plan", read));
    EXPECT_EQ(read, pen);
    // Writing what was read gives the same bytes.
    const std::string first = tavo::test::readFile(user_ / "Plan.PENN");
    Oppsett::Lagre("Plan", read);
    EXPECT_EQ(tavo::test::readFile(user_ / "Plan.PENN"), first);
}

TEST_F(OppsettTest, DamagedPresetLeavesTheObjectUnchanged) {
    Penn pen(1, platform::RGB(1, 2, 3), 9);
    Oppsett::Lagre("Heil", pen);
    const std::string full = tavo::test::readFile(user_ / "Heil.PENN");
    touch(user_ / "Halv.PENN", full.substr(0, full.size() / 2));
    touch(user_ / "Feil.PENN", "FYLL 2\n0 0 0 0\n");
    Penn target(2, platform::RGB(9, 9, 9), 4);
    const Penn before = target;
    EXPECT_FALSE(Oppsett::Aapne("Halv", target));
    EXPECT_EQ(target, before);
    EXPECT_FALSE(Oppsett::Aapne("Feil", target));
    EXPECT_EQ(target, before);
    EXPECT_FALSE(Oppsett::Aapne("Mangler", target));
    EXPECT_EQ(target, before);
}

// A preset is read back as Aapne reads it before it replaces the one there: a pen whose
// width the reader refuses is refused in words naming the preset and the value, and
// the file stays byte for byte as it was.
TEST_F(OppsettTest, APresetTheOpenWouldRefuseIsNotSaved) {
    Oppsett::Lagre("A", Penn(1, platform::RGB(1, 2, 3), 7));
    const std::string foer = tavo::test::readFile(user_ / "A.PENN");
    try {
        Oppsett::Lagre("A", Penn(1, platform::RGB(1, 2, 3), -5));
        FAIL() << "saved";
    } catch (const Oppsett::Feil& e) {
        const std::string tekst = e.what();
        EXPECT_EQ(tekst.rfind("Oppsettet \xAB" "A\xBB kan ikke skrives slik", 0), 0u) << tekst;
        EXPECT_NE(tekst.find("-0.5"), std::string::npos) << tekst;
    }
    EXPECT_EQ(tavo::test::readFile(user_ / "A.PENN"), foer);
    EXPECT_EQ(std::distance(fs::directory_iterator(user_), fs::directory_iterator()), 1);
}

// The order of the presets is read back before it replaces the order there: a name
// that would not come back as itself (one with a line break) keeps the old order.
TEST_F(OppsettTest, AnOrderThatWouldNotReadBackIsNotWritten) {
    fs::create_directories(user_);
    touch(user_ / "a.GVES", "x");
    touch(user_ / "b\nc.GVES", "x");
    touch(user_ / "GVES.rang", "a\r\n");
    EXPECT_FALSE(Oppsett::MerkBrukt("b\nc", "GVES"));
    EXPECT_EQ(tavo::test::readFile(user_ / "GVES.rang"), "a\r\n");
    touch(user_ / "d.GVES", "x");
    fs::remove(user_ / "b\nc.GVES");
    EXPECT_TRUE(Oppsett::MerkBrukt("d", "GVES"));
    EXPECT_EQ(tavo::test::readFile(user_ / "GVES.rang"), "d\r\na\r\n");
}

TEST_F(OppsettTest, StandardIsSavedButNeverListed) {
    Penn pen(0, platform::RGB(1, 1, 1), 2);
    Oppsett::LagreStandard(pen);
    Oppsett::LagreStandard(pen);
    Oppsett::Lagre("A", pen);
    EXPECT_TRUE(fs::exists(user_ / "__STANDARD__.PENN"));
    EXPECT_EQ(Oppsett::GiNavn("PENN"), std::vector<std::string>{"A"});
    Penn read;
    EXPECT_TRUE(Oppsett::AapneStandard(read));
    EXPECT_EQ(read, pen);
}

TEST_F(OppsettTest, OrderOfPresets) {
    struct Case {
        std::vector<std::string> files;
        std::string orderFile;  // empty: none
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{"B.GVES", "a.GVES", "C.GVES"}, "", {"B", "C", "a"}},
        {{"a.GVES", "B.GVES", "C.GVES"}, "a\r\nB\r\n", {"C", "a", "B"}},
        // A line without a preset is dropped; the last line needs no line end.
        {{"a.GVES", "B.GVES"}, "gone\nB\na", {"B", "a"}},
        // Case and spaces count in the order file; the extension's case does not.
        {{"Plan.gves", "x.GVES", "y.PENN"}, "plan\n x\nPlan\n", {"x", "Plan"}},
    };
    for (const Case& c : cases) {
        fs::remove_all(user_);
        fs::create_directories(user_);
        Oppsett::SettMapper(program_, user_);
        for (const auto& f : c.files) touch(user_ / f, "x");
        if (!c.orderFile.empty()) touch(user_ / "GVES.rang", c.orderFile);
        EXPECT_EQ(Oppsett::GiNavn("GVES"), c.expected) << c.orderFile;
    }
}

TEST_F(OppsettTest, FolderNamedLikeAPresetIsNoPreset) {
    fs::create_directories(user_ / "Plan.GVES");
    touch(user_ / "Kart.GVES", "x");
    EXPECT_EQ(Oppsett::GiNavn("GVES"), std::vector<std::string>{"Kart"});
}

TEST_F(OppsettTest, UsedPresetMovesToTheFrontAndDeletedOnesDisappear) {
    fs::create_directories(user_);
    for (const char* f : {"a.GVES", "b.GVES", "c.GVES", "d.GVES", "e.GVES", "f.GVES", "g.GVES", "h.GVES", "i.GVES"})
        touch(user_ / f, "x");
    EXPECT_EQ(Oppsett::GiNavn("GVES", 7).size(), 7u);
    ASSERT_TRUE(Oppsett::MerkBrukt("c", "GVES"));
    EXPECT_EQ(Oppsett::GiNavn("GVES", 2), (std::vector<std::string>{"c", "a"}));
    ASSERT_TRUE(Oppsett::MerkBrukt("a", "GVES"));
    EXPECT_EQ(tavo::test::readFile(user_ / "GVES.rang").substr(0, 9), "a\r\nc\r\nb\r\n");
    Oppsett::Slett("a", "GVES");
    Oppsett::GiNyttNavn("c", "z", "GVES");
    // The renamed preset counts as new and comes first; the old lines are ignored.
    EXPECT_EQ(Oppsett::GiNavn("GVES"), (std::vector<std::string>{"z", "b", "d", "e", "f", "g", "h", "i"}));
    ASSERT_TRUE(Oppsett::MerkBrukt("b", "GVES"));
    EXPECT_EQ(tavo::test::readFile(user_ / "GVES.rang"), "b\r\nz\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\n");
}

TEST_F(OppsettTest, FailuresAreReported) {
    Penn pen;
    fs::create_directories(user_);
    EXPECT_THROW(Oppsett::Slett("Mangler", "PENN"), Oppsett::Feil);
    Oppsett::Lagre("A", pen);
    Oppsett::Lagre("B", pen);
    EXPECT_THROW(Oppsett::GiNyttNavn("A", "B", "PENN"), Oppsett::Feil);
    EXPECT_THROW(Oppsett::GiNyttNavn("A", "a:b", "PENN"), Oppsett::Feil);
    EXPECT_TRUE(fs::exists(user_ / "A.PENN"));
    // A folder where the preset file should be cannot be replaced.
    fs::create_directories(user_ / "C.PENN" / "inside");
    EXPECT_THROW(Oppsett::Lagre("C", pen), Oppsett::Feil);
    // Nor is an empty folder of a preset's name deleted as if it were one.
    fs::create_directories(user_ / "E.PENN");
    EXPECT_THROW(Oppsett::Slett("E", "PENN"), Oppsett::Feil);
    EXPECT_TRUE(fs::is_directory(user_ / "E.PENN"));
}

TEST_F(OppsettTest, NamesAreCheckedAndTrimmed) {
    EXPECT_EQ(Oppsett::Trim("  Plan 1 \t"), "Plan 1");
    EXPECT_EQ(Oppsett::Trim("   "), "");
    EXPECT_TRUE(Oppsett::GyldigNavn("Plan 1"));
    EXPECT_TRUE(Oppsett::GyldigNavn("Æøå"));
    for (const char* bad : {"", "a:b", "a/b", "a\\b", "a*", "a?", "a\"", "<a", "a>", "a|b", "__STANDARD__"})
        EXPECT_FALSE(Oppsett::GyldigNavn(bad)) << bad;
}

}  // namespace
