// The stamp that tells a file another program wrote since this one read it, and the
// mark a second copy of the program sees on a file that is open. The second copies
// are real processes (fork), as the system's lock on a mark is a process's.

#include "platform/FileGuard.h"
#include "platform/Paths.h"
#include "tests/support/ReadOnlyFolderSwitch.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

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

// What a child process writes to its pipe, read to the end.
std::string lesAlt(int fd) {
    std::string svar;
    char buffer[512];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) svar.append(buffer, static_cast<std::size_t>(n));
    return svar;
}

void skriv(int fd, const std::string& tekst) { (void)!::write(fd, tekst.data(), tekst.size()); }

// One line of what a copy saw of a mark: its state and who the other holder is.
std::string sett(const platform::OpenFileMark& m) {
    static const char* const navn[] = {"holdt", "aapen", "usjekket", "umerket"};
    return std::string(navn[static_cast<int>(m.state())]) + " " + std::to_string(m.other().pid) + "\n";
}

// A second copy of the program with a file open: a child process that takes the
// file's mark and keeps it until it is closed (its mark goes as the program's does
// when it closes the file) or killed (as a crash, which leaves the lock file).
class AnnenKopi {
public:
    explicit AnnenKopi(const fs::path& fil) {
        int til[2], fra[2];
        if (::pipe(til) != 0 || ::pipe(fra) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(til[1]);
            ::close(fra[0]);
            {
                platform::OpenFileMark merke(fil);
                skriv(fra[1], sett(merke));
                ::close(fra[1]);
                char c;
                while (::read(til[0], &c, 1) > 0) {
                }
            }
            ::_exit(0);
        }
        ::close(til[0]);
        ::close(fra[1]);
        slutt_ = til[1];
        saa_ = lesAlt(fra[0]);
        ::close(fra[0]);
    }
    ~AnnenKopi() { lukk(); }
    AnnenKopi(const AnnenKopi&) = delete;
    AnnenKopi& operator=(const AnnenKopi&) = delete;

