// The sample project that the program ships (examples/eksempelveg.psl): about 1 km of
// road with a straight, an arc and a straight, four VPIs, a typical section, a
// background map of contours, cross-sections every 100 m with their measured
// terrain, a storm-water pipe and a culvert. It is made here, so
// it stays in the current file form: the test builds it again and compares it with
// the shipped file (TAVO_UPDATE_GOLDEN=1 writes it anew), then opens the shipped one.

#include "project/export/KonstruksjonEksport.h"
#include "project/export/Lagdefinisjoner.h"
#include "tests/project/support/ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

using namespace projecttest;
namespace fs = std::filesystem;

namespace {

fs::path Eksempelfil() { return fs::path(TAVO_SOURCE_DIR) / "examples" / "eksempelveg.psl"; }

constexpr double kPi = 3.141592653589793;
constexpr double kBueslutt = 400.0 + kPi / 2 * 300.0;

void LagEksempel(Parsell& p) {
    AdmInfo info;
    info.ProsjektNavn = "Eksempelveg";
    info.ProsjektNummer = "EX-1";
    info.ProsjektAnsvarlig = "Prosjektleder";
    info.Kommentar = "Omtrent 1 km veg med en kurve,\r\nen overvannsledning og en stikkrenne.";
    info.Oppdragsgiver.Navn = "Kommunen";
    info.Konsulent.Navn = "Vegplan AS";
    info.Konsulent.Adresse = "Storgata 1\r\n0150 Oslo";
    p.SettAdmInfo(info);

    Horisontalkurvatur& h = *p.GiHorisontalkurvatur();
    h.LeggTil(std::make_unique<hkurv::Rettlinje>(Point(0, 0), Point(0, 400), 0.0, 400.0));
    h.LeggTil(std::make_unique<hkurv::Sirkelbue>(Point(0, 400), Point(300, 700), 400.0, kBueslutt, 300.0));
    h.LeggTil(std::make_unique<hkurv::Rettlinje>(Point(300, 700), Point(300 + (1000.0 - kBueslutt), 700), kBueslutt,
                                                 1000.0));

    Vertikalkurvatur& v = *p.GiVertikalkurvatur();
    LeggTilVinkelpunkt(v, 0.0, 100.5, 0.0);
    LeggTilVinkelpunkt(v, 300.0, 106.0, 3000.0);
    LeggTilVinkelpunkt(v, 650.0, 103.0, 4000.0);
    LeggTilVinkelpunkt(v, 1000.0, 108.0, 0.0);

    Normalprofil& n = *p.GiNormalprofil();
    n.SettUtstrekningsmodus(UtstrekningAvgrenset);
    n.SettUtstrekning(0.0, 1000.0);
    n.SettParameterVerdi(0, 0, 0.0, 3.25);
    n.SettParameterVerdi(0, 1, 0.0, 3.25);

    // Contours every half metre across the road's area.
    std::vector<std::unique_ptr<Kart::Kurve>> kurver;
    for (int k = 0; k <= 16; ++k) {
        const double y = -50.0 + k * 50.0;
        kurver.push_back(std::make_unique<Kart::Hoeydekurve>(
            100u, 99.0 + 0.5 * k, std::vector<Point>{Point(-200, y), Point(300, y + 10), Point(800, y)}));
    }
    p.GiKart()->TilfoeyKurver(std::move(kurver), false);

    Ledning& overvann = p.GiLedninger()->Element(2);
    const double punkter[][2] = {{20.0, 98.6}, {200.0, 101.8}, {380.0, 103.9}, {620.0, 100.7}, {980.0, 105.2}};
    unsigned at = 0;
    for (const auto& [s, hoeyde] : punkter) {
        auto k = std::make_unique<Ledningsknekk>();
        k->SettProfilnummer(s);
        k->SettAvstand(4.5);
        k->SettRoerhoeydePaafoelgende(hoeyde);
        ASSERT_TRUE(overvann.Tilfoey(k, at));
        ++at;
    }
    // Cross-sections every 100 m with their measured terrain, as a ".prv" file gives
    // them: the ground falls gently to the right.
    std::ostringstream prv;
    for (int i = 0; i <= 10; ++i) {
        const double s = i * 100.0;
        const double h = 100.0 + 0.006 * s;
        prv << s << " 2 2 " << h << "\n-20 " << h + 0.8 << "\n-10 " << h + 0.4 << "\n10 " << h - 0.3 << "\n20 "
            << h - 0.7 << "\n";
    }
    std::istringstream prvInn(prv.str());
    p.ImporterLagskiller(prvInn, 0);

    auto stikkrenne = std::make_unique<Stikkrenne>(520.0, 101.2, 16.0, 800, 0.015);
    at = 0;
    ASSERT_TRUE(p.GiStikkrenner()->Tilfoey(stikkrenne, at));
}

struct UtenSikkerhetskopi : ParsellInnstillinger {
    bool Sikkerhetskopi() const override { return false; }
};

}  // namespace

