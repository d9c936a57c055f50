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

    // Tells the installed implementation, when there is one, unless a Hold is kept.
    static void TellContentReplaced();

    // Kept by an import that records what it replaces as one step of the history:
    // while it lives, a replaced content is noted, not told. Released without
    // Recorded(), the notice goes on to the service, so a step that could not be
    // recorded leaves no command that would undo the wrong things.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        // The replaced content is one step of the history: nothing to tell.
        void Recorded() { recorded_ = true; }

    private:
        Hold* outer_;
        bool replaced_ = false;
        bool recorded_ = false;
        friend class HistoryService;
    };
};

// Installs an implementation for as long as it lives, then puts the previous one back.
using ScopedHistoryService = ScopedService<HistoryService>;
