#pragma once
// How the project joins the cross-section model and the construction calculation:
// each of its cross-sections offers its ground surfaces to its road profile
// (CrossSectionGround), and its station table offers the cross-sections to the
// construction calculation (CrossSectionTable).

#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/road_profile/CrossSectionGround.h"
#include "cross_section/model/road_profile/CrossSectionTable.h"

#include <memory>

class Profilinndeling;

// A registered cross-section of the project: its measured boundary of a surface is
// the ground its road profile is built on. Stored as any registered cross-section.
class ProsjektTverrprofil : public EnkeltTverrprofil, public CrossSectionGround {
public:
    using EnkeltTverrprofil::EnkeltTverrprofil;

    double GiProfilnummer() const override { return Tverrprofil::GiProfilnummer(); }
    // The measured boundary of the surface when it exists and calculates, else null.
    const Skillelinje* GiFlate(int flate) override;

protected:
    // The road profile, made by the element creator of the project's table.
    std::unique_ptr<Konstruksjonsprofil> LagKonstruksjonsprofil() override;
};

// The project's station table as the construction calculation sees it.
class ProsjektTverrprofiltabell : public CrossSectionTable {
public:
    explicit ProsjektTverrprofiltabell(Profilinndeling& tabell) : tabell_(tabell) {}
    bool Beregn() override;
    unsigned GiAntall() const override;
    double GiProfilnummer(unsigned i) const override;
    bool BeregnTverrprofil(unsigned i) override;
    Vegprofil* GiVegprofil(unsigned i) override;
    CrossSectionGround* GiGrunn(unsigned i) override;

private:
    Profilinndeling& tabell_;
};
