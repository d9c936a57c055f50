#pragma once
// The large project of the project and save benchmarks: n cross-sections 100 m apart
// with their measured terrain, n VPIs, n culverts and a pipe of n points on a
// straight of n x 100 m. `terrengPerSide` terrain points on each side of the centre
// line (3: seven points in all; more: as a surveyed terrain has them).

#include "bench/BenchSupport.h"
#include "pipes/culverts/Stikkrenne.h"
#include "project/document/Parsell.h"

#include <memory>
#include <sstream>
#include <stdexcept>

namespace benchsupport {

inline void FillProject(Parsell& p, unsigned n, int terrengPerSide = 3) {
    using tkl::linear_algebra::Point;
    Vertikalkurvatur& v = *p.GiVertikalkurvatur();
    for (unsigned i = 0; i < n; ++i) {
        auto vp = std::make_unique<Vinkelpunkt>(Point(i * 100.0, 100.0 + (i % 2) * 3.0), i % 10 == 0 ? 0.0 : 500.0);
        unsigned at = i;
        if (!v.Tilfoey(vp, at)) throw std::runtime_error("VPI");
    }
    Ledning& ledning = p.GiLedninger()->Element(1);
    for (unsigned i = 0; i < n; ++i) {
        auto k = std::make_unique<Ledningsknekk>();
        k->SettProfilnummer(i * 100.0 + 5.0);
        k->SettRoerhoeydePaafoelgende(95.0 + (i % 7) * 0.1);
        unsigned at = i;
        if (!ledning.Tilfoey(k, at)) throw std::runtime_error("pipe point");
    }
    for (unsigned i = 0; i < n; ++i) {
        auto s = std::make_unique<Stikkrenne>(i * 100.0 + 50.0, 99.0, 12.0, 600, 0.01);
        unsigned at = i;
        if (!p.GiStikkrenner()->Tilfoey(s, at)) throw std::runtime_error("culvert");
    }
    std::istringstream prvInn(benchsupport::TerrainPrv(n, 100.0, terrengPerSide));
    p.ImporterLagskiller(prvInn, 0);
    p.GiHorisontalkurvatur()->LeggTil(
        std::make_unique<hkurv::Rettlinje>(Point(0, 0), Point(0, n * 100.0), 0.0, n * 100.0));
}

}  // namespace benchsupport
