/*
 * Builds the two option dialogs of the creation tools: layers, spacing and widths for
 * cross-sections, and the subdivision, height difference and radius for a vertical alignment. Each
 * works on a Valg owned by the caller: SetupWindow copies it into the controls, and OK copies the
 * controls back and tries to save them before the base class handles the command. Controls that
 * are needed later are found by their ids. When a check mark that others depend on changes, the
 * enabled state of the dependent controls is worked out anew.
 */
#include "project/tools/gui/VerktoeyDialoger.h"
#include "core/gui/NumberFieldKinds.h"

#include "core/numformat/TallFormat.h"
#include "core/psl/RoadRange.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

QString T(int id) { return platform::toQt(tkl::LoadStringA(id)); }

tkl::owl::TFloatEdit* Tall(QWidget* eier, int id, unsigned type) {
    const TallFormat* f = HentTallFormat(type);
    auto* felt = new tkl::owl::TFloatEdit(eier, id, f ? f->Bredde : 8, f ? f->Desimaler : 2);
    felt->SetKind(RoadFieldKind(type));
    return felt;
}

// A fixed spacing along the road, shown as stations are: metres that are never
// below kMinsteFasteAvstand, refused in words outside that before the dialog closes.
tkl::owl::TFloatEdit* Avstandsfelt(QWidget* eier, int id) {
    // Profilnummer here is the number format type; inside namespace OpprettVertikalkurvatur the
    // same name finds a function instead, so this helper belongs outside it.
    const TallFormat* f = HentTallFormat(Profilnummer);
    // At least two decimals, because the smallest spacing is 0.01 and would be shown as 0.0 with
    // one: a format with 1 decimal is raised to 2, one with 3 stays at 3.
    auto* felt = new tkl::owl::TFloatEdit(eier, id, f ? f->Bredde : 8, std::max(f ? f->Desimaler : 2, 2));
    tkl::owl::TFloatEdit::Kind avstand = RoadFieldKind(PSL::RoadQuantity::Length);
    avstand.name = "avstanden";
    felt->SetKind(std::move(avstand));
    felt->SetFieldRange(kMinsteFasteAvstand, PSL::RoadRangeOf(PSL::RoadQuantity::Length).largest);
    return felt;
}

QCheckBox* Avkryssing(QWidget* eier, int id, int tekst) {
    auto* c = new QCheckBox(T(tekst), eier);
    tkl::owl::SetControlId(c, id);
    return c;
}

// Id 0 leaves the label without an id, for labels that are not looked up again. With a kamerat the
// label's shortcut key moves the focus to that control.
QLabel* Etikett(QWidget* eier, int id, int tekst, QWidget* kamerat = nullptr) {
    auto* l = new QLabel(T(tekst), eier);
    if (id) tkl::owl::SetControlId(l, id);
    if (kamerat) l->setBuddy(kamerat);
    return l;
}

// The cast is not checked at run time: W must be the class the control was created with, or a base
// of it.
template <class W>
W* Kontroll(const QWidget* eier, int id) {
    return static_cast<W*>(tkl::owl::GetDlgItem(eier, id));
}

}  // namespace

// --- 161 -------------------------------------------------------------------------------

