#pragma once
// The kinds a stored value comes in by, found from the program's own readers, fields
// and cells: how its reader checks it (heard through PSL::RoadValueReadWatch, in the
// kind's unit), which kind the number field of its dialog keeps and which kind the cell
// of its table keeps, each with the value it shows. A test fills an object with values
// that are all different, reads it, shows it, and compares: every value a field or a
// cell shows must be read by a check of the same kind, in the same unit.

#include "core/gui/TypedColumns.h"
#include "core/psl/RoadRange.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/NumberFields.h"
#include "toolkit/controls/TableBox.h"
#include "toolkit/util/TypedNumber.h"

#include <QWidget>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace waysin {

// One way in of one value: where (the file, a field's name, a column's heading),
// the kind's words (PSL::RoadRangeRow::one) and the value, and how near the value is
// shown (half a unit of its last decimal).
struct WayIn {
    std::string where;
    std::string kind;
    double value = 0.0;
    double near = 1e-9;
};

inline std::string KindWords(PSL::RoadQuantity quantity) { return PSL::RoadRangeOf(quantity).one; }

// Every check `read` makes, as ways in named `where`.
inline std::vector<WayIn> Read(const std::string& where, const std::function<void()>& read) {
    std::vector<WayIn> heard;
    PSL::RoadValueReadWatch watch([&](PSL::RoadQuantity q, double v) { heard.push_back({where, KindWords(q), v}); });
    read();
    return heard;
}

inline double Near(int decimals) { return 0.5 * std::pow(10.0, -decimals) + 1e-9; }

// The number fields inside `dialog` that hold a number: their kind and value.
inline std::vector<WayIn> Fields(const QWidget* dialog) {
    std::vector<WayIn> ways;
    for (const tkl::owl::TFloatEdit* field : dialog->findChildren<tkl::owl::TFloatEdit*>()) {
        const std::optional<double> value = tkl::ParseTypedDecimal(platform::fromQt(field->text()));
        if (!value) continue;
        ways.push_back({"felt \"" + tkl::owl::FieldName(field) + "\"", field->GetKind().name, *value,
                        Near(field->Decimals())});
    }
    return ways;
}

// The editable number cells of row `row` of a grid: their kind and value.
inline std::vector<WayIn> Cells(const tkl::owl::TTableBox& grid, int row) {
    std::vector<WayIn> ways;
    const auto* typed = dynamic_cast<const TypedCellGrid*>(&grid);
    for (int c = 0; c < grid.GetColumnCount(); ++c) {
        const auto* column = dynamic_cast<const tkl::owl::TTableBox::NumericColumn*>(grid.GetColumn(c));
        if (!column || !grid.IsCellEditable(row, c)) continue;
        const std::optional<double> value = tkl::ParseTypedDecimal(grid.GetCellText(row, c));
        if (!value) continue;
        const std::optional<PSL::RoadQuantity> quantity = typed ? typed->CellQuantityAt(row, c) : std::nullopt;
        ways.push_back({"celle \"" + column->GetHeading() + "\"", quantity ? KindWords(*quantity) : "(ingen)",
                        *value, Near(column->GetDecimals())});
    }
    return ways;
}

// Each value shown that no check reads in its unit, or that a check of another kind
// reads: "felt "Fall" viser 12.5 som promilleverdien; filen leser den som stigningen".
inline std::vector<std::string> Disagreements(const std::vector<WayIn>& read, const std::vector<WayIn>& shown) {
    std::vector<std::string> found;
    for (const WayIn& s : shown) {
        std::vector<const WayIn*> same;
        for (const WayIn& r : read)
            if (std::fabs(r.value - s.value) <= s.near) same.push_back(&r);
        const std::string says = s.where + " viser " + std::to_string(s.value) + " som " + s.kind;
        if (same.empty()) {
            found.push_back(says + "; ingen leser den slik");
            continue;
        }
        for (const WayIn* r : same)
            if (r->kind != s.kind) found.push_back(says + "; " + r->where + " leser den som " + r->kind);
    }
    return found;
}

}  // namespace waysin
