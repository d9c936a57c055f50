#pragma once
// What model code asks of the application's undo service. The command history is
// the application's: a document never empties it itself. When a document's content
// has been replaced as a whole (an import), it tells the service, and the
// application decides what becomes of the recorded commands (it forgets them: they
// name elements by their index and keep their old values, and undone or redone on
// the new content they would change the wrong things).
//
// The program installs its implementation at start (app/StartUp, UndoService);
// tests install their own. With none installed nobody is told.

#include "core/services/InstalledService.h"

class HistoryService : public InstalledService<HistoryService> {
public:
    virtual ~HistoryService();

    // The content of a document was replaced by something the recorded commands do
    // not know.
    virtual void ContentReplaced() = 0;

    // Tells the installed implementation, when there is one.
    static void TellContentReplaced();
};

// Installs an implementation for as long as it lives, then puts the previous one back.
using ScopedHistoryService = ScopedService<HistoryService>;
