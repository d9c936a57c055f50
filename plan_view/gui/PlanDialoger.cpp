/*
 * Moves drawing settings between the plan's drawers and the controls that edit them.
 * SkrivTilDialog loads an object into controls and copies, sub-dialogs work on those copies, and
 * LesFraDialog carries the outcome one level up. A pen changed in the theme list thus passes from
 * the construction dialog's copy to the plan dialog's copy, then to the window properties' copy,
 * and reaches the window's own drawer last. On the way back the plan and construction dialogs
 * restore the pointers to project data in their target, since assigning a whole drawer would
 * replace them.
 */
#include "plan_view/gui/PlanDialoger.h"
#include "core/gui/NumberFieldKinds.h"
#include "plan_view/gui/PlanDialogKjoering.h"

#include "alignment/horizontal/gui/HKTegnerDlg.h"
#include "alignment/vertical/gui/DialogLayout.h"
#include "cross_section/model/road_profile/Vegprofil.h"
#include "ground/map/gui/KartTegnerDlg.h"
#include "pipes/gui/LedningTegnerDlg.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/attributes/PennDialog.h"
#include "ui/gui/attributes/PropertyButton.h"
#include "ui/gui/dialog/Kontroller.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Tests one option bit, counted from 0 at the low end: with alternativer = 5 (binary 101), bits 0
// and 2 give true and bit 1 gives false. The argument must be a bit number of the drawer's own
// class. In the plan dialog the control ids carry the same names as these bits, so the class
// prefix decides which one is meant.
bool Bit(const Tegner& t, int bit) { return ((t.alternativer >> bit) & 1u) != 0; }

}  // namespace

// ------------------------------------------------------------------ HorisontalplanTegnerDlg

HorisontalplanTegnerDlg::HorisontalplanTegnerDlg(HorisontalplanTegner& tegner, QWidget* parent)
    : TegnerDialog(parent, kRessurs),
      tegner_(tegner),
      kart_(tegner.GiKartTegner()),
      senterlinje_(tegner.GiSenterlinjeTegner()),
      konstruksjon_(tegner.GiKonstruksjonTegner()),
      ledninger_(tegner.GiLedningerTegner()) {
    setWindowTitle(platform::toQt("Tegnealternativer for horisontalplan"));
    auto* innhold = new QGroupBox(platform::toQt("Innhold"), this);
    auto* g = new QGridLayout(innhold);
    // Lays out one layer row: the check box in column 0 and its "..." button in column 1. The
    // click handler captures knapp by value because the parameter is gone when the user clicks.
    // The same id then selects the case in EvCommand, so a new row needs a case there as well as
    // lines in SkrivTilDialog and LesFraDialog.
    auto linje = [&](int rad, int boks, const char* tekst, int knapp) {
        g->addWidget(LagAvkryssing(innhold, boks, tekst), rad, 0);
        QPushButton* b = LagKnapp(innhold, knapp, "...");
        b->setMaximumWidth(40);
        g->addWidget(b, rad, 1);
        QObject::connect(b, &QPushButton::clicked, this, [this, knapp] { EvCommand(knapp); });
    };
    linje(0, kKart, "&Kart", kKartDlg);
    linje(1, kSenterlinje, "&Senterlinje", kSenterlinjeDlg);
    linje(2, kKonstruksjon, "K&onstruksjon", kKonstruksjonDlg);
    linje(3, kLedninger, "&Ledninger", kLedningerDlg);
    // Culverts have no place in the plan (a culvert is a station and a height, no
    // line across the road), so the dialog offers no line for them; their option
    // bit stays as it was read.
    QCheckBox* tverr = LagAvkryssing(innhold, kTverrprofiler, "T&verrprofildata:");
    g->addWidget(tverr, 4, 0);
    tverrprofilpenn_ = new PennControl(innhold, kTverrprofilpenn, tegner.GiTverrprofilpenn());
    g->addWidget(tverrprofilpenn_, 4, 1);
    // The clicked signal comes from user action and not from setChecked, so loading the dialog
    // does not run this handler. SkrivTilDialog therefore sets the pen control's enabled state
    // itself.
    QObject::connect(tverr, &QCheckBox::clicked, this, [this, tverr] { tverrprofilpenn_->setEnabled(tverr->isChecked()); });
    auto* hoved = new QHBoxLayout(this);
    hoved->addWidget(innhold, 1);
    hoved->addLayout(vkdlg::Knapper(this));
}

