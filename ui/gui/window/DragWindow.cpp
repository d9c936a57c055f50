#include "ui/gui/window/DragWindow.h"

#include "platform/DCTypes.h"
#include "platform/gui/QtDC.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

TDragWindow::TDragWindow(QWidget* vindu, int terskel, const QCursor& dragCursor)
    : vindu_(vindu), terskel_(terskel), dragCursor_(dragCursor) {}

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
    if (!fanger_) return;
    const long long dx = p.x() - trykkpunkt_.x();
    const long long dy = p.y() - trykkpunkt_.y();
    const long long kvadrat = dx * dx + dy * dy;
    // Integer square root, rounded down.
    long long avstand = static_cast<long long>(std::sqrt(static_cast<double>(kvadrat)));
    while (avstand * avstand > kvadrat) --avstand;
    while ((avstand + 1) * (avstand + 1) <= kvadrat) ++avstand;
    if (avstand < terskel_) return;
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
        EndDrag(keys, p);
        drar_ = false;
    }
}

// ---------------------------------------------------------------- TDragHandle

TDragHandle::TDragHandle(QWidget* klient, int stoerrelse, const QCursor& cursor, platform::MenuDescription meny)
    : QWidget(klient), TDragWindow(this, stoerrelse / 2, cursor), meny_(std::move(meny)) {
    resize(stoerrelse, stoerrelse);
    setCursor(cursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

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
    move(p.x() - width() / 2, p.y() - height() / 2);
    update();
}

void TDragHandle::SetupWindow() {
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
    if (TDragHandleClient* k = Klient()) k->Startet(*this, p);
}

void TDragHandle::Dragging(unsigned, QPoint) {}

void TDragHandle::EndDrag(unsigned, QPoint p) {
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
