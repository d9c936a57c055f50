// The drag protocol: the threshold, the four steps, clicks that never start a
// drag, and drag handles that hide while dragged and go back to their place.
#include "ui/gui/window/DragWindow.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each step of the protocol appends to logg: B for the press, S and D with their point, E for the
// end. One string comparison thus checks which steps ran, how often, in what order and where.
struct Protokoll : QWidget, TDragWindow {
    explicit Protokoll(int terskel) : TDragWindow(this, terskel, QCursor(Qt::SizeAllCursor)) {}
    bool BeginDrag(unsigned, QPoint) override {
        logg += "B";
        // The answer decides whether the press counts. With false, the moves and the release that
        // follow reach none of the other steps.
        return aksepter;
    }
    void DragStarted(unsigned, QPoint p) override { logg += "S" + std::to_string(p.x()) + "," + std::to_string(p.y()); }
    void Dragging(unsigned, QPoint p) override { logg += "D" + std::to_string(p.x()) + "," + std::to_string(p.y()); }
    void EndDrag(unsigned, QPoint) override { logg += "E"; }
    std::string logg;
    bool aksepter = true;
};

TEST(TDragWindow, TheDragStartsAtTheThresholdAndTheSameMoveDrags) {
    Protokoll w(4);
    w.EvLButtonDown(0, QPoint(10, 10));
    // The drag cursor is set by the accepted press, before the threshold is reached, and the
    // release puts the arrow back.
    EXPECT_EQ(w.cursor().shape(), Qt::SizeAllCursor);
    w.EvMouseMove(0, QPoint(13, 12));  // distance 3
    EXPECT_EQ(w.logg, "B");
    w.EvMouseMove(0, QPoint(13, 13));  // sqrt(18) rounded down: 4
    EXPECT_EQ(w.logg, "BS13,13D13,13");
    // This point lies only 1 pixel from the press, so the threshold is not tested again after the
    // start.
    w.EvMouseMove(0, QPoint(11, 10));  // once started, every move drags
    EXPECT_EQ(w.logg, "BS13,13D13,13D11,10");
    w.EvLButtonUp(0, QPoint(11, 10));
    EXPECT_EQ(w.logg, "BS13,13D13,13D11,10E");
    EXPECT_FALSE(w.Fanger());
    EXPECT_FALSE(w.Drar());
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
}

// The distance is compared with "at least", so a move of 0 pixels reaches a threshold of 0.
TEST(TDragWindow, ThresholdZeroStartsWithTheFirstMoveEvenInPlace) {
    Protokoll w(0);
    w.EvLButtonDown(0, QPoint(5, 5));
    w.EvMouseMove(0, QPoint(5, 5));
    EXPECT_EQ(w.logg, "BS5,5D5,5");
}

TEST(TDragWindow, AClickIsNoDragAndARefusedPressNothing) {
    Protokoll w(4);
    w.EvLButtonDown(0, QPoint(5, 5));
    w.EvLButtonUp(0, QPoint(5, 5));
    // No S was logged, so the release sends no E: EndDrag comes only after DragStarted.
    EXPECT_EQ(w.logg, "B");
    Protokoll nei(0);
    nei.aksepter = false;
    nei.EvLButtonDown(0, QPoint(5, 5));
    // Threshold 0 and a 45-pixel move would start any accepted drag, so only the refusal can hold
    // it back.
    nei.EvMouseMove(0, QPoint(50, 5));
    nei.EvLButtonUp(0, QPoint(50, 5));
    EXPECT_EQ(nei.logg, "B");
    EXPECT_EQ(nei.cursor().shape(), Qt::ArrowCursor);
    // A move with no accepted press does nothing.
    Protokoll ingen(0);
    ingen.EvMouseMove(0, QPoint(1, 1));
    EXPECT_EQ(ingen.logg, "");
}

TEST(TDragWindow, FinishDragFromAnotherMessageEndsTheDrag) {
    Protokoll w(1);
    w.EvLButtonDown(0, QPoint(0, 0));
    w.EvMouseMove(0, QPoint(3, 0));
    w.FinishDrag(0, QPoint(3, 0));
    EXPECT_EQ(w.logg, "BS3,0D3,0E");
    // A second call finds no drag to end and logs nothing, so E comes once per drag.
    w.FinishDrag(0, QPoint(3, 0));
    EXPECT_EQ(w.logg, "BS3,0D3,0E");
}

