// Damaged centre-line files through the whole import (read, stationed, checked):
// made here from good 10-tabell, DXF and SOSI files by cutting them, flipping bits,
// putting in control bytes, long runs of digits and far too large numbers. Whatever
// the import accepts is an alignment that is written and read back as the same; a
// file with nothing on the layer or code says so; elements that are no alignment
// (numbers that are not finite or out of range, no length, no radius) are refused.

#include "alignment/horizontal/exchange/Utveksling.h"
#include "core/calc/Meldingskanal.h"
#include "core/errors/ReadError.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "tests/alignment/horizontal/support/ExchangeTestSupport.h"
#include "tests/support/DamagedCopies.h"
#include "tests/support/TestEnvironment.h"
#include "toolkit/dxf/Error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

using namespace aligntest;
namespace fs = std::filesystem;

namespace {

struct Kilde {
    const char* navn;
    hkurv::Senterlinjeformat format;
    std::string tekst;
    hkurv::Senterlinjevalg valg;
};

std::vector<Kilde> Kilder() {
    hkurv::Senterlinjevalg dxf;
    dxf.lag = "CL";
    hkurv::Senterlinjevalg sosi;
    sosi.temakode = 7001;  // "Vegkant" in the test register
    sosi.temakodeMappe = tavo::test::dataDir() / "toolkit/sosi/register";
    const std::string sos =
        ".HODE\n..TEGNSETT ISO8859-1\n..TRANSPAR\n...KOORDSYS 22\n...ORIGO-N\xD8 0 0\n...ENHET 0.01\n"
        "..SOSI-VERSJON 4.0\n..SOSI-NIV\xC5 2\n"
        ".KURVE 1:\n..OBJTYPE Vegkant\n..N\xD8\n0 0\n0 10000\n"
        ".BUEP 2:\n..OBJTYPE Vegkant\n..N\xD8\n0 10000\n2929 17071\n10000 20000\n"
        ".KURVE 3:\n..OBJTYPE Vegkant\n..N\xD8\n10000 20000\n10000 30000\n.SLUTT\n";
    return {
        {"golden.tit", hkurv::Senterlinjeformat::Tabell10,
         tavo::test::readFile(tavo::test::dataDir() / "alignment/horizontal/golden.tit"), {}},
        {"golden.dxf", hkurv::Senterlinjeformat::DXF,
         tavo::test::readFile(tavo::test::dataDir() / "alignment/horizontal/golden.dxf"), dxf},
        {"senter.sos", hkurv::Senterlinjeformat::SOSI, sos, sosi},
    };
}

// The damaged copies of a good file, the same on every run.
std::vector<std::string> Skader(const std::string& god) {
    std::vector<std::string> r;
    std::mt19937 tall(4711);
    for (std::size_t n : {std::size_t{1}, god.size() / 5, god.size() / 3, god.size() / 2, god.size() - 1})
        r.push_back(god.substr(0, n));
    r.push_back(god.substr(god.size() / 3));  // cut at its start
    testsupport::AddFlippedBits(r, god, tall, 150);
    static const char* const innsatt[] = {"\0", "\x7F", "\xFF", "\n", "-", "9", "e9", "1e300", "nan", "inf", "\r", "0\nEOF\n"};
    testsupport::AddInsertions(r, god, tall, 60, innsatt);
    for (int i = 0; i < 20; ++i) {
        // A digit turned into a long run of digits: a number far out of range.
        std::string s = god;
        std::size_t p = tall() % s.size();
        while (p < s.size() && !std::isdigit(static_cast<unsigned char>(s[p]))) ++p;
        if (p < s.size()) s.insert(p, std::string(40 + tall() % 400, '9'));
        r.push_back(s);
    }
    return r;
}

class SkadetSenterlinje : public ::testing::Test {
protected:
    void SetUp() override { MeldingskanalImp::Instans().ResetForTests(); }
    void TearDown() override { MeldingskanalImp::Instans().ResetForTests(); }
};

TEST_F(SkadetSenterlinje, WhatIsAcceptedIsWrittenAndReadBackAsTheSame) {
    const fs::path mappe = tavo::test::freshDir("skadet-senterlinje");
    for (const Kilde& k : Kilder()) {
        int godtatt = 0, avvist = 0;
        const auto skader = Skader(k.tekst);
        for (std::size_t i = 0; i < skader.size(); ++i) {
            const fs::path fil = mappe / (std::to_string(i) + "-" + k.navn);
            tavo::test::writeFile(fil, skader[i]);
            hkurv::Elementliste liste;
            try {
                liste = hkurv::LesSenterlinje(fil, k.format, k.valg);
            } catch (const std::exception&) {
                ++avvist;
                continue;
            }
            ++godtatt;
            ASSERT_FALSE(liste.empty()) << fil;
            Horisontalkurvatur h;
            hkurv::ErstattElementer(h, std::move(liste));
            std::ostringstream skrevet;
            {
                PSL::TOStream_PSL ut(skrevet);
                h.Write(ut);
            }
            Horisontalkurvatur lest;
            try {
                std::istringstream tekst(skrevet.str());
                PSL::TIStream_PSL inn(tekst);
                lest.Read(inn);
            } catch (const std::exception& e) {
                ADD_FAILURE() << fil << " was accepted but does not read back: " << e.what();
                continue;
            }
            EXPECT_TRUE(Same(Values(lest), Values(h), 1e-6)) << fil;
            for (const El& e : Values(h))
                EXPECT_TRUE(std::isfinite(e.from + e.to + e.start.x + e.start.y + e.end.x + e.end.y + e.r1 + e.r2 + e.a))
                    << fil << ": " << Describe(e);
        }
        EXPECT_GT(avvist, 0) << k.navn;
        EXPECT_GT(godtatt + avvist, 200) << k.navn;
        // The good file itself is accepted.
        const fs::path god = mappe / k.navn;
        tavo::test::writeFile(god, k.tekst);
        EXPECT_FALSE(hkurv::LesSenterlinje(god, k.format, k.valg).empty()) << k.navn;
    }
}

TEST_F(SkadetSenterlinje, NothingOnTheLayerOrCodeIsSaid) {
    const fs::path mappe = tavo::test::freshDir("tom-senterlinje");
    auto kilder = Kilder();
    kilder[1].valg.lag = "FINNES_IKKE";
    kilder[2].valg.temakode = 7002;
    kilder[0].tekst.clear();
    const char* ventet[] = {"Fant ingen senterlinje i filen.\nHorisontalkurvaturen er ikke endret.",
                            // What the file held on other layers or codes is said.
                            "Fant ingen senterlinje i filen p\xE5 laget eller med temakoden \xAB" "FINNES_IKKE\xBB.\n"
                            "Horisontalkurvaturen er ikke endret.\n4 objekter p\xE5 andre lag er ikke tatt med.",
                            "Fant ingen senterlinje i filen p\xE5 laget eller med temakoden \xAB" "7002\xBB.\n"
                            "Horisontalkurvaturen er ikke endret.\n3 objekter med andre temakoder er ikke tatt med."};
    for (std::size_t i = 0; i < kilder.size(); ++i) {
        const fs::path fil = mappe / kilder[i].navn;
        tavo::test::writeFile(fil, kilder[i].tekst);
        try {
            hkurv::LesSenterlinje(fil, kilder[i].format, kilder[i].valg);
            ADD_FAILURE() << kilder[i].navn << " gave elements";
        } catch (const hkurv::XIngenElementer& e) {
            EXPECT_EQ(std::string(e.what()), ventet[i]);
        }
    }
}

TEST_F(SkadetSenterlinje, ElementsThatAreNoAlignmentAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    using hkurv::Point;
    const auto rett = [](Point a, Point b, double fra, double til) {
        return std::make_unique<hkurv::Rettlinje>(a, b, fra, til);
    };
    struct Tilfelle {
        const char* hva;
        std::function<std::unique_ptr<hkurv::Element>()> lag;
    };
    const Tilfelle tilfeller[] = {
        {"a coordinate not a number", [&] { return rett({nan, 0}, {0, 10}, 0, 10); }},
        {"an infinite station", [&] { return rett({0, 0}, {0, 10}, 0, inf); }},
        {"a coordinate far out", [&] { return rett({0, 0}, {0, 1e12}, 0, 1e12); }},
        {"no length", [&] { return rett({0, 0}, {0, 0}, 5, 5); }},
        {"a negative length", [&] { return rett({0, 0}, {0, 10}, 10, 0); }},
        {"an arc without radius",
         [&] { return std::make_unique<hkurv::Sirkelbue>(Point{0, 0}, Point{0, 10}, 0, 10, 0.0); }},
        {"an arc of radius 1e300",
         [&] { return std::make_unique<hkurv::Sirkelbue>(Point{0, 0}, Point{0, 10}, 0, 10, 1e300); }},
        {"a clothoid with a parameter not a number",
         [&] { return std::make_unique<hkurv::Klotoide>(Point{0, 0}, Point{0, 10}, 0, 10, 0.0, 100.0, nan); }},
    };
    for (const Tilfelle& t : tilfeller) {
        Horisontalkurvatur h{Horisontalkurvatur::Frittstaaende{}};
        hkurv::Elementliste liste;
        liste.push_back(t.lag());
        h.ErstattAlle(std::move(liste));
        const std::string feil = ErrorOf([&] { hkurv::SjekkImportertModell(h); });
        EXPECT_EQ(feil.rfind("Senterlinjen i filen er ugyldig", 0), 0u) << t.hva << ": " << feil;
    }
    Horisontalkurvatur god{Horisontalkurvatur::Frittstaaende{}};
    Chain(god);
    EXPECT_EQ(ErrorOf([&] { hkurv::SjekkImportertModell(god); }), "(no error)");
}

// A centre line refused after it was read (an element longer than any road, a
// coordinate out of range) names the line of the file the element stands on: its
// line A (10-tabell), its entity's first line (DXF), its object's first line (SOSI).
// So does an arc the stationing refuses: a BUEP whose points lie so far out that
// their circle's centre is rounded to the nearest 2 m, a metre nearer its start than
// its end, has a chord longer than its diameter. The public imports of a file's
// lines name it too.
TEST_F(SkadetSenterlinje, RefusalsAfterReadingNameTheElementsLine) {
    const auto kilder = Kilder();
    const std::string titStart =
        "10      1.000      0.000      0.000      0.000      0.000\n"
        "106600000.000 500000.0006600000.000 500100.000    100.000\n"
        "10      2.000    100.000      0.000      0.000      0.000\n";
    const std::string dxf =
        "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nCL\n10\n0.0\n20\n0.0\n11\n0.0\n21\n100.0\n"
        "0\nLINE\n8\nCL\n10\n0.0\n20\n100.0\n11\n0.0\n21\n2000100.0\n0\nENDSEC\n0\nEOF\n";
    const std::string sosHode = kilder[2].tekst.substr(0, kilder[2].tekst.find(".KURVE"));
    ASSERT_EQ(std::count(sosHode.begin(), sosHode.end(), '\n'), 8);
    const std::string sos = sosHode + ".KURVE 1:\n..OBJTYPE Vegkant\n..N\xD8\n0 0\n0 10000\n"
                                      ".KURVE 2:\n..OBJTYPE Vegkant\n..N\xD8\n0 10000\n0 200010000\n.SLUTT\n";
    // A straight and a half circle of radius 5 from the origin 10^16 m out, where the
    // coordinates are whole multiples of 2: the centre (5, 0) is taken as (4, 0).
    std::string langtUte = sosHode;
    using Bytt = std::pair<std::string, std::string>;
    for (const auto& [fra, til] : {Bytt{"ORIGO-N\xD8 0 0", "ORIGO-N\xD8 10000000000000000 10000000000000000"},
                                   Bytt{"ENHET 0.01", "ENHET 1"}})
        langtUte.replace(langtUte.find(fra), fra.size(), til);
    langtUte += ".KURVE 1:\n..OBJTYPE Vegkant\n..N\xD8\n0 -10\n0 0\n"
                ".BUEP 2:\n..OBJTYPE Vegkant\n..N\xD8\n0 0\n4 2\n0 10\n.SLUTT\n";
    const struct {
        const char* hva;
        std::size_t kilde;
        std::string tekst;
        const char* regel;
        long linje;
    } tilfeller[] = {
        {"10-tabell, too long", 0, titStart + "106600000.000 500100.0006600000.0002600100.0002000100.000\n",
         "et element lengre enn 1000000 m", 3},
        {"10-tabell, a coordinate out of range", 0,
         titStart + "106600000.000 500100.0006600000.000200000000.0199500000.0\n", "en koordinat utenfor", 3},
        {"DXF, too long", 1, dxf, "et element lengre enn 1000000 m", 17},
        {"SOSI, too long", 2, sos, "et element lengre enn 1000000 m", 14},
        {"SOSI, an arc the stationing refuses", 2, langtUte, "Radius er for liten (sirkelbue ", 14},
    };
    const fs::path mappe = tavo::test::freshDir("linje-etter-lesing");
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        const fs::path fil = mappe / kilder[t.kilde].navn;
        tavo::test::writeFile(fil, t.tekst);
        try {
            hkurv::LesSenterlinje(fil, kilder[t.kilde].format, kilder[t.kilde].valg);
            ADD_FAILURE() << "accepted";
        } catch (const hkurv::XUgyldigElement& e) {
            EXPECT_NE(std::string(e.what()).find(t.regel), std::string::npos) << e.what();
            EXPECT_EQ(e.Line(), t.linje) << e.what();
            const std::string grunn = readerror::Reason(e);
            EXPECT_TRUE(grunn.ends_with(" p\xE5 linje " + std::to_string(t.linje) + ".")) << grunn;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "refused without its line: " << e.what();
        }
    }
    // The public imports of a 10-tabell's and a DXF file's lines.
    Horisontalkurvatur h{Horisontalkurvatur::Frittstaaende{}};
    std::istringstream tit(tilfeller[0].tekst);
    try {
        hkurv::Importer10Tabell(h, tit);
        ADD_FAILURE() << "accepted";
    } catch (const hkurv::XUgyldigElement& e) {
        EXPECT_EQ(e.Line(), 3);
    }
    tavo::test::writeFile(mappe / "i.dxf", dxf);
    try {
        hkurv::ImporterDXF(h, mappe / "i.dxf", "CL");
        ADD_FAILURE() << "accepted";
    } catch (const hkurv::XUgyldigElement& e) {
        EXPECT_EQ(e.Line(), 17);
    }
}

