#pragma once
// The views of the horizontal plan.
// Below, the ids of the "Vis" menu commands that open them; the application's menu
// layout places them.

namespace vis {

// "Vis/Horisontalplan".
inline constexpr int CM_HORISONTALPLAN = 290;

}  // namespace vis

// Registers the views; the program's start-up calls it once, before the main
// window is made.
void RegisterPlanViews();
