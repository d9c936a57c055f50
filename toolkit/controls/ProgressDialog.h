#pragma once
// Long work that the user can watch and stop: while a ProgressDialog lives, the
// progress of the work's busy sections (tkl::busy) shows in a modal dialog with
// the work's title, its current message, a bar and an "Avbryt" button. The work
// itself stays GUI-free: it only opens sections. A click on "Avbryt" makes the next
// progress step throw tkl::busy::Cancellation, which the work lets through after
// putting back what it changed, so that the project is as it was.
//
// The dialog stands in for the observer installed before it (the main frame's
// status bar), passes it the start, the messages and the end, and gives the place
// back when it goes. It shows only when the work takes longer than the show delay,
// so that quick work does not flash a window.

#include "toolkit/busy/Busy.h"

#include <chrono>
#include <memory>
#include <string>

class QProgressDialog;
class QWidget;

namespace tkl::owl {

namespace detail {
// Notes the observer that was installed before the dialog installs itself.
struct ReplacedObserver {
    tkl::busy::Observer* replaced = tkl::busy::Observer::Installed();
};
}  // namespace detail

class ProgressDialog : private detail::ReplacedObserver, public tkl::busy::Observer {
public:
    // `title`: the window title and the first line of the label (Windows-1252).
    ProgressDialog(QWidget* parent, const std::string& title);
    ~ProgressDialog() override;

    void Started() override;
    void MessageChanged(std::string text) override;
    // Moves the bar and lets the dialog take its clicks; throws Cancellation once
    // "Avbryt" was clicked.
    void ProgressChanged(int percent) override;
    void Finished() override;

    // For work that counts its own steps (the pages of a print): `done` of `total`
    // with a line of its own under the title; false once "Avbryt" was clicked. Once
    // the dialog shows, a step within the step interval of the last one it showed
    // leaves the label and the bar as they are.
    bool Step(int done, int total, const std::string& line = {});

    QProgressDialog* Dialog() const { return dialog_.get(); }
    bool WasCancelled() const;

    // How long work runs before the dialog shows (tests set 0).
    static void SetShowDelay(std::chrono::milliseconds delay);
    static std::chrono::milliseconds ShowDelay();
    // The least time between two steps the dialog shows (tests set 0 to see each).
    static void SetStepInterval(std::chrono::milliseconds interval);
    static std::chrono::milliseconds StepInterval();

private:
    // Moves the bar and, once the dialog shows, lets it take its clicks.
    void Show(int value);

    std::string title_;
    std::unique_ptr<QProgressDialog> dialog_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point stepShown_;
};

}  // namespace tkl::owl