namespace Tverrprofilering {

AlternativerDlg::AlternativerDlg(QWidget* parent, Valg& valg) : StandardDialog(parent, 161), valg_(valg) {
    setWindowTitle(T(161));
    auto* lag = new QGroupBox(T(21541), this);
    auto* lg = new QGridLayout(lag);
    const int boks[3][3] = {{kTerreng, kTerrengkoder, 21530},
                            {kMasseutskiftning, kMasseutskiftningskoder, 21531},
                            {kFjell, kFjellkoder, 21532}};
    for (int r = 0; r < 3; ++r) {
        QCheckBox* c = Avkryssing(lag, boks[r][0], boks[r][2]);
        auto* e = new tkl::owl::TEditWithHelp(lag, boks[r][1]);
        e->setMinimumWidth(160);
        lg->addWidget(c, r, 0);
        lg->addWidget(e, r, 1);
        // The handler looks up controls that are created further down. That works because no box
        // is toggled before SetupWindow, when all of them exist.
        connect(c, &QAbstractButton::toggled, this, [this] { OppdaterKontroller(); });
    }
    lg->setColumnStretch(1, 1);

    auto* profiler = new QGroupBox(T(21542), this);
    auto* pg = new QGridLayout(profiler);
    QCheckBox* fast = Avkryssing(profiler, kFastAvstand, 21533);
    connect(fast, &QAbstractButton::toggled, this, [this] { OppdaterKontroller(); });
    pg->addWidget(fast, 0, 0);
    auto* avstand = new QHBoxLayout;
    avstand->addWidget(Avstandsfelt(profiler, kProfilavstand));
    avstand->addWidget(Etikett(profiler, kMeter, 21538));
    avstand->addStretch(1);
    pg->addLayout(avstand, 0, 1);
    pg->addWidget(Avkryssing(profiler, kSkjaeringer, 21534), 1, 0, 1, 2);
    pg->addWidget(Avkryssing(profiler, kKurvepunkter, 21537), 2, 0, 1, 2);
    pg->addWidget(Avkryssing(profiler, kSupplere, 21535), 3, 0, 1, 2);
    pg->addWidget(Avkryssing(profiler, kInterpolere, 21536), 4, 0, 1, 2);
    // Rows 0 to 4 hold the check boxes, so the two widths continue at 5 and 6; a new check box has
    // to move them.
    for (auto [id, tekst, rad] : {std::tuple{kVenstre, 21539, 5}, std::tuple{kHoeyre, 21540, 6}}) {
        tkl::owl::TFloatEdit* e = Tall(profiler, id, Avstand);
        pg->addWidget(Etikett(profiler, 0, tekst, e), rad, 0);
        auto* felt = new QHBoxLayout;
        felt->addWidget(e);
        felt->addWidget(Etikett(profiler, 0, 21538));
        felt->addStretch(1);
        pg->addLayout(felt, rad, 1);
    }

    auto* venstre = new QVBoxLayout;
    venstre->addWidget(lag);
    venstre->addWidget(profiler);
    venstre->addStretch(1);
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(venstre, 1);
    hoved->addLayout(KnappeKolonne(this));
}

void AlternativerDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    CheckDlgButton(kTerreng, valg_.terreng);
    CheckDlgButton(kMasseutskiftning, valg_.masseutskiftning);
    CheckDlgButton(kFjell, valg_.fjell);
    Kontroll<QLineEdit>(this, kTerrengkoder)->setText(platform::toQt(valg_.terrengkoder));
    Kontroll<QLineEdit>(this, kMasseutskiftningskoder)->setText(platform::toQt(valg_.masseutskiftningskoder));
    Kontroll<QLineEdit>(this, kFjellkoder)->setText(platform::toQt(valg_.fjellkoder));
    // One bit for each check box, with the same values as in EvCommand: 13 = 1 + 4 + 8 marks fixed
    // spacing, supplement and interpolation and leaves the other two blank.
    CheckDlgButton(kFastAvstand, valg_.flagg & 1);
    CheckDlgButton(kSkjaeringer, valg_.flagg & 2);
    CheckDlgButton(kSupplere, valg_.flagg & 4);
    CheckDlgButton(kInterpolere, valg_.flagg & 8);
    CheckDlgButton(kKurvepunkter, valg_.flagg & 16);
    Kontroll<tkl::owl::TFloatEdit>(this, kProfilavstand)->SetValue(valg_.profilavstand);
    Kontroll<tkl::owl::TFloatEdit>(this, kVenstre)->SetValue(valg_.venstre);
    Kontroll<tkl::owl::TFloatEdit>(this, kHoeyre)->SetValue(valg_.hoeyre);
    // toggled is sent only when a state changes, so a box that starts and stays unchecked calls
    // nothing. With valg_.fjell false its field of codes could stay enabled without this call.
    OppdaterKontroller();
}

