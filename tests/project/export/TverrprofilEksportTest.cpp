// The cross-section exports: the ".prv" lines of the worked example, cross-sections
// without terrain left out, the layer names by station format, the LAYER table with
// each name once, Z = -station, the golden files of a small station table and what
// ezdxf reads of its DXF.

#include "project/export/EksportFil.h"
#include "project/export/TverrprofilEksport.h"
#include "tests/cross_section/model/support/TverrprofilTestStoette.h"
#include "tests/project/export/ExportTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using tverrprofil::Linje;
using tverrprofil::Profil;

std::string Prv(const std::vector<Profil>& p) {
    std::ostringstream o;
    tverrprofil::SkrivPrv(o, p);
    return o.str();
}

// The defaults match the width and decimals that the file test passes to SkrivDxf, so the golden
// text and the written file describe the same drawing.
std::string Dxf(const std::vector<Profil>& p, int bredde = 8, int desimaler = 2) {
    std::ostringstream o;
    tverrprofil::SkrivDxf(o, p, bredde, desimaler);
    return o.str();
}

TEST(TverrprofilPrv, WorkedExample) {
    Profil p;
    p.profilnummer = 120;
    p.terreng = {{-10, 100}, {-5, 101}, {0, 102}, {5, 101}};
    p.terrenghoeyde = 102;
    Profil tom;
    tom.profilnummer = 140;
    // The first line holds the station, the number of points left and right of the centre, and the
    // centre height. Here -10 and -5 give 2, and 5 gives 1; the point at offset 0 appears only as
    // the height 102.00. The profile without terrain adds no line, not even a header.
    EXPECT_EQ(Prv({p, tom}), "120.00 2 1 102.00\n -10.00 100.00\n -5.00 101.00\n 5.00 101.00\n");
    EXPECT_EQ(Prv({tom}), "");
}

