// Start-up of the horizontal-alignment tests: the number formats (defaults, from a
// settings file in the test's private HOME), the application's undo service (which
// empties the global history when an import replaced a document) and the class
// registrations.

#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "core/numformat/TallFormat.h"
#include "core/registration/CoreRegistration.h"
#include "core/registration/Registration.h"
#include "core/services/UndoService.h"
#include "tests/support/TestEnvironment.h"

void TavoTestSetup()
{
    static NumberFormatSettings formats(tavo::test::homeDir() / "tavowin.ini");
    TallFormatForvalter::Install(&formats);
    static UndoService undo([] { return true; });
    HistoryService::Install(&undo);
    Persistent::StartUp({RegisterCoreClasses, RegisterHorizontalClasses});
}
