/*
 * Edits how pipes and their manholes are drawn, from a single drawer's pens, fills and labels up
 * to the table that gives each pipe category its drawer. The two TegnerDialog classes move values
 * in SkrivTilDialog (object to controls) and LesFraDialog (controls to object), and find their
 * controls by numeric id through Kontroll. LedningerTegnerDlg collects changes in the working copy
 * kopi_, which the list and its row painter read by reference, and LesFraDialog is where that copy
 * reaches the real object. A smaller dialog edits one name and drawer for the New and Edit buttons
 * and writes through its references on IDOK alone.
 */
#include "pipes/gui/LedningTegnerDlg.h"
#include "core/gui/NumberFieldKinds.h"

#include "pipes/model/LedningskategoriKatalog.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString Q(const std::string& s) { return platform::toQt(s); }

// The dialog is the button's Qt parent and so deletes it; the click handler is connected by the
// caller.
QPushButton* Knapp(QWidget* dlg, int id, const char* tekst) {
    auto* b = new QPushButton(Q(tekst), dlg);
    tkl::owl::SetControlId(b, id);
    return b;
}

// Check box id -> option bit of a pipe drawer.
constexpr std::pair<int, int> kBokser[] = {{116, 0}, {103, 1}, {105, 2}, {107, 3}};

}  // namespace

// ------------------------------------------------------------------ 5000

LedningTegnerDlg::LedningTegnerDlg(LedningTegner& tegner, QWidget* parent)
    : TegnerDialog(parent, 5000), tegner_(tegner) {
    // The helper lambdas below enter what they create in kontroller_. The other methods fetch
    // controls from that map and cast the result without testing it, so a new id must be
    // registered here before it is used in them.
    setWindowTitle(Q("Tegnealternativer for ledning og tilhørende kummer"));
    // Listens to clicked rather than toggled: clicked comes from the user, not from setChecked.
    // Code that sets the boxes itself must therefore call OppdaterKontroller afterwards, as
    // SkrivTilDialog does.
    auto boks = [this](int id, const char* tekst) {
        auto* b = new QCheckBox(Q(tekst), this);
        tkl::owl::SetControlId(b, id);
        kontroller_[id] = b;
        QObject::connect(b, &QCheckBox::clicked, this, [this] { OppdaterKontroller(); });
        return b;
    };
    // Labels are registered like the fields so that OppdaterKontroller can dim a label together
    // with its field.
    auto etikett = [this](int id, const char* tekst, QWidget* kompis = nullptr) {
        auto* l = new QLabel(Q(tekst), this);
        tkl::owl::SetControlId(l, id);
        if (kompis) l->setBuddy(kompis);
        kontroller_[id] = l;
        return l;
    };
    auto penn = [this](int id, const Penn& p) {
        auto* c = new PennControl(this, id, p);
        kontroller_[id] = c;
        return c;
    };
    auto spinn = [this](int id, int opp) {
        auto* e = new tkl::owl::TFloatSpinEdit(this, id, 3, 0, 1.0, opp);
        // The label's distance is millimetres on the drawing, its angle degrees.
        WithKind(e, id == 112 ? PSL::RoadQuantity::Direction : PSL::RoadQuantity::PaperLength);
        kontroller_[id] = e;
        return e;
    };

    auto* ledning = new QGroupBox(Q("Ledning"), this);
    auto* lg = new QGridLayout(ledning);
    auto* lp = penn(104, tegner.Ledningspenn);
    auto* lpl = new QLabel(Q("&Penn:"), ledning);
    lpl->setBuddy(lp);
    lg->addWidget(lpl, 0, 0);
    lg->addWidget(lp, 0, 1);

    auto* kummer = new QGroupBox(Q("Kummer"), this);
    auto* kg = new QGridLayout(kummer);
    kg->addWidget(boks(116, "Tegn &kummer."), 0, 0, 1, 2);
    auto* omriss = penn(106, tegner.Kumpenn);
    kg->addWidget(etikett(1008, "&Omriss:", omriss), 1, 0);
    kg->addWidget(omriss, 1, 1);
    auto* fyll = new FyllControl(this, 109, tegner.Kumfyll);
    kontroller_[109] = fyll;
    kg->addWidget(etikett(1009, "&Fyll:", fyll), 2, 0);
    kg->addWidget(fyll, 2, 1);

    auto* paaskrift = new QGroupBox(Q("Påskrift, kummer"), this);
    auto* pg = new QGridLayout(paaskrift);
    pg->addWidget(boks(103, "&Påskrift:"), 0, 0);
    auto* skrift = new SkriftControl(this, 108, tegner.Paaskrift);
    kontroller_[108] = skrift;
    pg->addWidget(skrift, 0, 1, 1, 2);
    auto* avstand = spinn(110, 1110);
    pg->addWidget(etikett(1005, "&Avstand:", avstand), 1, 0);
    pg->addWidget(avstand, 1, 1);
    pg->addWidget(etikett(111, "mm"), 1, 2);
    auto* vinkel = spinn(112, 1112);
    pg->addWidget(etikett(1006, "&Vinkel:", vinkel), 2, 0);
    pg->addWidget(vinkel, 2, 1);
    pg->addWidget(etikett(113, "°"), 2, 2);
    auto* leder = penn(114, tegner.Ledestrekpenn);
    pg->addWidget(etikett(1007, "&Ledestrek:", leder), 3, 0);
    pg->addWidget(leder, 3, 1, 1, 2);
    pg->addWidget(boks(105, "&Dimensjon"), 4, 0);
    pg->addWidget(boks(107, "Profil&nummer"), 4, 1, 1, 2);

    auto* venstre = new QVBoxLayout;
    venstre->addWidget(ledning);
    venstre->addWidget(kummer);
    venstre->addWidget(paaskrift);
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(venstre, 1);
    hoved->addLayout(KnappeKolonne(this, {.oppsettHjoerne = true}));
}

