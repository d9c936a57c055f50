#pragma once
// What a road profile needs of the cross-section it belongs to: the station and the
// measured ground surfaces. The cross-section implements it; tests and benchmarks
// give their own.

class Skillelinje;

// The registered surfaces of a cross-section.
enum RegistrertFlate : int {
    FlateTerreng = 0,            // terrain
    FlateMasseutskiftning = 1,   // bottom of mass replacement
    FlateFjell = 2,              // top of rock
};

class CrossSectionGround {
public:
    virtual ~CrossSectionGround() = default;
    virtual double GiProfilnummer() const = 0;
    // The boundary of a registered surface (the cross-section's layer boundary) when it
    // exists and calculates; null when it is missing or cannot be calculated.
    virtual const Skillelinje* GiFlate(int flate) = 0;
};
