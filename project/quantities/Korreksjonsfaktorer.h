#pragma once
// The project's three volume correction factors, which turn the theoretical volumes
// into those of the mass balance, and the mass-balance rule itself.
//
// The quantities record itself (Massebalanse::Mengder) belongs to the cross-section
// model, which computes it; the factors belong to the project, which keeps them.

#include "core/persistent/ClassDeclaration.h"
#include "cross_section/model/road_profile/Massebalanse.h"

#include <memory>
#include <string>

namespace Massebalanse {

class Korreksjonsfaktorer : public virtual Persistent::Class {
public:
    static constexpr double kFylling = 1.1;
    static constexpr double kJord = 1.0;
    static constexpr double kFjell = 1.4;

    Korreksjonsfaktorer() = default;
    Korreksjonsfaktorer(double fylling, double jord, double fjell) : fylling(fylling), jord(jord), fjell(fjell) {}
    Korreksjonsfaktorer(const Korreksjonsfaktorer&) = default;
    Korreksjonsfaktorer& operator=(const Korreksjonsfaktorer&) = default;
    bool operator==(const Korreksjonsfaktorer& o) const {
        return fylling == o.fylling && jord == o.jord && fjell == o.fjell;
    }

    double fylling = kFylling;
    double jord = kJord;
    double fjell = kFjell;

    // "KFAK" 1: fylling, jord, fjell as doubles.
    TAVO_PERSISTENT(Persistent::tags::KFAK, 1)
    void Write(Persistent::TOStream& out) const override;
    // All three or none.
    void Read(Persistent::TIStream& in) override;
};

// The mass balance of one record of theoretical volumes (fill, soil cut, rock cut,
// deep blasting) under the correction factors. Mass replacement, surface blasting
// and pavement are never part of it.
struct Balanse {
    double fylling = 0.0;  // fill, corrected
    double jord = 0.0;     // soil cut, corrected
    double fjell = 0.0;    // rock, corrected: (fjell - 1) x deep blasting + fjell x rock cut
    double skjaering = 0.0;  // cut: rock + soil
    double balanse = 0.0;    // cut - fill
};

Balanse BeregnBalanse(double fylling, double jordskjaering, double fjellskjaering, double dypsprengning,
                      const Korreksjonsfaktorer& k);
// The same from a quantities record (fill 0, soil cut 2, rock cut 3, deep blasting 4).
inline Balanse BeregnBalanse(const Mengder& q, const Korreksjonsfaktorer& k) {
    return BeregnBalanse(q[0], q[2], q[3], q[4], k);
}

}  // namespace Massebalanse