TEST(TverrprofilDxf, LayerNames) {
    struct Tilfelle {
        double profilnummer;
        int kode, bredde, desimaler;
        const char* ventet;
    };
    // The station is scaled by the decimals, cut, and padded with zeros to the width: 1234.5 with
    // two decimals becomes 123450 and then 00123450, and with one decimal and width 6 it becomes
    // 012345. The code follows after an underscore, without padding.
    const Tilfelle tilfeller[] = {
        {1234.5, 11, 8, 2, "00123450_11"},
        {0, 10, 8, 2, "00000000_10"},
        {1234.5, 24, 6, 1, "012345_24"},
        {7.999, 0, 4, 2, "0799_0"},  // cut, not rounded
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(tverrprofil::Lagnavn(t.profilnummer, t.kode, t.bredde, t.desimaler), t.ventet) << t.profilnummer;
}

TEST(TverrprofilDxf, EachLayerOnceAndZIsMinusStation) {
    Profil a;
    // 10.001 and the 10.004 below are both cut to 1000, so the two profiles need three layer names
    // together, not six.
    a.profilnummer = 10.001;
    a.linjer = {Linje{0, true, {{-5, 1}, {5, 2}}}, Linje{10, false, {}}, Linje{11, true, {{0, 0}}}};
    Profil b = a;
    b.profilnummer = 10.004;  // closer than the last decimal: the same names
    const std::string s = Dxf({a, b});
    // The slice stops just before ENDTAB, so the expected text ends with the group code 0 that
    // belongs to it.
    const std::string tabell = s.substr(0, s.find("ENDTAB"));
    EXPECT_EQ(tabell,
              "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1006\n9\n$CLAYER\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\n"
              "TABLE\n2\nLAYER\n"
              "0\nLAYER\n2\n00001000_0\n70\n0\n62\n7\n6\nCONTINUOUS\n"
              "0\nLAYER\n2\n00001000_10\n70\n0\n62\n7\n6\nCONTINUOUS\n"
              "0\nLAYER\n2\n00001000_11\n70\n0\n62\n7\n6\nCONTINUOUS\n0\n");
    // The planum that does not exist is not drawn; the one-point line is.
    EXPECT_EQ(s.find("8\n00001000_10\n66"), std::string::npos);
    // The height is the exact negative station, -10.004, although the layer name was cut to two
    // decimals. Profiles that share a layer thus stay apart in Z.
    EXPECT_NE(s.find("0\nVERTEX\n8\n00001000_11\n10\n0.000\n20\n0.000\n30\n-10.004\n"), std::string::npos);
    EXPECT_NE(s.find("0\nVERTEX\n8\n00001000_0\n10\n-5.000\n20\n1.000\n30\n-10.001\n"), std::string::npos);
    // The expected ending is exactly 15 characters long, line feeds included.
    EXPECT_EQ(s.substr(s.size() - 15), "0\nENDSEC\n0\nEOF\n");
}

// A station table of registered cross-sections with their measured terrain.
class TverrprofilTabellTest : public ::testing::Test {
protected:
    void SetUp() override {
        Legg(0, {{-10, 100}, {-5, 101}, {0, 102}, {5, 101}});
        Legg(20, {{-8, 99.5}, {8, 100.25}});
        std::unique_ptr<Tverrprofil> t = skaper.LagNy(40);  // no terrain
        unsigned at = 0;
        ASSERT_TRUE(tabell.Tilfoey(t, at));
    }
    void Legg(double s, std::initializer_list<Skillelinje::Punkt> terreng) {
        std::unique_ptr<EnkeltTverrprofil> e = skaper.LagNy(s);
        // release() gives up the ownership of the line to this call. It is made before the move
        // below, after which e is empty.
        e->SettLagskille(0, cstest::KartLinje(terreng).release());
        // Tilfoey is given a pointer variable of the base type; a unique_ptr to the derived class
        // could not be bound to such a reference.
        std::unique_ptr<Tverrprofil> t = std::move(e);
        unsigned at = 0;
        ASSERT_TRUE(tabell.Tilfoey(t, at));
    }

    // The table gets a pointer to this maker, so the maker must be declared first: members are
    // built in this order and destroyed in the reverse one.
    cstest::TestTverrprofilSkaper skaper;
    Profilinndeling tabell{nullptr, &skaper};
};

TEST_F(TverrprofilTabellTest, PrvFromTheStationTable) {
    const auto profiler = tverrprofil::Hent(tabell, false);
    // The station without terrain is still in the list; it is the ".prv" writer that leaves it
    // out.
    ASSERT_EQ(profiler.size(), 3u);
    const std::string s = Prv(profiler);
    // Station 20 has no point at offset 0, so its centre height is interpolated: halfway between
    // 99.5 and 100.25 is 99.875, written as 99.88.
    EXPECT_EQ(s,
              "0.00 2 1 102.00\n -10.00 100.00\n -5.00 101.00\n 5.00 101.00\n"
              "20.00 1 1 99.88\n -8.00 99.50\n 8.00 100.25\n");
    EXPECT_TRUE(exporttest::Golden("tverrprofiler.prv", eksport::MedCrLf(s)));
}

TEST_F(TverrprofilTabellTest, DxfFromTheStationTable) {
    const auto profiler = tverrprofil::Hent(tabell, true);
    const std::string s = Dxf(profiler);
    EXPECT_TRUE(exporttest::Golden("tverrprofiler.dxf", eksport::MedCrLf(s)));
    const auto fil = tavo::test::homeDir() / "tverrprofiler.dxf";
    eksport::SkrivFil(fil, [&](std::ostream& o) { tverrprofil::SkrivDxf(o, profiler, 8, 2); });
    if (std::filesystem::exists("/usr/bin/ogrinfo")) {
        EXPECT_TRUE(exporttest::OgrinfoLeserDetSamme(fil));
    }
    // The skip comes after the golden and ogrinfo checks, so those still count on a machine
    // without ezdxf.
    if (!exporttest::HarEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    const auto egne = exporttest::EgneEntiteter(tavo::test::readFile(fil));
    // Two empty lists would compare as equal, so the file's own entities must be present before
    // they are compared with what ezdxf reads.
    ASSERT_FALSE(egne.empty());
    const auto ezdxf = exporttest::EzdxfEntiteter(fil);
    ASSERT_EQ(ezdxf.size(), egne.size());
    for (std::size_t i = 0; i < egne.size(); ++i) EXPECT_EQ(ezdxf[i], egne[i]) << i;
}

}  // namespace

#include "project/imports/TverrprofilFiler.h"

namespace {

// A ".prv" written from the station table and read by the project's import gives
// the terrain back: the centre height first (at offset 0), then every other point.
TEST_F(TverrprofilTabellTest, PrvReadBackByTheImport) {
    std::istringstream inn(Prv(tverrprofil::Hent(tabell, false)));
    const auto lest = tverrprofilfil::LesPrv(inn);
    ASSERT_EQ(lest.size(), 2u);
    EXPECT_EQ(lest[0].profilnummer, 0.0);
    EXPECT_EQ(lest[1].profilnummer, 20.0);
    std::vector<std::pair<double, double>> a, b;
    for (const auto& q : lest[0].punkter) a.emplace_back(q.avstand, q.hoeyde);
    for (const auto& q : lest[1].punkter) b.emplace_back(q.avstand, q.hoeyde);
    // The import puts the centre point first, so both lists are sorted by offset before the
    // comparison.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, (std::vector<std::pair<double, double>>{{-10, 100}, {-5, 101}, {0, 102}, {5, 101}}));
    // The round trip is not exact here: the interpolated centre comes back as a point of its own
    // at offset 0, with the rounded 99.88 instead of 99.875.
    EXPECT_EQ(b, (std::vector<std::pair<double, double>>{{-8, 99.5}, {0, 99.88}, {8, 100.25}}));
}

}  // namespace

#include "core/calc/Beregning.h"
#include "project/document/Parsell.h"

namespace {

// The project's wrappers: its station table's terrain as ".prv"; the DXF refused
// while the project is not computed.
TEST(ParsellTverrprofilEksport, PrvOfTheProjectAndDxfRefusedUncomputed) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    Profilinndeling& tabell = *p.GiProfilinndeling();
    std::unique_ptr<Tverrprofil> t = tabell.GiSkaper()->Ny();
    t->SettProfilnummer(30);
    // The maker returns the base type, while the terrain is set through the derived class. The raw
    // pointer does not own the cross-section and is used only before it is added to the table.
    auto* e = dynamic_cast<EnkeltTverrprofil*>(t.get());
    ASSERT_NE(e, nullptr);
    e->SettLagskille(0, cstest::KartLinje({{-4, 10}, {6, 12}}).release());
    unsigned at = 0;
    ASSERT_TRUE(tabell.Tilfoey(t, at));
    std::ostringstream prv;
    p.EksporterTverrprofilPrv(prv);
    // The centre lies 4 of the 10 units from the left point, so its height is 10 + 0.4 * 2 =
    // 10.80.
    EXPECT_EQ(prv.str(), "30.00 1 1 10.80\n -4.00 10.00\n 6.00 12.00\n");
    std::ostringstream dxf;
    try {
        p.EksporterTverrprofilDxf(dxf);
        FAIL() << "an uncomputed project was exported";
    } catch (const Beregning::XOK& x) {
        EXPECT_STREQ(x.what(), "Parsell::EksporterTverrprofilDxf: Tjenesten er ikke tilgjengelig (!ok)");
    }
    // The refusal must come before the first byte, or the caller would be left with half a
    // drawing.
    EXPECT_EQ(dxf.str(), "");
}

}  // namespace
