/*
 * Undo and Redo share Run and differ only in the call made on the history. On success the order is
 * steps, end of the pause, KeepChangesOfLastStep, then etterSteg_; on an exception the history is
 * cleared, a message box is attempted and the last two are skipped.
 */
#include "core/services/UndoService.h"

#include "core/action/History.h"
#include "core/calc/Meldingskanal.h"
#include "platform/MessageBox.h"
#include "toolkit/util/LoadString.h"

namespace {

constexpr int kCorruptHistoryText = 840;
constexpr int kCorruptHistoryCaption = 841;

}  // namespace

UndoService::UndoService(std::function<bool()> prosjektAapent, std::function<void(Action::History&)> etterSteg)
    : prosjektAapent_(std::move(prosjektAapent)), etterSteg_(std::move(etterSteg)) {}

void UndoService::Undo(Action::History& history, unsigned n) { Run(history, n, true); }

void UndoService::Redo(Action::History& history, unsigned n) { Run(history, n, false); }

void UndoService::ContentReplaced() {
    if (Action::History* global = Action::GlobalHistory::Instance()) global->Clear();
}

void UndoService::Run(Action::History& history, unsigned n, bool undo) {
    // A missing prosjektAapent_ counts as no open project.
    if (!prosjektAapent_ || !prosjektAapent_()) return;
    bool failed = false;
    try {
        // The guard's scope is the try block, so it is destroyed before the catch body or the code
        // after it runs.
        PauseGuard pause(Meldingskanal::Instance());
        if (undo)
            history.Undo(n);
        else
            history.Redo(n);
    } catch (...) {
        failed = true;
        history.Clear();
        try {
            platform::MessageBox(tkl::LoadStringA(kCorruptHistoryText), tkl::LoadStringA(kCorruptHistoryCaption),
                                 platform::MB_OK | platform::MB_ICONERROR);
        } catch (...) {
            // The history is cleared; a box that cannot be shown changes nothing more.
        }
    }
    if (failed) return;
    // What the paused channel delivered once the steps were over is theirs too.
    history.KeepChangesOfLastStep();
    if (etterSteg_) etterSteg_(history);
}
