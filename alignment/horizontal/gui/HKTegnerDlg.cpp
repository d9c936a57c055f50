/*
 * Edits the drawing options of a horizontal alignment: pens, fonts, label distances, the station
 * interval and three on/off choices. SkrivTilDialog copies a HorisontalkurvaturTegner into the
 * controls and LesFraDialog copies them back, so an option added to one has to be added to the
 * other. Each check box decides whether the controls that belong to it can be used, and that state
 * is refreshed both after filling and on each click. Labels that must grey out along with their
 * controls carry ids of their own.
 */
#include "alignment/horizontal/gui/HKTegnerDlg.h"
#include "core/gui/NumberFieldKinds.h"

#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/attributes/PropertyButton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Starting values that the pen and font controls are built with; SkrivTilDialog replaces them with
// those of the object being edited.
const Penn kTynn(platform::RGB(0, 0, 0), 0);
const Skrift kSkrift("Arial", 30, platform::RGB(0, 0, 0), 400, false, false, false);

// An id of 0 leaves the label without one, which suits labels that are never enabled or disabled.
// The buddy is the control that gets focus from the label's & shortcut.
QLabel* tekst(QWidget* parent, const char* t, int id = 0, QWidget* buddy = nullptr) {
    auto* l = new QLabel(platform::toQt(t), parent);
    if (id) tkl::owl::SetControlId(l, id);
    if (buddy) l->setBuddy(buddy);
    return l;
}

// Spin edits are switched through their own EnableWindow and other widgets through Qt's
// setEnabled, hence the type test first. An id without a control is passed over silently.
void aktiver(QWidget* dlg, int id, bool paa) {
    QWidget* w = tkl::owl::GetDlgItem(dlg, id);
    if (auto* s = dynamic_cast<tkl::owl::TFloatSpinEdit*>(w)) s->EnableWindow(paa);
    else if (w) w->setEnabled(paa);
}

}  // namespace

