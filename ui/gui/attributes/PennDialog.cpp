/*
 * Puts a pen and a fill into editable controls, with style lists that paint their own rows.
 * SkrivTilDialog copies an object into the controls and LesFraDialog copies the controls into an
 * object, and SetupWindow has to fill the lists before either can work by row. A row number in a
 * style list is also the index in attributter's table of styles, so the two must keep the same
 * order. Each list holds its own sample pen or fill, which OppdaterEksempler refills through a
 * temporary object, so a preview leaves the edited value alone. The colour buttons report a new
 * colour by a PropertyChangedEvent, which each dialog catches in event().
 */
#include "ui/gui/attributes/PennDialog.h"
#include "core/gui/NumberFieldKinds.h"

#include "platform/Text.h"
#include "platform/gui/QtDC.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"
#include "ui/attributes/Attributter.h"
#include "ui/gui/attributes/PropertyButton.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QVBoxLayout>

namespace {

QColor sys(int index) { return platform::toQColor(platform::systemColour(index)); }

QString tekst(int id) { return platform::toQt(tkl::LoadStringA(id)); }

// Draws the entries of an owner-drawn style list through the list's own TegnPost.
template <class Liste>
class PostDelegate : public QStyledItemDelegate {
public:
    // The list is the delegate's parent and so deletes it; setItemDelegate takes no ownership.
    explicit PostDelegate(Liste* liste) : QStyledItemDelegate(liste), liste_(liste) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        liste_->TegnPost(*painter, option.rect, index.row(), option.state & QStyle::State_Selected, false);
        if (option.state & QStyle::State_HasFocus) {
            painter->save();
            painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
            // A one pixel pen draws one pixel beyond the width and height given to drawRect, so
            // the rectangle is shrunk by one to keep the focus frame inside the row.
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // Rows are at least 18 pixels high so that the sample has room: a fill swatch, inset by
        // one pixel above and below, then gets 16.
        s.setHeight(std::max(s.height(), 18));
        return s;
    }

private:
    Liste* liste_;
};

// The closed field of a style list: the frame and arrow of the style, the current
// entry drawn by the list.
template <class Liste>
void tegnFelt(Liste* liste) {
    QStylePainter painter(liste);
    QStyleOptionComboBox option;
    option.initFrom(liste);
    option.editable = false;
    option.currentText = QString();
    // The complex control gives only the frame and the arrow; the entry itself is painted by
    // TegnPost below.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect felt = liste->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, liste);
    // Focus stands in for selection in the closed field. With no current entry (index -1) the
    // field stays empty.
    if (liste->currentIndex() >= 0) liste->TegnPost(painter, felt, liste->currentIndex(), liste->hasFocus(), true);
}

// An id of 0 leaves the label without a control id. The buddy receives the focus when the label's
// mnemonic key is pressed.
QLabel* etikett(QWidget* parent, int id, int tekstId, QWidget* buddy = nullptr) {
    auto* l = new QLabel(tekst(tekstId), parent);
    if (id != 0) tkl::owl::SetControlId(l, id);
    if (buddy) l->setBuddy(buddy);
    return l;
}

}  // namespace

// ---------------------------------------------------------------------------

TPennStilComboBox::TPennStilComboBox(QWidget* parent, int id) : QComboBox(parent) {
    tkl::owl::SetControlId(this, id);
    setItemDelegate(new PostDelegate<TPennStilComboBox>(this));
    setMinimumWidth(170);
}

void TPennStilComboBox::TegnPost(QPainter& painter, const QRect& r, int i, bool valgt, bool /*felt*/) const {
    painter.save();
    painter.fillRect(r, valgt ? sys(platform::COLOR_HIGHLIGHT) : sys(platform::COLOR_WINDOW));
    QRect eksempel = r;
    // The sample starts 5/12 into the row: in a row 240 pixels wide the first 100 are left for the
    // name. The clip keeps a wide pen from spilling over them.
    eksempel.setLeft(r.left() + r.width() * 5 / 12);
    painter.setClipRect(eksempel);
    Penn p = penn;
    // An index outside the table keeps the sample pen's own style instead of reading past the end.
    if (i >= 0 && i < static_cast<int>(attributter::kPennStiler.size())) p.SettStil(attributter::kPennStiler[i].stil);
    // On the highlight background the line takes the highlight text colour, since the pen's own
    // colour might not show there.
    if (valgt) p.SettFarge(platform::systemColour(platform::COLOR_HIGHLIGHTTEXT));
    TegnPennEksempel(painter, eksempel, p, false);
    // This replaces the narrower clip; otherwise the name, which starts at the left edge, would be
    // cut away.
    painter.setClipRect(r);
    painter.setPen(valgt ? sys(platform::COLOR_HIGHLIGHTTEXT) : sys(platform::COLOR_WINDOWTEXT));
    painter.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, itemText(i));
    painter.restore();
}

