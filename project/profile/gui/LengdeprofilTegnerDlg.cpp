/*
 * Builds the two dialogs that edit a profile drawer and carries its settings between object and
 * controls. SkrivTilDialog fills the controls and the working copies from an object, and
 * LesFraDialog writes them back, so it must run after the fill. The sub-dialogs opened in between
 * edit the copies. An alignment setting changed from the window's dialog therefore passes through
 * vertikal_, then kopi_, and only then reaches the window's properties.
 */
#include "project/profile/gui/LengdeprofilTegnerDlg.h"

#include "alignment/vertical/gui/DialogLayout.h"
#include "alignment/vertical/gui/VertikalkurvaturTegnerDlg.h"
#include "pipes/gui/LedningTegnerDlg.h"
#include "pipes/gui/StikkrenneTegnerDlg.h"
#include "platform/Text.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/attributes/PropertyButton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Check box -> option bit of the drawer.
const std::pair<int, int> kBokser[] = {{LengdeprofilTegnerDlg::kGrunnforhold, LengdeprofilTegner::kGrunnforhold},
                                       {LengdeprofilTegnerDlg::kVertikalkurvatur, LengdeprofilTegner::kVertikalkurvatur},
                                       {LengdeprofilTegnerDlg::kLedninger, LengdeprofilTegner::kLedninger},
                                       {LengdeprofilTegnerDlg::kStikkrenner, LengdeprofilTegner::kStikkrenner}};

}  // namespace

// Each control with a number goes into kontroller_, where the other methods find it. The pen
// controls get their starting pens here, but the check boxes and the working copies are not filled
// until SkrivTilDialog runs.
LengdeprofilTegnerDlg::LengdeprofilTegnerDlg(LengdeprofilTegner& tegner, QWidget* parent)
    : TegnerDialog(parent, 1901), tegner_(tegner) {
    setWindowTitle(platform::toQt("Tegnealternativer for lengdeprofil"));
    auto boks = [this](int id, const char* tekst, QWidget* eier) {
        auto* b = new QCheckBox(platform::toQt(tekst), eier);
        tkl::owl::SetControlId(b, id);
        kontroller_[id] = b;
        return b;
    };
    auto penn = [this](int id, const Penn& p) {
        auto* c = new PennControl(this, id, p);
        kontroller_[id] = c;
        return c;
    };
    // Number 0 means that no code looks the label up, so it gets no entry in kontroller_.
    auto tekst = [this](int id, const char* t, QWidget* eier) {
        auto* l = new QLabel(platform::toQt(t), eier);
        if (id) {
            tkl::owl::SetControlId(l, id);
            kontroller_[id] = l;
        }
        return l;
    };
    auto knapp = [this](int id, QWidget* eier) {
        auto* b = new QPushButton(QStringLiteral("..."), eier);
        tkl::owl::SetControlId(b, id);
        // In a Qt dialog an auto-default button with the focus takes Enter, which would open the
        // sub-dialog instead of pressing the default button.
        b->setAutoDefault(false);
        kontroller_[id] = b;
        QObject::connect(b, &QPushButton::clicked, this, [this, id] { EvCommand(id); });
        return b;
    };

    auto* terreng = new QGroupBox(platform::toQt("Terreng"), this);
    auto* tg = new QGridLayout(terreng);
    auto* overflate = tekst(0, "&Overflate:", terreng);
    tg->addWidget(overflate, 0, 0);
    // penn() registers the control as it is evaluated here, so the Kontroll lookup in the next
    // line finds it; in the opposite order the grid would get a null pointer.
    overflate->setBuddy(penn(kTerrengPenn, tegner.GiTerrengTegner().penn));
    tg->addWidget(Kontroll(kTerrengPenn), 0, 1);
    tg->addWidget(boks(kGrunnforhold, "Tegn &grunnforhold.", terreng), 1, 0, 1, 2);
    auto* masse = tekst(kMasseTekst, "&Masseutskiftning:", terreng);
    masse->setBuddy(penn(kMassePenn, tegner.masseutskiftningPenn));
    tg->addWidget(masse, 2, 0);
    tg->addWidget(Kontroll(kMassePenn), 2, 1);
    auto* fjell = tekst(kFjellTekst, "&Fjell:", terreng);
    fjell->setBuddy(penn(kFjellPenn, tegner.fjellPenn));
    tg->addWidget(fjell, 3, 0);
    tg->addWidget(Kontroll(kFjellPenn), 3, 1);
    // clicked comes from the user's click, not from setChecked, so filling the dialog needs its
    // own call of CmGrunnforhold.
    QObject::connect(Knapp(kGrunnforhold), &QAbstractButton::clicked, this, [this] { CmGrunnforhold(); });

    auto* konstruksjon = new QGroupBox(platform::toQt("Konstruksjon"), this);
    auto* kg = new QGridLayout(konstruksjon);
    kg->addWidget(boks(kVertikalkurvatur, "&Vertikalkurvatur", konstruksjon), 0, 0);
    kg->addWidget(knapp(kVertikalkurvaturDlg, konstruksjon), 0, 1);
    kg->addWidget(boks(kLedninger, "&Ledninger", konstruksjon), 1, 0);
    kg->addWidget(knapp(kLedningerDlg, konstruksjon), 1, 1);
    kg->addWidget(boks(kStikkrenner, "&Stikkrenner", konstruksjon), 2, 0);
    kg->addWidget(knapp(kStikkrenneDlg, konstruksjon), 2, 1);
    // The empty row 3 takes the spare height, which keeps the three rows above together at the
    // top.
    kg->setRowStretch(3, 1);

    auto* grupper = new QHBoxLayout;
    grupper->addWidget(terreng);
    grupper->addWidget(konstruksjon);
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(grupper, 1);
    hoved->addLayout(vkdlg::Knapper(this));
}

