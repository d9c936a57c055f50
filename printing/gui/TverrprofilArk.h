#pragma once
// The settings sheet of the cross-section drawing ("Tverrprofiltegning", 3200): the
// general print page and the contents page (TverrprofilModul::InnholdPage, 3202
// "Tverrprofil") with the filter, the columns, the profile heights, the station
// text, the frames and the drawing options of the cross-section drawer (dialog
// 3500 on a working copy). Values reach the job when the sheet is applied.

#include "cross_section/ui/draw/TverrprofilTegner.h"
#include "printing/gui/TegnerPage.h"

class PennControl;
class SkriftControl;
class QCheckBox;
class QComboBox;
class QRadioButton;
class TverrprofilUtskrift;

namespace tkl::owl {
class TFloatSpinEdit;
}

namespace TverrprofilModul {

class InnholdPage : public TegnerPage {
public:
    static constexpr int kRessurs = 3202;
    enum Kontroll : int {
        kAlle = 212, kIntervall = 210, kIntervallverdi = 211, kIntervallEnhet = 220, kAntall = 201,
        kProfilbredde = 202, kAntallverdi = 205, kBreddeverdi = 204, kBreddeEnhet = 221, kProfilmellomrom = 206,
        kSpaltemellomrom = 203, kSideforskyvning = 207, kMinHoeyde = 200, kMaksHoeyde = 213, kSkrift = 1008,
        kPosisjon = 1010, kInnramming = 209, kRammepenn = 1007, kTegnealternativer = 208,
    };

    InnholdPage(StandardPropertySheet* sheet, TverrprofilUtskrift& jobb);

    void SetupWindow() override;
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void LesFraDialog(Persistent::Class& objekt) override;
    void OppdaterTilstand();
    void CmTegnealternativer();

    EnkeltTverrprofilTegner& Arbeidskopi() { return kopi_; }
    tkl::owl::TFloatSpinEdit* Spinn(int id) const;

private:
    EnkeltTverrprofilTegner kopi_;
    QRadioButton* alle_;
    QRadioButton* intervall_;
    QRadioButton* antall_;
    QRadioButton* bredde_;
    SkriftControl* skrift_;
    QComboBox* posisjon_;
    QCheckBox* innramming_;
    PennControl* rammepenn_;
};

}  // namespace TverrprofilModul

// Runs the sheet on the job; 1 for OK.
int VisTverrprofilEgenskaper(QObject* parent, TverrprofilUtskrift& jobb);
