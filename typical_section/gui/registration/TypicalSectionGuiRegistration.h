#pragma once
// The views of the typical section: its window and the parameter view, which the
// parameter list also opens on a cell.
// Below, the ids of the "Vis" menu commands that open them; the application's menu
// layout places them.

namespace vis {

// "Vis/Normalprofil" and "Vis/Normalprofilparameter".
inline constexpr int CM_NORMALPROFIL = 285;
inline constexpr int CM_NORMALPROFILPARAMETER = 286;

}  // namespace vis

// Registers the views; the program's start-up calls it once, before the main
// window is made.
void RegisterTypicalSectionViews();
