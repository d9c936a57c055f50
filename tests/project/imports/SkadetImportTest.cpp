// Damaged files through every import of the project: maps (DXF and SOSI), cross-section
// files (".prv" and VIPS), vertical alignments (NYLP, VIPS ".inv" and ".ind"), centre
// lines (10-tabell, DXF and SOSI, through the command's reading and through the public
// imports), typical sections (".npd") and pipes (".ldnr"). Each damaged copy of a
// good file is imported into a filled project. What an import accepts must be saved
// and opened again; what it refuses must leave the project as it was, byte for byte.
// The damage: each number of the file replaced by numbers the project file cannot
// hold (1e308, -1e308, 1.5e39, "nan") or only just can (1e39, 3.5e38, 1e20), and
// copies cut, with bits flipped and with bytes put in.

#include "alignment/horizontal/exchange/Utveksling.h"
#include "core/psl/RoadRange.h"
#include "core/psl/Storable.h"
#include "tests/project/support/Eksempel.h"
#include "tests/project/support/ProjectTestSupport.h"
#include "tests/support/DamagedCopies.h"
#include "toolkit/dxf/Error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <set>
#include <tuple>
#include <vector>

using namespace projecttest;
namespace fs = std::filesystem;

namespace {

std::string Les(const fs::path& fil) { return tavo::test::readFile(fil); }

fs::path SosiRegister() { return fs::path(TAVO_SOURCE_DIR) / "resources/sosi"; }

// One kind of import: a good file and how the command reads it into a project.
struct Import {
    const char* navn;
    const char* filnavn;
    std::string tekst;
    std::function<void(Parsell&, const fs::path&)> les;
};

std::ifstream Aapne(const fs::path& fil, std::ios::openmode modus = std::ios::in) {
    std::ifstream in(fil, modus);
    if (!in) throw std::runtime_error("kan ikke åpnes");
    return in;
}

hkurv::Senterlinjevalg SosiSenterlinje() {
    hkurv::Senterlinjevalg valg;
    valg.temakode = 7001;  // "Vegkant" in the test register
    valg.temakodeMappe = tavo::test::dataDir() / "toolkit/sosi/register";
    return valg;
}

std::string SosiHode() {
    return ".HODE\n..TEGNSETT ISO8859-1\n..TRANSPAR\n...KOORDSYS 22\n...ORIGO-N\xD8 6600000 500000\n"
           "...ENHET 0.01\n..SOSI-VERSJON 4.0\n..SOSI-NIV\xC5 2\n";
}

// A project of its own's good export of a part, written once.
std::string Eksport(const std::function<void(Parsell&, std::ostream&)>& skriv) {
    Parsell p;
    EXPECT_TRUE(p.Open());
    Fyll(p);
    std::ostringstream ut;
    skriv(p, ut);
    return ut.str();
}

std::vector<Import> Importer() {
    const fs::path vertikal = tavo::test::dataDir() / "alignment/vertical";
    const fs::path horisontal = tavo::test::dataDir() / "alignment/horizontal";
    const FeatureCodeRanges koder = Kart::LesTemakodeIntervaller("0-9999");
    std::vector<Import> r;
    r.push_back({"kart DXF", "kart.dxf",
                 "0\nSECTION\n2\nENTITIES\n"
                 "0\nLINE\n8\n100\n10\n0.0\n20\n0.0\n30\n10.0\n11\n10.0\n21\n0.0\n31\n12.0\n"
                 "0\nARC\n8\n200\n10\n5.0\n20\n5.0\n30\n11.0\n40\n3.0\n50\n0.0\n51\n90.0\n"
                 "0\nLWPOLYLINE\n8\n300\n90\n3\n70\n0\n38\n14.5\n10\n0.0\n20\n0.0\n42\n0.5\n10\n10.0\n20\n0.0\n"
                 "10\n10.0\n20\n10.0\n"
                 "0\nENDSEC\n0\nEOF\n",
                 [koder](Parsell& p, const fs::path& f) { p.ImporterKartDXF(f, koder, 0.1, false); }});
    r.push_back({"kart SOSI", "kart.sos",
                 SosiHode() + ".KURVE 1:\n..OBJTYPE H\xF8ydekurve\n..H\xD8YDE 125.5\n..N\xD8\n100 200 110 210\n120 230\n"
                              ".LINJE 2:\n..LTEMA 7001\n..N\xD8H\n100 200 4550\n300 400 4560\n"
                              ".BUEP 3:\n..LTEMA 5001\n..N\xD8H\n0 0 1000\n100 100 1050\n200 0 1100\n"
                              ".BUE 4:\n..LTEMA 5001\n..RADIUS 1\n..N\xD8H\n0 0 1000\n0 200 1100\n.SLUTT\n",
                 [koder](Parsell& p, const fs::path& f) {
                     p.ImporterKartSOSI(f, koder, SosiRegister(), 0.1, true);
                 }});
    r.push_back({"tverrprofiler prv", "data.prv",
                 "120.00 2 1 50.00\n-10.00 49.00\n-5.00 49.50\n5.00 49.60\n300.00 1 1 51.50\n-3.00 51.00\n3.00 51.20\n",
                 [](Parsell& p, const fs::path& f) {
                     auto in = Aapne(f);
                     p.ImporterLagskiller(in, 0);
                 }});
    r.push_back({"tverrprofiler VIPS", "data.int",
                 "P 100,000 0 0 50 0 0 0 1\n20 49,1 0 1\n10 49.2 0 1\n0 50 0 1\n10 49.3 0 1\n20 49.4 0 1\n"
                 "P 160 0 0 50 0 0 0 1\n0 50 0 1\n5 50.5 0 1\n10 51 0 1\n",
                 [](Parsell& p, const fs::path& f) {
                     auto in = Aapne(f);
                     p.ImporterTverrprofiler(in);
                 }});
    r.push_back({"vertikalkurvatur NYLP", "v.nyl", Les(vertikal / "sample.nyl"), [](Parsell& p, const fs::path& f) {
                     auto in = Aapne(f);
                     p.GiVertikalkurvatur()->ImporterNYLP(in);
                 }});
    r.push_back({"vertikalkurvatur VIPS .inv", "v.inv", Les(vertikal / "sample.inv"),
                 [](Parsell& p, const fs::path& f) {
                     auto in = Aapne(f);
                     p.GiVertikalkurvatur()->ImporterVIPS(in, false);
                 }});
    r.push_back({"vertikalkurvatur VIPS .ind", "v.ind", Les(vertikal / "sample.ind"),
                 [](Parsell& p, const fs::path& f) {
                     auto in = Aapne(f);
                     p.GiVertikalkurvatur()->ImporterVIPS(in, true);
                 }});
    // The centre lines as the import command reads them (read, stationed, checked,
    // then replaced) ...
    r.push_back({"senterlinje 10-tabell", "s.tit", Les(horisontal / "golden.tit"), [](Parsell& p, const fs::path& f) {
                     hkurv::ErstattElementer(*p.GiHorisontalkurvatur(),
                                             hkurv::LesSenterlinje(f, hkurv::Senterlinjeformat::Tabell10, {}));
                 }});
    r.push_back({"senterlinje DXF", "s.dxf", Les(horisontal / "golden.dxf"), [](Parsell& p, const fs::path& f) {
                     hkurv::Senterlinjevalg valg;
                     valg.lag = "CL";
                     hkurv::ErstattElementer(*p.GiHorisontalkurvatur(),
                                             hkurv::LesSenterlinje(f, hkurv::Senterlinjeformat::DXF, valg));
                 }});
    const std::string sosiSenterlinje =
        SosiHode() + ".KURVE 1:\n..OBJTYPE Vegkant\n..N\xD8\n0 0\n0 10000\n"
                     ".BUEP 2:\n..OBJTYPE Vegkant\n..N\xD8\n0 10000\n2929 17071\n10000 20000\n"
                     ".KURVE 3:\n..OBJTYPE Vegkant\n..N\xD8\n10000 20000\n10000 30000\n.SLUTT\n";
    r.push_back({"senterlinje SOSI", "s.sos", sosiSenterlinje, [](Parsell& p, const fs::path& f) {
                     hkurv::ErstattElementer(*p.GiHorisontalkurvatur(),
                                             hkurv::LesSenterlinje(f, hkurv::Senterlinjeformat::SOSI, SosiSenterlinje()));
                 }});
    // ... and through the public imports.
    r.push_back({"hkurv::Importer10Tabell", "i.tit", Les(horisontal / "golden.tit"), [](Parsell& p, const fs::path& f) {
                     auto in = Aapne(f);
                     hkurv::Importer10Tabell(*p.GiHorisontalkurvatur(), in);
                 }});
    r.push_back({"hkurv::ImporterDXF", "i.dxf", Les(horisontal / "golden.dxf"), [](Parsell& p, const fs::path& f) {
                     hkurv::ImporterDXF(*p.GiHorisontalkurvatur(), f, "CL");
                 }});
    r.push_back({"hkurv::ImporterSOSI", "i.sos", sosiSenterlinje, [](Parsell& p, const fs::path& f) {
                     auto in = Aapne(f, std::ios::binary);
                     const auto valg = SosiSenterlinje();
                     hkurv::ImporterSOSI(*p.GiHorisontalkurvatur(), in, valg.temakode, valg.temakodeMappe);
                 }});
    r.push_back({"normalprofil", "n.npd",
                 Eksport([](Parsell& p, std::ostream& ut) { p.GiNormalprofil()->Eksporter(ut); }),
                 [](Parsell& p, const fs::path& f) {
                     auto in = Aapne(f, std::ios::binary);
                     p.GiNormalprofil()->Importer(in);
                 }});
    r.push_back({"ledninger", "l.ldnr",
                 Eksport([](Parsell& p, std::ostream& ut) { p.GiLedninger()->EksporterLDNR(ut); }),
                 [](Parsell& p, const fs::path& f) {
                     auto in = Aapne(f, std::ios::binary);
                     p.GiLedninger()->ImporterLDNR(in);
                 }});
    return r;
}

// Places of a damage, by file: the file's name, the text the damage changes and what
// it becomes.
using Steder = std::vector<std::tuple<std::string, std::string, std::string>>;

// The row of `steder` for the file and where its text stands in `s`; none when no row
// names the file. A row whose text the file does not hold is a fault of the table.
std::optional<std::pair<std::size_t, const Steder::value_type*>> Sted(const std::string& filnavn,
                                                                       const std::string& s, const Steder& steder) {
    for (const auto& rad : steder) {
        if (std::get<0>(rad) != filnavn) continue;
        const auto i = s.find(std::get<1>(rad));
        if (i == std::string::npos) {
            ADD_FAILURE() << filnavn << " holds no \"" << std::get<1>(rad) << "\"";
            return std::nullopt;
        }
        return std::pair{i, &rad};
    }
    return std::nullopt;
}

// The damaged copies of a good file, the same on every run.
std::vector<std::string> Skader(const std::string& god) {
    std::vector<std::string> r;
    // Each number in turn replaced.
    static const std::regex tall(R"([-+]?[0-9]+([.,][0-9]+)?([eE][-+]?[0-9]+)?)");
    const char* const erstatninger[] = {"1e308", "-1e308", "1.5e39", "nan", "1e39", "-3.5e38", "1e20"};
    // A long file (a typical section's hundreds of values) gets some 80 of its numbers
    // replaced, spread over it.
    const auto antall = static_cast<std::size_t>(std::distance(std::sregex_iterator(god.begin(), god.end(), tall),
                                                               std::sregex_iterator()));
    const std::size_t steg = std::max<std::size_t>(1, antall / 80);
    std::size_t n = 0;
    for (auto it = std::sregex_iterator(god.begin(), god.end(), tall); it != std::sregex_iterator(); ++it, ++n) {
        if (n % steg != 0) continue;
        for (const char* e : erstatninger) {
            std::string s = god;
            s.replace(static_cast<std::size_t>(it->position()), static_cast<std::size_t>(it->length()), e);
            r.push_back(std::move(s));
        }
    }
    std::mt19937 tall2(4711);
    for (std::size_t n : {std::size_t{1}, god.size() / 3, god.size() / 2, god.size() - 1}) r.push_back(god.substr(0, n));
    testsupport::AddFlippedBits(r, god, tall2, 40);
    static const char* const innsatt[] = {"\0", "\xFF", "\n", "-", "9", "e9", "1e300", "99999999999999999999", "inf", "\r"};
    testsupport::AddInsertions(r, god, tall2, 30, innsatt);
    return r;
}

class SkadetImport : public ::testing::Test {
protected:
    void SetUp() override { MeldingskanalImp::Instans().ResetForTests(); }
    void TearDown() override { MeldingskanalImp::Instans().ResetForTests(); }
};

TEST_F(SkadetImport, WhatIsAcceptedSavesAndOpensAndWhatIsRefusedChangesNothing) {
    const fs::path mappe = tavo::test::freshDir("skadet-import");
    for (const Import& imp : Importer()) {
        SCOPED_TRACE(imp.navn);
        ASSERT_FALSE(imp.tekst.empty());
        int godtatt = 0;
        int avvist = 0;
        const auto skader = Skader(imp.tekst);
        for (std::size_t i = 0; i < skader.size(); ++i) {
            const fs::path fil = mappe / imp.filnavn;
            tavo::test::writeFile(fil, skader[i]);
            Parsell p;
            ASSERT_TRUE(p.Open());
            Fyll(p);
            const std::string foer = Kropp(p);
            try {
                imp.les(p, fil);
            } catch (const std::exception& e) {
                ++avvist;
                if (Kropp(p) != foer) ADD_FAILURE() << "refused (" << e.what() << ") but changed the project:\n" << skader[i];
                continue;
            }
            ++godtatt;
            // Saved as Commit saves it (compressed, within what opening takes), to a
            // file of its own without the save's wait for the disk.
            const fs::path prosjekt = mappe / "prosjekt.psl";
            std::ostringstream lagret;
            try {
                p.SkrivTil(lagret, true);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "accepted but not saved (" << e.what() << "):\n" << skader[i];
                continue;
            }
            tavo::test::writeFile(prosjekt, lagret.str());
            Parsell q;
            if (!q.Open(prosjekt)) ADD_FAILURE() << "accepted and saved but not opened (" << q.GiFeilmelding() << "):\n" << skader[i];
        }
        EXPECT_GT(godtatt, 0);
        EXPECT_GT(avvist, 0);
        std::printf("%-28s %4d accepted, %4d refused\n", imp.navn, godtatt, avvist);
        // The good file itself is accepted.
        tavo::test::writeFile(mappe / imp.filnavn, imp.tekst);
        Parsell p;
        ASSERT_TRUE(p.Open());
        Fyll(p);
        EXPECT_NO_THROW(imp.les(p, mappe / imp.filnavn));
    }
}

// A UTF-8 byte order mark before a sound file of any text import is passed over: the
// project gets exactly what the sound file gives. (A SOSI file with the mark is
// UTF-8 and must say so in its head; its reader's own test covers it.)
TEST_F(SkadetImport, AByteOrderMarkBeforeASoundFileIsPassedOver) {
    const fs::path mappe = tavo::test::freshDir("byte-order-mark");
    for (const Import& imp : Importer()) {
        if (std::string(imp.filnavn).ends_with(".sos")) continue;
        SCOPED_TRACE(imp.navn);
        const auto lest = [&](const std::string& tekst) {
            tavo::test::writeFile(mappe / imp.filnavn, tekst);
            Parsell p;
            EXPECT_TRUE(p.Open());
            Fyll(p);
            imp.les(p, mappe / imp.filnavn);
            return Kropp(p);
        };
        const std::string god = lest(imp.tekst);
        std::string medMerke;
        EXPECT_NO_THROW(medMerke = lest("\xEF\xBB\xBF" + imp.tekst));
        EXPECT_EQ(medMerke, god);
    }
}

// A map DXF whose lines are out of step (a word or a decimal where a group code
// belongs) is refused with the line, and the project stays as it was; read the C
// library's way the word was code 0 and the file misread without a word.
TEST_F(SkadetImport, AMapDxfWithAGroupCodeThatIsNoIntegerIsRefused) {
    const fs::path mappe = tavo::test::freshDir("gruppekode");
    const Import kart = Importer().front();
    ASSERT_EQ(std::string(kart.filnavn), "kart.dxf");
    for (const char* kode : {"1e308", "1.5", "x", "", "8.0"}) {
        SCOPED_TRACE(kode);
        std::string tekst = kart.tekst;
        const std::size_t arc = tekst.find("0\nARC\n");
        ASSERT_NE(arc, std::string::npos);
        tekst.replace(arc, 1, kode);  // the group 0 that starts the arc
        const long linje = 1 + static_cast<long>(std::count(kart.tekst.begin(), kart.tekst.begin() + arc, '\n'));
        tavo::test::writeFile(mappe / kart.filnavn, tekst);
        Parsell p;
        ASSERT_TRUE(p.Open());
        Fyll(p);
        const std::string foer = Kropp(p);
        try {
            kart.les(p, mappe / kart.filnavn);
            ADD_FAILURE() << "accepted";
        } catch (const tkl::dxf::ParseError& e) {
            EXPECT_EQ(e.Line(), linje) << e.what();
        }
        EXPECT_EQ(Kropp(p), foer);
    }
}

// A height of 1e308 in a ".prv" file is refused with its line,
// and nothing of the file comes in.
TEST_F(SkadetImport, APrvHeightOf1e308IsRefusedWithItsLine) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    Fyll(p);
    const std::string foer = Kropp(p);
    std::istringstream in("120.00 1 1 50.00\n-10.00 49.00\n5.00 1e308\n");
    try {
        p.ImporterLagskiller(in, 0);
        FAIL() << "accepted";
    } catch (const XImportFormat& e) {
        EXPECT_EQ(e.Linje(), 3);
    }
    EXPECT_EQ(Kropp(p), foer);
}

