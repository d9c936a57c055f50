/*
 * Shows and takes back the start values of three alignment calculations. The base class builds an
 * empty field area beside the buttons, and each derived constructor fills it with number fields
 * that are later found again by control id. SetupWindow copies the caller's data into the fields;
 * closing with OK runs FraDialog, which reads every field before it stores anything in the data.
 * The data is held by reference, so it must outlive the dialog, and a cancelled dialog leaves it
 * as it was.
 */
#include "alignment/horizontal/gui/BeregningDlg.h"
#include "core/gui/NumberFieldKinds.h"

#include "alignment/horizontal/calculations/Vinkelenhet.h"
#include "core/numformat/TallFormat.h"
#include "core/psl/RoadRange.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "ui/profile/InnstillingsProfil.h"
#include "ui/profile/SettingValue.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// One key serves both LesVinkelenhet and SkrivVinkelenhet, so the unit written at OK is the one
// read the next time the dialog is filled.
constexpr int kVinkelenhet = 6739;

// Falls back to 3 decimals when no format is found for the kind, so a field can still be built.
int desimaler(unsigned kind) {
    const TallFormat* f = HentTallFormat(kind);
    return f ? f->Desimaler : 3;
}

QLabel* tekst(QWidget* parent, const char* t) { return new QLabel(platform::toQt(t), parent); }

}  // namespace

BeregningDlg::BeregningDlg(QWidget* parent, int resourceId, int captionId)
    : StandardDialog(parent, resourceId), felter_(new QWidget(this)) {
    (void)captionId;
    // The field area takes all spare width (stretch 1) and the button column keeps its own.
    // felter_ has no layout yet; each derived constructor must give it one.
    auto* ytre = new QHBoxLayout(this);
    ytre->addWidget(felter_, 1);
    ytre->addLayout(KnappeKolonne(this, {.hjelpSkjult = true}));
}

// The fields are filled here and not in the constructor, because TilDialog is pure virtual and the
// derived fields do not exist while the base is being constructed.
void BeregningDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    TilDialog();
}

// Only OK reads the fields. When FraDialog refuses, the base call is skipped and the dialog stays
// open; any other result closes without touching the data.
void BeregningDlg::CloseWindow(int retValue) {
    if (retValue == IDOK && !FraDialog()) return;
    StandardDialog::CloseWindow(retValue);
}

// Gives null both for an id without a control and for a control of another type, such as the unit
// list. The const_cast is there because the lookup takes a non-const window.
tkl::owl::TFloatEdit* BeregningDlg::Felt(int id) const {
    return dynamic_cast<tkl::owl::TFloatEdit*>(tkl::owl::GetDlgItem(const_cast<BeregningDlg*>(this), id));
}

// An empty optional means the field is missing or holds no usable number; callers must test it
// before dereferencing, since 0 is a valid result.
std::optional<double> BeregningDlg::Verdi(int id) const {
    tkl::owl::TFloatEdit* f = Felt(id);
    if (!f) return std::nullopt;
    // A blank field stands for 0; any other gives back what it holds (the value the
    // dialog was given where it was not typed).
    if (tkl::IsBlank(platform::fromQt(f->text()))) return 0.0;
    return f->Value();
}