// Finds a box by its control id. The boxes are children of the group and not of the dialog itself,
// which works because findChildren searches recursively by default. SkrivTilDialog and
// LesFraDialog dereference the result directly, so each id they ask for must belong to a box made
// in the constructor.
QCheckBox* HorisontalplanTegnerDlg::Avkryssing(int id) const {
    for (QCheckBox* c : findChildren<QCheckBox*>())
        if (tkl::owl::GetControlId(c) == id) return c;
    return nullptr;
}

QPushButton* HorisontalplanTegnerDlg::Knapp(int id) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (tkl::owl::GetControlId(b) == id) return b;
    return nullptr;
}

// Loads the check boxes, the pen and the four drawer copies from objekt, replacing what the
// constructor copied. An object of another type makes the reference cast throw std::bad_cast.
void HorisontalplanTegnerDlg::SkrivTilDialog(Persistent::Class& objekt) {
    auto& t = dynamic_cast<HorisontalplanTegner&>(objekt);
    Avkryssing(kKart)->setChecked(Bit(t, HorisontalplanTegner::kKart));
    Avkryssing(kSenterlinje)->setChecked(Bit(t, HorisontalplanTegner::kSenterlinje));
    Avkryssing(kKonstruksjon)->setChecked(Bit(t, HorisontalplanTegner::kKonstruksjon));
    Avkryssing(kLedninger)->setChecked(Bit(t, HorisontalplanTegner::kLedninger));
    Avkryssing(kTverrprofiler)->setChecked(Bit(t, HorisontalplanTegner::kTverrprofiler));
    tverrprofilpenn_->SettPenn(t.GiTverrprofilpenn());
    kart_ = t.GiKartTegner();
    senterlinje_ = t.GiSenterlinjeTegner();
    konstruksjon_ = t.GiKonstruksjonTegner();
    ledninger_ = t.GiLedningerTegner();
    // Has to follow the loading of the check boxes, as it reads the state just set.
    tverrprofilpenn_->setEnabled(Avkryssing(kTverrprofiler)->isChecked());
}

// Writes the check boxes bit by bit, so options without a box here keep their value, while the
// sub-drawers are assigned whole from the copies the "..." dialogs edited.
void HorisontalplanTegnerDlg::LesFraDialog(Persistent::Class& objekt) {
    auto& t = dynamic_cast<HorisontalplanTegner&>(objekt);
    t.SettAlternativ(HorisontalplanTegner::kKart, Avkryssing(kKart)->isChecked());
    t.SettAlternativ(HorisontalplanTegner::kSenterlinje, Avkryssing(kSenterlinje)->isChecked());
    t.SettAlternativ(HorisontalplanTegner::kKonstruksjon, Avkryssing(kKonstruksjon)->isChecked());
    t.SettAlternativ(HorisontalplanTegner::kLedninger, Avkryssing(kLedninger)->isChecked());
    t.SettAlternativ(HorisontalplanTegner::kTverrprofiler, Avkryssing(kTverrprofiler)->isChecked());
    t.GiTverrprofilpenn() = tverrprofilpenn_->penn;
    t.GiKartTegner() = kart_;
    // The centre-line drawer keeps the alignment the window gave it.
    Horisontalkurvatur* h = t.GiSenterlinjeTegner().horisontalkurvatur;
    t.GiSenterlinjeTegner() = senterlinje_;
    t.GiSenterlinjeTegner().horisontalkurvatur = h;
    // The construction drawer's project pointer is read before the assignment and put back after
    // it. Read afterwards, it would be the pointer stored in the copy instead of the one the
    // target had.
    Parsell* p = t.GiKonstruksjonTegner().GiParsell();
    t.GiKonstruksjonTegner() = konstruksjon_;
    t.GiKonstruksjonTegner().SettParsell(p);
    // The pipe drawer's context is kept across the assignment in the same way.
    Ledninger* l = t.GiLedningerTegner().Kontekst;
    t.GiLedningerTegner() = ledninger_;
    t.GiLedningerTegner().SettKontekst(l);
}

