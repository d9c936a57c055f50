#pragma once
// Helpers of the project tests: a project filled with a little of everything this
// build holds (VPIs, a straight and an arc, a typical-section value, a pipe with
// points, a culvert, administrative texts, factors, a window arrangement), the PSL
// text of a project body, and files.

#include "alignment/horizontal/elements/Element.h"
#include "core/calc/Meldingskanal.h"
#include "core/psl/TOStream_PSL.h"
#include "pipes/culverts/Stikkrenne.h"
#include "project/document/Parsell.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

namespace projecttest {

using tkl::linear_algebra::Point;

inline void LeggTilVinkelpunkt(Vertikalkurvatur& v, double s, double h, double r) {
    auto vp = std::make_unique<Vinkelpunkt>(Point(s, h), r);
    unsigned at = v.GiAntall();
    ASSERT_TRUE(v.Tilfoey(vp, at)) << s;
}

// Fills an opened project with a little of everything.
inline void Fyll(Parsell& p) {
    AdmInfo info;
    info.ProsjektNavn = "Fv. 33 Eksempel";
    info.Kommentar = "Linje 1\r\nLinje 2";
    info.Oppdragsgiver.Navn = "Vegeier";
    info.Konsulent.Adresse = "Gate 1\r\n0150 Oslo";
    p.SettAdmInfo(info);
    p.SettKorreksjonsfaktorer({1.2, 0.95, 1.5});

    Vertikalkurvatur& v = *p.GiVertikalkurvatur();
    LeggTilVinkelpunkt(v, 0.0, 100.0, 0.0);
    LeggTilVinkelpunkt(v, 400.0, 108.0, 2000.0);
    LeggTilVinkelpunkt(v, 1000.0, 102.0, 0.0);

    Horisontalkurvatur& h = *p.GiHorisontalkurvatur();
    const double pi = 3.141592653589793;
    h.LeggTil(std::make_unique<hkurv::Rettlinje>(Point(0, 0), Point(0, 300), 0.0, 300.0));
    h.LeggTil(std::make_unique<hkurv::Sirkelbue>(Point(0, 300), Point(200, 500), 300.0, 300.0 + pi / 2 * 200.0, 200.0));

    p.GiNormalprofil()->SettParameterVerdi(0, 0, 100.0, 3.75);

    Ledninger& l = *p.GiLedninger();
    Ledning& ledning = l.Element(1);
    auto k1 = std::make_unique<Ledningsknekk>();
    k1->SettProfilnummer(50.0);
    k1->SettRoerhoeydePaafoelgende(97.5);
    unsigned at = 0;
    ASSERT_TRUE(ledning.Tilfoey(k1, at));
    auto k2 = std::make_unique<Ledningsknekk>();
    k2->SettProfilnummer(250.0);
    k2->SettRoerhoeydePaafoelgende(96.0);
    at = 1;
    ASSERT_TRUE(ledning.Tilfoey(k2, at));

    auto s = std::make_unique<Stikkrenne>(320.0, 101.5, 14.0, 600, 0.02);
    at = 0;
    ASSERT_TRUE(p.GiStikkrenner()->Tilfoey(s, at));

    for (double stasjon : {120.0, 240.0}) {
        auto t = p.GiTverrprofilSkaper().Ny();
        t->SettProfilnummer(stasjon);
        at = p.GiProfilinndeling()->GiAntall();
        ASSERT_TRUE(p.GiProfilinndeling()->Tilfoey(t, at));
    }

    p.GiProsjektTilstand().GiArrangement().LeggTil("class LengdeprofilView", "PMCW 1\n1\n0\n0\n0\n0\n0\n640\n0\n480\n");
}

inline std::string Kropp(const Parsell& p) {
    std::ostringstream tekst;
    PSL::TOStream_PSL out(tekst);
    p.Skriv(out);
    return tekst.str();
}

inline std::string Data(const char* navn) { return (tavo::test::dataDir() / "project" / navn).string(); }

}  // namespace projecttest