// Only builds and connects the controls; the values come later through SkrivTilDialog. The drawer
// is kept by reference and must outlive the dialog.
HKTegnerDlg::HKTegnerDlg(HorisontalkurvaturTegner& tegner, QWidget* parent)
    : TegnerDialog(parent, 6800),
      tegner_(tegner),
      senterlinje_(new PennControl(this, kSenterlinje, kTynn)),
      markering_(new QCheckBox(platform::toQt("&Kurvepunkt:"), this)),
      markeringPenn_(new PennControl(this, kMarkeringPenn, kTynn)),
      profilnummer_(new QCheckBox(platform::toQt("&Profilnummer:"), this)),
      profilnummerSkrift_(new SkriftControl(this, kProfilnummerSkrift, kSkrift)),
      profilnummerAvstand_(new tkl::owl::TFloatSpinEdit(this, kProfilnummerAvstand, 4, 0, 1, 0)),
      intervall_(new tkl::owl::TFloatSpinEdit(this, kIntervall, 4, 0, 1, 0)),
      kurvepunkt_(new QCheckBox(platform::toQt("K&urvepunkt:"), this)),
      kurvepunktSkrift_(new SkriftControl(this, kKurvepunktSkrift, kSkrift)),
      kurvaturSkrift_(new SkriftControl(this, kKurvaturSkrift, kSkrift)),
      kurvepunktAvstand_(new tkl::owl::TFloatSpinEdit(this, kKurvepunktAvstand, 4, 0, 1, 0)),
      ledestrek_(new PennControl(this, kLedestrek, kTynn)) {
    setWindowTitle(platform::toQt("Tegnealternativer for horisontalkurvatur"));
    // The labels' distances from the line are millimetres on the drawing; the
    // interval is metres along the road.
    WithKind(profilnummerAvstand_, HorisontalkurvaturTegner::kEtikettavstand);
    // Gets a length kind, unlike the two distances around it, because it is measured along the
    // road and not on the paper.
    WithKind(intervall_, PSL::RoadQuantity::Length);
    WithKind(kurvepunktAvstand_, HorisontalkurvaturTegner::kEtikettavstand);
    // The check boxes are plain Qt widgets created without an id, so each is given one here.
    tkl::owl::SetControlId(markering_, kMarkering);
    tkl::owl::SetControlId(profilnummer_, kProfilnummer);
    tkl::owl::SetControlId(kurvepunkt_, kKurvepunkt);

    auto* venstre = new QVBoxLayout;
    auto* kurve = new QGroupBox(platform::toQt("Kurve"), this);
    auto* kg = new QGridLayout(kurve);
    // No id is needed here: the centre line has no check box, so its label and pen stay enabled.
    kg->addWidget(tekst(kurve, "&Senterlinje:", 0, senterlinje_), 0, 0);
    kg->addWidget(senterlinje_, 0, 1);
    venstre->addWidget(kurve);

    auto* markering = new QGroupBox(platform::toQt("Markering"), this);
    auto* mg = new QGridLayout(markering);
    mg->addWidget(markering_, 0, 0);
    mg->addWidget(markeringPenn_, 0, 1);
    venstre->addWidget(markering);

    auto* paaskrift = new QGroupBox(platform::toQt("Påskrift"), this);
    auto* pg = new QGridLayout(paaskrift);
    pg->addWidget(profilnummer_, 0, 0);
    // Fonts span columns 1 to 3, while the number rows use column 1 for the field and column 2 for
    // the unit. The stretch on column 3 further down widens the fonts without pulling the units
    // away from their fields.
    pg->addWidget(profilnummerSkrift_, 0, 1, 1, 3);
    // This id, like the others given to labels in this group, is repeated in OppdaterPaaskrift; a
    // number changed in one place must be changed in the other.
    pg->addWidget(tekst(paaskrift, "&Avstand:", 1003, profilnummerAvstand_), 1, 0);
    pg->addWidget(profilnummerAvstand_, 1, 1);
    pg->addWidget(tekst(paaskrift, "mm", 1002), 1, 2);
    pg->addWidget(tekst(paaskrift, "&Intervall:", 1004, intervall_), 2, 0);
    pg->addWidget(intervall_, 2, 1);
    pg->addWidget(tekst(paaskrift, "m", 1005), 2, 2);
    pg->addWidget(kurvepunkt_, 3, 0);
    pg->addWidget(kurvepunktSkrift_, 3, 1, 1, 3);
    // The curvature font has no check box of its own. It follows the curve point box, as do the
    // distance and the leader line below it.
    pg->addWidget(tekst(paaskrift, "Ku&rvatur:", 1009, kurvaturSkrift_), 4, 0);
    pg->addWidget(kurvaturSkrift_, 4, 1, 1, 3);
    pg->addWidget(tekst(paaskrift, "A&vstand:", 1006, kurvepunktAvstand_), 5, 0);
    pg->addWidget(kurvepunktAvstand_, 5, 1);
    pg->addWidget(tekst(paaskrift, "mm", 1008), 5, 2);
    pg->addWidget(tekst(paaskrift, "&Ledestrek:", 1007, ledestrek_), 6, 0);
    pg->addWidget(ledestrek_, 6, 1, 1, 3);
    pg->setColumnStretch(3, 1);
    venstre->addWidget(paaskrift);

    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(venstre, 1);
    hoved->addLayout(KnappeKolonne(this, {.oppsettHjoerne = true, .hjelpSkjult = true}));

    // clicked is sent for user actions but not for setChecked, so filling the dialog does not
    // trigger these handlers and SkrivTilDialog has to call the updates itself.
    QObject::connect(markering_, &QCheckBox::clicked, this, [this] { OppdaterMarkering(); });
    QObject::connect(profilnummer_, &QCheckBox::clicked, this, [this] { OppdaterPaaskrift(); });
    QObject::connect(kurvepunkt_, &QCheckBox::clicked, this, [this] { OppdaterPaaskrift(); });
}

// The caller owns the returned dialog, even when a parent is given.
std::unique_ptr<HKTegnerDlg> HKTegnerDlg::Opprett(HorisontalkurvaturTegner& tegner, QWidget* parent) {
    return std::make_unique<HKTegnerDlg>(tegner, parent);
}

// Null when the id has no control or its control is not a spin edit.
tkl::owl::TFloatSpinEdit* HKTegnerDlg::Spinn(int id) const {
    return dynamic_cast<tkl::owl::TFloatSpinEdit*>(tkl::owl::GetDlgItem(const_cast<HKTegnerDlg*>(this), id));
}

