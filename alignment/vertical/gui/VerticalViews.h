#pragma once
// The views of the vertical alignment as the application's view factory and the
// window arrangements know them: by class name. The shell's factory asks
// LagVertikalVisning with the project's alignment; "Vis/Vertikalkurvatur" opens the
// table view through it, or activates the one already open (FinnDataView).

#include "core/registration/ViewClassNames.h"

#include <string>
#include <vector>

class QWidget;
class Vertikalkurvatur;
class VertikalkurvaturDataView;

namespace VerticalViews {

inline constexpr const char* kDataViewKlasse = view_class::kVertikalkurvaturDataView;

// A new view for the class name, or null when the name is none of these views.
QWidget* LagVertikalVisning(const std::string& klassenavn, Vertikalkurvatur& dokument, QWidget* parent = nullptr);
// The table view of the alignment among the windows (or inside them), or null.
VertikalkurvaturDataView* FinnDataView(const std::vector<QWidget*>& vinduer, const Vertikalkurvatur& dokument);

}  // namespace VerticalViews
