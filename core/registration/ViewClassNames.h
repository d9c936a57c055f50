#pragma once
// Every view class name of the program: the name the view register makes a view by
// and the name a window arrangement stores for each open window. Like the class tags
// (ClassTags.h) these names are written into files, so they sit here, below every
// subsystem: a view's header takes its `kKlasse` from this list, and the reader of
// stored arrangements, which may not know the views, translates the names of old
// files to these. Each name is written here and nowhere else.

namespace view_class {

// Horizontal and vertical alignment tables.
inline constexpr const char* kHorisontalkurvaturDataView = "class HorisontalkurvaturDataView";
inline constexpr const char* kVertikalkurvaturDataView = "class VertikalkurvaturDataView";
// Typical section.
inline constexpr const char* kNormalprofilView = "class NormalprofilView";
inline constexpr const char* kNormalprofilParameterView = "class NormalprofilParameterView";
// Pipes and culverts.
inline constexpr const char* kLedningerView = "class LedningerView";
inline constexpr const char* kLedningListeView = "class LedningListeView";
inline constexpr const char* kStikkrenneView = "class StikkrenneView";
// Cross-sections.
inline constexpr const char* kProfilinndelingView = "class ProfilinndelingView";
inline constexpr const char* kGrafiskProfilView = "class GrafiskProfilView";
inline constexpr const char* kProfilDataView = "class ProfilDataView";
// Longitudinal profile and plan.
inline constexpr const char* kLengdeprofilView = "class LengdeprofilView";
inline constexpr const char* kHorisontalplanView = "class HorisontalplanView";
// Quantities and costs.
inline constexpr const char* kMengdeberegningView = "class MengdeberegningView";
inline constexpr const char* kKostnaderView = "class KostnaderView";

}  // namespace view_class