// OK needs at least one of the three layers. Settings with all three off therefore open the dialog
// with OK greyed until a box is checked.
void AlternativerDlg::OppdaterKontroller() {
    const bool fast = IsDlgButtonChecked(kFastAvstand);
    EnableDlgItem(kProfilavstand, fast);
    EnableDlgItem(kMeter, fast);
    EnableDlgItem(kTerrengkoder, IsDlgButtonChecked(kTerreng));
    EnableDlgItem(kMasseutskiftningskoder, IsDlgButtonChecked(kMasseutskiftning));
    EnableDlgItem(kFjellkoder, IsDlgButtonChecked(kFjell));
    EnableDlgItem(IDOK, IsDlgButtonChecked(kTerreng) || IsDlgButtonChecked(kMasseutskiftning) ||
                            IsDlgButtonChecked(kFjell));
}

void AlternativerDlg::EvCommand(int id) {
    if (id == IDOK) {
        // The fields are read even when greyed, so the codes of a layer that is switched off are
        // kept and come back with it.
        valg_.terrengkoder = platform::fromQt(Kontroll<QLineEdit>(this, kTerrengkoder)->text());
        valg_.masseutskiftningskoder = platform::fromQt(Kontroll<QLineEdit>(this, kMasseutskiftningskoder)->text());
        valg_.fjellkoder = platform::fromQt(Kontroll<QLineEdit>(this, kFjellkoder)->text());
        valg_.terreng = IsDlgButtonChecked(kTerreng);
        valg_.masseutskiftning = IsDlgButtonChecked(kMasseutskiftning);
        valg_.fjell = IsDlgButtonChecked(kFjell);
        // Built from nothing but the five boxes, so any other bit that was in flagg is dropped.
        // Fixed spacing and curve points alone give 1 + 16 = 17.
        valg_.flagg = (IsDlgButtonChecked(kFastAvstand) ? 1 : 0) | (IsDlgButtonChecked(kSkjaeringer) ? 2 : 0) |
                      (IsDlgButtonChecked(kSupplere) ? 4 : 0) | (IsDlgButtonChecked(kInterpolere) ? 8 : 0) |
                      (IsDlgButtonChecked(kKurvepunkter) ? 16 : 0);
        valg_.profilavstand = Kontroll<tkl::owl::TFloatEdit>(this, kProfilavstand)->GetValue();
        valg_.venstre = Kontroll<tkl::owl::TFloatEdit>(this, kVenstre)->GetValue();
        valg_.hoeyre = Kontroll<tkl::owl::TFloatEdit>(this, kHoeyre)->GetValue();
        try {
            valg_.Skriv();
        } catch (const std::exception&) {
            // The choice still holds for this run.
        }
    }
    StandardDialog::EvCommand(id);
}

}  // namespace Tverrprofilering

// --- 32602 -----------------------------------------------------------------------------

