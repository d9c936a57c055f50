// Start-up of the band widget tests: the number formats, the undo service, the class
// registrations of every library a project holds, of printing and of the bands,
// the print batch with the longitudinal-profile job, and the band sheets.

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
#include "printing/bands/gui/RubrikkSider.h"
#include "printing/bands/registration/BandsRegistration.h"
#include "printing/bands/sheet/LengdeprofilUtskrift.h"
#include "printing/job/UtskriftBatch.h"
#include "printing/registration/PrintingRegistration.h"
#include "project/registration/ProjectRegistration.h"
#include "tests/printing/support/FakePrintServices.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/gui/support/FreshStart.h"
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
    // The bands' own sheets; printing without its windows: prints go as without
    // their dialogs, no progress shows.
    static BandDialogs rubrikkdialoger;
    BandServices::Install(&rubrikkdialoger);
    static tavo::test::FakePrintServices utskriftstjenester;
    tavo::test::StartEachTestAfresh();
}
