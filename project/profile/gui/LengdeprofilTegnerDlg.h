#pragma once
// Dialog 1901 "Tegnealternativer for lengdeprofil": the pens of the terrain and
// the two ground-condition surfaces, and which parts are drawn, with presets saved
// under "LPTG". The buttons beside the alignment, the pipes and the culverts open
// their own drawer dialogs on working copies that OK hands back. The surface pens are
// usable only while "Tegn grunnforhold." is ticked.
//
// Dialog 1902 "Egenskaper for lengdeprofil": the window's properties, with the
// profile drawer's settings behind button 1001 on a working copy.

#include "alignment/vertical/draw/VertikalkurvaturTegner.h"
#include "pipes/draw/LedningerTegner.h"
#include "pipes/draw/StikkrenneTegner.h"
#include "project/profile/LengdeprofilTegner.h"
#include "project/profile/LengdeprofilVinduEgenskaper.h"
#include "ui/gui/attributes/TegnerDialog.h"
#include "ui/gui/properties/EgenskaperDlg.h"

#include <map>
#include <memory>

class QAbstractButton;
class PennControl;

class LengdeprofilTegnerDlg : public TegnerDialog {
public:
    enum Kontroll : int {
        kTerrengPenn = 101,
        kMassePenn = 102,
        kVertikalkurvatur = 103,
        kVertikalkurvaturDlg = 104,
        kLedninger = 105,
        kStikkrenner = 114,
        kStikkrenneDlg = 115,
        kFjellPenn = 116,
        kLedningerDlg = 117,
        kGrunnforhold = 1003,
        kMasseTekst = 1004,
        kFjellTekst = 1005,
    };

    LengdeprofilTegnerDlg(LengdeprofilTegner& tegner, QWidget* parent);
    static std::unique_ptr<LengdeprofilTegnerDlg> Opprett(LengdeprofilTegner& tegner, QWidget* parent);

    Persistent::Class& GiObjekt() override { return tegner_; }
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void LesFraDialog(Persistent::Class& objekt) override;
    void EvCommand(int id) override;

    void CmGrunnforhold();
    void CmVertikalkurvatur();
    void CmStikkrenner();
    void CmLedninger();

    QWidget* Kontroll(int id) const;
    VertikalkurvaturTegner& VertikalKopi() { return vertikal_; }
    LedningerTegner& LedningerKopi() { return ledninger_; }
    StikkrenneTegner& StikkrenneKopi() { return stikkrenne_; }

private:
    QAbstractButton* Knapp(int id) const;

    LengdeprofilTegner& tegner_;
    std::map<int, QWidget*> kontroller_;
    VertikalkurvaturTegner vertikal_;
    LedningerTegner ledninger_;
    StikkrenneTegner stikkrenne_;
};

class LengdeprofilVinduEgenskaperDlg : public GrafiskVindu::EgenskaperDlg {
public:
    static constexpr int kRessurs = 1902;
    static constexpr int kLengdeprofil = 1001;

    LengdeprofilVinduEgenskaperDlg(LengdeprofilVinduEgenskaper& egenskaper, QWidget* parent);
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void LesFraDialog(Persistent::Class& objekt) override;
    void EvCommand(int id) override;
    void CmLengdeprofil();
    LengdeprofilTegner& Kopi() { return kopi_; }

private:
    LengdeprofilTegner kopi_;
};
