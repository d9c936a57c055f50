#pragma once
// The program's views, registered with the view factory by class name. Called once
// at start, before the main window is made; each view family adds its makers here as
// its windows are built.

void RegistrerProgrammetsVisninger();
