// The sample project that the program ships (examples/eksempelveg.psl): about 1 km of
// road with a straight, an arc and a straight, four VPIs, a typical section, a
// background map of contours, a storm-water pipe and a culvert. It is made here, so
// it stays in the current file form: the test builds it again and compares it with
// the shipped file (TAVO_UPDATE_GOLDEN=1 writes it anew), then opens the shipped one.

#include "tests/project/support/ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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
    const ProfilOmraade o = p.GiLengdeprofilUtstrekning(1 | 4);
    EXPECT_EQ(o.minStasjon, 0.0);
    EXPECT_EQ(o.maksStasjon, 1000.0);
    EXPECT_NEAR(o.minHoeyde, 98.6, 1e-9);
}
