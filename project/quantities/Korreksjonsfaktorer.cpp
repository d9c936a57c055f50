/*
 * Stores the three volume correction factors as one tagged object and applies them to theoretical
 * volumes to give a cut-minus-fill balance. Write and Read must keep the same order, fill, soil,
 * rock, since only the position tells the values apart.
 */
#include "project/quantities/Korreksjonsfaktorer.h"

#include "core/persistent/Persistent.h"
#include "core/psl/RoadRange.h"

namespace Massebalanse {

void Korreksjonsfaktorer::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    out << fylling << jord << fjell;
    out.EndObject(header);
}

void Korreksjonsfaktorer::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    // A factor of 0 or less would wipe a volume out or turn the balance around.
    const double f = PSL::ReadRoadValue(in, PSL::RoadQuantity::Factor, PSL::RoadValueRole::Alone);
    const double j = PSL::ReadRoadValue(in, PSL::RoadQuantity::Factor, PSL::RoadValueRole::Alone);
    const double r = PSL::ReadRoadValue(in, PSL::RoadQuantity::Factor, PSL::RoadValueRole::Alone);
    in.EndObject(header);
    // Assigned only once the end of the object is accepted, so a read that throws leaves the old
    // factors whole.
    fylling = f;
    jord = j;
    fjell = r;
}

Balanse BeregnBalanse(double fylling, double jordskjaering, double fjellskjaering, double dypsprengning,
                      const Korreksjonsfaktorer& k) {
    Balanse b;
    b.fylling = fylling * k.fylling;
    b.jord = jordskjaering * k.jord;
    // Deep-blasted rock counts only with its increase in volume: at factor 1.4, 100 deep-blasted
    // and 50 cut give 0.4 x 100 + 1.4 x 50 = 110.
    b.fjell = (k.fjell - 1.0) * dypsprengning + k.fjell * fjellskjaering;
    b.skjaering = b.fjell + b.jord;
    b.balanse = b.skjaering - b.fylling;
    return b;
}

}  // namespace Massebalanse
