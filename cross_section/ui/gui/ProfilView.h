#pragma once
// The viewers of the station table: a station navigator over one shown window of a
// cross-section, which the user steps through the table with.
//
//   ProfilView         the viewer as a view of the station table: the stations, the
//                      shown cross-section, what the table's changes do to it.
//   GrafiskProfilView  shows the graphic cross-section window (TverrprofilView) and
//                      keeps its window properties ("TPES") from one cross-section
//                      to the next, also when the shown one is deleted; window
//                      arrangements store and restore them.
//   ProfilDataView     shows the data view of the cross-section's surfaces
//                      (TverrprofilDataView).
//
// Moving to another cross-section gives the shown window the new document, so the
// graphic window keeps its zoom and the data view its surface; a window is made
// only when none is shown.

#include "core/registration/ViewClassNames.h"
#include "cross_section/ui/window/TverrprofilVinduEgenskaper.h"
#include "platform/Document.h"
#include "ui/gui/window/ProfilnummerNavigasjon.h"

#include <QPoint>

#include <memory>
#include <string>
#include <vector>

class Profilinndeling;
class Tverrprofil;
class TverrprofilView;
class TverrprofilDataView;

class ProfilView : public ProfilnummerNavigasjon::Fremviser, public platform::View {
public:
    static constexpr int kTittel = 3901;  // "Tverrprofil"

    ProfilView(Profilinndeling& tabell, QWidget* parent = nullptr);
    ~ProfilView() override;

    Profilinndeling& GiTabell() const { return *tabell_; }

    // The shown window as a view of its cross-section, and that cross-section; null
    // when none is shown (or its cross-section is gone).
    virtual platform::View* GiVistVisning() const = 0;
    Tverrprofil* GiVistTverrprofil() const;
    // Lets the shown window show another cross-section.
    virtual void SettDokument(Tverrprofil& t) = 0;
    // Shows t: the shown window moves to it when it shows another station; without a
    // shown window one is made. False when nothing changed or no window was made.
    bool VisTverrprofil(Tverrprofil& t);

    // Fremviser. GiVistProfilnummer without a shown window: std::runtime_error
    // "Fremviser er ikke aktiv!".
    double GiVistProfilnummer() const override;
    std::vector<double> GiProfilnumre() const override;
    void ProfilnummerValgt(double x) override;
    void SetupWindow() override;

    // The station table's notifications (120-125) and synchronisation.
    bool Notify(int event, platform::NotifyItem item) override;
    // The viewer's title is its shown window's, not the station table's.
    void SetDocTitle(const std::string&) override {}

protected:
    // Notification 121: cross-section i is about to be deleted; true when handled.
    virtual bool VnSkalSlettes(unsigned i);
    // Drops the shown window (its cross-section is being deleted or is gone).
    void FjernVindu();
    // The frame title: the shown window's, "Tverrprofil" before one is shown, empty
    // for an empty table.
    void OppdaterTittel();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The navigator set to the shown station, without telling anyone.
    void SettNavigator();

private:
    void ForeldetVindu();

    Profilinndeling* tabell_;
};

class GrafiskProfilView : public ProfilView {
public:
    static constexpr const char* kNavn = "GrafiskProfilView";
    // The name window arrangements and the view register know it by.
    static constexpr const char* kKlasse = view_class::kGrafiskProfilView;

    GrafiskProfilView(Profilinndeling& tabell, QWidget* parent = nullptr);
    ~GrafiskProfilView() override;

    // The defaults of a new viewer's window properties: scales 1:200, grid and
    // rulers on, a grey grid on paper every 10 mm with Arial labels, height
    // adjustment on; the stored standard preset, when there is one, instead.
    static void SettStandardEgenskaper(TverrprofilVinduEgenskaper& e);

    TverrprofilView* GiTverrprofilView() const;
    // The shown window's present properties, or the kept ones when none is shown.
    const TverrprofilVinduEgenskaper& GiEgenskaper() const;
    // Takes the properties (a window arrangement restored); a shown window gets a copy.
    void SettEgenskaper(const TverrprofilVinduEgenskaper& e);
    // Keeps the shown window's properties for the next window; true.
    bool BevarEgenskaper();
    // The shown window, or the first one made, opens on its cross-section's
    // construction (GrafiskVindu::Vindu::TilpassVedAapning); properties taken
    // before then (a restored arrangement) win.
    void TilpassVedAapning();

    platform::View* GiVistVisning() const override;
    void SettDokument(Tverrprofil& t) override;
    QWidget* LagVindu(double x) override;
    void VisHjelp() override;
    QSize sizeHint() const override { return {600, 350}; }

protected:
    bool VnSkalSlettes(unsigned i) override;

private:
    void GiVinduetEgenskaper();
    bool tilpassNesteVindu_ = false;

    std::unique_ptr<TverrprofilVinduEgenskaper> egenskaper_;
};

class ProfilDataView : public ProfilView {
public:
    static constexpr const char* kNavn = "ProfilDataView";
    // The name window arrangements and the view register know it by.
    static constexpr const char* kKlasse = view_class::kProfilDataView;

    ProfilDataView(Profilinndeling& tabell, QWidget* parent = nullptr);

    TverrprofilDataView* GiDataView() const;

    platform::View* GiVistVisning() const override;
    void SettDokument(Tverrprofil& t) override;
    QWidget* LagVindu(double x) override;
    void VisHjelp() override;
    QSize sizeHint() const override { return {260, 300}; }

private:
    // The start state of a new data view: surface, add dialog open, its position.
    int flate_ = 0;
    bool tilfoeyDlgAapen_ = false;
    QPoint tilfoeyDlgPosisjon_{0, 0};
};
