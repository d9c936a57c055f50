#pragma once
// Printing's windows for its GUI-free half: the print dialog, the printer set-up, the
// progress and the plan drawing's property sheet. The program's start-up calls it
// once.

void RegisterPrintingWindows();
