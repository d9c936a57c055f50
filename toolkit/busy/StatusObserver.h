#pragma once
// The main frame's progress observer without the window: it shows the running
// operation's message and percentage in the status bar, and once the work has run
// for more than 500 ms it shows the wait cursor and disables the main window until
// the work ends. The frame supplies the display; the clock can be replaced.

#include "toolkit/busy/Busy.h"

#include <chrono>
#include <functional>
#include <string>

namespace tkl::busy {

// What the observer drives: the frame's status bar, wait cursor and main window.
class StatusDisplay {
public:
    virtual ~StatusDisplay();
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void SetWaitCursor(bool on) = 0;
    virtual bool IsMainWindowEnabled() const = 0;
    virtual void EnableMainWindow(bool enable) = 0;
};

class StatusObserver : public Observer {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // Work that has run longer than this shows the wait cursor.
    static constexpr std::chrono::milliseconds kWaitDelay{500};

    // Installs itself as the observer (see Observer). A null clock reads the steady
    // clock.
    explicit StatusObserver(StatusDisplay& display, Clock clock = nullptr);
    ~StatusObserver() override;

    // Notes the start and shows "Vent, arbeid pågår".
    void Started() override;
    // Keeps the text and shows it at once.
    void MessageChanged(std::string text) override;
    // Shows "<message>: <percent> %"; after 500 ms of work, the wait cursor and a
    // disabled main window (remembering whether it was enabled).
    void ProgressChanged(int percent) override;
    // Enables the main window again when it disabled it, clears the status text and
    // removes the wait cursor.
    void Finished() override;

    bool WaitCursorShown() const { return waitCursor_; }

private:
    StatusDisplay& display_;
    Clock clock_;
    std::chrono::steady_clock::time_point started_{};
    std::string message_;
    bool waitCursor_ = false;
    bool disabledWindow_ = false;
};

}  // namespace tkl::busy
