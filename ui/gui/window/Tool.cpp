/*
 * Feeds mouse events into the drag steps of TDragWindow, letting any button in knapper_ play its
 * left button.
 */
#include "ui/gui/window/Tool.h"

#include <QMouseEvent>

namespace GrafiskVindu {

DragTool::DragTool(QWidget* flate, int terskel, const QCursor& dragCursor, Qt::MouseButtons knapper)
    : TDragWindow(flate, terskel, dragCursor), knapper_(knapper) {}

bool DragTool::Press(QMouseEvent& e) {
    const QPoint p = e.position().toPoint();
    if (e.button() & knapper_) {
        EvLButtonDown(Keys(e), p);
        return true;
    }
    // Reached only when the right button does not drag; the press still goes on to the window.
    if (e.button() == Qt::RightButton) FinishDrag(Keys(e), p);
    return false;
}

bool DragTool::Move(QMouseEvent& e) {
    EvMouseMove(Keys(e), e.position().toPoint());
    return true;
}

bool DragTool::Release(QMouseEvent& e) {
    // Letting go of another button leaves the drag running.
    if (!(e.button() & knapper_)) return false;
    EvLButtonUp(Keys(e), e.position().toPoint());
    return true;
}

void DragTool::Deactivate() { FinishDrag(0, Trykkpunkt()); }

}  // namespace GrafiskVindu
