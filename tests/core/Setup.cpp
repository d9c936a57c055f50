#include "core/registration/CoreRegistration.h"
#include "tests/support/TestEnvironment.h"

// The core test program links nothing above core: it registers core's classes only.
void TavoTestSetup() { StartUpCore(); }
