/*
 * Turns a point into one command on the alignment, chosen by how many elements there are, and runs
 * it through the global history. Stations are carried along, each new length being added to the
 * station where the straight begins.
 */
#include "plan_view/window/Vinkelpunkt.h"

#include "alignment/horizontal/commands/HorisontalkurvaturHandling.h"
#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/action/History.h"
#include "core/persistent/CloneAs.h"

#include <cmath>
#include <memory>

void TilfoeyVinkelpunkt(Horisontalkurvatur& h, const tkl::linear_algebra::Point& P) {
    const unsigned n = h.GiAntall();
    const hkurv::Point p(P.x, P.y);
    if (n == 0) {
        const hkurv::Rettlinje rett(p, p, 0.0, 0.0);
        HorisontalkurvaturHandling::TilfoeyElement kommando(h, rett, 0);
        Action::GlobalHistory::Instance()->Execute(kommando);
        return;
    }
    const hkurv::Element& foerste = h.Element(0);
    // Exact comparison is enough here, because the straight made from a first point gets the same
    // p at both ends.
    if (n == 1 && foerste.startPoint().x == foerste.endPoint().x && foerste.startPoint().y == foerste.endPoint().y) {
        // The change is made on a clone, so it reaches the alignment only through the command.
        std::unique_ptr<hkurv::Element> kopi = Persistent::CloneAs(foerste);
        kopi->setEndPoint(p);
        kopi->setToStation(foerste.fromStation() +
                           std::hypot(p.x - foerste.startPoint().x, p.y - foerste.startPoint().y));
        HorisontalkurvaturHandling::EndreElement kommando(h, *kopi, 0);
        Action::GlobalHistory::Instance()->Execute(kommando);
        return;
    }
    const hkurv::Element& siste = h.Element(n - 1);
    const hkurv::Point E = siste.endPoint();
    const double s = siste.toStation();
    // With the last end at (0, 0) and station 100, the point (3, 4) gives a straight from station
    // 100 to 105.
    const hkurv::Rettlinje rett(E, p, s, s + std::hypot(p.x - E.x, p.y - E.y));
    HorisontalkurvaturHandling::TilfoeyElement kommando(h, rett, n);
    Action::GlobalHistory::Instance()->Execute(kommando);
}
