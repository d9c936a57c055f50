#pragma once
// Dialog 2301 "Tverrprofil" of the cross-section list: a station, the registration
// method of each surface and, for adding, a series of stations at a fixed spacing.
//
//   TverrprofilTilfoeyDlg  adds (modeless, stays open): one cross-section or a
//                          series station, station + spacing, ..., ending exactly
//                          at the last station, each through the history.
//   TverrprofilEndreDlg    changes the station of one cross-section (modal); the
//                          methods are shown but cannot be changed, and the series
//                          part is cut off the dialog.

#include "core/tables/TabellHandling.h"
#include "cross_section/model/documents/Tverrprofil.h"
#include "ui/gui/dialog/ElementDlg.h"

#include <string>

class EnkeltTverrprofil;
class Profilinndeling;
class QCheckBox;
class QComboBox;
class QGroupBox;
class StandardDialog;

namespace tkl::owl {
class TFloatEdit;
}

// The part both forms share: the controls, their check and what they write.
class TverrprofilDlg {
public:
    static constexpr int kDialog = 2301;
    enum Kontroll : int {
        kProfilnummer = 101,
        kAvstand = 102,
        kSerie = 103,
        kSisteProfilnummer = 104,
        kTerreng = 108,
        kMasseutskiftning = 109,
        kFjell = 110,
        kAvstandTekst = 122,
        kMetodeGruppe = 123,
        kSisteTekst = 124,
        kSisteEnhet = 126,
        kAvstandEnhet = 127,
    };
    // Message ids of the check.
    static constexpr int kSisteForLiten = 2314;
    static constexpr int kAvstandForLiten = 2315;
    static constexpr int kIkkeUnik = 2324;
    static constexpr int kVerdikontroll = 2325;
    static constexpr int kBekreft = 2322;
    static constexpr int kTilfoeyAntall = 2323;
    static constexpr int kUspesifisert = 2328;

    virtual ~TverrprofilDlg() = default;

    // The values after the check.
    double profilnummer = 0.0;
    bool serie = false;
    double sisteProfilnummer = 0.0;
    double avstand = 10.0;
    int metode[3] = {0, 0, 0};
    int melding = 0;
    // The text of a field that holds no number (shown instead of a message id).
    std::string ikkeTall;
    // The name of a field left blank that the series needs (named instead).
    std::string tomtFelt;
    // The user declined to add a long series: no message.
    bool avslaatt = false;

    tkl::owl::TFloatEdit* Felt(int id) const;
    QComboBox* Liste(int flate) const { return lister_[flate]; }
    QCheckBox* SerieBoks() const { return serieBoks_; }
    QGroupBox* SerieGruppe() const { return serieGruppe_; }

    // Reads and checks the controls; false when the values may not be used.
    bool LesKontroller(QWidget* dlg);
    // The message of the failed check, caption "Verdikontroll", error icon.
    void VisFeil(QWidget* dlg) const;
    // The station is free (the changed cross-section itself excepted).
    bool ErUnik(const Profilinndeling& tabell, const Tverrprofil* unntatt);
    // Station and, with messages held, a new empty boundary for each surface whose
    // method changed.
    void FyllElement(EnkeltTverrprofil& t) const;
    // Enables the series controls as the series box says.
    void CmSerie(QWidget* dlg);

protected:
    void LagKontroller(StandardDialog* dlg);
    // The lists filled, spacing 10, the series controls as the box says.
    void Sett(QWidget* dlg);
    // The methods of the cross-section (or the first entries for none).
    void VisMetoder(const EnkeltTverrprofil* t);

private:
    tkl::owl::TFloatEdit* profilnummer_ = nullptr;
    tkl::owl::TFloatEdit* siste_ = nullptr;
    tkl::owl::TFloatEdit* avstand_ = nullptr;
    QComboBox* lister_[3] = {nullptr, nullptr, nullptr};
    QCheckBox* serieBoks_ = nullptr;
    QGroupBox* serieGruppe_ = nullptr;
};

class TverrprofilTilfoeyDlg
    : public ElementTilfoeyDlgT<Tverrprofil, ElementTilfoeyDlg, TabellHandling::DynamicMemento<Tverrprofil>>,
      public TverrprofilDlg {
public:
    static constexpr int kTittel = 2311;  // "Tilføy tverrprofil"

    // rad: the row selected in the list, -1 for none.
    TverrprofilTilfoeyDlg(int rad, Profilinndeling& tabell, QWidget* parent);

    void SetupWindow() override;
    bool LesFraDialog(Tverrprofil& element) override;
    void VisFeil() override { TverrprofilDlg::VisFeil(this); }
    void Utfoer() override { CmTilfoey(); }
    // Adds the cross-section or the series.
    void CmTilfoey();

private:
    Profilinndeling& tabell_;
    int rad_;
};

class TverrprofilEndreDlg
    : public ElementEndreDlgT<Tverrprofil, ElementDlg, TabellHandling::DynamicMemento<Tverrprofil>>,
      public TverrprofilDlg {
public:
    static constexpr int kTittel = 2310;  // "Endre profilnummer"

    TverrprofilEndreDlg(unsigned indeks, Profilinndeling& tabell, QWidget* parent);

    void SetupWindow() override;
    void VisElement() override;
    bool Valider() override;
    bool KanEndre() override;
    bool LesFraDialog(Tverrprofil& element) override;
    void VisFeil() override { TverrprofilDlg::VisFeil(this); }

protected:
    // The command moves the cross-section: only its station can change.
    bool Endrer(const Tverrprofil& element) const override;

private:
    Profilinndeling& tabell_;
};
