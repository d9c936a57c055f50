#pragma once
// The views of the horizontal plan.
// The program's start-up calls it once, before the main window is made.

void RegisterPlanViews();
