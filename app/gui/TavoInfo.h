#pragma once
// The project information (260 "Administrativ informasjon...", also after New when
// "AutoAdmInfo" is on), the about box (510 "Om Tavo Oxa...") and the start-up
// splash of the running shell.

class Tavo;

void KobleInfo(Tavo& app);
