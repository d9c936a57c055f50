// Start-up of the typical-section widget tests: number formats, the undo service and
// the class registrations, as for the model tests.

#include "core/numformat/TallFormat.h"
#include "core/registration/CoreRegistration.h"
#include "core/registration/Registration.h"
#include "core/services/UndoService.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/gui/support/FreshStart.h"
#include "typical_section/registration/TypicalSectionRegistration.h"

void TavoTestSetup()
{
    static NumberFormatSettings formats(tavo::test::homeDir() / "tavowin.ini");
    TallFormatForvalter::Install(&formats);
    static UndoService undo([] { return true; });
    HistoryService::Install(&undo);
    Persistent::StartUp({RegisterCoreClasses, RegisterVariableClasses, RegisterTypicalSectionClasses});
    tavo::test::StartEachTestAfresh();
}
