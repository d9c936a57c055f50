// The construction exports of a small computed project: golden DXF, KOF and LandXML
// files; what ezdxf, ogrinfo and xmllint read of them; the slope-tick stations, the
// label angles, the layer table, smoothing off, the KOF gaps, the LandXML order,
// lines of one and two points, and the escapes.

#include "project/export/EksportFil.h"
#include "project/export/KonstruksjonEksport.h"
#include "tests/cross_section/model/road_profile/RoadFixture.h"
#include "tests/project/export/ExportTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <sstream>
#include <vector>

namespace {

using namespace roadtest;
namespace fs = std::filesystem;

// A straight north over 0..1000 and cross-sections at 0, 20 and 50.
class KonstruksjonEksportTest : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        for (double s : stasjoner) p.LeggTilProfil(s, Flat(101));
    }
    konstruksjon::Grunnlag G() { return {&k, &p, &p.horisontal, &p.normalprofil}; }
    std::string DXF(const konstruksjon::DXFValg& valg = {}, const Lagdefinisjoner& lag = Lagdefinisjoner::Standarder()) {
        std::ostringstream o;
        konstruksjon::SkrivDXF(o, G(), lag, valg);
        return o.str();
    }
    std::string KOF() {
        std::ostringstream o;
        konstruksjon::SkrivKOF(o, G(), Lagdefinisjoner::Standarder(), 2);
        return o.str();
    }
    std::string XML() {
        std::ostringstream o;
        // A project saved in the designer's folders is named by its file alone.
        konstruksjon::LandXMLInfo info{
            "Tavo Oxa", "4.12.0", "https://tavo.example/", "Ola & <Kari>",
            konstruksjon::LandXMLProsjektnavn("/home/ola/prosjekter/\"vei\" \xE2\x82\xAC.psl", "Rv 4"), "2021-03-07",
            "09:05:00"};
        konstruksjon::SkrivLandXML(o, G(), info);
        return o.str();
    }

    std::vector<double> stasjoner{0, 20, 50};
    ConstructionCalculation k{p, p.horisontal, p.normalprofil};
};

TEST_F(KonstruksjonEksportTest, GoldenFiles) {
    EXPECT_TRUE(exporttest::Golden("konstruksjon.dxf", eksport::MedCrLf(DXF())));
    EXPECT_TRUE(exporttest::Golden("konstruksjon.kof", eksport::MedCrLf(KOF())));
    EXPECT_TRUE(exporttest::Golden("konstruksjon.xml", eksport::MedCrLf(XML())));
}

// The LandXML file names the project by its file's own name, without the folders it
// lies in (the designer's folder structure and login name stay home), or by the
// project's name while it has no file.
TEST(LandXMLProsjektnavn, IsTheFileNameWithoutFoldersOrTheProjectsName) {
    struct Tilfelle {
        fs::path fil;
        std::string navn;
        std::string forventet;
    };
    const Tilfelle tilfeller[] = {
        {"/home/ola/prosjekter/testveg.psl", "Rv 4", "testveg.psl"},
        {"prosjekter/testveg.psl", "Rv 4", "testveg.psl"},
        {"testveg.psl", "Rv 4", "testveg.psl"},
        {"/home/ola/\xC3\xB8st/veg \xC3\xA6\xC3\xB8\xC3\xA5.psl", "", "veg \xE6\xF8\xE5.psl"},
        {"", "Rv 4 / Gran", "Rv 4 / Gran"},
        {"", "", ""},
    };
    for (const Tilfelle& t : tilfeller)
        EXPECT_EQ(konstruksjon::LandXMLProsjektnavn(t.fil, t.navn), t.forventet) << t.fil << " " << t.navn;
}

