/*
 * Turns progress notifications into status bar text and, for long work, a wait cursor and a
 * disabled main window. Started records the time and message that ProgressChanged builds on.
 * Finished undoes only what the two flags say was done.
 */
#include "toolkit/busy/StatusObserver.h"

#include "toolkit/util/LoadString.h"

namespace tkl::busy {

namespace {

constexpr int kWorkingText = 680;  // "Vent, arbeid pågår"

}  // namespace

StatusDisplay::~StatusDisplay() = default;

StatusObserver::StatusObserver(StatusDisplay& display, Clock clock)
    : display_(display), clock_(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })) {}

StatusObserver::~StatusObserver() = default;

// None of the notifications may throw: a display that fails leaves the work running.

void StatusObserver::Started() {
    try {
        started_ = clock_();
        disabledWindow_ = false;
        message_ = tkl::LoadStringA(kWorkingText);
        display_.SetStatusText(message_);
    } catch (...) {
    }
}

void StatusObserver::MessageChanged(std::string text) {
    try {
        message_ = std::move(text);
        display_.SetStatusText(message_);
    } catch (...) {
    }
}

void StatusObserver::ProgressChanged(int percent) {
    try {
        display_.SetStatusText(message_ + ": " + std::to_string(percent) + " %");
        // Elapsed time is checked only when progress arrives and must exceed the delay: at exactly
        // 500 ms nothing changes, at 501 ms the cursor appears. The flag keeps later calls from
        // repeating this.
        if (!waitCursor_ && clock_() - started_ > kWaitDelay) {
            waitCursor_ = true;
            display_.SetWaitCursor(true);
            // A window that was already disabled is not marked, so Finished leaves it disabled.
            if (display_.IsMainWindowEnabled()) {
                display_.EnableMainWindow(false);
                disabledWindow_ = true;
            }
        }
    } catch (...) {
    }
}

void StatusObserver::Finished() {
    try {
        if (disabledWindow_) {
            disabledWindow_ = false;
            display_.EnableMainWindow(true);
        }
        display_.SetStatusText(std::string());
        if (waitCursor_) {
            waitCursor_ = false;
            display_.SetWaitCursor(false);
        }
    } catch (...) {
    }
}

}  // namespace tkl::busy
