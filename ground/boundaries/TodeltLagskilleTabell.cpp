/*
 * Turns a table's changed offset range into a message that the table itself sends.
 */
#include "ground/boundaries/TodeltLagskilleTabell.h"

#include "ground/boundaries/KorrigertLagskille.h"

namespace detail {

void SendLagskilleEndring(Komponent& sender, KorrigertLagskille* lagskille, double fra, double til) {
    // Dereferences lagskille for its station, so null is not allowed.
    LagskilleEndring endring(lagskille, lagskille->GiProfilnummer(), fra, til);
    sender.Send(endring);
}

}  // namespace detail
