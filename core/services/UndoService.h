#pragma once
// The application's undo and redo of several steps (TUndoApplication): nothing while
// no project is open; otherwise the steps run while the message channel is paused, so
// that every changed object is notified once at the end. A step that fails leaves a
// history that can no longer be trusted: the history is cleared and the user is told
// ("Korrupt kommandohistorie"); nothing is thrown on.
//
// As the history service of the model it empties the program's global history when
// a document's content has been replaced.

#include "core/action/UndoApplication.h"
#include "core/services/HistoryService.h"

#include <functional>

class UndoService : public TUndoApplication, public HistoryService {
public:
    // prosjektAapent answers whether a project is open; etterSteg, when given, runs
    // after the steps of every undo and redo (the project takes its changed flag from
    // where the history stands then).
    explicit UndoService(std::function<bool()> prosjektAapent,
                         std::function<void(Action::History&)> etterSteg = {});

    void Undo(Action::History& history, unsigned n) override;
    void Redo(Action::History& history, unsigned n) override;
    // Empties the global history (Action::GlobalHistory).
    void ContentReplaced() override;

private:
    void Run(Action::History& history, unsigned n, bool undo);

    std::function<bool()> prosjektAapent_;
    std::function<void(Action::History&)> etterSteg_;
};