TEST(Eksempelprosjekt, IsTheCurrentFormOfTheSample) {
    const auto mappe = tavo::test::freshDir("eksempel");
    Parsell p;
    ASSERT_TRUE(p.Open());
    LagEksempel(p);
    ASSERT_TRUE(p.GiHorisontalkurvatur()->Beregn());
    ASSERT_TRUE(p.GiVertikalkurvatur()->Beregn());
    UtenSikkerhetskopi inn;
    p.SettInnstillinger(&inn);
    p.SetDocPath(mappe / "eksempelveg.psl");
    ASSERT_TRUE(p.Commit()) << p.GiFeilmelding();
    if (std::getenv("TAVO_UPDATE_GOLDEN"))
        fs::copy_file(mappe / "eksempelveg.psl", Eksempelfil(), fs::copy_options::overwrite_existing);
    Parsell laget, sendt;
    ASSERT_TRUE(laget.Open(mappe / "eksempelveg.psl"));
    ASSERT_TRUE(sendt.Open(Eksempelfil())) << sendt.GiFeilmelding();
    EXPECT_EQ(Kropp(sendt), Kropp(laget));
}

TEST(Eksempelprosjekt, OpensWithEveryPart) {
    Parsell p;
    ASSERT_TRUE(p.Open(Eksempelfil())) << p.GiFeilmelding();
    EXPECT_EQ(p.GiAdmInfo().ProsjektNavn, "Eksempelveg");
    Horisontalkurvatur& h = *p.GiHorisontalkurvatur();
    ASSERT_EQ(h.GiAntall(), 3u);
    EXPECT_TRUE(h.Beregn());
    EXPECT_NEAR(h.GiSluttProfilnummer(), 1000.0, 1e-9);
    const auto slutt = h.GiKoordinat(1000.0);
    EXPECT_NEAR(slutt.x, 300 + (1000.0 - kBueslutt), 1e-6);
    EXPECT_NEAR(slutt.y, 700.0, 1e-6);
    EXPECT_EQ(p.GiVertikalkurvatur()->GiAntall(), 4u);
    EXPECT_NEAR(p.GiVertikalkurvatur()->GiHoeyde(0.0), 100.5, 1e-9);
    EXPECT_EQ(p.GiKart()->GiAntall(), 17u);
    EXPECT_EQ(p.GiLedninger()->Element(2).GiAntall(), 5u);
    EXPECT_EQ(p.GiStikkrenner()->GiAntall(), 1u);
    ASSERT_EQ(p.GiProfilinndeling()->GiAntall(), 11u);
    auto* t = dynamic_cast<EnkeltTverrprofil*>(&p.GiProfilinndeling()->Element(5));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GiProfilnummer(), 500.0);
    EXPECT_NE(t->GiLagskille(0), nullptr);
    const ProfilOmraade o = p.GiLengdeprofilUtstrekning(1 | 4);
    EXPECT_EQ(o.minStasjon, 0.0);
    EXPECT_EQ(o.maksStasjon, 1000.0);
    EXPECT_NEAR(o.minHoeyde, 98.6, 1e-9);
}

