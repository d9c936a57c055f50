#pragma once
// The grid settings dialog (3600 "Rutenett"): for each of the three line styles of a
// grid whether it is drawn, its pen, the two grid sizes with their unit ("m" in the
// terrain or "mm" on paper), and its labels with their font. A drawer dialog with
// named presets; it writes into the grid only on OK.

#include "ui/grid/RutenettSystemTegner.h"
#include "ui/gui/attributes/TegnerDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class PennControl;
class SkriftControl;

namespace tkl::owl {
class TFloatSpinEdit;
}

class RutenettSystemDlg : public TegnerDialog {
public:
    // One row of controls: line style i.
    struct RNGeneratorControl {
        QCheckBox* paa = nullptr;
        PennControl* penn = nullptr;
        tkl::owl::TFloatSpinEdit* horisontal = nullptr;
        tkl::owl::TFloatSpinEdit* vertikal = nullptr;
        QComboBox* enhet = nullptr;
        QCheckBox* paaskrift = nullptr;
        SkriftControl* skrift = nullptr;
        void OppdaterTilstand();
    };

    RutenettSystemDlg(QWidget* parent, RutenettSystemTegner& rutenett);

    Persistent::Class& GiObjekt() override { return rutenett_; }
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void LesFraDialog(Persistent::Class& objekt) override;
    void SetupWindow() override;

    RNGeneratorControl& Rad(int i) { return rader_.at(i); }

private:
    RutenettSystemTegner& rutenett_;
    std::array<RNGeneratorControl, 3> rader_;
};