void BeregningDlg::VisUgyldig() {
    platform::MessageBox(tkl::LoadStringA(3812), tkl::LoadStringA(3821),
                         platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
}

// ---------------------------------------------------------------------------

SirkelbueBeregningDlg::SirkelbueBeregningDlg(double& radius, QWidget* parent)
    : BeregningDlg(parent, 3807, 0), radius_(radius) {
    setWindowTitle(platform::toQt("Beregning av sirkelbue"));
    auto* v = new QVBoxLayout(felter_);
    v->setContentsMargins(0, 0, 0, 0);
    auto* gruppe = new QGroupBox(platform::toQt("Parametre"), felter_);
    auto* g = new QGridLayout(gruppe);
    QLabel* etikett = tekst(gruppe, "&Radius:");
    g->addWidget(etikett, 0, 0);
    // The edit is created with the dialog as parent and carries the id that Felt looks up; adding
    // it to the grid then places it inside the group.
    auto* r = WithKind(new tkl::owl::TFloatEdit(this, kRadius, 8, desimaler(RadiusHorisontal)), RadiusHorisontal);
    etikett->setBuddy(r);
    g->addWidget(r, 0, 1);
    g->addWidget(tekst(gruppe, "m"), 0, 2);
    v->addWidget(gruppe);
    v->addStretch(1);
}

void SirkelbueBeregningDlg::TilDialog() { Felt(kRadius)->SetValue(radius_); }

bool SirkelbueBeregningDlg::FraDialog() {
    const auto r = Verdi(kRadius);
    if (!r) {
        VisUgyldig();
        return false;
    }
    // A blank field lands here too, since Verdi turns it into 0. It therefore gets this message
    // and not the one for a field without a number.
    if (*r == 0.0) {
        platform::MessageBox(tkl::LoadStringA(3808), tkl::LoadStringA(3821),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
        return false;
    }
    // Reached only after both checks, so a refused radius leaves the caller's variable unchanged.
    radius_ = *r;
    return true;
}

// ---------------------------------------------------------------------------

namespace {

// "Start, &koordinat:" with X (north) and Y (east) in a grid, from row `rad`.
void koordinatFelter(QWidget* dlg, QGridLayout* g, int rad, int idX, int idY) {
    // Labels belong to the widget that owns the grid, while the edits are created on the dialog,
    // where their ids are looked up.
    QWidget* eier = g->parentWidget();
    const int d = desimaler(Koordinat);
    QLabel* etikett = tekst(eier, "Start, &koordinat:");
    g->addWidget(etikett, rad, 0);
    g->addWidget(tekst(eier, "X"), rad, 1);
    auto* x = new tkl::owl::TFloatEdit(dlg, idX, 9, d);
    x->SetKind(RoadFieldKind(Koordinat));
    etikett->setBuddy(x);
    g->addWidget(x, rad, 2);
    g->addWidget(tekst(eier, "nord"), rad, 3);
    g->addWidget(tekst(eier, "Y"), rad + 1, 1);
    auto* y = new tkl::owl::TFloatEdit(dlg, idY, 9, d);
    y->SetKind(RoadFieldKind(Koordinat));
    g->addWidget(y, rad + 1, 2);
    g->addWidget(tekst(eier, "øst"), rad + 1, 3);
}

}  // namespace

ProfilnummerBeregningDlg::ProfilnummerBeregningDlg(ProfilnummerBeregningData& data, QWidget* parent)
    : BeregningDlg(parent, 3805, 0), data_(data) {
    setWindowTitle(platform::toQt("Beregning av profilnummer"));
    auto* g = new QGridLayout(felter_);
    g->setContentsMargins(0, 0, 0, 0);
    QLabel* etikett = tekst(felter_, "Start, &profilnummer:");
    g->addWidget(etikett, 0, 0);
    auto* p = new tkl::owl::TFloatEdit(this, kProfilnummer, 7, 3);
    p->SetKind(RoadFieldKind(Profilnummer));
    etikett->setBuddy(p);
    g->addWidget(p, 0, 2);
    g->addWidget(tekst(felter_, "m"), 0, 3);
    // The coordinates fill rows 1 and 2, so the stretch goes to row 3 below them.
    koordinatFelter(this, g, 1, kX, kY);
    g->setRowStretch(3, 1);
}

void ProfilnummerBeregningDlg::TilDialog() {
    Felt(kProfilnummer)->SetValue(data_.startProfilnummer);
    // The X field is north and the data's y is north, so the two are crossed. With x = 500 and y =
    // 6000 the X field shows 6000 and the Y field 500. FraDialog must cross them back the same
    // way.
    Felt(kX)->SetValue(data_.y);
    Felt(kY)->SetValue(data_.x);
}

bool ProfilnummerBeregningDlg::FraDialog() {
    const auto p = Verdi(kProfilnummer);
    const auto x = Verdi(kX);
    const auto y = Verdi(kY);
    // One unreadable field refuses all three, so the data never holds a mix of old and new values.
    if (!p || !x || !y) {
        VisUgyldig();
        return false;
    }
    data_.startProfilnummer = *p;
    data_.y = *x;
    data_.x = *y;
    return true;
}

// ---------------------------------------------------------------------------

KoordinatBeregningDlg::KoordinatBeregningDlg(KoordinatBeregningData& data, QWidget* parent)
    : BeregningDlg(parent, 3806, 0), data_(data), enhet_(new QComboBox(this)) {
    setWindowTitle(platform::toQt("Beregning av koordinater"));
    // A plain combo box takes no id in its constructor, so it is given one here.
    tkl::owl::SetControlId(enhet_, kEnhet);
    auto* g = new QGridLayout(felter_);
    g->setContentsMargins(0, 0, 0, 0);
    koordinatFelter(this, g, 0, kX, kY);
    QLabel* etikett = tekst(felter_, "Start, &retning:");
    g->addWidget(etikett, 2, 0);
    auto* retning = WithKind(new tkl::owl::TFloatEdit(this, kRetning, 9, 6), PSL::RoadQuantity::Direction);
    etikett->setBuddy(retning);
    g->addWidget(retning, 2, 2);
    g->addWidget(enhet_, 2, 3);
    g->setRowStretch(3, 1);
    // The position in the list is the unit number: 3828 becomes unit 0, 3827 unit 1 and 3829 unit
    // 2. Reordering the texts would change the meaning of units already saved.
    for (int id : {3828, 3827, 3829}) enhet_->addItem(platform::toQt(tkl::LoadStringA(id)));
}

int KoordinatBeregningDlg::LesVinkelenhet() {
    // The three angle units of the list.
    return ReadWholeSetting(AlternativerProfil(), kVinkelenhet, SettingKind::Whole(0, 2), 0);
}

bool KoordinatBeregningDlg::SkrivVinkelenhet(int enhet) {
    return tkl::owl::WriteProfileInt(AlternativerProfil(), kVinkelenhet, enhet);
}

void KoordinatBeregningDlg::TilDialog() {
    Felt(kX)->SetValue(data_.y);
    Felt(kY)->SetValue(data_.x);
    const int e = LesVinkelenhet();
    {
        // Keeps the programmed selection from being signalled as if the user had changed the unit.
        const QSignalBlocker blokk(enhet_);
        enhet_->setCurrentIndex(e);
    }
    Felt(kRetning)->SetValue(hkurv::RetningTilVinkel({data_.dx, data_.dy}, e));
    // Remembered so that FraDialog can tell whether the unit was changed after the angle was
    // shown.
    vistEnhet_ = e;
}

bool KoordinatBeregningDlg::FraDialog() {
    const auto x = Verdi(kX);
    const auto y = Verdi(kY);
    const auto a = Verdi(kRetning);
    if (!x || !y || !a) {
        VisUgyldig();
        return false;
    }
    // A combo box without a selection reports -1, which is taken as unit 0, the same fallback
    // LesVinkelenhet uses.
    const int e = enhet_->currentIndex() < 0 ? 0 : enhet_->currentIndex();
    data_.y = *x;
    data_.x = *y;
    // The direction is kept as a vector and shown as an angle: where neither the
    // angle nor its unit was changed, it stays the vector it was.
    if (Felt(kRetning)->Typed() || e != vistEnhet_) {
        // Changing only the unit also comes here: a field showing 100 is then read as 100 in the
        // new unit, not converted to it.
        const hkurv::Vector d = hkurv::VinkelTilRetning(*a, e);
        data_.dx = d.x;
        data_.dy = d.y;
    }
    // The data has already been taken at this point, so a failed write of the unit is reported but
    // does not keep the dialog open.
    if (!SkrivVinkelenhet(e))
        platform::MessageBox(tkl::LoadStringA(3830), tkl::LoadStringA(3821),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
    return true;
}
