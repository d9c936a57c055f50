/*
 * Builds the controls for one manhole or bend point of a pipe and moves the point between them and
 * the model, for an add form and a change form alike. LagKontroller runs in both constructors and
 * files the widgets by id in kontroller_, where the later steps look them up. Sett fills the
 * material list, VisPunkt copies a point into the fields, SjekkTall judges the number texts, and
 * LesPunkt turns the fields back into a point. Two check boxes decide, through Aktiver, which
 * fields are enabled and, in LesPunkt, which are stored. A flag left by SjekkTall silences the
 * next VisFeil.
 */
#include "pipes/gui/KnekkDlg.h"
#include "core/gui/NumberFieldKinds.h"

#include "core/numformat/TallFormat.h"
#include "core/psl/RoadRange.h"
#include "pipes/gui/Tallfelt.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "ui/gui/dialog/Kontroller.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kTekstTilfoey = 12720;
constexpr int kTekstEndre = 12721;
constexpr int kTekstFinnes = 12726;
// Stands in for a format type in LagKontroller. A field made with it skips HentTallFormat, keeps 0
// decimals and takes its kind from the pipe dimension quantity.
constexpr unsigned kHeltall = ~0u;

QString Q(const std::string& s) { return platform::toQt(s); }

}  // namespace

// Uses find, so asking for an unknown id gives null and adds no entry to the map.
QWidget* KnekkDlg::Kontroll(int id) const {
    auto it = kontroller_.find(id);
    return it == kontroller_.end() ? nullptr : it->second;
}

