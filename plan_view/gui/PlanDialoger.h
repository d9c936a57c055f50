#pragma once
// The settings dialogs of the plan view. Each edits working copies and hands them to
// the edited object only at OK, so Avbryt discards also what its sub-dialogs changed.
//
// - HorisontalplanTegnerDlg (7001 "Tegnealternativer for horisontalplan"): the
//   plan's layers, each with a "..." button to its drawer's dialog, and the
//   cross-section pen. Culverts are not drawn in plan: their box and button are
//   shown disabled, and bit 5 stays as it was read.
// - KonstruksjonTegnerDlg (20500 "Tegnealternativer for konstruksjon"): the
//   construction drawer's options, the hatching pen and interval, and the list of
//   theme entries (one per theme point, check mark = shown, a sample of the pen in
//   the right 35 % of the row; a double click there opens the pen dialog).
// - konstruksjondlg::TemakodeTegnerPostDlg (20501): one theme entry, its theme point
//   and pen. (The map drawer's entry dialog of the same name is another class.)
// - HorisontalplanVinduEgenskaperDlg (7002 "Egenskaper for horisontalplan"): the
//   graphic window's properties and the plan drawer's dialog behind 7001.

#include "plan_view/draw/HorisontalplanTegner.h"
#include "plan_view/window/HorisontalplanVinduEgenskaper.h"
#include "ui/gui/attributes/PennEksempelListe.h"
#include "ui/gui/attributes/TegnerDialog.h"
#include "ui/gui/dialog/StandardDialog.h"
#include "ui/gui/properties/EgenskaperDlg.h"

#include <QListWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class PennControl;

namespace tkl::owl {
class TFloatSpinEdit;
}

class HorisontalplanTegnerDlg : public TegnerDialog {
public:
    static constexpr int kRessurs = 7001;
    enum Kontroll : int {
        kKart = 134,
        kKartDlg = 139,
        kSenterlinje = 104,
        kSenterlinjeDlg = 133,
        kKonstruksjon = 138,
        kKonstruksjonDlg = 137,
        kLedninger = 105,
        kLedningerDlg = 118,
        kTverrprofiler = 131,
        kTverrprofilpenn = 132,
    };

    HorisontalplanTegnerDlg(HorisontalplanTegner& tegner, QWidget* parent);

    Persistent::Class& GiObjekt() override { return tegner_; }
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void LesFraDialog(Persistent::Class& objekt) override;
    void EvCommand(int id) override;

    QCheckBox* Avkryssing(int id) const;
    QPushButton* Knapp(int id) const;
    PennControl* Tverrprofilpenn() const { return tverrprofilpenn_; }
    KartTegner& KartKopi() { return kart_; }
    HorisontalkurvaturTegner& SenterlinjeKopi() { return senterlinje_; }
    KonstruksjonTegner& KonstruksjonKopi() { return konstruksjon_; }
    LedningerTegner& LedningerKopi() { return ledninger_; }

private:
    HorisontalplanTegner& tegner_;
    KartTegner kart_;
    HorisontalkurvaturTegner senterlinje_;
    KonstruksjonTegner konstruksjon_;
    LedningerTegner ledninger_;
    PennControl* tverrprofilpenn_;
};

namespace konstruksjondlg {

// The theme entries of a construction drawer: an item per entry whose text is the
// theme point's name; the pen sample from 65 % of the row width.
class PennListe : public PennEksempelListe {
public:
    PennListe(QWidget* parent, int id, const KonstruksjonTegner& tegner);

    // The theme-point index of an item's text.
    static int Indeks(const QListWidgetItem& item);
    QListWidgetItem* FinnItem(int indeks) const;
    const KonstruksjonTegner& GiTegner() const { return tegner_; }
    const Penn* GiPenn(const QListWidgetItem& item) const override;

private:
    const KonstruksjonTegner& tegner_;
};

class TemakodeTegnerPostDlg : public StandardDialog {
public:
    static constexpr int kRessurs = 20501;
    static constexpr int kTema = 109;
    static constexpr int kPenn = 110;

    TemakodeTegnerPostDlg(QWidget* parent, int& indeks, Penn& penn);

    void EvCommand(int id) override;
    QComboBox* Tema() const { return tema_; }
    PennControl* PennKnapp() const { return penn_; }

private:
    int& indeks_;
    Penn& pennUt_;
    QComboBox* tema_;
    PennControl* penn_;
};

}  // namespace konstruksjondlg

class KonstruksjonTegnerDlg : public TegnerDialog {
public:
    static constexpr int kRessurs = 20500;
    enum Kontroll : int {
        kListe = 101,
        kNy = 103,
        kSlett = 12,
        kEndre = 13,
        kStandardpenn = 105,
        kUspesifiserte = 106,
        kBrukStandard = 107,
        kStandardTekst = 108,
        kSymbolpenn = 125,
        kSymbolikk = 127,
        kIntervall = 130,
        kIntervallTekst = 1003,
        kMeter = 1002,
    };
    // The theme and pen "&Ny" offers when nothing is selected: CL, black, width 0.
    static constexpr int kNyttTema = 23;

    KonstruksjonTegnerDlg(KonstruksjonTegner& tegner, QWidget* parent);

    Persistent::Class& GiObjekt() override { return tegner_; }
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void LesFraDialog(Persistent::Class& objekt) override;

    void CmNy();
    void CmEndre();
    void CmSlett();
    void CmPenn();
    void OppdaterKontroller();

    konstruksjondlg::PennListe* Liste() const { return liste_; }
    KonstruksjonTegner& Kopi() { return kopi_; }
    QCheckBox* Avkryssing(int id) const;
    QPushButton* Knapp(int id) const;
    PennControl* Standardpenn() const { return standardpenn_; }
    PennControl* Symbolpenn() const { return symbolpenn_; }
    tkl::owl::TFloatSpinEdit* Intervall() const { return intervall_; }

private:
    bool KjoerPostDlg(int& indeks, Penn& penn);
    void Velg(QListWidgetItem* item);
    QListWidgetItem* LagItem(int indeks, bool vises);

    KonstruksjonTegner& tegner_;
    KonstruksjonTegner kopi_;
    QCheckBox* uspesifiserte_;
    QCheckBox* brukStandard_;
    QLabel* standardTekst_;
    PennControl* standardpenn_;
    QCheckBox* symbolikk_;
    PennControl* symbolpenn_;
    QLabel* intervallTekst_;
    tkl::owl::TFloatSpinEdit* intervall_;
    QLabel* meter_;
    konstruksjondlg::PennListe* liste_;
    QPushButton* ny_;
    QPushButton* slett_;
    QPushButton* endre_;
};

class HorisontalplanVinduEgenskaperDlg : public GrafiskVindu::EgenskaperDlg {
public:
    static constexpr int kRessurs = 7002;
    static constexpr int kTegner = 7001;

    HorisontalplanVinduEgenskaperDlg(HorisontalplanVinduEgenskaper& egenskaper, QWidget* parent);

    void LesFraDialog(Persistent::Class& objekt) override;
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void EvCommand(int id) override;

    HorisontalplanTegner& Arbeidskopi() { return tegner_; }

private:
    HorisontalplanTegner tegner_;
};
