#include "ground/registration/GroundRegistration.h"

#include "ground/boundaries/BoundaryRegistration.h"
#include "ground/boundaries/commands/PunktHandling.h"
#include "ground/map/MapRegistration.h"

void RegisterGroundClasses(Persistent::Registration& registration) {
    RegisterBoundaryClasses(registration);
    RegisterPointEditClasses(registration);
    RegisterMapClasses(registration);
}