// Each button id opens its dialog on the matching working copy, so an OK there changes only this
// dialog's member until LesFraDialog runs. The result goes to PostKommando whether the sub-dialog
// was accepted or cancelled. Other ids go on to the base class, which must keep receiving them.
void HorisontalplanTegnerDlg::EvCommand(int id) {
    switch (id) {
    case kKartDlg: {
        auto dlg = KartTegnerDlg::Opprett(kart_, this);
        PostKommando(dlg->Execute());
        return;
    }
    case kSenterlinjeDlg: {
        auto dlg = HKTegnerDlg::Opprett(senterlinje_, this);
        PostKommando(dlg->Execute());
        return;
    }
    case kKonstruksjonDlg: {
        KonstruksjonTegnerDlg dlg(konstruksjon_, this);
        PostKommando(dlg.Execute());
        return;
    }
    case kLedningerDlg: {
        auto dlg = LedningerTegnerDlg::Opprett(ledninger_, this);
        PostKommando(dlg->Execute());
        return;
    }
    default: TegnerDialog::EvCommand(id);
    }
}

// ------------------------------------------------------------------ the entry list

namespace konstruksjondlg {

PennListe::PennListe(QWidget* parent, int id, const KonstruksjonTegner& tegner)
    : PennEksempelListe(parent, id), tegner_(tegner) {}

// The item text is the key that ties a row to its table entry; no index is stored in the item.
// Rows must therefore carry the exact text from TemakodeNavn, and changing that text moves the row
// to another entry.
int PennListe::Indeks(const QListWidgetItem& item) { return Vegprofil::TemakodeIndeks(platform::fromQt(item.text())); }

// Returns the first row with this theme, or null when the list has none. CmNy and CmEndre use it
// to keep one row for each theme.
QListWidgetItem* PennListe::FinnItem(int indeks) const {
    for (int i = 0; i < count(); ++i)
        if (Indeks(*item(i)) == indeks) return item(i);
    return nullptr;
}

// Looks the pen up at each call, so a sample follows changes in the drawer's table without being
// stored in the row. The pointer leads into that table and must not be kept after the entry is
// removed; a theme without an entry gives null.
const Penn* PennListe::GiPenn(const QListWidgetItem& item) const {
    const KonstruksjonTegner::Post* post = tegner_.FinnPost(Indeks(item));
    return post ? &post->penn : nullptr;
}

// ------------------------------------------------------------------ the entry dialog

TemakodeTegnerPostDlg::TemakodeTegnerPostDlg(QWidget* parent, int& indeks, Penn& penn)
    : StandardDialog(parent, kRessurs), indeks_(indeks), pennUt_(penn) {
    // The dialog holds references to the caller's index and pen, so both must outlive it. They
    // supply the starting values here and receive the answer in EvCommand.
    setWindowTitle(platform::toQt("Tilordning av tegnealternativer for tema"));
    tema_ = new QComboBox(this);
    tkl::owl::SetControlId(tema_, kTema);
    // The upper bound is inclusive: kSenterlinje is itself a theme that can be chosen.
    for (int i = 0; i <= Vegprofil::kSenterlinje; ++i) tema_->addItem(platform::toQt(Vegprofil::TemakodeNavn(i)));
    // The theme is selected by its name. If the name is not among the entries, findText gives -1
    // and the combo box shows no selection.
    tema_->setCurrentIndex(tema_->findText(platform::toQt(Vegprofil::TemakodeNavn(indeks))));
    penn_ = new PennControl(this, kPenn, penn);
    auto* g = new QGridLayout;
    auto* temaTekst = new QLabel(platform::toQt("Tema:"), this);
    temaTekst->setBuddy(tema_);
    g->addWidget(temaTekst, 0, 0);
    g->addWidget(tema_, 0, 1);
    auto* pennTekst = new QLabel(platform::toQt("Penn:"), this);
    pennTekst->setBuddy(penn_);
    g->addWidget(pennTekst, 1, 0);
    g->addWidget(penn_, 1, 1);
    g->setColumnMinimumWidth(1, 200);
    g->setRowStretch(2, 1);
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(g, 1);
    hoved->addLayout(vkdlg::Knapper(this));
}

// Only IDOK writes to the caller's variables, and it does so before the base class handles the
// command. With any other command they keep their starting values. The index is found from the
// chosen name, so it does not depend on the row order in the combo box.
void TemakodeTegnerPostDlg::EvCommand(int id) {
    if (id == IDOK) {
        indeks_ = Vegprofil::TemakodeIndeks(platform::fromQt(tema_->currentText()));
        pennUt_ = penn_->penn;
    }
    StandardDialog::EvCommand(id);
}

}  // namespace konstruksjondlg

