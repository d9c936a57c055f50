// A save whose write fails at the system (the flush of the new file reports a disk
// error): the message says the file cannot be written, with the cause in Norwegian,
// and the file saved before stays as it was.

#include "project/document/Parsell.h"
#include "tests/project/support/ProjectTestSupport.h"
#include "tests/support/FailingFsync.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestEnvironment.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Saved compressed, without a backup copy.
struct UtenSikkerhetskopi : ParsellInnstillinger {
    bool Sikkerhetskopi() const override { return false; }
    bool Komprimering() const override { return true; }
};

TEST(ParsellSkrivefeil, AWriteThatFailsIsSaidAsAWriteAndTheOldFileStays) {
    const fs::path mappe = tavo::test::freshDir("parsell-skrivefeil");
    const fs::path fil = mappe / "veg.psl";
    UtenSikkerhetskopi inn;
    Parsell p;
    ASSERT_TRUE(p.Open());
    projecttest::Fyll(p);
    p.SettInnstillinger(&inn);
    p.SetDocPath(fil);
    ASSERT_TRUE(p.Commit(true)) << p.GiFeilmelding();
    const std::string lagret = tavo::test::readFile(fil);
    p.SetDirty(true);
    testsupport::gFsyncFails = true;
    const bool lagretIgjen = p.Commit();
    testsupport::gFsyncFails = false;
    EXPECT_FALSE(lagretIgjen);
    const std::string melding = p.GiFeilmelding();
    EXPECT_NE(melding.find("Filen kan ikke skrives: "), std::string::npos) << melding;
    EXPECT_EQ(melding.find("leses"), std::string::npos) << melding;
    EXPECT_NE(melding.find(fil.filename().string()), std::string::npos) << melding;
    EXPECT_TRUE(p.IsDirty());
    EXPECT_EQ(tavo::test::readFile(fil), lagret);
}

// A file system that fills up while the project is written (a file size limit
// below the file's size: the write fails with EFBIG as a full disk fails with ENOSPC),
// compressed or not: the message names the cause in Norwegian, with nothing of the
// system's English, and the file saved before stays whole.
TEST(ParsellSkrivefeil, AFileSystemThatFillsUpIsNamedInNorwegianAndTheOldFileStays) {
    for (const bool komprimert : {true, false}) {
        SCOPED_TRACE(komprimert ? "compressed" : "plain");
        struct Innstillinger : ParsellInnstillinger {
            bool k = true;
            bool Sikkerhetskopi() const override { return false; }
            bool Komprimering() const override { return k; }
        } inn;
        inn.k = komprimert;
        const fs::path mappe = tavo::test::freshDir("parsell-full-disk");
        const fs::path fil = mappe / "veg.psl";
        Parsell p;
        ASSERT_TRUE(p.Open());
        projecttest::Fyll(p);
        p.SettInnstillinger(&inn);
        p.SetDocPath(fil);
        ASSERT_TRUE(p.Commit(true)) << p.GiFeilmelding();
        const std::string lagret = tavo::test::readFile(fil);
        ASSERT_GT(lagret.size(), 256u);
        p.SetDirty(true);
        bool lagretIgjen = true;
        {
            // The signal as the program's start left it, not as a test sets it.
            ASSERT_TRUE(tavo::test::FileSizeLimit::SignalIgnored());
            tavo::test::FileSizeLimit grense(lagret.size() / 2);
            lagretIgjen = p.Commit();
        }
        EXPECT_FALSE(lagretIgjen);
        const std::string melding = p.GiFeilmelding();
        EXPECT_EQ(melding, "Filen \"" + fil.string() + "\": Filen kan ikke skrives: filen blir for stor.");
        EXPECT_TRUE(p.IsDirty());
        EXPECT_EQ(tavo::test::readFile(fil), lagret);
        int filer = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(mappe)) ++filer;
        EXPECT_EQ(filer, 1) << "a temporary file is left";
    }
}

}  // namespace
