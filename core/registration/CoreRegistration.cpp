/*
 * Gathers the creators of core's persistent classes in two functions and passes both to
 * Persistent::StartUp. The functions only offer creators; nothing reaches the master registry
 * until StartUp has collected them all and sorted them by the start-up table.
 */
#include "core/registration/CoreRegistration.h"

#include "core/action/History.h"
#include "core/persistent_geometry/PersistentLinje.h"
#include "core/persistent_geometry/PersistentPunkt3.h"
#include "core/persistent_geometry/PersistentVektor.h"
#include "core/variables/VariabelDoc.h"

void RegisterCoreClasses(Persistent::Registration& registration) {
    Action::RegisterActionClasses(registration);
    registration.Add<PersistentVektor>();
    registration.Add<PersistentPunkt3>();
    registration.Add<PersistentLinje>();
}

void RegisterVariableClasses(Persistent::Registration& registration) {
    registration.Add<VariabelDoc>();
    registration.Add<FlatVariabelDoc>();
    registration.Add<InterpolertVariabelDoc>();
}

void StartUpCore() { Persistent::StartUp({RegisterCoreClasses, RegisterVariableClasses}); }
