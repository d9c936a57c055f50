#pragma once
// How the typical section's views open other views: a view made here (the
// parameter view that the parameter list opens on a cell) is handed to the
// application, which wraps it in its own MDI child window. The application installs
// its opener at start; without one the view opens as a window of its own.

#include <functional>
#include <string>

class QWidget;

namespace NormalprofilVisninger {

inline constexpr const char* kNormalprofilView = "class NormalprofilView";
inline constexpr const char* kNormalprofilParameterView = "class NormalprofilParameterView";

// visning: the new view (the opener takes it); klassenavn: its view class name.
using Aapner = std::function<void(QWidget* visning, const std::string& klassenavn)>;

// Installs the opener (an empty one goes back to windows of their own).
void SettAapner(Aapner aapner);
// Opens a new view through the installed opener.
void Aapne(QWidget* visning, const std::string& klassenavn);

}  // namespace NormalprofilVisninger