// A client with one handle whose place is a model point the client moves when
// the handle is dropped.
struct TestKlient : QWidget, TDragHandleClient {
    bool KanStarte(TDragHandle&, QPoint) override { return kan; }
    void Startet(TDragHandle& h, QPoint) override {
        ++startet;
        // The handle must be hidden before the client hears of the start. The field begins as
        // true, so a later false proves that this call ran.
        synligVedStart = h.isVisible();
    }
    void Sluppet(TDragHandle& h, QPoint p) override {
        ++sluppet;
        // The point arrives in the handle's own coordinates. With the handle's corner at (46, 36),
        // a drop at (4, 30) becomes (50, 66) in the client.
        modell = h.mapToParent(p);
    }
    bool kan = true;
    int startet = 0;
    int sluppet = 0;
    bool synligVedStart = true;
    QPoint modell{50, 40};
};

struct Handtak : TDragHandle {
    explicit Handtak(TestKlient* k, int stoerrelse) : TDragHandle(k, stoerrelse), klient(k) {}
    QPoint GiPosisjon() const override { return klient->modell; }
    TestKlient* klient;
};

// Here knapp is the button that changed and knapper those held after the event: a move has no
// changed button, and a release no held one. sendEvent delivers at once, so the result can be
// checked on the next line.
void send(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton knapp, Qt::MouseButtons knapper) {
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), knapp, knapper, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

TEST(TDragHandle, MovesOnlyPastItsThresholdAndReportsTheDragToItsClient) {
    TestKlient k;
    k.resize(200, 200);
    Handtak h(&k, 9);
    k.show();
    EXPECT_EQ(h.Terskel(), 4);
    EXPECT_TRUE(h.isVisible());
    // A size of 9 reaches 4 pixels to each side of the middle, hence the corner (50 - 4, 40 - 4).
    EXPECT_EQ(h.geometry(), QRect(46, 36, 9, 9));  // centred on (50, 40)
    EXPECT_EQ(h.palette().color(QPalette::Highlight).isValid(), true);

    send(&h, QEvent::MouseButtonPress, QPoint(4, 4), Qt::LeftButton, Qt::LeftButton);
    send(&h, QEvent::MouseMove, QPoint(7, 6), Qt::NoButton, Qt::LeftButton);  // distance 3
    EXPECT_EQ(k.startet, 0);
    EXPECT_TRUE(h.isVisible());
    send(&h, QEvent::MouseMove, QPoint(4, 30), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(k.startet, 1);
    EXPECT_FALSE(k.synligVedStart);
    EXPECT_FALSE(h.isVisible());
    send(&h, QEvent::MouseButtonRelease, QPoint(4, 30), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(k.sluppet, 1);
    // The handle went back to where the model stood when it was dropped; the
    // client then moved its model to the drop point and places the handle anew.
    EXPECT_TRUE(h.isVisible());
    // The handle's place and the model differ here: changing the model does not move the handle
    // until Plasser reads GiPosisjon again.
    EXPECT_EQ(h.geometry().center(), QPoint(50, 40));
    EXPECT_EQ(k.modell, QPoint(50, 66));
    h.Plasser();
    EXPECT_EQ(h.geometry().center(), QPoint(50, 66));
}

TEST(TDragHandle, AClientMayRefuseAndSize1StartsAtOnce) {
    TestKlient k;
    Handtak h(&k, 1);
    EXPECT_EQ(h.Terskel(), 0);
    k.show();
    k.kan = false;
    send(&h, QEvent::MouseButtonPress, QPoint(0, 0), Qt::LeftButton, Qt::LeftButton);
    send(&h, QEvent::MouseMove, QPoint(0, 20), Qt::NoButton, Qt::LeftButton);
    send(&h, QEvent::MouseButtonRelease, QPoint(0, 20), Qt::LeftButton, Qt::NoButton);
    // A refusal leaves out Startet as well as Sluppet, and the handle is not hidden, though 20
    // pixels is well past the threshold of 0.
    EXPECT_EQ(k.startet, 0);
    EXPECT_EQ(k.sluppet, 0);
    EXPECT_TRUE(h.isVisible());
}

}  // namespace
