#pragma once
// ParameterListeView: the 79 road parameters of the typical section at one
// station, a row each, with the left and the right value side by side. A value set
// at this station is drawn in bold, a value that varies along the road (two or more
// points elsewhere) in italics. Typing a value sets it at the station through an
// undoable command; where the parameter has a single point elsewhere, the user is
// first asked (while the option "AdvarselNormalprofilVariasjon" is on) whether to
// add a variation or overwrite that point. Clearing a cell deletes the value set at
// the station. The menu opens the variation of the current parameter, starts a new
// typical section, imports, exports, cleans up and sets the construction extent.
//
// Columns 0 ("Parameter") and 3 ("Enhet") count as the left side wherever a side
// is needed.

#include "core/gui/TypedColumns.h"
#include "platform/Document.h"
#include "platform/gui/ActionTable.h"
#include "toolkit/controls/TableBox.h"
#include "toolkit/controls/WindowUtilities.h"
#include "typical_section/model/Normalprofil.h"
#include "ui/window/Synkronisering.h"

#include <QFont>

#include <string>

class ParameterListeView : public tkl::owl::TTableBox,
                           public tkl::owl::TWindowUtilities,
                           public platform::View,
                           public SyncWindow,
                           public TypedCellGrid {
public:
    static constexpr int CM_SLETTVERDI = 5314;
    static constexpr int CM_VISDATA = 5304;
    static constexpr int CM_NY = 5320;
    static constexpr int CM_AAPNE = 5321;
    static constexpr int CM_LAGRE = 5322;
    static constexpr int CM_OPPRYDDING = 5323;
    static constexpr int CM_UTSTREKNING = 5307;
    // The application's typical-section import and export.
    static constexpr int CM_IMPORTNORMALPROFIL = 214;
    static constexpr int CM_EKSPORTNORMALPROFIL = 223;
    static constexpr int kHjelp = 1450;
    static constexpr int kAntallRader = 79;
    static constexpr const char* kNavn = "ParameterListeView";
    // The settings of the question before a variation is added.
    static constexpr int kAlternativer = 6730;                     // "Alternativer"
    static constexpr int kAdvarselNormalprofilVariasjon = 18168;  // its key

    ParameterListeView(Normalprofil& dokument, QWidget* parent = nullptr);
    ~ParameterListeView() override;

    // Menu 5302 "&Parameter" and its keys; with a view, bound to its handlers.
    static platform::ActionTable Handlinger(ParameterListeView* view = nullptr);

    Normalprofil& GiNormalprofil() const { return *dokument_; }
    double GiProfilnummer() const { return profilnummer_; }
    // Shows the values at another station (repainted at once).
    void SettProfilnummer(double profilnummer);
    // The side a column stands for: 1 in column 2, else 0.
    static int SideForKolonne(int column) { return column == 2 ? 1 : 0; }
    // Whether the question before a variation is asked.
    static bool AdvarselPaa();

    void SetupWindow() override;
    void CreateColumns() override;
    std::string GetCellText(int row, int column) const override;
    void SetCellText(int row, int column, const std::string& text) override;
    // A value cell keeps the range of its row's parameter (VegParameterOmfang): a
    // width, crossfall, slope, kind or offset.
    std::optional<PSL::RoadQuantity> CellQuantityAt(int row, int column) const override;
    QFont GetCellFont(int row, int column) const override;
    void CurrentCellChanged() override;
    bool OnKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    QSize sizeHint() const override { return {380, 300}; }

    bool Notify(int event, platform::NotifyItem item) override;

    // The commands of the menu.
    void CmSlettVerdi();
    void CeSlettVerdi(platform::CommandEnabler& ce) const;
    void CmVisData();
    void CeVisData(platform::CommandEnabler& ce) const;
    void CmNy();
    void CmAapne();
    void CmLagre();
    void CmOpprydding();
    void CmUtstrekning();

    // Synchronisation by parameter and side.
    bool Svar(SyncInfo& info) override;
    void Motta(const SyncInfo& info) override;
    void Synkroniser() override;

protected:
    // The viewer that shows the list is frozen and thawed with it.
    void FrysEndret() override;

private:
    // The parameter of the current cell and its side; false without a row.
    bool GjeldendeCelle(int& rad, int& side) const;
    // Deletes the value set at the station, if one is.
    void SlettVerdi(int rad, int side);
    // Runs a command of the typical section; a refusal is shown ("Parameteren kunne
    // ikke endres.", stop icon) and the typical section stays as it was.
    template <class F>
    void KjoerKommando(F kommando);
    void VisEndringsfeil();
    // Posts a command to the parent window, where the application receives it.
    void PostTilForelder(int id);

    Normalprofil* dokument_;
    double profilnummer_ = 0.0;
};