// The terrain line (the centre heights of the cross-sections, 100 m at station 0 up
// to 106 m at 1000) widens the longitudinal-profile extent: below the alignment's
// lowest height 100.5 the profile must still show the terrain at 100.
TEST(Eksempelprosjekt, TheLongitudinalExtentTakesInTheTerrainLine) {
    Parsell p;
    ASSERT_TRUE(p.Open(Eksempelfil())) << p.GiFeilmelding();
    struct Tilfelle {
        const char* navn;
        ProfilOmraade o;
        ProfilOmraade forventet;
    };
    const int t = Parsell::kTerreng;
    const Tilfelle tilfeller[] = {
        {"terrain alone", p.GiLengdeprofilUtstrekning(t), {0, 100, 1000, 106}},
        {"alignment and terrain", p.GiLengdeprofilUtstrekning(1 | t), {0, 100, 1000, 108}},
        {"interval inside", p.GiLengdeprofilUtstrekning(150, 250, t), {150, 100.9, 250, 101.5}},
        {"interval reversed", p.GiLengdeprofilUtstrekning(250, 150, t), {150, 100.9, 250, 101.5}},
        {"interval over the start", p.GiLengdeprofilUtstrekning(-100, 50, t), {-100, 100, 50, 100.3}},
        {"interval past the last section", p.GiLengdeprofilUtstrekning(1100, 1200, t), {0, 0, 0, 0}},
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.navn);
        EXPECT_NEAR(c.o.minStasjon, c.forventet.minStasjon, 1e-9);
        EXPECT_NEAR(c.o.maksStasjon, c.forventet.maksStasjon, 1e-9);
        EXPECT_NEAR(c.o.minHoeyde, c.forventet.minHoeyde, 1e-9);
        EXPECT_NEAR(c.o.maksHoeyde, c.forventet.maksHoeyde, 1e-9);
    }
}

TEST(Eksempelprosjekt, ComputesQuantitiesAndConstruction) {
    Parsell p;
    ASSERT_TRUE(p.Open(Eksempelfil())) << p.GiFeilmelding();
    ASSERT_TRUE(p.ErBeregnet());
    const Massebalanse::Mengder& q = p.GiMengder();
    EXPECT_GT(q[0], 0.0);  // fill
    EXPECT_GT(q[2], 0.0);  // soil cut
    const auto& kurver = p.GiKonstruksjon();
    ASSERT_EQ(kurver.size(), 47u);
    EXPECT_EQ(kurver.front().temaindeks, 23);
    EXPECT_EQ(kurver.front().side, 0);
    const Konstruksjonskurve* cl = p.FinnKurve(23, 0);
    ASSERT_NE(cl, nullptr);
    ASSERT_GE(cl->punkter.size(), 11u);
    // The centre line starts at the alignment's start with the vertical alignment's
    // height.
    EXPECT_NEAR(cl->punkter.front().x, 0.0, 1e-6);
    EXPECT_NEAR(cl->punkter.front().y, 0.0, 1e-6);
    EXPECT_NEAR(cl->punkter.front().z, 100.5, 1e-6);
    const Konstruksjonsboks b = p.GiKonstruksjonUtstrekning();
    EXPECT_LT(b.minX, 0.0);
    EXPECT_GT(b.maksX, 400.0);
    EXPECT_GT(b.maksY, 650.0);

    // The totals are the sum of the cross-sections' quantities.
    Massebalanse::Mengder sum;
    for (unsigned i = 0; i < p.GiProfilinndeling()->GiAntall(); ++i) sum += p.GiProfilMengder(i);
    for (std::size_t k = 0; k < Massebalanse::Mengder::kAntall; ++k) EXPECT_NEAR(sum[k], q[k], 1e-6 * (1 + q[k])) << k;

    // A pipe change keeps the construction; a typical-section change drops it.
    p.GiLedninger()->Element(0).SettTrykkledning(false);
    EXPECT_TRUE(p.KonstruksjonBeregnet());
    p.GiNormalprofil()->SettParameterVerdi(0, 0, 500.0, 3.5);
    EXPECT_FALSE(p.KonstruksjonBeregnet());
    EXPECT_TRUE(p.ErBeregnet());
}

namespace {

// The construction of the sample project reaches the exports through the project's
// own calculation, as the File/Export commands hand it on.
TEST(Eksempelprosjekt, ItsConstructionExportsAsDxfAndKof) {
    Parsell p;
    ASSERT_TRUE(p.Open(Eksempelfil())) << p.GiFeilmelding();
    ASSERT_TRUE(p.ErBeregnet());
    const konstruksjon::Grunnlag g{p.GiKonstruksjonsberegning(), p.GiTverrprofiltabell(), p.GiHorisontalkurvatur(),
                                   p.GiNormalprofil()};
    std::ostringstream dxf;
    konstruksjon::SkrivDXF(dxf, g, Lagdefinisjoner::Standarder(), konstruksjon::DXFValg{});
    EXPECT_NE(dxf.str().find("POLYLINE"), std::string::npos);
    EXPECT_NE(dxf.str().rfind("\nEOF"), std::string::npos);
    std::ostringstream kof;
    konstruksjon::SkrivKOF(kof, g, Lagdefinisjoner::Standarder(), 2);
    EXPECT_NE(kof.str().find("(start)"), std::string::npos);
}

}  // namespace