TEST_F(KonstruksjonEksportTest, EzdxfReadsTheSameEntitiesLayersAndCoordinates) {
    if (!exporttest::HarEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    const fs::path fil = tavo::test::homeDir() / "konstruksjon-ezdxf.dxf";
    eksport::SkrivFil(fil, [&](std::ostream& o) { konstruksjon::SkrivDXF(o, G(), Lagdefinisjoner::Standarder(), {}); });
    const auto egne = exporttest::EgneEntiteter(tavo::test::readFile(fil));
    ASSERT_GT(egne.size(), 40u);
    const auto ezdxf = exporttest::EzdxfEntiteter(fil);
    ASSERT_EQ(ezdxf.size(), egne.size());
    for (std::size_t i = 0; i < egne.size(); ++i) EXPECT_EQ(ezdxf[i], egne[i]) << i;
}

TEST_F(KonstruksjonEksportTest, OgrinfoReadsTheSameFeatures) {
    if (!fs::exists("/usr/bin/ogrinfo")) GTEST_SKIP() << "gdal-bin (ogrinfo) is not installed";
    const fs::path fil = tavo::test::homeDir() / "konstruksjon-gdal.dxf";
    eksport::SkrivFil(fil, [&](std::ostream& o) { konstruksjon::SkrivDXF(o, G(), Lagdefinisjoner::Standarder(), {}); });
    EXPECT_TRUE(exporttest::OgrinfoLeserDetSamme(fil));
}

TEST_F(KonstruksjonEksportTest, LayerTable) {
    struct Tilfelle {
        const char* venstre;
        const char* hoeyre;
        const char* flate;
        bool flater;
        std::size_t antall;
    };
    // CL, 11 per side set, SYMBOLIKK and PÅSKRIFT.
    const Tilfelle tilfeller[] = {
        {"_V", "_H", "_FLATE", true, 1 + 44 + 2},
        {"_V", "_H", "_FLATE", false, 1 + 22 + 2},
        {"_X", " _X ", "_FLATE", true, 1 + 22 + 2},  // equal suffixes: each entry once
        {"_V", "_H", "  ", true, 1 + 22 + 2},        // no surface suffix: no surface entries
    };
    for (const auto& t : tilfeller) {
        auto lag = Lagdefinisjoner::Standarder();
        lag.navn[24] = t.venstre;
        lag.navn[25] = t.hoeyre;
        lag.navn[26] = t.flate;
        konstruksjon::DXFValg valg;
        valg.flater = t.flater;
        const std::string dxf = DXF(valg, lag);
        const std::string tabell = dxf.substr(0, dxf.find("ENDTAB"));
        std::vector<std::string> navn;
        for (auto i = tabell.find("LAYER\n2\n"); i != std::string::npos; i = tabell.find("LAYER\n2\n", i + 1))
            navn.push_back(tabell.substr(i + 8, tabell.find('\n', i + 8) - i - 8));
        EXPECT_EQ(navn.size(), t.antall) << t.venstre << t.hoeyre << t.flate;
        auto sortert = navn;
        std::sort(sortert.begin(), sortert.end());
        EXPECT_EQ(std::adjacent_find(sortert.begin(), sortert.end()), sortert.end()) << "a name twice";
        EXPECT_EQ(navn.front(), "CL");
        EXPECT_EQ(navn.back(), "P\xC5SKRIFT");
    }
    // An empty CL layer drops the CL line and its entry; the surfaces starting from it stay.
    auto lag = Lagdefinisjoner::Standarder();
    lag.navn[23] = " ";
    const std::string dxf = DXF({}, lag);
    EXPECT_EQ(dxf.find("2\nCL\n"), std::string::npos);
    EXPECT_EQ(dxf.find("8\nCL\n"), std::string::npos);
    EXPECT_NE(dxf.find("8\nMIDTRABATT_FLATE_V\n"), std::string::npos);
}

TEST_F(KonstruksjonEksportTest, ExtentsOnlyWhenSet) {
    EXPECT_NE(DXF().find("$EXTMIN\n10\n-"), std::string::npos);
}

// The texts of the station labels of a DXF, in file order.
std::vector<std::string> Etiketter(const std::string& dxf) {
    std::vector<std::string> tekster;
    for (auto i = dxf.find("TEXT\n8\n"); i != std::string::npos; i = dxf.find("TEXT\n8\n", i + 1)) {
        const auto a = dxf.find("\n1\n", i) + 3;
        tekster.push_back(dxf.substr(a, dxf.find('\n', a) - a));
    }
    return tekster;
}

// Labels at the multiples of the spacing and at the construction's two ends (50 is
// the last cross-section, whatever the spacing).
TEST_F(KonstruksjonEksportTest, LabelsAtMultiplesOfTheSpacingAndAtTheEnds) {
    struct Tilfelle {
        double avstand;
        std::vector<std::string> tekster;
    };
    const Tilfelle tilfeller[] = {{0.0, {}},           {0.5, {}},          {50, {"0", "50"}}, {10, {"0", "20", "50"}},
                                  {25, {"0", "50"}},   {20, {"0", "20", "50"}}, {40, {"0", "50"}}};
    for (const auto& t : tilfeller) {
        konstruksjon::DXFValg valg;
        valg.etikettavstand = t.avstand;
        EXPECT_EQ(Etiketter(DXF(valg)), t.tekster) << t.avstand;
    }
}

// Cross-sections a rounding error off a multiple of the spacing (as the stations of a
// centre line read from a drawing with arcs are) are labelled as that multiple, and
// the last one, a hair short of 60, is labelled as the road's end.
class KonstruksjonEksportAvrundingTest : public KonstruksjonEksportTest {
protected:
    KonstruksjonEksportAvrundingTest() { stasjoner = {0, 19.999999999872, 40.000000000128, 59.999999999872}; }
};

TEST_F(KonstruksjonEksportAvrundingTest, LabelsStationsWithinTheToleranceOfAMultiple) {
    struct Tilfelle {
        double avstand;
        std::vector<std::string> tekster;
    };
    const Tilfelle tilfeller[] = {{20, {"0", "20", "40", "60"}}, {40, {"0", "40", "60"}}, {50, {"0", "60"}}};
    for (const auto& t : tilfeller) {
        konstruksjon::DXFValg valg;
        valg.etikettavstand = t.avstand;
        EXPECT_EQ(Etiketter(DXF(valg)), t.tekster) << t.avstand;
    }
}

TEST_F(KonstruksjonEksportTest, LabelAngleFollowsTheBearing) {
    // North: the left side lies west, bearing 270, angle 90 - 270 = -180 -> 0.
    std::ostringstream o;
    o << std::fixed << std::setprecision(3);
    ASSERT_TRUE(k.ErBeregnet());
    konstruksjon::SkrivPaaskrift(o, 50, "P", p, p.horisontal);
    EXPECT_NE(o.str().find("0\nTEXT\n8\nP\n40\n2.500\n72\n4\n50\n0.000\n1\n0\n10\n0.000\n20\n0.000\n30\n100.100\n"),
              std::string::npos)
        << o.str();
}

// The walk takes a few steps for each cross-section: one that steps through the whole
// road (every tenth metre up to a cross-section at 1e15) is stopped at this many
// steps and fails, rather than hang the test.
std::size_t MaksSteg(std::size_t stasjoner) { return 100 * stasjoner + 100; }

TEST(KonstruksjonSymbolikk, StationSelection) {
    struct Tilfelle {
        std::vector<double> stasjoner;
        std::vector<std::pair<double, bool>> ventet;
    };
    const Tilfelle tilfeller[] = {
        {{0, 12, 19, 31}, {{0, true}, {12, false}, {19, true}, {31, false}}},
        {{0, 10, 20, 25}, {{0, true}, {10, false}, {20, true}, {25, true}}},
        {{5}, {{5, true}}},
        {{}, {}},
        // A cross-section far beyond the road is met half-way to it, in a few steps.
        {{0, 12, 20, 1e15}, {{0, true}, {12, false}, {20, true}, {1e15, false}}},
    };
    for (const auto& t : tilfeller) {
        ProjectFixture q;
        q.SettRettlinje(0, 100);
        for (double s : t.stasjoner) q.LeggTilProfil(s, Flat(101));
        EXPECT_EQ(konstruksjon::SymbolikkProfiler(q, MaksSteg(t.stasjoner.size())), t.ventet);
    }
}

namespace {

// The selection as defined: for every tenth metre the first of the stations nearest
// to it, searched over the whole table.
std::vector<std::pair<double, bool>> SymbolikkSomDefinert(const std::vector<double>& s) {
    std::vector<std::pair<double, bool>> r;
    if (s.empty()) return r;
    const auto naermeste = [&](double x) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < s.size(); ++i)
            if (std::fabs(s[i] - x) < std::fabs(s[best] - x)) best = i;
        return best;
    };
    bool lang = true;
    bool harForrige = false;
    double forrige = 0.0;
    for (double maal = s.front();;) {
        const bool sist = maal >= s.back();
        const double st = s[naermeste(maal)];
        if (!(harForrige && st == forrige)) {
            if (sist) lang = true;
            r.emplace_back(st, lang);
            lang = !lang;
            harForrige = true;
            forrige = st;
        }
        if (sist) break;
        maal = std::min((std::floor(maal / 10.0) + 1) * 10.0, s.back());
    }
    return r;
}

}  // namespace

