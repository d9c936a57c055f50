#include "core/registration/CoreRegistration.h"
#include "tests/support/TestEnvironment.h"
#include "ui/registration/UiRegistration.h"

// The ui test program registers the classes of core and of the ui library.
void TavoTestSetup() { Persistent::StartUp({RegisterCoreClasses, RegisterUiClasses}); }