// ------------------------------------------------------------------ KonstruksjonTegnerDlg

KonstruksjonTegnerDlg::KonstruksjonTegnerDlg(KonstruksjonTegner& tegner, QWidget* parent)
    : TegnerDialog(parent, kRessurs), tegner_(tegner), kopi_(tegner) {
    setWindowTitle(platform::toQt("Tegnealternativer for konstruksjon"));
    auto* alternativer = new QGroupBox(platform::toQt("Alternativer"), this);
    uspesifiserte_ = LagAvkryssing(alternativer, kUspesifiserte, "Tegn &uspesifiserte tema.");
    brukStandard_ = LagAvkryssing(alternativer, kBrukStandard, "&Bruk standard penn for alle tema.");
    standardTekst_ = new QLabel(platform::toQt("St&andard penn:"), alternativer);
    tkl::owl::SetControlId(standardTekst_, kStandardTekst);
    standardpenn_ = new PennControl(alternativer, kStandardpenn, tegner.GiStandardpenn());
    standardTekst_->setBuddy(standardpenn_);
    symbolikk_ = LagAvkryssing(alternativer, kSymbolikk, "S&ymbolikk:");
    symbolpenn_ = new PennControl(alternativer, kSymbolpenn, tegner.GiSymbolpenn());
    intervallTekst_ = new QLabel(platform::toQt("&Intervall:"), alternativer);
    tkl::owl::SetControlId(intervallTekst_, kIntervallTekst);
    intervall_ = new tkl::owl::TFloatSpinEdit(alternativer, kIntervall, 4, 0, 1.0, kIntervall + 1000);
    intervall_->SetRange(1.0, 100.0, 1.0);
    WithKind(intervall_, PSL::RoadQuantity::Length);
    intervallTekst_->setBuddy(intervall_);
    meter_ = new QLabel(QStringLiteral("m"), alternativer);
    tkl::owl::SetControlId(meter_, kMeter);
    auto* ag = new QGridLayout(alternativer);
    ag->addWidget(uspesifiserte_, 0, 0, 1, 3);
    ag->addWidget(brukStandard_, 1, 0, 1, 3);
    ag->addWidget(standardTekst_, 2, 0);
    ag->addWidget(standardpenn_, 2, 1, 1, 2);
    ag->addWidget(symbolikk_, 3, 0);
    ag->addWidget(symbolpenn_, 3, 1, 1, 2);
    ag->addWidget(intervallTekst_, 4, 0);
    ag->addWidget(intervall_, 4, 1);
    ag->addWidget(meter_, 4, 2);
    ag->setColumnStretch(1, 1);

    auto* tema = new QGroupBox(platform::toQt("&Tema"), this);
    // The list is given kopi_ and not the drawer being edited, so its samples show changes not yet
    // accepted. It keeps a reference, which is why SkrivTilDialog assigns into kopi_ and the
    // object itself stays in place.
    liste_ = new konstruksjondlg::PennListe(tema, kListe, kopi_);
    const Temaknapper knapper = LeggUtTemagruppe(tema, liste_, kNy, kSlett, kEndre);
    ny_ = knapper.ny;
    slett_ = knapper.slett;
    endre_ = knapper.endre;

    auto* venstre = new QVBoxLayout;
    venstre->addWidget(alternativer);
    venstre->addWidget(tema, 1);
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(venstre, 1);
    hoved->addLayout(vkdlg::Knapper(this));

    // These handlers answer to user clicks only; code that calls setChecked must call
    // OppdaterKontroller itself, as SkrivTilDialog does through Velg.
    for (QCheckBox* c : {uspesifiserte_, brukStandard_, symbolikk_})
        QObject::connect(c, &QCheckBox::clicked, this, [this] { OppdaterKontroller(); });
    QObject::connect(ny_, &QPushButton::clicked, this, [this] { CmNy(); });
    QObject::connect(slett_, &QPushButton::clicked, this, [this] { CmSlett(); });
    QObject::connect(endre_, &QPushButton::clicked, this, [this] { CmEndre(); });
    QObject::connect(liste_, &QListWidget::currentItemChanged, this, [this] { OppdaterKontroller(); });
    // A double click on the pen sample edits just the pen, and one elsewhere in the row opens the
    // whole entry.
    liste_->dobbeltklikk = [this](bool paaPenn) {
        if (paaPenn) CmPenn();
        else CmEndre();
    };
    OppdaterKontroller();
}

