#pragma once
// The stations of the project's cross-sections, as the typical section needs them
// for its automatic construction extent. The cross-section model's station table
// implements it (it lives above this library, which therefore asks through this
// interface).

class CrossSectionStations {
public:
    virtual ~CrossSectionStations() = default;
    // Number of cross-sections.
    virtual unsigned AntallProfiler() const = 0;
    // The station of cross-section i (0 <= i < AntallProfiler()), in station order.
    virtual double Profilnummer(unsigned i) const = 0;
};
