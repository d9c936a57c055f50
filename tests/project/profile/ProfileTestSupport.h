#pragma once
// A small project for the longitudinal-profile tests: cross-sections every 10 m
// from 0 to 80 with flat terrain at 100, rock at 95 under some of them, mass
// replacement under others, two VPIs, two culverts; and a world DC at 1:1000
// along and 1:100 up on paper units (1 m along = 10 units, 1 m up = 100).

#include "core/calc/Meldingskanal.h"
#include "pipes/culverts/Stikkrenne.h"
#include "platform/RecordingDC.h"
#include "project/document/Parsell.h"
#include "ui/world/TWorldDC.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

namespace profiletest {

// A ".prv" text with one flat boundary at each station.
inline std::string Prv(std::initializer_list<double> stasjoner, double hoeyde) {
    std::ostringstream s;
    for (double st : stasjoner) s << st << " 0 0 " << hoeyde << "\n";
    return s.str();
}

inline void Importer(Parsell& p, const std::string& tekst, int flate) {
    std::istringstream in(tekst);
    p.ImporterLagskiller(in, flate);
}

inline void LeggTilVinkelpunkt(Parsell& p, double s, double h) {
    auto vp = std::make_unique<Vinkelpunkt>(tkl::linear_algebra::Point(s, h), 0.0);
    unsigned at = p.GiVertikalkurvatur()->GiAntall();
    ASSERT_TRUE(p.GiVertikalkurvatur()->Tilfoey(vp, at));
}

inline void LeggTilStikkrenne(Parsell& p, double s, double h, int dim) {
    auto k = std::make_unique<Stikkrenne>(s, h, 12.0, dim, 0.01);
    unsigned at = 0;
    ASSERT_TRUE(p.GiStikkrenner()->Tilfoey(k, at));
}

// Terrain at 0..80; rock under 10-30 and 60-80 (none at 0, 40, 50).
inline void FyllProsjekt(Parsell& p, bool medFjell = true) {
    Importer(p, Prv({0, 10, 20, 30, 40, 50, 60, 70, 80}, 100), 0);
    if (medFjell) Importer(p, Prv({10, 20, 30, 60, 70, 80}, 95), 2);
    LeggTilVinkelpunkt(p, 0, 101);
    LeggTilVinkelpunkt(p, 80, 103);
    LeggTilStikkrenne(p, 25, 98, 600);
    LeggTilStikkrenne(p, 55, 97, 800);
}

struct World {
    platform::RecordingDC rec;
    TWorldDC dc{rec};
    World() {
        rec.SetMapMode(platform::MM_LOMETRIC);
        dc.SettMaalestokk(XYMaalestokk(0.001, 0.01));
    }
};

}  // namespace profiletest
