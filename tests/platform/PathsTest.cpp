#include "platform/FileGuard.h"
#include "platform/Paths.h"
#include "platform/QtPath.h"
#include "platform/ReadBack.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QLockFile>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <vector>

namespace fs = std::filesystem;
using tavo::test::readFile;
using tavo::test::writeFile;

namespace {

using tavo::test::freshDir;

int entries(const fs::path& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

TEST(Paths, PerUserFoldersLieUnderTheUsersDataHome) {
    const fs::path home = tavo::test::homeDir();
    const fs::path app = platform::appDataFolder();
    EXPECT_TRUE(fs::is_directory(app));
    EXPECT_EQ(app.string().rfind((home / ".local/share").string(), 0), 0u) << app;
    EXPECT_EQ(platform::appDataFolder(), app);
    EXPECT_EQ(platform::settingsFile(), app / "tavowin.ini");
    EXPECT_EQ(platform::userPresetsFolder(), app / "Oppsett");
}

TEST(Paths, ProgramFolderHoldsTheExecutable) {
    EXPECT_TRUE(fs::is_regular_file(platform::programFile()));
    EXPECT_EQ(platform::programFile().parent_path(), platform::programFolder());
}

TEST(Paths, TemporaryFilesAreNewPrivateAndRemoved) {
    const fs::path dir = freshDir("tmpfiles");
    std::set<fs::path> names;
    for (int i = 0; i < 5; ++i) {
        const fs::path p = platform::createTempFile("rap", ".htm", dir);
        EXPECT_TRUE(fs::is_regular_file(p));
        EXPECT_EQ(fs::file_size(p), 0u);
        EXPECT_EQ(p.parent_path(), dir);
        EXPECT_EQ(p.extension(), ".htm");
        EXPECT_EQ(p.filename().string().rfind("rap", 0), 0u);
        EXPECT_EQ(fs::status(p).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        names.insert(p);
    }
    EXPECT_EQ(names.size(), 5u);
    EXPECT_THROW(platform::createTempFile("../x", ".tmp", dir), std::system_error);
    EXPECT_THROW(platform::createTempFile("x", ".tmp", dir / "missing"), std::system_error);

    fs::path kept;
    {
        platform::TemporaryFile gone("a", ".tmp", dir);
        platform::TemporaryFile keep("b", ".tmp", dir);
        EXPECT_TRUE(fs::exists(gone.path()));
        kept = keep.release();
        platform::TemporaryFile moved = std::move(gone);
        EXPECT_TRUE(fs::exists(moved.path()));
    }
    EXPECT_EQ(entries(dir), 6);
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_FALSE(fs::path(platform::tempFolder()).empty());
}

TEST(SafeFileWriter, ReplacesOnlyOnCommit) {
    const fs::path dir = freshDir("safewrite");
    const fs::path target = dir / "prosjekt.psl";
    writeFile(target, "old");
    {
        platform::SafeFileWriter w(target, platform::WriteRole::ProjectSave);
        w.stream() << "new " << 42;
        EXPECT_EQ(readFile(target), "old");
        EXPECT_EQ(w.temporaryPath().parent_path(), dir);
    }  // dropped without commit
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(entries(dir), 1);

    platform::SafeFileWriter w(target, platform::WriteRole::ProjectSave);
    const std::string big(200000, 'z');  // more than the writer's buffer
    w.stream() << big;
    w.commit();
    EXPECT_EQ(readFile(target), big);
    EXPECT_EQ(entries(dir), 1);
}

// A file the program also reads is read back before it replaces the target: the
// reader sees the whole of what was written, all of it flushed; a reader that
// refuses leaves the target byte for byte as it was and no temporary file, its error
// thrown on; one that takes it lets the rename go on.
TEST(SafeFileWriter, ACommitThroughAReaderReplacesOnlyWhatTheReaderTakes) {
    const fs::path dir = freshDir("readback");
    const fs::path target = dir / "ledninger.ldnr";
    const std::string old("LDNR 3\r\n\x01old");
    writeFile(target, old);
    const std::string big(200000, 'z');  // more than the writer's buffer
    std::string seen;
    {
        platform::SafeFileWriter w(target);
        w.stream() << big;
        EXPECT_THROW(platform::commitReadBack(w,
                                              [&](const fs::path& written) {
                                                  EXPECT_NE(written, target);
                                                  seen = readFile(written);
                                                  throw std::runtime_error("refused");
                                              }),
                     std::runtime_error);
    }
    EXPECT_EQ(seen, big);
    EXPECT_EQ(readFile(target), old);
    EXPECT_EQ(entries(dir), 1);

    EXPECT_THROW(platform::writeFileReadBack(target, "new",
                                             [](const fs::path&) { throw std::logic_error("refused"); }),
                 std::logic_error);
    EXPECT_EQ(readFile(target), old);
    EXPECT_EQ(entries(dir), 1);

    platform::writeFileReadBack(target, "new", [&](const fs::path& written) { seen = readFile(written); });
    EXPECT_EQ(seen, "new");
    EXPECT_EQ(readFile(target), "new");
    EXPECT_EQ(entries(dir), 1);
}

// A save past a file-size limit, in a process of its own that starts with the
// system's disposition of SIGXFSZ (which ends the process) and then does what the
// program's start does or not: with it the write fails in words (EFBIG) and leaves
// no temporary file; without it the process is ended by the signal.
TEST(SafeFileWriter, AFileSizeLimitIsAWriteErrorOnceTheProgramHasStarted) {
    struct Case {
        bool programStart;
        bool endsNormally;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.programStart);
        const fs::path dir = freshDir("filesize-limit");
        const fs::path target = dir / "prosjekt.psl";
        writeFile(target, "old");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_DFL);
            if (c.programStart) platform::treatFileSizeLimitAsWriteError();
            rlimit small{};
            ::getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = 4096;
            ::setrlimit(RLIMIT_FSIZE, &small);
            int code = 1;
            try {
                platform::SafeFileWriter w(target, platform::WriteRole::ProjectSave);
                w.stream() << std::string(100000, 'z');
                w.commit();
            } catch (const std::system_error& e) {
                code = e.code().value() == EFBIG ? 0 : 2;
            }
            ::_exit(code);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (c.endsNormally) {
            ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
            EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with EFBIG";
            EXPECT_EQ(entries(dir), 1) << "a temporary file is left";
        } else {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        }
        EXPECT_EQ(readFile(target), "old");
    }
}

// The files of a folder that the test did not put there.
std::vector<fs::path> newFiles(const fs::path& dir, const std::set<std::string>& known) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (!known.count(e.path().filename().string())) files.push_back(e.path());
    return files;
}