namespace OpprettVertikalkurvatur {

OpprettVertikalkurvaturDlg::OpprettVertikalkurvaturDlg(QWidget* parent, Valg& valg, bool harHorisontalkurvatur)
    : StandardDialog(parent, 32602), valg_(valg), harHorisontal_(harHorisontalkurvatur) {
    setWindowTitle(T(32602));
    auto* inndeling = new QGroupBox(T(21556), this);
    auto* ig = new QGridLayout(inndeling);
    int rad = 0;
    for (auto [id, tekst] : {std::pair{kKurvepunkter, 21550}, std::pair{kTverrprofiler, 21551}}) {
        auto* r = new QRadioButton(T(tekst), inndeling);
        tkl::owl::SetControlId(r, id);
        ig->addWidget(r, rad++, 0, 1, 3);
    }
    auto* fast = new QRadioButton(T(21552), inndeling);
    tkl::owl::SetControlId(fast, kFastAvstand);
    // One connection is enough: radio buttons with the same parent exclude each other, so choosing
    // either of the others unchecks this one, and it sends toggled then too.
    connect(fast, &QAbstractButton::toggled, this, [this] { OppdaterKontroller(); });
    ig->addWidget(fast, rad++, 0, 1, 3);
    tkl::owl::TFloatEdit* avstand = Avstandsfelt(inndeling, kAvstand);
    ig->addWidget(Etikett(inndeling, kAvstandTekst, 21555, avstand), rad, 0);
    ig->addWidget(avstand, rad, 1);
    ig->addWidget(Etikett(inndeling, kAvstandEnhet, 21538), rad, 2);
    ig->setColumnMinimumWidth(0, 40);
    ig->setColumnStretch(3, 1);

    auto* felt = new QGridLayout;
    tkl::owl::TFloatEdit* delta = Tall(this, kDelta, Hoeyde);
    tkl::owl::TFloatEdit* radius = Tall(this, kRadius, RadiusVertikal);
    felt->addWidget(Etikett(this, 0, 21553, delta), 0, 0);
    felt->addWidget(delta, 0, 1);
    felt->addWidget(Etikett(this, 0, 21538), 0, 2);
    felt->addWidget(Etikett(this, 0, 21554, radius), 1, 0);
    felt->addWidget(radius, 1, 1);
    felt->addWidget(Etikett(this, 0, 21538), 1, 2);
    felt->setColumnStretch(3, 1);

    auto* venstre = new QVBoxLayout;
    venstre->addWidget(inndeling);
    venstre->addLayout(felt);
    venstre->addStretch(1);
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(venstre, 1);
    hoved->addLayout(KnappeKolonne(this));
}

void OpprettVertikalkurvaturDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    // A local copy, so that the change from curve points to cross-sections without a horizontal
    // alignment reaches valg_ only through OK. A stored 0 is then shown as 1, and Cancel leaves it
    // 0.
    int inndeling = valg_.inndeling;
    if (!harHorisontal_) {
        EnableDlgItem(kKurvepunkter, false);
        if (inndeling == 0) inndeling = 1;
    }
    // Anything but 0 and 1 selects fixed spacing. A 7 in valg_.inndeling thus shows as fixed
    // spacing, and OK turns it into 2.
    CheckDlgButton(inndeling == 0 ? kKurvepunkter : inndeling == 1 ? kTverrprofiler : kFastAvstand, true);
    Kontroll<tkl::owl::TFloatEdit>(this, kDelta)->SetValue(valg_.delta);
    Kontroll<tkl::owl::TFloatEdit>(this, kRadius)->SetValue(valg_.radius);
    Kontroll<tkl::owl::TFloatEdit>(this, kAvstand)->SetValue(valg_.avstand);
    OppdaterKontroller();
}

void OpprettVertikalkurvaturDlg::OppdaterKontroller() {
    const bool fast = IsDlgButtonChecked(kFastAvstand);
    for (int id : {kAvstand, kAvstandTekst, kAvstandEnhet}) EnableDlgItem(id, fast);
}

void OpprettVertikalkurvaturDlg::EvCommand(int id) {
    if (id == IDOK) {
        // The inverse of the choice in SetupWindow; these are the kinds Profilnummer works with,
        // and 2 is what remains when neither of the first two is checked.
        valg_.inndeling = IsDlgButtonChecked(kKurvepunkter) ? 0 : IsDlgButtonChecked(kTverrprofiler) ? 1 : 2;
        valg_.delta = Kontroll<tkl::owl::TFloatEdit>(this, kDelta)->GetValue();
        valg_.radius = Kontroll<tkl::owl::TFloatEdit>(this, kRadius)->GetValue();
        valg_.avstand = Kontroll<tkl::owl::TFloatEdit>(this, kAvstand)->GetValue();
        // Saving serves the next run; valg_ already holds the values for this one, so an exception
        // here does not keep the base class from handling OK.
        try {
            valg_.Skriv();
        } catch (const std::exception&) {
        }
    }
    StandardDialog::EvCommand(id);
}

}  // namespace OpprettVertikalkurvatur
