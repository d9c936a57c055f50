// Does nothing when called: the body is empty and changes no state.
void TavoTestSetup() {}
