// Start-up of the window and dialog tests: the number formats (defaults, from a
// settings file in the test's private HOME), which the station navigator reads.

#include "core/numformat/TallFormat.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/gui/support/FreshStart.h"

void TavoTestSetup() {
    static NumberFormatSettings formats(tavo::test::homeDir() / "tavowin.ini");
    TallFormatForvalter::Install(&formats);
    tavo::test::StartEachTestAfresh();
}
