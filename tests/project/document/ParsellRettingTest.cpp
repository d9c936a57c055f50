// The open's repair of what an older version saved outside the ranges: it sets a value
// to the nearest end of its range only where that changes the value alone. A key of a
// row, a part of the geometry or an end of the typical section's extent outside its
// range, and a value no older version could hold, refuses the open on its line saying
// why, with nothing changed; after a Ja to the question every row is where the file
// has it.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "ground/boundaries/KartLagskille.h"
#include "ground/boundaries/LagskilleTabell.h"
#include "pipes/culverts/Stikkrenner.h"
#include "pipes/model/Ledning.h"
#include "pipes/model/Ledninger.h"
#include "tests/project/support/Eksempel.h"
#include "tests/project/support/ProjectTestSupport.h"
#include "tests/project/support/RaderOgGeometri.h"
#include "typical_section/model/Normalprofil.h"
#include "typical_section/model/NormalprofilParameter.h"
#include "typical_section/model/VegParameter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace projecttest;
namespace fs = std::filesystem;

namespace {

std::string Les(const fs::path& fil) { return tavo::test::readFile(fil); }

// The sample project as plain text: 52 cross-sections with their terrain from the
// map, four VPIs, three alignment elements, two pipes with points, a culvert and
// typical-section variables.
std::string Eksempeltekst() {
    Parsell p;
    EXPECT_TRUE(p.Open(EksempelUtenTegninger())) << p.GiFeilmelding();
    struct Ukomprimert : ParsellInnstillinger {
        bool Sikkerhetskopi() const override { return false; }
        bool Komprimering() const override { return false; }
    } innstillinger;
    const fs::path fil = tavo::test::freshDir("parsellretting-eksempel") / "eksempel.psl";
    p.SettInnstillinger(&innstillinger);
    p.SetDocPath(fil);
    EXPECT_TRUE(p.Commit(true)) << p.GiFeilmelding();
    return Les(fil);
}

// The line (from 1) where `funnet` begins in `tekst`.
long LinjeAv(const std::string& tekst, std::size_t funnet) {
    return 1 + std::count(tekst.begin(), tekst.begin() + static_cast<std::ptrdiff_t>(funnet), '\n');
}

// `tekst` with the text of the one group of the first match of `moenster` replaced
// by `ny`; the line that text was on.
long Erstatt(std::string& tekst, const std::string& moenster, const std::string& ny) {
    std::smatch m;
    EXPECT_TRUE(std::regex_search(tekst, m, std::regex(moenster))) << moenster;
    if (m.size() < 2 || !m[1].matched) return 0;
    const auto hvor = static_cast<std::size_t>(m.position(1));
    const long linje = LinjeAv(tekst, hvor);
    tekst.replace(hvor, static_cast<std::size_t>(m.length(1)), ny);
    return linje;
}

class ParsellRetting : public ::testing::Test {
protected:
    void SetUp() override {
        mappe = tavo::test::freshDir("parsellretting");
        original = Eksempeltekst();
        ASSERT_FALSE(original.empty());
        Parsell p;
        const fs::path fil = mappe / "original.psl";
        tavo::test::writeFile(fil, original);
        ASSERT_TRUE(p.Open(fil)) << p.GiFeilmelding();
        rader = RaderOgGeometri(p);
        // Rows in every table, and terrain points in each cross-section.
        ASSERT_NE(rader.find("\nprofilinndeling 52:"), std::string::npos) << rader;
        std::size_t flater = 0;
        for (std::size_t i = rader.find(" flate 0 "); i != std::string::npos; i = rader.find(" flate 0 ", i + 1))
            ++flater;
        ASSERT_EQ(flater, 52u) << rader;
    }
    fs::path mappe;
    std::string original;
    std::string rader;  // of the sample as the file has it
};

const std::string kProfilnummerUtenfor =
    ", som er utenfor det en parsell kan holde (profilnummer fra -1000000 til 1000000). ";
const std::string kNoekkel = " er n\xF8kkelen til en rad i en tabell og kan ikke flyttes: satt til n\xE6rmeste grense "
                             "ville raden bytte plass eller sl\xE5s sammen med en annen rad.";
const std::string kGeometri =
    " er en del av geometrien og kan ikke flyttes: satt til n\xE6rmeste grense ville ogs\xE5 andre data flytte seg.";
const std::string kStrekning = " er en ende av strekningen der andre data gjelder, og kan ikke flyttes: satt til "
                               "n\xE6rmeste grense ville de gjelde p\xE5 en annen strekning, eller ingen steder.";

}  // namespace