// The caller owns the dialog, which keeps a reference to tegner; the drawer must outlive it.
std::unique_ptr<LedningTegnerDlg> LedningTegnerDlg::Opprett(LedningTegner& tegner, QWidget* parent) {
    return std::make_unique<LedningTegnerDlg>(tegner, parent);
}

// Gives null for an id that the constructor did not register.
QWidget* LedningTegnerDlg::Kontroll(int id) const {
    auto it = kontroller_.find(id);
    return it == kontroller_.end() ? nullptr : it->second;
}

// The cast is unchecked, so id must belong to a check box.
bool LedningTegnerDlg::Av(int id) const { return static_cast<QAbstractButton*>(Kontroll(id))->isChecked(); }

void LedningTegnerDlg::SetupWindow() {
    // The ranges before the base shows the drawer in the fields.
    static_cast<tkl::owl::TFloatSpinEdit*>(Kontroll(110))->SetRange(0.0, static_cast<double>(99.9f), 1.0);
    static_cast<tkl::owl::TFloatSpinEdit*>(Kontroll(112))->SetRange(-359.0, 359.0, 1.0);
    // The base call comes after the ranges and before the enabling rules, because those rules read
    // the check boxes.
    TegnerDialog::SetupWindow();
    OppdaterKontroller();
}

// Shows a drawer in the controls. The dynamic_cast to a reference throws std::bad_cast if objekt
// is not a LedningTegner.
void LedningTegnerDlg::SkrivTilDialog(Persistent::Class& objekt) {
    const auto& t = dynamic_cast<const LedningTegner&>(objekt);
    static_cast<PennControl*>(Kontroll(104))->SettPenn(t.Ledningspenn);
    static_cast<PennControl*>(Kontroll(106))->SettPenn(t.Kumpenn);
    static_cast<FyllControl*>(Kontroll(109))->SettFyll(t.Kumfyll);
    static_cast<SkriftControl*>(Kontroll(108))->SettSkrift(t.Paaskrift);
    static_cast<PennControl*>(Kontroll(114))->SettPenn(t.Ledestrekpenn);
    static_cast<tkl::owl::TFloatEdit*>(Kontroll(110))->SetValue(t.PaaskriftAvstand);
    static_cast<tkl::owl::TFloatEdit*>(Kontroll(112))->SetValue(t.PaaskriftVinkel);
    // Each box shows one bit of alternativer. With the value 5 (binary 0101), bits 0 and 2 are
    // set: boxes 116 and 105 are ticked, 103 and 107 are clear.
    for (const auto& [id, bit] : kBokser) static_cast<QAbstractButton*>(Kontroll(id))->setChecked(((t.alternativer >> bit) & 1u) != 0);
    // setChecked sends no clicked signal, so the dimming is brought up to date by hand.
    OppdaterKontroller();
}

