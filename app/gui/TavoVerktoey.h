#pragma once
// The creation tools of the Tools menu on the application object: 300 "Opprett
// tverrprofiler" checks the map and the centre line (offering their imports), runs
// dialog 161 and executes the cross-section generation as one undoable command; 569
// "Opprett vertikalkurvatur" runs dialog 32602 and replaces the vertical alignment
// with points at the chosen stations, as one step that one undo takes back. Both end
// in one message box with the outcome.

class Tavo;

void CmOpprettTverrprofiler(Tavo& app);
void CmOpprettVertikalkurvatur(Tavo& app);
