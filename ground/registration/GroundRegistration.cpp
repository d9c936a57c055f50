#include "ground/registration/GroundRegistration.h"

#include "ground/map/MapRegistration.h"

void RegisterGroundClasses(Persistent::Registration& registration) { RegisterMapClasses(registration); }