// A save killed half-way, as a program is killed, in a process of its own: with the
// mark of the file held (as the program holds the mark of the project it saves) or
// without one (as an export writes).
void killedSave(const fs::path& target, bool marked) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::optional<platform::OpenFileMark> mark;
        if (marked) mark.emplace(target);
        platform::SafeFileWriter w(target, platform::WriteRole::ProjectSave);
        w.write(std::string(100000, 'h'));
        w.stream().flush();
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
}

// A save's temporary file is named in the mark of the file before its save writes,
// and only what a mark names is ever removed: the temporary file of a save killed
// half-way goes with the next save of the copy that took the mark over; the user's
// own files beside the project stay whatever their names (of the very shape a
// temporary file has too), and so does what a save that held no mark left.
TEST(SafeFileWriter, OnlyTheTemporaryFilesTheMarkRecordedAreRemoved) {
    const fs::path dir = freshDir("safewrite-leftovers");
    const fs::path target = dir / "veg.psl";
    writeFile(target, "old");
    const std::vector<std::string> users = {".veg.psl.backup", ".veg.psl.abcdef", ".veg.psl.a1B2c3",
                                            ".tavo-save.a1B2c3", ".annen.psl.a1B2c3"};
    std::set<std::string> known = {"veg.psl"};
    for (const std::string& n : users) {
        writeFile(dir / n, "the user's own " + n);
        known.insert(n);
    }
    // A save that held no mark: nothing names its file.
    ASSERT_NO_FATAL_FAILURE(killedSave(target, false));
    const std::vector<fs::path> unmarked = newFiles(dir, known);
    ASSERT_EQ(unmarked.size(), 1u);
    known.insert(unmarked[0].filename().string());
    // A save of the copy that held the mark: its file is named in the mark it left.
    ASSERT_NO_FATAL_FAILURE(killedSave(target, true));
    const fs::path lock = platform::OpenFileMark::lockFileBeside(target);
    known.insert(lock.filename().string());
    const std::vector<fs::path> leftover = newFiles(dir, known);
    ASSERT_EQ(leftover.size(), 1u);
    EXPECT_EQ(fs::file_size(leftover[0]), 100000u);
    EXPECT_EQ(platform::OpenFileHolder::fromText(readFile(lock)).saves,
              std::vector<std::string>{leftover[0].filename().string()});

    platform::OpenFileMark mark(target);
    ASSERT_TRUE(mark.held()) << "taken over from the killed copy";
    EXPECT_TRUE(fs::exists(leftover[0])) << "nothing goes before a save or removeSaveLeftovers";
    // A save of this copy under way is named in the mark too, and keeps its file.
    platform::SafeFileWriter underway(target, platform::WriteRole::ProjectSave);
    underway.write("underway");
    EXPECT_EQ(platform::OpenFileHolder::fromText(readFile(lock)).saves,
              std::vector<std::string>{underway.temporaryPath().filename().string()});
    {
        platform::SafeFileWriter w(target, platform::WriteRole::ProjectSave);
        w.write("new");
        w.commit();
    }
    EXPECT_EQ(readFile(target), "new");
    EXPECT_FALSE(fs::exists(leftover[0]));
    EXPECT_TRUE(fs::exists(underway.temporaryPath()));
    for (const std::string& n : users) EXPECT_EQ(readFile(dir / n), "the user's own " + n) << n;
    EXPECT_TRUE(fs::exists(unmarked[0])) << "no mark named it";
    underway.commit();
    EXPECT_EQ(readFile(target), "underway");
    EXPECT_TRUE(platform::OpenFileHolder::fromText(readFile(lock)).saves.empty()) << "a save done is no longer named";
}

