/*
 * Paints one page of a job through a cached image, and zooms by moving and resizing the widget
 * itself inside its parent. ZoomAt computes a target rectangle, MoveToTarget goes there at once or
 * in steps, and a new size makes paintEvent draw the page afresh. The time of the last paint
 * decides how the next move is made. The derived page window turns a right click outside a zoom
 * into a command, chosen by a hit test against the title block.
 */
#include "printing/gui/ForhaandsvisningSide.h"

#include "platform/Printer.h"
#include "platform/gui/Icon.h"
#include "printing/gui/Sidebilde.h"
#include "printing/job/Utskrift.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

#include <chrono>

namespace {

// The count wraps after 2^32 ms, about 49.7 days; paintEvent subtracts unsigned values, so a paint
// across the wrap is still timed right.
std::uint32_t Millisekunder() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The zoom cursor: a magnifier (the program's cursor 2921).
QCursor Zoompeker() {
    const QIcon ikon = platform::Icon("forhaandsvisning");
    if (ikon.isNull()) return QCursor(Qt::CrossCursor);
    return QCursor(ikon.pixmap(24, 24), 9, 9);
}

}  // namespace

TPreviewPageExt::TPreviewPageExt(QWidget* parent, Utskrift& jobb, int side)
    : QWidget(parent), jobb_(jobb), side_(side), klokke_(Millisekunder) {
    setFocusPolicy(Qt::StrongFocus);
    // The page paints every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName("ForhaandsvisningSide");
}

TPreviewPageExt::~TPreviewPageExt() = default;

void TPreviewPageExt::SettSide(int side) {
    side_ = side;
    Oppdater();
}

void TPreviewPageExt::Oppdater() {
    bilde_ = QImage();
    update();
}

void TPreviewPageExt::SettMalingSperret(bool sperret) {
    malingSperret_ = sperret;
    // Paints that came while blocked were dropped, so lifting the block must ask for a new one.
    if (!sperret) update();
}

void TPreviewPageExt::paintEvent(QPaintEvent*) {
    if (malingSperret_) return;
    const std::uint32_t start = klokke_();
    // During a zoom or an animation the wait cursor would cover the magnifier. The flag is kept so
    // that the override set here is also the one restored.
    const bool vent = !IsZooming() && !Animerer();
    if (vent) QApplication::setOverrideCursor(Qt::WaitCursor);
    if (bilde_.isNull() || bilde_.size() != size() || bildeSide_ != side_) {
        bilde_ = TegnSidebilde(jobb_, side_, size(), &feil_);
        bildeSide_ = side_;
    }
    QPainter p(this);
    p.drawImage(0, 0, bilde_);
    if (vent) QApplication::restoreOverrideCursor();
    zoom_.sisteMaletid = klokke_() - start;
}

void TPreviewPageExt::Flytt(const QRect& r) { setGeometry(r); }

void TPreviewPageExt::mousePressEvent(QMouseEvent* event) {
    sistePunkt_ = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        HoeyreKlikk(event->position().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton || IsZooming() || Animerer()) return;
    // Home must be taken before ZoomAt moves the widget; a press during an animation was turned
    // away above, so this is no halfway place.
    zoom_.hjem = geometry();
    zoom_.zooming = 1;
    setCursor(Zoompeker());
    grabMouse();
    setFocus();
    ZoomAt(event->position().toPoint(), false);
}

void TPreviewPageExt::mouseMoveEvent(QMouseEvent* event) {
    sistePunkt_ = event->position().toPoint();
    if (!IsZooming()) return;
    const QPoint p = mapToParent(event->position().toPoint());
    // grep is the target's corner relative to the cursor. During an animation only the target
    // moves, and the next step heads for it.
    zoom_.maal.moveTopLeft(p + zoom_.grep);
    if (!Animerer()) Flytt(zoom_.maal);
}

void TPreviewPageExt::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !IsZooming()) return;
    unsetCursor();
    releaseMouse();
    zoom_.zooming = 0;
    zoom_.fra = zoom_.maal;
    zoom_.maal = zoom_.hjem;
    MoveToTarget();
}

void TPreviewPageExt::HoeyreKlikk(QPoint punkt) {
    if (IsZooming()) ZoomAt(punkt, false);
}

void TPreviewPageExt::keyPressEvent(QKeyEvent* event) {
    if (IsZooming()) {
        // The cursor where the mouse last was over the page.
        const QPoint p = sistePunkt_;
        const bool tall = (event->modifiers() & Qt::KeypadModifier) != 0;
        switch (event->key()) {
            case Qt::Key_I: ZoomAt(p, false); return;
            case Qt::Key_O:
            case Qt::Key_U: ZoomAt(p, true); return;
            case Qt::Key_Plus:
                if (tall) {
                    ZoomAt(p, false);
                    return;
                }
                break;
            case Qt::Key_Minus:
                if (tall) {
                    ZoomAt(p, true);
                    return;
                }
                break;
            default: break;
        }
    }
    QWidget::keyPressEvent(event);
}