// The reverse of SkrivTilDialog. Dimmed fields are read as well, so the label settings survive
// while manholes or labels are switched off.
void LedningTegnerDlg::LesFraDialog(Persistent::Class& objekt) {
    auto& t = dynamic_cast<LedningTegner&>(objekt);
    t.Ledningspenn = static_cast<PennControl*>(Kontroll(104))->penn;
    t.Kumpenn = static_cast<PennControl*>(Kontroll(106))->penn;
    t.Kumfyll = static_cast<FyllControl*>(Kontroll(109))->fyll;
    t.Paaskrift = static_cast<SkriftControl*>(Kontroll(108))->skrift;
    t.Ledestrekpenn = static_cast<PennControl*>(Kontroll(114))->penn;
    t.PaaskriftAvstand = static_cast<tkl::owl::TFloatEdit*>(Kontroll(110))->GetValue();
    // The angle is stored as whole degrees and rounded to the nearest: 44.6 becomes 45, where a
    // plain cast would give 44.
    t.PaaskriftVinkel =
        static_cast<int>(std::lround(static_cast<tkl::owl::TFloatEdit*>(Kontroll(112))->GetValue()));
    for (const auto& [id, bit] : kBokser) t.SettAlternativ(bit, Av(id));
}

// Two levels of dependence: box 116 governs the manhole controls and box 103, and both boxes
// together govern the label details. If 116 is cleared while 103 is ticked, 103 is dimmed but
// keeps its tick, so ticking 116 again brings the label fields back. The pipe pen, 104, is in
// neither list and is left alone.
void LedningTegnerDlg::OppdaterKontroller() {
    const bool kummer = Av(116);
    for (int id : {1008, 106, 1009, 109, 103}) Kontroll(id)->setEnabled(kummer);
    const bool tekst = kummer && Av(103);
    for (int id : {108, 1005, 110, 111, 1006, 112, 113, 1007, 114, 105, 107}) Kontroll(id)->setEnabled(tekst);
}

// ------------------------------------------------------------------ sample button

LedningTegnerControl::LedningTegnerControl(QWidget* parent, int id, const LedningTegner& t)
    : PropertyButton(parent, id), tegner(t) {
    // The button holds its own copy of the drawer, with the context cleared as in SettTegner.
    // Whoever owns the button must read tegner to pick up what was edited.
    tegner.SettKontekst(nullptr);
}

// The dialog gets the button's own copy by reference, so an accepted edit lands in tegner and not
// in the drawer the button was made from.
int LedningTegnerControl::Rediger() {
    LedningTegnerDlg dlg(tegner, this);
    return dlg.Execute();
}

// The sample shows just the pipe pen; changes to manhole or label settings leave it looking the
// same.
void LedningTegnerControl::TegnEksempel(QPainter& painter, const QRect& rect) {
    TegnPennEksempel(painter, rect, tegner.Ledningspenn);
}

void LedningTegnerControl::SettTegner(const LedningTegner& t) {
    tegner = t;
    tegner.SettKontekst(nullptr);
    update();
}

// ------------------------------------------------------------------ the category list

namespace {

// Paints a list row in two parts: check box and name to the left, drawer sample to the right. The
// drawer is looked up by the row's name at each paint, so no pointer into the map is held while
// the working copy changes.
class TegnerRad : public QStyledItemDelegate {
public:
    TegnerRad(TegnerListe* liste, const LedningerTegner& kopi) : QStyledItemDelegate(liste), liste_(liste), kopi_(kopi) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        // Multiplies before dividing, since 65 / 100 in whole numbers is 0. A row from x = 0 to
        // 259 gives 259 * 65 / 100 = 168: the name takes 0 to 167 and the sample column starts at
        // 168.
        const int skille = r.left() + (r.right() - r.left()) * TegnerListe::kProsent / 100;
        QStyleOptionViewItem venstre(option);
        // A QRect built from two corners includes both, hence skille - 1; otherwise the two parts
        // would share a pixel column.
        venstre.rect = QRect(QPoint(r.left(), r.top()), QPoint(skille - 1, r.bottom()));
        QStyledItemDelegate::paint(painter, venstre, index);
        const QRect hoeyre(QPoint(skille, r.top()), r.bottomRight());
        // The base class has painted only the left part, so the sample column needs a background
        // of its own. It is the normal base colour in selected rows too, which keeps the pen's
        // colour readable.
        painter->fillRect(hoeyre, liste_->palette().color(QPalette::Base));
        const std::string navn = platform::fromQt(index.data().toString());
        auto it = kopi_.Tegnere.find(navn);
        // A name without an entry in the working copy leaves the column blank.
        if (it == kopi_.Tegnere.end()) return;
        const QRect eksempel(QPoint(skille + 2, r.top() + 1), QPoint(r.right() - 2, r.bottom() - 1));
        TegnPennEksempel(*painter, eksempel, it->second.tegner.Ledningspenn);
        // Selection is marked by a frame round the sample instead of a filled background.
        if (option.state & QStyle::State_Selected) {
            painter->save();
            painter->setPen(liste_->palette().color(QPalette::Highlight));
            painter->setBrush(Qt::NoBrush);
            // drawRect with a thin pen reaches one pixel past the rectangle's width and height, so
            // both are reduced by one to keep the frame inside the sample.
            painter->drawRect(eksempel.adjusted(0, 0, -1, -1));
            painter->restore();
        }
    }

private:
    TegnerListe* liste_;
    const LedningerTegner& kopi_;
};

}  // namespace

