/*
 * Builds table columns that carry a road quantity, and judges the numbers typed into them. A
 * column takes its width and decimals from a number format kind or from its caller, and its
 * quantity supplies the range. For a typed cell, ReadCellNumber turns the text into a number by
 * the column's decimals and wholeness, and TakeCellValue then decides whether that number may be
 * taken, asking the user where needed. Both look at the column's dynamic type, so plain columns
 * pass through the same calls without a range. The specific column classes at the end only choose
 * heading, unit and format kind.
 */
#include "core/gui/TypedColumns.h"

#include "core/numformat/TallFormat.h"
#include "core/psl/RoadRange.h"
#include "platform/MessageBox.h"
#include "toolkit/controls/NumberFields.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"

namespace {

using namespace column_text;

// Returns a copy, so a column keeps the width and decimals it was built with. HentTallFormat
// throws for an unknown kind or when no format holder is installed, so a holder must be in place
// before a column is made.
TallFormat FormatOf(unsigned kind) {
    const TallFormat* format = HentTallFormat(kind);
    return *format;
}

}  // namespace

// The kind must be one that has a road quantity, because the result of RoadQuantityOfFormat is
// dereferenced directly.
TypedNumericColumn::TypedNumericColumn(const std::string& heading, const std::string& unit, unsigned formatKind,
                                       tkl::owl::TTableBox& grid, bool editable)
    : NumericColumn(heading, unit, grid, FormatOf(formatKind).Bredde, FormatOf(formatKind).Desimaler,
                    tkl::owl::TTableBox::kRight, editable),
      formatKind_(formatKind),
      quantity_(*PSL::RoadQuantityOfFormat(formatKind)) {}

// The format kind decides only width and decimals here; the range comes from the quantity given.
TypedNumericColumn::TypedNumericColumn(const std::string& heading, const std::string& unit, unsigned formatKind,
                                       PSL::RoadQuantity quantity, tkl::owl::TTableBox& grid, bool editable)
    : NumericColumn(heading, unit, grid, FormatOf(formatKind).Bredde, FormatOf(formatKind).Desimaler,
                    tkl::owl::TTableBox::kRight, editable),
      formatKind_(formatKind),
      quantity_(quantity) {}

// Leaves formatKind_ empty, so FormatKind() returns nothing for such a column. A whole quantity
// forces 0 decimals: asked for 2, the column still gets 0.
TypedNumericColumn::TypedNumericColumn(const std::string& heading, const std::string& unit, int widthChars,
                                       int decimals, PSL::RoadQuantity quantity, tkl::owl::TTableBox& grid,
                                       bool editable)
    : NumericColumn(heading, unit, grid, widthChars, PSL::RoadRangeOf(quantity).whole ? 0 : decimals,
                    tkl::owl::TTableBox::kRight, editable),
      quantity_(quantity) {}

// A null column also gives nothing, since dynamic_cast of a null pointer yields null.
std::optional<PSL::RoadQuantity> CellQuantity(const tkl::owl::TTableBox::Column* column) {
    const auto* typed = dynamic_cast<const TypedNumericColumn*>(column);
    if (!typed) return std::nullopt;
    return typed->Quantity();
}

std::optional<double> ReadTypedNumber(const std::string& text, bool whole, std::optional<int> decimals,
                                      const std::function<std::optional<double>(const std::string&)>& parse) {
    // A whole quantity ignores `decimals`: "1200" comes back from ParseWholeNumber and is returned
    // as 1200.0 without `parse` being called.
    if (whole) {
        if (const std::optional<long long> number = PSL::ParseWholeNumber(text)) return static_cast<double>(*number);
        // "1e15" or "1.5": a number, but none the field can hold as typed; its
        // range refuses it in its words, never rounded or wrapped into another.
        return parse(text);
    }
    const std::optional<double> number = parse(text);
    // An unreadable text stays nothing, and without decimals the number is returned unrounded.
    // With 2 decimals, 12.3456 becomes 12.35, so a range check on the result sees the rounded
    // value.
    if (!number || !decimals) return number;
    return tkl::Round(*number, *decimals);
}

std::optional<double> ReadCellNumber(const tkl::owl::TTableBox::Column* column, const std::string& text,
                                     const std::function<std::optional<double>(const std::string&)>& parse) {
    // Two casts, because a plain NumericColumn has decimals but no quantity: its numbers are still
    // rounded, only never read as whole. A text column gives `parse` neither rounding nor
    // wholeness.
    const auto* typed = dynamic_cast<const TypedNumericColumn*>(column);
    const auto* numeric = dynamic_cast<const NumericColumn*>(column);
    return ReadTypedNumber(text, typed && typed->IsWhole(),
                           numeric ? std::optional<int>(numeric->GetDecimals()) : std::nullopt, parse);
}

bool TakeTypedValue(QWidget* owner, PSL::RoadQuantity quantity, double value, const std::string& givenCaption,
                    const std::string& typed) {
    const std::string caption =
        givenCaption.empty() ? tkl::LoadStringA(tkl::owl::kTekstVerdikontroll) : givenCaption;
    // A text that is empty after trimming counts as not given, so the refusal does not quote an
    // empty string.
    const std::string_view quoted = tkl::TrimField(typed);
    if (const std::optional<std::string> refusal = PSL::TypedRoadValueRefusal(
            quantity, value, quoted.empty() ? std::nullopt : std::optional<std::string_view>(quoted))) {
        platform::MessageBox(*refusal, caption, platform::MB_OK | platform::MB_ICONEXCLAMATION, owner);
        return false;
    }
    // Reached only by values inside the range, so the user is never asked about a number that
    // would be refused anyway. The answer to the question becomes the result.
    if (PSL::InUsualRoadRange(quantity, value)) return true;
    return tkl::owl::AskUnusualValue(owner, PSL::UnusualRoadValueQuestion(quantity, value));
}

bool TakeCellValue(QWidget* owner, const tkl::owl::TTableBox::Column* column, double value,
                   const std::string& caption, const std::string& typed) {
    const std::optional<PSL::RoadQuantity> quantity = CellQuantity(column);
    // The short circuit lets a column without a quantity accept the number without showing a box.
    return !quantity || TakeTypedValue(owner, *quantity, value, caption, typed);
}

// Shares the Mengde format with MasseColumn, so areas and volumes have the same width, decimals
// and quantity and differ in unit only.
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

// Both heading and unit are string resources here, unlike the columns whose unit is a literal.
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

// Shown in the Promille format to match its unit; HellingColumn shows a ratio in m/m with a format
// of its own.
StigningColumn::StigningColumn(tkl::owl::TTableBox& grid, bool editable)
    : TypedNumericColumn(tkl::LoadStringA(kStigning), tkl::LoadStringA(kPromille), Promille, grid, editable) {}

// Has its own format kind, RadiusVertikal, so its width and decimals can differ from those of the
// horizontal radius column.
VertikalRadiusColumn::VertikalRadiusColumn(tkl::owl::TTableBox& grid, bool editable)
    : TypedNumericColumn(tkl::LoadStringA(kRadius), "m", RadiusVertikal, grid, editable) {}