void TPennStilComboBox::paintEvent(QPaintEvent*) { tegnFelt(this); }

TFyllStilComboBox::TFyllStilComboBox(QWidget* parent, int id) : QComboBox(parent), fyll(0, platform::RGB(0, 0, 0), platform::RGB(255, 255, 255)) {
    tkl::owl::SetControlId(this, id);
    setItemDelegate(new PostDelegate<TFyllStilComboBox>(this));
    setMinimumWidth(170);
}

void TFyllStilComboBox::TegnPost(QPainter& painter, const QRect& r, int i, bool valgt, bool felt) const {
    painter.save();
    painter.setClipRect(r);
    painter.fillRect(r, sys(platform::COLOR_WINDOW));
    Fyll f = fyll;
    // Row 0 and "no row" (-1) are both drawn solid. An index past the table leaves the sample
    // fill's own type and hatch.
    if (i <= 0) {
        f.SettType(0);
    } else if (i < static_cast<int>(attributter::kFyllStiler.size())) {
        f.SettType(Fyll::kSkravert);
        f.SettSkravur(attributter::kFyllStiler[i].skravur);
    }
    // Only rows in the open list take the highlight colours. The closed field keeps the fill's
    // real colours even with focus, so the user can still judge them.
    if (valgt && !felt) {
        f.SettFarge(platform::systemColour(platform::COLOR_HIGHLIGHTTEXT));
        f.SettBakgrunn(platform::systemColour(platform::COLOR_HIGHLIGHT));
    }
    const QRect swatch(r.left() + 2, r.top() + 1, r.width() - 4, r.height() - 2);
    TegnFyllEksempel(painter, swatch, f);
    painter.setPen(sys(platform::COLOR_WINDOWTEXT));
    painter.setBrush(Qt::NoBrush);
    // The frame comes after the fill, which would otherwise paint over it.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    painter.restore();
}

void TFyllStilComboBox::paintEvent(QPaintEvent*) { tegnFelt(this); }

// ---------------------------------------------------------------------------

PennDialog::PennDialog(QWidget* parent, Penn& penn)
    : Oppsett::Dialog(parent, 3700),
      penn_(penn),
      stil_(new TPennStilComboBox(this, kStil)),
      farge_(new ColorControl(this, kFarge, platform::RGB(0, 0, 0))),
      bredde_(new tkl::owl::TFloatSpinEdit(this, kBredde, 1, 1, 0.1, 103)),
      stipling_(new tkl::owl::TEditWithHelp(this, kStipling)),
      stiplingTekst_(etikett(this, kStiplingTekst, 3710, stipling_)),
      stiplingMm_(etikett(this, kStiplingMm, 3711)) {
    setWindowTitle(tekst(3706));
    stil_->penn = Penn();
    farge_->setMinimumSize(60, 22);
    auto* gruppe = new QGroupBox(tekst(3707), this);
    auto* grid = new QGridLayout(gruppe);
    grid->addWidget(stil_, 0, 0, 1, 3);
    grid->addWidget(etikett(gruppe, 0, 3708, farge_), 1, 0);
    grid->addWidget(farge_, 1, 1);
    grid->addWidget(etikett(gruppe, kBreddeTekst, 3709, bredde_), 2, 0);
    grid->addWidget(bredde_, 2, 1);
    grid->addWidget(new QLabel(tekst(3711), gruppe), 2, 2);
    grid->addWidget(stiplingTekst_, 3, 0);
    grid->addWidget(stipling_, 3, 1);
    grid->addWidget(stiplingMm_, 3, 2);
    auto* hoved = new QHBoxLayout(this);
    hoved->addWidget(gruppe, 1);
    hoved->addLayout(KnappeKolonne(this, {.oppsettHjoerne = true, .hjelpSkjult = true}));

    // textChanged also fires when the program sets the text, so OppdaterEksempler runs while
    // SkrivTilDialog is filling these fields too.
    QObject::connect(bredde_, &QLineEdit::textChanged, this, [this] { OppdaterEksempler(); });
    QObject::connect(stipling_, &QLineEdit::textChanged, this, [this] { OppdaterEksempler(); });
    // A new style only has to switch the dash controls: TegnPost gives each row its own style,
    // whatever style the sample pen holds.
    QObject::connect(stil_, &QComboBox::currentIndexChanged, this, [this] { CeStipling(); });
}