// Keeps a reference to the dialog's working copy; that object must stay in place for as long as
// the list is painted.
TegnerListe::TegnerListe(QWidget* parent, int id, const LedningerTegner& kopi) : QListWidget(parent), kopi_(kopi) {
    tkl::owl::SetControlId(this, id);
    // The view does not take ownership of a delegate; the list is passed as its parent so that it
    // is deleted with the list.
    setItemDelegate(new TegnerRad(this, kopi));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMinimumSize(260, 140);
}

// A double click at this x or further right counts as one on the sample.
int TegnerListe::Skille() const { return viewport()->width() * kProsent / 100; }

// Once a handler is set, a double click inside the viewport goes to it and not to the base class.
// Without one, the normal list behaviour applies.
void TegnerListe::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (!viewport()->rect().contains(p) || !dobbeltklikk_) {
        QListWidget::mouseDoubleClickEvent(event);
        return;
    }
    // The row is made current first, because Dobbeltklikk and CmEndre work on the current item and
    // are not told which row was hit.
    if (QListWidgetItem* rad = itemAt(p)) setCurrentItem(rad);
    dobbeltklikk_(p.x() >= Skille());
}

// ------------------------------------------------------------------ 5001

LedningerTegnerDlg::LedningerTegnerDlg(LedningerTegner& tegner, QWidget* parent)
    : TegnerDialog(parent, 5001), tegner_(tegner), kopi_(tegner) {
    // The working copy carries no Kontekst of its own; LesFraDialog puts the target's pointer
    // back.
    kopi_.Kontekst = nullptr;
    setWindowTitle(Q("Tegnealternativer for ledninger og kummer"));
    uspesifiserte_ = new QCheckBox(Q("Tegn &uspesifiserte kategorier."), this);
    tkl::owl::SetControlId(uspesifiserte_, 106);
    standardForAlle_ = new QCheckBox(Q("&Bruk standard tegner for alle kategorier."), this);
    tkl::owl::SetControlId(standardForAlle_, 107);
    // The default drawer is edited in this button's copy and not in kopi_; LesFraDialog brings the
    // two together.
    standard_ = new LedningTegnerControl(this, 1009, tegner.Standardtegner);
    auto* standardTekst = new QLabel(Q("St&andard tegner:"), this);
    tkl::owl::SetControlId(standardTekst, 108);
    standardTekst->setBuddy(standard_);
    liste_ = new TegnerListe(this, 101, kopi_);
    liste_->dobbeltklikk_ = [this](bool iEksempel) { Dobbeltklikk(iEksempel); };
    auto* ny = Knapp(this, 103, "&Ny");
    auto* slett = Knapp(this, 12, "&Slett");
    auto* endre = Knapp(this, 13, "&Endre");
    // The first pair spells out its type so that the bare braces after it are read as the same
    // type.
    for (auto [id, w] : {std::pair<int, QWidget*>{106, uspesifiserte_}, {107, standardForAlle_}, {108, standardTekst},
                         {1009, standard_}, {101, liste_}, {103, ny}, {12, slett}, {13, endre}})
        kontroller_[id] = w;

    auto* alternativer = new QGroupBox(Q("Alternativer"), this);
    auto* ag = new QGridLayout(alternativer);
    ag->addWidget(uspesifiserte_, 0, 0, 1, 2);
    ag->addWidget(standardForAlle_, 1, 0, 1, 2);
    ag->addWidget(standardTekst, 2, 0);
    ag->addWidget(standard_, 2, 1);
    auto* kategorier = new QGroupBox(Q("&Kategorier"), this);
    auto* kg = new QVBoxLayout(kategorier);
    kg->addWidget(liste_, 1);
    auto* rad = new QHBoxLayout;
    rad->addWidget(ny);
    rad->addWidget(endre);
    rad->addWidget(slett);
    rad->addStretch(1);
    kg->addLayout(rad);
    auto* venstre = new QVBoxLayout;
    venstre->addWidget(alternativer);
    venstre->addWidget(kategorier, 1);
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(venstre, 1);
    hoved->addLayout(KnappeKolonne(this, {.oppsettHjoerne = true}));

    QObject::connect(ny, &QPushButton::clicked, this, [this] { CmNy(); });
    QObject::connect(endre, &QPushButton::clicked, this, [this] { CmEndre(); });
    QObject::connect(slett, &QPushButton::clicked, this, [this] { CmSlett(); });
    // Both options bear on whether the default drawer is used, so either click runs the same
    // update.
    QObject::connect(uspesifiserte_, &QCheckBox::clicked, this, [this] { OppdaterStandard(); });
    QObject::connect(standardForAlle_, &QCheckBox::clicked, this, [this] { OppdaterStandard(); });
    QObject::connect(liste_, &QListWidget::currentRowChanged, this, [this] { OppdaterKnapper(); });
}

