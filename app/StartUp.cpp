#include "app/StartUp.h"

#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "alignment/vertical/registration/VerticalRegistration.h"
#include "core/registration/CoreRegistration.h"
#include "core/registration/Registration.h"
#include "pipes/registration/PipesRegistration.h"
#include "typical_section/registration/TypicalSectionRegistration.h"
#include "ui/registration/UiRegistration.h"

namespace tavo {

void StartUp() {
    Persistent::StartUp({
        RegisterCoreClasses,
        RegisterUiClasses,
        RegisterHorizontalClasses,
        RegisterVerticalClasses,
        RegisterTypicalSectionClasses,
        RegisterPipesClasses,
    });
}

void ShutDown() {
    Persistent::ShutDown();
}

}  // namespace tavo