TEST(KonstruksjonSymbolikk, LongTablesChooseAsTheWholeSearchDoes) {
    // Uneven gaps, some under a metre and some of many tens, halfway ties and equal
    // stations in a rising table; then the same stations out of order.
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> gap(0, 9);
    std::vector<double> s{3.0};
    for (int i = 0; i < 400; ++i) {
        const int g = gap(rng);
        const double d = g == 0 ? 0.0 : g == 1 ? 0.25 : g == 2 ? 5.0 : g < 6 ? 10.0 * g - 23.5 : 7.0 * g;
        s.push_back(s.back() + d);
    }
    for (const bool stokket : {false, true}) {
        std::vector<double> stasjoner = s;
        if (stokket) std::shuffle(stasjoner.begin() + 1, stasjoner.end() - 1, rng);
        ProjectFixture q;
        q.SettRettlinje(0, 5000);
        for (double x : stasjoner) q.LeggTilProfil(x, Flat(101));
        EXPECT_EQ(konstruksjon::SymbolikkProfiler(q, MaksSteg(stasjoner.size())), SymbolikkSomDefinert(stasjoner))
            << stokket;
    }
}

TEST_F(KonstruksjonEksportTest, SlopeTicksLongAndShort) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(3);
    ASSERT_TRUE(k.ErBeregnet());
    konstruksjon::SkrivSymbolikk(o, "S", p, p.horisontal);
    const std::string s = o.str();
    // The long tick of CL-4 at station 0 on the right: from the centre line to the edge.
    const double kant = p.Profil(0).GiTemapunkt(temapunkt::Kjoerebane, 1).y + 0.01;
    std::ostringstream lang;
    lang << std::fixed << std::setprecision(3) << "0\nLINE\n8\nS\n10\n0.000\n20\n0.000\n30\n100.010\n11\n3.500\n21\n"
         << "0.000\n31\n" << kant << "\n";
    EXPECT_NE(s.find(lang.str()), std::string::npos) << s.substr(0, 600);
    // At station 20 (short ticks) from the higher end to the midpoint.
    std::ostringstream kort;
    kort << std::fixed << std::setprecision(3) << "0\nLINE\n8\nS\n10\n0.000\n20\n20.000\n30\n100.010\n11\n1.750\n21\n"
         << "20.000\n31\n" << (100.01 + kant) / 2 << "\n";
    EXPECT_NE(s.find(kort.str()), std::string::npos);
}

