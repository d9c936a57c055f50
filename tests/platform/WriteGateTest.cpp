// What a write may replace, asked of the one writer every file goes through: the
// file of a project open here is replaced only by the project's own save, a file
// another copy has open by no one here, and any other project file only on the
// user's Ja to a question whose default is Nei.

#include "platform/FileGuard.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ReadBack.h"
#include "platform/WriteGate.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tavo::test::readFile;
using tavo::test::writeFile;

std::string gzipped(const std::string& text) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&z, static_cast<uLong>(text.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Every writer of the platform, for one file: what it leaves is the file's bytes.
struct Writer {
    const char* name;
    std::function<void(const fs::path&, platform::WriteRole)> write;
};
const Writer kWriters[] = {
    {"SafeFileWriter",
     [](const fs::path& f, platform::WriteRole role) {
         platform::SafeFileWriter w(f, role);
         w.write("written");
         w.commit();
     }},
    {"writeFileReadBack",
     [](const fs::path& f, platform::WriteRole role) {
         if (role != platform::WriteRole::Other) GTEST_SKIP() << "takes no role";
         platform::writeFileReadBack(f, "written", {});
     }},
};

class WriteGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = tavo::test::freshDir("write-gate");
        project_ = dir_ / "veg.psl";
        writeFile(project_, kProject);
    }
    // Whether the write went through, and the refusal's words where it did not.
    static std::pair<bool, std::string> Write(const Writer& w, const fs::path& f, platform::WriteRole role) {
        try {
            w.write(f, role);
            return {true, {}};
        } catch (const platform::WriteRefused& e) {
            return {false, e.what()};
        }
    }

    static constexpr const char* kProject = "TAVO 412\nsomething of a project\n";
    fs::path dir_;
    fs::path project_;
    platform::ScriptedMessageBoxes boxes_;
};

// A project open here (a project document with its path, or the mark of the file
// held): every writer but the project's save is refused, by any path to the file.
TEST_F(WriteGateTest, TheOpenProjectsFileIsReplacedOnlyByItsOwnSave) {
    const fs::path link = dir_ / "lenke.psl";
    fs::create_symlink(project_, link);
    const fs::path hard = dir_ / "hardlenke.dat";
    struct Open {
        const char* name;
        std::function<std::shared_ptr<void>()> open;
    };
    const Open opens[] = {
        {"a project document's path", [this] { return std::make_shared<platform::OpenProjectFile>(project_); }},
        {"the mark held here", [this] { return std::make_shared<platform::OpenFileMark>(project_); }},
    };
    for (const Open& o : opens) {
        SCOPED_TRACE(o.name);
        // The save replaces the file by another: a hard link to the one there now.
        fs::remove(hard);
        fs::create_hard_link(project_, hard);
        const std::shared_ptr<void> open = o.open();
        for (const Writer& w : kWriters) {
            SCOPED_TRACE(w.name);
            for (const fs::path& f : {project_, link, dir_ / "." / "veg.psl", hard}) {
                SCOPED_TRACE(f);
                for (const platform::WriteRole role : {platform::WriteRole::Other, platform::WriteRole::Unattended}) {
                    if (role != platform::WriteRole::Other && std::string(w.name) != "SafeFileWriter") continue;
                    const auto [written, words] = Write(w, f, role);
                    EXPECT_FALSE(written);
                    EXPECT_EQ(words,
                              "Filen er parsellen som er \xE5pen her, og den erstattes bare n\xE5r parsellen lagres.");
                    EXPECT_EQ(readFile(project_), kProject);
                }
            }
            errno = 0;
            EXPECT_FALSE(platform::writeFileAtomically(project_, "x"));
            EXPECT_EQ(errno, EBUSY);
        }
        EXPECT_TRUE(boxes_.Shown().empty());
        EXPECT_EQ(Write(kWriters[0], project_, platform::WriteRole::ProjectSave).first, true);
        EXPECT_EQ(readFile(project_), "written");
        writeFile(project_, kProject);
    }
    // Closed, it is a project file as any other.
    boxes_.Answer(platform::IDYES);
    EXPECT_TRUE(Write(kWriters[0], project_, platform::WriteRole::Other).first);
    EXPECT_EQ(boxes_.Shown().size(), 1u);
}

