/*
 * Five small dialogs for editing values of a vertical alignment, built on one pattern. The
 * constructor lays out the fields, SetupWindow fills them from the members, and EvCommand copies
 * them back on OK only, so after any other command the members still hold what they held before.
 * The alignment itself is not touched here; a dialog only holds the values. Spin fields also get a
 * range for their arrows, derived from the number format, once the window is set up.
 */
#include "alignment/vertical/gui/VertikalVinkelpunktDlg.h"
#include "core/gui/NumberFieldKinds.h"

#include "alignment/vertical/commands/VertikalkurvaturHandling.h"
#include "alignment/vertical/gui/DialogLayout.h"
#include "core/numformat/TallFormat.h"
#include "core/psl/RoadRange.h"
#include "platform/Text.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>

#include <cmath>

using tkl::owl::TFloatEdit;
using tkl::owl::TFloatSpinEdit;

namespace vkdlg {

// The largest whole number that fits in front of the decimals, one position being kept for the
// decimal point. Width 8 with 4 decimals gives 10^(8-4-1) - 1 = 999 and a step of 0.0001; width 5
// without decimals gives 99999 and a step of 1. With `negativ` the range is mirrored, -999 to 999,
// with no position set aside for the minus sign; otherwise it starts at 0.
Omfang SpinOmfang(int bredde, int desimaler, bool negativ) {
    const float maks = desimaler > 0 ? std::pow(10.0f, static_cast<float>(bredde - desimaler - 1)) - 1.0f
                                     : std::pow(10.0f, static_cast<float>(bredde)) - 1.0f;
    const float steg = std::pow(10.0f, static_cast<float>(-desimaler));
    return {negativ ? -static_cast<double>(maks) : 0.0, static_cast<double>(maks), static_cast<double>(steg)};
}

}  // namespace vkdlg

namespace {

// The last argument is a second id derived from the field's own, so 101 goes with 1101; ids within
// a dialog must leave those numbers free.
TFloatSpinEdit* SpinFelt(QWidget* parent, int id, unsigned art) {
    const TallFormat* f = HentTallFormat(art);
    auto* felt = new TFloatSpinEdit(parent, id, f->Bredde, f->Desimaler, std::pow(10.0, -f->Desimaler), id + 1000);
    felt->SetKind(RoadFieldKind(art));
    return felt;
}

// The arrows step within what the number format's width writes; the field holds every
// value of its kind (a radius of 6000 m where the format writes 999.9999), so this is
// the up-down's range alone, not the field's.
void SettOmfang(TFloatSpinEdit* felt, bool negativ) {
    // Width and decimals are read back from the field, so the range follows the format it was
    // created with.
    const vkdlg::Omfang o = vkdlg::SpinOmfang(felt->Width(), felt->Decimals(), negativ);
    felt->UpDown()->SetRange(o.minimum, o.maksimum, o.steg);
}

// A group box holding one grid of rows, the buttons to its right.
QGridLayout* Ramme(StandardDialog* dlg, const std::string& gruppe) {
    // Giving the box and the dialog as parents installs the two layouts on them. Fields are
    // created as children of the dialog, and Qt moves them into the box when Rad adds them to this
    // grid. The stretch of 1 lets the box take the extra width while the button column keeps its
    // own.
    auto* boks = new QGroupBox(platform::toQt(gruppe), dlg);
    auto* grid = new QGridLayout(boks);
    auto* hoved = new QHBoxLayout(dlg);
    hoved->addWidget(boks, 1);
    hoved->addLayout(vkdlg::Knapper(dlg));
    return grid;
}

}  // namespace

// ------------------------------------------------------------------ 4200

VertikalVinkelpunktDlg::VertikalVinkelpunktDlg(QWidget* parent, const tkl::linear_algebra::Point& punkt)
    : StandardDialog(parent, 4200), punkt_(punkt) {
    setWindowTitle(platform::toQt("Vinkelpunkt"));
    QGridLayout* grid = Ramme(this, "Vinkelpunkt");
    profilnummer_ = vkdlg::Felt(this, 101, Profilnummer);
    hoeyde_ = vkdlg::Felt(this, 102, Hoeyde);
    vkdlg::Rad(grid, 0, "Profilnummer:", profilnummer_, "m");
    vkdlg::Rad(grid, 1, "Høyde:", hoeyde_, "m");
}

void VertikalVinkelpunktDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    profilnummer_->SetValue(punkt_.x);
    hoeyde_->SetValue(punkt_.y);
}

