/*
 * Keeps the other components informed while the points of one road parameter change, and stores
 * the parameter as two nested objects. The table hooks work out the span between the neighbours of
 * the touched point through Stasjon, hand it to SendEndring and then call the base class hook.
 * Assignment copies the point table directly, past those hooks, and therefore sends its own
 * message for the whole road. Write and Read must mirror each other in nesting and order.
 */
#include "typical_section/model/NormalprofilParameter.h"

#include "core/calc/Melding.h"
#include "core/psl/Storable.h"
#include "toolkit/util/LoadString.h"
#include "typical_section/model/VegParameter.h"

#include <cmath>
#include <vector>

Normalprofil::Parameter::Parameter() : Parameter(nullptr, 0.0, "", "", "m") {}

Normalprofil::Parameter::Parameter(platform::Document* parent, double verdi, const std::string& navn,
                                   const std::string& sidenavn, const std::string& enhet, bool sender)
    : InterpolertVariabelDoc(parent, verdi, navn, sidenavn, enhet, 10), Komponent(false, sender) {}

Normalprofil::Parameter::~Parameter() = default;

Normalprofil::Parameter& Normalprofil::Parameter::operator=(const Parameter& other) {
    if (&other == this) return *this;
    elementer_ = other.elementer_;
    SettVerdi(other.GiKonstant());
    SendEndring(-kUbegrenset, kUbegrenset);
    return *this;
}

// Compares each value with the first of its run, not with the previous point, so a slow drift is
// kept: 0, 0.0004, 0.0008 starts a new run at the third point. For 3, 5, 5, 5, 8 only index 2 is
// listed, and the two outer fives still hold the level.
void Normalprofil::Parameter::FjernOverfloedigeVariasjoner() {
    const unsigned n = GiAntall();
    double r = GiVerdi(-kUbegrenset);
    int run = 1;
    std::vector<unsigned> slettes;
    for (unsigned k = 0; k < n; ++k) {
        const double w = Element(k).Verdi;
        if (std::fabs(r - w) < Normalprofil::kToleranse) {
            if (run == 2)
                slettes.push_back(k - 1);
            else
                run = 2;
        } else {
            run = 1;
            r = w;
        }
    }
    if (run == 2 && n > 1) slettes.push_back(n - 1);
    // Deletes from the highest index down, since each removal shifts the points behind it and
    // would make the remaining indices wrong.
    for (auto it = slettes.rbegin(); it != slettes.rend(); ++it) Slett(*it);
}

double Normalprofil::Parameter::Stasjon(long k, double aapenEnde) const {
    if (k < 0 || k >= static_cast<long>(GiAntall())) return aapenEnde;
    return Element(static_cast<unsigned>(k)).Profilnummer;
}

void Normalprofil::Parameter::SendEndring(double fra, double til) {
    // Written as a negation so that a NaN end is turned away as well as a reversed range.
    if (!(fra <= til)) return;
    NormalprofilEndring melding(fra, til);
    Send(melding);
}

// The point is already in the table here, so its neighbours are i - 1 and i + 1; a missing
// neighbour opens that end of the range.
void Normalprofil::Parameter::Tilfoeyd(unsigned i) {
    const long n = static_cast<long>(GiAntall());
    const long k = static_cast<long>(i);
    const double fra = k < 1 ? -kUbegrenset : Stasjon(k - 1, -kUbegrenset);
    const double til = k >= n - 1 ? kUbegrenset : Stasjon(k + 1, kUbegrenset);
    SendEndring(fra, til);
    InterpolertVariabelDoc::Tilfoeyd(i);
}

// The point is already gone, so index i now names its successor. Deleting index 1 from stations 0,
// 100, 200 leaves n = 2 and reports 0 to 200.
void Normalprofil::Parameter::Slettet(unsigned i) {
    const long n = static_cast<long>(GiAntall());
    const long k = static_cast<long>(i);
    const double fra = k < 1 ? -kUbegrenset : Stasjon(k - 1, -kUbegrenset);
    const double til = k >= n ? kUbegrenset : Stasjon(k, kUbegrenset);
    SendEndring(fra, til);
    InterpolertVariabelDoc::Slettet(i);
}

// Spans both indices in either order, and one neighbour beyond each, because interpolation carries
// a change as far as the next point.
void Normalprofil::Parameter::Endret(unsigned i, unsigned j) {
    const long n = static_cast<long>(GiAntall());
    const long lav = static_cast<long>(std::min(i, j));
    const long hoey = static_cast<long>(std::max(i, j));
    const double fra = lav < 1 ? -kUbegrenset : Stasjon(lav - 1, -kUbegrenset);
    const double til = hoey >= n - 1 ? kUbegrenset : Stasjon(hoey + 1, kUbegrenset);
    SendEndring(fra, til);
    InterpolertVariabelDoc::Endret(i, j);
}

void Normalprofil::Parameter::Toemt() {
    SendEndring(-kUbegrenset, kUbegrenset);
    InterpolertVariabelDoc::Toemt();
}

namespace {

// The row and the column of the Normalprofil table that show a parameter:
// "«Midtrabatt, tverrfall» til venstre i Normalprofil".
std::string Plassering(const std::string& navn, const std::string& side) {
    std::string tekst = "\xAB" + navn + "\xBB";
    if (side == VegSideNavn(0)) tekst += " til venstre";
    else if (side == VegSideNavn(1)) tekst += " til h\xF8yre";
    return tekst + " i " + tkl::LoadStringA(kStrNormalprofil);
}

}  // namespace

void Normalprofil::Parameter::Write(Persistent::TOStream& out) const {
    const Persistent::Header egen{StaticTag(), kVersion};
    const Persistent::Header ivar{InterpolertVariabelDoc::StaticTag(), 1};
    // A value the file cannot hold is named by where the user finds it.
    PSL::WriteNamed(Plassering(Navn, Tillegg), [&] {
        out.BeginObject(egen);
        out.BeginObject(ivar);
        SkrivVari(out);
        out.EndObject(ivar);
        out.EndObject(egen);
    });
}

void Normalprofil::Parameter::Read(Persistent::TIStream& in) {
    const Persistent::Header egen{StaticTag(), kVersion};
    const Persistent::Header ivar{InterpolertVariabelDoc::StaticTag(), 1};
    in.ReadHeader(egen);
    in.ReadHeader(ivar);
    LesVari(in);
    in.EndObject(ivar);
    in.EndObject(egen);
}
