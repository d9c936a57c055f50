#include "core/gui/TypedColumns.h"

#include "core/numformat/TallFormat.h"
#include "core/psl/RoadRange.h"
#include "toolkit/util/LoadString.h"

namespace {

using namespace column_text;

TallFormat FormatOf(unsigned kind) {
    const TallFormat* format = HentTallFormat(kind);
    return *format;
}

}  // namespace

TypedNumericColumn::TypedNumericColumn(const std::string& heading, const std::string& unit, unsigned formatKind,
                                       tkl::owl::TTableBox& grid, bool editable)
    : NumericColumn(heading, unit, grid, FormatOf(formatKind).Bredde, FormatOf(formatKind).Desimaler,
                    tkl::owl::TTableBox::kRight, editable),
      formatKind_(formatKind) {}

std::optional<std::string> CellValueRefusal(const tkl::owl::TTableBox::Column* column, double value) {
    const auto* typed = dynamic_cast<const TypedNumericColumn*>(column);
    if (!typed) return std::nullopt;
    return PSL::TypedRoadValueCheck(typed->FormatKind())(value);
}

ArealColumn::ArealColumn(int headingId, tkl::owl::TTableBox& grid, bool editable)
    : TypedNumericColumn(tkl::LoadStringOrEmpty(headingId), "m²", Mengde, grid, editable) {}

AvstandColumn::AvstandColumn(int headingId, tkl::owl::TTableBox& grid, bool editable)
    : TypedNumericColumn(tkl::LoadStringOrEmpty(headingId), "m", Avstand, grid, editable) {}
AvstandColumn::AvstandColumn(tkl::owl::TTableBox& grid, bool editable) : AvstandColumn(kAvstand, grid, editable) {}

DybdeColumn::DybdeColumn(int headingId, tkl::owl::TTableBox& grid, bool editable)
    : TypedNumericColumn(tkl::LoadStringOrEmpty(headingId), "m", Dybde, grid, editable) {}
DybdeColumn::DybdeColumn(tkl::owl::TTableBox& grid, bool editable) : DybdeColumn(kDybde, grid, editable) {}

HellingColumn::HellingColumn(int headingId, tkl::owl::TTableBox& grid, bool editable)
    : TypedNumericColumn(tkl::LoadStringOrEmpty(headingId), "m/m", Helling, grid, editable) {}

HoeydeColumn::HoeydeColumn(int headingId, tkl::owl::TTableBox& grid, bool editable)
    : TypedNumericColumn(tkl::LoadStringOrEmpty(headingId), "m", Hoeyde, grid, editable) {}
HoeydeColumn::HoeydeColumn(tkl::owl::TTableBox& grid, bool editable) : HoeydeColumn(kHoeyde, grid, editable) {}

HorisontalRadiusColumn::HorisontalRadiusColumn(int headingId, tkl::owl::TTableBox& grid, bool editable)
    : TypedNumericColumn(tkl::LoadStringOrEmpty(headingId), "m", RadiusHorisontal, grid, editable) {}

KlotoideparameterColumn::KlotoideparameterColumn(tkl::owl::TTableBox& grid, bool editable)
    : TypedNumericColumn(tkl::LoadStringA(kKlotoide), tkl::LoadStringA(kKlotoideEnhet), Klotoideparameter, grid,
                         editable) {}

KoordinatColumn::KoordinatColumn(int headingId, tkl::owl::TTableBox& grid, bool editable)
    : TypedNumericColumn(tkl::LoadStringOrEmpty(headingId), "m", Koordinat, grid, editable) {}

MasseColumn::MasseColumn(int headingId, tkl::owl::TTableBox& grid, bool editable)
    : TypedNumericColumn(tkl::LoadStringOrEmpty(headingId), "m³", Mengde, grid, editable) {}

ProfilnummerColumn::ProfilnummerColumn(int headingId, tkl::owl::TTableBox& grid, bool editable)
    : TypedNumericColumn(tkl::LoadStringOrEmpty(headingId), "m", Profilnummer, grid, editable) {}
ProfilnummerColumn::ProfilnummerColumn(tkl::owl::TTableBox& grid, bool editable)
    : ProfilnummerColumn(kProfilnr, grid, editable) {}

StigningColumn::StigningColumn(tkl::owl::TTableBox& grid, bool editable)
    : TypedNumericColumn(tkl::LoadStringA(kStigning), tkl::LoadStringA(kPromille), Promille, grid, editable) {}

VertikalRadiusColumn::VertikalRadiusColumn(tkl::owl::TTableBox& grid, bool editable)
    : TypedNumericColumn(tkl::LoadStringA(kRadius), "m", RadiusVertikal, grid, editable) {}
