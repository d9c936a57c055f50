#pragma once
// The interface through which the user interface asks the application to undo or
// redo several steps of a history. The application implements it (pausing the
// message channel around the steps and handling their failures) and installs its
// implementation at start; the undo and redo commands, the drop-down buttons and the
// command-history dialog reach it through Installed().

#include "core/services/InstalledService.h"

namespace Action {
class History;
}

class TUndoApplication : public InstalledService<TUndoApplication> {
public:
    virtual ~TUndoApplication();

    // Undoes n steps of the history.
    virtual void Undo(Action::History& history, unsigned n) = 0;
    // Redoes n steps of the history.
    virtual void Redo(Action::History& history, unsigned n) = 0;
};
