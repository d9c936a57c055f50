#include "platform/Paths.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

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
        platform::SafeFileWriter w(target);
        w.stream() << "new " << 42;
        EXPECT_EQ(readFile(target), "old");
        EXPECT_EQ(w.temporaryPath().parent_path(), dir);
    }  // dropped without commit
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(entries(dir), 1);

    platform::SafeFileWriter w(target);
    const std::string big(200000, 'z');  // more than the writer's buffer
    w.stream() << big;
    w.commit();
    EXPECT_EQ(readFile(target), big);
    EXPECT_EQ(entries(dir), 1);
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

}  // namespace