// Damaged copies of the sound files through the public imports, a table of cases:
// each is refused with the alignment exactly as it was (its stored text), or read
// with exactly the elements the sound file gives. A byte order mark before a
// 10-tabell or a DXF file is passed over; a SOSI file with one is UTF-8 and must say
// so. A DXF group-code line that is not an integer is refused with its line, wherever
// it stands; an arc whose angle is not within a few turns is refused.
TEST_F(SkadetSenterlinje, DamagedRecordsAreRefusedOrReadWhole) {
    const fs::path mappe = tavo::test::freshDir("skadede-poster");
    const std::vector<Kilde> kilder = Kilder();
    const auto linjer = testsupport::Lines;
    const auto sammen = testsupport::JoinLines;
    // The text with line i (from 0) replaced, or removed when `ny` is null.
    const auto endret = [&](const std::string& tekst, std::size_t i, const char* ny) {
        auto l = linjer(tekst);
        if (ny) l[i] = ny;
        else l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
        return sammen(l);
    };
    const auto forst = [&](const std::string& tekst, std::size_t n) {
        auto l = linjer(tekst);
        l.resize(n);
        return sammen(l);
    };
    // The index of the n-th line (from 0) that reads `hva`, from line `fra` on.
    const auto finn = [&](const std::string& tekst, const std::string& hva, std::size_t fra = 0) {
        const auto l = linjer(tekst);
        for (std::size_t i = fra; i < l.size(); ++i)
            if (l[i] == hva) return i;
        ADD_FAILURE() << "no line " << hva;
        return std::size_t{0};
    };
    const std::string& tit = kilder[0].tekst;
    const std::string& dxf = kilder[1].tekst;
    const std::string& sos = kilder[2].tekst;
    const std::string bom = "\xEF\xBB\xBF";
    const std::size_t linje = finn(dxf, "LINE");   // the first entity
    const std::size_t bue = finn(dxf, "ARC");      // the first arc
    const std::size_t sisteBue = finn(dxf, "ARC", bue + 1);
    std::string sosUtf8 = sos;
    sosUtf8.replace(sosUtf8.find("ISO8859-1"), 9, "UTF-8");
    for (const char* tegn : {"\xD8", "\xC5"}) {
        for (std::size_t i = 0; (i = sosUtf8.find(tegn, i)) != std::string::npos; i += 2)
            sosUtf8.replace(i, 1, tegn[0] == '\xD8' ? "\xC3\x98" : "\xC3\x85");
    }
    struct Tilfelle {
        const char* hva;
        std::size_t kilde;   // the sound file this one is made from, in Kilder()
        std::string tekst;
        bool godtatt;        // read with exactly the sound file's elements
        long linje = 0;      // a DXF group code refused on this line
    };
    const Tilfelle tilfeller[] = {
        {"10-tabell, byte order mark", 0, bom + tit, true},
        {"10-tabell, first station not a number", 0,
         endret(tit, 0, "10      1.000        nan      0.000      0.000      0.000"), false},
        {"10-tabell, first line empty", 0, endret(tit, 0, ""), false},
        {"10-tabell, first line removed", 0, endret(tit, 0, nullptr), false},
        {"10-tabell, last line removed", 0, endret(tit, 5, nullptr), false},
        {"10-tabell, cut after the first line", 0, forst(tit, 1), false},
        {"DXF, byte order mark", 1, bom + dxf, true},
        {"DXF, group codes padded with blanks", 1, endret(endret(dxf, linje + 3, "  10  "), bue - 1, "\t 0"), true},
        {"DXF, a header code 9.0", 1, endret(dxf, finn(dxf, "$ACADVER") - 1, "9.0"), false,
         long(finn(dxf, "$ACADVER"))},
        {"DXF, the first entity's code 0 as 1e308", 1, endret(dxf, linje - 1, "1e308"), false, long(linje)},
        {"DXF, a LINE's x as 1.5", 1, endret(dxf, linje + 3, "1.5"), false, long(linje + 4)},
        {"DXF, an empty code line", 1, endret(dxf, bue + 3, ""), false, long(bue + 4)},
        {"DXF, the last arc's code 51 as x", 1, endret(dxf, sisteBue + 11, "x"), false, long(sisteBue + 12)},
        {"DXF, the code of EOF as 1e308", 1, endret(dxf, finn(dxf, "EOF") - 1, "1e308"), false, long(finn(dxf, "EOF"))},
        {"DXF, a code beyond 16 bits", 1, endret(dxf, linje + 3, "65546"), false, long(linje + 4)},
        {"DXF, an arc's start angle -1e308", 1, endret(dxf, bue + 10, "-1e308"), false},
        {"DXF, an arc's end angle 1e300", 1, endret(dxf, bue + 12, "1e300"), false},
        {"DXF, an arc's end angle of five turns", 1, endret(dxf, bue + 12, "1800"), false},
        {"DXF, cut after the first line", 1, forst(dxf, 1), false},
        {"SOSI, byte order mark and UTF-8", 2, bom + sosUtf8, true},
        {"SOSI, byte order mark before ISO 8859-1", 2, bom + sos, false},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        const Kilde& k = kilder[t.kilde];
        const fs::path god = mappe / ("god-" + std::string(k.navn));
        const fs::path fil = mappe / k.navn;
        tavo::test::writeFile(god, k.tekst);
        tavo::test::writeFile(fil, t.tekst);
        const auto importer = [&](Horisontalkurvatur& h, const fs::path& f) {
            if (k.format == hkurv::Senterlinjeformat::DXF) {
                hkurv::ImporterDXF(h, f, k.valg.lag);
                return;
            }
            std::ifstream in(f, std::ios::binary);
            if (k.format == hkurv::Senterlinjeformat::SOSI)
                hkurv::ImporterSOSI(h, in, k.valg.temakode, k.valg.temakodeMappe);
            else
                hkurv::Importer10Tabell(h, in);
        };
        Horisontalkurvatur forventet;
        importer(forventet, god);
        Horisontalkurvatur h;
        Chain(h);
        std::ostringstream foer;
        {
            PSL::TOStream_PSL ut(foer);
            h.Write(ut);
        }
        std::string feil = "(no error)";
        long feilLinje = 0;
        try {
            importer(h, fil);
        } catch (const tkl::dxf::ParseError& e) {
            feil = e.what();
            feilLinje = e.Line();
        } catch (const std::exception& e) {
            feil = e.what();
        }
        if (t.godtatt) {
            EXPECT_EQ(feil, "(no error)");
            EXPECT_TRUE(Same(Values(h), Values(forventet), 0));
            continue;
        }
        EXPECT_NE(feil, "(no error)");
        std::ostringstream etter;
        {
            PSL::TOStream_PSL ut(etter);
            h.Write(ut);
        }
        EXPECT_EQ(etter.str(), foer.str()) << feil;
        if (t.linje != 0) {
            EXPECT_EQ(feilLinje, t.linje) << feil;
            EXPECT_EQ(feil.rfind("Gruppekoden er ikke et heltall", 0), 0u) << feil;
        }
    }
}

