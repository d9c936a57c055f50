/*
 * Runs the path and file helpers against the real file system, inside the folders the test
 * environment hands out. The helpers report failure by throwing LastError, and the tests cover
 * both that and the files left on disk. Files and folders that a test needs absent are removed
 * first, since the home folder is shared between tests.
 */
#include "toolkit/util/Paths.h"

#include "toolkit/help/SystemError.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using tavo::test::freshDir;

TEST(TklPaths, AppDataFolderIsMadeOnceAndStaysTheSame) {
    const fs::path first = tkl::GetAppDataFolder(false);
    EXPECT_TRUE(fs::is_directory(first));
    EXPECT_EQ(tkl::GetAppDataFolder(false), first);
    // rfind with start 0 can match only at the beginning, so this asks whether the folder lies
    // under the test home.
    EXPECT_EQ(first.string().rfind(tavo::test::homeDir().string(), 0), 0u);
}

TEST(TklPaths, ModuleFolder) {
    EXPECT_TRUE(fs::is_regular_file(tkl::GetModuleFileName()));
    EXPECT_EQ(tkl::GetModuleFolder(), tkl::GetModuleFileName().parent_path());
}

TEST(TklPaths, TempFileNameCreatesAnEmptyFile) {
    const fs::path a = tkl::TempFileName("rap");
    const fs::path b = tkl::TempFileName("rap");
    EXPECT_NE(a, b);
    EXPECT_TRUE(fs::is_regular_file(a));
    EXPECT_EQ(fs::file_size(a), 0u);
    EXPECT_EQ(a.extension(), ".tmp");
    fs::remove(a);
    fs::remove(b);
    // A prefix with a slash is refused.
    EXPECT_THROW(tkl::TempFileName("a/b"), tkl::LastError);
}

TEST(TklPaths, HiddenFiles) {
    const fs::path dir = freshDir("hidden");
    tavo::test::writeFile(dir / ".skjult", "");
    tavo::test::writeFile(dir / "synlig.txt", "");
    EXPECT_TRUE(tkl::IsHiddenFile(dir / ".skjult"));
    EXPECT_FALSE(tkl::IsHiddenFile(dir / "synlig.txt"));
    EXPECT_THROW(tkl::IsHiddenFile(dir / "mangler"), tkl::LastError);
}

// Letter case is ignored and only the last extension of the file name counts: "x.dxf.bak" is a
// .bak, and the dot in "dir.dxf/plan" belongs to the folder.
TEST(TklPaths, HasExtension) {
    struct Case { const char* file; const char* ext; bool expected; };
    const Case cases[] = {
        {"plan.DXF", ".dxf", true},  {"/a/b/kart.sos", ".SOS", true}, {"plan", ".dxf", false},
        {"x.dxf.bak", ".dxf", false}, {"x.dxf.bak", ".bak", true},     {"a.kof", ".dxf", false},
        {"dir.dxf/plan", ".dxf", false},
    };
    for (const Case& c : cases) EXPECT_EQ(tkl::HasExtension(c.file, c.ext), c.expected) << c.file << " " << c.ext;
}

TEST(TklPaths, CopyFolderCopiesFilesOnly) {
    const fs::path src = freshDir("copy-src");
    tavo::test::writeFile(src / "a.psl", "A");
    tavo::test::writeFile(src / "b.rang", "B");
    fs::create_directory(src / "sub");
    tavo::test::writeFile(src / "sub" / "c", "C");
    const fs::path dst = tavo::test::homeDir() / "copy-dst";
    // CopyFolder makes the destination itself and throws if it is there already.
    fs::remove_all(dst);

    tkl::CopyFolder(src, dst);
    EXPECT_EQ(tavo::test::readFile(dst / "a.psl"), "A");
    EXPECT_EQ(tavo::test::readFile(dst / "b.rang"), "B");
    EXPECT_FALSE(fs::exists(dst / "sub"));

    // With a.psl gone but the folder left, a copy begun before the refusal would bring the file
    // back.
    fs::remove(dst / "a.psl");
    EXPECT_THROW(tkl::CopyFolder(src, dst), tkl::LastError);
    EXPECT_FALSE(fs::exists(dst / "a.psl"));  // nothing copied into an existing folder
}

}  // namespace