    pid_t pid() const { return pid_; }
    // What it saw of the mark when it started.
    const std::string& saa() const { return saa_; }
    void lukk() { slutt(0); }
    void drep() { slutt(SIGKILL); }

private:
    void slutt(int signal) {
        if (pid_ <= 0) return;
        if (signal) ::kill(pid_, signal);
        ::close(slutt_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    pid_t pid_ = -1;
    int slutt_ = -1;
    std::string saa_;
};

std::string denneMaskinen() {
    char navn[256] = {};
    ::gethostname(navn, sizeof navn - 1);
    return navn;
}

// The lines a mark that no process holds any longer may hold.
std::string merketekst(long pid, const std::string& bruker, const std::string& maskin, const std::string& tid,
                       const fs::path& fil) {
    return std::to_string(pid) + "\n" + bruker + "\n" + maskin + "\n" + tid + "\n" + fil.string() + "\n";
}

// The mark of an open file, as a second copy of the program finds it: a living
// copy's is kept; one whose holder is gone (killed, or its process id now another
// program's, or damaged) is taken over without a word; one of another machine whose
// lock is free cannot be checked from here and is taken over only when told to.
TEST(OpenFileMark, IsKeptByALivingCopyAndTakenOverFromOneThatIsGone) {
    const fs::path mappe = tavo::test::freshDir("filmerke");
    const fs::path fil = mappe / "veg.psl";
    tavo::test::writeFile(fil, "x");
    const fs::path merke = platform::OpenFileMark::lockFileBeside(fil);
    EXPECT_EQ(merke, mappe / ".veg.psl.lock") << "hidden, beside the file";
    EXPECT_EQ(platform::OpenFileMark::lockFileBeside(mappe / "." / "veg.psl"), merke) << "one file, one mark";
    const std::string maskin = denneMaskinen();
    const pid_t foreldre = ::getppid();  // a process that lives and holds no mark

    using S = platform::OpenFileMark::State;
    struct Tilfelle {
        const char* navn;
        // Makes the mark another left; returns the copy that holds it, if any.
        std::function<std::unique_ptr<AnnenKopi>()> lag;
        S tilstand;
        std::string annenMaskin;  // the machine the other holder is said to be on
    };
    const std::string langtBorte = "2026-01-02T03:04:05Z";
    const Tilfelle tilfeller[] = {
        {"none", [] { return nullptr; }, S::Held, ""},
        {"a living copy", [&] { return std::make_unique<AnnenKopi>(fil); }, S::Open, maskin},
        {"a killed copy",
         [&] {
             auto k = std::make_unique<AnnenKopi>(fil);
             k->drep();
             EXPECT_TRUE(fs::exists(merke)) << "a crash leaves its lock file";
             return nullptr;
         },
         S::Held, ""},
        {"a process id another program has now",
         [&] {
             tavo::test::writeFile(merke, merketekst(foreldre, "kari", maskin, langtBorte, fil));
             return nullptr;
         },
         S::Held, ""},
        {"no machine, a process id another program has now",
         [&] {
             tavo::test::writeFile(merke, std::to_string(foreldre) + "\n");
             return nullptr;
         },
         S::Held, ""},
        {"not a number",
         [&] {
             tavo::test::writeFile(merke, "ikke et tall\n");
             return nullptr;
         },
         S::Held, ""},
        {"empty",
         [&] {
             tavo::test::writeFile(merke, "");
             return nullptr;
         },
         S::Held, ""},
        {"another machine",
         [&] {
             tavo::test::writeFile(merke, merketekst(foreldre, "ola", "kontor-3", langtBorte, fil));
             return nullptr;
         },
         S::Unchecked, "kontor-3"},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        const std::unique_ptr<AnnenKopi> annen = t.lag();
        const std::string foer = fs::exists(merke) ? tavo::test::readFile(merke) : std::string("(ingen)");
        {
            platform::OpenFileMark mitt(fil);
            EXPECT_EQ(mitt.state(), t.tilstand);
            if (t.tilstand == S::Held) {
                EXPECT_EQ(mitt.lock(), merke);
                const platform::OpenFileHolder h = platform::OpenFileHolder::fromText(tavo::test::readFile(merke));
                EXPECT_EQ(h.pid, ::getpid());
                EXPECT_EQ(h.host, maskin);
            } else {
                EXPECT_TRUE(mitt.lock().empty());
                EXPECT_EQ(tavo::test::readFile(merke), foer) << "another's mark stays as it was";
                EXPECT_EQ(mitt.other().pid, annen ? annen->pid() : foreldre);
                EXPECT_EQ(mitt.other().host, t.annenMaskin);
            }
            if (t.tilstand == S::Unchecked) {
                ASSERT_TRUE(mitt.other().since.has_value());
                EXPECT_EQ(*mitt.other().since, std::chrono::sys_days(std::chrono::year(2026) / 1 / 2) +
                                                    std::chrono::hours(3) + std::chrono::minutes(4) +
                                                    std::chrono::seconds(5));
                // On the user's word.
                mitt.takeOver();
                EXPECT_EQ(mitt.state(), S::Held);
                EXPECT_EQ(platform::OpenFileHolder::fromText(tavo::test::readFile(merke)).pid, ::getpid());
            }
        }
        if (annen) {
            EXPECT_EQ(tavo::test::readFile(merke), foer) << "the living one's mark stays";
            annen->lukk();
        }
        EXPECT_FALSE(fs::exists(merke)) << "a mark goes with its holder";
    }
}

// A copy of another machine on a shared folder whose file system keeps the
// machines' locks (NFS): its lock tells that it lives, whatever the machine.
TEST(OpenFileMark, AnotherMachinesLockThatIsHeldIsALivingCopy) {
    const fs::path mappe = tavo::test::freshDir("filmerke-nfs");
    const fs::path fil = mappe / "veg.psl";
    const fs::path merke = platform::OpenFileMark::lockFileBeside(fil);
    tavo::test::writeFile(merke, merketekst(4711, "ola", "kontor-3", "2026-01-02T03:04:05Z", fil));
    const int fd = ::open(merke.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    {
        platform::OpenFileMark mitt(fil);
        EXPECT_EQ(mitt.state(), platform::OpenFileMark::State::Open);
        EXPECT_EQ(mitt.other().host, "kontor-3");
        mitt.takeOver();  // only a mark that cannot be checked is taken over
        EXPECT_EQ(mitt.state(), platform::OpenFileMark::State::Open);
    }
    ::close(fd);
    EXPECT_EQ(platform::OpenFileHolder::fromText(tavo::test::readFile(merke)).pid, 4711);
}

// Copies of the program started at the same moment, each in its own process, all
// opening one file: exactly one holds its mark, and the others are told it is that
// one. The copies wait on a pipe that is closed once all of them are ready, so that
// they start as one. Every other round starts from a mark a crash left, which the
// first to come takes over.
TEST(OpenFileMark, OfCopiesStartedAtOnceExactlyOneHoldsIt) {
    const fs::path mappe = tavo::test::freshDir("filmerke-kapploep");
    const fs::path fil = mappe / "veg.psl";
    const fs::path merke = platform::OpenFileMark::lockFileBeside(fil);
    constexpr int kKopier = 6;
    for (int runde = 0; runde < 12; ++runde) {
        SCOPED_TRACE(runde);
        const bool etterKrasj = runde % 2 == 1;
        if (etterKrasj) AnnenKopi(fil).drep();
        ASSERT_EQ(fs::exists(merke), etterKrasj);
        int start[2], svar[2], slutt[2];
        ASSERT_EQ(::pipe(start), 0);
        ASSERT_EQ(::pipe(svar), 0);
        ASSERT_EQ(::pipe(slutt), 0);
        std::vector<pid_t> kopier;
        for (int k = 0; k < kKopier; ++k) {
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                ::close(start[1]);
                ::close(svar[0]);
                ::close(slutt[1]);
                char c;
                while (::read(start[0], &c, 1) > 0) {
                }
                {
                    platform::OpenFileMark m(fil);
                    // One short write to a pipe is never mixed with another's.
                    skriv(svar[1], std::to_string(::getpid()) + " " + sett(m));
                    ::close(svar[1]);
                    while (::read(slutt[0], &c, 1) > 0) {
                    }
                }
                ::_exit(0);
            }
            kopier.push_back(pid);
        }
        ::close(start[0]);
        ::close(svar[1]);
        ::close(slutt[0]);
        ::close(start[1]);  // all at once
        const std::string alle = lesAlt(svar[0]);
        ::close(svar[0]);
        ::close(slutt[1]);
        for (const pid_t pid : kopier) ::waitpid(pid, nullptr, 0);

        std::vector<std::string> holdere, andre;
        std::istringstream linjer(alle);
        for (std::string pid, tilstand, annen; linjer >> pid >> tilstand >> annen;)
            (tilstand == "holdt" ? holdere : andre).push_back(tilstand == "holdt" ? pid : tilstand + " " + annen);
        ASSERT_EQ(holdere.size(), 1u) << alle;
        ASSERT_EQ(andre.size(), static_cast<std::size_t>(kKopier - 1)) << alle;
        // Told who: the holder (after a crash, one that comes while the holder
        // writes itself into the mark may still read the crashed one there).
        if (!etterKrasj) {
            for (const std::string& a : andre) EXPECT_EQ(a, "aapen " + holdere[0]) << alle;
        }
        EXPECT_FALSE(fs::exists(merke)) << "gone with its holder";
    }
}

// The mark names its holder's user and machine, as the system names them, the
// process and the time it was taken, as a second copy reads them; each is its own
// line, and a copy of another machine needs the machine to tell the mark is not of
// its own.
TEST(OpenFileMark, NamesTheUserTheMachineTheProcessAndTheTime) {
    const fs::path mappe = tavo::test::freshDir("filmerke-hvem");
    const fs::path fil = mappe / "veg.psl";
    const auto foer = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    platform::OpenFileMark mitt(fil);
    const auto etter = std::chrono::system_clock::now();
    ASSERT_TRUE(mitt.held());

    int ror[2];
    ASSERT_EQ(::pipe(ror), 0);
    const pid_t annen = ::fork();
    ASSERT_GE(annen, 0);
    if (annen == 0) {
        ::close(ror[0]);
        platform::OpenFileMark m(fil);
        const platform::OpenFileHolder& h = m.other();
        skriv(ror[1], sett(m) + h.user + "\n" + h.host + "\n" +
                          (h.since ? std::to_string(h.since->time_since_epoch().count()) : std::string("-")) + "\n");
        ::_exit(0);
    }
    ::close(ror[1]);
    std::istringstream saa(lesAlt(ror[0]));
    ::close(ror[0]);
    ::waitpid(annen, nullptr, 0);
    std::string tilstand, bruker, maskin, tid;
    std::getline(saa, tilstand);
    std::getline(saa, bruker);
    std::getline(saa, maskin);
    std::getline(saa, tid);

    const struct passwd* pw = ::getpwuid(::getuid());
    ASSERT_NE(pw, nullptr);
    ASSERT_FALSE(denneMaskinen().empty());
    EXPECT_EQ(tilstand, "aapen " + std::to_string(::getpid()));
    EXPECT_EQ(bruker, pw->pw_name);
    EXPECT_EQ(maskin, denneMaskinen());
    ASSERT_NE(tid, "-");
    const std::chrono::system_clock::time_point siden{std::chrono::system_clock::duration(std::stoll(tid))};
    EXPECT_GE(siden, foer);
    EXPECT_LE(siden, etter);

    // The lines as they are in the file, the file's path last.
    const std::string tekst = tavo::test::readFile(mitt.lock());
    std::vector<std::string> linjer;
    std::istringstream ilinjer(tekst);
    for (std::string linje; std::getline(ilinjer, linje);) linjer.push_back(linje);
    ASSERT_EQ(linjer.size(), 5u) << tekst;
    EXPECT_EQ(tekst, merketekst(::getpid(), pw->pw_name, denneMaskinen(), linjer[3], fs::weakly_canonical(fil)));
    // Read on another machine, it is this one's.
    EXPECT_TRUE(platform::OpenFileHolder::fromText(tekst).onThisHost());
    EXPECT_FALSE(platform::OpenFileHolder::fromText(merketekst(1, "ola", "kontor-3", "", fil)).onThisHost());
}

// The lines of a lock file are outside input: read whole, or as naming no one, and
// a time that is no time of the calendar is no time.
TEST(OpenFileHolder, ReadsAMarkAsItIsOrAsNamingNoOne) {
    using namespace std::chrono;
    const system_clock::time_point tid = sys_days(year(2026) / 12 / 17) + hours(16) + minutes(12) + seconds(43);
    struct Tilfelle {
        const char* navn;
        std::string tekst;
        long pid;
        std::string bruker, maskin;
        std::optional<system_clock::time_point> siden;
        // The temporary files of saves under way, after the file's path.
        std::vector<std::string> lagringer = {};
    };
    const std::string lang(300, 'a');
    const Tilfelle tilfeller[] = {
        {"whole", "123\nkari\nkontor-3\n2026-12-17T16:12:43Z\n/a/veg.psl\n", 123, "kari", "kontor-3", tid},
        {"without the last line feed", "123\nkari\nkontor-3\n2026-12-17T16:12:43Z", 123, "kari", "kontor-3", tid},
        {"an older one, without a time", "123\nkari\nkontor-3\n/a/veg.psl\n", 123, "kari", "kontor-3", {}},
        {"with saves under way",
         "123\nkari\nkontor-3\n2026-12-17T16:12:43Z\n/a/veg.psl\n.veg.psl.a1B2c3\n.veg.psl.ZZZZZZ\n", 123, "kari",
         "kontor-3", tid, {".veg.psl.a1B2c3", ".veg.psl.ZZZZZZ"}},
        {"saves that name no file in the folder passed over",
         "123\nkari\nkontor-3\n2026-12-17T16:12:43Z\n/a/veg.psl\n\n../.veg.psl.a1B2c3\n.\n..\n/etc/passwd\n"
         ".veg.psl.k1LLed",
         123, "kari", "kontor-3", tid, {".veg.psl.k1LLed"}},
        {"the process alone", "123\n", 123, "", "", {}},
        {"the 30th of February", "123\nkari\nkontor-3\n2026-02-30T16:12:43Z\n", 123, "kari", "kontor-3", {}},
        {"hour 24", "123\nkari\nkontor-3\n2026-12-17T24:00:00Z\n", 123, "kari", "kontor-3", {}},
        {"a blank for the T", "123\nkari\nkontor-3\n2026-12-17 16:12:43Z\n", 123, "kari", "kontor-3", {}},
        {"no zone", "123\nkari\nkontor-3\n2026-12-17T16:12:43\n", 123, "kari", "kontor-3", {}},
        {"a sign in the year", "123\nkari\nkontor-3\n+026-12-17T16:12:43Z\n", 123, "kari", "kontor-3", {}},
        {"long lines cut", "123\n" + lang + "\n" + lang + "\n", 123, lang.substr(0, 255), lang.substr(0, 255), {}},
        {"empty", "", 0, "", "", {}},
        {"not a number", "ikke et tall\nkari\n", 0, "", "", {}},
        {"a number and more", "123x\nkari\n", 0, "", "", {}},
        {"0", "0\nkari\n", 0, "", "", {}},
        {"negative", "-5\nkari\n", 0, "", "", {}},
        {"past the largest", "99999999999999999999999\nkari\n", 0, "", "", {}},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        const platform::OpenFileHolder h = platform::OpenFileHolder::fromText(t.tekst);
        EXPECT_EQ(h.pid, t.pid);
        EXPECT_EQ(h.user, t.bruker);
        EXPECT_EQ(h.host, t.maskin);
        EXPECT_EQ(h.since, t.siden);
        EXPECT_EQ(h.saves, t.lagringer);
    }
    // What this program writes, it reads.
    const platform::OpenFileHolder h =
        platform::OpenFileHolder::fromText(platform::OpenFileMark::markText("/a/veg.psl", tid + milliseconds(400)));
    EXPECT_EQ(h.pid, ::getpid());
    EXPECT_EQ(h.since, tid);
}

// Where the file's folder takes no file, the mark lies in the runtime folder, and
// is kept and taken there as beside the file.
TEST(OpenFileMark, LiesInTheRuntimeFolderWhereTheFilesFolderTakesNoFile) {
    const fs::path mappe = tavo::test::freshDir("filmerke-kjoeremappe");
    const fs::path fil = mappe / "veg.psl";
    tavo::test::writeFile(fil, "x");
    const fs::path iKjoeremappen = platform::OpenFileMark::lockFileInRuntimeFolder(fil);
    ASSERT_FALSE(iKjoeremappen.empty());
    EXPECT_NE(platform::OpenFileMark::lockFileInRuntimeFolder(mappe / "annen.psl"), iKjoeremappen);
    testsupport::ReadOnlyFolder skrivebeskyttet(mappe.string());
    {
        platform::OpenFileMark mitt(fil);
        EXPECT_TRUE(mitt.held());
        EXPECT_EQ(mitt.lock(), iKjoeremappen);
        EXPECT_FALSE(fs::exists(platform::OpenFileMark::lockFileBeside(fil)));
        AnnenKopi annen(fil);
        EXPECT_EQ(annen.saa(), "aapen " + std::to_string(::getpid()) + "\n");
    }
    EXPECT_FALSE(fs::exists(iKjoeremappen));
    AnnenKopi drept(fil);
    EXPECT_EQ(drept.saa(), "holdt 0\n");
    drept.drep();
    ASSERT_TRUE(fs::exists(iKjoeremappen));
    platform::OpenFileMark mitt(fil);
    EXPECT_TRUE(mitt.held()) << "taken over from a killed copy";
}

// A second copy of the program that does not share the first's runtime folder (of
// another login, or another machine on a shared folder) sees the mark beside the
// file, with the first's process, and takes no mark of its own.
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
        {
            platform::OpenFileMark egen(fil);
            svar += sett(egen);
        }
        skriv(ror[1], svar);
        ::_exit(0);
    }
    ::close(ror[1]);
    const std::string svar = lesAlt(ror[0]);
    ::close(ror[0]);
    int status = 0;
    ::waitpid(andre, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(svar, annenKjoeremappe.string() + "\naapen " + std::to_string(::getpid()) + "\n");
    EXPECT_EQ(tavo::test::readFile(foerste.lock()), mitt) << "the first's mark stays";
}

}  // namespace