// A damaged DXF centre line is refused with what is wrong and its line, as the import
// shows it, and the alignment stays as it was: a number that is not the whole of its
// line, a group code with a sign, a NUL in a layer name, a head followed by NUL bytes,
// a file without its end marker, and a drawing beyond the 32 MB of every centre-line
// file. A comment before the first section is no damage.
TEST_F(SkadetSenterlinje, DamagedDxfIsNamedWithItsLine) {
    using namespace std::string_literals;
    const fs::path mappe = tavo::test::freshDir("skadet-dxf-senterlinje");
    const Kilde k = Kilder()[1];
    const std::string& dxf = k.tekst;
    auto linjer = testsupport::Lines(dxf);
    std::size_t linje = 0;  // the first LINE (from 0)
    while (linjer[linje] != "LINE") ++linje;
    std::size_t x = linje + 1;  // its group 10
    while (linjer[x] != "10") ++x;
    const auto endret = [&](std::size_t i, const std::string& ny) {
        auto l = linjer;
        l[i] = ny;
        return testsupport::JoinLines(l);
    };
    const auto nr = [](std::size_t i) { return std::to_string(i + 1); };
    const std::size_t eof = dxf.rfind("EOF");
    const std::string head = dxf.substr(0, dxf.find("LINE"));
    std::string stor = dxf;
    stor.insert(dxf.find("ENTITIES\n") + 9, "999\n" + std::string(33u << 20, 'x') + "\n");
    struct Tilfelle {
        const char* fil;
        std::string tekst;
        std::string grunn;  // the reason after the file's name
    };
    const Tilfelle tilfeller[] = {
        {"komma.dxf", endret(x + 1, linjer[x + 1] + ",5"),
         "Verdien er ikke et tall: \"" + linjer[x + 1] + ",5\" p\xE5 linje " + nr(x + 1) + "."},
        {"tegn.dxf", endret(x + 1, "400.0000x"), "Verdien er ikke et tall: \"400.0000x\" p\xE5 linje " + nr(x + 1) + "."},
        {"fortegn.dxf", endret(x, "-0"), "Gruppekoden er ikke et heltall: \"-0\" p\xE5 linje " + nr(x) + "."},
        {"nul.dxf", endret(linje + 2, "C\0L"s), "Linjen har et kontrolltegn: \"C?\" p\xE5 linje " + nr(linje + 2) + "."},
        {"nuller.dxf", head + std::string(1 << 20, '\0'),
         "Linjen har et kontrolltegn: \"?\" p\xE5 linje " + nr(linje) + "."},
        {"uten-slutt.dxf", dxf.substr(0, dxf.rfind('\n', eof - 2) + 1),
         "Filen mangler sluttmerket (0 EOF) p\xE5 linje " + nr(linjer.size() - 3) + "."},
        {"stor.dxf", stor, "er for stor"},
    };
    Horisontalkurvatur forventet;
    Chain(forventet);
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.fil);
        const fs::path fil = mappe / t.fil;
        tavo::test::writeFile(fil, t.tekst);
        for (const bool helImport : {false, true}) {
            Horisontalkurvatur h;
            Chain(h);
            try {
                if (helImport) hkurv::ErstattElementer(h, hkurv::LesSenterlinje(fil, k.format, k.valg));
                else hkurv::ImporterDXF(h, fil, k.valg.lag);
                ADD_FAILURE() << "read";
            } catch (const std::exception& e) {
                const std::string melding = readerror::InFile(fil, e);
                EXPECT_NE(melding.find(t.grunn), std::string::npos) << melding;
                EXPECT_EQ(melding.find("::"), std::string::npos) << melding;
            }
            EXPECT_TRUE(Same(Values(h), Values(forventet), 0));
        }
    }
    // A comment first, as dxflib writes its name: read as the file without it.
    const fs::path kommentar = mappe / "dxflib.dxf";
    tavo::test::writeFile(kommentar, "999\ndxflib 2.0.0.0\n" + dxf);
    const fs::path god = mappe / "god.dxf";
    tavo::test::writeFile(god, dxf);
    Horisontalkurvatur lest, uten;
    hkurv::ImporterDXF(lest, kommentar, k.valg.lag);
    hkurv::ImporterDXF(uten, god, k.valg.lag);
    ASSERT_GT(uten.GiAntall(), 0u);
    EXPECT_TRUE(Same(Values(lest), Values(uten), 0));
    EXPECT_EQ(hkurv::LesSenterlinje(kommentar, k.format, k.valg).size(), uten.GiAntall());
}

