#pragma once
// The areas of a cross-section layer: lists of vertical-sided trapezoids between two
// lines, with the area, the first moment about the centre line, the horizontal width
// and the horizontal moment. The quantities turn them into volumes corrected for the
// alignment's curvature (GiAreal, GiHorisontalBredde with the curvature k and the
// length of influence L); the drawers paint the trapezoids.
//
// The plain Tverrflate is the whole layer between its boundaries (pavement layers).
// The construction areas take the layer's boundaries U (upper) and N (lower) and the
// construction profile's formation level P and construction line K, split every
// stretch between break offsets where U or N crosses P (and, for rock, where U
// crosses K), and classify each piece by the heights at its midpoint:
//   Skjaeringsflate   cut: the part of the layer above P
//   Utskiftningsflate fill or replacement: the part below P, where the layer's
//                     material code is below the formation level's zone
//   Dypflate          deep blasting: rock between min(U, P) and K
//   FlaaflateT<o, u>  shallow blasting: rock thinner than the shallow-blasting depth
//                     above K (or P beyond K): <1,1> whole, <1,0> above P, <0,1>
//                     below P
//
// An area is not a component: its layer invalidates it (Lag::SettResultat), and its
// queries answer only after a successful calculation (Beregning::XOK otherwise).

#include "core/calc/Beregning.h"
#include "toolkit/geometry/LinearAlgebra.h"

#include <array>
#include <vector>

class Lag;
class Skillelinje;
class Lagskille;
class Konstruksjonsprofil;

class Tverrflate : public Beregning {
public:
    // A vertical-sided trapezoid: (a, top at a), (a, bottom at a), (b, bottom at b),
    // (b, top at b), a < b.
    struct Trapes {
        std::array<tkl::linear_algebra::Point, 4> p;

        double a() const { return p[0].x; }
        double b() const { return p[2].x; }
        double TykkelseA() const { return p[0].y - p[1].y; }
        double TykkelseB() const { return p[3].y - p[2].y; }
    };

    // The bits of BeregnSummer.
    enum Sum : unsigned {
        kAreal = 1,
        kMoment = 2,
        kHorisontalBredde = 4,
        kHorisontaltMoment = 8,
    };

    // Thicknesses below this count as 0.
    static constexpr double kMinTykkelse = 1e-4;

    explicit Tverrflate(Lag& lag);
    ~Tverrflate() override;
    Tverrflate(const Tverrflate&) = delete;
    Tverrflate& operator=(const Tverrflate&) = delete;

    Lag& GiLag() const { return lag_; }

    // areal * L, or (areal - k * moment) * L for k other than exactly 0.
    double GiAreal(double k, double L);
    // horisontalBredde * L, or (horisontalBredde - k * horisontaltMoment) * L.
    double GiHorisontalBredde(double k, double L);
    // The trapezoids.
    const std::vector<Trapes>& GiGeometri();

    // Calculates when needed and sums the asked quantities (Sum bits) not yet summed.
    bool BeregnSummer(unsigned bits);

    // Also forgets the sums.
    void SettResultat(bool resultat) override;

    // The sums of one trapezoid.
    static double Areal(const Trapes& t);
    static double Moment(const Trapes& t);
    static double HorisontalBredde(const Trapes& t);
    static double HorisontaltMoment(const Trapes& t);

protected:
    // The layer's boundaries where they exist calculate; then the common calculation.
    bool UtfoerBeregning() override;
    // The common calculation: walks the break offsets of the lines (SamleLinjer) in
    // order and adds each stretch inside [lo, hi] (LeggTilIntervall).
    bool BeregnTrapeser();

    // The lines whose points are the break offsets, and the offset range.
    virtual void SamleLinjer(std::vector<const Skillelinje*>& linjer, double& lo, double& hi);
    // One stretch between break offsets: the whole layer.
    virtual void LeggTilIntervall(double a, double b);
    // Adds the trapezoid between top and bottom over [a, b]. A thickness below 1e-4 m
    // counts as 0 (the bottom there takes the top's height); a negative one throws
    // Beregning::XError "Tverrflate::TilfoeyTrapes: Ugyldig geometri."; nothing is
    // added when both are 0.
    virtual void TilfoeyTrapes(double a, double b, const Skillelinje& topp, const Skillelinje& bunn);

