#pragma once
// The program's QApplication: an exception that an event handler throws never
// crosses the event loop; it goes to the application object's crash handling.

#include <QApplication>

#include <functional>

class TavoApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* mottaker, QEvent* hendelse) override;

    // Runs one delivery; what it throws goes to the crash handling (false then).
    static bool Lever(const std::function<bool()>& levering);

    // Whether a paint event is being delivered now. Long work that would let the
    // event loop turn (to repaint the other windows) must not do so from inside a
    // paint: the loop would paint again into the window that is painting.
    static bool Maler() { return maling_ > 0; }

    // Qt fills large areas with helper threads from its global pool. At start the
    // threads cost more to make than the first paints of the main window gain from
    // them: TegnUtenHjelpetraader keeps the pool to one thread (the paints then run
    // in the painting thread alone), and HjelpetraaderVedNesteVenting gives it its
    // former size back when the program next waits for input, once the first
    // project's windows are made and their first paints are under way.
    static void TegnUtenHjelpetraader();
    static void HjelpetraaderVedNesteVenting();

    // The start's heap reserve (platform::BeginStartHeap) holds the pictures of the
    // first paint, the main window's the largest of them: it is given up when the
    // program first waits with that window drawn, or when the window is not shown,
    // and at the latest a few seconds on.
    static void EndStartHeapOnceDrawn(QWidget& hovedvindu);

private:
    static inline int maling_ = 0;
    static inline int hjelpetraader_ = 0;
};
