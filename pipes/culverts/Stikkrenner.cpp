/*
 * Holds the rules, the profile extents, the change messages and the stored form of the culvert
 * table. KanTilfoeye, KanEndre and Avvisning all ask Regelbrudd, so a refusal and its explanation
 * rest on the same rule. The table's event overrides send the change through endring_ and then
 * pass the event on to the base class.
 */
#include "pipes/culverts/Stikkrenner.h"

#include "core/calc/Melding.h"
#include "core/persistent/KastFeil.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "core/persistent/XLesefeil.h"
#include "core/psl/RoadRange.h"
#include "core/tables/RadAvvisning.h"

#include <algorithm>
#include <cmath>

Stikkrenner::Stikkrenner() : Stikkrenner(nullptr) {}

Stikkrenner::Stikkrenner(platform::Document* parent)
    : TDSTabellDocT<Stikkrenne>(parent, kHendelsesbase, 10, nullptr),
      Komponent(true, true),
      tittel_("Stikkrenner") {
    SettSkaper(this);
}

// Called in the body, while tittel_ and endring_ still exist; they are destroyed after it.
Stikkrenner::~Stikkrenner() { Avregistrer(); }

bool Stikkrenner::KanTilfoeye(const Stikkrenne& s, unsigned index) const { return Regelbrudd(s, index, false).empty(); }

// The bound is tested first, so an index past the end answers false without the rule being asked.
bool Stikkrenner::KanEndre(const Stikkrenne& s, unsigned i) const {
    return i < GiAntall() && Regelbrudd(s, i, true).empty();
}

std::string Stikkrenner::Avvisning(const Stikkrenne& s, unsigned i, bool endre) const {
    return RadAvvisning("stikkrenna i profilnummer " + PSL::RoadValueText(PSL::RoadQuantity::Station, s.GiProfilnummer()),
                        Regelbrudd(s, i, endre));
}

std::string Stikkrenner::Regelbrudd(const Stikkrenne& s, unsigned i, bool endre) const {
    return EttProfilnummerPerRad(s.GiProfilnummer(), Finn(s), i, endre, "en annen stikkrenne");
}

ProfilOmraade Stikkrenner::GiLengdeprofilUtstrekning() const {
    if (elementer_.empty()) return ProfilOmraade{};
    // Stations can be taken from the first and last rows because the table is sorted by them;
    // heights have no order and must be searched. The search needs at least one row, since its
    // iterators are dereferenced below.
    const auto [lav, hoey] = std::minmax_element(
        elementer_.begin(), elementer_.end(),
        [](const Stikkrenne& a, const Stikkrenne& b) { return a.GiHoeydeInn() < b.GiHoeydeInn(); });
    return ProfilOmraade{elementer_.front().GiProfilnummer(), lav->GiHoeydeInn(),
                         elementer_.back().GiProfilnummer(), hoey->GiHoeydeInn()};
}

// Returns the limits asked for, not the stations found: 0 to 100 with culverts at 20 and 40 and
// inlets at 5 and 7 gives 0, 5, 100, 7. Both limits are inclusive.
ProfilOmraade Stikkrenner::GiLengdeprofilUtstrekning(double fra, double til) const {
    bool funnet = false;
    double min = 0.0;
    double maks = 0.0;
    for (const Stikkrenne& s : elementer_) {
        if (s.GiProfilnummer() < fra || s.GiProfilnummer() > til) continue;
        const double h = s.GiHoeydeInn();
        // The first hit sets both bounds; comparing with the initial 0.0 would drag the minimum
        // down to zero.
        min = funnet ? std::min(min, h) : h;
        maks = funnet ? std::max(maks, h) : h;
        funnet = true;
    }
    if (!funnet) return ProfilOmraade{};
    return ProfilOmraade{fra, min, til, maks};
}

void Stikkrenner::SendEndring() { endring_.Send(*this); }

void Stikkrenner::SendTilbakeholdte() { endring_.SendHoldt(*this); }

// The message goes out before the base class notifies the views; the other three events keep the
// same order.
void Stikkrenner::Tilfoeyd(unsigned i) {
    SendEndring();
    TDSTabellDocT<Stikkrenne>::Tilfoeyd(i);
}

void Stikkrenner::Slettet(unsigned i) {
    SendEndring();
    TDSTabellDocT<Stikkrenne>::Slettet(i);
}

void Stikkrenner::Endret(unsigned i, unsigned j) {
    SendEndring();
    TDSTabellDocT<Stikkrenne>::Endret(i, j);
}

void Stikkrenner::Toemt() {
    SendEndring();
    TDSTabellDocT<Stikkrenne>::Toemt();
}

void Stikkrenner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    // Failure comes back as a result and is turned into an exception here, before the record is
    // ended.
    if (!SkrivAlle(out)) KastFeil("Skrivefeil");
    out.EndObject(header);
}

void Stikkrenner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    if (!LesAlle(in)) throw LestAvvisningsfeil(in);
    in.EndObject(header);
}
