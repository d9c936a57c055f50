// A save whose write fails at the system (the flush of the new file reports a disk
// error): the message says the file cannot be written, with the cause in Norwegian,
// and the file saved before stays as it was.

#include "project/document/Parsell.h"
#include "tests/project/support/ProjectTestSupport.h"
#include "tests/support/FailingFsync.h"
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

}  // namespace
