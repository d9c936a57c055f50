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
    EXPECT_EQ(Punkter(p[0]), "-20:49.1 -10:49.2 0:50 10:49.3 20:49.4 ");
    // The last line has no line end and is used.
    EXPECT_EQ(Punkter(p[1]), "0:50 5:50.5 10:51 ");
}

// Each point lies beyond the one before it. Two records run together where a "P"
// line was lost, or two point lines swapped, give a point at the offset of another
// or back towards the centre: refused on that point's line, not read as a section
// of other points.
TEST(Vips, APointNotBeyondTheOneBeforeIsRefusedOnItsLine) {
    const struct {
        const char* what;
        const char* text;
        long line;
    } cases[] = {
        {"a P line lost", "P 100 0 0 50 0 0 0 1\n20 49 0 1\n10 49 0 1\n0 50 0 1\n10 49 0 1\n0 50 0 1\n5 50 0 1\n", 6},
        {"left points swapped", "P 100 0 0 50 0 0 0 1\n10 49 0 1\n20 49 0 1\n0 50 0 1\n10 49 0 1\n20 49 0 1\n", 4},
        {"left point and centre swapped", "P 100 0 0 50 0 0 0 1\n20 49 0 1\n0 50 0 1\n10 49 0 1\n10 49 0 1\n", 5},
        {"right points swapped", "P 100 0 0 50 0 0 0 1\n10 49 0 1\n0 50 0 1\n20 49 0 1\n10 49 0 1\n", 5},
        {"the centre twice", "P 100 0 0 50 0 0 0 1\n10 49 0 1\n0 50 0 1\n0 50 0 1\n10 49 0 1\n", 4},
        {"offsets the file cannot tell apart", "P 100 0 0 50 0 0 0 1\n0 50 0 1\n10.0001 49 0 1\n10.0002 49 0 1\n", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Vips(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const XImportFormat& e) {
            EXPECT_EQ(e.Linje(), c.line);
        }
    }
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

// Every number is the whole of its word: a decimal comma in a ".prv" file, a stray
// character, or a sign on a count refuses the file on its line. VIPS files write a
// comma or a point as decimal sign; a stray character there is refused the same way.
// Blanks, tabs and CR LF line ends around the numbers read whole.
TEST(Prv, ANumberIsTheWholeOfItsWord) {
    struct Case {
        const char* what;
        bool vips;
        std::string text;
        long line;  // 0: read as the sound file
    };
    const std::string prv = "100.00 1 1 50.00\n-10.00 49.00\n5.00 49.60\n";
    const std::string vips = "P 100 0 0 50 0 0 0 1\n10 49 0 1\n0 50 0 1\n5 49.6 0 1\n";
    const Case cases[] = {
        {".prv, decimal comma in a height", false, "100.00 1 1 50.00\n-10.00 49,00\n5.00 49.60\n", 2},
        {".prv, decimal comma in the station", false, "100,00 1 1 50.00\n-10.00 49.00\n5.00 49.60\n", 1},
        {".prv, stray character", false, "100.00 1 1 50.00\n-10.00 49.00\n5.00 49.6000x\n", 3},
        {".prv, a sign on a count", false, "100.00 +1 1 50.00\n-10.00 49.00\n5.00 49.60\n", 1},
        {".prv, a negative zero count", false, "100.00 1 -0 50.00\n-10.00 49.00\n5.00 49.60\n", 1},
        {".prv, blanks, tabs and CR LF", false, " 100.00\t1 1  50.00 \r\n\t-10.00 49.00\r\n5.00   49.60\r\n", 0},
        {"VIPS, stray character in a height", true, "P 100 0 0 50 0 0 0 1\n10 49x 0 1\n0 50 0 1\n5 49.6 0 1\n", 2},
        {"VIPS, stray character in the station", true, "P 100.0x 0 0 50 0 0 0 1\n10 49 0 1\n", 1},
        {"VIPS, two decimal signs", true, "P 100 0 0 50 0 0 0 1\n10 49,1.5 0 1\n", 2},
        {"VIPS, a sign on the first integer", true, "P 100 -0 0 50 0 0 0 1\n10 49 0 1\n", 1},
        {"VIPS, a decimal comma", true, "P 100,000 0 0 50 0 0 0 1\n10 49,0 0 1\n0 50 0 1\n5 49.6 0 1\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        long line = 0;
        std::vector<Profil> p;
        try {
            p = c.vips ? Vips(c.text) : Prv(c.text);
        } catch (const XImportFormat& e) {
            line = e.Linje();
        }
        EXPECT_EQ(line, c.line);
        if (c.line == 0) {
            const auto sound = c.vips ? Vips(vips) : Prv(prv);
            ASSERT_EQ(p.size(), sound.size());
            EXPECT_EQ(Punkter(p[0]), Punkter(sound[0]));
            EXPECT_EQ(p[0].profilnummer, sound[0].profilnummer);
        }
    }
}

TEST(ImportFeil, TextsAndStation) {
    const XImportTilfoey t(1234.5);
    EXPECT_EQ(std::string(t.what()),
              "Klarte ikke \xE5 tilf\xF8ye tverrprofil 1234.50.\nTverrprofil med samme profilnummer er allerede registrert.");
    EXPECT_EQ(t.Profilnummer(), 1234.5);
    EXPECT_STREQ(XImportTomFil().what(), "Filen er tom.");
    EXPECT_EQ(std::string(XImportNoSupport().what()).rfind("Filen inneholder data som ikke st\xF8ttes", 0), 0u);
}
