// Start-up of the vertical-alignment tests: the number formats (defaults, from a
// settings file in the test's private HOME) and the class registrations.

#include "alignment/vertical/registration/VerticalRegistration.h"
#include "core/numformat/TallFormat.h"
#include "core/registration/CoreRegistration.h"
#include "core/registration/Registration.h"
#include "tests/support/TestEnvironment.h"

void TavoTestSetup()
{
    static NumberFormatSettings formats(tavo::test::homeDir() / "tavowin.ini");
    TallFormatForvalter::Install(&formats);
    Persistent::StartUp({RegisterCoreClasses, RegisterVerticalClasses});
}
