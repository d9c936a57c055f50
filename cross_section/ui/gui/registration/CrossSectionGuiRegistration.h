#pragma once
// The cross-section list and the two viewers, all on the station table.
// Below, the ids of the "Vis" menu commands that open them; the application's menu
// layout places them.

namespace vis {

// "Vis/Profilinndeling", "Vis/Tverrprofildata" and "Vis/Tverrprofil".
inline constexpr int CM_PROFILINNDELING = 280;
inline constexpr int CM_TVERRPROFILDATA = 281;
inline constexpr int CM_TVERRPROFIL = 291;

}  // namespace vis

// Registers the views; the program's start-up calls it once, before the main
// window is made.
void RegisterCrossSectionViews();
