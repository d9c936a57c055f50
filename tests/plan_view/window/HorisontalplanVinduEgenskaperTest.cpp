// The plan window's properties: the defaults of a new window (with and without the
// user's standard preset), the stored form, damaged input, and the plain words of a
// drawing error.

#include "plan_view/window/HorisontalplanVinduEgenskaper.h"

#include "tests/plan_view/draw/PlanTestSupport.h"
#include "tests/support/PslText.h"
#include "tests/support/TestEnvironment.h"
#include "ui/presets/Oppsett.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace plantest;

namespace {

// Points the preset folders at a fresh test directory before each test, so SettStandard meets a
// user preset only where the test has stored one. TearDown forgets the folder, since the setting
// is made through static calls and could otherwise reach later tests.
class HPES : public ::testing::Test {
protected:
    void SetUp() override {
        mappe_ = tavo::test::freshDir("hpes-oppsett");
        Oppsett::SettMapper(mappe_ / "program", mappe_ / "bruker");
    }
    void TearDown() override { Oppsett::GlemMappe(); }
    std::filesystem::path mappe_;
};

TEST_F(HPES, DefaultsOfANewWindow) {
    HorisontalplanVinduEgenskaper e;
    e.SettStandard();
    EXPECT_TRUE(e.linjalerPaa);
    EXPECT_TRUE(e.rutenettPaa);
    EXPECT_EQ(e.maalestokk.x.verdi, 0.001);
    EXPECT_EQ(e.maalestokk.y.verdi, 0.001);
    EXPECT_TRUE(e.rutenett.alternativer & 1u);
    EXPECT_TRUE(e.rutenett.alternativer & 8u);
    EXPECT_EQ(e.rutenett.GiStrekTegner(0).GiPenn(), Penn(platform::PS_DOT, platform::RGB(192, 192, 192), 0));
    EXPECT_EQ(e.tegner.GiSenterlinjeTegner().senterlinjePenn, Penn(platform::PS_DASH, platform::RGB(0, 0, 0), 0));
    // 0x1B sets bits 0, 1, 3 and 4, so cross-sections (bit 2) and culverts (bit 5) start off.
    EXPECT_EQ(e.tegner.alternativer, 0x1Bu);
}

TEST_F(HPES, TheStandardPresetGoesOverTheDefaultsAndADamagedOneIsPassedOver) {
    HorisontalplanVinduEgenskaper lagret;
    lagret.SettStandard();
    // Both values differ from the defaults 0.001 and 0x1B, so the checks can tell a loaded preset
    // from an ignored one.
    lagret.maalestokk = XYMaalestokk(0.002, 0.002);
    lagret.tegner.alternativer = 0x3;
    Oppsett::LagreStandard(lagret);
    HorisontalplanVinduEgenskaper e;
    e.SettStandard();
    EXPECT_EQ(e.maalestokk.x.verdi, 0.002);
    EXPECT_EQ(e.tegner.alternativer, 0x3u);

    // The temporary stream closes at the end of the statement, so the text is written out before
    // SettStandard reads it. It replaces the good preset and breaks off after the second header.
    std::ofstream(Oppsett::GiMappe() / (Oppsett::kStandard + ".HPES")) << "HPES 1\nGVES 3\n";
    HorisontalplanVinduEgenskaper skadet;
    skadet.SettStandard();
    EXPECT_EQ(skadet.maalestokk.x.verdi, 0.001);
    EXPECT_EQ(skadet.tegner.alternativer, 0x1Bu);
}

TEST_F(HPES, RoundTripLayoutAndDamagedInput) {
    HorisontalplanVinduEgenskaper e;
    e.SettStandard();
    e.senter = {1200.5, -30.25};
    e.tegner.GiTverrprofilpenn() = Penn(platform::RGB(9, 9, 9), 2);
    const std::string tekst = testsupport::PslOf(e);
    // Copying into the base type slices off the drawer, so PslOf(del) gives just the base part
    // that stands between the header and the drawer.
    GrafiskVindu::Egenskaper del = e;
    EXPECT_EQ(tekst, "HPES 1\n" + testsupport::PslOf(del) + testsupport::PslOf(e.tegner));
    HorisontalplanVinduEgenskaper les;
    testsupport::ReadPslInto(les, tekst);
    EXPECT_EQ(testsupport::PslOf(les), tekst);
    EXPECT_EQ(testsupport::PslOf(*e.Clone()), tekst);

    const std::string foer = testsupport::PslOf(les);
    // The cases are text cut four characters short, an unknown version, and a missing base part,
    // where the drawer's header comes too early. The same object takes all three, so each failed
    // read must leave it unchanged.
    for (const std::string& d : {tekst.substr(0, tekst.size() - 4), std::string("HPES 2\n"),
                                 "HPES 1\n" + testsupport::PslOf(e.tegner)}) {
        EXPECT_ANY_THROW(testsupport::ReadPslInto(les, d)) << d;
        EXPECT_EQ(testsupport::PslOf(les), foer);
    }
}

TEST(PlanTegnefeil, PlainWordsForTheConstructionDrawersErrors) {
    const std::string vegprofil = PlanTegnefeil(KonstruksjonTegner::XVegprofil());
    EXPECT_EQ(vegprofil.find("SymbolikkGenerator"), std::string::npos) << vegprofil;
    EXPECT_NE(vegprofil.find("vegprofil"), std::string::npos) << vegprofil;
    // rfind with position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(vegprofil.rfind("Horisontalplanet ble ikke tegnet ferdig: ", 0), 0u) << vegprofil;
    const std::string gang = PlanTegnefeil(KonstruksjonTegner::XIngenTverrprofil());
    EXPECT_EQ(gang.find("ForTverrprofilIntervaller"), std::string::npos) << gang;
    EXPECT_EQ(PlanTegnefeil(std::runtime_error("Noe annet")), "Horisontalplanet ble ikke tegnet ferdig: Noe annet");
}

}  // namespace
