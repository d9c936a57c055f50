#include "ui/gui/window/NavigationTools.h"

#include "ui/gui/window/GrafiskVindu.h"
#include "ui/gui/window/Linjal.h"

#include <QMouseEvent>

namespace GrafiskVindu {

// ---------------------------------------------------------------- PanDragTool

PanDragTool::PanDragTool(Vindu& vindu, Qt::MouseButtons knapper)
    : DragTool(vindu.viewport(), ViewTool::kTerskel, QCursor(Qt::ClosedHandCursor), knapper), vindu_(vindu) {}

bool PanDragTool::BeginDrag(unsigned, QPoint) {
    startSenter_ = vindu_.GiSenter();
    return true;
}

void PanDragTool::DragStarted(unsigned, QPoint) { vindu_.Historie().gestTeller = 0; }

void PanDragTool::Dragging(unsigned, QPoint m) {
    const Vektor d = vindu_.KlientTilVerden(Trykkpunkt()) - vindu_.KlientTilVerden(m);
    const Punkt c = startSenter_ + d;
    vindu_.RegistrerPan(PanCommand(vindu_, c, vindu_.GiSenter()));
    vindu_.FlyttSenter(c);
}

void PanDragTool::EndDrag(unsigned, QPoint) {
    // The pixel scrolling of the drag ends in a full redraw (and tells the
    // synchronised windows where the centre went).
    vindu_.SettSenter(vindu_.GiSenter(), true, false);
    vindu_.Historie().gestTeller = -1;
}

// --------------------------------------------------------------- ZoomDragTool

ZoomDragTool::ZoomDragTool(Vindu& vindu, QWidget* flate, int terskel, Qt::MouseButtons knapper)
    : DragTool(flate, terskel, QCursor(Qt::SizeVerCursor), knapper), vindu_(vindu) {}

bool ZoomDragTool::BeginDrag(unsigned, QPoint p) {
    sistePunkt_ = p;
    return true;
}

void ZoomDragTool::DragStarted(unsigned, QPoint) { vindu_.Historie().gestTeller = 0; }

void ZoomDragTool::Dragging(unsigned, QPoint m) {
    // Each move zooms relative to the previous one.
    const XYMaalestokk naa = vindu_.GiMaalestokk();
    const XYMaalestokk ny = Skaler(naa, DraZoomFaktor(m.y() - sistePunkt_.y()));
    vindu_.RegistrerZoom(ZoomCommand(vindu_, ny, naa));
    vindu_.SettMaalestokk(ny, false);
    sistePunkt_ = m;
}

void ZoomDragTool::EndDrag(unsigned, QPoint) { vindu_.Historie().gestTeller = -1; }

// ------------------------------------------------------------------- ViewTool

ViewTool::ViewTool(Vindu& vindu)
    : pan_(vindu), zoom_(vindu, vindu.viewport(), kTerskel), aktiv_(&pan_) {}

bool ViewTool::Press(QMouseEvent& e) {
    // The mode is taken when the button goes down: Shift pressed or released
    // during the drag changes nothing.
    if (!aktiv_->Fanger() && (e.button() == Qt::LeftButton || e.button() == Qt::MiddleButton))
        aktiv_ = (e.modifiers() & Qt::ShiftModifier) ? static_cast<DragTool*>(&zoom_) : &pan_;
    return aktiv_->Press(e);
}

bool ViewTool::Move(QMouseEvent& e) { return aktiv_->Move(e); }

bool ViewTool::Release(QMouseEvent& e) { return aktiv_->Release(e); }

void ViewTool::Deactivate() {
    pan_.Deactivate();
    zoom_.Deactivate();
}

// --------------------------------------------------------------- RulerPanTool

RulerPanTool::RulerPanTool(Vindu& vindu, Linjal& linjal)
    : DragTool(&linjal, 0, QCursor(linjal.Orientering() == 0 ? Qt::SizeHorCursor : Qt::SizeVerCursor)),
      vindu_(vindu),
      linjal_(linjal) {}

bool RulerPanTool::BeginDrag(unsigned, QPoint) {
    startSenter_ = vindu_.GiSenter();
    return true;
}

void RulerPanTool::DragStarted(unsigned, QPoint) { vindu_.Historie().gestTeller = 0; }

void RulerPanTool::Dragging(unsigned, QPoint m) {
    const QPoint s = Trykkpunkt();
    const XYMaalestokk ms = vindu_.GiMaalestokk();
    const double k = vindu_.Faktor();
    Punkt c = startSenter_;
    // Pixels to logical units to world, kept in floating point: a logical unit
    // is a fraction of a pixel, and rounding to it would lose part of a pixel.
    if (linjal_.Orientering() == 0)
        c.x += (s.x() - m.x()) * vindu_.LogiskPerPikselX() / (ms.x.verdi * k);
    else
        c.y += (s.y() - m.y()) * vindu_.LogiskPerPikselY() / (ms.y.verdi * k);
    vindu_.RegistrerPan(PanCommand(vindu_, c, vindu_.GiSenter()));
    vindu_.FlyttSenter(c);
}

void RulerPanTool::EndDrag(unsigned, QPoint) {
    vindu_.Historie().gestTeller = -1;
    vindu_.SettSenter(vindu_.GiSenter(), true, false);
}

}  // namespace GrafiskVindu
