#pragma once
// A boundary line between two layers of one cross-section: a Skillelinje that is also
// a Komponent, so that it takes part in the cached calculations and the change
// messages. It knows the surface it stands for, its cross-section's station and the
// boundaries directly above and below it. Its geometric queries are guarded: they
// bring the boundary's own calculation up to date first and refuse to answer
// (Beregning::XOK) when it fails.

#include "core/calc/Komponent.h"
#include "ground/boundaries/Skillelinje.h"

class Melding;

class Lagskille : public Skillelinje, public Komponent {
public:
    // registrer: join the message channel (and so receive messages); the boundary
    // always sends. Both neighbour references start null.
    Lagskille(int flate, double profilnummer, bool registrer, bool uendelig);
    Lagskille(const Lagskille&) = delete;
    Lagskille& operator=(const Lagskille&) = delete;
    // Leaves the channel first (announcing that it goes away), then frees its points.
    ~Lagskille() override;

    // The Skillelinje queries, answered only after a successful calculation.
    double GiHoeyde(double x) const override;
    std::pair<double, double> GiUtstrekningY(double a, double b) const override;
    double GiMinX() const override;
    double GiMaxX() const override;
    Intersection GiSkjaeringspunkt(const tkl::geometry::Line& ray) const override;

    bool BehandleMelding(const Melding& melding) override;
    bool KomponentFjernet(Komponent* komponent) override;

    // Store the value and drop the cached result (nothing is sent).
    void SettOverliggende(Lagskille* lagskille);
    void SettUnderliggende(Lagskille* lagskille);
    void SettProfilnummer(double profilnummer);
    // The surface is given by the owner (the cross-section, after reading); its
    // geometry does not depend on it, so nothing is invalidated.
    void SettFlate(int flate) { flate_ = flate; }

    Lagskille* GiOverliggende() const { return overliggende_; }
    Lagskille* GiUnderliggende() const { return underliggende_; }
    int GiFlate() const { return flate_; }
    double GiProfilnummer() const { return profilnummer_; }

protected:
    // True when the line has at least one point. Derived classes fill their points
    // first and then call this.
    bool UtfoerBeregning() override;

private:
    // Calculates (Beregning::Beregn is not const: the cache belongs to the object) or
    // throws Beregning::XOK with the place.
    void Krev(const char* sted) const;

    int flate_;
    double profilnummer_;
    Lagskille* overliggende_ = nullptr;
    Lagskille* underliggende_ = nullptr;
};
