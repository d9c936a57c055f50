/*
 * Pins down how settings profiles bind to an ini file and to one section of it.
 * SettInnstillingsFil sets a path that later profile calls share, so each test points it at its
 * own file first and hands back an empty path at the end.
 */
#include "ui/profile/InnstillingsProfil.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(InnstillingsProfil, NamesTheSectionByStringId) {
    const std::filesystem::path ini = tavo::test::homeDir() / "profil.ini";
    std::filesystem::remove(ini);
    SettInnstillingsFil(ini);
    const owl::TProfile profile = InnstillingsProfil(18020);
    EXPECT_EQ(profile.section(), "SistVisteDialogsider");
    EXPECT_EQ(profile.file(), ini);
    // The file was removed above, so the key is missing and the caller's default comes back.
    EXPECT_EQ(profile.GetInt("Egenskaper", -1), -1);
    EXPECT_TRUE(profile.WriteInt("Egenskaper", 3));
    EXPECT_EQ(InnstillingsProfil(18020).GetInt("egenskaper", 0), 3);  // keys ignore case
    EXPECT_NE(tavo::test::readFile(ini).find("[SistVisteDialogsider]"), std::string::npos);
    EXPECT_THROW(InnstillingsProfil(17), std::exception);  // no such string

    SettInnstillingsFil({});
    EXPECT_EQ(InnstillingsFil().filename(), "tavowin.ini");
}

TEST(InnstillingsProfil, AlternativerIsItsOwnSection) {
    const std::filesystem::path ini = tavo::test::homeDir() / "alternativer.ini";
    // Both sections hold EnterMode, so reading 2 and not 3 shows that the lookup stays within its
    // section.
    tavo::test::writeFile(ini, "[Alternativer]\nEnterMode=2\n[Annet]\nEnterMode=3\n");
    SettInnstillingsFil(ini);
    const owl::TProfile profile = AlternativerProfil();
    EXPECT_EQ(profile.section(), "Alternativer");
    EXPECT_EQ(profile.GetInt("EnterMode", 0), 2);
    EXPECT_TRUE(profile.WriteString("SosiVersjon", "4.0"));
    // A new key goes at the end of its own section, ahead of [Annet], and the other lines keep
    // their bytes.
    EXPECT_EQ(tavo::test::readFile(ini), "[Alternativer]\nEnterMode=2\nSosiVersjon=4.0\n[Annet]\nEnterMode=3\n");
    SettInnstillingsFil({});
}

}  // namespace
