#include "ground/registration/GroundRegistration.h"

#include "ground/boundaries/BoundaryRegistration.h"

void RegisterGroundClasses(Persistent::Registration& registration) {
    RegisterBoundaryClasses(registration);
}
