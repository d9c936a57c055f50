/*
 * Turns raw mouse input into drags and builds a draggable handle on top. fanger_ tells that a
 * press is held and drar_ that it has become a drag; EvMouseMove goes from the first to the
 * second, and FinishDrag clears both. When a handle's drag starts, it hides and Fangst grabs the
 * mouse through the parent, feeding moves and the release back into the same Ev methods. EndDrag
 * then lets go of the mouse and shows the handle again.
 */
#include "ui/gui/window/DragWindow.h"

#include "platform/DCTypes.h"
#include "platform/gui/QtDC.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

TDragWindow::TDragWindow(QWidget* vindu, int terskel, const QCursor& dragCursor)
    : vindu_(vindu), terskel_(terskel), dragCursor_(dragCursor) {}

// On a release, Qt's buttons() no longer holds the button let go, so a left release comes without
// MK_LBUTTON.
unsigned TDragWindow::Keys(const QMouseEvent& e) {
    unsigned k = 0;
    const auto b = e.buttons();
    if (b & Qt::LeftButton) k |= MK_LBUTTON;
    if (b & Qt::RightButton) k |= MK_RBUTTON;
    if (b & Qt::MiddleButton) k |= MK_MBUTTON;
    if (e.modifiers() & Qt::ShiftModifier) k |= MK_SHIFT;
    if (e.modifiers() & Qt::ControlModifier) k |= MK_CONTROL;
    return k;
}

void TDragWindow::EvLButtonDown(unsigned keys, QPoint p) {
    if (vindu_) vindu_->setFocus(Qt::MouseFocusReason);
    fanger_ = BeginDrag(keys, p);
    if (!fanger_) return;
    trykkpunkt_ = p;
    if (vindu_) {
        lagretCursor_ = vindu_->cursor();
        vindu_->setCursor(dragCursor_);
    }
}

void TDragWindow::EvMouseMove(unsigned keys, QPoint p) {
    if (drar_) {
        Dragging(keys, p);
        return;
    }
    // With a threshold of 4, a move of (2, 3) has the square 13 and distance 3 and is still a
    // click; (3, 3) has 18 and 4 and starts the drag.
    if (!fanger_) return;
    const long long dx = p.x() - trykkpunkt_.x();
    const long long dy = p.y() - trykkpunkt_.y();
    const long long kvadrat = dx * dx + dy * dy;
    // Integer square root, rounded down.
    long long avstand = static_cast<long long>(std::sqrt(static_cast<double>(kvadrat)));
    while (avstand * avstand > kvadrat) --avstand;
    while ((avstand + 1) * (avstand + 1) <= kvadrat) ++avstand;
    if (avstand < terskel_) return;
    // Set before the call, so that a FinishDrag from inside DragStarted still gives EndDrag; the
    // test below then skips Dragging.
    drar_ = true;
    DragStarted(keys, p);
    if (drar_) Dragging(keys, p);
}

void TDragWindow::EvLButtonUp(unsigned keys, QPoint p) { FinishDrag(keys, p); }

void TDragWindow::FinishDrag(unsigned keys, QPoint p) {
    if (fanger_) {
        if (vindu_ && lagretCursor_) vindu_->setCursor(*lagretCursor_);
        lagretCursor_.reset();
        fanger_ = false;
    }
    if (drar_) {
        // Drar() is still true during EndDrag, and drar_ is written after it, so the object must
        // outlive the call: a client that removes the handle when it is dropped has to use
        // deleteLater.
        EndDrag(keys, p);
        drar_ = false;
    }
}

// ---------------------------------------------------------------- TDragHandle

// The mouse capture of a handle hidden by its own drag: the client grabs the mouse,
// and its moves and the left release go to the handle, in the handle's coordinates.
// Other presses during the drag are swallowed.
class TDragHandle::Fangst : public QObject {
public:
    explicit Fangst(TDragHandle& handtak) : QObject(&handtak), handtak_(handtak) {}
    ~Fangst() override { Slipp(); }

