/*
 * Adds three persistent classes to the registration that the caller passes in; nothing is kept
 * here between calls.
 */
#include "plan_view/registration/PlanViewRegistration.h"

#include "plan_view/draw/HorisontalplanTegner.h"
#include "plan_view/draw/KonstruksjonTegner.h"
#include "plan_view/window/HorisontalplanVinduEgenskaper.h"

void RegisterPlanViewClasses(Persistent::Registration& registration) {
    registration.Add<KonstruksjonTegner>();
    registration.Add<HorisontalplanTegner>();
    registration.Add<HorisontalplanVinduEgenskaper>();
}
