#pragma once
// The road data of the sample project that the program ships
// (examples/eksempelveg.psl): about 1 km of a two-lane rural road (two 3.25 m lanes,
// 0.75 m shoulders, ditches) with a straight, a 300 m arc with superelevation and a
// straight; four VPIs; a background map of quarter-metre contours surveyed along a
// corridor of the road, with a brook in a valley; cross-sections every 20 m and at
// the curve points, their terrain taken from the map; a water main along the road, a
// storm-water pipe along the curve that drains into the brook; a culvert where the
// road crosses the brook.
//
// The shipped file is written by the program, with its three drawings and a window
// arrangement; the drawings are records of the printing subsystem, which the layers
// below it cannot read. Their tests open the same road data written by the project
// alone (EksempelUtenTegninger); the application's tests check that the shipped file
// holds these data.

#include "cross_section/model/generation/TverrprofilGenerering.h"
#include "tests/project/support/ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

namespace projecttest {

inline constexpr double kEksempelBueslutt = 400.0 + 3.141592653589793 / 2 * 300.0;
// The brook crosses the road here, at the culvert.
inline constexpr double kEksempelBekk = 800.0;
// The terrain code of the contours (the cross-section generation's default) and of
// the brook line.
inline constexpr unsigned kEksempelKoteKode = 2001;
inline constexpr unsigned kEksempelBekkKode = 4002;

// The sample's ground: rising to the north, falling some 5 % across the road to
// the east along the first straight and to the south along the last, a low hill
// inside the curve, a brook valley running south along x = 230 and some small
// relief.
inline double EksempelTerreng(double x, double y) {
    double z = 100.0 + 0.015 * y - 0.02 * x - 0.06 * x * std::exp(-std::pow((y - 150.0) / 250.0, 2));
    z += 0.05 * (y - 700.0) * std::exp(-std::pow((x - 400.0) / 160.0, 2));
    z += 6.0 * std::exp(-(std::pow(x - 110.0, 2) + std::pow(y - 300.0, 2)) / (70.0 * 70.0));
    z -= 3.5 * std::exp(-std::pow((x - 230.0) / 22.0, 2));
    z += 0.6 * std::sin(x / 23.0) * std::cos(y / 31.0);
    return z;
}

// The centre line's point at a station (the straight north, the arc to the right
// about (300, 400), the straight east).
inline Point EksempelSenterlinje(double s) {
    if (s <= 400.0) return Point(0.0, s);
    if (s <= kEksempelBueslutt) {
        const double t = (s - 400.0) / 300.0;
        return Point(300.0 - 300.0 * std::cos(t), 400.0 + 300.0 * std::sin(t));
    }
    return Point(300.0 + (s - kEksempelBueslutt), 700.0);
}

// Contours of the ground every quarter metre within `bredde` of the centre line, as a
// survey of the road's corridor gives them: marching squares on a 5 m grid, the
// pieces joined into lines.
inline std::vector<std::unique_ptr<Kart::Kurve>> EksempelKoter(double bredde) {
    constexpr double kX0 = -60.0, kY0 = -60.0, kD = 5.0;
    constexpr int kNx = 104, kNy = 156;  // cells
    std::vector<Point> linje;
    for (double s = 0.0; s <= 1000.0; s += 2.5) linje.push_back(EksempelSenterlinje(s));
    auto indeks = [](int i, int j) { return j * (kNx + 1) + i; };
    std::vector<double> z((kNx + 1) * (kNy + 1));
    std::vector<char> inne((kNx + 1) * (kNy + 1));
    double lav = 1e9, hoey = -1e9;
    for (int j = 0; j <= kNy; ++j)
        for (int i = 0; i <= kNx; ++i) {
            const double x = kX0 + i * kD, y = kY0 + j * kD;
            double d2 = 1e18;
            for (const Point& q : linje) d2 = std::min(d2, (q.x - x) * (q.x - x) + (q.y - y) * (q.y - y));
            const int k = indeks(i, j);
            z[k] = EksempelTerreng(x, y);
            inne[k] = d2 <= bredde * bredde;
            if (inne[k]) lav = std::min(lav, z[k]), hoey = std::max(hoey, z[k]);
        }
    auto punkt = [&](int i, int j) { return Point(kX0 + i * kD, kY0 + j * kD); };
    std::vector<std::unique_ptr<Kart::Kurve>> kurver;
    for (double h = std::ceil(lav * 4.0) / 4.0; h <= hoey; h += 0.25) {
        // Edge (i, j, 0) runs east from node (i, j), edge (i, j, 1) north.
        auto kant = [&](int i, int j, int retning) { return 2L * indeks(i, j) + retning; };
        std::map<long, Point> kryss;
        std::map<long, std::vector<long>> naboer;
        auto krysser = [&](int i0, int j0, int i1, int j1, long id) {
            const double a = z[indeks(i0, j0)] - h, b = z[indeks(i1, j1)] - h;
            if ((a >= 0) == (b >= 0)) return false;
            const double t = a / (a - b);
            const Point p0 = punkt(i0, j0), p1 = punkt(i1, j1);
            kryss.emplace(id, Point(p0.x + t * (p1.x - p0.x), p0.y + t * (p1.y - p0.y)));
            return true;
        };
        for (int j = 0; j < kNy; ++j)
            for (int i = 0; i < kNx; ++i) {
                if (!inne[indeks(i, j)] || !inne[indeks(i + 1, j)] || !inne[indeks(i, j + 1)] ||
                    !inne[indeks(i + 1, j + 1)])
                    continue;
                // Around the cell: south, east, north, west.
                const std::array<long, 4> kanter = {kant(i, j, 0), kant(i + 1, j, 1), kant(i, j + 1, 0), kant(i, j, 1)};
                std::vector<long> her;
                if (krysser(i, j, i + 1, j, kanter[0])) her.push_back(kanter[0]);
                if (krysser(i + 1, j, i + 1, j + 1, kanter[1])) her.push_back(kanter[1]);
                if (krysser(i, j + 1, i + 1, j + 1, kanter[2])) her.push_back(kanter[2]);
                if (krysser(i, j, i, j + 1, kanter[3])) her.push_back(kanter[3]);
                if (her.size() == 4) {
                    // A saddle: the cell's mean decides which corners the lines cut off.
                    const double midt = (z[indeks(i, j)] + z[indeks(i + 1, j)] + z[indeks(i, j + 1)] +
                                         z[indeks(i + 1, j + 1)]) / 4.0 - h;
                    if ((midt >= 0) == (z[indeks(i, j)] - h >= 0))
                        her = {her[0], her[1], her[2], her[3]};
                    else
                        her = {her[0], her[3], her[1], her[2]};
                }
                for (std::size_t k = 0; k + 1 < her.size(); k += 2) {
                    naboer[her[k]].push_back(her[k + 1]);
                    naboer[her[k + 1]].push_back(her[k]);
                }
            }
        // Join the pieces: open lines from their ends first, then the closed ones.
        std::map<long, bool> brukt;
        auto foelg = [&](long start) {
            std::vector<Point> punkter{kryss.at(start)};
            brukt[start] = true;
            long forrige = -1, her = start;
            for (;;) {
                long neste = -1;
                for (long n : naboer[her])
                    if (n != forrige && !brukt[n]) neste = n;
                if (neste < 0) {
                    for (long n : naboer[her])
                        if (n == start && n != forrige && punkter.size() > 2) punkter.push_back(kryss.at(start));
                    break;
                }
                punkter.push_back(kryss.at(neste));
                brukt[neste] = true;
                forrige = her;
                her = neste;
            }
            if (punkter.size() >= 2)
                kurver.push_back(std::make_unique<Kart::Hoeydekurve>(kEksempelKoteKode, h, std::move(punkter)));
        };
        for (const auto& [id, n] : naboer)
            if (n.size() == 1 && !brukt[id]) foelg(id);
        for (const auto& [id, n] : naboer)
            if (!brukt[id]) foelg(id);
    }
    return kurver;
}

// Fills an opened, new project with the sample's data.
inline void LagEksempel(Parsell& p) {
    using namespace vegparameter;
    AdmInfo info;
    info.ProsjektNavn = "Eksempelveg";
    info.ProsjektNummer = "EX-1";
    info.ProsjektAnsvarlig = "Prosjektleder";
    info.Kommentar = "Omtrent 1 km tofeltsveg med en kurve over en bekk,\r\n"
                     "en overvannsledning og en stikkrenne.";
    info.Oppdragsgiver.Navn = "Kommunen";
    info.Konsulent.Navn = "Vegplan AS";
    info.Konsulent.Adresse = "Storgata 1\r\n0150 Oslo";
    p.SettAdmInfo(info);

    Horisontalkurvatur& h = *p.GiHorisontalkurvatur();
    h.LeggTil(std::make_unique<hkurv::Rettlinje>(Point(0, 0), Point(0, 400), 0.0, 400.0));
    h.LeggTil(std::make_unique<hkurv::Sirkelbue>(Point(0, 400), Point(300, 700), 400.0, kEksempelBueslutt, 300.0));
    h.LeggTil(std::make_unique<hkurv::Rettlinje>(Point(300, 700), Point(300 + (1000.0 - kEksempelBueslutt), 700),
                                                 kEksempelBueslutt, 1000.0));

    // Half a metre to a metre over the ground, 3 m over the brook at 800.
    Vertikalkurvatur& v = *p.GiVertikalkurvatur();
    LeggTilVinkelpunkt(v, 0.0, 100.5, 0.0);
    LeggTilVinkelpunkt(v, 380.0, 106.5, 8000.0);
    LeggTilVinkelpunkt(v, 620.0, 108.0, 6000.0);
    LeggTilVinkelpunkt(v, 1000.0, 102.6, 0.0);

    // Two lanes of 3.25 m with 0.75 m shoulders and the default ditches; through the
    // curve the road leans 5 % to the inside (right), turning over 60 m before and
    // after it.
    Normalprofil& n = *p.GiNormalprofil();
    n.SettUtstrekningsmodus(UtstrekningAvgrenset);
    n.SettUtstrekning(0.0, 1000.0);
    for (int side = 0; side < 2; ++side) {
        n.SettParameterVerdi(KjoerebaneBredde, side, 0.0, 3.25);
        n.SettParameterVerdi(SkulderBredde, side, 0.0, 0.75);
        const double kurve = side == 0 ? -5.0 : 5.0;
        n.SettParameterVerdi(KjoerebaneTverrfall, side, 340.0, 3.0);
        n.SettParameterVerdi(KjoerebaneTverrfall, side, 400.0, kurve);
        n.SettParameterVerdi(KjoerebaneTverrfall, side, kEksempelBueslutt, kurve);
        n.SettParameterVerdi(KjoerebaneTverrfall, side, kEksempelBueslutt + 60.0, 3.0);
        n.SettParameterVerdi(SkulderTverrfall, side, 340.0, 3.0);
        n.SettParameterVerdi(SkulderTverrfall, side, 400.0, kurve);
        n.SettParameterVerdi(SkulderTverrfall, side, kEksempelBueslutt, kurve);
        n.SettParameterVerdi(SkulderTverrfall, side, kEksempelBueslutt + 60.0, 3.0);
    }

    // The corridor's contours and the brook along the bottom of its valley.
    std::vector<std::unique_ptr<Kart::Kurve>> kurver = EksempelKoter(45.0);
    std::vector<tkl::linear_algebra::Point3> bekk;
    for (double y = 760.0; y >= 620.0; y -= 10.0)
        bekk.emplace_back(230.0, y, std::round((EksempelTerreng(230.0, y) - 0.2) * 100.0) / 100.0);
    kurver.push_back(std::make_unique<Kart::Terrenglinje>(kEksempelBekkKode, std::move(bekk)));
    p.GiKart()->TilfoeyKurver(std::move(kurver), false);

    // A storm-water pipe 6 m right of the centre line through the curve, about 2 m
    // under the road, falling to its outlet in the brook.
    Ledning& overvann = p.GiLedninger()->Element(2);
    unsigned at = 0;
    for (double s = 600.0; s <= 790.0; s += (s < 780.0 ? 20.0 : 10.0)) {
        auto k = std::make_unique<Ledningsknekk>();
        k->SettProfilnummer(s);
        k->SettAvstand(6.0);
        k->SettRoerhoeydePaafoelgende(std::round((105.8 - (s - 600.0) * 3.0 / 190.0) * 100.0) / 100.0);
        ASSERT_TRUE(overvann.Tilfoey(k, at));
        ++at;
    }

    ASSERT_TRUE(h.Beregn());
    ASSERT_TRUE(v.Beregn());

    // A water main of 200 mm 5 m left of the centre line along the whole road, its top
    // 1.8 m under the road; bends every 20 m through the curve, and a valve chamber of
    // 1600 mm at its start and halfway, from the road's height to half a metre under
    // the pipe's top.
    Ledning& vann = p.GiLedninger()->Element(0);
    at = 0;
    for (double s = 0.0; s <= 1000.0; s += (s >= 400.0 && s < 880.0 ? 20.0 : 50.0)) {
        auto k = std::make_unique<Ledningsknekk>();
        k->SettProfilnummer(s);
        k->SettAvstand(-5.0);
        const double roer = std::round((v.GiHoeyde(s) - 1.8) * 100.0) / 100.0;
        k->SettRoerhoeydePaafoelgende(roer);
        k->SettDimensjon(200);
        if (s == 0.0 || s == 500.0) {
            k->SettNummer(s == 0.0 ? "VK1" : "VK2");
            k->SettDiameter(1600);
            k->SettHoeydeTopp(std::round(v.GiHoeyde(s) * 100.0) / 100.0);
            k->SettHoeydeBunn(roer - 0.5);
        }
        ASSERT_TRUE(vann.Tilfoey(k, at));
        ++at;
    }

    // Cross-sections every 20 m and at the curve points, 30 m to each side, their
    // terrain from the contours, as Verktøy/Opprett tverrprofiler makes them.
    using namespace CrossSectionGeneration;
    p.GenererTverrprofiler(Kart::LesTemakodeIntervaller(std::to_string(kEksempelKoteKode)),
                           Kart::LesTemakodeIntervaller(""), Kart::LesTemakodeIntervaller(""), -30.0, 30.0,
                           kFixedDistance | kCurvePoints | kInterpolateCentreHeight, 20.0);

    // The culvert under the road where it crosses the brook: 800 mm, 18 m, falling
    // 1 % to the right.
    auto stikkrenne = std::make_unique<Stikkrenne>(kEksempelBekk, 102.3, 18.0, 800, 0.01);
    at = 0;
    ASSERT_TRUE(p.GiStikkrenner()->Tilfoey(stikkrenne, at));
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
