// Start-up of the project tests: the number formats (defaults, from a settings file
// in the test's private HOME) and the class registrations of every library the
// project holds.

#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "alignment/vertical/registration/VerticalRegistration.h"
#include "core/numformat/TallFormat.h"
#include "core/registration/CoreRegistration.h"
#include "core/registration/Registration.h"
#include "core/services/UndoService.h"
#include "cross_section/model/registration/CrossSectionRegistration.h"
#include "pipes/registration/PipesRegistration.h"
#include "ground/registration/GroundRegistration.h"
#include "project/registration/ProjectRegistration.h"
#include "tests/project/support/FakeDrawingsService.h"
#include "tests/support/TestEnvironment.h"
#include "typical_section/registration/TypicalSectionRegistration.h"
#include "ui/registration/UiRegistration.h"

void TavoTestSetup() {
    static NumberFormatSettings formats(tavo::test::homeDir() / "tavowin.ini");
    TallFormatForvalter::Install(&formats);
    static UndoService undo([] { return true; });
    HistoryService::Install(&undo);
    Persistent::StartUp({RegisterCoreClasses, RegisterVariableClasses, RegisterUiClasses, RegisterHorizontalClasses,
                         RegisterVerticalClasses, RegisterTypicalSectionClasses, RegisterPipesClasses, RegisterGroundClasses,
                         RegisterCrossSectionClasses, RegisterProjectClasses});
    // Projects without printing: every new project gets the empty drawing list.
    static tavo::test::FakeDrawingsService tegninger;
}
