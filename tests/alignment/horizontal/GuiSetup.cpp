// Start-up of the horizontal-alignment window tests: the number formats, the
// settings file and the class registrations, as for the model tests.

#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "core/numformat/TallFormat.h"
#include "core/registration/CoreRegistration.h"
#include "core/registration/Registration.h"
#include "ui/registration/UiRegistration.h"
#include "ui/profile/InnstillingsProfil.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/gui/support/FreshStart.h"

void TavoTestSetup() {
    static NumberFormatSettings formats(tavo::test::homeDir() / "tavowin.ini");
    TallFormatForvalter::Install(&formats);
    SettInnstillingsFil(tavo::test::homeDir() / "tavowin.ini");
    Persistent::StartUp({RegisterCoreClasses, RegisterUiClasses, RegisterHorizontalClasses});
    tavo::test::StartEachTestAfresh();
}