void KnekkDlg::LagKontroller(StandardDialog* dlg) {
    // Makes a number field and registers it twice: the widget in kontroller_ and its name in
    // navn_. SjekkTall fetches both with at(), which throws for a missing id, so a field it checks
    // has to be made here. If HentTallFormat returns null, the field keeps 0 decimals.
    auto tall = [&](int id, unsigned type, const char* ledetekst) {
        int bredde = 8, desimaler = 0;
        if (type != kHeltall)
            if (const TallFormat* f = HentTallFormat(type)) desimaler = f->Desimaler;
        auto* e = new tkl::owl::TFloatEdit(dlg, id, bredde, desimaler);
        e->SetKind(type == kHeltall ? RoadFieldKind(PSL::RoadQuantity::PipeDimension) : RoadFieldKind(type));
        e->setMinimumWidth(100);
        kontroller_[id] = e;
        navn_[id] = ledningsdlg::Feltnavn(ledetekst);
        // The dialogs' number check names the field by it.
        e->setAccessibleName(Q(navn_[id]));
        return e;
    };
    // A label with a non-zero id is registered so that Aktiver can grey it together with its
    // field; id 0 leaves it out of the map. The buddy is the field that gets the focus when the
    // label's & shortcut is pressed.
    auto etikett = [&](int id, const char* tekst, QWidget* kompis = nullptr) {
        QLabel* l = LagEtikett(dlg, id, tekst);
        if (kompis) l->setBuddy(kompis);
        if (id) kontroller_[id] = l;
        return l;
    };
    // The input fields are created in one run before the boxes that hold them, because Qt's
    // default tab order follows creation order. The layouts further down only decide where they
    // are placed.
    auto* profil = tall(kProfilnummer, Profilnummer, "Profilnummer:");
    auto* avstand = tall(kAvstand, Avstand, "Avstand:");
    kum_ = new QCheckBox(Q("&Kum"), dlg);
    tkl::owl::SetControlId(kum_, kKum);
    kontroller_[kKum] = kum_;
    auto* nummer = new tkl::owl::TEditWithHelp(dlg, kNummer);
    nummer->setMinimumWidth(100);
    kontroller_[kNummer] = nummer;
    auto* diameter = tall(kDiameter, kHeltall, "D&iameter:");
    auto* topp = tall(kHoeydeTopp, Hoeyde, "Høyde, &topp:");
    auto* bunn = tall(kHoeydeBunn, Hoeyde, "Høyde, &bunn:");
    auto* inn = tall(kHoeydeForegaaende, Hoeyde, "Høyde (foregående ledning):");
    paafoelgende_ = new QCheckBox(Q("Påfølgende &ledning (til neste kum)"), dlg);
    tkl::owl::SetControlId(paafoelgende_, kPaafoelgende);
    kontroller_[kPaafoelgende] = paafoelgende_;
    auto* ut = tall(kHoeydePaafoelgende, Hoeyde, "Høyde (påfølgende ledning):");
    auto* dimensjon = tall(kDimensjon, kHeltall, "&Dimensjon:");
    materiell_ = new QComboBox(dlg);
    // Editable, so a material outside the list can be typed; LesPunkt stores the current text and
    // not a list index.
    materiell_->setEditable(true);
    tkl::owl::SetControlId(materiell_, kMateriell);
    kontroller_[kMateriell] = materiell_;

    auto* plassering = new QGroupBox(Q("&Plassering"), dlg);
    auto* pg = new QGridLayout(plassering);
    pg->addWidget(LagEtikett(plassering, 0, "Profilnummer:"), 0, 0);
    // The field was created with dlg as parent; adding it to this box's layout makes the box its
    // parent.
    pg->addWidget(profil, 0, 1);
    pg->addWidget(LagEtikett(plassering, 0, "m"), 0, 2);
    pg->addWidget(LagEtikett(plassering, 0, "Avstand:"), 1, 0);
    pg->addWidget(avstand, 1, 1);
    pg->addWidget(LagEtikett(plassering, 0, "m"), 1, 2);

    auto* kumGruppe = new QGroupBox(dlg);
    auto* kg = new QGridLayout(kumGruppe);
    kg->addWidget(kum_, 0, 0, 1, 3);
    // The labels and units in this box carry ids, unlike those under the position box, because
    // they are greyed along with the manhole fields.
    kg->addWidget(etikett(1006, "&Nummer:", nummer), 1, 0);
    kg->addWidget(nummer, 1, 1);
    kg->addWidget(etikett(116, "D&iameter:", diameter), 2, 0);
    kg->addWidget(diameter, 2, 1);
    kg->addWidget(etikett(118, "mm"), 2, 2);
    kg->addWidget(etikett(1002, "Høyde, &topp:", topp), 3, 0);
    kg->addWidget(topp, 3, 1);
    kg->addWidget(etikett(1003, "m"), 3, 2);
    kg->addWidget(etikett(1005, "Høyde, &bunn:", bunn), 4, 0);
    kg->addWidget(bunn, 4, 1);
    kg->addWidget(etikett(1004, "m"), 4, 2);

    auto* foregaaende = new QGroupBox(Q("&Foregående ledning"), dlg);
    auto* fg = new QGridLayout(foregaaende);
    fg->addWidget(LagEtikett(foregaaende, 0, "Høyde:"), 0, 0);
    fg->addWidget(inn, 0, 1);
    fg->addWidget(LagEtikett(foregaaende, 0, "m"), 0, 2);

    auto* utGruppe = new QGroupBox(dlg);
    auto* ug = new QGridLayout(utGruppe);
    ug->addWidget(paafoelgende_, 0, 0, 1, 3);
    ug->addWidget(etikett(1007, "&Høyde:", ut), 1, 0);
    ug->addWidget(ut, 1, 1);
    ug->addWidget(etikett(1008, "m"), 1, 2);
    ug->addWidget(etikett(113, "&Dimensjon:", dimensjon), 2, 0);
    ug->addWidget(dimensjon, 2, 1);
    ug->addWidget(etikett(114, "mm"), 2, 2);
    ug->addWidget(etikett(115, "&Materiell:", materiell_), 3, 0);
    ug->addWidget(materiell_, 3, 1, 1, 2);

    auto* venstre = new QVBoxLayout;
    venstre->addWidget(plassering);
    venstre->addWidget(kumGruppe);
    auto* hoeyre = new QVBoxLayout;
    hoeyre->addWidget(foregaaende);
    hoeyre->addWidget(utGruppe);
    hoeyre->addStretch(1);
    auto* hoved = new QHBoxLayout(dlg);
    hoved->addLayout(venstre, 1);
    hoved->addLayout(hoeyre, 1);
    hoved->addLayout(KnappeKolonne(dlg));

    // QCheckBox emits toggled only when its state changes. Setting a box to the state it already
    // has does not reach Aktiver this way, which is why Sett and VisPunkt also call it directly.
    QObject::connect(kum_, &QCheckBox::toggled, dlg, [this] { Aktiver(); });
    QObject::connect(paafoelgende_, &QCheckBox::toggled, dlg, [this] { Aktiver(); });
}

// Clears the list first, so a second call does not double the entries.
void KnekkDlg::Sett() {
    materiell_->clear();
    const std::string materialer = ledningsdlg::Materialer();
    // Splits the text at each '|'. For "A|B", the first round finds b = 1 and adds "A", then a = 2
    // finds no further separator, adds the rest, "B", and stops. An empty text gives one empty
    // entry.
    for (std::size_t a = 0;;) {
        const std::size_t b = materialer.find('|', a);
        materiell_->addItem(Q(materialer.substr(a, b == std::string::npos ? std::string::npos : b - a)));
        if (b == std::string::npos) break;
        a = b + 1;
    }
    // Adding items to an empty combo box selects the first one, so its text is cleared to start
    // with no material chosen.
    materiell_->setEditText(QString());
    Aktiver();
}