std::unique_ptr<LengdeprofilTegnerDlg> LengdeprofilTegnerDlg::Opprett(LengdeprofilTegner& tegner, QWidget* parent) {
    return std::make_unique<LengdeprofilTegnerDlg>(tegner, parent);
}

QWidget* LengdeprofilTegnerDlg::Kontroll(int id) const {
    auto it = kontroller_.find(id);
    return it == kontroller_.end() ? nullptr : it->second;
}

// The cast is unchecked: the number must belong to a check box or a push button, not to a label or
// a pen control.
QAbstractButton* LengdeprofilTegnerDlg::Knapp(int id) const { return static_cast<QAbstractButton*>(Kontroll(id)); }

// Fills from the object passed in, not from tegner_; an object of another class makes the cast
// throw std::bad_cast before a control is touched.
void LengdeprofilTegnerDlg::SkrivTilDialog(Persistent::Class& objekt) {
    auto& t = dynamic_cast<LengdeprofilTegner&>(objekt);
    static_cast<PennControl*>(Kontroll(kTerrengPenn))->SettPenn(t.GiTerrengTegner().penn);
    static_cast<PennControl*>(Kontroll(kMassePenn))->SettPenn(t.masseutskiftningPenn);
    static_cast<PennControl*>(Kontroll(kFjellPenn))->SettPenn(t.fjellPenn);
    // One bit per box: with alternativer 0x1b (binary 11011) bit 2 is clear, so the culverts box
    // is unticked and the other three are ticked.
    for (const auto& [id, bit] : kBokser) Knapp(id)->setChecked((t.alternativer >> bit) & 1u);
    vertikal_ = t.GiVertikalkurvaturTegner();
    ledninger_ = t.GiLedningerTegner();
    stikkrenne_ = t.GiStikkrenneTegner();
    CmGrunnforhold();
}

void LengdeprofilTegnerDlg::LesFraDialog(Persistent::Class& objekt) {
    auto& t = dynamic_cast<LengdeprofilTegner&>(objekt);
    t.GiTerrengTegner().penn = static_cast<PennControl*>(Kontroll(kTerrengPenn))->penn;
    t.masseutskiftningPenn = static_cast<PennControl*>(Kontroll(kMassePenn))->penn;
    t.fjellPenn = static_cast<PennControl*>(Kontroll(kFjellPenn))->penn;
    for (const auto& [id, bit] : kBokser) t.SettAlternativ(bit, Knapp(id)->isChecked());
    // The copies go back whole even if their sub-dialogs were not opened; without a fill
    // beforehand, default drawers would replace the object's.
    t.SettVertikalkurvaturTegner(vertikal_);
    t.SettLedningerTegner(ledninger_);
    t.SettStikkrenneTegner(stikkrenne_);
}

