#pragma once
// Table columns of the quantities the program's tables show: each is a numeric
// column with its heading, its unit and the width and decimals of its quantity's
// number format, read once when the column is made. A view makes its columns in
// CreateColumns, so a changed number format shows after the view rebuilds them
// (TabellViewBase::Oppdater).

#include "toolkit/controls/TableBox.h"

#include <optional>
#include <string>

using NumericColumn = tkl::owl::TTableBox::NumericColumn;

// String ids of the headings and units the quantities' columns share.
namespace column_text {
inline constexpr int kProfilnr = 5500;      // "Profilnr."
inline constexpr int kHoeyde = 5501;        // "Høyde"
inline constexpr int kDybde = 5502;         // "Dybde"
inline constexpr int kRadius = 5503;        // "Radius"
inline constexpr int kStigning = 5504;      // "Stigning"
inline constexpr int kPromille = 5505;      // "‰"
inline constexpr int kAvstand = 5510;       // "Avstand"
inline constexpr int kKlotoide = 5512;      // "Klotoide"
inline constexpr int kKlotoideEnhet = 5513; // "param."
}  // namespace column_text

// A numeric column of one number format kind (TallFormatType), right aligned.
class TypedNumericColumn : public NumericColumn {
public:
    TypedNumericColumn(const std::string& heading, const std::string& unit, unsigned formatKind,
                       tkl::owl::TTableBox& grid, bool editable);

    unsigned FormatKind() const { return formatKind_; }

private:
    unsigned formatKind_;
};

// The words that refuse a number typed into a cell of the column: a station,
// coordinate, height, depth or offset that no road project holds. Nothing for a
// number the column takes, and for a column of another kind or without a kind.
std::optional<std::string> CellValueRefusal(const tkl::owl::TTableBox::Column* column, double value);

class ArealColumn : public TypedNumericColumn {
public:
    ArealColumn(int headingId, tkl::owl::TTableBox& grid, bool editable);
};

class AvstandColumn : public TypedNumericColumn {
public:
    AvstandColumn(int headingId, tkl::owl::TTableBox& grid, bool editable);
    AvstandColumn(tkl::owl::TTableBox& grid, bool editable);  // "Avstand"
};

class DybdeColumn : public TypedNumericColumn {
public:
    DybdeColumn(int headingId, tkl::owl::TTableBox& grid, bool editable);
    DybdeColumn(tkl::owl::TTableBox& grid, bool editable);  // "Dybde"
};

class HellingColumn : public TypedNumericColumn {
public:
    HellingColumn(int headingId, tkl::owl::TTableBox& grid, bool editable);
};

class HoeydeColumn : public TypedNumericColumn {
public:
    HoeydeColumn(int headingId, tkl::owl::TTableBox& grid, bool editable);
    HoeydeColumn(tkl::owl::TTableBox& grid, bool editable);  // "Høyde"
};

class HorisontalRadiusColumn : public TypedNumericColumn {
public:
    HorisontalRadiusColumn(int headingId, tkl::owl::TTableBox& grid, bool editable);
};

class KlotoideparameterColumn : public TypedNumericColumn {
public:
    KlotoideparameterColumn(tkl::owl::TTableBox& grid, bool editable);  // "Klotoide" (param.)
};

class KoordinatColumn : public TypedNumericColumn {
public:
    KoordinatColumn(int headingId, tkl::owl::TTableBox& grid, bool editable);
};

class MasseColumn : public TypedNumericColumn {
public:
    MasseColumn(int headingId, tkl::owl::TTableBox& grid, bool editable);
};

class ProfilnummerColumn : public TypedNumericColumn {
public:
    ProfilnummerColumn(int headingId, tkl::owl::TTableBox& grid, bool editable);
    ProfilnummerColumn(tkl::owl::TTableBox& grid, bool editable);  // "Profilnr."
};

class StigningColumn : public TypedNumericColumn {
public:
    StigningColumn(tkl::owl::TTableBox& grid, bool editable);  // "Stigning" (‰)
};

class VertikalRadiusColumn : public TypedNumericColumn {
public:
    VertikalRadiusColumn(tkl::owl::TTableBox& grid, bool editable);  // "Radius"
};
