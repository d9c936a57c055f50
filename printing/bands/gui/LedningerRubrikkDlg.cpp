/*
 * Lets the user edit the pipe categories of a LedningerRubrikk, each with its own row template, on
 * a working copy. SkrivTilDialog loads the copy, the list and the option boxes, the commands
 * change the copy and the list together, and LesFraDialog writes the copy and the boxes to the
 * target object. The list line's text is the key into the copy's category map, so a name must
 * change in both places at once. The list's delegate draws from the same copy, which is why a
 * changed template needs nothing more than a repaint. A smaller dialog edits one category's name
 * and template through references to its caller's variables.
 */
#include "printing/bands/gui/LedningerRubrikkDlg.h"

#include "pipes/model/LedningskategoriKatalog.h"
#include "platform/Text.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/draw/ValgtPenn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A line in the template's pen across the rectangle's middle; widths in tenths of
// a millimetre, at least one pixel.
void TegnPenn(QPainter& painter, const QRect& rect, const Penn& penn) {
    // The width goes from tenths of a millimetre to pixels: a pen of 5 is 0.5 mm, which at 96 dpi
    // (3.78 pixels per mm) gives 1.89 pixels. Without a paint device 4 pixels per mm stands in.
    const double pxPrMm = painter.device() ? painter.device()->logicalDpiX() / 25.4 : 4.0;
    const platform::Colour c = penn.GiFarge();
    QPen pen(QColor(static_cast<int>(platform::redOf(c)), static_cast<int>(platform::greenOf(c)), static_cast<int>(platform::blueOf(c))));
    pen.setWidthF(std::max(1.0, penn.GiBredde() * 0.1 * pxPrMm));
    // The low four bits of the style choose the line pattern; a value other than 1 to 4 leaves the
    // pen solid.
    switch (penn.GiStil() & 0xF) {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2: pen.setStyle(Qt::DotLine); break;
    case 3: pen.setStyle(Qt::DashDotLine); break;
    case 4: pen.setStyle(Qt::DashDotDotLine); break;
    default: break;
    }
    // The painter belongs to the caller and goes on to draw other things, so the pen change is
    // undone afterwards.
    painter.save();
    painter.setPen(pen);
    const int y = rect.center().y();
    painter.drawLine(rect.left() + 2, y, rect.right() - 2, y);
    painter.restore();
}

// The control id makes the button findable through Kontroll; the click itself must still be
// connected by the caller.
QPushButton* Knapp(QWidget* eier, int id, const char* tekst) {
    auto* b = new QPushButton(platform::toQt(tekst), eier);
    tkl::owl::SetControlId(b, id);
    return b;
}

// The category list: the check box and name in the left 65 % of a line, the
// template's pen in the rest.
class RubrikkListe : public QStyledItemDelegate {
public:
    // The working copy is held by reference, so assigning a new value to it or changing an entry
    // shows at the next repaint. The copy must outlive the delegate's last paint.
    RubrikkListe(QObject* eier, LedningerRubrikk& kopi) : QStyledItemDelegate(eier), kopi_(kopi) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        const int skille = r.left() + (r.width()) * 65 / 100;
        QStyleOptionViewItem venstre(option);
        venstre.rect.setRight(skille - 1);
        QStyledItemDelegate::paint(painter, venstre, index);
        const QRect eksempel(skille + 2, r.top() + 1, r.right() - skille - 3, r.height() - 2);
        // The base delegate is given the left part alone, so the right part gets its background
        // here; it stays in the base colour on a selected line too, which keeps the pen's colour
        // readable.
        painter->fillRect(QRect(skille, r.top(), r.right() - skille + 1, r.height()), option.palette.base());
        const std::string navn = platform::fromQt(index.data().toString());
        // A lookup with find, not operator[], so that painting never adds an entry to the map.
        const auto it = kopi_.GiKategorier().find(navn);
        if (it != kopi_.GiKategorier().end()) TegnPenn(*painter, eksempel, it->second.mal.hoeydepenn);
        // The selection shows as a frame round the sample instead of a filled background, which
        // would change how the pen looks.
        if (option.state & QStyle::State_Selected) {
            painter->save();
            painter->setPen(option.palette.highlight().color());
            painter->drawRect(eksempel);
            painter->restore();
        }
    }

