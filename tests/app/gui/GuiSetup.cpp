#include "app/StartUp.h"
#include "app/gui/Visninger.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/gui/support/FreshStart.h"
#include "ui/gui/services/Visningsregister.h"

// The shell's widget tests run on the program's own start-up registrations. The
// program's views are known by name and icon as in the program; each test registers
// the makers it opens (RegistrerProgrammetsVisninger, or test views of its own).
void TavoTestSetup() {
    tavo::StartUp();
    RegistrerProgrammetsVisninger();
    for (const std::string& navn : Visningsklasser()) RegistrerVisning(navn, {});
    tavo::test::StartEachTestAfresh();
}
