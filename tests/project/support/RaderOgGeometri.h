#pragma once
// What an opening that sets values outside their ranges to the nearest ends must keep
// of a project: the rows of every table with their keys, and the geometry (the
// alignment's elements, the map's lines in plan, the pipes' points in plan, the
// typical section's extent). Heights, widths, radii of vertical curves and the
// settings of drawings and prints are not in it: those are what such an opening may
// set to their ends.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "ground/boundaries/KartLagskille.h"
#include "ground/boundaries/LagskilleTabell.h"
#include "ground/map/Kart.h"
#include "pipes/culverts/Stikkrenner.h"
#include "pipes/model/Ledning.h"
#include "pipes/model/Ledninger.h"
#include "project/document/Parsell.h"
#include "typical_section/model/Normalprofil.h"
#include "typical_section/model/NormalprofilParameter.h"
#include "typical_section/model/VegParameter.h"

#include <sstream>
#include <string>

namespace projecttest {

// The rows, keys and geometry of a project as text, to compare two projects.
inline std::string RaderOgGeometri(const Parsell& p) {
    std::ostringstream ut;
    ut.precision(17);
    const Horisontalkurvatur& h = *p.GiHorisontalkurvatur();
    ut << "horisontalkurvatur " << h.GiAntall() << ':';
    for (unsigned i = 0; i < h.GiAntall(); ++i) {
        const auto& e = h.Element(i);
        ut << "\n  " << e.fromStation() << '-' << e.toStation() << " (" << e.startPoint().x << ' ' << e.startPoint().y
           << ")-(" << e.endPoint().x << ' ' << e.endPoint().y << ')';
    }
    const Vertikalkurvatur& v = *p.GiVertikalkurvatur();
    ut << "\nvertikalkurvatur " << v.GiAntall() << ':';
    for (unsigned i = 0; i < v.GiAntall(); ++i) ut << ' ' << v.Element(i).x;
    Profilinndeling& profiler = *p.GiProfilinndeling();
    ut << "\nprofilinndeling " << profiler.GiAntall() << ':';
    for (unsigned i = 0; i < profiler.GiAntall(); ++i) {
        Tverrprofil& t = profiler.Element(i);
        ut << "\n  " << t.GiProfilnummer();
        auto* enkelt = dynamic_cast<EnkeltTverrprofil*>(&t);
        for (int n = 0; enkelt && n < kAntallFlater; ++n) {
            auto* kart = dynamic_cast<KartLagskille*>(enkelt->GiLagskille(n));
            if (!kart) continue;
            const KartLagskille::Tabell& punkter = *kart->GiTabell();
            ut << " flate " << n << ' ' << punkter.GiAntall() << ':';
            for (unsigned j = 0; j < punkter.GiAntall(); ++j) ut << ' ' << punkter.Element(j).Avstand();
        }
    }
    const Ledninger& ledninger = *p.GiLedninger();
    for (unsigned i = 0; i < ledninger.GiAntall(); ++i) {
        const Ledning& ledning = ledninger.Element(i);
        ut << "\nledning " << i << ' ' << ledning.GiAntall() << ':';
        for (unsigned j = 0; j < ledning.GiAntall(); ++j)
            ut << ' ' << ledning.Element(j).GiProfilnummer() << '/' << ledning.Element(j).GiAvstand();
    }
    const Stikkrenner& stikkrenner = *p.GiStikkrenner();
    ut << "\nstikkrenner " << stikkrenner.GiAntall() << ':';
    for (unsigned i = 0; i < stikkrenner.GiAntall(); ++i) ut << ' ' << stikkrenner.Element(i).GiProfilnummer();
    const Normalprofil& normalprofil = *p.GiNormalprofil();
    ut << "\nutstrekning " << normalprofil.GiUtstrekningsmodus() << ' ' << normalprofil.GiLagretStartprofil() << ' '
       << normalprofil.GiLagretSluttprofil();
    for (VegParameterId id = 0; id < kAntallVegParametre; ++id) {
        for (int side = 0; side < 2; ++side) {
            const Normalprofil::Parameter* parameter = normalprofil.GiParameter(id, side);
            if (!parameter || parameter->GiAntall() == 0) continue;
            ut << "\nparameter " << id << '/' << side << ' ' << parameter->GiAntall() << ':';
            for (unsigned j = 0; j < parameter->GiAntall(); ++j) ut << ' ' << parameter->Element(j).Profilnummer;
        }
    }
    const Kart& kart = *p.GiKart();
    ut << "\nkart " << kart.GiAntall() << ':';
    for (std::size_t i = 0; i < kart.GiAntall(); ++i) {
        const Kart::Kurve& kurve = kart.GiKurve(i);
        ut << "\n  " << kurve.GiTemakode() << ' ' << kurve.GiAntallPunkter() << ':';
        for (std::size_t j = 0; j < kurve.GiAntallPunkter(); ++j) {
            const auto punkt = kurve.GiPunkt(j);
            ut << " (" << punkt.x << ' ' << punkt.y << ')';
        }
    }
    return ut.str();
}

}  // namespace projecttest
