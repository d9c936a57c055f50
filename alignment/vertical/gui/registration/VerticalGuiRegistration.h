#pragma once
// The views of the vertical alignment: its table view, by class name.
// Below, the ids of the "Vis" menu commands that open them; the application's menu
// layout places them.

namespace vis {

// "Vis/Vertikalkurvatur": the table view of the vertical alignment.
inline constexpr int CM_VERTIKALKURVATUR = 283;

}  // namespace vis

// Registers the views; the program's start-up calls it once, before the main
// window is made.
void RegisterVerticalViews();
