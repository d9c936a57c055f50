#pragma once
// Table columns of the quantities the program's tables show: each is a numeric
// column with its heading, its unit and the width and decimals of its quantity's
// number format, read once when the column is made. A view makes its columns in
// CreateColumns, so a changed number format shows after the view rebuilds them
// (TabellViewBase::Oppdater).

#include "core/psl/RoadRange.h"
#include "toolkit/controls/TableBox.h"

#include <functional>
#include <optional>
#include <string>

class QWidget;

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

// A numeric column of one kind of number, right aligned: it keeps the range of its
// quantity (PSL::RoadRangeOf) for every number typed into its cells. A number
// column of the program's grids without a quantity is a defect.
class TypedNumericColumn : public NumericColumn {
public:
    // In the number format of a kind (TallFormatType), of the quantity the format
    // stands for.
    TypedNumericColumn(const std::string& heading, const std::string& unit, unsigned formatKind,
                       tkl::owl::TTableBox& grid, bool editable);
    // In the number format of a kind, of another quantity (a culvert's length shown
    // as distances are, but never below 0).
    TypedNumericColumn(const std::string& heading, const std::string& unit, unsigned formatKind,
                       PSL::RoadQuantity quantity, tkl::owl::TTableBox& grid, bool editable);
    // With a width in characters and decimals of its own (a whole quantity shows no
    // decimals whatever it is given).
    TypedNumericColumn(const std::string& heading, const std::string& unit, int widthChars, int decimals,
                       PSL::RoadQuantity quantity, tkl::owl::TTableBox& grid, bool editable);

    // The number format kind, where the column has one.
    std::optional<unsigned> FormatKind() const { return formatKind_; }
    PSL::RoadQuantity Quantity() const { return quantity_; }
    // Whether only whole numbers are values of its quantity (a dimension in mm).
    bool IsWhole() const { return PSL::RoadRangeOf(quantity_).whole; }

private:
    std::optional<unsigned> formatKind_;
    PSL::RoadQuantity quantity_;
};

// The quantity a column's numbers are of: nothing for a text column and for a
// number column without one.
std::optional<PSL::RoadQuantity> CellQuantity(const tkl::owl::TTableBox::Column* column);

// A number typed for a quantity: a whole quantity's text is read wide
// (PSL::ParseWholeNumber), so that a number too large for its field is refused by
// its range rather than wrapped, and a text that is a number but not a whole one is
// given as it is for its range to refuse; any other reads with `parse` and rounds to
// `decimals` when given. Nothing for a text that is no number.
std::optional<double> ReadTypedNumber(const std::string& text, bool whole, std::optional<int> decimals,
                                      const std::function<std::optional<double>(const std::string&)>& parse);

// A number typed into a cell of the column, read as the column reads numbers
// (ReadTypedNumber, with the column's quantity and decimals).
std::optional<double> ReadCellNumber(const tkl::owl::TTableBox::Column* column, const std::string& text,
                                     const std::function<std::optional<double>(const std::string&)>& parse);

// Whether a number typed for a quantity may be taken: a value outside the
// quantity's range is refused in its words ("Verdikontroll"), a value inside it but
// outside what a road usually has is asked about once (Ja/Nei, "Nei" first).
// True when it is taken. The boxes are owned by `owner`; `caption` replaces
// "Verdikontroll" where a view has a caption of its own for a refused value; a
// refusal quotes `typed`, the text the value was read from, where it is given. The
// question keeps the caption every unusual-value question has: a view's caption
// for an error would tell the user something went wrong.
bool TakeTypedValue(QWidget* owner, PSL::RoadQuantity quantity, double value, const std::string& caption = {},
                    const std::string& typed = {});
// The same for a cell of a column; a column without a quantity takes every number.
bool TakeCellValue(QWidget* owner, const tkl::owl::TTableBox::Column* column, double value,
                   const std::string& caption = {}, const std::string& typed = {});

// A grid whose number cells each keep the range of a quantity. Most grids take it
// from the cell's column; a grid whose rows are of different kinds (the typical
// section's parameters) from the row.
class TypedCellGrid {
public:
    virtual ~TypedCellGrid() = default;
    // The quantity of a cell; nothing for a text cell, and for a number cell
    // without one (a defect where the cell can be edited).
    virtual std::optional<PSL::RoadQuantity> CellQuantityAt(int row, int column) const = 0;
};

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
