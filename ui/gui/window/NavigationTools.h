#pragma once
// The tools that move the view of a graphic window by dragging. Each records its
// movement in the window's view history as one gesture, so that going back jumps
// over the whole drag.
//
// - PanDragTool: the picture follows the pointer.
// - ZoomDragTool: dragging down enlarges the scale (towards twice per move),
//   dragging up reduces it; the centre stays. Also the corner's drag.
// - ViewTool: the window's standard tool: a drag with the left or the middle
//   button pans, with Shift held at the press it zooms.
// - RulerPanTool: a drag along a ruler pans along the ruler's axis.

#include "ui/gui/window/Tool.h"
#include "ui/window/Visning.h"

namespace GrafiskVindu {

class Vindu;
class Linjal;

class PanDragTool : public DragTool {
public:
    explicit PanDragTool(Vindu& vindu, Qt::MouseButtons knapper = Qt::LeftButton | Qt::MiddleButton);

protected:
    bool BeginDrag(unsigned keys, QPoint p) override;
    void DragStarted(unsigned keys, QPoint p) override;
    void Dragging(unsigned keys, QPoint p) override;
    void EndDrag(unsigned keys, QPoint p) override;

private:
    Vindu& vindu_;
    Punkt startSenter_;
};

class ZoomDragTool : public DragTool {
public:
    // flate: the widget dragged in (the window's client area, or the corner).
    ZoomDragTool(Vindu& vindu, QWidget* flate, int terskel,
                 Qt::MouseButtons knapper = Qt::LeftButton | Qt::MiddleButton);

protected:
    bool BeginDrag(unsigned keys, QPoint p) override;
    void DragStarted(unsigned keys, QPoint p) override;
    void Dragging(unsigned keys, QPoint p) override;
    void EndDrag(unsigned keys, QPoint p) override;

private:
    Vindu& vindu_;
    QPoint sistePunkt_;
};

class ViewTool : public Tool {
public:
    static constexpr int kTerskel = 5;  // pixels before a press becomes a drag

    explicit ViewTool(Vindu& vindu);

    bool Press(QMouseEvent& e) override;
    bool Move(QMouseEvent& e) override;
    bool Release(QMouseEvent& e) override;
    void Deactivate() override;

private:
    PanDragTool pan_;
    ZoomDragTool zoom_;
    DragTool* aktiv_;  // the drag of the press being held, or of the last one
};

class RulerPanTool : public DragTool {
public:
    RulerPanTool(Vindu& vindu, Linjal& linjal);

protected:
    bool BeginDrag(unsigned keys, QPoint p) override;
    void DragStarted(unsigned keys, QPoint p) override;
    void Dragging(unsigned keys, QPoint p) override;
    void EndDrag(unsigned keys, QPoint p) override;

private:
    Vindu& vindu_;
    Linjal& linjal_;
    Punkt startSenter_;
};

}  // namespace GrafiskVindu
