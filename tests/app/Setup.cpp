#include "tests/support/TestEnvironment.h"

// The start-up itself is what this program tests; each test runs it.
void TavoTestSetup() {}