// The reported fault: the 52 cross-sections of the sample moved to stations 2000000 to
// 2001000, which an open once set all to 1000000 and merged into one, their terrain
// lost. Each key or part of the geometry outside its range is refused on its line,
// naming the value and why, though a value that stands alone (a width of -0.5 on
// another line) could be set to its end: no question, nothing opened, the project
// open before as it was, the file unchanged.
TEST_F(ParsellRetting, AKeyOrAPartOfTheGeometryOutsideItsRangeRefusesTheOpen) {
    struct Tilfelle {
        const char* hva;
        std::function<long(std::string&)> endre;  // gives the line of the refused value
        std::string grunn;                          // after "Linje <n> har "
    };
    const Tilfelle tilfeller[] = {
        {"every cross-section 2000000 on",
         [](std::string& t) {
             long foerste = 0;
             std::string ut;
             const std::regex r("TVPR 1\n([-0-9.e+]+)\n");
             auto fra = t.cbegin();
             for (std::sregex_iterator i(t.begin(), t.end(), r), slutt; i != slutt; ++i) {
                 if (foerste == 0) foerste = LinjeAv(t, static_cast<std::size_t>(i->position(1)));
                 ut.append(fra, t.cbegin() + i->position(0));
                 char tall[64];
                 std::snprintf(tall, sizeof tall, "%.15g", std::stod((*i)[1].str()) + 2000000.0);
                 ut += "TVPR 1\n" + std::string(tall) + "\n";
                 fra = t.cbegin() + i->position(0) + i->length(0);
             }
             ut.append(fra, t.cend());
             t = ut;
             return foerste;
         },
         "profilnummeret 2000000" + kProfilnummerUtenfor + "Profilnummeret" + kNoekkel},
        {"a VPI", [](std::string& t) { return Erstatt(t, "VVPT 1\n(1000) ", "2000000"); },
         "profilnummeret 2000000" + kProfilnummerUtenfor + "Profilnummeret" + kNoekkel},
        {"a pipe point", [](std::string& t) { return Erstatt(t, "LDNK 2\n(50)\n", "1000050"); },
         "profilnummeret 1000050" + kProfilnummerUtenfor + "Profilnummeret" + kNoekkel},
        {"the culvert", [](std::string& t) { return Erstatt(t, "STKR 2\n(800)\n", "-1000800"); },
         "profilnummeret -1000800" + kProfilnummerUtenfor + "Profilnummeret" + kNoekkel},
        {"a typical-section variable's point",
         [](std::string& t) { return Erstatt(t, "VARI 3\n[1-9][0-9]*\n(340) ", "1000340"); },
         "profilnummeret 1000340" + kProfilnummerUtenfor + "Profilnummeret" + kNoekkel},
        {"a terrain point's offset", [](std::string& t) { return Erstatt(t, "KALD 1\n[0-9]+\n(-[0-9.]+) ", "-10033"); },
         "avstanden -10033, som er utenfor det en parsell kan holde (avstander fra -10000 til 10000). Avstanden" +
             kNoekkel},
        {"the end of the last alignment element",
         [](std::string& t) { return Erstatt(t, "HKRL 1\nHKEL 1\n[0-9.]+\n(1000)\n", "2000000"); },
         "profilnummeret 2000000" + kProfilnummerUtenfor + "Profilnummeret" + kGeometri},
        {"an alignment element's end point",
         [](std::string& t) { return Erstatt(t, "HKRL 1\nHKEL 1\n0\n400\n0 0\n(0) 400\n", "100000001"); },
         "koordinaten 100000001, som er utenfor det en parsell kan holde (koordinater fra -100000000 til 100000000). "
         "Koordinaten" + kGeometri},
        // A map line's point: at the range's end it would move 100000 km along one
        // axis, and the lines to it across the map.
        {"a map line's point", [](std::string& t) { return Erstatt(t, "KURV 1\n2001\n[0-9.]+\n[0-9]+\n(45) ", "200000000"); },
         "koordinaten 200000000, som er utenfor det en parsell kan holde (koordinater fra -100000000 til 100000000). "
         "Koordinaten" + kGeometri},
        // A pipe point's place across the road.
        {"a pipe point's offset", [](std::string& t) { return Erstatt(t, "LDNK 2\n50\n(-5)\n", "-50000"); },
         "avstanden -50000, som er utenfor det en parsell kan holde (avstander fra -10000 til 10000). Avstanden" +
             kGeometri},
        // The typical section's extent beyond the range at both ends: at the range's
        // end it would be the one station 1000000, where the typical section applies
        // nowhere.
        {"the typical section's extent",
         [](std::string& t) {
             Erstatt(t, "\n1\n0\n(1000)\nVKRV ", "3000000");
             return Erstatt(t, "\n1\n(0)\n3000000\nVKRV ", "2000000");
         },
         "profilnummeret 2000000" + kProfilnummerUtenfor + "Profilnummeret" + kStrekning},
        // A value alone, but far beyond anything an older version held: damage.
        {"a width of 1e20", [](std::string& t) { return Erstatt(t, "VARI 3\n1\n0 (3.25)\n", "1e20"); },
         "bredden 1e+20 (skrevet \xAB" "1e20\xBB), som er utenfor det en parsell kan holde (bredder fra 0 til 10000). "
         "Ingen eldre versjon av "
         "programmet kunne lagre en slik verdi, s\xE5 filen er skadet."},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        std::string tekst = original;
        // A value alone that the question would offer, on a line of its own before
        // the others.
        Erstatt(tekst, "IVAR 1\nVARI 3\n1\n0 (3.25)\n", "-0.5");
        const long linje = t.endre(tekst);
        ASSERT_GT(linje, 0);
        const fs::path fil = mappe / "skadet.psl";
        tavo::test::writeFile(fil, tekst);

        Parsell p;
        ASSERT_TRUE(p.Open(mappe / "original.psl")) << p.GiFeilmelding();
        const fs::path aapen = p.GetDocPath();
        std::vector<std::string> spurt;
        p.SettRettingsspoersmaal([&](const std::string& s) {
            spurt.push_back(s);
            return true;
        });
        EXPECT_FALSE(p.Open(fil));
        EXPECT_FALSE(p.ErAvslaatt());
        EXPECT_TRUE(spurt.empty()) << spurt.front();
        const std::string ventet = "Linje " + std::to_string(linje) + " har " + t.grunn;
        EXPECT_TRUE(p.GiFeilmelding().ends_with(": " + ventet)) << p.GiFeilmelding() << "\n" << ventet;
        // Nothing changed: the project open before, its rows and path; the file.
        EXPECT_EQ(p.GetDocPath(), aapen);
        EXPECT_EQ(RaderOgGeometri(p), rader);
        EXPECT_FALSE(p.IsDirty());
        EXPECT_EQ(Les(fil), tekst);
    }
}

