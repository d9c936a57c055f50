// An empty setup hook: calling it has no effect.
void TavoTestSetup() {}
