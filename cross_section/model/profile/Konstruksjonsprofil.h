#pragma once
// The construction profile of a cross-section: the road's construction as the layer
// areas and the displays see it in that cross-section, reduced to a formation level,
// a construction line, the shallow-blasting depth and height and extent queries.
// The road profile is its one implementation; the areas and the cross-section use
// nothing else of it.
//
// Planum is the formation level: a layer boundary (finite: its offset range is that
// of its points) that also answers the zone of an offset, which decides where a
// layer is replaced (a layer only where its material code is below the zone).

#include "core/calc/Komponent.h"
#include "ground/boundaries/Lagskille.h"

#include <utility>

// A rectangle across a cross-section: offsets x0..x1, heights y0..y1.
struct TverrprofilOmraade {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;

    friend bool operator==(const TverrprofilOmraade&, const TverrprofilOmraade&) = default;
};

// The empty height range: (largest double, lowest double).
inline constexpr std::pair<double, double> kTomtHoeydeintervall{1.7976931348623157e308,
                                                                -1.7976931348623157e308};

// Widens `range` by `other` (min of the minima, max of the maxima).
inline void Utvid(std::pair<double, double>& range, const std::pair<double, double>& other) {
    if (other.first < range.first) range.first = other.first;
    if (other.second > range.second) range.second = other.second;
}

class Planum : public Lagskille {
public:
    // Not infinite: the formation level ends at its outermost points.
    Planum(int flate, double profilnummer, bool registrer);
    ~Planum() override;

    // The zone of offset x: 0 where the road profile cannot be calculated, 1 outside
    // the road, 2 in the ditch and slope zone, 3 under the pavement.
    virtual int GiSone(double x) const = 0;
};

class Konstruksjonsprofil;

// Gives the construction profile that a layer's areas are computed against: the profile
// itself, or a cross-section that makes its road profile only when first asked (a
// project holds one for every cross-section, and most wait for the first calculation).
class Konstruksjonsprofilkilde {
public:
    virtual Konstruksjonsprofil* GiKonstruksjonsprofil() const = 0;

protected:
    Konstruksjonsprofilkilde() = default;
    ~Konstruksjonsprofilkilde() = default;
    Konstruksjonsprofilkilde(const Konstruksjonsprofilkilde&) = default;
    Konstruksjonsprofilkilde& operator=(const Konstruksjonsprofilkilde&) = default;
};

class Konstruksjonsprofil : public Komponent, public Konstruksjonsprofilkilde {
public:
    // registrer: whether the profile joins the message channel; it always sends.
    explicit Konstruksjonsprofil(bool registrer);
    ~Konstruksjonsprofil() override;

    // The formation level, owned by the profile.
    virtual Planum& GiPlanum() = 0;
    // The shallow-blasting depth (metres) at the cross-section.
    virtual double GiFlaasprengningsdybde() = 0;
    // The construction line, owned by the profile.
    virtual Lagskille& GiKonstruksjonslinje() = 0;
    // (min, max) height of the construction over offsets [a, b]; kTomtHoeydeintervall
    // when there is nothing.
    virtual std::pair<double, double> GiUtstrekningY(double a, double b) = 0;
    // Least offset, least height, greatest offset, greatest height of the construction.
    virtual TverrprofilOmraade GiOmraade() = 0;

    bool KomponentFjernet(Komponent*) override { return false; }
    // The profile is its own source.
    Konstruksjonsprofil* GiKonstruksjonsprofil() const override { return const_cast<Konstruksjonsprofil*>(this); }
};
