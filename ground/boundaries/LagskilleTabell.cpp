/*
 * Turns each change of a sorted point table into a message with the stretch of the cross-section
 * it affects. The hooks work out that stretch from the table as it stands after the change, so
 * they must run once the rows are in their new places.
 */
#include "ground/boundaries/LagskilleTabell.h"

#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "ground/boundaries/KorrigertLagskille.h"

LagskilleTabell::LagskilleTabell(KorrigertLagskille* lagskille) : Komponent(true, true), lagskille_(lagskille) {}

LagskilleTabell::~LagskilleTabell() { Avregistrer(); }

void LagskilleTabell::Varsle(const Melding*) { VarsleAltEndret(); }

void LagskilleTabell::Meld(double fra, double til) {
    LagskilleEndring endring(lagskille_, lagskille_->GiProfilnummer(), fra, til);
    Send(endring);
}

// x(k) is the offset of point k after the change; an interval runs between the
// neighbours of the changed point, open where it has none.

void LagskilleTabell::MeldTilfoeyd(unsigned i) {
    const unsigned n = AntallPunkter();
    Meld(i == 0 ? -kNotGiven : GiAvstand(i - 1), i + 1 == n ? kNotGiven : GiAvstand(i + 1));
}

// Row i now holds the old successor: deleting 5 from 0, 5, 10 gives i = 1 and the interval 0 to
// 10.
void LagskilleTabell::MeldSlettet(unsigned i) {
    const unsigned n = AntallPunkter();
    Meld(i == 0 ? -kNotGiven : GiAvstand(i - 1), i == n ? kNotGiven : GiAvstand(i));
}

// Spans both the old and the new row, in either order: with 0, 5, 10, 15, moving 5 to 12 gives
// rows 1 and 2 and the interval 0 to 15.
void LagskilleTabell::MeldEndret(unsigned i, unsigned j) {
    const unsigned n = AntallPunkter();
    const unsigned m = std::min(i, j);
    const unsigned k = std::max(i, j);
    Meld(m == 0 ? -kNotGiven : GiAvstand(m - 1), k + 1 == n ? kNotGiven : GiAvstand(k + 1));
}

void LagskilleTabell::MeldToemt() { Meld(-kNotGiven, kNotGiven); }

bool LagskilleTabell::KanVarsle() const {
    if (Kanal().ErAapen()) return true;
    MarkWaiting();
    return false;
}
