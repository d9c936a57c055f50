// Start-up of the printing tests: the number formats, the undo service, the class
// registrations of every library a project holds and of printing, and the print
// batch as every project's drawings.

#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "alignment/vertical/registration/VerticalRegistration.h"
#include "core/numformat/TallFormat.h"
#include "core/registration/CoreRegistration.h"
#include "core/registration/Registration.h"
#include "core/services/UndoService.h"
#include "cross_section/model/registration/CrossSectionRegistration.h"
#include "cross_section/ui/registration/CrossSectionUiRegistration.h"
#include "ground/registration/GroundRegistration.h"
#include "pipes/registration/PipesRegistration.h"
#include "plan_view/registration/PlanViewRegistration.h"
#include "printing/job/UtskriftBatch.h"
#include "printing/registration/PrintingRegistration.h"
#include "project/registration/ProjectRegistration.h"
#include "tests/printing/support/FakePrintServices.h"
#include "tests/support/TestEnvironment.h"
#include "typical_section/registration/TypicalSectionRegistration.h"
#include "ui/registration/UiRegistration.h"

void TavoTestSetup() {
    static NumberFormatSettings formats(tavo::test::homeDir() / "tavowin.ini");
    TallFormatForvalter::Install(&formats);
    static UndoService undo([] { return true; });
    HistoryService::Install(&undo);
    Persistent::StartUp({RegisterCoreClasses, RegisterVariableClasses, RegisterUiClasses, RegisterHorizontalClasses,
                         RegisterVerticalClasses, RegisterTypicalSectionClasses, RegisterPipesClasses,
                         RegisterGroundClasses, RegisterCrossSectionClasses, RegisterCrossSectionUiClasses, RegisterProjectClasses,
                         RegisterPlanViewClasses, RegisterPrintingClasses});
    InstallerUtskriftBatch();
    // Printing without windows: prints go as without their dialogs, no progress shows.
    static tavo::test::FakePrintServices utskriftstjenester;
}
