#include "tests/support/TestEnvironment.h"

void TavoTestSetup() {}