TEST(KonstruksjonGlatting, OffExportsOnePointPerCrossSectionAndRecomputesAfter) {
    ProjectFixture q;
    q.SettVertikal({Punkt(-1000, 100), Punkt(2000, 100)});
    q.horisontal.LeggTil(std::make_unique<hkurv::Rettlinje>(hkurv::Point(0, 0), hkurv::Point(0, 0), 0, 100));
    q.horisontal.LeggTil(std::make_unique<hkurv::Sirkelbue>(hkurv::Point(0, 0), hkurv::Point(0, 0), 100, 300, 100.0));
    q.horisontal.BeregnKoordinater(hkurv::Point(0, 0), hkurv::Vector(0, 1));
    q.Sett(KjoerebaneBredde, 3.5);
    for (double s : {0.0, 40.0, 120.0, 160.0}) q.LeggTilProfil(s, Flat(101));
    ConstructionCalculation kq(q, q.horisontal, q.normalprofil);
    ASSERT_TRUE(kq.ErBeregnet());
    ASSERT_GT(kq.GiKurver()[0].punkter.size(), 4u);
    konstruksjon::DXFValg valg;
    valg.glatting = false;
    valg.flater = false;
    valg.symbolikk = false;
    valg.etikettavstand = 0;
    std::ostringstream o;
    konstruksjon::SkrivDXF(o, {&kq, &q, &q.horisontal, &q.normalprofil}, Lagdefinisjoner::Standarder(), valg);
    const std::string s = o.str();
    const auto a = s.find("8\nCL\n66");
    const auto b = s.find("SEQEND", a);
    std::size_t n = 0;
    for (auto i = s.find("VERTEX", a); i < b; i = s.find("VERTEX", i + 1)) ++n;
    EXPECT_EQ(n, 4u);
    EXPECT_FALSE(kq.ErKonstruksjonFerdig());
    ASSERT_TRUE(kq.ErBeregnet());
    EXPECT_GT(kq.GiKurver()[0].punkter.size(), 4u);
}