    void Fang() {
        QWidget* klient = handtak_.parentWidget();
        if (!klient || klient_) return;
        klient_ = klient;
        klient->installEventFilter(this);
        klient->grabMouse(handtak_.DragCursor());
    }
    void Slipp() {
        if (!klient_) return;
        klient_->removeEventFilter(this);
        // Another widget may have taken the grab since; releasing is for the client's own grab.
        if (QWidget::mouseGrabber() == klient_) klient_->releaseMouse();
        klient_ = nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != klient_) return false;
        switch (e->type()) {
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            // The event's own position is in the client's coordinates. A hidden handle keeps its
            // geometry, so mapping from global gives points that compare with the press point.
            handtak_.EvMouseMove(Keys(*m), handtak_.mapFromGlobal(m->globalPosition()).toPoint());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(e);
            // The handle may end the capture (and the client delete the handle
            // later) while it handles the release: nothing of this is used after.
            if (m->button() == Qt::LeftButton)
                handtak_.EvLButtonUp(Keys(*m), handtak_.mapFromGlobal(m->globalPosition()).toPoint());
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: return true;
        default: return false;
        }
    }

private:
    TDragHandle& handtak_;
    QPointer<QWidget> klient_;
};

TDragHandle::TDragHandle(QWidget* klient, int stoerrelse, const QCursor& cursor, platform::MenuDescription meny)
    : QWidget(klient), TDragWindow(this, stoerrelse / 2, cursor), meny_(std::move(meny)), fangst_(new Fangst(*this)) {
    resize(stoerrelse, stoerrelse);
    setCursor(cursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Gives the mouse back while the handle is still whole; as a child object, fangst_ is deleted
// later, by the base class.
TDragHandle::~TDragHandle() { fangst_->Slipp(); }

TDragHandleClient* TDragHandle::Klient() const { return dynamic_cast<TDragHandleClient*>(parentWidget()); }

void TDragHandle::Vis(bool vis) {
    if (vis) {
        show();
        update();
    } else {
        hide();
    }
}

void TDragHandle::Plasser() {
    const QPoint p = GiPosisjon();
    // A handle of 9 pixels with its centre at (100, 50) gets its corner at (96, 46).
    move(p.x() - width() / 2, p.y() - height() / 2);
    update();
}

void TDragHandle::SetupWindow() {
    // Set first, because show() in Vis leads to showEvent, which would otherwise call this method
    // again.
    oppsatt_ = true;
    Plasser();
    Vis(true);
}

bool TDragHandle::BeginDrag(unsigned, QPoint p) {
    TDragHandleClient* k = Klient();
    return k && k->KanStarte(*this, p);
}

void TDragHandle::DragStarted(unsigned, QPoint p) {
    Vis(false);
    // Hidden, the handle would lose the moves and the release of its own drag.
    fangst_->Fang();
    if (TDragHandleClient* k = Klient()) k->Startet(*this, p);
}

void TDragHandle::Dragging(unsigned, QPoint) {}

void TDragHandle::EndDrag(unsigned, QPoint p) {
    fangst_->Slipp();
    // The handle is back in place before the client hears of the drop. If Sluppet changes the
    // model, the client has to call Plasser again to move the handle along.
    Plasser();
    Vis(true);
    if (TDragHandleClient* k = Klient()) k->Sluppet(*this, p);
}

void TDragHandle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), platform::toQColor(platform::kSystemColourFlag | platform::COLOR_HIGHLIGHT));
}

void TDragHandle::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        EvLButtonDown(Keys(*e), e->position().toPoint());
    else
        QWidget::mousePressEvent(e);
}

void TDragHandle::mouseMoveEvent(QMouseEvent* e) { EvMouseMove(Keys(*e), e->position().toPoint()); }

void TDragHandle::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) EvLButtonUp(Keys(*e), e->position().toPoint());
    QWidget::mouseReleaseEvent(e);
}

void TDragHandle::contextMenuEvent(QContextMenuEvent* e) {
    if (meny_.empty()) {
        QWidget::contextMenuEvent(e);
        return;
    }
    platform::CommandRouter::Instance().ShowContextMenu(meny_, e->globalPos(), this);
}

void TDragHandle::changeEvent(QEvent* e) {
    // A changed system highlight colour repaints the handle in the new colour.
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange) update();
    QWidget::changeEvent(e);
}

void TDragHandle::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!oppsatt_) SetupWindow();
}
