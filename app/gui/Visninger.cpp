/*
 * Gathers the view registrations of the separate subsystems behind one call.
 */
#include "app/gui/Visninger.h"

#include "alignment/horizontal/gui/registration/HorizontalGuiRegistration.h"
#include "alignment/vertical/gui/registration/VerticalGuiRegistration.h"
#include "cross_section/ui/gui/registration/CrossSectionGuiRegistration.h"
#include "ground/gui/registration/GroundGuiRegistration.h"
#include "pipes/gui/registration/PipesGuiRegistration.h"
#include "plan_view/gui/registration/PlanViewGuiRegistration.h"
#include "project/gui/registration/ProjectGuiRegistration.h"
#include "reports/gui/registration/ReportsGuiRegistration.h"
#include "typical_section/gui/registration/TypicalSectionGuiRegistration.h"

// Nothing is caught here, so an exception from one registration keeps the later ones from running.
// A view registered through RegistrerVisning must have its class name in Visningsklasser(), or
// that call throws.
void RegistrerProgrammetsVisninger() {
    RegisterGroundViews();
    RegisterVerticalViews();
    RegisterReportViews();
    RegisterPipesViews();
    RegisterCrossSectionViews();
    RegisterTypicalSectionViews();
    RegisterProjectViews();
    RegisterPlanViews();
    RegisterHorizontalViews();
}
