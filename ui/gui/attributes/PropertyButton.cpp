/*
 * Gives buttons that show a colour, pen, fill or font as a sample and let the user edit it by a
 * click. BNClicked runs the subclass's Rediger, which opens a dialog and returns its result, and
 * Varsle then tells the parent. The value in a button changes only when the dialog ends with OK.
 * Colours and fonts are chosen through VelgFarge and VelgSkrift, where an installed picker
 * replaces the built-in dialog. The drawing functions for pen and fill samples are shared with the
 * style lists of the dialogs.
 */
#include "ui/gui/attributes/PropertyButton.h"

#include "platform/DCColours.h"
#include "platform/Text.h"
#include "platform/gui/QtDC.h"
#include "toolkit/controls/OwnerDraw.h"
#include "toolkit/util/LoadString.h"
#include "ui/attributes/Attributter.h"
#include "ui/draw/ValgtPenn.h"
#include "ui/gui/attributes/PennDialog.h"
#include "ui/gui/dialog/StandardDialog.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

// The picker lives in a function so that it exists at first use, even if it is set during static
// initialisation. While it is empty VelgFarge opens its own dialog.
FargeVelger& fargeVelger() {
    static FargeVelger v;
    return v;
}
SkriftVelger& skriftVelger() {
    static SkriftVelger v;
    return v;
}

// Texts of the font dialog: its title, the colour label of the pen dialog, Cancel.
constexpr int kSkriftTittel = 3730;
constexpr int kFargeEtikett = 3708;
constexpr int kAvbryt = 6645;

QColor tilQt(platform::Colour c) { return platform::toQColor(c); }
// Alpha is dropped; only red, green and blue are carried over.
platform::Colour fraQt(const QColor& c) { return platform::RGB(c.red(), c.green(), c.blue()); }

}  // namespace

PropertyChangedEvent::PropertyChangedEvent(int controlId) : QEvent(EventType()), controlId_(controlId) {}