void PennDialog::SetupWindow() {
    // The list and the range before the base shows the pen in them.
    stil_->clear();
    // Rows are added in table order because LesFraDialog and TegnPost use the row number as table
    // index. The first addItem makes row 0 current and so already triggers CeStipling.
    for (const auto& rad : attributter::kPennStiler) stil_->addItem(tekst(rad.tekstId));
    // The field is in millimetres while the pen counts tenths, so the top value 9.9 stands for a
    // width of 99.
    bredde_->SetRange(0.0, static_cast<double>(9.9f), static_cast<double>(0.1f));
    WithKind(bredde_, PSL::RoadQuantity::PaperLength);
    Oppsett::Dialog::SetupWindow();
    CeStipling();
}

// The object must be a Penn: the cast to a reference throws std::bad_cast for another class.
void PennDialog::SkrivTilDialog(Persistent::Class& objekt) {
    const Penn& p = dynamic_cast<const Penn&>(objekt);
    stil_->setCurrentIndex(attributter::PennStilRadFor(p.GiStil()));
    stil_->penn = p;
    stil_->update();
    // Dashes are shown only for the user-defined style; for the others the field is emptied, so no
    // stale pattern stays in it.
    stipling_->setText(p.GiStil() == attributter::kEgendefinert
                           ? platform::toQt(attributter::StiplingTekst(p.GiStiplinger()))
                           : QString());
    // farge is a plain member of the button, so the repaint has to be asked for separately.
    farge_->farge = p.GiFarge();
    farge_->update();
    // Tenths to millimetres: a stored width of 5 is shown as 0.5.
    bredde_->SetValue(p.GiBredde() / 10.0);
    // Called directly because currentIndexChanged stays silent when the new pen has the same row
    // as the old one.
    CeStipling();
}

void PennDialog::LesFraDialog(Persistent::Class& objekt) {
    Penn& p = dynamic_cast<Penn&>(objekt);
    const int i = stil_->currentIndex();
    // With no row chosen the style falls back to 0.
    const unsigned s = i >= 0 && i < static_cast<int>(attributter::kPennStiler.size()) ? attributter::kPennStiler[i].stil : 0;
    p.SettStil(s);
    // For other styles the pen keeps the dash pattern it already had; the text field is not read.
    if (s == attributter::kEgendefinert) p.SettStiplinger(attributter::LesStiplinger(platform::fromQt(stipling_->text())));
    p.SettFarge(farge_->farge);
    p.SettBredde(attributter::TiendelerAvMillimeter(bredde_->GetValue()));
}

// Reads the controls into a temporary pen, so penn_ is unchanged while the user types.
void PennDialog::OppdaterEksempler() {
    if (stil_->count() == 0) return;  // not set up yet
    Penn midlertidig;
    LesFraDialog(midlertidig);
    stil_->penn = midlertidig;
    stil_->update();
    // The open list is a widget of its own, which updating the closed field does not repaint.
    if (stil_->view()) stil_->view()->viewport()->update();
}

// The dash field, its label and its unit are usable only for the user-defined style; no chosen row
// counts as another style.
void PennDialog::CeStipling() {
    const int i = stil_->currentIndex();
    const bool egen = i >= 0 && i < static_cast<int>(attributter::kPennStiler.size()) &&
                      attributter::kPennStiler[i].stil == attributter::kEgendefinert;
    stipling_->setEnabled(egen);
    stiplingTekst_->setEnabled(egen);
    stiplingMm_->setEnabled(egen);
}

// Property changes are consumed here, whichever control sent them, and only the colour button
// leads to a new sample. Other events go on to the base class, which the dialog needs to work at
// all.
bool PennDialog::event(QEvent* e) {
    if (e->type() == PropertyChangedEvent::EventType()) {
        if (static_cast<PropertyChangedEvent*>(e)->ControlId() == kFarge) OppdaterEksempler();
        return true;
    }
    return Oppsett::Dialog::event(e);
}

