#pragma once
// The road profile and the construction calculation on the cross-section documents:
// a cross-section (Tverrprofil, EnkeltTverrprofil) seen as the ground of its road
// profile, and the station table (Profilinndeling) seen as the table of cross-sections
// the quantities and the construction walk. The project document binds its road
// profiles and runs its calculation through these.

#include "cross_section/model/road_profile/CrossSectionGround.h"
#include "cross_section/model/road_profile/CrossSectionTable.h"

class Profilinndeling;
class Tverrprofil;

// A cross-section document as the ground of its road profile: its station and the
// measured boundaries of its registered surfaces (those that calculate).
class DocumentGround : public CrossSectionGround {
public:
    explicit DocumentGround(Tverrprofil& tverrprofil) : tverrprofil_(tverrprofil) {}
    double GiProfilnummer() const override;
    const Skillelinje* GiFlate(int flate) override;
    Tverrprofil& GiTverrprofil() const { return tverrprofil_; }

private:
    Tverrprofil& tverrprofil_;
};

// The station table as the table of cross-sections of the quantities and the
// construction calculation.
class StationTableView : public CrossSectionTable {
public:
    explicit StationTableView(Profilinndeling& profilinndeling) : profilinndeling_(profilinndeling) {}
    bool Beregn() override;
    unsigned GiAntall() const override;
    double GiProfilnummer(unsigned i) const override;
    bool BeregnTverrprofil(unsigned i) override;
    // The cross-section's construction profile when it is a road profile.
    Vegprofil* GiVegprofil(unsigned i) override;
    // The ground its road profile is bound to (null without a road profile).
    CrossSectionGround* GiGrunn(unsigned i) override;
    // The first layer of the type in the cross-section's layer stack.
    Lag* GiLag(unsigned i, int lagType) override;

private:
    Profilinndeling& profilinndeling_;
};