TEST(KonstruksjonIkkeBeregnet, RefusedBeforeAnythingIsWritten) {
    ProjectFixture q;
    ConstructionCalculation kq(q, q.horisontal, q.normalprofil);
    std::ostringstream o;
    EXPECT_THROW(konstruksjon::SkrivDXF(o, {&kq, &q, &q.horisontal, &q.normalprofil}, Lagdefinisjoner::Standarder(), {}),
                 Beregning::XOK);
    EXPECT_THROW(konstruksjon::SkrivLandXML(o, {&kq, &q, &q.horisontal, &q.normalprofil}, {}), Beregning::XOK);
    try {
        konstruksjon::SkrivKOF(o, {&kq, &q, &q.horisontal, &q.normalprofil}, Lagdefinisjoner::Standarder(), 2);
        FAIL();
    } catch (const Beregning::XError& e) {
        EXPECT_STREQ(e.what(), "Parsell::EksporterKonstruksjonKOF: Grunnlagsdata er ikke ok.");
    }
    EXPECT_EQ(o.str(), "");
}

TEST(KonstruksjonKOF, GapsAndCuts) {
    using konstruksjon::KofPunkt;
    const KofPunkt a{"0.00", 1, 2, 3};
    struct Tilfelle {
        std::vector<std::optional<KofPunkt>> punkter;
        std::vector<std::string> koder;  // record texts in order
    };
    const std::optional<KofPunkt> x;
    const Tilfelle tilfeller[] = {
        {{a, a, a, x, x, a}, {"(start)", "05", "05", "05", "(sprang)", "(forts.)", "05", "(slutt)"}},
        {{x, x, a, a}, {"(start)", "05", "05", "(slutt)"}},
        {{a, x}, {"(start)", "05", "(slutt)"}},
        {{}, {"(start)", "(slutt)"}},
    };
    for (const auto& t : tilfeller) {
        std::ostringstream o;
        konstruksjon::SkrivKofLinje(o, "V_Kj\xF8rebane", "KJ\xD8REFELT", t.punkter);
        std::vector<std::string> koder;
        std::istringstream in(o.str());
        std::string l;
        while (std::getline(in, l)) {
            if (l.rfind(" 05 ", 0) == 0) {
                koder.push_back("05");
                // The code cut to eight characters, the trailing text to seven.
                EXPECT_EQ(l.substr(15, 9), "KJ\xD8REFEL ");
                EXPECT_EQ(l.substr(l.size() - 7), "V_Kj\xF8re");
            } else {
                const std::string tekst = l.substr(l.find('('), l.find(')') - l.find('(') + 1);
                koder.push_back(tekst);
                const bool slutt = tekst == "(slutt)" || tekst == "(sprang)";
                EXPECT_EQ(l.substr(0, 7), slutt ? " 09 99 " : " 09 91 ") << l;
                EXPECT_EQ(l.size(), 7u + 10u + 1u + 50u) << l;
            }
        }
        EXPECT_EQ(koder, t.koder);
    }
}

TEST_F(KonstruksjonEksportTest, KofHasFortySevenLines) {
    const std::string s = KOF();
    std::size_t start = 0, slutt = 0;
    for (auto i = s.find("(start)"); i != std::string::npos; i = s.find("(start)", i + 1)) ++start;
    for (auto i = s.find("(slutt)"); i != std::string::npos; i = s.find("(slutt)", i + 1)) ++slutt;
    EXPECT_EQ(start, 47u);
    EXPECT_EQ(slutt, 47u);
    EXPECT_EQ(s.rfind(" 09 91            CL (start)", 0), 0u) << s.substr(0, 200);
}

