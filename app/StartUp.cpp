/*
 * Starts and stops the parts of the program that need no window. Start-up goes from the undo
 * service to the class registry to the printing functions, and shut-down takes the same stages in
 * the opposite order. The undo service is one object that both functions reach through the same
 * accessor.
 */
#include "app/StartUp.h"

#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "alignment/vertical/registration/VerticalRegistration.h"
#include "core/registration/CoreRegistration.h"
#include "core/registration/Registration.h"
#include "core/services/UndoService.h"
#include "cross_section/model/registration/CrossSectionRegistration.h"
#include "cross_section/ui/registration/CrossSectionUiRegistration.h"
#include "ground/registration/GroundRegistration.h"
#include "pipes/registration/PipesRegistration.h"
#include "printing/cross_section/TverrprofilUtskrift.h"
#include "plan_view/registration/PlanViewRegistration.h"
#include "printing/bands/registration/BandsRegistration.h"
#include "printing/bands/sheet/LengdeprofilUtskrift.h"
#include "printing/job/UtskriftBatch.h"
#include "printing/plan/HorisontalplanUtskrift.h"
#include "printing/registration/PrintingRegistration.h"
#include "project/registration/ProjectRegistration.h"
#include "typical_section/registration/TypicalSectionRegistration.h"
#include "ui/registration/UiRegistration.h"

namespace tavo {

namespace {

// The undo service until the application object installs its own: no project is
// open then, so undo and redo run whenever they are asked for.
UndoService& ApplicationUndoService() {
    // Built on the first call, which comes from StartUp. Later calls return the same object, and
    // the address comparisons in ShutDown depend on that.
    static UndoService service([] { return true; });
    return service;
}

}  // namespace

void StartUp() {
    // The one service is installed in two places, as undo application and as history service, so
    // each has to be removed separately.
    TUndoApplication::Install(&ApplicationUndoService());
    HistoryService::Install(&ApplicationUndoService());
    Persistent::StartUp({
        RegisterCoreClasses,
        RegisterVariableClasses,
        RegisterUiClasses,
        RegisterHorizontalClasses,
        RegisterVerticalClasses,
        RegisterTypicalSectionClasses,
        RegisterPipesClasses,
        RegisterGroundClasses,
        RegisterCrossSectionClasses,
        RegisterCrossSectionUiClasses,
        RegisterProjectClasses,
        RegisterPlanViewClasses,
        RegisterPrintingClasses,
        RegisterBandClasses,
    });
    InstallerUtskriftBatch();
    InstallerHorisontalplanUtskrift();
    InstallerLengdeprofilUtskrift();
    InstallerTverrprofilUtskrift();
}

// The printing functions are withdrawn while the persistent classes are still registered.
void ShutDown() {
    AvinstallerTverrprofilUtskrift();
    AvinstallerHorisontalplanUtskrift();
    AvinstallerLengdeprofilUtskrift();
    AvinstallerUtskriftBatch();
    Persistent::ShutDown();
    // The application object may have installed its own service since StartUp. Without the
    // comparison, that one would be removed here instead of ours.
    if (HistoryService::Installed() == &ApplicationUndoService()) HistoryService::Install(nullptr);
    if (TUndoApplication::Installed() == &ApplicationUndoService()) TUndoApplication::Install(nullptr);
}

}  // namespace tavo
