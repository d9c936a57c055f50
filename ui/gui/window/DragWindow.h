#pragma once
// TDragWindow turns a press, moves and the release of a mouse button in a widget
// into a drag of four steps: BeginDrag (may the press start a drag?), DragStarted
// (the pointer has moved at least the threshold away from the press point),
// Dragging (each move from then on) and EndDrag (released, or ended from another
// message through FinishDrag). A press that never passes the threshold is a click
// for the derived window: it gets BeginDrag and nothing else.
//
// It is a part beside the widget's Qt base, or of an editing tool (DragTool,
// Tool.h): the owner hands it the presses, moves and releases (EvLButtonDown,
// EvMouseMove, EvLButtonUp) with the modifier keys as MK_ flags (Keys()). While a press is held the widget keeps the mouse
// (Qt's implicit grab), so the moves and the release reach it outside its area.
//
// TDragHandle is a small square child widget in the highlight colour that the
// user drags to change the model; its parent implements TDragHandleClient, which
// decides whether a drag may start and hears when it starts and where the handle
// was dropped. After each drag the handle puts itself back where GiPosisjon says.
// The handle hides while it is dragged but keeps the mouse: a hidden widget loses
// Qt's implicit grab, so its client grabs the mouse for it and hands the moves and
// the release on to the handle until the drag ends.

#include "platform/gui/CommandRouter.h"

#include <QCursor>
#include <QPoint>
#include <QWidget>

#include <optional>

class QMouseEvent;

// Modifier and button flags of mouse messages.
constexpr unsigned MK_LBUTTON = 0x0001;
constexpr unsigned MK_RBUTTON = 0x0002;
constexpr unsigned MK_SHIFT = 0x0004;
constexpr unsigned MK_CONTROL = 0x0008;
constexpr unsigned MK_MBUTTON = 0x0010;

class TDragWindow {
public:
    // vindu: the widget whose cursor changes while a press is held.
    TDragWindow(QWidget* vindu, int terskel, const QCursor& dragCursor);
    virtual ~TDragWindow() = default;
    TDragWindow(const TDragWindow&) = delete;
    TDragWindow& operator=(const TDragWindow&) = delete;

    // The MK_ flags of a mouse event.
    static unsigned Keys(const QMouseEvent& e);

    void EvLButtonDown(unsigned keys, QPoint p);
    void EvMouseMove(unsigned keys, QPoint p);
    void EvLButtonUp(unsigned keys, QPoint p);
    // Ends a press or a drag from any message: the cursor goes back, and a drag
    // that had started gets EndDrag.
    void FinishDrag(unsigned keys, QPoint p);

    int Terskel() const { return terskel_; }
    QPoint Trykkpunkt() const { return trykkpunkt_; }
    bool Fanger() const { return fanger_; }
    bool Drar() const { return drar_; }
    // The cursor shown while a press is held; may be changed in BeginDrag.
    void SettDragCursor(const QCursor& c) { dragCursor_ = c; }
    const QCursor& DragCursor() const { return dragCursor_; }

protected:
    virtual bool BeginDrag(unsigned keys, QPoint p) = 0;
    virtual void DragStarted(unsigned keys, QPoint p) = 0;
    virtual void Dragging(unsigned keys, QPoint p) = 0;
    virtual void EndDrag(unsigned keys, QPoint p) = 0;

private:
    QWidget* vindu_;
    int terskel_;
    QPoint trykkpunkt_;
    QCursor dragCursor_;
    bool fanger_ = false;
    bool drar_ = false;
    std::optional<QCursor> lagretCursor_;
};

class TDragHandle;

class TDragHandleClient {
public:
    virtual ~TDragHandleClient() = default;
    // Whether the handle may start a drag (p in the handle's coordinates).
    virtual bool KanStarte(TDragHandle&, QPoint) { return true; }
    virtual void Startet(TDragHandle&, QPoint) {}
    virtual void Sluppet(TDragHandle&, QPoint) {}
};

class TDragHandle : public QWidget, public TDragWindow {
public:
    // klient: the parent widget, which must implement TDragHandleClient. The drag
    // starts after half the size (truncated). meny: the handle's shortcut menu.
    TDragHandle(QWidget* klient, int stoerrelse, const QCursor& cursor = QCursor(Qt::SizeAllCursor),
                platform::MenuDescription meny = {});
    ~TDragHandle() override;

    // Where the handle's centre belongs, in the parent's client coordinates.
    virtual QPoint GiPosisjon() const = 0;
    virtual void Vis(bool vis);
    // Moves the handle's centre to GiPosisjon.
    virtual void Plasser();
    // Places and shows the handle; called once when the client has made it (and
    // by the first show when nobody did).
    void SetupWindow();

    TDragHandleClient* Klient() const;

protected:
    bool BeginDrag(unsigned keys, QPoint p) override;
    void DragStarted(unsigned keys, QPoint p) override;
    void Dragging(unsigned keys, QPoint p) override;
    void EndDrag(unsigned keys, QPoint p) override;

    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    class Fangst;

    platform::MenuDescription meny_;
    bool oppsatt_ = false;
    // Holds the mouse for the handle while it is hidden during its drag.
    Fangst* fangst_;
};
