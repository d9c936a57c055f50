#pragma once
// VariabelView: the points of a station-dependent variable as a table of station
// and value, each editable in place. Points are added in a modeless dialog, changed
// in a modal one and deleted from the menu or the keys; every change is an undoable
// command. The view follows the synchronised station (the row whose station is
// nearest) and tells the other windows the station of the row the user selects.
//
// The typical-section parameter view moves one of these from parameter to
// parameter (SettVariabel) instead of making a new one each time.

#include "core/gui/TabellView.h"
#include "core/variables/VariabelDoc.h"
#include "platform/gui/ActionTable.h"
#include "typical_section/commands/VariabelPunktKommandoer.h"
#include "ui/window/Synkronisering.h"

#include <optional>

class VariabelView : public TabellViewT<VariabelPunkt, VariabelPunktMemento>, public SyncWindow {
public:
    static constexpr int CM_TILFOEY = 2400;
    static constexpr int CM_SLETT = 2401;
    static constexpr int CM_ENDRE = 2402;
    static constexpr int kHjelp = 1445;
    static constexpr const char* kNavn = "VariabelView";

    // `hjelp` 0 means 1445; the value column is `bredde` characters wide with
    // `desimaler` decimals.
    VariabelView(VariabelDoc& dokument, QWidget* parent = nullptr, int hjelp = 0, int bredde = 10,
                 int desimaler = 3);

    // Menu 2400 "&Variabel" and its keys; with a view, bound to its handlers.
    static platform::ActionTable Handlinger(VariabelView* view = nullptr);

    VariabelDoc& GiVariabel() const { return *variabel_; }
    // Shows another variable: columns (its unit) and rows are made anew.
    void SettVariabel(VariabelDoc& dokument);

    void CreateColumns() override;
    std::string GetCellText(int row, int column) const override;
    bool IsCellEditable(int row, int column) const override;
    void SetCellText(int row, int column, const std::string& text) override;
    QWidget* LagTilfoeyDlg() override;
    void EndreRad(int row) override;
    // Runs the delete command; a refusal is swallowed and the row stays.
    bool SlettRad(int row) override;
    bool Notify(int event, platform::NotifyItem item) override;
    QSize sizeHint() const override { return {360, 250}; }

    // Synchronisation by station.
    bool Svar(SyncInfo& info) override;
    void Motta(const SyncInfo& info) override;
    // The row whose station is nearest to `profilnummer` (a later row must be
    // strictly nearer); -1 for an empty table.
    int NaermesteRad(double profilnummer) const;

    void CurrentCellChanged() override;

protected:
    // The add dialog opens centred over the point table: the table often fills its
    // window to the screen's edge, where a dialog beside it would leave the screen.
    QPoint TilfoeyHjoerne(const QWidget& dialog) const override;

private:
    VariabelDoc* variabel_;
    int bredde_;
    int desimaler_;
    int sisteRad_ = -1;
};