// registerEventType hands out a new number on each call, so the static keeps the first one;
// receivers compare against it.
QEvent::Type PropertyChangedEvent::EventType() {
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void SettFargeVelger(FargeVelger velger) { fargeVelger() = std::move(velger); }
void SettSkriftVelger(SkriftVelger velger) { skriftVelger() = std::move(velger); }

std::optional<platform::Colour> VelgFarge(QWidget* parent, platform::Colour start) {
    if (fargeVelger()) return fargeVelger()(parent, start);
    auto& egne = attributter::EgendefinerteFarger();
    // Qt keeps the custom colours for the whole program, not per dialog, so they are loaded from
    // the shared list before the dialog is made.
    for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, tilQt(egne[i]));
    QColorDialog dialog(tilQt(start), parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // Copied back before the result is looked at, so custom colours the user defined survive a
    // Cancel.
    for (int i = 0; i < 16; ++i) egne[i] = fraQt(QColorDialog::customColor(i));
    if (!ok) return std::nullopt;
    return fraQt(dialog.selectedColor());
}

std::optional<Skrift> VelgSkrift(QWidget* parent, const Skrift& start) {
    if (skriftVelger()) return skriftVelger()(parent, start);
    SkriftDialog dialog(parent, start);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.GiSkrift();
}

namespace {

// Qt accepts neither a point size below 1 nor a weight outside 1 to 1000, so both are limited: a
// weight of 0 becomes 400 and one of 1200 becomes 1000.
QFont TilQFont(const Skrift& skrift) {
    QFont font(platform::toQt(skrift.GiNavn()));
    font.setPointSize(std::max(1, attributter::PunktAvHoeyde(skrift.GiHoeyde())));
    // Qt's weights are the same numbers (400 normal, 700 bold).
    font.setWeight(static_cast<QFont::Weight>(std::clamp(skrift.GiVekt() > 0 ? skrift.GiVekt() : 400, 1, 1000)));
    font.setItalic(skrift.GiKursiv());
    font.setUnderline(skrift.GiUnderstreket());
    font.setStrikeOut(skrift.GiGjennomstreket());
    return font;
}

}  // namespace

SkriftDialog::SkriftDialog(QWidget* parent, const Skrift& start) : QFontDialog(TilQFont(start), parent), start_(start) {
    // A native font dialog would not show the colour row added below, so Qt's own widgets are
    // required.
    setOption(QFontDialog::DontUseNativeDialog);
    setWindowTitle(platform::toQt(tkl::LoadStringA(kSkriftTittel)));

    farge_ = new ColorControl(this, kFargeId, start.GiFarge());
    farge_->setMinimumSize(48, 22);
    auto* fargeTekst = new QLabel(platform::toQt(tkl::LoadStringA(kFargeEtikett)), this);
    fargeTekst->setBuddy(farge_);
    auto* fargeRad = new QHBoxLayout;
    fargeRad->addWidget(fargeTekst);
    fargeRad->addWidget(farge_);
    fargeRad->addStretch(1);

    // The colour row goes just above the dialog's buttons.
    auto* grid = qobject_cast<QGridLayout*>(layout());
    auto* knapper = findChild<QDialogButtonBox*>();
    // The inner layout of QFontDialog is Qt's own affair, so each part is checked; -1 sends the
    // row to the fallback.
    const int indeks = grid && knapper ? grid->indexOf(knapper) : -1;
    if (indeks >= 0) {
        int rad = 0, kolonne = 0, rader = 0, kolonner = 0;
        grid->getItemPosition(indeks, &rad, &kolonne, &rader, &kolonner);
        grid->removeWidget(knapper);
        // The colour row takes over the buttons' grid row and the buttons move one down: from row
        // 5, say, to row 6.
        grid->addLayout(fargeRad, rad, 0, 1, grid->columnCount());
        grid->addWidget(knapper, rad + 1, kolonne, rader, kolonner);
    } else if (layout()) {
        layout()->addItem(fargeRad);
    }
    if (knapper) {
        if (auto* avbryt = knapper->button(QDialogButtonBox::Cancel))
            avbryt->setText(platform::toQt(tkl::LoadStringA(kAvbryt)));
    }
}

Skrift SkriftDialog::GiSkrift() const {
    const QFont chosen = currentFont();
    // Starting from the original font keeps whatever values the dialog has no control for.
    Skrift s = start_;
    s.SettNavn(platform::fromQt(chosen.family()).substr(0, 31));
    // Sizes go through tenths of a point, rounded to the nearest: 10.5 points gives 105.
    s.SettHoeyde(attributter::HoeydeAvTiendelsPunkt(static_cast<int>(chosen.pointSizeF() * 10 + 0.5)));
    s.SettVekt(static_cast<int>(chosen.weight()));
    s.SettKursiv(chosen.italic());
    s.SettUnderstreket(chosen.underline());
    s.SettGjennomstreket(chosen.strikeOut());
    // QFont carries no colour, so it comes from the added button.
    s.SettFarge(farge_->farge);
    return s;
}

// ---------------------------------------------------------------------------

PropertyButton::PropertyButton(QWidget* parent, int id) : tkl::owl::ThemeButton(parent, id), eier_(parent) {
    // Otherwise Enter in the dialog could press this button when it has the focus, and open an
    // editor.
    setAutoDefault(false);
    QObject::connect(this, &QPushButton::clicked, this, [this] { BNClicked(); });
}

void PropertyButton::DrawContent(QPainter& painter, const QRect& content, unsigned itemState) {
    // A disabled button shows grey hatching in place of its sample, so TegnEksempel is not called.
    if (itemState & tkl::owl::ODS_DISABLED) {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(tilQt(platform::systemColour(platform::COLOR_GRAYTEXT)), Qt::BDiagPattern));
        painter.drawRect(content);
        painter.restore();
        return;
    }
    TegnEksempel(painter, content.adjusted(2, 2, -2, -2));
}

// Rediger must return IDOK only when the value was really changed, as Varsle acts on that alone.
void PropertyButton::BNClicked() {
    const int resultat = Rediger();
    Varsle(resultat);
}

void PropertyButton::Varsle(int resultat) {
    QWidget* parent = Eier();
    if (resultat == StandardDialog::IDOK) {
        update();
        if (parent) {
            // sendEvent delivers at once, so the event can live on the stack and the parent has
            // handled it before the dialog chain gets the result.
            PropertyChangedEvent event(tkl::owl::GetControlId(this));
            QCoreApplication::sendEvent(parent, &event);
        }
    }
    // The result is passed on after a Cancel too, unlike the event above.
    if (parent) PostDialogChain(parent, tkl::owl::GetControlId(this), resultat);
}

// ---------------------------------------------------------------------------

void TegnPennEksempel(QPainter& painter, const QRect& rect, const Penn& penn, bool hvitBakgrunn) {
    if (hvitBakgrunn) painter.fillRect(rect, Qt::white);
    painter.save();
    platform::QtDC dc(painter);
    // In MM_LOMETRIC one unit is a tenth of a millimetre, the unit of the pen width, so the sample
    // shows the pen at its real size.
    const int gammel = dc.SetMapMode(platform::MM_LOMETRIC);
    {
        // The block ends the pen's selection before the map mode and the painter are put back.
        ValgtPenn valgt(dc, penn);
        std::array<platform::Point, 2> p = {platform::Point{rect.left(), rect.top()},
                                            platform::Point{rect.right() + 1, rect.bottom() + 1}};
        dc.DPtoLP(p);
        // The mean holds even though y grows upwards in this mode: edges at 0 and -50 give -25.
        // The line stops 2 units, 0.2 mm, short of each side.
        const int y = (p[0].y + p[1].y) / 2;
        dc.MoveTo({p[0].x + 2, y});
        dc.LineTo({p[1].x - 2, y});
    }
    dc.SetMapMode(gammel);
    painter.restore();
}

