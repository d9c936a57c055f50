// Start-up of the report interface tests: nothing to register.
void TavoTestSetup() {}
