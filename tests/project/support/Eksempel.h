#pragma once
// The road data of the sample project that the program ships
// (examples/eksempelveg.psl): about 1 km of road with a straight, an arc and a
// straight, four VPIs, a typical section, a background map of contours,
// cross-sections every 100 m with their measured terrain, a storm-water pipe and a
// culvert.
//
// The shipped file is written by the program, with its three drawings and a window
// arrangement; the drawings are records of the printing subsystem, which the layers
// below it cannot read. Their tests open the same road data written by the project
// alone (EksempelUtenTegninger); the application's tests check that the shipped file
// holds these data.

#include "tests/project/support/ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

namespace projecttest {

inline constexpr double kEksempelBueslutt = 400.0 + 3.141592653589793 / 2 * 300.0;

// Fills an opened, new project with the sample's data.
inline void LagEksempel(Parsell& p) {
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
    h.LeggTil(std::make_unique<hkurv::Sirkelbue>(Point(0, 400), Point(300, 700), 400.0, kEksempelBueslutt, 300.0));
    h.LeggTil(std::make_unique<hkurv::Rettlinje>(Point(300, 700), Point(300 + (1000.0 - kEksempelBueslutt), 700),
                                                 kEksempelBueslutt, 1000.0));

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
        const double hoeyde = 100.0 + 0.006 * s;
        prv << s << " 2 2 " << hoeyde << "\n-20 " << hoeyde + 0.8 << "\n-10 " << hoeyde + 0.4 << "\n10 "
            << hoeyde - 0.3 << "\n20 " << hoeyde - 0.7 << "\n";
    }
    std::istringstream prvInn(prv.str());
    p.ImporterLagskiller(prvInn, 0);

    auto stikkrenne = std::make_unique<Stikkrenne>(520.0, 101.2, 16.0, 800, 0.015);
    at = 0;
    ASSERT_TRUE(p.GiStikkrenner()->Tilfoey(stikkrenne, at));

    ASSERT_TRUE(h.Beregn());
    ASSERT_TRUE(v.Beregn());
}

// The sample's data written by the project alone, without drawings or windows, in a
// folder of the test program's own: written once, on the first call.
inline const std::filesystem::path& EksempelUtenTegninger() {
    static const std::filesystem::path fil = [] {
        struct UtenSikkerhetskopi : ParsellInnstillinger {
            bool Sikkerhetskopi() const override { return false; }
        } innstillinger;
        const std::filesystem::path sti = tavo::test::freshDir("eksempel-uten-tegninger") / "eksempelveg.psl";
        Parsell p;
        EXPECT_TRUE(p.Open());
        LagEksempel(p);
        p.SettInnstillinger(&innstillinger);
        p.SetDocPath(sti);
        EXPECT_TRUE(p.Commit(true)) << p.GiFeilmelding();
        return sti;
    }();
    return fil;
}

}  // namespace projecttest
