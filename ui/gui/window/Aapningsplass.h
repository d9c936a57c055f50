#pragma once
// Where a window that a window arrangement brings back opens: where the user left
// it, not where the other windows stand.

#include <optional>

class QWidget;

// A window that has just opened where the user left it (a window arrangement gives
// it back): it goes to the station at once, and again when its posted 5400 comes,
// in place of taking over where the others stand; without a station it keeps what
// it opened on (a graphic window its stored view). The same holds for the windows
// inside it. It sends nothing meanwhile: what it opens on is its own place, not the
// user's lead, and no window's stored view moves the others.
void PlasserVedAapning(QWidget* window, std::optional<double> profilnummer);
