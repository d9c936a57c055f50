#pragma once
// The program's views, registered by the subsystems that own them: the start-up
// calls each subsystem's registration function once, before the main window is
// made (and the tests that open views through the register do the same).

void RegistrerProgrammetsVisninger();
