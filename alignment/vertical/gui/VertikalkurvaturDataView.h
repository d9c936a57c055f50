#pragma once
// VertikalkurvaturDataView: the VPI table. One row per VPI: station, elevation and
// radius as stored, the gradient to the next VPI (per mille) and the two curve
// points. Typing over a cell runs the command that gives the typed value (a
// changed VPI, radius or gradient, or the radius that puts the curve point
// there); a refusal is explained by column. Rows are read from the document when
// drawn; a change redraws the neighbour rows too, whose gradient and curve points
// depend on it. A VPI station typed outside the road is taken with a warning. The
// header shows the units. The view follows the synchronised stations.

#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "core/gui/TabellView.h"
#include "platform/gui/ActionTable.h"
#include "ui/window/Synkronisering.h"

#include <optional>

class VertikalkurvaturDataView : public TabellViewT<Vinkelpunkt>, public SyncWindow {
public:
    static constexpr int CM_ENDRE = 1600;
    static constexpr int CM_SLETT = 1601;
    static constexpr int CM_TILFOEY = 1602;
    static constexpr int kHjelp = 188;
    static constexpr const char* kNavn = "VertikalkurvaturDataView";

    VertikalkurvaturDataView(Vertikalkurvatur& dokument, QWidget* parent = nullptr);

    Vertikalkurvatur& GiKurvatur() const { return *kurvatur_; }
    // Menu 1600 and its keys; with a view, bound to its handlers.
    static platform::ActionTable Handlinger(VertikalkurvaturDataView* view = nullptr);

    QWidget* LagTilfoeyDlg() override;
    void EndreRad(int row) override;
    bool SlettRad(int row) override;
    bool Notify(int event, platform::NotifyItem item) override;
    void SetupWindow() override;
    QSize sizeHint() const override { return {425, 250}; }

    // Synchronisation: the station this view stands on, a station received, and
    // the resynchronisation command.
    bool Svar(SyncInfo& info) override;
    void Motta(const SyncInfo& info) override;
    void Synkroniser() override;
    std::optional<double> GiProfilnummer() const;

    void CurrentCellChanged() override;

    // A VPI typed before the road's start or past its end (the horizontal
    // alignment's) is kept, with a warning that names both stations.
    void VarsleUtenforVegen(double x);

private:
    std::vector<ColumnDescriptor> Kolonner();
    void TegnRad(int row);

    Vertikalkurvatur* kurvatur_;
};
