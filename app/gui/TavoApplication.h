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

private:
    static inline int maling_ = 0;
};
