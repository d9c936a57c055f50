/*
 * Holds the pipes of a project and is its own element creator: the table base is given this object
 * to read, make, copy, assign and write pipes. A row change first sends a change over all stations
 * and then goes to the base. The document is also listed in the category catalogue for as long as
 * it lives. Reading holds the message channel, so views do not follow a half-loaded table.
 */
#include "pipes/model/Ledninger.h"

#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "core/persistent/KastFeil.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "core/persistent/XLesefeil.h"
#include "core/tables/RadAvvisning.h"
#include "toolkit/util/LoadString.h"

#include <algorithm>

namespace {

constexpr int kTittel = 5601;  // "Ledning"

}  // namespace

Ledninger::Ledninger() : Ledninger(nullptr, true) {}

Ledninger::Ledninger(platform::Document* parent) : Ledninger(parent, true) {}

// With sendEndringer false this is a scratch document. Its pipes ask for the setting while they
// are being built, so it has to be settled before the first one is made.
Ledninger::Ledninger(platform::Document* parent, bool sendEndringer)
    : TITabellDocT<Ledning>(parent, kHendelsesbase, 4, nullptr, true),
      Komponent(false, sendEndringer),
      tittel_(tkl::LoadStringA(kTittel)),
      sendEndringer_(sendEndringer) {
    SettSkaper(this);
    LedningskategoriKatalog::LeggTil(this);
}

Ledninger::~Ledninger() {
    // Undoes the entry made in the constructor; otherwise the catalogue would keep a pointer to a
    // document that is gone.
    LedningskategoriKatalog::Fjern(this);
    Avregistrer();
}

void Ledninger::GaarMed(Komponentgruppe& gruppe) {
    Komponent::GaarMed(gruppe);
    // The pipes are components of their own and do not follow the document unless told; each takes
    // its listener along.
    for (Ledning* ledning : elementer_) ledning->GaarMed(gruppe);
}

bool Ledninger::HarPunkter() const {
    // False for a document without pipes as well as for one whose pipes are all empty.
    return std::any_of(elementer_.begin(), elementer_.end(), [](const Ledning* l) { return l->GiAntall() > 0; });
}

// --- element creator --------------------------------------------------------------------

std::unique_ptr<Ledning> Ledninger::Les(Persistent::TIStream& in) {
    PauseGuard pause(Meldingskanal::Instance());
    std::unique_ptr<Ledning> ledning = Ny();
    // If this throws, the unique_ptr deletes the unfinished pipe and the caller gets none.
    ledning->Read(in);
    return ledning;
}

std::unique_ptr<Ledning> Ledninger::Kopier(const Ledning& element) {
    // The copying constructor is private and open to this class as a friend; make_unique could not
    // call it.
    return std::unique_ptr<Ledning>(new Ledning(this, element));
}

std::unique_ptr<Ledning> Ledninger::Ny() { return std::make_unique<Ledning>(this, "-", "-", false); }

std::string Ledninger::Avvisning(const Ledning& ledning, unsigned i, bool endre) const {
    // A pipe that keeps its name during a change finds its own row, which is no conflict; a new
    // pipe with that name is refused.
    if (!ErAnnenRad(Finn(ledning), i, endre)) return std::string();
    return RadAvvisning("ledningen \xAB" + ledning.GiNavn() + "\xBB", "en annen ledning har samme navn");
}

// Failure comes as an exception from Ledning::Tilordne, so the result is true whenever the call
// returns.
bool Ledninger::Tilordne(Ledning& target, const Ledning& source) {
    target.Tilordne(source);
    return true;
}

void Ledninger::Skriv(Persistent::TOStream& out, const Ledning& element) { element.Write(out); }

std::set<std::string> Ledninger::GiKategorier() const {
    // The set drops repeats and sorts: pipes with VA, OV and VA give OV, VA.
    std::set<std::string> kategorier;
    for (const Ledning* ledning : elementer_) kategorier.insert(ledning->GiKategori());
    return kategorier;
}

// --- change announcement ------------------------------------------------------------------

void Ledninger::SendEndring() {
    // Runs from the lowest to the highest open end, so it covers every station wherever the
    // changed pipe lies.
    LedningEndring melding(-kOpenRangeEnd, kOpenRangeEnd);
    Send(melding);
}

void Ledninger::Tilfoeyd(unsigned i) {
    SendEndring();
    TITabellDocT<Ledning>::Tilfoeyd(i);
}

void Ledninger::Slettet(unsigned i) {
    SendEndring();
    TITabellDocT<Ledning>::Slettet(i);
}

void Ledninger::Endret(unsigned i, unsigned j) {
    SendEndring();
    TITabellDocT<Ledning>::Endret(i, j);
}

void Ledninger::Toemt() {
    SendEndring();
    TITabellDocT<Ledning>::Toemt();
}

// --- stored form ------------------------------------------------------------------------------

void Ledninger::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    if (!SkrivAlle(out)) KastFeil("Skrivefeil");
    out.EndObject(header);
}

void Ledninger::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int versjon = in.ReadHeader(header);
    // Stays in force while the categories are set below, so those changes too reach the views only
    // after loading.
    PauseGuard pause(Meldingskanal::Instance());
    if (!LesAlle(in)) throw LestAvvisningsfeil(in);
    if (versjon == 1) {
        // Files of the first version knew four pipes of fixed meaning, in this order.
        const std::vector<std::string>& standard = LedningskategoriKatalog::Standardkategorier();
        // Stops at the shorter list: with 2 pipes only the first 2 categories are given out, and
        // pipes beyond the standard list keep the category they were read with.
        for (std::size_t i = 0; i < standard.size() && i < elementer_.size(); ++i)
            elementer_[i]->SettKategori(standard[i]);
    }
    in.EndObject(header);
}
