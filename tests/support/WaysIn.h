#pragma once
// The kinds a stored value comes in by, found from the program's own readers, fields
// and cells: how its reader checks it (heard through PSL::RoadValueReadWatch, in the
// kind's unit), which kind the number field of its dialog keeps and which kind the cell
// of its table keeps, each with the value it shows. A test fills an object with values
// that are all different, reads it, shows it, and compares: every value a field or a
// cell shows must be read by a check of the same kind, in the same unit.

#include "core/action/Command.h"
#include "core/action/History.h"
#include "core/gui/NumberFieldKinds.h"
#include "core/gui/TabellView.h"
#include "core/gui/TypedColumns.h"
#include "core/persistent/Master.h"
#include "core/psl/RoadRange.h"
#include "tests/support/PslText.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/NumberFields.h"
#include "toolkit/controls/TableBox.h"
#include "toolkit/util/TypedNumber.h"
#include "ui/gui/dialog/StandardDialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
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

// A kind as its words and its range: two kinds with the same words (a print's scale
// and a window's) are told apart by what they hold.
inline std::string KindWords(PSL::RoadQuantity quantity) {
    return std::string(PSL::RoadRangeOf(quantity).one) + " " + PSL::RoadRangeText(quantity);
}

// Every kind of the table of ranges.
inline std::vector<PSL::RoadQuantity> AllQuantities() {
    std::vector<PSL::RoadQuantity> all;
    for (int i = 0;; ++i) {
        const auto q = static_cast<PSL::RoadQuantity>(i);
        if (PSL::RoadRangeOf(q).quantity != q) break;
        all.push_back(q);
    }
    return all;
}

// The kind a field keeps, found as the kind whose field kind (RoadFieldKind) has its
// words and its ends; a scale typed as the n of "1:n" (ScaleDenominatorKind) is that
// scale's kind with `denominator` set. Nothing for a field of no kind of the table.
inline std::optional<PSL::RoadQuantity> FieldQuantity(const tkl::owl::TFloatEdit::Kind& kind, bool& denominator) {
    for (const PSL::RoadQuantity q : AllQuantities()) {
        const tkl::owl::TFloatEdit::Kind road = RoadFieldKind(q);
        if (road.name == kind.name && road.smallest == kind.smallest && road.largest == kind.largest) {
            denominator = false;
            return q;
        }
        if (q != PSL::RoadQuantity::Scale && q != PSL::RoadQuantity::WindowScale) continue;
        const tkl::owl::TFloatEdit::Kind scale = ScaleDenominatorKind(q);
        if (scale.name == kind.name && scale.smallest == kind.smallest && scale.largest == kind.largest) {
            denominator = true;
            return q;
        }
    }
    return std::nullopt;
}

// Every check `read` makes, as ways in named `where`.
inline std::vector<WayIn> Read(const std::string& where, const std::function<void()>& read) {
    std::vector<WayIn> heard;
    PSL::RoadValueReadWatch watch([&](PSL::RoadQuantity q, double v) { heard.push_back({where, KindWords(q), v}); });
    read();
    return heard;
}

