#include "app/StartUp.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/gui/support/FreshStart.h"

// The shell's widget tests run on the program's own start-up registrations.
void TavoTestSetup() {
    tavo::StartUp();
    tavo::test::StartEachTestAfresh();
}