void HKTegnerDlg::SetupWindow() {
    TegnerDialog::SetupWindow();
    // The range reaches below zero, so both label distances can be negative. The interval gets no
    // range here.
    profilnummerAvstand_->SetRange(-100, 100, 1);
    kurvepunktAvstand_->SetRange(-100, 100, 1);
}

// Works on the object passed in, not on tegner_. The reference cast throws std::bad_cast if that
// object is not a HorisontalkurvaturTegner.
void HKTegnerDlg::SkrivTilDialog(Persistent::Class& objekt) {
    auto& t = dynamic_cast<HorisontalkurvaturTegner&>(objekt);
    senterlinje_->SettPenn(t.senterlinjePenn);
    markeringPenn_->SettPenn(t.markeringPenn);
    profilnummerSkrift_->SettSkrift(t.profilnummerSkrift);
    profilnummerAvstand_->SetValue(t.profilnummerAvstand);
    intervall_->SetValue(t.profilnummerIntervall);
    kurvepunktSkrift_->SettSkrift(t.kurvepunktSkrift);
    kurvaturSkrift_->SettSkrift(t.kurvaturSkrift);
    kurvepunktAvstand_->SetValue(t.kurvepunktAvstand);
    ledestrek_->SettPenn(t.ledestrekPenn);
    // The constant is a bit number, not a mask: the bit is shifted down to position 0 and tested
    // there. With alternativer at binary 101, bit 2 gives 1 (checked) and bit 1 gives 0
    // (unchecked).
    markering_->setChecked((t.alternativer >> HorisontalkurvaturTegner::kMarkering) & 1u);
    profilnummer_->setChecked((t.alternativer >> HorisontalkurvaturTegner::kProfilnummer) & 1u);
    kurvepunkt_->setChecked((t.alternativer >> HorisontalkurvaturTegner::kKurvepunkt) & 1u);
    // Must come after the boxes are set, since both updates read the boxes and not the object.
    OppdaterMarkering();
    OppdaterPaaskrift();
}

// Disabled controls are read as well, so the pen, font or distance of an option that is switched
// off is kept for when it is switched on again.
void HKTegnerDlg::LesFraDialog(Persistent::Class& objekt) {
    auto& t = dynamic_cast<HorisontalkurvaturTegner&>(objekt);
    t.senterlinjePenn = senterlinje_->penn;
    t.markeringPenn = markeringPenn_->penn;
    t.profilnummerSkrift = profilnummerSkrift_->skrift;
    t.profilnummerAvstand = profilnummerAvstand_->GetValue();
    t.profilnummerIntervall = intervall_->GetValue();
    t.kurvepunktSkrift = kurvepunktSkrift_->skrift;
    t.kurvaturSkrift = kurvaturSkrift_->skrift;
    t.kurvepunktAvstand = kurvepunktAvstand_->GetValue();
    t.ledestrekPenn = ledestrek_->penn;
    // Uses the same bit numbers as SkrivTilDialog, so each box returns to the option it was read
    // from.
    t.SettAlternativ(HorisontalkurvaturTegner::kMarkering, markering_->isChecked());
    t.SettAlternativ(HorisontalkurvaturTegner::kProfilnummer, profilnummer_->isChecked());
    t.SettAlternativ(HorisontalkurvaturTegner::kKurvepunkt, kurvepunkt_->isChecked());
}

// The marking pen has no separate label, so a single control is switched directly, without a list
// of ids.
void HKTegnerDlg::OppdaterMarkering() { markeringPenn_->setEnabled(markering_->isChecked()); }

void HKTegnerDlg::OppdaterPaaskrift() {
    const bool p = profilnummer_->isChecked();
    // Here 1003, 1002, 1004 and 1005 are the labels for distance, mm, interval and m made in the
    // constructor; they follow the station check box.
    for (int id : {129, 1003, 130, 1002, 1004, 131, 1005}) aktiver(this, id, p);
    const bool k = kurvepunkt_->isChecked();
    // The same for the curve point box, with 1009, 1006, 1008 and 1007 as the labels for
    // curvature, distance, mm and leader line. The two lists share no id, so the boxes work
    // independently.
    for (int id : {133, 1009, 115, 1006, 134, 1008, 1007, 114}) aktiver(this, id, k);
}