private:
    LedningerRubrikk& kopi_;
};

}  // namespace

// ------------------------------------------------------------------ sample button

LedningRubrikkControl::LedningRubrikkControl(QWidget* parent, int id) : PropertyButton(parent, id) {}

// The template's own dialog works directly on mal; the repaint follows whatever the answer was.
// The owner of the button fetches mal when it stores its own data.
int LedningRubrikkControl::Rediger() {
    const int svar = mal.Rediger(Eier());
    update();
    return svar;
}

// The height-line pen alone represents the template; its font does not show in the sample.
void LedningRubrikkControl::TegnEksempel(QPainter& painter, const QRect& rect) { TegnPenn(painter, rect, mal.hoeydepenn); }

// ------------------------------------------------------------------ one category

LedningRubrikkPostDlg::LedningRubrikkPostDlg(QWidget* parent, std::string& navn, LedningRubrikk& mal)
    : StandardDialog(parent, 5902), navn_(navn), mal_(mal) {
    setWindowTitle(platform::toQt("Tilordning av tegnealternativer for ledningsrubrikk"));
    kategori_ = new QComboBox(this);
    // The box must be editable before SetupWindow asks for its line edit. NoInsert keeps a typed
    // name out of the drop-down list, while currentText still returns it.
    kategori_->setEditable(true);
    kategori_->setInsertPolicy(QComboBox::NoInsert);
    tkl::owl::SetControlId(kategori_, 109);
    tegner_ = new LedningRubrikkControl(this, 1008);
    auto* grid = new QGridLayout;
    auto* k = new QLabel(platform::toQt("&Kategori:"), this);
    k->setBuddy(kategori_);
    auto* t = new QLabel(platform::toQt("&Tegner:"), this);
    t->setBuddy(tegner_);
    grid->addWidget(k, 0, 0);
    grid->addWidget(kategori_, 0, 1);
    grid->addWidget(t, 1, 0);
    grid->addWidget(tegner_, 1, 1);
    auto* knapper = new QHBoxLayout;
    knapper->addStretch(1);
    auto* ok = Knapp(this, IDOK, "OK");
    ok->setDefault(true);
    knapper->addWidget(ok);
    knapper->addWidget(Knapp(this, IDCANCEL, "Avbryt"));
    auto* hjelp = Knapp(this, IDHELP, "Hjelp");
    hjelp->hide();
    knapper->addWidget(hjelp);
    auto* hoved = new QVBoxLayout(this);
    hoved->addLayout(grid);
    hoved->addLayout(knapper);
}

// The catalogue gives the suggestions, but a name outside it is kept as free text. An empty name
// is a prefix of everything and so selects the first catalogue entry, if there is one.
void LedningRubrikkPostDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    for (const std::string& k : LedningskategoriKatalog::GiKategorier()) kategori_->addItem(platform::toQt(k));
    // The first category that begins with the given name, else the name itself.
    int funnet = -1;
    for (int i = 0; i < kategori_->count() && funnet < 0; ++i)
        if (kategori_->itemText(i).startsWith(platform::toQt(navn_))) funnet = i;
    if (funnet >= 0) {
        kategori_->setCurrentIndex(funnet);
    } else {
        kategori_->setEditText(platform::toQt(navn_));
    }
    // With the whole text selected, typing replaces the suggested name at once.
    kategori_->lineEdit()->selectAll();
    tegner_->mal = mal_;
    tegner_->update();
}

// The caller's name and template are written on OK alone, and before the base class handles the
// command, so they are in place when Execute returns. After any other answer the caller's
// variables are as they were.
void LedningRubrikkPostDlg::EvCommand(int id) {
    if (id == IDOK) {
        navn_ = platform::fromQt(kategori_->currentText());
        mal_ = tegner_->mal;
    }
    StandardDialog::EvCommand(id);
}

// ------------------------------------------------------------------ the collection

