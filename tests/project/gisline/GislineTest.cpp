// The GISLINE link: the application file's place, a table of ".gla" files read and
// rewritten (two attributes, "$" and "\" in the path, no attribute, unreadable,
// missing), the backup and atomic rewrite, and a running process found by name
// ignoring case.

#include "project/gisline/Gisline.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

TEST(GislineTest, ApplicationFileUnderTheDataFolder) {
    const fs::path fil = gisline::GiGislineApplikasjonsfil("GISLINE Kart");
    EXPECT_EQ(fil.filename(), "GISLINE Kart.gla");
    EXPECT_EQ(fil.parent_path().filename(), "Application");
    EXPECT_EQ(fil.parent_path().parent_path().filename(), "GISLINE");
    EXPECT_EQ(fil.parent_path().parent_path().parent_path().filename(), "Norkart");
    // No GISLINE here: reading fails quietly as the link's error.
    EXPECT_THROW(gisline::LesGislineProgramsti("GISLINE Kart"), gisline::Feil);
    EXPECT_THROW(gisline::SkrivGislineProgramsti("GISLINE Kart"), gisline::Feil);
}

TEST(GislineTest, TableOfApplicationFiles) {
    struct Tilfelle {
        const char* navn;
        std::string innhold;
        std::string lest;        // "!" : Feil
        std::string skrevet;     // after writing "C:\a$1\b" ("=" : unchanged)
    };
    const std::string sti = "C:\\a$1\\b";
    const Tilfelle tilfeller[] = {
        {"to", "<A TavoPath=\"x.exe\" B=\"1\"/>\r\n<C TavoPath=\"y\"/>",
         "x.exe", "<A TavoPath=\"" + sti + "\" B=\"1\"/>\r\n<C TavoPath=\"" + sti + "\"/>"},
        {"spesielle", "TavoPath=\"D:\\Program $& \\1\\tavo.exe\"", "D:\\Program $& \\1\\tavo.exe",
         "TavoPath=\"" + sti + "\""},
        {"tom", "TavoPath=\"\"", "", "TavoPath=\"" + sti + "\""},
        {"over linjer", "TavoPath=\"a\nb\"", "a\nb", "TavoPath=\"" + sti + "\""},
        {"ingen", "<A Path=\"x\"/>", "!", "="},
        {"uavsluttet", "TavoPath=\"x", "!", "="},
        {"tom fil", "", "!", "="},
    };
    const fs::path mappe = tavo::test::freshDir("gla");
    for (const auto& t : tilfeller) {
        const fs::path fil = mappe / (std::string(t.navn) + ".gla");
        tavo::test::writeFile(fil, t.innhold);
        if (t.lest == "!") {
            EXPECT_THROW(gisline::LesProgramsti(fil), gisline::Feil) << t.navn;
        } else {
            EXPECT_EQ(gisline::LesProgramsti(fil), t.lest) << t.navn;
        }
        const bool skrevet = gisline::SkrivProgramsti(fil, sti);
        EXPECT_EQ(skrevet, t.skrevet != "=") << t.navn;
        EXPECT_EQ(tavo::test::readFile(fil), t.skrevet == "=" ? t.innhold : t.skrevet) << t.navn;
        fs::path kopi = fil;
        kopi += ".bak";
        EXPECT_EQ(fs::exists(kopi), skrevet) << t.navn;
        if (skrevet) {
            EXPECT_EQ(tavo::test::readFile(kopi), t.innhold);
        }
    }
    // Unreadable: a folder in the file's place, and a missing file.
    fs::create_directory(mappe / "mappe.gla");
    EXPECT_THROW(gisline::LesProgramsti(mappe / "mappe.gla"), gisline::Feil);
    EXPECT_THROW(gisline::SkrivProgramsti(mappe / "mappe.gla", sti), gisline::Feil);
    EXPECT_THROW(gisline::LesProgramsti(mappe / "mangler.gla"), gisline::Feil);
}

TEST(GislineTest, RecordsThisProgramsPath) {
    const fs::path fil = gisline::GiGislineApplikasjonsfil("GISLINE Kart");
    fs::create_directories(fil.parent_path());
    tavo::test::writeFile(fil, "<App TavoPath=\"C:\\Tavo\\tavo.exe\"/>");
    EXPECT_EQ(gisline::LesGislineProgramsti("GISLINE Kart"), fs::path("C:\\Tavo\\tavo.exe"));
    gisline::SkrivGislineProgramsti("GISLINE Kart");
    EXPECT_TRUE(gisline::ErSammeFil(gisline::LesGislineProgramsti("GISLINE Kart"), "/proc/self/exe"));
    fs::remove(fil);
    fs::path kopi = fil;
    kopi += ".bak";
    fs::remove(kopi);
}

TEST(GislineTest, FileIdentity) {
    const fs::path mappe = tavo::test::freshDir("identitet");
    tavo::test::writeFile(mappe / "a", "x");
    fs::create_hard_link(mappe / "a", mappe / "b");
    tavo::test::writeFile(mappe / "c", "x");
    EXPECT_TRUE(gisline::ErSammeFil(mappe / "a", mappe / "b"));
    EXPECT_TRUE(gisline::ErSammeFil(mappe / "a", mappe / "." / "a"));
    EXPECT_FALSE(gisline::ErSammeFil(mappe / "a", mappe / "c"));
    EXPECT_FALSE(gisline::ErSammeFil(mappe / "a", mappe / "mangler"));
}

TEST(GislineTest, ARunningProcessIsFoundByNameIgnoringCase) {
    const fs::path mappe = tavo::test::freshDir("prosess");
    const fs::path program = mappe / "gisline.EXE";
    fs::copy_file("/bin/sleep", program);
    fs::permissions(program, fs::perms::owner_all);
    EXPECT_EQ(gisline::FinnProsess("GISLINE.exe"), 0);
    EXPECT_FALSE(gisline::GislineKjoerer());
    pid_t pid = 0;
    const std::string sti = program.string();
    char* argv[] = {const_cast<char*>(sti.c_str()), const_cast<char*>("30"), nullptr};
    ASSERT_EQ(posix_spawn(&pid, sti.c_str(), nullptr, nullptr, argv, environ), 0);
    // The name is set by exec; wait until the child has it (no fixed sleep).
    pid_t funnet = 0;
    for (int i = 0; i < 100000 && funnet == 0; ++i) funnet = gisline::FinnProsess("GISLINE.exe");
    EXPECT_EQ(funnet, pid);
    EXPECT_TRUE(gisline::GislineKjoerer());
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(gisline::FinnProsess("GISLINE.exe"), 0);
    // A process file system that cannot be listed is the system's error.
    EXPECT_THROW(gisline::FinnProsess("x", mappe / "mangler"), std::exception);
}

}  // namespace