    // The layer's boundaries (null where there is none).
    Lagskille* Oevre() const;
    Lagskille* Nedre() const;
    // The offset range of the layer and of the given lines.
    void Grenser(const std::vector<const Skillelinje*>& linjer, double& lo, double& hi) const;

private:
    Lag& lag_;
    std::vector<Trapes> trapeser_;
    unsigned beregnet_ = 0;
    double areal_ = 0.0;
    double moment_ = 0.0;
    double horisontalBredde_ = 0.0;
    double horisontaltMoment_ = 0.0;
};

// An area that the construction profile decides.
class KonstruertTverrflate : public Tverrflate {
public:
    KonstruertTverrflate(Lag& lag, Konstruksjonsprofil* profil);
    ~KonstruertTverrflate() override;

    Konstruksjonsprofil* GiKonstruksjonsprofil() const { return profil_; }
    // Takes the profile and invalidates the area.
    void SettKonstruksjonsprofil(Konstruksjonsprofil* profil);

    // The offset where line X crosses line Y inside [a, b] (the heights at a and at b
    // differ in strict opposite signs), else a.
    static double Kryssing(const Skillelinje& x, const Skillelinje& y, double a, double b);

protected:
    // The upper boundary exists and calculates, and the profile exists and calculates.
    bool OevreOgProfil();
    // The layer's lines, the formation level; the range also inside the formation
    // level's offsets.
    void SamleLinjer(std::vector<const Skillelinje*>& linjer, double& lo, double& hi) override;
    // Splits [a, b] where the lines cross (SplittPunkter) and classifies the pieces
    // longer than 1 mm.
    void LeggTilIntervall(double a, double b) override;
    // The two split offsets of [a, b], in any order.
    virtual void SplittPunkter(double a, double b, double& f, double& g);
    // Classifies the piece [a, b] by the heights at its midpoint.
    virtual void KlassifiserDel(double a, double b) = 0;

private:
    Konstruksjonsprofil* profil_;
};

// Cut: the part of the layer above the formation level.
class Skjaeringsflate : public KonstruertTverrflate {
public:
    using KonstruertTverrflate::KonstruertTverrflate;
    ~Skjaeringsflate() override;

protected:
    bool UtfoerBeregning() override;
    void KlassifiserDel(double a, double b) override;
};

// Fill or mass replacement: the part of the layer below the formation level, where
// the layer's material code is below the zone.
class Utskiftningsflate : public KonstruertTverrflate {
public:
    using KonstruertTverrflate::KonstruertTverrflate;
    ~Utskiftningsflate() override;

protected:
    // The lower boundary exists and calculates, and the profile exists and calculates.
    bool UtfoerBeregning() override;
    void KlassifiserDel(double a, double b) override;
};

// The rock areas: also split where the rock top crosses the construction line.
class FjellflateBase : public KonstruertTverrflate {
public:
    using KonstruertTverrflate::KonstruertTverrflate;
    ~FjellflateBase() override;

protected:
    bool UtfoerBeregning() override;
    // Adds the construction line (the range is not clipped to it).
    void SamleLinjer(std::vector<const Skillelinje*>& linjer, double& lo, double& hi) override;
    void SplittPunkter(double a, double b, double& f, double& g) override;
    // Whether [a, b] lies inside the construction line's offsets.
    bool InnenforKonstruksjonslinje(double a, double b);
};

// Deep blasting: rock between the lower of the rock top and the formation level, and
// the construction line.
class Dypflate : public FjellflateBase {
public:
    using FjellflateBase::FjellflateBase;
    ~Dypflate() override;

protected:
    void KlassifiserDel(double a, double b) override;
};

// Shallow blasting: rock thinner than the shallow-blasting depth above the
// construction line (the formation level beyond it). Over, Under: the part above and
// the part below the formation level (<1,1> the whole, <1,0> above, <0,1> below).
template <int Over, int Under>
class FlaaflateT : public FjellflateBase {
public:
    using FjellflateBase::FjellflateBase;
    ~FlaaflateT() override;

protected:
    void KlassifiserDel(double a, double b) override;
};

extern template class FlaaflateT<1, 1>;
extern template class FlaaflateT<1, 0>;
extern template class FlaaflateT<0, 1>;