// Very long lines and very large objects: a 10-tabell line of 8 MB is refused with
// its line number, one after 8 MB of blanks is read, and a SOSI line of 200 000
// points gives its 199 999 straights. Reading is linear in the length of a line,
// so each ends at once.
TEST_F(SkadetSenterlinje, VeryLongLinesAndVeryLargeObjects) {
    const fs::path mappe = tavo::test::freshDir("lange-linjer");
    const std::string god = tavo::test::readFile(tavo::test::dataDir() / "alignment/horizontal/golden.tit");
    const std::string lang(8u << 20, '7');
    const fs::path siffer = mappe / "siffer.tit";
    tavo::test::writeFile(siffer, god + "10" + lang + "\n");
    EXPECT_EQ(ErrorOf([&] { hkurv::LesSenterlinje(siffer, hkurv::Senterlinjeformat::Tabell10, {}); }),
              "Lesefeil");
    const fs::path blanke = mappe / "blanke.tit";
    std::string medBlanke = god;
    medBlanke.insert(god.find('\n') + 1 + 2, std::string(8u << 20, ' '));
    tavo::test::writeFile(blanke, medBlanke);
    const auto lest = hkurv::LesSenterlinje(blanke, hkurv::Senterlinjeformat::Tabell10, {});
    EXPECT_EQ(lest.size(), 3u);

    auto sosi = Kilder()[2];
    std::string punkter;
    constexpr int kAntall = 200000;
    punkter.reserve(kAntall * 12);
    for (int i = 0; i < kAntall; ++i) punkter += std::to_string(i * 100) + " " + std::to_string(i % 2) + "\n";
    const std::string hode = sosi.tekst.substr(0, sosi.tekst.find(".KURVE"));
    const fs::path stor = mappe / "stor.sos";
    tavo::test::writeFile(stor, hode + ".KURVE 1:\n..OBJTYPE Vegkant\n..N\xD8\n" + punkter + ".SLUTT\n");
    EXPECT_EQ(hkurv::LesSenterlinje(stor, hkurv::Senterlinjeformat::SOSI, sosi.valg).size(), std::size_t{kAntall - 1});
}

}  // namespace