void LengdeprofilTegnerDlg::CmGrunnforhold() {
    const bool paa = Knapp(kGrunnforhold)->isChecked();
    for (int id : {kMasseTekst, kMassePenn, kFjellTekst, kFjellPenn}) Kontroll(id)->setEnabled(paa);
}

// The sub-dialog is given vertikal_ to work on, so tegner_ keeps its old alignment settings until
// LesFraDialog runs.
void LengdeprofilTegnerDlg::CmVertikalkurvatur() {
    auto dlg = VertikalkurvaturTegnerDlg::Opprett(vertikal_, this);
    PostKommando(dlg->Execute());
}

void LengdeprofilTegnerDlg::CmStikkrenner() {
    auto dlg = StikkrenneTegnerDlg::Opprett(stikkrenne_, this);
    PostKommando(dlg->Execute());
}

void LengdeprofilTegnerDlg::CmLedninger() {
    auto dlg = LedningerTegnerDlg::Opprett(ledninger_, this);
    PostKommando(dlg->Execute());
}

void LengdeprofilTegnerDlg::EvCommand(int id) {
    switch (id) {
    case kVertikalkurvaturDlg: CmVertikalkurvatur(); return;
    case kLedningerDlg: CmLedninger(); return;
    case kStikkrenneDlg: CmStikkrenner(); return;
    default: TegnerDialog::EvCommand(id);
    }
}

// ------------------------------------------------------------------ 1902

LengdeprofilVinduEgenskaperDlg::LengdeprofilVinduEgenskaperDlg(LengdeprofilVinduEgenskaper& egenskaper,
                                                               QWidget* parent)
    : GrafiskVindu::EgenskaperDlg(egenskaper, parent, kRessurs), kopi_(egenskaper.tegner) {
    setWindowTitle(platform::toQt("Egenskaper for lengdeprofil"));
    // The centre is a station and a height here.
    for (QLabel* l : findChildren<QLabel*>()) {
        // The labels are recognised by their exact text. The loop runs before the new label below
        // is made, so it sees only those already there.
        if (l->text() == QStringLiteral("X:")) l->setText(platform::toQt("Profilnr.:"));
        else if (l->text() == QStringLiteral("Y:")) l->setText(platform::toQt("Høyde:"));
    }
    for (QGroupBox* g : findChildren<QGroupBox*>()) {
        if (g->title() != platform::toQt("&Visning")) continue;
        // The cast relies on this group box having a grid layout.
        auto* grid = static_cast<QGridLayout*>(g->layout());
        auto* b = new QPushButton(QStringLiteral("..."), this);
        tkl::owl::SetControlId(b, kLengdeprofil);
        b->setAutoDefault(false);
        // Read before anything is added, so label and button share one new row: a grid with rows 0
        // to 2 gives rad 3.
        const int rad = grid->rowCount();
        auto* tekst = new QLabel(platform::toQt("&Lengdeprofil"), g);
        tekst->setBuddy(b);
        grid->addWidget(tekst, rad, 0);
        grid->addWidget(b, rad, 1);
        QObject::connect(b, &QPushButton::clicked, this, [this] { EvCommand(kLengdeprofil); });
    }
}

void LengdeprofilVinduEgenskaperDlg::SkrivTilDialog(Persistent::Class& objekt) {
    GrafiskVindu::EgenskaperDlg::SkrivTilDialog(objekt);
    kopi_ = dynamic_cast<LengdeprofilVinduEgenskaper&>(objekt).tegner;
}

void LengdeprofilVinduEgenskaperDlg::LesFraDialog(Persistent::Class& objekt) {
    GrafiskVindu::EgenskaperDlg::LesFraDialog(objekt);
    auto& e = dynamic_cast<LengdeprofilVinduEgenskaper&>(objekt);
    // The object keeps its own project pointer, whatever project kopi_ points to.
    Parsell* modell = e.tegner.GiModell();
    e.tegner = kopi_;
    e.tegner.SettModell(modell);
}

void LengdeprofilVinduEgenskaperDlg::CmLengdeprofil() {
    auto dlg = LengdeprofilTegnerDlg::Opprett(kopi_, this);
    PostKommando(dlg->Execute());
}

void LengdeprofilVinduEgenskaperDlg::EvCommand(int id) {
    if (id == kLengdeprofil) {
        CmLengdeprofil();
        return;
    }
    GrafiskVindu::EgenskaperDlg::EvCommand(id);
}
