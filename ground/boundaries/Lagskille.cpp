/*
 * Ties a boundary's geometry to its cached calculation, and keeps its station and neighbour links
 * current as messages arrive. Each guarded query goes through Krev first and only then to the
 * Skillelinje version of itself. Changing a link or the station through a setter drops the cached
 * result, so the next query calculates again.
 */
#include "ground/boundaries/Lagskille.h"

#include "core/calc/Melding.h"

Lagskille::Lagskille(int flate, double profilnummer, bool registrer, bool uendelig)
    : Skillelinje(uendelig), Komponent(registrer, true), flate_(flate), profilnummer_(profilnummer) {}

// A derived class that already left the channel in its own destructor comes here a second time, so
// Avregistrer has to bear a repeated call.
Lagskille::~Lagskille() { Avregistrer(); }

void Lagskille::Krev(const char* sted) const {
    if (!const_cast<Lagskille*>(this)->Beregn()) throw Beregning::XOK(sted);
}

double Lagskille::GiHoeyde(double x) const {
    Krev("Lagskille::GiHoeyde");
    return Skillelinje::GiHoeyde(x);
}

std::pair<double, double> Lagskille::GiUtstrekningY(double a, double b) const {
    Krev("Lagskille::GiUtstrekningY");
    return Skillelinje::GiUtstrekningY(a, b);
}

double Lagskille::GiMinX() const {
    Krev("Lagskille::GiMinX");
    return Skillelinje::GiMinX();
}

double Lagskille::GiMaxX() const {
    Krev("Lagskille::GiMaxX");
    return Skillelinje::GiMaxX();
}

Skillelinje::Intersection Lagskille::GiSkjaeringspunkt(const tkl::geometry::Line& ray) const {
    Krev("Lagskille::GiSkjaeringspunkt");
    return Skillelinje::GiSkjaeringspunkt(ray);
}

bool Lagskille::UtfoerBeregning() { return !GiPunkter().empty(); }

bool Lagskille::BehandleMelding(const Melding& melding) {
    if (melding.code == kCrossSectionChanged) {
        // The cross-section moved: follow it from its old station to the new one.
        const auto& endring = static_cast<const TverrprofilEndring&>(melding);
        // Stations are compared exactly. On a move from 100 to 120 a boundary at 100 takes 120 and
        // returns true, while one at 110 stays where it is.
        if (profilnummer_ == endring.fra && profilnummer_ != endring.til) {
            profilnummer_ = endring.til;
            return true;
        }
        return false;
    }
    return Komponent::BehandleMelding(melding);
}

bool Lagskille::KomponentFjernet(Komponent* komponent) {
    // Both links are checked, so that neither is left pointing at a boundary gone.
    bool holdt = false;
    if (overliggende_ && static_cast<Komponent*>(overliggende_) == komponent) {
        overliggende_ = nullptr;
        holdt = true;
    }
    if (underliggende_ && static_cast<Komponent*>(underliggende_) == komponent) {
        underliggende_ = nullptr;
        holdt = true;
    }
    // The base is asked only when neither link matched.
    return holdt || Komponent::KomponentFjernet(komponent);
}

void Lagskille::SettOverliggende(Lagskille* lagskille) {
    overliggende_ = lagskille;
    SettResultat(false);
}

void Lagskille::SettUnderliggende(Lagskille* lagskille) {
    underliggende_ = lagskille;
    SettResultat(false);
}

void Lagskille::SettProfilnummer(double profilnummer) {
    profilnummer_ = profilnummer;
    SettResultat(false);
}
