#pragma once
// The option dialogs of the two creation tools. Each is filled from its options
// when it opens and, on OK, reads its controls back into them and writes its
// settings section (a failed write skips the rest, without a message) before it
// closes with OK.

#include "project/tools/Verktoey.h"
#include "ui/gui/dialog/StandardDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tkl::owl {
class TFloatEdit;
}

namespace Tverrprofilering {

// Dialog 161 "Opprett tverrprofiler". The fixed-distance edit and its unit are
// enabled only while "fast avstand" is checked, each theme-code edit only while its
// boundary is checked, and OK only while at least one boundary is checked.
class AlternativerDlg : public StandardDialog {
public:
    enum : int {
        kTerreng = 1244, kMasseutskiftning = 1245, kFjell = 1246,
        kTerrengkoder = 1247, kMasseutskiftningskoder = 1248, kFjellkoder = 1249,
        kFastAvstand = 1120, kSkjaeringer = 1114, kSupplere = 1131, kInterpolere = 1145, kKurvepunkter = 1117,
        kProfilavstand = 1110, kMeter = 1121, kVenstre = 1111, kHoeyre = 1112,
    };

    AlternativerDlg(QWidget* parent, Valg& valg);
    void SetupWindow() override;
    void EvCommand(int id) override;
    // Brings the enabled state of the controls in line with the checks.
    void OppdaterKontroller();

private:
    Valg& valg_;
};

}  // namespace Tverrprofilering

namespace OpprettVertikalkurvatur {

// Dialog 32602 "Opprett vertikalkurvatur". Without elements of the horizontal
// alignment the first choice is disabled (and a stored 0 shows as 1); the fixed
// distance and its labels are enabled only while "Med fast avstand" is chosen.
class OpprettVertikalkurvaturDlg : public StandardDialog {
public:
    enum : int {
        kKurvepunkter = 1212, kTverrprofiler = 1211, kFastAvstand = 1213,
        kDelta = 1115, kRadius = 1114, kAvstand = 1113, kAvstandTekst = 1217, kAvstandEnhet = 1222,
    };

    OpprettVertikalkurvaturDlg(QWidget* parent, Valg& valg, bool harHorisontalkurvatur);
    void SetupWindow() override;
    void EvCommand(int id) override;
    void OppdaterKontroller();

private:
    Valg& valg_;
    bool harHorisontal_;
};

}  // namespace OpprettVertikalkurvatur
