void TavoTestSetup() {}