// A VIPS file whose second record falls on a cross-section of the project, or on its
// first record, is refused before its first record comes in.
TEST_F(SkadetImport, AVipsRecordWithoutRoomIsRefusedBeforeAnyComesIn) {
    for (const char* andre : {"120.001", "100.002"}) {
        SCOPED_TRACE(andre);
        Parsell p;
        ASSERT_TRUE(p.Open());
        Fyll(p);
        const std::string foer = Kropp(p);
        std::istringstream in(std::string("P 100 0 0 50 0 0 0 1\n0 50 0 1\n5 50.5 0 1\nP ") + andre +
                              " 0 0 50 0 0 0 1\n0 50 0 1\n5 50.5 0 1\n");
        EXPECT_THROW(p.ImporterTverrprofiler(in), XImportTilfoey);
        EXPECT_EQ(Kropp(p), foer);
    }
}

// A SOSI line from north -1e308 to 1e308 through the public import: refused, the
// alignment as it was.
TEST_F(SkadetImport, TheSosiImportRefusesALineToInfinity) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    Fyll(p);
    const std::string foer = Kropp(p);
    std::string hode = SosiHode();
    hode.replace(hode.find("ENHET 0.01"), 10, "ENHET 1");
    std::istringstream in(hode + ".KURVE 1:\n..OBJTYPE Vegkant\n..N\xD8\n-1e308 0\n1e308 0\n.SLUTT\n");
    const auto valg = SosiSenterlinje();
    EXPECT_ANY_THROW(hkurv::ImporterSOSI(*p.GiHorisontalkurvatur(), in, valg.temakode, valg.temakodeMappe));
    EXPECT_EQ(Kropp(p), foer);
}