// A file another running copy has marked as open (its lock held, or a mark of
// another machine that nothing here can see gone) is refused to every writer, the
// project's own save too, naming who has it; a mark whose copy is gone is none.
TEST_F(WriteGateTest, AFileAnotherCopyHasOpenIsReplacedByNoOne) {
    const fs::path lock = platform::OpenFileMark::lockFileBeside(project_);
    struct Other {
        const char* name;
        std::string mark;
        bool locked;
        std::string words;  // empty: written
    };
    const Other others[] = {
        {"a living copy here", "4711\nkari\n\n2026-12-17T08:00:00Z\n" + project_.string() + "\n", true,
         "Filen er en parsell som er \xE5pen i en annen kopi av programmet hos kari p\xE5 denne maskinen "
         "(prosess 4711), og den erstattes ikke herfra."},
        {"another machine", "815\nola\nkontor-3\n2026-12-17T08:00:00Z\n" + project_.string() + "\n", false,
         "Filen er en parsell som er \xE5pen i en annen kopi av programmet hos ola p\xE5 maskinen kontor-3 "
         "(prosess 815), og den erstattes ikke herfra."},
        {"a copy of this machine that is gone", "4711\nkari\n\n2026-12-17T08:00:00Z\n", false, ""},
    };
    for (const Other& o : others) {
        SCOPED_TRACE(o.name);
        writeFile(lock, o.mark);
        // Held as a living copy holds it: the program's own open of the lock file is
        // another, so it finds the lock taken as in a second process.
        const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        if (o.locked) {
            ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        }
        for (const platform::WriteRole role :
             {platform::WriteRole::Other, platform::WriteRole::Unattended, platform::WriteRole::ProjectSave}) {
            boxes_.Clear();
            boxes_.Answer(platform::IDYES);
            const auto [written, words] = Write(kWriters[0], project_, role);
            EXPECT_EQ(words, o.words);
            EXPECT_EQ(written, o.words.empty());
            EXPECT_EQ(readFile(project_), o.words.empty() ? "written" : kProject);
            writeFile(project_, kProject);
        }
        ::close(fd);
        EXPECT_EQ(readFile(lock), o.mark) << "the other's mark is left as it was";
    }
}

// A project file is one by its name or by how it begins (plain or gzip), whatever
// its name; any other file is written without a word. The question names the file
// as a project, its default is Nei, and Nei leaves the file; Ja replaces it, and the
// writes that follow to the file as that write left it ask no more. A writer with
// nobody to ask is never asked for.
TEST_F(WriteGateTest, AnotherProjectFileIsReplacedOnlyOnTheUsersJa) {
    struct File {
        const char* name;
        std::string bytes;
        bool project;
    };
    const File files[] = {
        {"veg.psl", "not even a project", true},
        {"VEG.PSL", "", true},
        {"plain.dat", kProject, true},
        {"packed.npd", gzipped(std::string(kProject) + std::string(100000, 'x')), true},
        {"text.npd", "TAV\n", false},
        {"packed-other.gz", gzipped("VKRV 3\n0\n"), false},
        {"gzip-header-alone.gz", gzipped(kProject).substr(0, 10), false},
        {"empty.txt", "", false},
    };
    for (const File& f : files) {
        SCOPED_TRACE(f.name);
        const fs::path file = dir_ / f.name;
        writeFile(file, f.bytes);
        EXPECT_EQ(platform::isProjectFile(file), f.project);
        for (const Writer& w : kWriters) {
            SCOPED_TRACE(w.name);
            writeFile(file, f.bytes);
            boxes_.Clear();
            // Enter: the default button.
            auto [written, words] = Write(w, file, platform::WriteRole::Other);
            EXPECT_EQ(written, !f.project);
            if (!f.project) {
                EXPECT_TRUE(boxes_.Shown().empty());
                continue;
            }
            ASSERT_EQ(boxes_.Shown().size(), 1u);
            const platform::MessageBoxRequest& q = boxes_.Shown()[0];
            EXPECT_EQ(q.text, "Filen \"" + file.string() +
                                  "\" er en Tavo-parsell.\n\nVil du erstatte den? Parsellen i filen g\xE5r da tapt.");
            EXPECT_EQ(q.flags & platform::MB_TYPEMASK, platform::MB_YESNO);
            EXPECT_EQ(platform::MessageBoxDefaultButton(q.flags), platform::IDNO);
            EXPECT_EQ(words, "Filen er en Tavo-parsell, og den er ikke erstattet.");
            EXPECT_EQ(readFile(file), f.bytes);

            boxes_.Clear();
            boxes_.Answer(platform::IDYES);
            EXPECT_TRUE(Write(w, file, platform::WriteRole::Other).first);
            EXPECT_EQ(readFile(file), "written");
            EXPECT_EQ(boxes_.Shown().size(), 1u);
        }
        writeFile(file, f.bytes);
        boxes_.Clear();
        EXPECT_TRUE(Write(kWriters[0], file, platform::WriteRole::Unattended).first);
        EXPECT_TRUE(Write(kWriters[0], dir_ / f.name, platform::WriteRole::ProjectSave).first);
        EXPECT_TRUE(boxes_.Shown().empty());
    }
}

