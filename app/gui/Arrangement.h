#pragma once
// Window arrangements on screen: taking one of the MDI children, applying one
// through the view factory, rebuilding all windows in place and fitting them to
// the client. The stored record is Vindusarrangement.

#include "project/state/Vindusarrangement.h"

#include <functional>
#include <string>
#include <vector>

class ArrangertVindu;
class KlientVindu;
class QMdiArea;

using Vindusfabrikk = std::function<ArrangertVindu*(const std::string& klassenavn)>;

// The arrangement of the children in creation order (arranged windows only), with
// the station each window stands at.
Vindusarrangement TaArrangement(const QMdiArea& klient);
// Closes all children and opens the arrangement's windows; an entry of a view the
// factory makes nothing of is skipped. A damaged window text, or a class name that is
// no view of the program's (a damaged one), ends it with an error (the windows
// opened so far stay). A window whose stored view holds a value outside its kind's
// range opens on its standard view: the words naming each such value are returned,
// for the caller to say them once.
std::vector<std::string> Anvend(const Vindusarrangement& arrangement, QMdiArea& klient, const Vindusfabrikk& fabrikk);
// Takes the arrangement of the windows and applies it again, keeping the title bars
// as they were.
void GjenskapAlleVinduer(KlientVindu& klient, const Vindusfabrikk& fabrikk);
// Scales the normal rectangles of all children so that together they fill the client.
void TilpassVinduer(QMdiArea& klient);