QCheckBox* KonstruksjonTegnerDlg::Avkryssing(int id) const {
    switch (id) {
    case kUspesifiserte: return uspesifiserte_;
    case kBrukStandard: return brukStandard_;
    case kSymbolikk: return symbolikk_;
    default: return nullptr;
    }
}

QPushButton* KonstruksjonTegnerDlg::Knapp(int id) const {
    switch (id) {
    case kNy: return ny_;
    case kSlett: return slett_;
    case kEndre: return endre_;
    default: return nullptr;
    }
}

// Appends a row with a check mark and hands ownership of it to the list. The table in kopi_ is not
// touched, so the caller must see to it that the entry exists there.
QListWidgetItem* KonstruksjonTegnerDlg::LagItem(int indeks, bool vises) {
    auto* item = new QListWidgetItem(platform::toQt(Vegprofil::TemakodeNavn(indeks)));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(vises ? Qt::Checked : Qt::Unchecked);
    liste_->addItem(item);
    return item;
}

// Null clears the selection. The controls are updated explicitly because setCurrentItem emits no
// change signal when the current row stays the same, for instance null on a list that already has
// none.
void KonstruksjonTegnerDlg::Velg(QListWidgetItem* item) {
    liste_->setCurrentItem(item);
    if (item) liste_->scrollToItem(item);
    OppdaterKontroller();
}

// kopi_ is replaced first, since the rows and their pen samples are taken from it. The list is
// cleared before it is filled, so loading a second time does not double the rows.
void KonstruksjonTegnerDlg::SkrivTilDialog(Persistent::Class& objekt) {
    kopi_ = dynamic_cast<KonstruksjonTegner&>(objekt);
    uspesifiserte_->setChecked(Bit(kopi_, KonstruksjonTegner::kUspesifiserte));
    // The box is the inverse of the stored bit: with kEgnePenner set, themes use their own pens
    // and the box is unchecked. LesFraDialog inverts it again on the way back.
    brukStandard_->setChecked(!Bit(kopi_, KonstruksjonTegner::kEgnePenner));
    liste_->clear();
    for (const auto& [indeks, post] : kopi_.GiTabell()) LagItem(indeks, post.vises);
    standardpenn_->SettPenn(kopi_.GiStandardpenn());
    symbolikk_->setChecked(Bit(kopi_, KonstruksjonTegner::kSymbolikk));
    symbolpenn_->SettPenn(kopi_.GiSymbolpenn());
    intervall_->SetValue(kopi_.GiIntervall());
    Velg(liste_->count() > 0 ? liste_->item(0) : nullptr);
}

// Gathers the control values in kopi_ first and then assigns it whole. Theme pens and added or
// removed entries are already there, because the Cm methods change kopi_ at once.
void KonstruksjonTegnerDlg::LesFraDialog(Persistent::Class& objekt) {
    auto& t = dynamic_cast<KonstruksjonTegner&>(objekt);
    kopi_.GiStandardpenn() = standardpenn_->penn;
    kopi_.SettAlternativ(KonstruksjonTegner::kUspesifiserte, uspesifiserte_->isChecked());
    kopi_.SettAlternativ(KonstruksjonTegner::kEgnePenner, !brukStandard_->isChecked());
    kopi_.GiSymbolpenn() = symbolpenn_->penn;
    kopi_.SettIntervall(intervall_->GetValue());
    kopi_.SettAlternativ(KonstruksjonTegner::kSymbolikk, symbolikk_->isChecked());
    // A click on a check mark changes only the row, so visibility is copied to the table here.
    // Using find means that a row without an entry is passed over instead of creating one.
    for (int i = 0; i < liste_->count(); ++i) {
        const QListWidgetItem& item = *liste_->item(i);
        auto it = kopi_.GiTabell().find(konstruksjondlg::PennListe::Indeks(item));
        if (it != kopi_.GiTabell().end()) it->second.vises = item.checkState() == Qt::Checked;
    }
    // The drawer keeps the project it draws.
    Parsell* p = t.GiParsell();
    t = kopi_;
    t.SettParsell(p);
}