// Keeps the point under the cursor in place: the rectangle is centred on the point, resized about
// its centre, then shifted back by the scaled offset. Zooming in on left 100, width 200 at parent
// x 150 gives dx -50, so 50 to 250, then -50 to 350, then 50 to 450 after mx 100. The point lay a
// quarter of the way across and still does.
void TPreviewPageExt::ZoomAt(QPoint punkt, bool ut) {
    // r as (left, top, right, bottom) with exclusive right and bottom.
    const QRect g = geometry();
    int l = g.left(), t = g.top(), r = g.left() + g.width(), b = g.top() + g.height();
    zoom_.fra = g;
    const double f = ut ? 0.5 : 2.0;
    const QPoint p = mapToParent(punkt);
    const int dx = p.x() - (l + r) / 2;
    const int dy = p.y() - (t + b) / 2;
    l += dx, r += dx, t += dy, b += dy;
    const int gx = static_cast<int>((r - l) * (f - 1) / 2);
    const int gy = static_cast<int>((b - t) * (f - 1) / 2);
    l -= gx, r += gx, t -= gy, b += gy;
    const int mx = static_cast<int>(-dx * f);
    const int my = static_cast<int>(-dy * f);
    l += mx, r += mx, t += my, b += my;
    zoom_.maal = QRect(l, t, r - l, b - t);
    zoom_.grep = QPoint(l - p.x(), t - p.y());
    MoveToTarget();
}

// A fast page takes its first step at once and leaves the rest to the timer. A running timer is
// reused, so a new zoom during an animation starts over at step 1 without a second timer.
void TPreviewPageExt::MoveToTarget() {
    if (zoom_.sisteMaletid < 50) {
        zoom_.steg = 1;
        AnimasjonsSteg();
        if (zoom_.steg != 0 && timer_ == 0) timer_ = startTimer(50);
    } else {
        Flytt(zoom_.maal);
    }
}

// Places the edges a third, two thirds and then all of the way from fra to maal: a left edge going
// from 100 to 50 passes 84 and 67. The last step stops the timer.
void TPreviewPageExt::AnimasjonsSteg() {
    if (zoom_.steg == 0) return;
    const float x = static_cast<float>(zoom_.steg) / 3.0f;
    const auto kant = [x](int fra, int til) { return fra + static_cast<int>(static_cast<float>(til - fra) * x); };
    const QRect& a = zoom_.fra;
    const QRect& m = zoom_.maal;
    const int l = kant(a.left(), m.left());
    const int t = kant(a.top(), m.top());
    const int r = kant(a.left() + a.width(), m.left() + m.width());
    const int b = kant(a.top() + a.height(), m.top() + m.height());
    Flytt(QRect(l, t, r - l, b - t));
    if (zoom_.steg < 3) {
        ++zoom_.steg;
    } else {
        zoom_.steg = 0;
        if (timer_ != 0) {
            killTimer(timer_);
            timer_ = 0;
        }
    }
}

void TPreviewPageExt::timerEvent(QTimerEvent* event) {
    if (event->timerId() == timer_) AnimasjonsSteg();
}

// ------------------------------------------------------------------ Side

namespace forhaandsvisning {

Side::Side(QWidget* parent, Utskrift& jobb, int side, std::function<void(int)> kommando)
    : TPreviewPageExt(parent, jobb, side), kommando_(std::move(kommando)) {}

bool Side::PaaTittelfelt(QPoint punkt) const {
    const UtskriftTegner& t = jobb_.GiTegner();
    if (((t.alternativer >> 1) & 1u) == 0 || width() <= 0 || height() <= 0 || !jobb_.GiSkriver()) return false;
    // The click in page units: the printable area in 0.1 mm over the window, y up.
    const platform::Size side = jobb_.GiSkriver()->GiPrinter().PrintableArea();
    // In a 400 by 600 window over a printable area of 2000 by 3000, a click at (300, 570) becomes
    // x 1500, y 150.
    const double x = static_cast<double>(punkt.x()) * side.cx / width();
    const double y = static_cast<double>(height() - punkt.y()) * side.cy / height();
    // The title block gets the job's info before its size is asked for; this writes to the job's
    // own drawer.
    const_cast<UtskriftTegner&>(t).tittelfelt.SettInfo(&jobb_.GiInfo());
    const platform::Size tf = t.tittelfelt.GiStoerrelse();
    const int W = side.cx;
    // The block sits in the lower right corner inside the sheet margins. With margins 100 and a
    // block of 500 by 200, x runs from 1400 to below 1900 and y from 100 to below 300, so the
    // click above hits.
    return W - t.arkmarger.hoeyre - tf.cx <= x && x < W - t.arkmarger.hoeyre && t.arkmarger.bunn <= y &&
           y < t.arkmarger.bunn + tf.cy;
}

void Side::HoeyreKlikk(QPoint punkt) {
    if (IsZooming()) {
        TPreviewPageExt::HoeyreKlikk(punkt);
        return;
    }
    if (kommando_) kommando_(PaaTittelfelt(punkt) ? 2923 : 2905);
}

}  // namespace forhaandsvisning
