#pragma once
// The views of the typical section: its window and the parameter view, which the
// parameter list also opens on a cell.
// The program's start-up calls it once, before the main window is made.

void RegisterTypicalSectionViews();
