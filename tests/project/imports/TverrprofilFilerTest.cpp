// The cross-section files, read whole into records: ".prv" and VIPS.

#include "project/imports/ImportFeil.h"
#include "project/imports/TverrprofilFiler.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using tverrprofilfil::Profil;

namespace {

std::vector<Profil> Prv(const std::string& tekst) {
    std::istringstream in(tekst);
    return tverrprofilfil::LesPrv(in);
}

std::vector<Profil> Vips(const std::string& tekst) {
    std::istringstream in(tekst);
    return tverrprofilfil::LesVips(in);
}

std::string Punkter(const Profil& p) {
    std::ostringstream s;
    for (const auto& q : p.punkter) s << q.avstand << ":" << q.hoeyde << " ";
    return s.str();
}

}  // namespace

TEST(Prv, RecordsWithCentreHeightFirst) {
    const auto p = Prv("100.00 2 1 50.00\n-10.00 49.00\n-5.00 49.50\n5.00 49.60\n120 0 0 51.5\n");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].profilnummer, 100.0);
    EXPECT_EQ(Punkter(p[0]), "0:50 -10:49 -5:49.5 5:49.6 ");
    EXPECT_EQ(Punkter(p[1]), "0:51.5 ");
}

TEST(Prv, EmptyDamagedAndImpossibleCounts) {
    EXPECT_THROW(Prv(""), XImportTomFil);
    EXPECT_THROW(Prv("  \n\n"), XImportTomFil);
    try {
        Prv("100 1 0 50\n-10 49\n110 1 0 50\n-10 x\n");
        FAIL();
    } catch (const XImportFormat& e) {
        EXPECT_EQ(e.Linje(), 4);
        EXPECT_EQ(std::string(e.what()).rfind("Filen har feil.", 0), 0u);
    }
    EXPECT_THROW(Prv("100 1 0 50\n-10\n"), XImportFormat);
    EXPECT_THROW(Prv("100 -1 0 50\n"), XImportFormat);
    // A count that the rest of the file cannot hold is refused before anything is
    // allocated for it.
    EXPECT_THROW(Prv("100 4000000000 4000000000 50\n1 2\n"), XImportFormat);
}

TEST(Vips, SignTurnsAtTheFirstRise) {
    const std::string tekst =
        "P 100,000 0 0 50 0 0 0 1\n"
        "20 49,1 0 1\n10 49.2 0 1\n0 50 0 1\n10 49.3 0 1\n20 49.4 0 1\n"
        "P 120 0 0 50 0 0 0 1\n0 50 0 1\n5 50.5 0 1\n10 51 0 1";
    const auto p = Vips(tekst);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].profilnummer, 100.0);
    EXPECT_EQ(Punkter(p[0]), "-20:49.1 -10:49.2 -0:50 10:49.3 20:49.4 ");
    // The last line has no line end and is used.
    EXPECT_EQ(Punkter(p[1]), "-0:50 5:50.5 10:51 ");
}

TEST(Vips, TitleSkippedRecordsAndRefusals) {
    const auto p = Vips("Tittel\nP 10 3 0 50 0 0 0 1\n1 2 3 4\nP 20 0 0 50 0 0 0 1\n1 50 0 0\n");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].profilnummer, 20.0);
    EXPECT_THROW(Vips("P 10 0 0 50 0 0 0 2\n1 2 3 4\n"), XImportNoSupport);
    EXPECT_THROW(Vips("Q 10 0 0 50 0 0 0 1\n"), XImportFormat);
    EXPECT_THROW(Vips("P 10 0 0 50 0 0\n"), XImportFormat);
    EXPECT_THROW(Vips("P 10 0 0 50 0 0 0 1\n1 2 3\n"), XImportFormat);
    EXPECT_THROW(Vips(""), XImportTomFil);
    EXPECT_THROW(Vips("Tittel\n"), XImportTomFil);
}

TEST(ImportFeil, TextsAndStation) {
    const XImportTilfoey t(1234.5);
    EXPECT_EQ(std::string(t.what()),
              "Klarte ikke \xE5 tilf\xF8ye tverrprofil 1234.50.\nTverrprofil med samme profilnummer er allerede registrert.");
    EXPECT_EQ(t.Profilnummer(), 1234.5);
    EXPECT_STREQ(XImportTomFil().what(), "Filen er tom.");
    EXPECT_EQ(std::string(XImportNoSupport().what()).rfind("Filen inneholder data som ikke st\xF8ttes", 0), 0u);
}
