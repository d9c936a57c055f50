#pragma once
// The commands of a synchronised window: 5400 takes over the position of the
// other windows (a new window posts it to itself, so that it runs once the event
// loop reaches it) and 5401 "&Frys vindu" (F8) freezes or thaws the window, its
// menu item checked while frozen.

#include "platform/gui/CommandRouter.h"
#include "ui/window/Synkronisering.h"

class QWidget;

// Binds 5400 and 5401 (with its enabler) on the window's command target.
void BindSyncCommands(platform::CommandTarget& target, SyncWindow& window);
// Posts 5400 to the window: it runs from the event loop, routed from the window.
void PostSynkroniser(QWidget* window);
