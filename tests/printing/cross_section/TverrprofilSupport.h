#pragma once
// A project with cross-sections for the cross-section drawing: terrain lines by
// points, a job on it, and a drawing area of known size (no frame, no title block,
// no sheet margins).
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "ground/boundaries/KartLagskille.h"
#include "ground/boundaries/LagskillePunkter.h"
#include "printing/cross_section/TverrprofilUtskrift.h"
#include "tests/printing/support/PrintingTestSupport.h"

#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace printtest {

// Gives cross-section i of the project a terrain line through the points.
inline void SettTerreng(Parsell& p, unsigned i, std::initializer_list<std::pair<double, double>> punkter) {
    auto& t = dynamic_cast<EnkeltTverrprofil&>(p.GiProfilinndeling()->Element(i));
    auto b = std::make_unique<KartLagskille>(0, t.GiProfilnummer(), &t);
    for (const auto& [x, y] : punkter) {
        auto punkt = std::make_unique<KartLagskillePunkt>(x, y);
        unsigned at = 0;
        if (!b->GiTabell()->Tilfoey(punkt, at)) throw std::logic_error("terrain point refused");
    }
    t.SettLagskille(0, b.release());
}

// The job's drawer with a bare drawing area of w x h (left 0, bottom 0).
inline TverrprofilUtskriftTegner& BarFlate(TverrprofilUtskrift& jobb, int w, int h) {
    TverrprofilUtskriftTegner& t = jobb.GiTverrprofilTegner();
    t.SettAlternativ(1, false);
    t.SettAlternativ(2, false);
    t.SettArkmarger(0, 0, 0, 0);
    t.SettSidestoerrelse(w, h);
    return t;
}

}  // namespace printtest