LedningerRubrikkDlg::LedningerRubrikkDlg(LedningerRubrikk& rubrikk, QWidget* parent)
    : Oppsett::Dialog(parent, 5901), rubrikk_(rubrikk), kopi_(rubrikk) {
    setWindowTitle(platform::toQt("Rubrikker for ledninger"));
    auto* alternativer = new QGroupBox(platform::toQt("Alternativer"), this);
    auto* ag = new QGridLayout(alternativer);
    uspesifiserte_ = new QCheckBox(platform::toQt("Tegn &uspesifiserte kategorier."), alternativer);
    tkl::owl::SetControlId(uspesifiserte_, kUspesifiserte);
    standardForAlle_ = new QCheckBox(platform::toQt("&Bruk standard tegner for alle kategorier."), alternativer);
    tkl::owl::SetControlId(standardForAlle_, kStandardForAlle);
    auto* etikett = new QLabel(platform::toQt("St&andard tegner:"), alternativer);
    tkl::owl::SetControlId(etikett, kStandardEtikett);
    standard_ = new LedningRubrikkControl(this, kStandard);
    etikett->setBuddy(standard_);
    ag->addWidget(uspesifiserte_, 0, 0, 1, 2);
    ag->addWidget(standardForAlle_, 1, 0, 1, 2);
    ag->addWidget(etikett, 2, 0);
    ag->addWidget(standard_, 2, 1);
    ag->setColumnStretch(1, 1);

    auto* kategorier = new QGroupBox(platform::toQt("&Kategorier"), this);
    auto* kg = new QHBoxLayout(kategorier);
    liste_ = new QListWidget(kategorier);
    liste_->setSortingEnabled(true);
    tkl::owl::SetControlId(liste_, kListe);
    // The delegate gets kopi_ and not rubrikk_, so the samples follow edits that have not been
    // accepted yet.
    liste_->setItemDelegate(new RubrikkListe(liste_, kopi_));
    liste_->setMinimumHeight(liste_->fontMetrics().height() * 8);
    kg->addWidget(liste_, 1);
    auto* kk = new QVBoxLayout;
    auto* ny = Knapp(kategorier, kNy, "&Ny");
    slett_ = Knapp(kategorier, kSlett, "&Slett");
    endre_ = Knapp(kategorier, kEndre, "&Endre");
    kk->addWidget(ny);
    kk->addWidget(slett_);
    kk->addWidget(endre_);
    kk->addStretch(1);
    kg->addLayout(kk);

    auto* knapper = new QHBoxLayout;
    knapper->addStretch(1);
    auto* ok = Knapp(this, IDOK, "OK");
    ok->setDefault(true);
    knapper->addWidget(ok);
    knapper->addWidget(Knapp(this, IDCANCEL, "Avbryt"));
    auto* hjelp = Knapp(this, IDHELP, "Hjelp");
    hjelp->hide();
    knapper->addWidget(hjelp);
    // Room for the presets button in the bottom-right corner.
    knapper->addSpacing(30);
    auto* hoved = new QVBoxLayout(this);
    hoved->addWidget(alternativer);
    hoved->addWidget(kategorier, 1);
    hoved->addLayout(knapper);

    // Both options decide whether the default template is in use, so either one refreshes the
    // enabled state.
    QObject::connect(uspesifiserte_, &QCheckBox::toggled, this, [this] { OppdaterKontroller(); });
    QObject::connect(standardForAlle_, &QCheckBox::toggled, this, [this] { OppdaterKontroller(); });
    QObject::connect(ny, &QPushButton::clicked, this, [this] { EvCommand(kNy); });
    QObject::connect(slett_, &QPushButton::clicked, this, [this] { EvCommand(kSlett); });
    QObject::connect(endre_, &QPushButton::clicked, this, [this] { EvCommand(kEndre); });
    QObject::connect(liste_, &QListWidget::currentRowChanged, this, [this] { OppdaterKontroller(); });
    // The signal carries no position, so the cursor's place is turned into a fraction of the list
    // width: pixel 150 of 200 gives 0.75, which lies in the sample part. A width of zero gives 0,
    // the name part.
    QObject::connect(liste_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
        const QPoint p = liste_->viewport()->mapFromGlobal(QCursor::pos());
        DobbeltKlikk(liste_->viewport()->width() > 0 ? static_cast<double>(p.x()) / liste_->viewport()->width() : 0);
    });
}