// The files the program keeps beside a project or for itself: the mark of a project
// (open here, open in another copy, or closed), the temporary file of a save under
// way or of one killed half-way, the backup of a project that is open here or in
// another copy, and a file registered as kept (the recovery journal). No writer the
// user points at a file replaces one of them, nor does the project's save under a
// name the user picked (Lagre som), and each is refused in words that say what it
// is; the program's own writer (Unattended) writes them. A file of the user's of the
// same shapes that is none of them (no mark names it, no writer holds it, its project
// is closed) is written as any other file.
TEST_F(WriteGateTest, TheFilesTheProgramKeepsAreWrittenOnlyByItsOwn) {
    const fs::path other = dir_ / "annen.psl";
    writeFile(other, kProject);
    const fs::path closed = dir_ / "lukket.psl";
    writeFile(closed, kProject);
    const fs::path otherLock = platform::OpenFileMark::lockFileBeside(other);
    // Another copy has annen.psl open; its save killed half-way left a file it recorded.
    const std::string otherLeft = ".annen.psl.a1B2c3";
    writeFile(otherLock, "4711\nkari\n\n2026-12-17T08:00:00Z\n" + other.string() + "\n" + otherLeft + "\n");
    writeFile(dir_ / otherLeft, "half a save");
    const int otherFd = ::open(otherLock.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(otherFd, 0);
    ASSERT_EQ(::flock(otherFd, LOCK_EX | LOCK_NB), 0);
    // This process has veg.psl open with its mark, and a save of it is under way.
    platform::OpenProjectFile open(project_);
    platform::OpenFileMark mark(project_);
    ASSERT_TRUE(mark.held());
    std::optional<platform::SafeFileWriter> underway(std::in_place, project_, platform::WriteRole::ProjectSave);
    underway->write("under way");
    const fs::path journal = dir_ / "journal.chst";
    const platform::KeptFile kept(journal, "gjenopprettingsjournalen til programmet");
    for (const char* name : {"Backup av veg.psl", "Backup av annen.psl", "Backup av lukket.psl", ".veg.psl.backup"})
        writeFile(dir_ / name, "as it was");

    const auto words = [](const std::string& what) {
        return "Filen er " + what + ", og den skrives bare av programmet selv.";
    };
    struct Kept {
        const char* name;
        fs::path file;
        std::string what;  // empty: not kept, written
    };
    const Kept files[] = {
        {"the mark of the project open here", platform::OpenFileMark::lockFileBeside(project_),
         "merket som viser at parsellen \"" + project_.string() + "\" er \xE5pen"},
        {"the mark of another copy's project", otherLock,
         "merket som viser at parsellen \"" + other.string() + "\" er \xE5pen"},
        {"the mark's name beside a closed project", platform::OpenFileMark::lockFileBeside(closed),
         "merket som viser at parsellen \"" + closed.string() + "\" er \xE5pen"},
        {"the temporary file of a save under way", underway->temporaryPath(),
         "en midlertidig fil fra en lagring av \"" + project_.string() + "\""},
        {"a save of another copy, as its mark records it", dir_ / otherLeft,
         "en midlertidig fil fra en lagring av \"" + other.string() + "\""},
        {"the backup of the project open here", dir_ / "Backup av veg.psl",
         "sikkerhetskopien av parsellen \"" + project_.string() + "\", som er \xE5pen"},
        {"the backup of another copy's project", dir_ / "Backup av annen.psl",
         "sikkerhetskopien av parsellen \"" + other.string() + "\", som er \xE5pen"},
        {"a file registered as kept", journal, "gjenopprettingsjournalen til programmet"},
        {"the user's file of a temporary file's shape", dir_ / ".veg.psl.backup", ""},
        {"the backup of a closed project", dir_ / "Backup av lukket.psl", ""},
    };
    for (const Kept& k : files) {
        SCOPED_TRACE(k.name);
        const std::string before = fs::exists(k.file) ? readFile(k.file) : std::string();
        for (const platform::WriteRole role :
             {platform::WriteRole::Other, platform::WriteRole::ProjectSave, platform::WriteRole::ProjectSaveAs}) {
            SCOPED_TRACE(static_cast<int>(role));
            boxes_.Clear();
            // A project by its name: a Ja where the gate asks.
            if (role != platform::WriteRole::ProjectSave && k.what.empty() && platform::isProjectFile(k.file))
                boxes_.Answer(platform::IDYES);
            const auto [written, refusal] = Write(kWriters[0], k.file, role);
            if (!k.what.empty()) {
                EXPECT_FALSE(written);
                EXPECT_EQ(refusal, words(k.what));
                EXPECT_TRUE(boxes_.Shown().empty()) << boxes_.Shown()[0].text;
                EXPECT_EQ(fs::exists(k.file) ? readFile(k.file) : std::string(), before);
            } else {
                EXPECT_TRUE(written) << refusal;
                writeFile(k.file, before);
            }
        }
        if (k.what.empty()) continue;
        // Every writer that takes no role is an Other.
        EXPECT_FALSE(Write(kWriters[1], k.file, platform::WriteRole::Other).first);
        errno = 0;
        EXPECT_FALSE(platform::writeFileAtomically(k.file, "x"));
        EXPECT_EQ(errno, EBUSY);
        EXPECT_EQ(fs::exists(k.file) ? readFile(k.file) : std::string(), before);
    }
    // The marks are held still: a third copy is told the projects are open.
    for (const fs::path& f : {platform::OpenFileMark::lockFileBeside(project_), otherLock}) {
        const int fd = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0) << f;
        ::close(fd);
    }
    underway->commit();
    EXPECT_EQ(readFile(project_), "under way");
    // The program's own writer of the files it keeps writes them.
    EXPECT_TRUE(Write(kWriters[0], dir_ / "Backup av veg.psl", platform::WriteRole::Unattended).first);
    EXPECT_TRUE(Write(kWriters[0], journal, platform::WriteRole::Unattended).first);
    EXPECT_EQ(readFile(journal), "written");
    ::close(otherFd);
}

// A file written key by key, as a settings file is, asks once: the Ja holds while
// the file is as the last write left it, and not once another program wrote it.
TEST_F(WriteGateTest, AJaHoldsForTheFileAsTheWriteLeftIt) {
    boxes_.Answer(platform::IDYES);
    ASSERT_TRUE(Write(kWriters[0], project_, platform::WriteRole::Other).first);
    writeFile(project_, readFile(project_));  // still "written", but not as the write left it
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    writeFile(project_, kProject);
    boxes_.Answer(platform::IDYES);
    ASSERT_TRUE(Write(kWriters[0], project_, platform::WriteRole::Other).first);
    EXPECT_EQ(boxes_.Shown().size(), 2u) << "a file another program wrote is asked about again";
    // As the write left it, but a project by its name: the Ja holds.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Write(kWriters[1], project_, platform::WriteRole::Other).first);
    EXPECT_EQ(boxes_.Shown().size(), 2u);
}

}  // namespace