// Enables each group, its labels and units included, by its check box. The ids are fetched with
// at(), so an id listed here must have been registered by LagKontroller. Profile number, distance
// and the incoming pipe's height are in neither list and stay enabled.
void KnekkDlg::Aktiver() {
    const bool kum = kum_->isChecked();
    for (int id : std::initializer_list<int>{1006, kNummer, 116, kDiameter, 118, 1002, kHoeydeTopp, 1003, 1005, kHoeydeBunn, 1004})
        kontroller_.at(id)->setEnabled(kum);
    const bool ut = paafoelgende_->isChecked();
    for (int id : std::initializer_list<int>{1007, kHoeydePaafoelgende, 1008, 113, kDimensjon, 114, 115, kMateriell})
        kontroller_.at(id)->setEnabled(ut);
}

void KnekkDlg::VisPunkt(const Ledningsknekk& k) {
    auto sett = [this](int id, double v) { static_cast<tkl::owl::TFloatEdit*>(kontroller_.at(id))->SetValue(v); };
    sett(kProfilnummer, k.GiProfilnummer());
    sett(kAvstand, k.GiAvstand());
    kum_->setChecked(k.ErKum());
    static_cast<QLineEdit*>(kontroller_.at(kNummer))->setText(Q(k.GiNummer()));
    sett(kDiameter, k.GiDiameter());
    sett(kHoeydeTopp, k.GiHoeydeTopp());
    sett(kHoeydeBunn, k.GiHoeydeBunn());
    // A height that is not given shows as an empty field, while a given height of 0 shows as a
    // number. LesPunkt keeps the same distinction when it reads the field back.
    if (k.HarRoerhoeydeForegaaende()) sett(kHoeydeForegaaende, k.GiRoerhoeydeForegaaende());
    else static_cast<QLineEdit*>(kontroller_.at(kHoeydeForegaaende))->clear();
    paafoelgende_->setChecked(k.HarPaafoelgendeLedning());
    if (k.HarRoerhoeydePaafoelgende()) sett(kHoeydePaafoelgende, k.GiRoerhoeydePaafoelgende());
    else static_cast<QLineEdit*>(kontroller_.at(kHoeydePaafoelgende))->clear();
    sett(kDimensjon, k.GiDimensjon());
    materiell_->setEditText(Q(k.GiMateriell()));
    // Setting the text leaves the cursor at its end; moving it to the front shows a long material
    // name from its beginning.
    if (QLineEdit* e = materiell_->lineEdit()) {
        e->setCursorPosition(0);
        e->deselect();
    }
    Aktiver();
}

// Stops at the first field that does not hold a number, shows the message with that field's name
// and moves the focus there, so one field is reported at a time.
bool KnekkDlg::SjekkTall(QWidget* dlg) const {
    for (int id : std::initializer_list<int>{kProfilnummer, kAvstand, kDiameter, kHoeydeTopp, kHoeydeBunn, kHoeydeForegaaende, kHoeydePaafoelgende,
                   kDimensjon}) {
        const std::string t = ledningsdlg::Tekst(static_cast<QLineEdit*>(kontroller_.at(id)));
        // Empty reads as 0 (as the add form starts), or as not given for the heights.
        if (ledningsdlg::ErBlank(t)) continue;
        if (!ledningsdlg::LesTall(t)) {
            ledningsdlg::VisIkkeTall(dlg, navn_.at(id));
            kontroller_.at(id)->setFocus();
            visteTallfeil_ = true;
            return false;
        }
    }
    return true;
}