// Searches all descendants, since the controls lie inside group boxes. It serves controls without
// a member of their own, such as the label of the default template; an unknown id gives null.
QWidget* LedningerRubrikkDlg::Kontroll(int id) const {
    for (QWidget* w : findChildren<QWidget*>())
        if (tkl::owl::GetControlId(w) == id) return w;
    return nullptr;
}

int LedningerRubrikkDlg::KjoerPost(std::string& navn, LedningRubrikk& mal) {
    LedningRubrikkPostDlg dlg(this, navn, mal);
    return dlg.Execute();
}

// The line must stand for an entry of the working copy with the same name, because LesFraDialog
// and the commands use its text as the key. The list sorts itself and takes ownership of the item,
// so its row is not known in advance.
void LedningerRubrikkDlg::LeggTilLinje(const std::string& navn, bool aktiv) {
    auto* linje = new QListWidgetItem(platform::toQt(navn));
    linje->setFlags(linje->flags() | Qt::ItemIsUserCheckable);
    linje->setCheckState(aktiv ? Qt::Checked : Qt::Unchecked);
    liste_->addItem(linje);
}

// The whole object is copied first, then the controls are filled from the copy. An object of
// another class makes the cast throw std::bad_cast.
void LedningerRubrikkDlg::SkrivTilDialog(Persistent::Class& objekt) {
    kopi_ = dynamic_cast<LedningerRubrikk&>(objekt);
    liste_->clear();
    for (const auto& [navn, o] : kopi_.GiKategorier()) LeggTilLinje(navn, o.aktiv);
    uspesifiserte_->setChecked(kopi_.alternativer & (1u << LedningerRubrikk::kUspesifiserte));
    // The box says the opposite of the bit: kEgneMaler set means that the categories use their own
    // templates, so the box for the default template everywhere is then clear. LesFraDialog
    // inverts it back.
    standardForAlle_->setChecked(!(kopi_.alternativer & (1u << LedningerRubrikk::kEgneMaler)));
    standard_->mal = kopi_.GiStandardmal();
    standard_->update();
    // A toggled signal comes only when a box changes state, so the enabled state is set here for
    // the case where none did.
    OppdaterKontroller();
}

// The ticks and the default template live in the controls until now, so they go into the copy
// before it is assigned to the target.
void LedningerRubrikkDlg::LesFraDialog(Persistent::Class& objekt) {
    for (int i = 0; i < liste_->count(); ++i)
        kopi_.GiKategorier()[platform::fromQt(liste_->item(i)->text())].aktiv =
            liste_->item(i)->checkState() == Qt::Checked;
    kopi_.GiStandardmal() = standard_->mal;
    auto& maal = dynamic_cast<LedningerRubrikk&>(objekt);
    // The assignment overwrites the owner and the id with those of the copy, and the target need
    // not be the object the copy was made from. Both are therefore saved and put back.
    Parsell* p = maal.GiDokument();
    const int id = maal.GiId();
    maal = kopi_;
    maal.SettDokument(p);
    maal.SettId(id);
    // The option bits follow the assignment, since the copy still holds them as they were loaded
    // and would overwrite them.
    maal.SettAlternativ(LedningerRubrikk::kUspesifiserte, uspesifiserte_->isChecked());
    maal.SettAlternativ(LedningerRubrikk::kEgneMaler, !standardForAlle_->isChecked());
}

void LedningerRubrikkDlg::SetupWindow() {
    Oppsett::Dialog::SetupWindow();
    if (liste_->count() > 0) liste_->setCurrentRow(0);
    OppdaterKontroller();
}

// The default template matters when unspecified categories are drawn or when all categories share
// it; otherwise its label and button are disabled. Delete and change need a current line.
void LedningerRubrikkDlg::OppdaterKontroller() {
    const bool standard = uspesifiserte_->isChecked() || standardForAlle_->isChecked();
    Kontroll(kStandardEtikett)->setEnabled(standard);
    standard_->setEnabled(standard);
    const bool valgt = liste_->currentRow() >= 0;
    slett_->setEnabled(valgt);
    endre_->setEnabled(valgt);
}

