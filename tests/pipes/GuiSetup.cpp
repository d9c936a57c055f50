// Start-up of the pipe widget tests: the number formats, the undo service and the
// class registrations, as for the model tests.

#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "core/numformat/TallFormat.h"
#include "core/registration/CoreRegistration.h"
#include "core/registration/Registration.h"
#include "core/services/UndoService.h"
#include "pipes/registration/PipesRegistration.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/gui/support/FreshStart.h"
#include "ui/registration/UiRegistration.h"

void TavoTestSetup() {
    static NumberFormatSettings formats(tavo::test::homeDir() / "tavowin.ini");
    TallFormatForvalter::Install(&formats);
    static UndoService undo([] { return true; });
    HistoryService::Install(&undo);
    Persistent::StartUp({RegisterCoreClasses, RegisterUiClasses, RegisterHorizontalClasses, RegisterPipesClasses});
    tavo::test::StartEachTestAfresh();
}