TEST_F(KonstruksjonEksportTest, LandXMLOrderAndXmllint) {
    const std::string s = XML();
    const auto a = s.find("value=\"Overflate\"/>") + 19;
    const std::string liste = s.substr(a, s.find('\n', a) - a);
    EXPECT_EQ(liste.rfind("-6.1_Terrengskj,", 0), 0u) << liste;
    EXPECT_EQ(liste.substr(liste.size() - 15), ",6.1_Terrengskj");
    EXPECT_NE(liste.find(",-0.1_Midtrabatt,CL,0.1_Midtrabatt,"), std::string::npos);
    EXPECT_LT(liste.find("-1.1_Kjoerebane"), liste.find(",1.1_Kjoerebane"));
    EXPECT_NE(s.find("createdBy=\"Ola &amp; &lt;Kari&gt;\""), std::string::npos);
    EXPECT_NE(s.find("<Project name=\"&quot;vei&quot; &#8364;.psl\" />"), std::string::npos);
    // One CL alignment only.
    EXPECT_EQ(s.find("<Alignment name=\"CL\"", s.find("<Alignment name=\"CL\"") + 1), std::string::npos);
    if (!fs::exists("/usr/bin/xmllint")) GTEST_SKIP() << "libxml2-utils (xmllint) is not installed";
    const fs::path fil = tavo::test::homeDir() / "konstruksjon.xml";
    tavo::test::writeFile(fil, eksport::MedCrLf(s));
    EXPECT_EQ(exporttest::Kjoer("/usr/bin/xmllint --noout '" + fil.string() + "' 2>&1; echo rc=$?"), "rc=0\n");
    // The structure as xmllint's parser walks it: 47 alignments, each with its
    // geometry and profile, then the feature.
    const std::string xp = exporttest::Kjoer("/usr/bin/xmllint --xpath "
                                             "'count(/*[local-name()=\"LandXML\"]/*[local-name()=\"Alignments\"]/"
                                             "*[local-name()=\"Alignment\"]/*[local-name()=\"Profile\"]/"
                                             "*[local-name()=\"ProfAlign\"])' '" + fil.string() + "' 2>&1");
    EXPECT_EQ(xp, "47\n") << xp;
    const std::string pvi = exporttest::Kjoer("/usr/bin/xmllint --xpath "
                                              "'string(//*[@name=\"CL\"]//*[local-name()=\"PVI\"][3])' '" +
                                              fil.string() + "' 2>&1");
    EXPECT_EQ(pvi, "50.000 100.000\n");
}

TEST(KonstruksjonLandXML, LinesOfOneAndTwoPoints) {
    for (std::size_t antall : {1u, 2u}) {
        ProjectFixture q;
        q.SettVertikal({Punkt(-1000, 100), Punkt(2000, 100)});
        q.SettRettlinje(0, 100);
        q.Sett(KjoerebaneBredde, 3.5);
        for (std::size_t i = 0; i < antall; ++i) q.LeggTilProfil(10.0 + 20.0 * static_cast<double>(i), Flat(101));
        ConstructionCalculation kq(q, q.horisontal, q.normalprofil);
        std::ostringstream o;
        konstruksjon::SkrivLandXML(o, {&kq, &q, &q.horisontal, &q.normalprofil}, {});
        const std::string s = o.str();
        const auto a = s.find("<Alignment name=\"CL\"");
        const std::string cl = s.substr(a, s.find("</Alignment>", a) - a);
        if (antall == 1) {
            EXPECT_NE(cl.find("length=\"0.000\" staStart=\"10.000\""), std::string::npos) << cl;
            EXPECT_NE(cl.find("<Start>10.000 0.000</Start>\n          <End>10.000 0.000</End>\n          <PntList2D></PntList2D>"),
                      std::string::npos) << cl;
            EXPECT_NE(cl.find("<PVI>10.000 100.000</PVI>\n        </ProfAlign>"), std::string::npos) << cl;
        } else {
            EXPECT_NE(cl.find("length=\"20.000\" staStart=\"10.000\""), std::string::npos) << cl;
            EXPECT_NE(cl.find("<PntList2D></PntList2D>"), std::string::npos);
            EXPECT_NE(cl.find("<PVI>10.000 100.000</PVI>\n          <PVI>30.000 100.000</PVI>"), std::string::npos) << cl;
        }
    }
}

// A straight of 100 m and an arc of radius 100 with cross-sections at 20, 60, 120 and
// 160, read back by Python's XML parser: the centre line's length and the station of
// every PVI are the alignment's (the point at that station is the vertex written),
// not the sum of the chords; an offset line is as long as its offset curve.
class LandXMLPaaBue : public RoadTest {
protected:
    void LeggHorisontal() override {
        p.horisontal.LeggTil(std::make_unique<hkurv::Rettlinje>(hkurv::Point(0, 0), hkurv::Point(0, 0), 0, 100));
        p.horisontal.LeggTil(std::make_unique<hkurv::Sirkelbue>(hkurv::Point(0, 0), hkurv::Point(0, 0), 100, 300, 100.0));
        p.horisontal.BeregnKoordinater(hkurv::Point(0, 0), hkurv::Vector(0, 1));
    }
    void SetUp() override {
        RoadTest::SetUp();
        for (double s : {20.0, 60.0, 120.0, 160.0}) p.LeggTilProfil(s, Flat(101));
    }
    ConstructionCalculation k{p, p.horisontal, p.normalprofil};
};

