#pragma once
// StikkrenneView: the culvert table. One row per culvert: station, inlet height,
// length, dimension, slope in per mille and the outlet height computed from them (empty
// for a culvert without length); the header shows the units. Cells are edited in place,
// each edit one undoable command; a station another culvert has is refused with
// "Stikkrenne er allerede registrert i samme profilnummer!". The view sends the
// selected culvert's station to the other windows and follows theirs to the nearest
// culvert.

#include "core/gui/TabellView.h"
#include "core/registration/ViewClassNames.h"
#include "pipes/culverts/StikkrenneHandling.h"
#include "pipes/culverts/Stikkrenner.h"
#include "platform/gui/ActionTable.h"
#include "ui/gui/window/SyncWindowGui.h"
#include "ui/window/Synkronisering.h"

#include <optional>

class StikkrenneView : public TabellViewT<Stikkrenne, StikkrenneHandling::StikkrenneMemento>, public SyncWindow {
public:
    static constexpr int CM_TILFOEY = 6400;
    static constexpr int CM_SLETT = 6401;
    static constexpr int CM_ENDRE = 6402;
    static constexpr int kHjelp = 168;
    static constexpr const char* kNavn = "StikkrenneView";
    // The name window arrangements and the view register know it by.
    static constexpr const char* kKlasse = view_class::kStikkrenneView;

    explicit StikkrenneView(Stikkrenner& stikkrenner, QWidget* parent = nullptr);

    // Menu 6400 and its keys; with a view, bound to its handlers.
    static platform::ActionTable Handlinger(StikkrenneView* view = nullptr);

    QWidget* LagTilfoeyDlg() override;
    void EndreRad(int row) override;
    bool SlettRad(int row) override;
    bool Notify(int event, platform::NotifyItem item) override;
    void SetupWindow() override;
    QSize sizeHint() const override { return {400, 380}; }

    bool Svar(SyncInfo& info) override;
    void Motta(const SyncInfo& info) override;
    void Synkroniser() override;
    void CurrentCellChanged() override;

    // The row of the culvert nearest to station s (the earlier on a tie), or -1.
    int FinnNaermeste(double s) const;

private:
    std::vector<ColumnDescriptor> Kolonner();
    RadProfilnummer Stasjon() const;
    void VisFinnes();
    Stikkrenner* stikkrenner_;
};
