#pragma once
// Holding a synchronised window from sending. A window that has just opened takes
// over the position of the others before it leads: until then, and while it takes
// over, what it shows (its first row, the station it moved to) is no place the user
// chose, and is not sent. The window layer decides which windows are held; SendSync
// asks it.

class SyncWindow;

// Whether the window is held now; null: no window is.
using SendeHold = bool (*)(const SyncWindow& vindu);
void SettSendeHold(SendeHold hold);
