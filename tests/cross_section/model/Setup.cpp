// Start-up of the cross-section model tests: the number formats (defaults, from a
// settings file in the test's private HOME) and the class registrations of what the
// program links.

#include "core/numformat/TallFormat.h"
#include "core/registration/CoreRegistration.h"
#include "core/registration/Registration.h"
#include "tests/support/TestEnvironment.h"
#include "typical_section/registration/TypicalSectionRegistration.h"

void TavoTestSetup()
{
    static NumberFormatSettings formats(tavo::test::homeDir() / "tavowin.ini");
    TallFormatForvalter::Install(&formats);
    Persistent::StartUp({RegisterCoreClasses, RegisterVariableClasses, RegisterTypicalSectionClasses});
}
