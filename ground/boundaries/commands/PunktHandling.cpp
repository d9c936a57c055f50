/*
 * Registers the add, change and delete commands of five point types through one template.
 */
#include "ground/boundaries/commands/PunktHandling.h"

namespace {

template <class X>
void LeggTil(Persistent::Registration& registration) {
    registration.Add<typename PunktHandling::Kommandoer<X>::Tilfoey>();
    registration.Add<typename PunktHandling::Kommandoer<X>::Endre>();
    registration.Add<typename PunktHandling::Kommandoer<X>::Slett>();
}

}  // namespace

void RegisterPointEditClasses(Persistent::Registration& registration) {
    // A further point type needs its own ElementKommandoer specialisation before it can be listed
    // here.
    LeggTil<BordybdeLagskillePunkt>(registration);
    LeggTil<NivellementLagskillePunkt>(registration);
    LeggTil<SkraamaalLagskillePunkt>(registration);
    LeggTil<KartLagskillePunkt>(registration);
    LeggTil<WaterstangLagskillePunkt>(registration);
}
