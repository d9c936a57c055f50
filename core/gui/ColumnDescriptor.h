#pragma once
// Column descriptors: a table view describes each of its columns once, in one
// table in column order (heading id, unit, number format, getter, setter), and
// TabellViewBase walks that table to make the columns, write the cells, tell which
// cells can be edited and hand edited texts on. Adding a column is one more entry;
// no other code counts columns.
//
// A descriptor's functions take the row only: a view builds its table in its
// constructor, and they reach the view's document through the view.

#include "core/psl/RoadRange.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>

// How a column writes its values.
struct ColumnFormat {
    enum class Kind { Typed, Fixed, Text };

    Kind kind = Kind::Text;
    // Typed: the number format of a quantity (a TallFormatType), read from the
    // program's settings each time the columns are made.
    unsigned formatKind = 0;
    // Fixed: the width in characters; Text: the width in pixels.
    int width = 0;
    // Fixed: the number of decimals.
    int decimals = 0;
    // Text: drawn centred rather than left aligned (short answers such as "Ja").
    bool centred = false;
    // Numbers: the quantity whose range typed values keep. Typed: the one the
    // number format stands for unless given; Fixed: none only in a column that
    // shows computed values and takes none.
    std::optional<PSL::RoadQuantity> quantity{};

    // Numbers in the number format of a quantity (Profilnummer, Hoeyde, ...).
    static ColumnFormat Typed(unsigned formatKind) { return {Kind::Typed, formatKind, 0, 0, false, {}}; }
    // Numbers in the number format of a kind, of another quantity.
    static ColumnFormat Typed(unsigned formatKind, PSL::RoadQuantity quantity) {
        return {Kind::Typed, formatKind, 0, 0, false, quantity};
    }
    // Numbers of a quantity with a width and decimals of their own.
    static ColumnFormat Fixed(int widthChars, int decimals, PSL::RoadQuantity quantity) {
        return {Kind::Fixed, 0, widthChars, decimals, false, quantity};
    }
    // Computed numbers with a width and decimals of their own, in a column that
    // takes none (angles in degrees).
    static ColumnFormat Shown(int widthChars, int decimals) {
        return {Kind::Fixed, 0, widthChars, decimals, false, {}};
    }
    // Text, left aligned.
    static ColumnFormat Text(int pixels) { return {Kind::Text, 0, pixels, 0, false, {}}; }
    // Text, centred.
    static ColumnFormat CentredText(int pixels) { return {Kind::Text, 0, pixels, 0, true, {}}; }

    bool IsNumeric() const { return kind != Kind::Text; }
};

// What a getter gives for a cell: nothing (the view's empty-cell text), a number
// (written with the column's decimals) or a text.
using CellValue = std::variant<std::monostate, double, std::string>;

// An edited cell as its setter gets it: the typed text and, in a number column,
// the number read from it, rounded to the column's decimals. The number is missing
// only where a blank cell means "none" (blankClears); any other text that is no
// number never reaches the setter.
struct CellInput {
    std::string text;
    std::optional<double> number;
};

struct ColumnDescriptor {
    // The heading's string id (0: no heading).
    int heading = 0;
    // The unit shown under the heading (a number column puts it in brackets), as
    // text or as a string id read when the columns are made.
    std::string unit{};
    int unitId = 0;
    ColumnFormat format{};
    std::function<CellValue(unsigned row)> get{};
    // Applies an edited cell to its row, as one undoable command; it shows its own
    // refusals. A column without a setter only shows values (computed ones).
    std::function<void(unsigned row, const CellInput& input)> set{};
    // In a column with a setter: the rows whose cell can be edited (none: all).
    std::function<bool(unsigned row)> editableRow{};
    // In a number column: a blank cell reaches the setter without a number
    // instead of being refused as no number.
    bool blankClears = false;

    bool IsEditable() const { return static_cast<bool>(set); }
};