std::unique_ptr<LedningerTegnerDlg> LedningerTegnerDlg::Opprett(LedningerTegner& tegner, QWidget* parent) {
    return std::make_unique<LedningerTegnerDlg>(tegner, parent);
}

QWidget* LedningerTegnerDlg::Kontroll(int id) const {
    auto it = kontroller_.find(id);
    return it == kontroller_.end() ? nullptr : it->second;
}

// The base call fills the list before a row is picked. OppdaterKnapper is called directly as well,
// since an empty list gives no row change to trigger it.
void LedningerTegnerDlg::SetupWindow() {
    TegnerDialog::SetupWindow();
    if (liste_->count() > 0) liste_->setCurrentRow(0);
    OppdaterKnapper();
}

void LedningerTegnerDlg::EvCommand(int id) { TegnerDialog::EvCommand(id); }

// Loads the working copy and shows it. Edits made earlier in the dialog are replaced by the
// contents of objekt.
void LedningerTegnerDlg::SkrivTilDialog(Persistent::Class& objekt) {
    const auto& t = dynamic_cast<const LedningerTegner&>(objekt);
    // Assigns into the existing object, so the references held by the list and its delegate stay
    // valid.
    kopi_ = t;
    kopi_.Kontekst = nullptr;
    liste_->clear();
    for (const auto& [navn, o] : kopi_.Tegnere) {
        auto* rad = new QListWidgetItem(Q(navn), liste_);
        rad->setFlags(rad->flags() | Qt::ItemIsUserCheckable);
        rad->setCheckState(o.Aktiv ? Qt::Checked : Qt::Unchecked);
    }
    uspesifiserte_->setChecked((t.alternativer & 1u) != 0);
    // Bit 1 is stored the opposite way round from the box. An alternativer of 0 shows the first
    // box clear and this one ticked; a value of 3 shows the first ticked and this one clear.
    standardForAlle_->setChecked((t.alternativer & 2u) == 0);
    standard_->SettTegner(t.Standardtegner);
    OppdaterStandard();
    OppdaterKnapper();
}

// Gathers the settings from three places, the list's ticks, the default drawer's button and the
// working copy, and then writes them to the object in one assignment.
void LedningerTegnerDlg::LesFraDialog(Persistent::Class& objekt) {
    auto& t = dynamic_cast<LedningerTegner&>(objekt);
    // A tick the user changes lives only in its list item until now, so the rows are copied into
    // kopi_ before it is handed over.
    for (int i = 0; i < liste_->count(); ++i) {
        const std::string navn = platform::fromQt(liste_->item(i)->text());
        kopi_.SettAktiv(navn, liste_->item(i)->checkState() == Qt::Checked);
    }
    kopi_.Standardtegner = standard_->tegner;
    // The assignment would replace the target's Kontekst with the copy's null pointer, so it is
    // saved first and put back after.
    Ledninger* kontekst = t.Kontekst;
    t = kopi_;
    t.Kontekst = kontekst;
    // The options must follow the assignment: kopi_ still has the bits it was loaded with, and
    // they would overwrite what the boxes say.
    t.SettAlternativ(0, uspesifiserte_->isChecked());
    t.SettAlternativ(1, !standardForAlle_->isChecked());
}

