#pragma once
// The commands of a synchronised window: 5400 takes over the position of the
// other windows (a new window posts it to itself, so that it runs once the event
// loop reaches it) and 5401 "&Frys vindu" (F8) freezes or thaws the window, its
// menu item checked while frozen.
//
// Table views whose rows stand at stations (a row's station given by a function)
// share the station rules: the selected row's station answers a query and is sent
// when the selection moves; a received station selects the nearest row, the
// earlier one on a tie.

#include "platform/gui/CommandRouter.h"
#include "ui/window/Synkronisering.h"

#include <functional>

class QWidget;

// Binds 5400 and 5401 (with its enabler) on the window's command target.
void BindSyncCommands(platform::CommandTarget& target, SyncWindow& window);
// Posts 5400 to the window: it runs from the event loop, routed from the window.
void PostSynkroniser(QWidget* window);

using RadProfilnummer = std::function<double(unsigned rad)>;
// The row whose station lies nearest to s, the earlier on a tie; -1 without rows.
int NaermesteRad(unsigned antall, const RadProfilnummer& profilnummer, double s);
// Fills a station query with the selected row's station; false without a selection
// or for another kind of info.
bool SvarRadProfilnummer(SyncInfo& info, int valgt, unsigned antall, const RadProfilnummer& profilnummer);
// The row a received station asks for, or -1 when it is no station, there are no
// rows, or that row is selected already.
int MottaRadProfilnummer(const SyncInfo& info, int valgt, unsigned antall, const RadProfilnummer& profilnummer);
// Sends the selected row's station (nothing without a selection or while frozen).
void SendRadProfilnummer(SyncWindow& vindu, int valgt, unsigned antall, const RadProfilnummer& profilnummer);
