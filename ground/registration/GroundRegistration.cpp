#include "ground/registration/GroundRegistration.h"

void RegisterGroundClasses(Persistent::Registration&) {}
