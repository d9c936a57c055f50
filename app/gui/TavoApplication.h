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
};
