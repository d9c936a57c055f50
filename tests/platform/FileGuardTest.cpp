// The stamp that tells a file another program wrote since this one read it, and the
// mark a second copy of the program sees on a file that is open.

#include "platform/FileGuard.h"
#include "platform/Paths.h"
#include "tests/support/ReadOnlyFolderSwitch.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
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

// The mark of an open file: taken and given up by this process, beside the file
// where its folder takes a file and in the runtime folder where it does not; not
// taken from a process that lives (this test's parent stands for a second copy of
// the program) nor from one of another machine, which nothing here can see; taken
// over from one of this machine that is gone.
TEST(OpenFileMark, OneLivingProcessAtATimeAndNoneAfterAKill) {
    const fs::path mappe = tavo::test::freshDir("filmerke");
    const fs::path fil = mappe / "veg.psl";
    tavo::test::writeFile(fil, "x");
    const fs::path merke = platform::OpenFileMark::lockFileBeside(fil);
    EXPECT_EQ(merke, mappe / ".veg.psl.lock") << "hidden, beside the file";
    EXPECT_EQ(platform::OpenFileMark::lockFileBeside(mappe / "." / "veg.psl"), merke) << "one file, one mark";
    const fs::path iKjoeremappen = platform::OpenFileMark::lockFileInRuntimeFolder(fil);
    ASSERT_FALSE(iKjoeremappen.empty());
    EXPECT_NE(platform::OpenFileMark::lockFileInRuntimeFolder(mappe / "annen.psl"), iKjoeremappen);

    // Where the folder takes a file, and where it does not.
    for (const bool skrivbar : {true, false}) {
        SCOPED_TRACE(skrivbar);
        std::optional<testsupport::ReadOnlyFolder> skrivebeskyttet;
        if (!skrivbar) skrivebeskyttet.emplace(mappe.string());
        const fs::path der = skrivbar ? merke : iKjoeremappen;
        {
            platform::OpenFileMark eget(fil);
            EXPECT_TRUE(eget.held());
            EXPECT_EQ(eget.lock(), der);
            EXPECT_EQ(tavo::test::readFile(der), platform::OpenFileMark::markText(fil));
            EXPECT_FALSE(fs::exists(skrivbar ? iKjoeremappen : merke));
            // This process's own mark is no other copy's.
            EXPECT_FALSE(platform::OpenFileMark::holder(fil));
        }
        EXPECT_FALSE(fs::exists(der));
    }
    // The lines of a mark: process, user, machine, file.
    const std::string tekst = platform::OpenFileMark::markText(fil);
    EXPECT_EQ(tekst.substr(0, tekst.find('\n')), std::to_string(::getpid()));
    EXPECT_EQ(std::count(tekst.begin(), tekst.end(), '\n'), 4);
    EXPECT_NE(tekst.find("\n" + fs::absolute(fil).string() + "\n"), std::string::npos);

    struct Merke {
        const char* navn;
        std::string innhold;
        long holder;  // 0: none, taken over
        const char* maskin;
    };
    const pid_t barn = ::fork();
    if (barn == 0) ::_exit(0);
    ASSERT_GT(barn, 0);
    ::waitpid(barn, nullptr, 0);
    const long levende = static_cast<long>(::getppid());
    const Merke merker[] = {
        {"a living copy here", std::to_string(levende) + "\nola\n", levende, ""},
        {"a copy on another machine", std::to_string(barn) + "\nkari\nannen-maskin\n" + fil.string() + "\n", barn,
         "annen-maskin"},
        {"a killed copy here", std::to_string(barn) + "\n", 0, ""},
        {"no number", "ikke et tall\n", 0, ""},
        {"empty", "", 0, ""},
    };
    for (const Merke& m : merker) {
        SCOPED_TRACE(m.navn);
        for (const fs::path& der : {merke, iKjoeremappen}) {
            SCOPED_TRACE(der);
            tavo::test::writeFile(der, m.innhold);
            const std::optional<platform::OpenFileHolder> h = platform::OpenFileMark::holder(fil);
            EXPECT_EQ(h ? h->pid : 0, m.holder);
            if (h) {
                EXPECT_EQ(h->host, m.maskin);
            }
            {
                platform::OpenFileMark annet(fil);
                EXPECT_EQ(annet.held(), m.holder == 0);
            }
            if (m.holder)
                EXPECT_EQ(tavo::test::readFile(der), m.innhold) << "the living one's mark stays";
            else
                EXPECT_FALSE(fs::exists(merke)) << "the mark taken over goes with its taker";
            fs::remove(der);
        }
    }
}

// A second copy of the program that does not share the first's runtime folder (of
// another login, or another machine on a shared folder) sees the mark beside the
// file, with the first's process, user and machine, and takes no mark of its own.
TEST(OpenFileMark, ACopyWithAnotherRuntimeFolderIsTold) {
    const fs::path mappe = tavo::test::freshDir("filmerke-delt");
    const fs::path fil = mappe / "veg.psl";
    tavo::test::writeFile(fil, "x");
    const fs::path annenKjoeremappe = tavo::test::freshDir("filmerke-annen-kjoeremappe");
    fs::permissions(annenKjoeremappe, fs::perms::owner_all);
    platform::OpenFileMark foerste(fil);
    ASSERT_TRUE(foerste.held());
    const std::string mitt = tavo::test::readFile(foerste.lock());

    int ror[2];
    ASSERT_EQ(::pipe(ror), 0);
    const pid_t andre = ::fork();
    ASSERT_GE(andre, 0);
    if (andre == 0) {
        // The second copy: its own runtime folder, where the first's mark is not.
        ::close(ror[0]);
        ::setenv("XDG_RUNTIME_DIR", annenKjoeremappe.c_str(), 1);
        std::string svar = platform::OpenFileMark::lockFileInRuntimeFolder(fil).parent_path().string() + "\n";
        const std::optional<platform::OpenFileHolder> h = platform::OpenFileMark::holder(fil);
        svar += h ? std::to_string(h->pid) + "\n" + h->user + "\n" + h->host + "\n" : std::string("ingen\n");
        {
            platform::OpenFileMark egen(fil);
            svar += egen.held() ? "tatt\n" : "ikke tatt\n";
        }
        (void)!::write(ror[1], svar.data(), svar.size());
        ::_exit(0);
    }
    ::close(ror[1]);
    std::string svar;
    char buffer[512];
    for (ssize_t n; (n = ::read(ror[0], buffer, sizeof buffer)) > 0;) svar.append(buffer, static_cast<std::size_t>(n));
    ::close(ror[0]);
    int status = 0;
    ::waitpid(andre, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));

    // The first's own lines: its process, user and machine.
    const std::string hvem = mitt.substr(0, mitt.rfind('\n', mitt.size() - 2) + 1);
    EXPECT_EQ(svar, annenKjoeremappe.string() + "\n" + hvem + "ikke tatt\n");
    EXPECT_EQ(tavo::test::readFile(foerste.lock()), mitt) << "the first's mark stays";
}

}  // namespace
