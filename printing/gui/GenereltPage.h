#pragma once
// UtskriftModul::GenereltPage ("Generelt", 3201): the first page of every print
// job's settings sheet: the stretch to print, the sheet and frame margins in mm,
// frame, title block and grid switches, the frame pen, the scales and the printer.
// It works on copies of the job's title-block texts, title block and grid (which
// the title-block sheet and the grid dialog edit) and on its controls; the job
// changes when the sheet is applied, except the printer, which the printer set-up
// changes at once.

#include "printing/draw/TittelfeltTegner.h"
#include "printing/gui/TegnerPage.h"
#include "printing/info/UtskriftInfo.h"
#include "ui/grid/RutenettSystemTegner.h"

#include <array>
#include <string>

class PennControl;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class Utskrift;

namespace tkl::owl {
class TFloatEdit;
class TFloatSpinEdit;
}

namespace UtskriftModul {

class GenereltPage : public TegnerPage {
public:
    static constexpr int kRessurs = 3201;
    enum Kontroll : int {
        kHele = 1018, kUtvalg = 1019, kFraTekst = 140, kFra = 141, kFraEnhet = 142, kTilTekst = 150, kTil = 151,
        kTilEnhet = 152, kArkVenstre = 115, kArkHoeyre = 116, kArkTopp = 117, kArkBunn = 118, kRammeVenstre = 119,
        kRammeHoeyre = 120, kRammeTopp = 121, kRammeBunn = 122, kRamme = 114, kRammepenn = 113, kTittelfelt = 106,
        kTittelfeltValg = 105, kRutenett = 110, kRutenettValg = 111, kHorisontal = 107, kVertikal = 108,
        kMaalestokkValg = 109, kSkriver = 103, kDetaljer = 104,
    };
    static constexpr std::size_t kMaksTekst = 50;

    GenereltPage(StandardPropertySheet* sheet, Utskrift& jobb);

    void SetupWindow() override;
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void LesFraDialog(Persistent::Class& objekt) override;

    void Rammeregel();
    void Strekningsregel();
    void FyllSkrivertekster();
    void CmSkriveroppsett();
    void CmTittelfelt();
    void CmMaalestokk();
    void CmRutenett();

    // A text longer than 50 characters: its first 50 and "...".
    static std::string Kutt(const std::string& tekst);

    UtskriftInfo& GiInfokopi() { return info_; }
    TittelfeltTegner& GiTittelfeltkopi() { return tittelfelt_; }
    RutenettSystemTegner& GiRutenettkopi() { return rutenett_; }

private:
    Utskrift& Jobb();
    tkl::owl::TFloatSpinEdit* Spinn(int id) const;

    UtskriftInfo info_;
    TittelfeltTegner tittelfelt_;
    RutenettSystemTegner rutenett_;
    QRadioButton* hele_;
    QRadioButton* utvalg_;
    QCheckBox* ramme_;
    PennControl* rammepenn_;
    QCheckBox* tittelfeltPaa_;
    QCheckBox* rutenettPaa_;
    tkl::owl::TFloatEdit* horisontal_;
    tkl::owl::TFloatEdit* vertikal_;
    QPushButton* skriver_;
    QLabel* detaljer_;
};

}  // namespace UtskriftModul
