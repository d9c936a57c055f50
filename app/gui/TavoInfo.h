#pragma once
// The project information (260 "Administrativ informasjon...", also after New when
// "AutoAdmInfo" is on), the about box (510 "Om Tavo Oxa...") and the start-up
// splash of the running shell: the handlers of the application's command table and
// its splash.

class QWidget;
class Tavo;

// The project information sheet on the open project; OK changes it in one undoable
// step.
void CmAdmInfo(Tavo& app);
// The about box.
void CmOm(Tavo& app);
// The splash over the main window, gone by itself after a while.
void VisSplash(QWidget* eier);
