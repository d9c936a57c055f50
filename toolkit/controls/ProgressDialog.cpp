#include "toolkit/controls/ProgressDialog.h"

#include "platform/Text.h"
#include "toolkit/busy/EventTurn.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace tkl::owl {

namespace {

std::chrono::milliseconds& showDelay() {
    static std::chrono::milliseconds delay{300};
    return delay;
}

std::chrono::milliseconds& stepInterval() {
    static std::chrono::milliseconds interval{100};
    return interval;
}

}  // namespace

void ProgressDialog::SetShowDelay(std::chrono::milliseconds delay) { showDelay() = delay; }

std::chrono::milliseconds ProgressDialog::ShowDelay() { return showDelay(); }

void ProgressDialog::SetStepInterval(std::chrono::milliseconds interval) { stepInterval() = interval; }

std::chrono::milliseconds ProgressDialog::StepInterval() { return stepInterval(); }

ProgressDialog::ProgressDialog(QWidget* parent, const std::string& title)
    : title_(title),
      dialog_(std::make_unique<QProgressDialog>(platform::toQt(title), platform::toQt("Avbryt"), 0, 100, parent)) {
    // "... pågår": the box that tells the outcome afterwards bears the plain title.
    dialog_->setWindowTitle(platform::toQt(title + " p\xE5g\xE5r"));
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    // Not shown by the dialog's own timer (which would open it in the middle of a
    // file dialog the work asks first): only a progress step shows it, and takes its
    // clicks then.
    dialog_->reset();
    started_ = std::chrono::steady_clock::now();
}

ProgressDialog::~ProgressDialog() {
    dialog_->hide();
    tkl::busy::Observer::Install(replaced);
}

void ProgressDialog::Started() {
    // The work starts now, after whatever the command asked before it.
    started_ = std::chrono::steady_clock::now();
    if (replaced) replaced->Started();
}

void ProgressDialog::MessageChanged(std::string text) {
    dialog_->setLabelText(platform::toQt(text.empty() ? title_ : title_ + "\n" + text));
    if (replaced) replaced->MessageChanged(std::move(text));
}

void ProgressDialog::Show(int value) {
    // Showing the modal dialog and setting its value turn the event loop.
    tkl::busy::EventTurn turn;
    if (!dialog_->isVisible()) {
        if (std::chrono::steady_clock::now() - started_ < showDelay()) return;
        dialog_->show();
    }
    // The bar's minimum would restart the dialog's timer: a step shows at least 1.
    dialog_->setValue(value < 1 ? 1 : value > dialog_->maximum() ? dialog_->maximum() : value);
    // Once shown (and modal), the dialog takes its clicks here; before that no
    // input reaches any window while the work runs.
    if (dialog_->isVisible()) QCoreApplication::processEvents();
}

void ProgressDialog::ProgressChanged(int percent) {
    if (dialog_->wasCanceled()) throw tkl::busy::Cancellation();
    Show(percent);
    if (dialog_->wasCanceled()) throw tkl::busy::Cancellation();
}

bool ProgressDialog::Step(int done, int total, const std::string& line) {
    if (dialog_->wasCanceled()) return false;
    const auto now = std::chrono::steady_clock::now();
    if (dialog_->isVisible() && now - stepShown_ < stepInterval()) {
        // Too soon after the step the dialog last showed for the eye to follow (a
        // print's pages come by the hundred a second): the label and the bar stay,
        // and the dialog only takes its clicks.
        {
            tkl::busy::EventTurn turn;
            QCoreApplication::processEvents();
        }
        return !dialog_->wasCanceled();
    }
    if (!line.empty()) dialog_->setLabelText(platform::toQt(title_ + "\n" + line));
    const int steps = total < 1 ? 1 : total;
    if (dialog_->maximum() != steps + 1) dialog_->setMaximum(steps + 1);
    Show(done + 1);
    if (dialog_->isVisible()) stepShown_ = now;
    return !dialog_->wasCanceled();
}

void ProgressDialog::Finished() {
    dialog_->hide();
    if (replaced) replaced->Finished();
}

bool ProgressDialog::WasCancelled() const { return dialog_->wasCanceled(); }

}  // namespace tkl::owl