// The default drawer can be edited when at least one of the two options makes use of it.
void LedningerTegnerDlg::OppdaterStandard() {
    const bool paa = uspesifiserte_->isChecked() || standardForAlle_->isChecked();
    Kontroll(108)->setEnabled(paa);
    standard_->setEnabled(paa);
}

void LedningerTegnerDlg::OppdaterKnapper() {
    // A list can have a current row that is not selected, so both are required; CmEndre and
    // CmSlett make the same test.
    const bool valgt = liste_->currentRow() >= 0 && liste_->currentItem() && liste_->currentItem()->isSelected();
    Kontroll(12)->setEnabled(valgt);
    Kontroll(13)->setEnabled(valgt);
}

int LedningerTegnerDlg::Rad(const std::string& kategori) const {
    for (int i = 0; i < liste_->count(); ++i)
        if (platform::fromQt(liste_->item(i)->text()) == kategori) return i;
    return -1;
}

void LedningerTegnerDlg::LeggTilRad(const std::string& kategori, bool merket) {
    // Finds the first row whose name is not less than the new one, comparing as std::string.
    // Adding B to A, C stops at 1 and gives A, B, C.
    int at = 0;
    while (at < liste_->count() && platform::fromQt(liste_->item(at)->text()) < kategori) ++at;
    // Created without the list as parent, which would append it at the end; insertItem then hands
    // it over to the list.
    auto* rad = new QListWidgetItem(Q(kategori));
    rad->setFlags(rad->flags() | Qt::ItemIsUserCheckable);
    rad->setCheckState(merket ? Qt::Checked : Qt::Unchecked);
    liste_->insertItem(at, rad);
    liste_->setCurrentRow(at);
}

// Starts from a copy of the selected entry's name and drawer, or from blank ones, and changes the
// working copy only after IDOK.
void LedningerTegnerDlg::CmNy() {
    std::string navn;
    LedningTegner tegner;
    if (QListWidgetItem* valgt = liste_->currentItem(); valgt && valgt->isSelected()) {
        navn = platform::fromQt(valgt->text());
        if (auto it = kopi_.Tegnere.find(navn); it != kopi_.Tegnere.end()) tegner = it->second.tegner;
    }
    LedningTegnerPostDlg post(this, navn, tegner);
    const int svar = post.Execute();
    if (svar == IDOK) {
        // A name already in use gets the new drawer but keeps its row and its tick. A new name
        // becomes an active entry with a row of its own.
        if (kopi_.Tegnere.count(navn) == 0) {
            kopi_.SettTegner(navn, tegner);
            kopi_.SettAktiv(navn, true);
            LeggTilRad(navn, true);
        } else {
            kopi_.SettTegner(navn, tegner);
            liste_->viewport()->update();
        }
    }
    PostKommando(svar);
}

// Edits copies of the entry's name and drawer, so any answer but IDOK leaves the entry as it was.
void LedningerTegnerDlg::CmEndre() {
    QListWidgetItem* valgt = liste_->currentItem();
    if (!valgt || !valgt->isSelected()) return;
    const std::string gammelt = platform::fromQt(valgt->text());
    std::string navn = gammelt;
    LedningTegner tegner;
    if (auto it = kopi_.Tegnere.find(gammelt); it != kopi_.Tegnere.end()) tegner = it->second.tegner;
    LedningTegnerPostDlg post(this, navn, tegner);
    const int svar = post.Execute();
    if (svar == IDOK) {
        // The tick must be read now, because valgt is deleted a few lines further down.
        const bool merket = valgt->checkState() == Qt::Checked;
        // The old entry goes first, so a rename leaves nothing behind under the old name. With an
        // unchanged name the entry is simply made again, and SettAktiv restores its tick.
        kopi_.SlettTegner(gammelt);
        kopi_.SettTegner(navn, tegner);
        kopi_.SettAktiv(navn, merket);
        // takeItem releases the item to the caller, hence the delete; valgt may not be used after
        // this. Renaming A to C in the rows A, B, C removes A, finds C at row 1 and gives it A's
        // tick.
        delete liste_->takeItem(liste_->row(valgt));
        // Renamed onto another entry's name: that entry's row stands for both.
        if (const int finnes = Rad(navn); finnes >= 0) {
            liste_->item(finnes)->setCheckState(merket ? Qt::Checked : Qt::Unchecked);
            liste_->setCurrentRow(finnes);
        } else {
            LeggTilRad(navn, merket);
        }
        liste_->viewport()->update();
    }
    PostKommando(svar);
}

