#pragma once
// The quantities of one cross-section over its length of influence: earthworks from
// the ground and the construction, and volumes and plan areas of the five pavement
// layers of the carriageway and each sidewalk. The project sums them over the
// construction extent.

#include <array>
#include <cstddef>

class CrossSectionGround;
class CrossSectionTable;
class Horisontalkurvatur;
class Vegprofil;

namespace Massebalanse {

// The 37 quantities: 0 fill, 1 mass replacement, 2 soil cut, 3 rock cut, 4 deep
// blasting, 5 shallow blasting (volume), 6 shallow blasting (plan area), then for
// part d (0 road, 1 left sidewalk, 2 right sidewalk) and layer l index 7 + 10d + 2l
// the layer's volume and the next its plan area. All 0 when made.
struct Mengder {
    static constexpr std::size_t kAntall = 37;
    std::array<double, kAntall> verdier{};

    double& operator[](std::size_t i) { return verdier[i]; }
    double operator[](std::size_t i) const { return verdier[i]; }
    Mengder& operator+=(const Mengder& andre);
    bool operator==(const Mengder&) const = default;
    // The index of a pavement layer's volume.
    static constexpr std::size_t Overbygning(int del, int lag) {
        return static_cast<std::size_t>(7 + 10 * del + 2 * lag);
    }
};

// Cross-section i of a station range: its curvature and its length of influence.
struct ProfilData {
    ProfilData(unsigned i, CrossSectionTable& tabell, const Horisontalkurvatur& kurvatur, double fra, double til);
    ProfilData(unsigned i, CrossSectionTable& tabell, double krumning, double influenslengde)
        : indeks(i), tabell(&tabell), krumning(krumning), influenslengde(influenslengde) {}

    unsigned indeks;
    CrossSectionTable* tabell;
    double krumning;
    double influenslengde;
};

// The length of influence of row i in [fra, til]: half the distance to each neighbour,
// the whole distance to a range limit where no row lies between (no neighbour, or
// the neighbour beyond the limit); 0 outside the range.
double Influenslengde(unsigned i, const CrossSectionTable& tabell, double fra, double til);

// The quantities of one cross-section. A cross-section that does not calculate, or
// has no length of influence, gives zeros. std::runtime_error when it has no road
// profile or the profile misses a pavement layer; Beregning::XOK when the road profile
// does not calculate.
Mengder BeregnMengderIProfil(const ProfilData& data);

// The earthwork quantities 0..6 over L at curvature k, from the road profile's
// formation level and construction line against the cross-section's ground
// surfaces, column by column (for cross-sections that have no layers).
void BeregnJordarbeider(Vegprofil& vegprofil, CrossSectionGround& grunn, double k, double L, Mengder& m);

// The earthwork quantities 0..6 from the areas of the cross-section's layers: the
// first layer of each type, taken as the class that type is made as; a missing layer,
// one of another class, or one that does not calculate counts 0.
void BeregnJordarbeiderFraLag(CrossSectionTable& tabell, unsigned i, double k, double L, Mengder& m);

}  // namespace Massebalanse
