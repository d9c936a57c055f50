#pragma once
// What the quantities and the construction calculation need of the project's station
// table: its cross-sections in station order, whether each calculates, its road
// profile and its ground. The station table implements it; tests and benchmarks give
// their own.

class CrossSectionGround;
class Lag;
class Vegprofil;

class CrossSectionTable {
public:
    virtual ~CrossSectionTable() = default;
    // Whether the table itself calculates.
    virtual bool Beregn() = 0;
    virtual unsigned GiAntall() const = 0;
    virtual double GiProfilnummer(unsigned i) const = 0;
    // Whether cross-section i calculates.
    virtual bool BeregnTverrprofil(unsigned i) = 0;
    // The construction profile of cross-section i when it is a road profile, else null.
    virtual Vegprofil* GiVegprofil(unsigned i) = 0;
    // The measured ground of cross-section i.
    virtual CrossSectionGround* GiGrunn(unsigned i) = 0;
    // The first layer of cross-section i with the given layer type (0 air, 1 mass
    // replacement, 2 soil, 3 rock), or null. A table whose cross-sections have no
    // layers answers null throughout, and the quantities then measure the earthworks
    // from the ground surfaces themselves.
    virtual Lag* GiLag(unsigned i, int lagType) {
        (void)i;
        (void)lagType;
        return nullptr;
    }
};
