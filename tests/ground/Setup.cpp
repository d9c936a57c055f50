// Start-up of the ground-model tests: the number formats (defaults, from a settings
// file in the test's private HOME) and the class registrations of what the program
// links.

#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "core/numformat/TallFormat.h"
#include "core/registration/CoreRegistration.h"
#include "core/registration/Registration.h"
#include "ground/registration/GroundRegistration.h"
#include "tests/support/TestEnvironment.h"

void TavoTestSetup() {
    static NumberFormatSettings formats(tavo::test::homeDir() / "tavowin.ini");
    TallFormatForvalter::Install(&formats);
    Persistent::StartUp({RegisterCoreClasses, RegisterHorizontalClasses, RegisterGroundClasses});
}
