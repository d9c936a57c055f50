#pragma once
// The views of the horizontal alignment: its table view, by class name.
// Below, the ids of the "Vis" menu commands that open them; the application's menu
// layout places them.

namespace vis {

// "Vis/Horisontalkurvatur": the table view of the horizontal alignment.
inline constexpr int CM_HORISONTALKURVATUR = 282;

}  // namespace vis

// Registers the views; the program's start-up calls it once, before the main
// window is made.
void RegisterHorizontalViews();