// Refuses nothing and returns true in every case; unreadable number texts are SjekkTall's concern.
// Values belonging to an unticked box are written as zero or empty, which overwrites what k held
// before.
bool KnekkDlg::LesPunkt(Ledningsknekk& k) const {
    auto tekst = [this](int id) { return ledningsdlg::Tekst(static_cast<QLineEdit*>(kontroller_.at(id))); };
    // Rounds to the decimals the field shows, so that the stored value matches the display: with
    // two decimals, 12.346 becomes 12.35. Text that LesTall gets no number from becomes 0.0.
    auto tall = [&](int id) {
        const auto* e = static_cast<tkl::owl::TFloatEdit*>(kontroller_.at(id));
        const std::optional<double> v = ledningsdlg::LesTall(tekst(id));
        return v ? tkl::Round(*v, e->Decimals()) : 0.0;
    };
    // A field its box has greyed out is not stored: it may still hold what was typed
    // for the point before (the add form keeps its fields), which nobody typed for
    // this one. A point without a manhole has no manhole values, and one without a
    // pipe to the next point no outgoing height, dimension or material.
    const bool kum = kum_->isChecked();
    const bool ut = paafoelgende_->isChecked();
    k.SettProfilnummer(tall(kProfilnummer));
    k.SettAvstand(tall(kAvstand));
    k.SettNummer(kum ? tekst(kNummer) : std::string());
    // The dimensions are whole millimetres within their kind's range (the dialogs'
    // check has refused the rest), read as typed.
    auto heltall = [this](int id) {
        return static_cast<int>(WholeFieldValue(static_cast<tkl::owl::TFloatEdit*>(kontroller_.at(id))).value_or(0));
    };
    k.SettDiameter(kum ? heltall(kDiameter) : 0);
    k.SettHoeydeTopp(kum ? tall(kHoeydeTopp) : 0.0);
    k.SettHoeydeBunn(kum ? tall(kHoeydeBunn) : 0.0);
    if (ledningsdlg::ErBlank(tekst(kHoeydeForegaaende))) k.SettHarRoerhoeydeForegaaende(false);
    else k.SettRoerhoeydeForegaaende(tall(kHoeydeForegaaende));
    if (!ut || ledningsdlg::ErBlank(tekst(kHoeydePaafoelgende))) {
        // The flag is cleared after the height is set, not before: the branch below calls the same
        // setter alone and relies on it to mark the height as given.
        k.SettRoerhoeydePaafoelgende(0.0);
        k.SettHarRoerhoeydePaafoelgende(false);
    } else {
        k.SettRoerhoeydePaafoelgende(tall(kHoeydePaafoelgende));
    }
    k.SettDimensjon(ut ? heltall(kDimensjon) : 0);
    k.SettMateriell(ut ? platform::fromQt(materiell_->currentText()) : std::string());
    // Written after the outgoing height, dimension and material, so that the box has the last word
    // on whether there is a pipe to the next point.
    k.SettPaafoelgendeLedning(ut);
    // Setting the manhole values marks a manhole; the box decides, so it comes last.
    k.SettKum(kum);
    return true;
}

void KnekkDlg::VisFeil(QWidget* dlg) const {
    // The flag counts for one call only. It is reset here so that a later refusal for an already
    // registered profile number gets its message.
    if (visteTallfeil_) {
        visteTallfeil_ = false;
        return;
    }
    platform::MessageBox(tkl::LoadStringA(kTekstFinnes), tkl::LoadStringA(ledningsdlg::kTekstVerdikontroll),
                         platform::MB_OK | platform::MB_ICONEXCLAMATION, dlg);
}

// ------------------------------------------------------------------ add

KnekkTilfoeyDlg::KnekkTilfoeyDlg(Ledning& ledning, QWidget* parent)
    : ElementTilfoeyDlgT(&ledning, parent, 4900, kTekstTilfoey) {
    LagKontroller(this);
}

// New check boxes start unticked, and with both unticked Sett leaves only the position and the
// incoming pipe's height enabled.
void KnekkTilfoeyDlg::SetupWindow() {
    ElementTilfoeyDlgT::SetupWindow();
    Sett();
}

// Selects the old profile number, so typing the next one replaces it while the other fields keep
// their contents.
void KnekkTilfoeyDlg::Tilfoeyd() {
    auto* e = static_cast<QLineEdit*>(kontroller_.at(kProfilnummer));
    e->setFocus();
    e->selectAll();
}

// ------------------------------------------------------------------ change

KnekkEndreDlg::KnekkEndreDlg(Ledning& ledning, unsigned indeks, QWidget* parent)
    : ElementEndreDlgT(&ledning, indeks, parent, 4900, kTekstEndre) {
    LagKontroller(this);
}

// Sett blanks the material text, so running it after the base would wipe the material VisPunkt had
// just shown.
void KnekkEndreDlg::SetupWindow() {
    // The materials before the base shows the point.
    Sett();
    ElementEndreDlgT::SetupWindow();
}

void KnekkEndreDlg::VisElement() {
    // An index at or past the number of points shows nothing and leaves the fields as they are.
    if (indeks < tabell->GiAntall()) VisPunkt(tabell->Element(indeks));
}
