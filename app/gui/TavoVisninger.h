#pragma once
// The views of the built parts, wired into the application object: their menu
// commands open them on the open project (or bring the open one to the front), and
// the view factory makes them by class name ("class HorisontalkurvaturDataView").

class Tavo;

// Command 282 and the factory entry of the horizontal alignment's table.
void KobleHorisontalkurvaturVisning(Tavo& tavo);
// Wires every view; main calls it once the application object exists.
void KobleVisninger(Tavo& tavo);
