// Defines a setup function that does nothing, so calling it changes no state.
void TavoTestSetup() {}