// A save's temporary name has one shape, given and recognised in one place: every
// name a writer gives its file has it, and no other name does (another project's,
// the project's own, one letter more or less, a sign among the six).
TEST(SafeFileWriter, TheTemporaryNameHasOneShape) {
    const fs::path dir = freshDir("safewrite-names");
    const fs::path kort = dir / "veg.psl";
    const fs::path lang = dir / (std::string(250, 'v') + ".psl");
    struct Name {
        fs::path target;
        std::string name;
        bool temporary;
    };
    const Name names[] = {
        {kort, ".veg.psl.a1B2c3", true},
        {kort, ".veg.psl.backup", true},
        {kort, ".veg.psl.a1B2c", false},
        {kort, ".veg.psl.a1B2c34", false},
        {kort, ".veg.psl.a1-2c3", false},
        {kort, "veg.psl", false},
        {kort, ".annen.psl.a1B2c3", false},
        {kort, ".tavo-save.a1B2c3", false},
        {lang, ".tavo-save.a1B2c3", true},
        {lang, "." + lang.filename().string() + ".a1B2c3", false},
    };
    for (const Name& n : names) EXPECT_EQ(platform::isTemporaryNameOf(n.target, n.name), n.temporary) << n.name;
    for (const fs::path& target : {kort, lang}) {
        platform::SafeFileWriter w(target);
        EXPECT_TRUE(platform::isTemporaryNameOf(target, w.temporaryPath().filename().string())) << w.temporaryPath();
    }
}

TEST(SafeFileWriter, RefusesReadOnlyFilesAndFolders) {
    const fs::path dir = freshDir("safewrite-ro");
    const fs::path target = dir / "a.txt";
    writeFile(target, "old");
    fs::permissions(target, fs::perms::owner_read, fs::perm_options::replace);
    try {
        platform::SafeFileWriter w(target);
        ADD_FAILURE() << "read-only file accepted";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code().value(), EACCES);
    }
    errno = 0;
    EXPECT_FALSE(platform::writeFileAtomically(target, "new"));
    EXPECT_EQ(errno, EACCES);
    EXPECT_FALSE(platform::writeFileAtomically(dir, "x"));
    EXPECT_EQ(errno, EISDIR);
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(readFile(target), "old");
    EXPECT_TRUE(platform::writeFileAtomically(target, "new"));
    EXPECT_EQ(readFile(target), "new");
    EXPECT_EQ(entries(dir), 1);
}

