#pragma once
// The views of the pipes and culverts: the pipe sheets, the pipe list (which the
// pipe sheets open as a view of its own) and the culvert table.
// Below, the ids of the "Vis" menu commands that open them; the application's menu
// layout places them.

namespace vis {

// "Vis/Ledninger" (the pipe sheets) and "Vis/Stikkrenner".
inline constexpr int CM_LEDNINGER = 287;
inline constexpr int CM_STIKKRENNER = 288;

}  // namespace vis

// Registers the views; the program's start-up calls it once, before the main
// window is made.
void RegisterPipesViews();