// A value no road has, in a file every reader takes in form: refused with words that
// name the value and its range, and nothing of the file comes in. Values just inside
// the ranges come in.
TEST_F(SkadetImport, ValuesNoRoadHasAreRefusedAndThoseJustInsideComeIn) {
    using PSL::RoadQuantity;
    const fs::path mappe = tavo::test::freshDir("vegomfang");
    struct Tilfelle {
        const char* import;
        const char* fra;
        const char* til;
        // What the refusal names; none when the file is to come in.
        std::optional<std::pair<RoadQuantity, double>> utenfor;
    };
    const Tilfelle tilfeller[] = {
        {"tverrprofiler prv", "120.00 2 1", "1e15 2 1", std::pair{RoadQuantity::Station, 1e15}},
        {"tverrprofiler prv", "5.00 49.60", "5.00 100000.01", std::pair{RoadQuantity::Height, 100000.01}},
        {"tverrprofiler prv", "-10.00 49.00", "-10000.01 49.00", std::pair{RoadQuantity::Offset, -10000.01}},
        {"tverrprofiler prv", "120.00 2 1", "1000000 2 1", std::nullopt},
        {"tverrprofiler prv", "-10.00 49.00\n-5.00 49.50", "-10000 -100000\n-5.00 100000", std::nullopt},
        {"tverrprofiler VIPS", "P 160 ", "P 1e15 ", std::pair{RoadQuantity::Station, 1e15}},
        {"tverrprofiler VIPS", "P 160 ", "P 1e30 ", std::pair{RoadQuantity::Station, 1e30}},
        {"tverrprofiler VIPS", "P 160 ", "P 999999,99 ", std::nullopt},
        {"kart DXF", "11\n10.0\n", "11\n1e15\n", std::pair{RoadQuantity::Coordinate, 1e15}},
        {"kart DXF", "31\n12.0\n", "31\n1e15\n", std::pair{RoadQuantity::Height, 1e15}},
        {"kart DXF", "11\n10.0\n21\n0.0\n31\n12.0\n", "11\n100000000\n21\n-100000000\n31\n100000\n",
         std::nullopt},
        {"vertikalkurvatur VIPS .inv", "400 101.5", "2000000 101.5", std::pair{RoadQuantity::Station, 2e6}},
        {"vertikalkurvatur VIPS .inv", "400 101.5", "1000000 101.5", std::nullopt},
        {"normalprofil", "3.75", "1000000", std::pair{RoadQuantity::Width, 1e6}},
        {"normalprofil", "3.75", "10000", std::nullopt},
    };
    const auto importer = Importer();
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(std::string(c.import) + ": " + c.til);
        const auto imp = std::find_if(importer.begin(), importer.end(),
                                      [&](const Import& i) { return std::string(i.navn) == c.import; });
        ASSERT_NE(imp, importer.end());
        std::string tekst = imp->tekst;
        const auto at = tekst.find(c.fra);
        ASSERT_NE(at, std::string::npos) << "not in the good file";
        tekst.replace(at, std::string(c.fra).size(), c.til);
        const fs::path fil = mappe / imp->filnavn;
        tavo::test::writeFile(fil, tekst);
        Parsell p;
        ASSERT_TRUE(p.Open());
        Fyll(p);
        const std::string foer = Kropp(p);
        try {
            imp->les(p, fil);
            EXPECT_FALSE(c.utenfor) << "accepted";
        } catch (const std::exception& e) {
            ASSERT_TRUE(c.utenfor) << "refused: " << e.what();
            const std::string ventet = PSL::OutOfRoadRangeText(c.utenfor->first, c.utenfor->second);
            EXPECT_NE(std::string(e.what()).find(ventet), std::string::npos) << e.what() << "\n" << ventet;
            EXPECT_EQ(Kropp(p), foer);
        }
    }
}