// The number a cell shows, before the unit some cells write after it ("100.25 moh").
inline std::optional<double> ShownNumber(const std::string& text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return std::nullopt;
    const std::size_t end = text.find(' ', start);
    return tkl::ParseTypedDecimal(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

inline double Near(int decimals) { return 0.5 * std::pow(10.0, -decimals) + 1e-9; }

// The number fields inside `dialog` that hold a number: their kind and value.
inline std::vector<WayIn> Fields(const QWidget* dialog) {
    std::vector<WayIn> ways;
    for (const tkl::owl::TFloatEdit* field : dialog->findChildren<tkl::owl::TFloatEdit*>()) {
        const std::optional<double> value = tkl::ParseTypedDecimal(platform::fromQt(field->text()));
        if (!value) continue;
        const std::string where = "felt \"" + tkl::owl::FieldName(field) + "\"";
        bool denominator = false;
        const std::optional<PSL::RoadQuantity> q = field->HasKind() ? FieldQuantity(field->GetKind(), denominator)
                                                                    : std::nullopt;
        if (!q) {
            ways.push_back({where, field->HasKind() ? field->GetKind().name + " (ikke fra tabellen)" : "(ingen)",
                            *value, Near(field->Decimals())});
        } else if (denominator) {
            // 1:n is the scale 1/n; n is shown to half its last decimal.
            const double n = *value;
            ways.push_back({where, KindWords(*q), 1.0 / n, Near(field->Decimals()) / (n * n) + 1e-12});
        } else {
            ways.push_back({where, KindWords(*q), *value, Near(field->Decimals())});
        }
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
        const std::optional<double> value = ShownNumber(grid.GetCellText(row, c));
        if (!value) continue;
        const std::optional<PSL::RoadQuantity> quantity = typed ? typed->CellQuantityAt(row, c) : CellQuantity(column);
        ways.push_back({"celle \"" + column->GetHeading() + "\"", quantity ? KindWords(*quantity) : "(ingen)",
                        *value, Near(column->GetDecimals())});
    }
    return ways;
}

// Each value shown that no check reads in its unit, or that a check of another kind
// reads: "felt "Fall" viser 12.5 som promilleverdien; filen leser den som stigningen".
// A value read exactly as shown is the one the field shows: another read only as
// near as the field's decimals (a scale beside a field of whole millimetres) is not
// taken for it.
inline std::vector<std::string> Disagreements(const std::vector<WayIn>& read, const std::vector<WayIn>& shown) {
    std::vector<std::string> found;
    for (const WayIn& s : shown) {
        std::vector<const WayIn*> same, exact;
        for (const WayIn& r : read) {
            if (std::fabs(r.value - s.value) <= s.near) same.push_back(&r);
            if (std::fabs(r.value - s.value) <= 1e-9 * std::max(1.0, std::fabs(s.value))) exact.push_back(&r);
        }
        if (!exact.empty()) same = exact;
        const std::string says = s.where + " viser " + std::to_string(s.value) + " som " + s.kind;
        if (same.empty()) {
            found.push_back(says + "; " + (read.empty() ? std::string("ingenting") : read.front().where) +
                            " leser den ikke slik");
            continue;
        }
        for (const WayIn* r : same)
            if (r->kind != s.kind) found.push_back(says + "; " + r->where + " leser den som " + r->kind);
    }
    return found;
}

// Every row's editable number cells.
inline std::vector<WayIn> AllCells(const tkl::owl::TTableBox& grid) {
    std::vector<WayIn> ways;
    for (int r = 0; r < grid.GetList()->Count(); ++r) {
        std::vector<WayIn> row = Cells(grid, r);
        ways.insert(ways.end(), row.begin(), row.end());
    }
    return ways;
}

// The number fields of the modal dialog that `run` opens, which is then closed
// unchanged (Avbryt).
inline std::vector<WayIn> DialogFields(const std::function<void()>& run) {
    std::vector<WayIn> felt;
    bool opened = false;
    modaltest::VedNesteModal([&](QWidget* w) {
        opened = true;
        // A sheet fills each page when it is first shown.
        if (auto* sheet = dynamic_cast<StandardPropertySheet*>(w))
            for (int i = 0; i < sheet->PageCount(); ++i) {
                sheet->SelectPage(i);
                QCoreApplication::processEvents();
            }
        felt = Fields(w);
        static_cast<QDialog*>(w)->reject();
    });
    run();
    if (!opened) felt.push_back({"(ingen dialog)", "(ingen)", 0.0});
    return felt;
}

// The fields of the change dialog a table view opens for a row, as its own command
// ("Endre ...") opens it.
inline std::vector<WayIn> RowDialogFields(TabellViewBase& view, int row) {
    view.SetCurrentCell(row, 0);
    return DialogFields([&] { view.EndreRad(row); });
}

// What the command reads when it is written to the history and read back as a
// replay reads it, then done.
inline std::vector<WayIn> Replayed(const Action::Command& command) {
    const std::string text = testsupport::PslOf(command);
    return Read("kommandoen", [&] {
        auto back = Persistent::Master::Instance().Create(command.Tag());
        testsupport::ReadPslInto(*back, text);
        dynamic_cast<Action::Command&>(*back).Do();
    });
}

// Types every editable number cell's shown number back into it, as a user retyping
// it would: each change is a command of the global history.
inline void RetypeCells(tkl::owl::TTableBox& grid) {
    for (int r = 0; r < grid.GetList()->Count(); ++r)
        for (int c = 0; c < grid.GetColumnCount(); ++c) {
            if (!dynamic_cast<const tkl::owl::TTableBox::NumericColumn*>(grid.GetColumn(c)) ||
                !grid.IsCellEditable(r, c))
                continue;
            const std::string text = grid.GetCellText(r, c);
            if (!ShownNumber(text)) continue;
            grid.SetCellText(r, c, text.substr(0, text.find(' ', text.find_first_not_of(' '))));
        }
}

// What every command done in the global history reads, replayed.
inline std::vector<WayIn> ReplayedHistory() {
    std::vector<WayIn> all;
    Action::History* history = Action::GlobalHistory::Instance();
    for (std::size_t i = 0; i < history->Position(); ++i) {
        const std::vector<WayIn> read = Replayed(history->At(i));
        all.insert(all.end(), read.begin(), read.end());
    }
    return all;
}

// Adds a failure for every value shown that a check of another kind reads: for the
// commands a retyped value makes, where a value typed as it was may make none.
inline void ExpectSameKinds(const std::vector<WayIn>& read, const std::vector<WayIn>& shown) {
    EXPECT_FALSE(read.empty()) << "ingenting lest";
    for (const std::string& d : Disagreements(read, shown))
        if (d.find(" leser den som ") != std::string::npos) ADD_FAILURE() << d;
}

// Adds a failure for every disagreement, and for fewer ways shown than `least`.
inline void Expect(const std::vector<WayIn>& read, const std::vector<WayIn>& shown, std::size_t least) {
    EXPECT_GE(shown.size(), least) << "viste verdier";
    for (const std::string& d : Disagreements(read, shown)) ADD_FAILURE() << d;
}

}  // namespace waysin
