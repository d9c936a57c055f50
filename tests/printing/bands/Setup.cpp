// Start-up of the band tests: the number formats, the undo service, the class
// registrations of every library a project holds, of printing and of the bands,
// the print batch as every project's drawings with the longitudinal-profile job.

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
#include "printing/bands/registration/BandsRegistration.h"
#include "printing/bands/sheet/LengdeprofilUtskrift.h"
#include "printing/job/UtskriftBatch.h"
#include "printing/registration/PrintingRegistration.h"
#include "project/registration/ProjectRegistration.h"
#include "tests/printing/bands/support/FakeBandServices.h"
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
                         RegisterGroundClasses, RegisterCrossSectionClasses, RegisterCrossSectionUiClasses,
                         RegisterProjectClasses, RegisterPrintingClasses, RegisterBandClasses});
    InstallerUtskriftBatch();
    InstallerLengdeprofilUtskrift();
    // Printing without windows: prints go as without their dialogs, no progress shows,
    // sheets are cancelled.
    static tavo::test::FakePrintServices utskriftstjenester;
    static tavo::test::FakeBandServices rubrikktjenester;
}
