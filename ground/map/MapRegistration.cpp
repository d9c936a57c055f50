/*
 * Adds six classes to the registration the caller hands in, one template call per class, and keeps
 * no state itself.
 */
#include "ground/map/MapRegistration.h"

#include "ground/map/Kart.h"
#include "ground/map/KartTegner.h"
#include "ground/map/PunktInt.h"

void RegisterMapClasses(Persistent::Registration& registration) {
    registration.Add<PunktInt>();
    registration.Add<PunktInt3>();
    registration.Add<Kart::Hoeydekurve>();
    registration.Add<Kart::Terrenglinje>();
    registration.Add<Kart>();
    registration.Add<KartTegner>();
}
