#pragma once
// HorisontalkurvaturDataView: the table window of the horizontal alignment, one row
// per element and ten columns (kind, stations, radii, clothoid parameter, start
// and end point with X = north and Y = east). Cells are edited in place where the
// element's kind has the value; every change, calculation and deletion is an
// undoable command on the global history, so the view only follows the document.
//
// The view takes part in window synchronisation: moving the current cell announces
// the station of that cell (from-station on the start side, to-station on the end
// side, the middle for the kind and the clothoid parameter), and a station
// announced elsewhere selects the row of the element that reaches it.

#include "alignment/horizontal/commands/HorisontalkurvaturHandling.h"
#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/gui/TabellView.h"
#include "core/registration/ViewClassNames.h"
#include "platform/gui/ActionTable.h"
#include "ui/window/Synkronisering.h"

#include <functional>

struct ProfilnummerBeregningData;
struct KoordinatBeregningData;

class HorisontalkurvaturDataView
    : public TabellViewT<hkurv::Element, HorisontalkurvaturHandling::ElementMemento>,
      public SyncWindow {
public:
    // The view's name in the view factory.
    static constexpr const char* kNavn = "HorisontalkurvaturDataView";
    // The name window arrangements and the view register know it by.
    static constexpr const char* kKlasse = view_class::kHorisontalkurvaturDataView;
    static constexpr int kHjelp = 109;

    static constexpr int CM_ENDRE = 3800;
    static constexpr int CM_SLETT = 3802;
    static constexpr int CM_TILFOEY = 3803;
    static constexpr int CM_KOORDINATER = 3805;
    static constexpr int CM_PROFILNUMMER = 3807;
    static constexpr int CM_DATAKONTROLL = 3808;
    static constexpr int CM_SIRKELBUE = 3809;

    explicit HorisontalkurvaturDataView(Horisontalkurvatur& dokument, QWidget* parent = nullptr);
    ~HorisontalkurvaturDataView() override;

    Horisontalkurvatur& GiHorisontalkurvatur() const { return *hk_; }
    const platform::ActionTable& Handlinger() const { return handlinger_; }
    // The menu 3800 as laid out.
    static platform::MenuDescription Meny();

    // Grid.
    void CurrentCellChanged() override;

    // Table view.
    QWidget* LagTilfoeyDlg() override;
    void EndreRad(int row) override { AapneEndreDlg(row); }
    bool AapneEndreDlg(int row);
    // Fails silently (false) when the command throws.
    bool SlettRad(int row) override;
    void SetupWindow() override;
    bool Notify(int event, platform::NotifyItem item) override;

    // Synchronisation.
    void Synkroniser() override;
    bool Svar(SyncInfo& info) override;
    void Motta(const SyncInfo& info) override;

    // Commands. 3803 opens the add dialog at the current cell (one at a time).
    void CmTilfoeyVedCelle();
    void CmBeregnSirkelbue();
    void CmBeregnProfilnummer();
    void CmBeregnKoordinater();
    void CmDatakontroll();
    void CeHarElementer(platform::CommandEnabler& ce) const;

    // The text of the data control's box for the alignment as it stands.
    static std::string DatakontrollTekst(const Horisontalkurvatur& hk);

protected:
    // A cell reads a blank as 0; text that is no number is refused like a value the
    // alignment cannot take.
    std::optional<double> ParseCellNumber(const std::string& text) const override;
    void RefuseCellText(int row, int column) override;

private:
    std::vector<ColumnDescriptor> Kolonner();
    void VisEndringsfeil();
    void VisEndringsfeil(const std::string& tekst);
    void VisBeregningsfeil(const std::exception& e);

    Horisontalkurvatur* hk_;
    platform::ActionTable handlinger_;
};

// What the application's view factory and "Vis/Horisontalkurvatur" call: the table already
// open on the alignment (null when none), and opening or activating it. A new view
// is handed to `vis` (the shell wraps it in its MDI child and shows it); an open
// one is brought to the front instead.
HorisontalkurvaturDataView* FinnHorisontalkurvaturDataView(Horisontalkurvatur& dokument);
HorisontalkurvaturDataView* AapneHorisontalkurvaturDataView(Horisontalkurvatur& dokument,
                                                            const std::function<void(QWidget*)>& vis);
