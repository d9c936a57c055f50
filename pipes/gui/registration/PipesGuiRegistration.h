#pragma once
// The views of the pipes and culverts: the pipe sheets, the pipe list (which the
// pipe sheets open as a view of its own) and the culvert table.
// The program's start-up calls it once, before the main window is made.

void RegisterPipesViews();