void TegnFyllEksempel(QPainter& painter, const QRect& rect, const Fyll& fyll) {
    painter.save();
    platform::QtDC dc(painter);
    {
        ValgtFyll valgt(dc, fyll);
        dc.SelectPen(platform::Pen{platform::PS_NULL, 0, 0, {}});
        // right() is the last pixel inside, GDI's Rectangle leaves out the right and bottom edge,
        // and a null pen costs one pixel more; hence the +2 to fill rect fully.
        dc.Rectangle({rect.left(), rect.top(), rect.right() + 2, rect.bottom() + 2});
    }
    painter.restore();
}

ColorControl::ColorControl(QWidget* parent, int id, platform::Colour f) : PropertyButton(parent, id), farge(f) {}

int ColorControl::Rediger() {
    const auto valgt = VelgFarge(this, farge);
    if (!valgt) return StandardDialog::IDCANCEL;
    farge = *valgt;
    return StandardDialog::IDOK;
}

void ColorControl::TegnEksempel(QPainter& painter, const QRect& rect) { painter.fillRect(rect, tilQt(farge)); }

PennControl::PennControl(QWidget* parent, int id, const Penn& p) : PropertyButton(parent, id), penn(p) {}

int PennControl::Rediger() {
    // The dialog works on the button's own pen by reference and writes to it only on OK, so no
    // copy is needed here.
    PennDialog dialog(this, penn);
    return dialog.Execute();
}

void PennControl::TegnEksempel(QPainter& painter, const QRect& rect) { TegnPennEksempel(painter, rect, penn); }

// Repaints but sends no PropertyChangedEvent, so an owner can fill in the value without being
// called back.
void PennControl::SettPenn(const Penn& p) {
    penn = p;
    update();
}

FyllControl::FyllControl(QWidget* parent, int id, const Fyll& f) : PropertyButton(parent, id), fyll(f) {}

int FyllControl::Rediger() {
    FyllDialog dialog(this, fyll);
    return dialog.Execute();
}

void FyllControl::TegnEksempel(QPainter& painter, const QRect& rect) { TegnFyllEksempel(painter, rect, fyll); }

void FyllControl::SettFyll(const Fyll& f) {
    fyll = f;
    update();
}

SkriftControl::SkriftControl(QWidget* parent, int id, const Skrift& s) : PropertyButton(parent, id), skrift(s) {}

int SkriftControl::Rediger() {
    const auto valgt = VelgSkrift(this, skrift);
    if (!valgt) return StandardDialog::IDCANCEL;
    skrift = *valgt;
    return StandardDialog::IDOK;
}

void SkriftControl::TegnEksempel(QPainter& painter, const QRect& rect) {
    painter.fillRect(rect, Qt::white);
    painter.save();
    painter.setClipRect(rect);
    platform::QtDC dc(painter);
    dc.SetMapMode(platform::MM_LOMETRIC);
    dc.SetTextAlign(platform::TA_CENTER | platform::TA_BASELINE);
    {
        ValgtSkrift valgt(dc, skrift, 0, platform::TRANSPARENT);
        std::array<platform::Point, 2> p = {platform::Point{rect.left(), rect.top()},
                                            platform::Point{rect.right() + 1, rect.bottom() + 1}};
        dc.DPtoLP(p);
        // The y axis points up, so subtracting a third of the height lowers the baseline and
        // brings the letters near the middle: a height of 30 moves it 10 units, 1 mm, down.
        dc.TextOut({(p[0].x + p[1].x) / 2 - 2, (p[0].y + p[1].y) / 2 - skrift.GiHoeyde() / 3}, "Abc");
    }
    painter.restore();
}

void SkriftControl::SettSkrift(const Skrift& s) {
    skrift = s;
    update();
}

// The right button is a short cut that edits only the font's colour; the other buttons keep their
// usual behaviour and lead to the font dialog when clicked.
void SkriftControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton) {
        PropertyButton::mousePressEvent(event);
        return;
    }
    const auto valgt = VelgFarge(this, skrift.GiFarge());
    int resultat = StandardDialog::IDCANCEL;
    if (valgt) {
        skrift.SettFarge(*valgt);
        update();
        resultat = StandardDialog::IDOK;
    }
    // This path reports through the dialog chain alone, with IDCANCEL when no colour was picked.
    if (QWidget* parent = Eier()) PostDialogChain(parent, tkl::owl::GetControlId(this), resultat);
}
