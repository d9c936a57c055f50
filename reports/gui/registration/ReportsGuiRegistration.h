#pragma once
// The views of the quantities: the quantities view, which opens the cross-section
// windows of its selected row and the cost view, and the cost view.
// Below, the ids of the "Vis" menu commands that open them; the application's menu
// layout places them.

namespace vis {

// "Vis/Mengder" and "Vis/Kostnader".
inline constexpr int CM_MENGDER = 295;
inline constexpr int CM_KOSTNADER = 296;

}  // namespace vis

// Registers the views; the program's start-up calls it once, before the main
// window is made.
void RegisterReportViews();