// Values that stand alone, outside their ranges on many rows (a terrain height in every
// cross-section, the pipe heights of a pipe's points, the culvert's length, a width): the
// question lists them with their lines and says nothing else changes, and after a Ja
// every table has the rows it had, with the same keys; the values are at their ends.
TEST_F(ParsellRetting, AfterJaEveryRowIsKeptWithItsKey) {
    std::string tekst = original;
    // The first terrain point of every cross-section 200000 m high.
    const std::size_t foer = tekst.size();
    tekst = std::regex_replace(tekst, std::regex("(KALD 1\n[0-9]+\n[-0-9.e+]+) [-0-9.e+]+\n"), "$1 200000\n");
    // The pipe height after every point of the water main 200 km below the datum.
    const long vannpunkt = Erstatt(tekst, "LDNK 2\n[0-9.]+\n-5\n[01]\n[-0-9.e+]+\n1\n([-0-9.e+]+)\n", "-200000");
    tekst = std::regex_replace(tekst, std::regex("(LDNK 2\n[0-9.]+\n-5\n[01]\n[-0-9.e+]+\n1)\n[0-9.]+\n"),
                               "$1\n-200000\n");
    ASSERT_NE(tekst.size(), foer);
    Erstatt(tekst, "STKR 2\n800\n102.3\n(18)\n", "18000");
    const long bredde = Erstatt(tekst, "IVAR 1\nVARI 3\n1\n0 (3.25)\n", "-0.5");
    const fs::path fil = mappe / "gammel.psl";
    tavo::test::writeFile(fil, tekst);

    Parsell p;
    std::vector<std::string> spurt;
    p.SettRettingsspoersmaal([&](const std::string& s) {
        spurt.push_back(s);
        return true;
    });
    ASSERT_TRUE(p.Open(fil)) << p.GiFeilmelding();
    ASSERT_EQ(spurt.size(), 1u);
    const std::string& s = spurt[0];
    EXPECT_NE(s.find("\nLinje " + std::to_string(bredde) + ": bredden -0.5 blir 0 (bredder fra 0 til 10000).\n"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("\nLinje " + std::to_string(vannpunkt) + ": h\xF8yden -200000 blir -100000 (h\xF8yder fra "
                     "-100000 til 100000).\n"),
              std::string::npos)
        << s;
    // The ten first, and the count of the others: the width, every point of the water
    // main, a terrain height in each of the 52 cross-sections and the culvert's length.
    const unsigned vannpunkter = p.GiLedninger()->Element(0).GiAntall();
    EXPECT_NE(s.find("\n... og " + std::to_string(1 + vannpunkter + 52 + 1 - 10) + " til.\n"), std::string::npos)
        << s;
    EXPECT_NE(s.find("satt til n\xE6rmeste grense? Ingenting annet endres: ingen rad flyttes, sl\xE5s sammen eller "
                     "fjernes."),
              std::string::npos)
        << s;

    // Every row where the file has it.
    EXPECT_EQ(RaderOgGeometri(p), rader);
    EXPECT_EQ(p.GiProfilinndeling()->GiAntall(), 52u);
    // The values alone at the ends of their ranges.
    const Ledning& vann = p.GiLedninger()->Element(0);
    ASSERT_GT(vann.GiAntall(), 20u);
    for (unsigned i = 0; i < vann.GiAntall(); ++i) EXPECT_EQ(vann.Element(i).GiLagretRoerhoeydePaafoelgende(), -100000.0);
    EXPECT_EQ(p.GiStikkrenner()->Element(0).GiLengde(), 10000.0);
    for (unsigned i = 0; i < p.GiProfilinndeling()->GiAntall(); ++i) {
        auto* t = dynamic_cast<EnkeltTverrprofil*>(&p.GiProfilinndeling()->Element(i));
        ASSERT_NE(t, nullptr);
        auto* terreng = dynamic_cast<KartLagskille*>(t->GiLagskille(0));
        ASSERT_NE(terreng, nullptr);
        ASSERT_GT(terreng->GiTabell()->GiAntall(), 1u);
        EXPECT_EQ(terreng->GiTabell()->Element(0).Hoeyde(), 100000.0) << t->GiProfilnummer();
        EXPECT_LT(terreng->GiTabell()->Element(1).Hoeyde(), 200.0) << t->GiProfilnummer();
    }
}
