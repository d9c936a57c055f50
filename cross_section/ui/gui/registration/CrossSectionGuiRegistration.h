#pragma once
// The cross-section list and the two viewers, all on the station table.
// The program's start-up calls it once, before the main window is made.

void RegisterCrossSectionViews();
