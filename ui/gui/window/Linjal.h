#pragma once
// The two rulers of a graphic window (along its top edge showing x, along its left
// edge showing y) and the corner where they meet. The rulers draw ticks and
// numbers from the window's own grid setup, so they match the grid; dragging a
// ruler pans along its axis, its menu halves or doubles the scale of its axis and
// steps the size of the numbers. The corner shows the two scale denominators
// (x above y), zooms when dragged up or down and opens the scale dialog. Their
// drags are tools (NavigationTools.h).
// Rulers and corner lie over the window's client area, as its children.

#include "platform/DC.h"
#include "platform/gui/ActionTable.h"
#include "ui/gui/window/Tool.h"
#include "ui/window/Visning.h"

#include <QWidget>

#include <memory>

class QPainter;

namespace GrafiskVindu {

class Vindu;

// What a ruler and the corner share: a widget lying over the graphic window's
// client area, which hands the mouse to its tool (Tool.h) and the focus back to
// the window.
class RulerSurface : public QWidget, public platform::CommandTarget {
public:
    // The tool that gets the mouse: the given one (null: the surface's own drag).
    void SettVerktoey(std::unique_ptr<Tool> verktoey);
    Tool& Verktoey() const { return *verktoey_; }

protected:
    explicit RulerSurface(Vindu* vindu);
    // The drag of a ruler or of the corner.
    virtual std::unique_ptr<Tool> StandardVerktoey() = 0;

    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

    Vindu* vindu_;

private:
    std::unique_ptr<Tool> verktoey_;
};

class Linjal : public RulerSurface {
public:
    // orientering 0: horizontal (shows x), 1: vertical (shows y). menyoppsett:
    // the ruler's shortcut menu as a layout of its command ids (menu 6200 when
    // empty). The window must have built its action table.
    Linjal(Vindu* vindu, int orientering, int tykkelse, platform::MenuDescription menyoppsett = {});

    // The ruler's commands: its own, and the window's scale dialog.
    const platform::ActionTable& Handlinger() const { return handlinger_; }
    // Menu 6200 "Linjal".
    static platform::MenuDescription StandardMenyoppsett();

    int Orientering() const { return orientering_; }
    int Tykkelse() const { return tykkelse_; }
    void SettTykkelse(int t) { tykkelse_ = t; }
    // Moves the picture by d pixels along the axis and repaints the uncovered strip.
    void Rull(int d);
    // Label fonts of the window's grid one step bigger (+5) or smaller (-5).
    void EndreSkrift(int delta);
    // The scale of the ruler's axis times f, as a recorded zoom.
    void EndreMaalestokk(double f);

    // The ruler's interior (frame excluded) less one pixel: where it draws.
    QRect Tegneflate() const;
    // Draws the ticks and numbers on a DC of the ruler's client area.
    void TegnSkala(platform::DC& dc);

protected:
    // A RulerPanTool.
    std::unique_ptr<Tool> StandardVerktoey() override;

    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    int orientering_;
    int tykkelse_;
    platform::ActionTable handlinger_;
    platform::MenuDescription menyoppsett_;
};

class Hjoerne : public RulerSurface {
public:
    explicit Hjoerne(Vindu* vindu);

    // The corner's commands: the window's zoom and scale commands and the rulers'
    // font steps, passed on to them.
    const platform::ActionTable& Handlinger() const { return handlinger_; }
    // Menu 6201 "Hjoerne".
    static platform::MenuDescription StandardMenyoppsett();

    // The shown denominators, set by the window when its scale is applied.
    void SettMaalestokk(double xNevner, double yNevner);
    double XNevner() const { return xNevner_; }
    double YNevner() const { return yNevner_; }

protected:
    // A ZoomDragTool on the corner.
    std::unique_ptr<Tool> StandardVerktoey() override;

    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    double xNevner_ = 100;
    double yNevner_ = 100;
    platform::ActionTable handlinger_;
};

// The etched frame of rulers and corner; returns the interior (2 pixels in).
QRect TegnEtsetRamme(QPainter& p, const QRect& r);

}  // namespace GrafiskVindu
