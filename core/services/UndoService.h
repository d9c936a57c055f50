#pragma once
// The application's undo and redo of several steps (TUndoApplication): nothing while
// no project is open; otherwise the steps run while the message channel is paused, so
// that every changed object is notified once at the end. A step that fails leaves a
// history that can no longer be trusted: the history is cleared and the user is told
// ("Korrupt kommandohistorie"); nothing is thrown on.

#include "core/action/UndoApplication.h"

#include <functional>

class UndoService : public TUndoApplication {
public:
    // prosjektAapent answers whether a project is open.
    explicit UndoService(std::function<bool()> prosjektAapent);

    void Undo(Action::History& history, unsigned n) override;
    void Redo(Action::History& history, unsigned n) override;

private:
    void Run(Action::History& history, unsigned n, bool undo);

    std::function<bool()> prosjektAapent_;
};
