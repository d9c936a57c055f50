#pragma once
// The change message of a sender whose every message covers the whole road (a
// pipe's points, the culverts): sent at once while the message channel is open;
// while it is paused, held back and sent once when the pause ends, since one such
// message invalidates all that any number of them would. A pipe of a thousand
// points made by a tool would otherwise walk every component a thousand times.
//
// The sender keeps one as a member, calls Send where it announces a change, and
// calls SendHoldt from its Komponent::SendTilbakeholdte.

#include "core/calc/Komponent.h"
#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"

template <class M>
class HelEndring {
public:
    void Send(Komponent& sender) {
        if (MeldingskanalImp::Instans().HoldTilbake(&sender)) {
            holdt_ = true;
            return;
        }
        M melding(-kOpenRangeEnd, kOpenRangeEnd);
        sender.Send(melding);
    }
    void SendHoldt(Komponent& sender) {
        if (!holdt_) return;
        holdt_ = false;
        M melding(-kOpenRangeEnd, kOpenRangeEnd);
        sender.Send(melding);
    }

private:
    bool holdt_ = false;
};
