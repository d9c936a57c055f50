#pragma once
// Plugs the pipe creation tool ("Opprett ledning", command 571 in the tools menu)
// into the application object: it works on the open project and is enabled while
// the vertical alignment has points.

class Tavo;

void KobleOpprettLedning(Tavo& app);
