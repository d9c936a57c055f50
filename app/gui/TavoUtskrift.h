#pragma once
// The print preview (230) and printing (240) of the File menu on the application
// object: the open project's drawings, when they can be printed. The menu entries
// and their enabler (the drawings can be printed) are the main menu's own.

class Tavo;

void CmForhaandsvisning(Tavo& app);
void CmSkrivUt(Tavo& app);
