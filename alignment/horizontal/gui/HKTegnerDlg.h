#pragma once
// HKTegnerDlg (6800 "Tegnealternativer for horisontalkurvatur"): how the horizontal
// alignment is drawn: the centre-line, marker and leader pens, the station,
// main-point and curvature fonts, the label distances and the station interval,
// and the three option bits. A drawer settings dialog, so settings can be kept as
// named presets. The drawer is changed only by OK (or by a preset).

#include "alignment/horizontal/draw/HorisontalkurvaturTegner.h"
#include "ui/gui/attributes/TegnerDialog.h"

#include <memory>

class QCheckBox;
class PennControl;
class SkriftControl;
namespace tkl::owl {
class TFloatSpinEdit;
}

class HKTegnerDlg : public TegnerDialog {
public:
    enum Id {
        kSenterlinje = 104, kMarkering = 101, kMarkeringPenn = 105, kProfilnummer = 128, kProfilnummerSkrift = 129,
        kProfilnummerAvstand = 130, kIntervall = 131, kKurvepunkt = 132, kKurvepunktSkrift = 133,
        kKurvaturSkrift = 115, kKurvepunktAvstand = 134, kLedestrek = 114,
    };

    HKTegnerDlg(HorisontalkurvaturTegner& tegner, QWidget* parent);
    // The factory the properties dialogs use; the caller runs and deletes it.
    static std::unique_ptr<HKTegnerDlg> Opprett(HorisontalkurvaturTegner& tegner, QWidget* parent);

    Persistent::Class& GiObjekt() override { return tegner_; }
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void LesFraDialog(Persistent::Class& objekt) override;
    void SetupWindow() override;

    void OppdaterMarkering();
    void OppdaterPaaskrift();

    tkl::owl::TFloatSpinEdit* Spinn(int id) const;

private:
    HorisontalkurvaturTegner& tegner_;
    PennControl* senterlinje_;
    QCheckBox* markering_;
    PennControl* markeringPenn_;
    QCheckBox* profilnummer_;
    SkriftControl* profilnummerSkrift_;
    tkl::owl::TFloatSpinEdit* profilnummerAvstand_;
    tkl::owl::TFloatSpinEdit* intervall_;
    QCheckBox* kurvepunkt_;
    SkriftControl* kurvepunktSkrift_;
    SkriftControl* kurvaturSkrift_;
    tkl::owl::TFloatSpinEdit* kurvepunktAvstand_;
    PennControl* ledestrek_;
};
