// The stamp that tells a file another program wrote since this one read it, and the
// mark a second copy of the program sees on a file that is open.

#include "platform/FileGuard.h"
#include "platform/Paths.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

// What another program may do to a file after the stamp was taken, and whether the
// stamp sees it. The file's time lies an hour ahead where a change must be found
// by its contents (the clock cannot tell the writes apart), and years back where it
// is old enough for its time to tell.
TEST(FileStamp, SeesWhatAnotherProgramDidToTheFile) {
    struct Tilfelle {
        const char* navn;
        bool gammel;  // the file's time years back
        std::function<void(const fs::path&)> gjoer;
        bool endret;
    };
    const auto tidAv = [](const fs::path& f) { return fs::last_write_time(f); };
    const Tilfelle tilfeller[] = {
        {"nothing", false, [](const fs::path&) {}, false},
        {"nothing to an old file", true, [](const fs::path&) {}, false},
        {"read", false, [](const fs::path& f) { (void)tavo::test::readFile(f); }, false},
        {"appended", false, [](const fs::path& f) { std::ofstream(f, std::ios::app) << "mer"; }, true},
        {"replaced by a rename", false,
         [](const fs::path& f) {
             const auto t = fs::last_write_time(f);
             tavo::test::writeFile(f.string() + ".ny", tavo::test::readFile(f));
             fs::last_write_time(f.string() + ".ny", t);
             fs::rename(f.string() + ".ny", f);
         },
         true},
        {"same size, same time, other bytes", false,
         [&](const fs::path& f) {
             const auto t = tidAv(f);
             std::fstream(f, std::ios::in | std::ios::out | std::ios::binary) << "X";
             fs::last_write_time(f, t);
         },
         true},
        {"same size, other time", true,
         [&](const fs::path& f) {
             std::fstream(f, std::ios::in | std::ios::out | std::ios::binary) << "X";
         },
         true},
        {"removed", false, [](const fs::path& f) { fs::remove(f); }, false},
    };
    const fs::path mappe = tavo::test::freshDir("filstempel");
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        const fs::path fil = mappe / "prosjekt.psl";
        tavo::test::writeFile(fil, "innholdet til prosjektet\n");
        const auto naa = fs::file_time_type::clock::now();
        fs::last_write_time(fil, t.gammel ? naa - std::chrono::hours(24 * 365 * 3) : naa + std::chrono::hours(1));
        const std::optional<platform::FileStamp> stempel = platform::FileStamp::of(fil);
        ASSERT_TRUE(stempel.has_value());
        EXPECT_EQ(stempel->hash.has_value(), !t.gammel) << "a hash only where the time cannot tell";
        EXPECT_TRUE(stempel->isOf(mappe / "." / "prosjekt.psl"));
        EXPECT_FALSE(stempel->isOf(mappe / "annen.psl"));
        t.gjoer(fil);
        EXPECT_EQ(stempel->changedSince(), t.endret);
        fs::remove(fil);
    }
    EXPECT_FALSE(platform::FileStamp::of(mappe / "finnes-ikke.psl").has_value());
    EXPECT_FALSE(platform::FileStamp::of(mappe).has_value());
}

std::string FoersteLinje(const fs::path& f) {
    const std::string tekst = tavo::test::readFile(f);
    return tekst.substr(0, tekst.find('\n'));
}

// The mark of an open file: taken and given up by this process; not taken from a
// process that lives (this test's parent stands for a second copy of the program);
// taken over from one that is gone.
TEST(OpenFileMark, OneLivingProcessAtATimeAndNoneAfterAKill) {
    const fs::path mappe = tavo::test::freshDir("filmerke");
    const fs::path fil = mappe / "veg.psl";
    tavo::test::writeFile(fil, "x");
    const fs::path merke = platform::OpenFileMark::lockFile(fil);
    ASSERT_FALSE(merke.empty());
    EXPECT_EQ(platform::OpenFileMark::lockFile(mappe / "." / "veg.psl"), merke) << "one file, one mark";
    EXPECT_NE(platform::OpenFileMark::lockFile(mappe / "annen.psl"), merke);
    {
        platform::OpenFileMark eget(fil);
        EXPECT_TRUE(eget.held());
        EXPECT_EQ(FoersteLinje(merke), std::to_string(::getpid()));
        // This process's own mark is no other copy's.
        EXPECT_EQ(platform::OpenFileMark::holder(fil), 0);
    }
    EXPECT_FALSE(fs::exists(merke));

    const long levende = static_cast<long>(::getppid());
    tavo::test::writeFile(merke, std::to_string(levende) + "\n");
    EXPECT_EQ(platform::OpenFileMark::holder(fil), levende);
    {
        platform::OpenFileMark annet(fil);
        EXPECT_FALSE(annet.held());
    }
    EXPECT_EQ(FoersteLinje(merke), std::to_string(levende)) << "the living one's mark stays";

    const pid_t barn = ::fork();
    if (barn == 0) ::_exit(0);
    ASSERT_GT(barn, 0);
    ::waitpid(barn, nullptr, 0);
    for (const std::string& innhold : {std::to_string(barn) + "\n", std::string("ikke et tall\n"), std::string()}) {
        SCOPED_TRACE(innhold);
        tavo::test::writeFile(merke, innhold);
        EXPECT_EQ(platform::OpenFileMark::holder(fil), 0);
        platform::OpenFileMark overtatt(fil);
        EXPECT_TRUE(overtatt.held());
        EXPECT_EQ(FoersteLinje(merke), std::to_string(::getpid()));
    }
    EXPECT_FALSE(fs::exists(merke));
}

}  // namespace