// The sample's cross-sections exported as ".prv" with the first station made 1e15:
// the import is refused, and the project is as it was, byte for byte.
TEST_F(SkadetImport, APrvStationOf1e15IsRefusedWithTheProjectAsItWas) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    LagEksempel(p);
    std::ostringstream eksport;
    p.EksporterTverrprofilPrv(eksport);
    std::string tekst = eksport.str();
    ASSERT_EQ(tekst.rfind("0.00 ", 0), 0u) << tekst.substr(0, 40);
    tekst.replace(0, 4, "1e15");
    const std::string foer = Kropp(p);
    std::istringstream in(tekst);
    try {
        p.ImporterLagskiller(in, 0);
        FAIL() << "accepted";
    } catch (const PSL::XNotImportable& e) {
        EXPECT_EQ(std::string(e.what()), PSL::OutOfRoadRangeText(PSL::RoadQuantity::Station, 1e15));
        EXPECT_EQ(std::string(e.what()), "Filen har profilnummeret 1e+15, som er utenfor det en parsell kan holde "
                                         "(profilnummer fra -1000000 til 1000000).");
    }
    EXPECT_EQ(Kropp(p), foer);
}

}  // namespace

// Damage of the kinds a file gets in the hands of editors, mail and copying, through
// every import: each damaged file is refused with the project as it was, byte for
// byte, or read whole, giving exactly what the sound file gives. A partial read that
// calls itself a success is what this guards against: a file that lost its first
// record must not come in as the rest of itself.
TEST_F(SkadetImport, EveryImportRefusesADamagedFileOrReadsItWhole) {
    const fs::path mappe = tavo::test::freshDir("skadet-hel");
    struct Skade {
        const char* navn;
        std::function<std::string(const std::string&)> lag;
    };
    static const std::regex tall(R"([-+]?[0-9]+([.,][0-9]+)?([eE][-+]?[0-9]+)?)");
    const auto linjer = testsupport::Lines;
    const auto sammen = testsupport::JoinLines;
    // The first and the last line that hold something.
    const auto foersteMedInnhold = [](const std::vector<std::string>& l) {
        std::size_t i = 0;
        while (i < l.size() && l[i].find_first_not_of(" \t\r") == std::string::npos) ++i;
        return i;
    };
    const auto sisteMedInnhold = [](const std::vector<std::string>& l) {
        std::size_t i = l.size();
        while (i > 0 && l[i - 1].find_first_not_of(" \t\r") == std::string::npos) --i;
        return i - 1;
    };
    // The first or the last number of the file made a word.
    const auto ordForTall = [](const std::string& s, bool foerste) {
        std::smatch m, siste;
        std::string::const_iterator fra = s.begin();
        bool funnet = false;
        while (std::regex_search(fra, s.end(), m, tall)) {
            siste = m;
            funnet = true;
            if (foerste) break;
            fra = m[0].second;
        }
        if (!funnet) return s;
        std::string r = s;
        r.replace(static_cast<std::size_t>(siste[0].first - s.begin()), static_cast<std::size_t>(siste.length(0)), "x");
        return r;
    };
    // The line in the middle of the file that holds a decimal value, with that value
    // changed by `endre`.
    const auto medIVerdi = [&](const std::string& s, const std::function<std::string(std::string)>& endre) {
        static const std::regex desimal(R"([-+]?[0-9]+[.][0-9]+)");
        auto l = linjer(s);
        for (std::size_t k = 0; k < l.size(); ++k) {
            const std::size_t i = (l.size() / 2 + k) % l.size();
            std::smatch m;
            if (!std::regex_search(l[i], m, desimal)) continue;
            l[i] = m.prefix().str() + endre(m.str()) + m.suffix().str();
            return sammen(l);
        }
        return s;
    };
    // The first two lines from the middle on that both hold values, made one line.
    const auto toLinjerSammen = [&](const std::string& s, const std::string& mellom) {
        static const std::regex verdi(R"(^\s*[-+]?[0-9])");
        auto l = linjer(s);
        for (std::size_t i = l.size() / 2; i + 1 < l.size(); ++i) {
            if (!std::regex_search(l[i], verdi) || !std::regex_search(l[i + 1], verdi)) continue;
            l[i] += mellom + l[i + 1];
            l.erase(l.begin() + static_cast<long>(i) + 1);
            return sammen(l);
        }
        return s;
    };
    const std::vector<Skade> skader = {
        {"byte order mark", [](const std::string& s) { return "\xEF\xBB\xBF" + s; }},
        {"first line with content removed",
         [&](const std::string& s) {
             auto l = linjer(s);
             l.erase(l.begin() + static_cast<long>(foersteMedInnhold(l)));
             return sammen(l);
         }},
        {"last line with content removed",
         [&](const std::string& s) {
             auto l = linjer(s);
             l.erase(l.begin() + static_cast<long>(sisteMedInnhold(l)));
             return sammen(l);
         }},
        {"cut after its first line", [&](const std::string& s) { return linjer(s).front() + "\n"; }},
        {"first number a word", [&](const std::string& s) { return ordForTall(s, true); }},
        {"last number a word", [&](const std::string& s) { return ordForTall(s, false); }},
        // A number is the whole of its field: a decimal comma, or a character after
        // the number, is no number (where a format takes a comma for the point, the
        // file reads as the sound one).
        {"decimal comma in a value", [&](const std::string& s) { return medIVerdi(s, [](std::string t) {
             return std::regex_replace(t, std::regex("\\."), ",", std::regex_constants::format_first_only);
         }); }},
        {"stray character after a value", [&](const std::string& s) { return medIVerdi(s, [](std::string t) { return t + "x"; }); }},
        // A lost line break: two lines of values run together, with a blank or a tab.
        {"two lines joined with a blank", [&](const std::string& s) { return toLinjerSammen(s, " "); }},
        {"two lines joined with a tab", [&](const std::string& s) { return toLinjerSammen(s, "\t"); }},
        // A NUL byte inside a line of values.
        {"NUL byte in a value line", [&](const std::string& s) { return medIVerdi(s, [](std::string t) { return t + std::string(1, '\0'); }); }},
        // The file cut at a line end, in its middle: a format with an end marker or
        // counts must notice.
        {"cut in the middle at a line end", [&](const std::string& s) {
             auto l = linjer(s);
             l.resize(l.size() / 2);
             return sammen(l);
         }},
    };
    // Damage of one kind of file: its first integer field changed by `endre` (the
    // count of a cross-section's points, a group code, a count or a choice of a
    // project part) ...
    const auto iHeltallsfelt = [&](const std::string& filnavn, const std::string& s,
                                   const std::function<std::string(const std::string&)>& endre) -> std::string {
        auto l = linjer(s);
        if (filnavn.ends_with(".prv")) {
            std::smatch m;
            if (!std::regex_search(l[0], m, std::regex("^(\\S+ )(\\d+)"))) return s;
            l[0] = m[1].str() + endre(m[2].str()) + m.suffix().str();
        } else if (filnavn.ends_with(".dxf")) {
            l[0] = endre(l[0]);
        } else if (filnavn.ends_with(".npd") || filnavn.ends_with(".ldnr")) {
            const auto i = std::find_if(l.begin(), l.end(), [](const std::string& x) {
                return !x.empty() && x.find_first_not_of("0123456789") == std::string::npos;
            });
            if (i == l.end()) return s;
            *i = endre(*i);
        } else {
            return s;
        }
        return sammen(l);
    };
    // ... to a decimal, or with a sign, which the writer never puts on a count, a
    // group code or a version ...
    const auto heltallMedDesimal = [&](const std::string& filnavn, const std::string& s) {
        return iHeltallsfelt(filnavn, s, [](const std::string& x) { return x + ".04"; });
    };
    const auto medFortegn = [&](const std::string& filnavn, const std::string& s) {
        return iHeltallsfelt(filnavn, s, [](const std::string& x) { return x == "0" ? "-0" : "+" + x; });
    };
    // ... and a text longer than a project file holds.
    const auto forLangTekst = [&](const std::string& filnavn, const std::string& s) -> std::string {
        if (!filnavn.ends_with(".ldnr")) return s;
        auto l = linjer(s);
        const auto i = std::find_if(l.begin(), l.end(), [](const std::string& x) {
            return !x.empty() && std::isalpha(static_cast<unsigned char>(x[0])) && x.find(' ') == std::string::npos;
        });
        if (i == l.end()) return s;
        *i = std::string(PSL::kLongestProjectText + 1, 'a');
        return sammen(l);
    };
    // A station, a coordinate or a height of 1e15, which no road has, in a place of
    // the file that holds one: refused, for a window that walked to it would never
    // finish its drawing.
    const auto stortTall = [](const std::string& filnavn, const std::string& s) -> std::string {
        static const Steder steder = {
            {"kart.dxf", "10\n0.0\n", "10\n1e15\n"},
            {"kart.sos", "100 200 110 210", "100 200 100000000000000000 210"},
            {"data.prv", "120.00 2 1 50.00", "1e15 2 1 50.00"},
            {"data.int", "P 160 ", "P 1e15 "},
            {"v.nyl", "260.0000 99.6200", "260.0000 1000000000000000.0000"},
            {"v.inv", "260 99.62", "260 1e15"},
            {"v.ind", "260 99.62", "260 1e15"},
            {"s.tit", "500100.000", "      1e15"},
            {"i.tit", "500100.000", "      1e15"},
            {"s.dxf", "11\n100.0000\n", "11\n1e15\n"},
            {"i.dxf", "11\n100.0000\n", "11\n1e15\n"},
            {"s.sos", "10000 30000", "10000 100000000000000000"},
            {"i.sos", "10000 30000", "10000 100000000000000000"},
        };
        const auto sted = Sted(filnavn, s, steder);
        if (!sted) return s;
        const auto& [i, rad] = *sted;
        std::string r = s;
        r.replace(i, std::get<1>(*rad).size(), std::get<2>(*rad));
        return r;
    };
    // A point of a DXF drawing whose northing group code is damaged (20 read as 24, one
    // bit) or lost with its value: read as it stands, the point would lie at northing
    // 0, kilometres away. The last vertex of the map's LWPOLYLINE, the end of the
    // centre line's last LINE.
    const auto nordkode = [](const std::string& filnavn, const std::string& s, bool tapt) -> std::string {
        static const Steder steder = {
            {"kart.dxf", "20\n10.0\n0\nENDSEC\n", "24\n10.0\n0\nENDSEC\n"},
            {"s.dxf", "21\n150.0000\n", "25\n150.0000\n"},
            {"i.dxf", "21\n150.0000\n", "25\n150.0000\n"},
        };
        const auto sted = Sted(filnavn, s, steder);
        if (!sted) return s;
        const auto& [i, rad] = *sted;
        const std::string& fra = std::get<1>(*rad);
        std::string r = s;
        // Lost: the group code's line and its value's line.
        r.replace(i, tapt ? fra.find('\n', fra.find('\n') + 1) + 1 : fra.size(), tapt ? "" : std::get<2>(*rad));
        return r;
    };
    // A SOSI file whose origin lies north of its points: every northing is negative,
    // and the file is as sound as before, with the same points in the world.
    const auto negativNord = [&](const std::string& filnavn, const std::string& s) -> std::string {
        if (!filnavn.ends_with(".sos")) return s;
        constexpr long long kFlytt = 30000;  // 300 m in the file's units of 0.01 m
        auto l = linjer(s);
        int perPunkt = 0;  // 2 after ..NØ, 3 after ..NØH, 0 outside coordinates
        for (std::string& x : l) {
            if (x.rfind("...ORIGO-N\xD8 ", 0) == 0) {
                x = "...ORIGO-N\xD8 " + std::to_string(6600000 + kFlytt / 100) + " 500000";
                continue;
            }
            if (x == "..N\xD8") { perPunkt = 2; continue; }
            if (x == "..N\xD8H") { perPunkt = 3; continue; }
            if (x.empty() || x[0] == '.') { perPunkt = 0; continue; }
            if (perPunkt == 0) continue;
            std::istringstream in(x);
            std::string ut;
            long long v = 0;
            for (int k = 0; in >> v; ++k) {
                if (k % perPunkt == 0) v -= kFlytt;
                ut += (k ? " " : "") + std::to_string(v);
            }
            x = ut;
        }
        return sammen(l);
    };
    // A VIPS cross-section file has no counts: a point line, or all of a record's
    // points, can go and leave a sound file of fewer points.
    const auto kortereErSunn = [](const std::string& imp, const std::string& skade) {
        return imp == "tverrprofiler VIPS" &&
               (skade == std::string("last line with content removed") || skade == std::string("cut after its first line") ||
                skade == std::string("cut in the middle at a line end"));
    };
    // Damage that only one rule of a reader catches, each in the files it concerns
    // (the others are left as they are). Read without the rule, each file would come
    // in with other data than the sound file gives.
    const auto eneSkade = [&](const std::string& filnavn, const std::string& s,
                              const std::string& skade) -> std::string {
        auto l = linjer(s);
        if (skade == "object line") {
            // A SOSI file whose first object lost its first line (".KURVE 1:"): the
            // object's keys and coordinates follow the head's.
            if (!filnavn.ends_with(".sos")) return s;
            const auto i = std::find_if(l.begin(), l.end(), [](const std::string& x) {
                return x.size() > 1 && x[0] == '.' && x[1] != '.' && x != ".HODE";
            });
            if (i == l.end()) return s;
            l.erase(i);
        } else if (skade == "P line" || skade == "swapped") {
            // A VIPS cross-section file that lost the "P" line of its second record,
            // or whose first two point lines changed places.
            if (filnavn != "data.int") return s;
            std::vector<std::size_t> p;
            for (std::size_t i = 0; i < l.size(); ++i)
                if (l[i].rfind("P ", 0) == 0) p.push_back(i);
            if (p.size() < 2) return s;
            if (skade == "P line") {
                l.erase(l.begin() + static_cast<long>(p[1]));
            } else {
                std::swap(l[p[0] + 1], l[p[0] + 2]);
            }
        } else if (skade == "letter in a value") {
            // A DXF value line whose last digit before the point became a letter
            // ("1O.0"): read as far as it goes, it would be another number.
            if (!filnavn.ends_with(".dxf")) return s;
            static const std::regex verdi(R"(^\s*-?[0-9]*[0-9][0-9][.][0-9]+\s*$)");
            for (std::size_t k = 0; k < l.size(); ++k) {
                std::string& x = l[(l.size() / 2 + k) % l.size()];
                if (!std::regex_match(x, verdi)) continue;
                x[x.find('.') - 1] = 'O';
                return sammen(l);
            }
            return s;
        } else if (skade == "sign on a version") {
            // A project part's object whose version gained a minus. The writer never
            // puts a sign on a version, so it is damage, though these readers would
            // read the same values under it.
            if (!filnavn.ends_with(".npd") && !filnavn.ends_with(".ldnr")) return s;
            static const std::regex hode(R"(^(VPAR|LDNR) [0-9]+$)");
            const auto i = std::find_if(l.begin(), l.end(), [](const std::string& x) { return std::regex_match(x, hode); });
            if (i == l.end()) {
                ADD_FAILURE() << filnavn << " holds no VPAR or LDNR object";
                return s;
            }
            i->insert(5, "-");
        } else if (skade == "two records") {
            // A NYLP or VIPS vertical alignment whose line break between two VPIs in
            // the middle was lost: the second VPI stands after the first on its line.
            static const std::vector<std::pair<std::string, std::string>> steder = {
                {"v.nyl", "120.5000 102.4100 2000.0000\n260.0000"},
                {"v.inv", "120.5 102.41 2000\n260"},
            };
            for (const auto& [navn, fra] : steder) {
                if (navn != filnavn) continue;
                std::string r = s;
                const auto i = r.find(fra);
                if (i == std::string::npos) {
                    ADD_FAILURE() << filnavn << " holds no \"" << fra << "\"";
                    return s;
                }
                r[i + fra.find('\n')] = ' ';
                return r;
            }
            return s;
        }
        return sammen(l);
    };
    // Changes that leave a sound file, which must be read whole.
    const std::set<std::string> sunn = {"negative northings under an origin north of them"};
    // Damage that must be refused even where the values under it would read the same.
    const std::set<std::string> avvises = {"a sign on an object's version"};
    for (const Import& imp : Importer()) {
        std::string avvist;  // why the last refused file was refused
        const auto lest = [&](const std::string& tekst, std::string& kropp) {
            tavo::test::writeFile(mappe / imp.filnavn, tekst);
            Parsell p;
            EXPECT_TRUE(p.Open());
            Fyll(p);
            const std::string foer = Kropp(p);
            try {
                imp.les(p, mappe / imp.filnavn);
            } catch (const std::exception& e) {
                EXPECT_EQ(Kropp(p), foer) << "refused (" << e.what() << ") but changed the project";
                avvist = e.what();
                return false;
            }
            kropp = Kropp(p);
            return true;
        };
        std::string hel;
        ASSERT_TRUE(lest(imp.tekst, hel)) << imp.navn;
        std::vector<Skade> alle = skader;
        const std::string filnavn = imp.filnavn;
        alle.push_back({"decimal in an integer field", [&](const std::string& t) { return heltallMedDesimal(filnavn, t); }});
        alle.push_back({"text past the limit", [&](const std::string& t) { return forLangTekst(filnavn, t); }});
        alle.push_back({"a station, coordinate or height of 1e15", [&](const std::string& t) { return stortTall(filnavn, t); }});
        alle.push_back({"a sign on an unsigned integer", [&](const std::string& t) { return medFortegn(filnavn, t); }});
        alle.push_back({"a DXF point's northing code damaged", [&](const std::string& t) { return nordkode(filnavn, t, false); }});
        alle.push_back({"a DXF point's northing code lost", [&](const std::string& t) { return nordkode(filnavn, t, true); }});
        alle.push_back({"negative northings under an origin north of them",
                        [&](const std::string& t) { return negativNord(filnavn, t); }});
        alle.push_back({"the first object's first line lost",
                        [&](const std::string& t) { return eneSkade(filnavn, t, "object line"); }});
        alle.push_back({"a record's P line lost", [&](const std::string& t) { return eneSkade(filnavn, t, "P line"); }});
        alle.push_back({"two point lines swapped", [&](const std::string& t) { return eneSkade(filnavn, t, "swapped"); }});
        alle.push_back({"a digit of a value made a letter",
                        [&](const std::string& t) { return eneSkade(filnavn, t, "letter in a value"); }});
        alle.push_back({"a sign on an object's version",
                        [&](const std::string& t) { return eneSkade(filnavn, t, "sign on a version"); }});
        alle.push_back({"two records on one line",
                        [&](const std::string& t) { return eneSkade(filnavn, t, "two records"); }});
        for (const Skade& skade : alle) {
            SCOPED_TRACE(std::string(imp.navn) + ": " + skade.navn);
            const std::string tekst = skade.lag(imp.tekst);
            if (tekst == imp.tekst) continue;
            std::string kropp;
            if (!lest(tekst, kropp)) {
                EXPECT_FALSE(sunn.count(skade.navn)) << "a sound file was refused: " << avvist << "\n" << tekst;
                continue;
            }
            EXPECT_FALSE(avvises.count(skade.navn)) << "damage accepted:\n" << tekst;
            if (kortereErSunn(imp.navn, skade.navn)) continue;
            EXPECT_TRUE(kropp == hel) << "accepted with other data than the sound file gives:\n" << tekst;
        }
    }
}
