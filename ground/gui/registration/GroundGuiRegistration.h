#pragma once
// The point views of the measured boundaries, which the cross-section data view
// asks each boundary for.
// The program's start-up calls it once, before the main window is made.

void RegisterGroundViews();