// Derives the enabled states from the check boxes and the current row, and can be called at any
// time after construction. The list and "&Ny" stay usable in every state, since neither needs a
// selected row.
void KonstruksjonTegnerDlg::OppdaterKontroller() {
    // The standard pen has two uses, and either one enables it: with unspecified themes drawn but
    // "&Bruk standard penn" off it is still needed, and with both off it is disabled.
    const bool standard = uspesifiserte_->isChecked() || brukStandard_->isChecked();
    standardTekst_->setEnabled(standard);
    standardpenn_->setEnabled(standard);
    const bool symbolikk = symbolikk_->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{symbolpenn_, intervallTekst_, intervall_, meter_})
        w->setEnabled(symbolikk);
    const bool valgt = liste_->currentItem() != nullptr;
    slett_->setEnabled(valgt);
    endre_->setEnabled(valgt);
}

// Returns true only for OK, and only then have indeks and penn been changed. PostKommando gets the
// answer in both cases.
bool KonstruksjonTegnerDlg::KjoerPostDlg(int& indeks, Penn& penn) {
    konstruksjondlg::TemakodeTegnerPostDlg dlg(this, indeks, penn);
    const int svar = dlg.Execute();
    PostKommando(svar);
    return svar == StandardDialog::IDOK;
}

// Offers the selected theme and its pen as a starting point, or kNyttTema with a solid black pen
// when no row is selected. If theme 5 is selected and the user picks 8, entry 5 stays and 8 is
// added with the chosen pen.
void KonstruksjonTegnerDlg::CmNy() {
    int indeks = kNyttTema;
    Penn penn(platform::PS_SOLID, platform::RGB(0, 0, 0), 0);
    if (QListWidgetItem* valgt = liste_->currentItem()) {
        indeks = konstruksjondlg::PennListe::Indeks(*valgt);
        if (const KonstruksjonTegner::Post* p = kopi_.FinnPost(indeks)) penn = p->penn;
    }
    if (!KjoerPostDlg(indeks, penn)) return;
    kopi_.SettPenn(indeks, penn, true);
    // The chosen theme may already have a row. SettPenn has then updated its entry, so the row is
    // only checked and no second one is made. The explicit repaint is for the pen sample, because
    // a row that was already checked does not change.
    if (QListWidgetItem* finnes = liste_->FinnItem(indeks)) {
        finnes->setCheckState(Qt::Checked);
        liste_->viewport()->update();
        return;
    }
    Velg(LagItem(indeks, true));
}

// Edits a copy of the pen and the index, so a cancelled dialog leaves both table and list as they
// were.
void KonstruksjonTegnerDlg::CmEndre() {
    QListWidgetItem* item = liste_->currentItem();
    if (!item) return;
    const int gammel = konstruksjondlg::PennListe::Indeks(*item);
    int indeks = gammel;
    Penn penn;
    if (const KonstruksjonTegner::Post* p = kopi_.FinnPost(gammel)) penn = p->penn;
    if (!KjoerPostDlg(indeks, penn)) return;
    // Visibility is taken from the row because the table is not updated on a check-mark click. The
    // old entry is removed before the new one is set: if the theme is unchanged, the opposite
    // order would delete the entry just written.
    const bool vises = item->checkState() == Qt::Checked;
    kopi_.FjernPenn(gammel);
    kopi_.SettPenn(indeks, penn, vises);
    // The row is taken out before the search for another row of the new theme. With an unchanged
    // theme the search would otherwise find this very row and delete it while it is still in use.
    // takeItem hands ownership to this method until addItem gives it back, and the row ends up
    // last in the list.
    liste_->takeItem(liste_->row(item));
    // An item of the new theme that was there already gives way.
    if (QListWidgetItem* annen = liste_->FinnItem(indeks)) delete liste_->takeItem(liste_->row(annen));
    item->setText(platform::toQt(Vegprofil::TemakodeNavn(indeks)));
    liste_->addItem(item);
    Velg(item);
}

