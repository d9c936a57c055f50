/*
 * Adds the drawer classes for boundaries, layers, constructions and cross-sections, and the window
 * properties that hold such a drawer, to a Persistent::Registration. Each class is added by a call
 * of its own, the drawers as well as the properties that contain one.
 */
#include "cross_section/ui/registration/CrossSectionUiRegistration.h"

#include "cross_section/ui/draw/LagTegner.h"
#include "cross_section/ui/draw/SkillelinjeTegner.h"
#include "cross_section/ui/draw/TverrprofilTegner.h"
#include "cross_section/ui/draw/VegprofilTegner.h"
#include "cross_section/ui/window/TverrprofilVinduEgenskaper.h"

void RegisterCrossSectionUiClasses(Persistent::Registration& registration) {
    registration.Add<SkillelinjeTegner>();
    registration.Add<KorrigertLagskilleTegner>();
    registration.Add<PlanumTegner>();
    registration.Add<KonstruksjonsprofilTegner>();
    registration.Add<TverrflateTegner>();
    registration.Add<LagTegner>();
    registration.Add<KonstruertLagTegner>();
    registration.Add<FjellLagTegner>();
    registration.Add<VegprofilTegner>();
    registration.Add<TverrprofilTegner>();
    registration.Add<EnkeltTverrprofilTegner>();
    registration.Add<TverrprofilVinduEgenskaper>();
}
