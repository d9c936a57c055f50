#pragma once
// ProfilinndelingView: the cross-section list, the table view of the project's
// station table. One row per cross-section: its station, the terrain height at the
// centre line and the depths of the mass-replacement bottom and the rock top below
// the terrain. The user adds cross-sections (one or a series, dialog 2301), changes
// a station, deletes one, types single heights and depths, copies one cell's value
// to the whole column ("Sett alle", one undoable step) and opens the data and the
// graphic view of the selected cross-section. Selecting a row tells the other
// windows its station; a station from another window selects the nearest row.

#include "core/gui/TabellView.h"
#include "core/registration/ViewClassNames.h"
#include "core/tables/TabellHandling.h"
#include "cross_section/model/documents/Tverrprofil.h"
#include "platform/gui/ActionTable.h"
#include "ui/window/Synkronisering.h"

#include <functional>
#include <string>
#include <vector>

class EnkeltTverrprofil;
class Profilinndeling;

namespace Action {
class Macro;
}

class ProfilinndelingView : public TabellViewT<Tverrprofil, TabellHandling::DynamicMemento<Tverrprofil>>,
                            public SyncWindow {
public:
    static constexpr const char* kNavn = "ProfilinndelingView";
    // The name window arrangements and the view register know it by.
    static constexpr const char* kKlasse = view_class::kProfilinndelingView;
    enum Kommando : int {
        CM_TILFOEY = 2302,
        CM_SLETT = 2303,
        CM_ENDRE = 2304,
        CM_SETTALLE = 2305,
        CM_VISDATA = 2306,
        CM_VISPROFIL = 2307,
    };
    static constexpr int kHjelp = 153;
    static constexpr int kSettAlleSpoersmaal = 2320;

    ProfilinndelingView(Profilinndeling& tabell, QWidget* parent = nullptr);

    Profilinndeling& GiProfilinndeling() const { return *profilinndeling_; }
    // Menu 2300 and its keys; with a view, bound to its handlers.
    static platform::ActionTable Handlinger(ProfilinndelingView* view = nullptr);

    void CreateColumns() override;
    std::string GetCellText(int row, int column) const override;
    bool IsCellEditable(int row, int column) const override;
    void SetCellText(int row, int column, const std::string& text) override;
    QWidget* LagTilfoeyDlg() override;
    void EndreRad(int row) override;
    bool SlettRad(int row) override;
    bool Notify(int event, platform::NotifyItem item) override;
    void SetupWindow() override;
    void CurrentCellChanged() override;
    QSize sizeHint() const override { return {300, 300}; }

    // "Sett alle": the selected cell's value to every other row of its column, as
    // one undoable step, its progress in the status bar row by row; a failing row
    // undoes the rows done and is shown, a cancel (Escape) undoes them quietly. Only
    // rows whose value changes are set; rows whose surface is a line of points (from
    // the map or measured) keep theirs. When no row would change, the user is told
    // why instead of asked, and nothing is recorded or marked changed.
    void CmSettAlle();
    void CeSettAlle(platform::CommandEnabler& ce) const;
    void CmVisVisning(const std::string& klassenavn);

    // SyncWindow
    bool Svar(SyncInfo& info) override;
    void Motta(const SyncInfo& info) override;
    void Synkroniser() override;

    bool ErSletting() const { return sletter_; }

private:
    // The rows "Sett alle" would change, and how many cannot take a single value.
    struct SettAlleRader {
        std::vector<unsigned> rader;
        int fraKartet = 0;
        int fraMaaling = 0;
    };
    // A text that is no number throws.
    SettAlleRader RaderSomEndres(int kilde, int kolonne, const std::string& tekst) const;
    EnkeltTverrprofil* Rad(int row) const;
    void VisFeil(const std::string& tekst);
    void KjoerMedFremdrift(Action::Macro& makro);

    Profilinndeling* profilinndeling_;
    bool sletter_ = false;
    int sendtRad_ = -1;
};
