#pragma once
// KostnaderView: a small calculator over the project's total theoretical
// quantities (no correction factors). One row per cost category with its quantity,
// unit, a unit price the user types in and the price, and a total row with the sum
// of the prices under "Pris".
//
// The unit prices are the user's own: one table shared by every cost view of every
// project (a price typed in one view shows in all of them), kept in the per-user
// settings file (section "Kostnader", one key per row named as its category) so
// that they last from one run to the next. (A "Total" key, which older runs wrote
// for a factor on the total row, is read but no longer used.) They are
// read the first time they are needed in a run and written as each is typed.

#include "core/gui/TypedColumns.h"
#include "core/registration/ViewClassNames.h"
#include "cross_section/model/road_profile/Massebalanse.h"
#include "platform/Document.h"
#include "toolkit/controls/TableBox.h"

#include <array>
#include <optional>
#include <string>

class Parsell;

class KostnaderView : public tkl::owl::TTableBox, public platform::View, public TypedCellGrid {
public:
    static constexpr const char* kNavn = "KostnaderView";
    static constexpr const char* kKlasse = view_class::kKostnaderView;
    // F1 shows the quantities page, which describes the cost view too.
    static constexpr int kHjelp = 141;
    // Rows 0-19 are the categories, row 20 the total.
    static constexpr int kAntallRader = 21;
    static constexpr int kTotal = 20;

    explicit KostnaderView(Parsell& prosjekt, QWidget* parent = nullptr);
    ~KostnaderView() override;

    // The unit prices (entry 20, of the total row, is not used): those of the settings file,
    // read when first asked for (and again when the settings file is another one);
    // 0 for a row the file has no valid price for.
    static const std::array<double, kAntallRader>& Enhetspriser();
    // Sets a row's unit price for every cost view and writes it to the settings
    // file. False when the file cannot be written: the price holds for this run and
    // the caller tells the user.
    static bool SettEnhetspris(int row, double pris);

    // Grid.
    void SetupWindow() override;
    void CreateColumns() override;
    std::string GetCellText(int row, int column) const override;
    // Only a unit price (column 3) is taken; every cost view is redrawn. A price
    // that cannot be saved is reported.
    void SetCellText(int row, int column, const std::string& text) override;
    bool IsCellEditable(int row, int column) const override;
    // The quantity of the cell's column: amounts and prices.
    std::optional<PSL::RoadQuantity> CellQuantityAt(int row, int column) const override;

    void DrawRow(QPainter& painter, int row, const QRect& rect, unsigned itemState) override;

    // Document notifications: 256 redraws with the current totals.
    bool Notify(int event, platform::NotifyItem item) override;
    // The caption is the view's own ("Kostnader").
    void SetDocTitle(const std::string&) override {}

private:
    bool ErAapen() const;
    // The quantity of a category row (none for the total row), and the price of a
    // row: quantity x unit price, of the total row the sum of the prices of rows
    // 0-19. None while the totals cannot be computed (during painting).
    std::optional<double> Mengde(int row) const;
    std::optional<double> Pris(int row) const;
    // The project's totals, computed outside painting: the calculation reports its
    // progress, and the frame lets the event loop turn at each step.
    const Massebalanse::Mengder* Totaler() const;

    Parsell* prosjekt_;
    mutable std::optional<Massebalanse::Mengder> totaler_;
    mutable bool tegner_ = false;
    mutable bool beregningVenter_ = false;
};
