#pragma once
// The views of the horizontal alignment: its table view, by class name.
// The program's start-up calls it once, before the main window is made.

void RegisterHorizontalViews();
