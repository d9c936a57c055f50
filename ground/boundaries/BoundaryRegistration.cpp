/*
 * Registers the five measured boundary classes, each followed by its point class wrapped in
 * Persistent::ValueClass, so that stored objects of these kinds can be created again on reading.
 */
#include "ground/boundaries/BoundaryRegistration.h"

#include "ground/boundaries/BordybdeLagskille.h"
#include "ground/boundaries/KartLagskille.h"
#include "ground/boundaries/NivellementLagskille.h"
#include "ground/boundaries/SkraamaalLagskille.h"
#include "ground/boundaries/WaterstangLagskille.h"

// A boundary and its point are separate entries; a new kind of boundary following this pattern
// needs both.
void RegisterBoundaryClasses(Persistent::Registration& registration) {
    registration.Add<BordybdeLagskille>();
    registration.Add<Persistent::ValueClass<BordybdeLagskillePunkt>>();
    registration.Add<KartLagskille>();
    registration.Add<Persistent::ValueClass<KartLagskillePunkt>>();
    registration.Add<NivellementLagskille>();
    registration.Add<Persistent::ValueClass<NivellementLagskillePunkt>>();
    registration.Add<SkraamaalLagskille>();
    registration.Add<Persistent::ValueClass<SkraamaalLagskillePunkt>>();
    registration.Add<WaterstangLagskille>();
    registration.Add<Persistent::ValueClass<WaterstangLagskillePunkt>>();
}