struct LestAlignment {
    std::string navn;
    double lengde = 0, staStart = 0;
    std::vector<std::pair<double, double>> punkter;  // x, y (the file gives y x)
    std::vector<double> stasjoner;
};

std::vector<LestAlignment> LesLandXML(const fs::path& fil) {
    const fs::path skript = tavo::test::homeDir() / "les_landxml.py";
    tavo::test::writeFile(skript,
        "import sys, xml.etree.ElementTree as ET\n"
        "ns = {'l': 'http://www.landxml.org/schema/LandXML-1.0'}\n"
        "for a in ET.parse(sys.argv[1]).getroot().findall('l:Alignments/l:Alignment', ns):\n"
        "    il = a.find('l:CoordGeom/l:IrregularLine', ns)\n"
        "    pts = [il.find('l:Start', ns).text] + [' '.join(q) for q in zip(*[iter((il.find('l:PntList2D', ns).text or '').split())] * 2)] + [il.find('l:End', ns).text]\n"
        "    print(a.get('name'), a.get('length'), a.get('staStart'), '|', ';'.join(pts), '|',\n"
        "          ' '.join(v.text.split()[0] for v in a.findall('l:Profile/l:ProfAlign/l:PVI', ns)))\n");
    std::istringstream in(exporttest::Kjoer("/usr/bin/python3 '" + skript.string() + "' '" + fil.string() + "' 2>&1"));
    std::vector<LestAlignment> r;
    std::string linje;
    while (std::getline(in, linje)) {
        LestAlignment a;
        std::istringstream l(linje);
        std::string skille, punkter, stasjoner;
        l >> a.navn >> a.lengde >> a.staStart >> skille;
        std::getline(l, punkter, '|');
        std::getline(l, stasjoner);
        std::istringstream ps(punkter);
        std::string par;
        while (std::getline(ps, par, ';')) {
            std::istringstream q(par);
            double y = 0, x = 0;
            if (q >> y >> x) a.punkter.emplace_back(x, y);
        }
        std::istringstream ss(stasjoner);
        for (double v; ss >> v;) a.stasjoner.push_back(v);
        r.push_back(a);
    }
    return r;
}

TEST_F(LandXMLPaaBue, ReadBackLengthsAndStationsAreTheAlignments) {
    const fs::path fil = tavo::test::homeDir() / "bue.xml";
    eksport::SkrivFil(fil, [&](std::ostream& o) { konstruksjon::SkrivLandXML(o, {&k, &p, &p.horisontal, &p.normalprofil}, {}); });
    const auto alle = LesLandXML(fil);
    ASSERT_EQ(alle.size(), 47u) << tavo::test::readFile(fil).substr(0, 400);
    const auto cl = std::find_if(alle.begin(), alle.end(), [](const auto& a) { return a.navn == "CL"; });
    ASSERT_NE(cl, alle.end());
    EXPECT_DOUBLE_EQ(cl->lengde, 140.0);  // 20 to 160 along the alignment (the chords give less)
    ASSERT_EQ(cl->stasjoner.size(), cl->punkter.size());
    ASSERT_GT(cl->stasjoner.size(), 4u);  // densified on the arc
    EXPECT_DOUBLE_EQ(cl->staStart, 20.0);
    EXPECT_DOUBLE_EQ(cl->stasjoner.front(), 20.0);
    EXPECT_DOUBLE_EQ(cl->stasjoner.back(), 160.0);
    for (std::size_t i = 0; i < cl->stasjoner.size(); ++i) {
        const auto q = p.horisontal.GiKoordinat(cl->stasjoner[i]);
        EXPECT_NEAR(q.x, cl->punkter[i].first, 0.0011) << cl->stasjoner[i];
        EXPECT_NEAR(q.y, cl->punkter[i].second, 0.0011) << cl->stasjoner[i];
    }
    // The arc's centre lies 100 m from the centre line's end; an offset line at a
    // constant offset d is 80 m of straight and 60 m of arc at radius 100 -/+ d.
    const auto c0 = p.horisontal.GiKoordinat(100.0);
    const auto c1 = p.horisontal.GiKoordinat(100.0, 1.0);
    const double sentrumX = c0.x + 100.0 * (c1.x - c0.x), sentrumY = c0.y + 100.0 * (c1.y - c0.y);
    int sjekket = 0;
    for (const auto& a : alle) {
        ASSERT_FALSE(a.stasjoner.empty()) << a.navn;
        EXPECT_DOUBLE_EQ(a.staStart, 20.0) << a.navn;
        EXPECT_NEAR(a.stasjoner.back(), a.staStart + a.lengde, 0.0011) << a.navn;
        EXPECT_TRUE(std::is_sorted(a.stasjoner.begin(), a.stasjoner.end())) << a.navn;
        const double d = std::hypot(a.punkter.front().first - cl->punkter.front().first,
                                    a.punkter.front().second - cl->punkter.front().second);
        const double r = std::hypot(a.punkter.back().first - sentrumX, a.punkter.back().second - sentrumY);
        if (std::fabs(std::fabs(r - 100.0) - d) > 1e-3) continue;  // an offset that changes
        EXPECT_NEAR(a.lengde, 80.0 + 60.0 * r / 100.0, 0.0015) << a.navn << " at " << d;
        ++sjekket;
    }
    EXPECT_GT(sjekket, 20);
}

