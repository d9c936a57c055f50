#pragma once
// Editing tools of the graphic windows. A window (and each of its rulers and its
// corner) hands its mouse and key events to its current tool, so that every
// editing mode (panning and zooming by dragging, moving a point, picking an
// object, a rubber band) is an object of its own instead of more code in the
// window classes. A window kind sets the tool of its mode with
// Vindu::SettVerktoey; without one, the window's standard tool pans and zooms.
//
// Events come in the coordinates of the widget the tool works on (the window's
// client area, or the ruler). Each handler answers whether the tool used the
// event; the window does its own handling of events a tool leaves (the wheel
// zooms, the keys navigate, a right press ends in the shortcut menu).

#include "ui/gui/window/DragWindow.h"

#include <QRect>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class TWorldDC;

namespace GrafiskVindu {

class Tool {
public:
    Tool() = default;
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;
    virtual ~Tool() = default;

    // The tool becomes the current one of its widget, or stops being it (a
    // gesture in progress ends then).
    virtual void Activate() {}
    virtual void Deactivate() {}

    virtual bool Press(QMouseEvent&) { return false; }
    virtual bool Move(QMouseEvent&) { return false; }
    virtual bool Release(QMouseEvent&) { return false; }
    virtual bool Wheel(QWheelEvent&) { return false; }
    virtual bool Key(QKeyEvent&) { return false; }
    // Draws over the window's content (markers, rubber bands) on the world DC the
    // content was drawn on, for the client rectangle being painted. A tool whose
    // overlay changes repaints the window.
    virtual void PaintOverlay(TWorldDC&, const QRect&) {}
};

// A tool that drags: a press of one of its buttons, moves and the release become
// the four steps of TDragWindow (BeginDrag, DragStarted after the threshold,
// Dragging, EndDrag). A right press, and deactivation, end a drag in progress as
// a release would.
class DragTool : public Tool, protected TDragWindow {
public:
    // flate: the widget the tool works on (it takes the focus at a press and shows
    // the drag cursor while the button is held). knapper: the buttons that drag.
    DragTool(QWidget* flate, int terskel, const QCursor& dragCursor, Qt::MouseButtons knapper = Qt::LeftButton);

    bool Press(QMouseEvent& e) override;
    // Every move is the drag's: it watches them for the threshold.
    bool Move(QMouseEvent& e) override;
    bool Release(QMouseEvent& e) override;
    void Deactivate() override;

    using TDragWindow::Drar;
    using TDragWindow::Fanger;
    using TDragWindow::Trykkpunkt;

private:
    Qt::MouseButtons knapper_;
};

}  // namespace GrafiskVindu
