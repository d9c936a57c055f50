// Start-up of the ground-model widget tests: number formats, the undo service, the
// class registrations, as for the model tests, and the makers of the boundaries'
// point views.

#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "core/numformat/TallFormat.h"
#include "core/registration/CoreRegistration.h"
#include "core/registration/Registration.h"
#include "core/services/UndoService.h"
#include "ground/boundaries/gui/LagskilleVisninger.h"
#include "ground/registration/GroundRegistration.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/gui/support/FreshStart.h"
#include "ui/registration/UiRegistration.h"

void TavoTestSetup() {
    static NumberFormatSettings formats(tavo::test::homeDir() / "tavowin.ini");
    TallFormatForvalter::Install(&formats);
    static UndoService undo([] { return true; });
    HistoryService::Install(&undo);
    Persistent::StartUp({RegisterCoreClasses, RegisterUiClasses, RegisterHorizontalClasses, RegisterGroundClasses});
    RegistrerLagskilleVisninger();
    tavo::test::StartEachTestAfresh();
}
