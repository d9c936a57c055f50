/*
 * Registers the ground model's persistent classes by handing one registration to the boundaries,
 * then to the map.
 */
#include "ground/registration/GroundRegistration.h"

#include "ground/boundaries/BoundaryRegistration.h"
#include "ground/map/MapRegistration.h"

void RegisterGroundClasses(Persistent::Registration& registration) {
    RegisterBoundaryClasses(registration);
    RegisterMapClasses(registration);
}
