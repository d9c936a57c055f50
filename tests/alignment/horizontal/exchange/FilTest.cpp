// Exports through a temporary file: the target is replaced only when everything was
// written; a refused export or a failure leaves the old file as it was.

#include "alignment/horizontal/exchange/Utveksling.h"
#include "core/calc/Meldingskanal.h"
#include "tests/alignment/horizontal/support/ExchangeTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <ostream>
#include <sstream>

using namespace aligntest;
namespace fs = std::filesystem;

namespace {

class FilTest : public ::testing::Test {
protected:
    void SetUp() override {
        MeldingskanalImp::Instans().ResetForTests();
        dir = tavo::test::homeDir() / "eksport";
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        MeldingskanalImp::Instans().ResetForTests();
    }
    std::size_t Files() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }
    fs::path dir;
};

TEST_F(FilTest, ReplacesTheFileOnlyWhenTheExportSucceeded) {
    Horisontalkurvatur h;
    Chain(h);
    const fs::path file = dir / "senterlinje.dxf";
    tavo::test::writeFile(file, "old");
    hkurv::EksporterTilFil(file, [&](std::ostream& out) { hkurv::EksporterDXF(h, out, "CL"); });
    EXPECT_EQ(tavo::test::readFile(file).rfind("0\nSECTION\n2\nHEADER\n", 0), 0u);

    // A clothoid is refused: the old file stays and no temporary file is left.
    tavo::test::writeFile(file, "old");
    Add(h, Clothoid({150, 150}, {150, 250}, 300, 400, 0, 300, 150));
    EXPECT_EQ(ErrorOf([&] {
                  hkurv::EksporterTilFil(file, [&](std::ostream& out) { hkurv::EksporterDXF(h, out, "CL"); });
              }),
              hkurv::kDxfKlotoideFeil);
    EXPECT_EQ(tavo::test::readFile(file), "old");
    EXPECT_EQ(Files(), 1u);
}

TEST_F(FilTest, AFolderThatCannotBeWrittenIsAWriteError) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
    Horisontalkurvatur h;
    Chain(h);
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(ErrorOf([&] {
                  hkurv::EksporterTilFil(dir / "x.tit", [&](std::ostream& out) { hkurv::Eksporter10Tabell(h, out); });
              }),
              "Skrivefeil");
}

}  // namespace

namespace {

// An arc whose chord is longer than its diameter has no points: every export that
// would compute one refuses it before writing anything.
TEST(ExportRefusal, AnArcWithoutPointsIsRefusedBeforeWriting) {
    MeldingskanalImp::Instans().ResetForTests();
    Horisontalkurvatur h;
    Add(h, Straight({-100, 0}, {0, 0}, 0, 100));
    Add(h, Arc({0, 0}, {100, 0}, 100, 200, 10));
    std::ostringstream out;
    EXPECT_EQ(ErrorOf([&] { hkurv::EksporterDXF(h, out, "CL"); }), "Radius er for liten");
    EXPECT_EQ(ErrorOf([&] { hkurv::EksporterSOSI(h, out, "4.0", "Vegkant"); }), "Radius er for liten");
    EXPECT_EQ(ErrorOf([&] { hkurv::EksporterKOF(h, out); }), "Radius er for liten");
    EXPECT_TRUE(out.str().empty());
    // The 10-tabell writes the stored values, which it can.
    EXPECT_EQ(ErrorOf([&] { hkurv::Eksporter10Tabell(h, out); }), "(no error)");
    MeldingskanalImp::Instans().ResetForTests();
}

}  // namespace
