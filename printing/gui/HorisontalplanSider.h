#pragma once
// The settings sheet of the horizontal-plan drawing (string 8500
// "Horisontalplantegning") and its contents page (dialog 8502 "Horisontalplan"): the
// sheet's centre (north, east), whether it is centred on the printed centre line,
// whether its scale is fitted to the centre line, and the plan drawer's options
// (7001) on a working copy. The job changes only when the sheet is applied.

#include "plan_view/draw/HorisontalplanTegner.h"
#include "printing/gui/TegnerPage.h"

#include <memory>

class HorisontalplanUtskrift;
class QCheckBox;
class QLabel;
class QPushButton;

namespace tkl::owl {
class TFloatSpinEdit;
}

namespace horisontalplan {

class InnholdPage : public TegnerPage {
public:
    static constexpr int kRessurs = 8502;
    enum Kontroll : int {
        kOest = 101,
        kNord = 102,
        kNordTekst = 103,
        kOestTekst = 104,
        kTegnealternativer = 1002,
        kSentrert = 1003,
        kTilpasset = 1004,
    };

    InnholdPage(StandardPropertySheet* sheet, HorisontalplanUtskrift& jobb);

    void SetupWindow() override;
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void LesFraDialog(Persistent::Class& objekt) override;
    // The page's own commands: 1003 and 1002.
    void EvCommand(int id);
    // 103, 102, 104 and 101 while the sheet is not centred.
    void OppdaterKontroller();

    tkl::owl::TFloatSpinEdit* Nord() const { return nord_; }
    tkl::owl::TFloatSpinEdit* Oest() const { return oest_; }
    QCheckBox* Sentrert() const { return sentrert_; }
    QCheckBox* Tilpasset() const { return tilpasset_; }
    HorisontalplanTegner& Arbeidskopi() { return kopi_; }

private:
    HorisontalplanUtskrift& jobb_;
    HorisontalplanTegner kopi_;
    QLabel* nordTekst_;
    QLabel* oestTekst_;
    tkl::owl::TFloatSpinEdit* nord_;
    tkl::owl::TFloatSpinEdit* oest_;
    QCheckBox* sentrert_;
    // Fitting the scale: the general page's scale turns it off when the user changes
    // it there, so this page sets it only when the user changed the box.
    QCheckBox* tilpasset_;
    bool tilpassetVist_ = false;
    QPushButton* alternativer_;
};

// The sheet 8500 with its pages for the job (not yet run).
std::unique_ptr<StandardPropertySheet> LagArk(QWidget* parent, HorisontalplanUtskrift& jobb);

}  // namespace horisontalplan