TEST(KonstruksjonLandXML, Escapes) {
    const std::pair<std::string, std::string> tilfeller[] = {
        {"a&b", "a&amp;b"},   {"<x>", "&lt;x&gt;"}, {"\"'", "&quot;&apos;"}, {"\x80", "&#8364;"},
        {"\x9F", "&#376;"},   {"\x81", "&#129;"},   {"\xE6\xF8\xE5", "\xE6\xF8\xE5"}, {"a\x01" "b", "a?b"},
    };
    for (const auto& [inn, ut] : tilfeller) EXPECT_EQ(konstruksjon::XMLTekst(inn), ut) << inn;
}

}  // namespace

namespace {

// The export flow to a file: the extension chooses the writer (any case); an unknown
// extension, a clothoid, a project not computed and a writer's error leave an
// existing file as it was.
TEST_F(KonstruksjonEksportTest, FlowChoosesByExtensionAndKeepsTheOldFileOnRefusal) {
    const fs::path mappe = tavo::test::freshDir("eksport");
    const auto info = [] { return konstruksjon::LandXMLInfo{}; };
    const EksportAlternativer valg;
    for (const char* navn : {"a.DXF", "a.kof", "a.Xml"}) {
        konstruksjon::EksporterTilFil(mappe / navn, G(), Lagdefinisjoner::Standarder(), valg, 2, info);
        const std::string s = tavo::test::readFile(mappe / navn);
        const std::string type = navn + 2;
        EXPECT_EQ(s.rfind(type == "DXF" ? "0\r\nSECTION\r\n" : type == "kof" ? " 09 91" : "<?xml", 0), 0u) << navn;
    }
    const auto feil = [&](const fs::path& fil, konstruksjon::Grunnlag g) {
        try {
            konstruksjon::EksporterTilFil(fil, g, Lagdefinisjoner::Standarder(), valg, 2, info);
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("(no error)");
    };
    tavo::test::writeFile(mappe / "gammel.txt", "gammel");
    EXPECT_EQ(feil(mappe / "gammel.txt", G()), "Angitt filnavn har ukjent type.\nVelg blant tilgjengelige filtyper (format).");
    EXPECT_EQ(tavo::test::readFile(mappe / "gammel.txt"), "gammel");

    ProjectFixture q;
    ConstructionCalculation kq(q, q.horisontal, q.normalprofil);
    tavo::test::writeFile(mappe / "gammel.dxf", "gammel");
    EXPECT_EQ(feil(mappe / "gammel.dxf", {&kq, &q, &q.horisontal, &q.normalprofil}),
              "Fullstendige og korrekte parselldata foreligger ikke.");
    q.horisontal.LeggTil(std::make_unique<hkurv::Klotoide>(hkurv::Point(0, 0), hkurv::Point(0, 0), 0, 50, 0.0, 200.0, 100.0));
    EXPECT_EQ(feil(mappe / "gammel.dxf", {&kq, &q, &q.horisontal, &q.normalprofil}),
              "Klotoider er ikke st\xF8ttet for denne funksjonen.\nSe Vis | Horisontalkurvatur.");
    EXPECT_EQ(tavo::test::readFile(mappe / "gammel.dxf"), "gammel");
    // A write that cannot happen (no such folder) is reported.
    EXPECT_NE(feil(mappe / "mangler" / "a.dxf", G()).find("filen eller mappen finnes ikke"), std::string::npos);
    // Only the files written are there: no temporary file is left.
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(mappe)) ++n;
    EXPECT_EQ(n, 5u);
}

}  // namespace