// ---------------------------------------------------------------------------

FyllDialog::FyllDialog(QWidget* parent, Fyll& fyll)
    : Oppsett::Dialog(parent, 3720),
      fyll_(fyll),
      stil_(new TFyllStilComboBox(this, kStil)),
      farge_(new ColorControl(this, kFarge, platform::RGB(0, 0, 0))),
      bakgrunn_(new ColorControl(this, kBakgrunn, platform::RGB(0, 0, 0))),
      bakgrunnTekst_(etikett(this, kBakgrunnTekst, 3728, bakgrunn_)) {
    setWindowTitle(tekst(3727));
    farge_->setMinimumSize(60, 22);
    bakgrunn_->setMinimumSize(60, 22);
    auto* gruppe = new QGroupBox(tekst(3707), this);
    auto* grid = new QGridLayout(gruppe);
    grid->addWidget(stil_, 0, 0, 1, 2);
    grid->addWidget(etikett(gruppe, 0, 3708, farge_), 1, 0);
    grid->addWidget(farge_, 1, 1);
    grid->addWidget(bakgrunnTekst_, 2, 0);
    grid->addWidget(bakgrunn_, 2, 1);
    auto* hoved = new QHBoxLayout(this);
    hoved->addWidget(gruppe, 1);
    hoved->addLayout(KnappeKolonne(this, {.oppsettHjoerne = true, .hjelpSkjult = true}));
    // The rows set their own type and hatch when drawn, so a new style affects only the background
    // controls.
    QObject::connect(stil_, &QComboBox::currentIndexChanged, this, [this] { OppdaterBakgrunn(); });
}

void FyllDialog::SetupWindow() {
    stil_->clear();
    // The solid entry must stay first in the table: TegnPost and LesFraDialog take row 0 as solid
    // without looking it up.
    for (const auto& rad : attributter::kFyllStiler) stil_->addItem(tekst(rad.tekstId));
    Oppsett::Dialog::SetupWindow();
}

void FyllDialog::SkrivTilDialog(Persistent::Class& objekt) {
    const Fyll& f = dynamic_cast<const Fyll&>(objekt);
    // Type and hatch together decide the row, since every hatched row shares one type and differs
    // only in its hatch.
    stil_->setCurrentIndex(attributter::FyllStilRadFor(f.GiType(), f.GiSkravur()));
    stil_->fyll = f;
    stil_->update();
    farge_->farge = f.GiFarge();
    farge_->update();
    bakgrunn_->farge = f.GiBakgrunn();
    bakgrunn_->update();
    // Needed when the row did not change, as the combo box then sends no signal.
    OppdaterBakgrunn();
}

void FyllDialog::LesFraDialog(Persistent::Class& objekt) {
    Fyll& f = dynamic_cast<Fyll&>(objekt);
    const int i = stil_->currentIndex();
    // Covers row 0 and no selection alike: both give a solid fill with the hatch cleared. Higher
    // rows need no upper check because SetupWindow adds one row for each table entry.
    if (i < 1) {
        f.SettType(0);
        f.SettSkravur(0);
    } else {
        f.SettType(Fyll::kSkravert);
        f.SettSkravur(attributter::kFyllStiler[i].skravur);
    }
    f.SettFarge(farge_->farge);
    // The background is stored for a solid fill too, even though its button is then disabled, so
    // the colour is still there if a hatch is chosen later.
    f.SettBakgrunn(bakgrunn_->farge);
}

// A solid fill has no background to show, so the button and its label are enabled from row 1
// upwards.
void FyllDialog::OppdaterBakgrunn() {
    const bool skravur = stil_->currentIndex() > 0;
    bakgrunn_->setEnabled(skravur);
    bakgrunnTekst_->setEnabled(skravur);
}

void FyllDialog::OppdaterEksempler() {
    Fyll midlertidig;
    LesFraDialog(midlertidig);
    // The list draws from this copy; fyll_ is left as it was.
    stil_->fyll = midlertidig;
    stil_->update();
}

bool FyllDialog::event(QEvent* e) {
    if (e->type() == PropertyChangedEvent::EventType()) {
        // Both colour buttons affect the swatches, so the control id is not checked as it is in
        // PennDialog.
        OppdaterEksempler();
        return true;
    }
    return Oppsett::Dialog::event(e);
}
