#pragma once
// Plugs the print preview (230) and printing (240) of the File menu into the
// application object, and the printing windows (print dialog, printer set-up,
// progress) into printing. The menu entries and their enabler (the drawings can be
// printed) are the main menu's own.

class Tavo;

void KobleUtskrift(Tavo& app);