void LedningerTegnerDlg::CmSlett() {
    const int i = liste_->currentRow();
    QListWidgetItem* valgt = liste_->currentItem();
    if (i < 0 || !valgt || !valgt->isSelected()) return;
    // The name is read from the item before the item is deleted.
    kopi_.SlettTegner(platform::fromQt(valgt->text()));
    delete liste_->takeItem(i);
    // Keeps the selection at the same place. Deleting row 1 of 4 selects the row that moved up to
    // 1; deleting row 3 selects row 2, the new last one.
    if (liste_->count() > 0) liste_->setCurrentRow(std::min(i, liste_->count() - 1));
    else liste_->setCurrentRow(-1);
    OppdaterKnapper();
}

void LedningerTegnerDlg::Dobbeltklikk(bool iEksempel) {
    if (!iEksempel) {
        CmEndre();
        return;
    }
    QListWidgetItem* valgt = liste_->currentItem();
    if (!valgt) return;
    auto it = kopi_.Tegnere.find(platform::fromQt(valgt->text()));
    if (it == kopi_.Tegnere.end()) return;
    // Unlike CmEndre, this edits the entry inside the working copy directly. The entry must stay
    // in the map while the dialog is open.
    LedningTegnerDlg dlg(it->second.tegner, this);
    const int svar = dlg.Execute();
    liste_->viewport()->update();
    PostKommando(svar);
}

// ------------------------------------------------------------------ 5002

LedningTegnerPostDlg::LedningTegnerPostDlg(QWidget* parent, std::string& kategori, LedningTegner& tegner)
    : StandardDialog(parent, 5002), navn_(kategori), tegner_(tegner) {
    setWindowTitle(Q("Tilordning av tegnealternativer for ledning"));
    kategori_ = new QComboBox(this);
    // Editable, so a category that is not in the catalogue can be typed in.
    kategori_->setEditable(true);
    kategori_->setMinimumWidth(180);
    tkl::owl::SetControlId(kategori_, 109);
    tegnerKnapp_ = new LedningTegnerControl(this, 1008, tegner);
    auto* g = new QGridLayout;
    auto* lk = new QLabel(Q("&Kategori:"), this);
    lk->setBuddy(kategori_);
    auto* lt = new QLabel(Q("&Tegner:"), this);
    lt->setBuddy(tegnerKnapp_);
    g->addWidget(lk, 0, 0);
    g->addWidget(kategori_, 0, 1);
    g->addWidget(lt, 1, 0);
    g->addWidget(tegnerKnapp_, 1, 1);
    g->setRowStretch(2, 1);
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(g, 1);
    hoved->addLayout(KnappeKolonne(this));
}

// Fills the choices and picks the first one that begins with the given name, ignoring case. An
// empty name matches any text, so the first category is proposed; a name with no match is put in
// the field as typed text.
void LedningTegnerPostDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    kategori_->clear();
    for (const std::string& k : LedningskategoriKatalog::GiKategorier()) kategori_->addItem(Q(k));
    const QString navn = Q(navn_);
    int funnet = -1;
    for (int i = 0; i < kategori_->count() && funnet < 0; ++i)
        if (kategori_->itemText(i).startsWith(navn, Qt::CaseInsensitive)) funnet = i;
    if (funnet >= 0) kategori_->setCurrentIndex(funnet);
    else kategori_->setEditText(navn);
    tegnerKnapp_->SettTegner(tegner_);
}

void LedningTegnerPostDlg::EvCommand(int id) {
    // The caller's name and drawer are written on IDOK alone, and before the base class handles
    // the command, so they are in place when Execute returns.
    if (id == IDOK) {
        navn_ = platform::fromQt(kategori_->currentText());
        tegner_ = tegnerKnapp_->tegner;
    }
    StandardDialog::EvCommand(id);
}
