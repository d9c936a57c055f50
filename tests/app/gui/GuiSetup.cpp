#include "app/StartUp.h"
#include "app/gui/Visninger.h"
#include "tests/printing/bands/support/FakeBandServices.h"
#include "tests/printing/support/FakePrintServices.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/gui/support/FreshStart.h"
#include "ui/gui/services/Visningsregister.h"

// The shell's widget tests run on the program's own start-up registrations. The
// program's views are known by name and icon as in the program; each test registers
// the makers it opens (RegistrerProgrammetsVisninger, or test views of its own).
void TavoTestSetup() {
    tavo::StartUp();
    RegistrerProgrammetsVisninger();
    // Printing without windows unless a test installs the program's own
    // (ProgramPrintWindows): prints go as without their dialogs, no progress shows,
    // sheets are cancelled.
    static tavo::test::FakePrintServices utskriftstjenester;
    static tavo::test::FakeBandServices rubrikktjenester;
    for (const std::string& navn : Visningsklasser()) RegistrerVisning(navn, {});
    tavo::test::StartEachTestAfresh();
}