void KonstruksjonTegnerDlg::CmSlett() {
    QListWidgetItem* item = liste_->currentItem();
    if (!item) return;
    const int rad = liste_->row(item);
    // The entry is removed while the row still exists, since its text is needed to find the index.
    kopi_.FjernPenn(konstruksjondlg::PennListe::Indeks(*item));
    delete liste_->takeItem(rad);
    const int n = liste_->count();
    // Selects the row that moved up, or the new last one. Deleting row 3 of 4 (counted from 0)
    // leaves n = 3 and selects min(3, 2) = 2; deleting row 1 selects row 1, formerly row 2. An
    // empty list is handled separately because n - 1 would be -1.
    Velg(n == 0 ? nullptr : liste_->item(std::min(rad, n - 1)));
}

// Gives the pen dialog the pen inside the table entry of kopi_, so no step is needed to store it
// afterwards. The row's own data does not change, hence the explicit repaint for the sample.
void KonstruksjonTegnerDlg::CmPenn() {
    QListWidgetItem* item = liste_->currentItem();
    if (!item) return;
    auto it = kopi_.GiTabell().find(konstruksjondlg::PennListe::Indeks(*item));
    if (it == kopi_.GiTabell().end()) return;
    PennDialog dlg(this, it->second.penn);
    PostKommando(dlg.Execute());
    liste_->viewport()->update();
}

// ------------------------------------------------------------------ HorisontalplanVinduEgenskaperDlg

HorisontalplanVinduEgenskaperDlg::HorisontalplanVinduEgenskaperDlg(HorisontalplanVinduEgenskaper& e, QWidget* parent)
    : EgenskaperDlg(e, parent, kRessurs), tegner_(e.tegner) {
    setWindowTitle(platform::toQt("Egenskaper for horisontalplan"));
    // The plan drawer's line in the "Visning" group, under the grid and rulers.
    for (QGroupBox* g : findChildren<QGroupBox*>()) {
        // The group built by the base dialog is recognised by its title, including the "&".
        // Without a group of that title and a grid layout in it, the button is not added.
        if (g->title() != platform::toQt("&Visning")) continue;
        if (auto* grid = qobject_cast<QGridLayout*>(g->layout())) {
            // The row count is read once, before anything is added, so the label and button share
            // the new row: a grid with rows 0 to 2 gives 3.
            const int rad = grid->rowCount();
            auto* tekst = new QLabel(platform::toQt("&Horisontalplan"), g);
            grid->addWidget(tekst, rad, 0);
            QPushButton* knapp = LagKnapp(g, kTegner, "...");
            tekst->setBuddy(knapp);
            grid->addWidget(knapp, rad, 1);
            QObject::connect(knapp, &QPushButton::clicked, this, [this] { EvCommand(kTegner); });
        }
    }
}

// The base class loads its own properties first; the plan drawer is then copied to tegner_, which
// has no control of its own besides the button.
void HorisontalplanVinduEgenskaperDlg::SkrivTilDialog(Persistent::Class& objekt) {
    EgenskaperDlg::SkrivTilDialog(objekt);
    tegner_ = dynamic_cast<HorisontalplanVinduEgenskaper&>(objekt).tegner;
}

void HorisontalplanVinduEgenskaperDlg::LesFraDialog(Persistent::Class& objekt) {
    EgenskaperDlg::LesFraDialog(objekt);
    dynamic_cast<HorisontalplanVinduEgenskaper&>(objekt).tegner = tegner_;
}

// The plan dialog edits tegner_, so its OK changes only this dialog's copy. LesFraDialog later
// passes that copy to the properties object.
void HorisontalplanVinduEgenskaperDlg::EvCommand(int id) {
    if (id == kTegner) {
        HorisontalplanTegnerDlg dlg(tegner_, this);
        PostKommando(dlg.Execute());
        return;
    }
    EgenskaperDlg::EvCommand(id);
}

// Works directly on the caller's drawer, with no copy in between: an OK here changes it at once.
// The drawer must outlive the call.
int KjoerHorisontalplanTegnerDlg(HorisontalplanTegner& tegner, QWidget* parent) {
    HorisontalplanTegnerDlg dlg(tegner, parent);
    return dlg.Execute();
}
