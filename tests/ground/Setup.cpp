// Start-up of the ground-model tests: the class registrations.

#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "core/registration/CoreRegistration.h"
#include "core/registration/Registration.h"
#include "ground/registration/GroundRegistration.h"

void TavoTestSetup() { Persistent::StartUp({RegisterCoreClasses, RegisterHorizontalClasses, RegisterGroundClasses}); }