void VertikalVinkelpunktDlg::EvCommand(int id) {
    // The fields are read before the base class handles the command, and both coordinates are
    // replaced together.
    if (id == IDOK) punkt_ = tkl::linear_algebra::Point(profilnummer_->GetValue(), hoeyde_->GetValue());
    StandardDialog::EvCommand(id);
}

// ------------------------------------------------------------------ 4210

TangentDlg::TangentDlg(QWidget* parent, double stigning) : StandardDialog(parent, 4210), stigning_(stigning) {
    setWindowTitle(platform::toQt("Tangent"));
    QGridLayout* grid = Ramme(this, "Tangent");
    felt_ = SpinFelt(this, 101, Promille);
    vkdlg::Rad(grid, 0, "Stigning:", felt_, "‰");
}

void TangentDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    // The field gets the fraction along with the per mille figure it shows: a grade of 0.025
    // appears as 25. EvCommand asks for the fraction back through ModelValue, passing the opposite
    // conversion.
    felt_->SetModelValue(stigning_, stigning_ * VertikalkurvaturHandling::kPromillePerStigning);
    // Grades fall as well as rise, so the arrows must reach below zero.
    SettOmfang(felt_, true);
}

// When the field yields no value, OK sets the grade to 0.
void TangentDlg::EvCommand(int id) {
    // The grade is kept as a fraction and shown in per mille.
    if (id == IDOK)
        stigning_ = felt_->ModelValue([](double promille) { return promille / VertikalkurvaturHandling::kPromillePerStigning; })
                        .value_or(0.0);
    StandardDialog::EvCommand(id);
}

// ------------------------------------------------------------------ 4215

HoeydeforskyvningDlg::HoeydeforskyvningDlg(QWidget* parent) : StandardDialog(parent, 4215) {
    setWindowTitle(platform::toQt("Høydeforskyvning"));
    QGridLayout* grid = Ramme(this, "Høydeforskyvning");
    felt_ = SpinFelt(this, 102, Hoeyde);
    vkdlg::Rad(grid, 0, "&Delta:", felt_, "m");
    hele_kurvaturen_ = new QCheckBox(platform::toQt(" &Hele vertikalkurvaturen"), this);
    tkl::owl::SetControlId(hele_kurvaturen_, 101);
    // The check box spans the label, field and unit columns.
    grid->addWidget(hele_kurvaturen_, 1, 0, 1, 3);
}

void HoeydeforskyvningDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    // The constructor takes no starting value, so the shift and the check mark shown come from the
    // members as they stand.
    felt_->SetValue(forskyvning_);
    hele_kurvaturen_->setChecked(hele_);
    // A shift may go down as well as up.
    SettOmfang(felt_, true);
}

void HoeydeforskyvningDlg::EvCommand(int id) {
    if (id == IDOK) {
        forskyvning_ = felt_->GetValue();
        hele_ = hele_kurvaturen_->isChecked();
    }
    StandardDialog::EvCommand(id);
}

// ------------------------------------------------------------------ 4220

RadiusDlg::RadiusDlg(QWidget* parent, double radius) : StandardDialog(parent, 4220), radius_(radius) {
    setWindowTitle(platform::toQt("Overgangskurve"));
    QGridLayout* grid = Ramme(this, "Overgangskurve");
    felt_ = SpinFelt(this, 101, RadiusVertikal);
    vkdlg::Rad(grid, 0, "Radius:", felt_, "m");
}

void RadiusDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    felt_->SetValue(radius_);
    // The arrows stop at 0, so they cannot step to a negative radius.
    SettOmfang(felt_, false);
    // Held: one step a click at once, then 100, 500 and 1000 steps after 1, 2
    // and 4 seconds.
    felt_->UpDown()->SetAccel({{0, 1}, {1, 100}, {2, 500}, {4, 1000}});
}

void RadiusDlg::EvCommand(int id) {
    if (id == IDOK) radius_ = felt_->GetValue();
    StandardDialog::EvCommand(id);
}

// ------------------------------------------------------------------ 4230

KurvepunktDlg::KurvepunktDlg(QWidget* parent, double profilnummer)
    : StandardDialog(parent, 4230), profilnummer_(profilnummer) {
    setWindowTitle(platform::toQt("Kurvepunkt"));
    QGridLayout* grid = Ramme(this, "Kurvepunkt");
    // A plain field without arrows, so SetupWindow has no range to set.
    felt_ = vkdlg::Felt(this, 101, Profilnummer);
    vkdlg::Rad(grid, 0, "Profilnummer:", felt_, "m");
}

void KurvepunktDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    felt_->SetValue(profilnummer_);
}

void KurvepunktDlg::EvCommand(int id) {
    if (id == IDOK) profilnummer_ = felt_->GetValue();
    StandardDialog::EvCommand(id);
}