// A device, pipe or socket at the target would be replaced by the rename, not
// written: the writer refuses it, also through a symbolic link, and leaves it.
TEST(SafeFileWriter, RefusesATargetThatIsNotARegularFile) {
    const fs::path dir = freshDir("safewrite-nonregular");
    const fs::path pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path link = dir / "link";
    fs::create_symlink(pipe, link);
    for (const fs::path& target : {pipe, link}) {
        SCOPED_TRACE(target.string());
        try {
            platform::SafeFileWriter w(target);
            ADD_FAILURE() << "a pipe accepted";
        } catch (const std::system_error& e) {
            EXPECT_EQ(e.code().value(), EEXIST);
        }
        errno = 0;
        EXPECT_FALSE(platform::writeFileAtomically(target, "x"));
        EXPECT_EQ(errno, EEXIST);
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(entries(dir), 2);
}

// Renaming never replaces what is at the new name, whichever way it is done.
TEST(RenameNoReplace, MovesOnlyToAFreeName) {
    using Rename = void (*)(const fs::path&, const fs::path&);
    for (Rename rename : {&platform::renameNoReplace, &platform::renameNoReplaceByLink}) {
        const fs::path dir = freshDir("rename-noreplace");
        writeFile(dir / "a", "A");
        writeFile(dir / "b", "B");
        fs::create_symlink(dir / "nowhere", dir / "dangling");
        for (const char* taken : {"b", "dangling"}) {
            try {
                rename(dir / "a", dir / taken);
                ADD_FAILURE() << "renamed over " << taken;
            } catch (const std::system_error& e) {
                EXPECT_EQ(e.code().value(), EEXIST) << taken;
            }
        }
        EXPECT_EQ(readFile(dir / "a"), "A");
        EXPECT_EQ(readFile(dir / "b"), "B");
        EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
        rename(dir / "a", dir / "c");
        EXPECT_FALSE(fs::exists(dir / "a"));
        EXPECT_EQ(readFile(dir / "c"), "A");
        EXPECT_EQ(entries(dir), 3);
    }
    // A folder too: moved to a free name, never over another folder.
    const fs::path dir = freshDir("rename-noreplace-folder");
    fs::create_directories(dir / "x");
    writeFile(dir / "x" / "f", "F");
    fs::create_directories(dir / "y");
    EXPECT_THROW(platform::renameNoReplace(dir / "x", dir / "y"), std::system_error);
    EXPECT_TRUE(fs::exists(dir / "x" / "f"));
    platform::renameNoReplace(dir / "x", dir / "z");
    EXPECT_EQ(readFile(dir / "z" / "f"), "F");
}

// One holder at a time, in this process or another; a holder that is killed leaves
// the lock free for the next at once, and a lock held through Qt's lock file counts
// as held both ways.
TEST(ProcessLock, OneHolderAtATimeAndNoneAfterAKill) {
    const fs::path dir = freshDir("processlock");
    const fs::path file = dir / "Gjenoppretting.lock";
    {
        platform::ProcessLock first(file);
        ASSERT_TRUE(first.held());
        EXPECT_EQ(readFile(file), std::to_string(::getpid()) + "\n");
        platform::ProcessLock second(file);
        EXPECT_FALSE(second.held());
    }
    EXPECT_TRUE(platform::ProcessLock(file).held());
    // Held by a program that is then killed: the next takes it without waiting.
    const pid_t barn = ::fork();
    ASSERT_GE(barn, 0);
    if (barn == 0) {
        platform::ProcessLock lock(file);
        if (lock.held()) ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(barn, &status, 0), barn);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(platform::ProcessLock(file).held());
    // Qt's lock file of the same name.
    {
        QLockFile qt(platform::toQtPath(file));
        EXPECT_TRUE(qt.tryLock(0));
        EXPECT_FALSE(platform::ProcessLock(file).held());
    }
    {
        platform::ProcessLock lock(file);
        ASSERT_TRUE(lock.held());
        QLockFile qt(platform::toQtPath(file));
        qt.setStaleLockTime(0);
        EXPECT_FALSE(qt.tryLock(0));
    }
    // A folder that cannot hold the file gives no lock.
    EXPECT_FALSE(platform::ProcessLock(dir / "missing" / "x.lock").held());
}

TEST(Paths, TemporaryFoldersAreNewAndPrivate) {
    const fs::path dir = freshDir("tempfolder");
    const fs::path a = platform::createTempFolder(".Oppsett-", dir);
    const fs::path b = platform::createTempFolder(".Oppsett-", dir);
    EXPECT_NE(a, b);
    EXPECT_TRUE(fs::is_directory(a));
    EXPECT_EQ(a.parent_path(), dir);
    EXPECT_EQ(a.filename().string().rfind(".Oppsett-", 0), 0u);
    EXPECT_EQ(fs::status(a).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_THROW(platform::createTempFolder("a/b", dir), std::system_error);
}

}  // namespace

// A path crosses into Qt with the file system's bytes read as UTF-8 and comes back
// with the same bytes, letters outside ASCII included.
TEST(QtPath, KeepsTheNameBothWays) {
    const struct {
        fs::path path;
        QString qt;
    } cases[] = {
        {"plain.psl", QStringLiteral("plain.psl")},
        {"/tmp/Veg \xC3\xA6\xC3\xB8\xC3\xA5/Prosjekt \xC3\x86.psl",
         QString::fromUtf16(u"/tmp/Veg \u00E6\u00F8\u00E5/Prosjekt \u00C6.psl")},
        {"", QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::toQtPath(c.path), c.qt) << c.path;
        EXPECT_EQ(platform::fromQtPath(c.qt), c.path) << c.path;
    }
}

// The one cleaning of a text into a file name, shared by every name the program
// proposes (Lagre som of a new project, a print to file): separators and control
// characters become blanks, blanks at both ends go, and nothing usable gives empty.
TEST(Paths, FileNameFromTextKeepsNoSeparatorsOrControlCharacters) {
    struct Tilfelle {
        const char* hva;
        std::string tekst;
        std::string navn;
    };
    const Tilfelle tilfeller[] = {
        {"a plain name", "Riksveg 7", "Riksveg 7"},
        {"Norwegian letters stay", "R\xF8" "dberg \xC6gir \xE5s", "R\xF8" "dberg \xC6gir \xE5s"},
        {"separators", "Fv. 33/34\\Nord", "Fv. 33 34 Nord"},
        {"control characters", std::string("Veg\t1\r\n2") + '\0' + "x", "Veg 1  2 x"},
        {"blanks at both ends", "  /Veg 7\\\t ", "Veg 7"},
        {"nothing left", " /\\\n ", ""},
        {"empty", "", ""},
    };
    for (const Tilfelle& t : tilfeller) EXPECT_EQ(platform::fileNameFromText(t.tekst), t.navn) << t.hva;
}

// A name from a long text is cut to what a file name can be: with its extension no
// more than the file system's bytes in UTF-8, where æ, ø and å take two. Cut at a
// character, never inside one, and between words where the name has a blank;
// blanks before the cut go too.
TEST(Paths, FileNameFromTextFitsTheFileSystemWithTheExtension) {
    const std::size_t maks = platform::maxFileNameBytes();
    EXPECT_EQ(maks, platform::maxFileNameBytes(std::filesystem::temp_directory_path()));
    struct Tilfelle {
        const char* hva;
        std::string tekst;
        std::string endelse;
        std::size_t tegn;  // characters kept
    };
    const Tilfelle tilfeller[] = {
        {"fits as it is", std::string(maks - 4, 'a'), ".psl", maks - 4},
        {"one too many", std::string(maks - 3, 'a'), ".psl", maks - 4},
        {"296 letters", std::string(296, 'v'), ".psl", maks - 4},
        {"two bytes a letter", std::string(200, '\xE6'), ".pdf", (maks - 4) / 2},
        {"no extension", std::string(300, 'x'), "", maks},
        {"a blank at the cut goes", std::string(maks - 5, 'a') + " bc", ".psl", maks - 5},
        // A cut inside a word goes back to the blank before it: no word is left half.
        {"a word at the cut goes whole", std::string(maks - 10, 'a') + " bcdefghijkl", ".psl", maks - 10},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        const std::string navn = platform::fileNameFromText(t.tekst, t.endelse);
        EXPECT_EQ(navn.size(), t.tegn);
        EXPECT_EQ(t.tekst.rfind(navn, 0), 0u);
        EXPECT_LE(platform::fileNameBytes(navn + t.endelse), maks);
    }
}