// The buttons' clicks come through here as command ids; the rest, OK and cancel among them, goes
// to the base dialog.
void LedningerRubrikkDlg::EvCommand(int id) {
    switch (id) {
    case kNy: CmNy(); break;
    case kEndre: CmEndre(); break;
    case kSlett: CmSlett(); break;
    default: Oppsett::Dialog::EvCommand(id);
    }
}

// A new category starts from the current line's name and template, or from an empty name and a
// default template when no line is current. Both are local copies, so cancelling leaves the
// working copy alone.
void LedningerRubrikkDlg::CmNy() {
    std::string navn;
    LedningRubrikk mal;
    if (QListWidgetItem* linje = liste_->currentItem()) {
        navn = platform::fromQt(linje->text());
        mal = kopi_.GiKategorier()[navn].mal;
    }
    const int svar = KjoerPost(navn, mal);
    if (svar == IDOK) {
        auto& kategorier = kopi_.GiKategorier();
        // Checked before operator[] creates the entry. A name that already exists gets the new
        // template but keeps its line and tick; a new one gets a ticked line, and LesFraDialog
        // later carries that tick into the entry.
        const bool fantes = kategorier.count(navn) > 0;
        kategorier[navn].mal = mal;
        if (!fantes) LeggTilLinje(navn, true);
        liste_->viewport()->update();
    }
    PostKommando(svar);
}

// A change is carried out as removal and re-insertion, because the name is the map key and also
// decides the line's place in the sorted list.
void LedningerRubrikkDlg::CmEndre() {
    QListWidgetItem* linje = liste_->currentItem();
    if (!linje) return;
    std::string navn = platform::fromQt(linje->text());
    const std::string gammelt = navn;
    LedningRubrikk mal = kopi_.GiKategorier()[navn].mal;
    const int svar = KjoerPost(navn, mal);
    if (svar == IDOK) {
        // The tick is read before the line is deleted; linje must not be used after that.
        const bool aktiv = linje->checkState() == Qt::Checked;
        delete liste_->takeItem(liste_->row(linje));
        auto& kategorier = kopi_.GiKategorier();
        // The old key goes first. If the name is unchanged the same key is simply written again
        // below; if it is new, no entry is left behind under the old name.
        kategorier.erase(gammelt);
        // Another entry of the new name gives way: one line per entry.
        for (int i = liste_->count() - 1; i >= 0; --i)
            if (platform::fromQt(liste_->item(i)->text()) == navn) delete liste_->takeItem(i);
        kategorier[navn] = {mal, aktiv};
        LeggTilLinje(navn, aktiv);
        // Sorting may have put the line anywhere, so it is found by its text to become current
        // again.
        for (int i = 0; i < liste_->count(); ++i)
            if (platform::fromQt(liste_->item(i)->text()) == navn) liste_->setCurrentRow(i);
    }
    PostKommando(svar);
}

void LedningerRubrikkDlg::CmSlett() {
    const int rad = liste_->currentRow();
    if (rad < 0) return;
    // takeItem hands the item over to the caller, so its text can still serve as the key before
    // the item is deleted here.
    QListWidgetItem* linje = liste_->takeItem(rad);
    kopi_.GiKategorier().erase(platform::fromQt(linje->text()));
    delete linje;
    // The selection stays on the same row, or moves to the new last one: after deleting row 3 of
    // rows 0 to 3, min(3, 2) selects row 2. With an empty list the buttons are disabled by the
    // call below.
    if (liste_->count() > 0) liste_->setCurrentRow(std::min(rad, liste_->count() - 1));
    OppdaterKontroller();
}

// The sample part edits the template in the working copy directly, without the name dialog. A
// position outside 0.65 to 1 falls through to CmEndre.
void LedningerRubrikkDlg::DobbeltKlikk(double x) {
    if (x >= 0.65 && x <= 1.0) {
        QListWidgetItem* linje = liste_->currentItem();
        if (!linje) return;
        LedningRubrikk& mal = kopi_.GiKategorier()[platform::fromQt(linje->text())].mal;
        PostKommando(mal.Rediger(this));
        liste_->viewport()->update();
        return;
    }
    CmEndre();
}
