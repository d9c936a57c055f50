/*
 * Forwards the start-up call to the registration of the view makers.
 */
#include "ground/gui/registration/GroundGuiRegistration.h"

#include "ground/boundaries/gui/LagskilleVisninger.h"
#include "ui/gui/services/Visningsregister.h"

void RegisterGroundViews() {
    RegistrerLagskilleVisninger();
}
