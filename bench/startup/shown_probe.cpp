// Loaded into a program (LD_PRELOAD) by the start benchmark: ends the process as
// soon as a main window (QMainWindow) has been shown and the event loop has nothing
// more to do, so that the time from starting the process to its end is the time to
// a shown, ready main window; the moment the main window was first exposed goes to
// the file TAVO_PROBE_SHOWN_FILE names (nanoseconds of the monotonic clock). The
// program itself is not changed.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

// With TAVO_PROBE_TRACE set, the moments (ms of process CPU clock and of the
// monotonic clock) go to standard error.
void Trace(const char* what) {
    if (!std::getenv("TAVO_PROBE_TRACE")) return;
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::fprintf(stderr, "probe: %s at %.1f ms (cpu %.1f ms)\n", what, t.tv_sec * 1e3 + t.tv_nsec / 1e6,
                 std::clock() * 1000.0 / CLOCKS_PER_SEC);
}

class Probe : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (shown_ || e->type() != QEvent::Expose) return false;
        auto* window = qobject_cast<QWindow*>(o);
        if (!window || !window->isExposed()) return false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->windowHandle() != window || !qobject_cast<QMainWindow*>(w)) continue;
            shown_ = true;
            Trace("main window exposed");
            // The moment for the benchmark, on the clock it measures with.
            if (const char* fil = std::getenv("TAVO_PROBE_SHOWN_FILE")) {
                timespec t{};
                clock_gettime(CLOCK_MONOTONIC, &t);
                if (std::FILE* f = std::fopen(fil, "w")) {
                    std::fprintf(f, "%lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
                    std::fclose(f);
                }
            }
            QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [] {
                Trace("idle");
                std::fflush(nullptr);
                ::_exit(0);
            });
        }
        return false;
    }

private:
    bool shown_ = false;
};

void Install() {
    Trace("application made");
    QCoreApplication::instance()->installEventFilter(new Probe);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
