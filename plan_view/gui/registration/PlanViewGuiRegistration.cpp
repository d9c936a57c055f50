/*
 * Registers a factory that makes the plan view for a document.
 */
#include "plan_view/gui/registration/PlanViewGuiRegistration.h"

#include "plan_view/gui/HorisontalplanVindu.h"
#include "project/document/Parsell.h"
#include "ui/gui/services/Visningsregister.h"

void RegisterPlanViews() {
    RegistrerVisning(
        HorisontalplanView::kKlasse,
        [](platform::Document& prosjekt) -> QWidget* {
            // The cast gives null for any other kind of document; then, as for a Parsell that is
            // not open, no view is made.
            auto* p = dynamic_cast<Parsell*>(&prosjekt);
            return p && p->IsOpen() ? new HorisontalplanView(*p) : nullptr;
        },
        "horisontalplan");
}
