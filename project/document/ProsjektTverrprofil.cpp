/*
 * Answers the road profile and the construction calculation by casting and forwarding to the
 * cross-section model, keeping no results itself.
 */
#include "project/document/ProsjektTverrprofil.h"

#include "cross_section/model/road_profile/Vegprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "project/document/Parsell.h"

const Skillelinje* ProsjektTverrprofil::GiFlate(int flate) {
    KorrigertLagskille* b = GiLagskille(flate);
    // Beregn must succeed on this very call before the line is handed out; the null test guards
    // it.
    if (!b || !b->Beregn()) return nullptr;
    return b;
}

std::unique_ptr<Konstruksjonsprofil> ProsjektTverrprofil::LagKonstruksjonsprofil() {
    auto* tabell = dynamic_cast<Profilinndeling*>(GetParentDoc());
    // A parent or creator of another type gives null here, so no profile is made and nothing
    // throws.
    auto* skaper = tabell ? dynamic_cast<Parsell::TverrprofilSkaper*>(tabell->GiSkaper()) : nullptr;
    return skaper ? skaper->LagVegprofil(*this) : nullptr;
}

bool ProsjektTverrprofiltabell::Beregn() { return tabell_.Beregn(); }

unsigned ProsjektTverrprofiltabell::GiAntall() const { return tabell_.GiAntall(); }

double ProsjektTverrprofiltabell::GiProfilnummer(unsigned i) const { return tabell_.Element(i).GiProfilnummer(); }

bool ProsjektTverrprofiltabell::BeregnTverrprofil(unsigned i) { return tabell_.Element(i).Beregn(); }

Vegprofil* ProsjektTverrprofiltabell::GiVegprofil(unsigned i) {
    return dynamic_cast<Vegprofil*>(tabell_.Element(i).GiKonstruksjonsprofil());
}

CrossSectionGround* ProsjektTverrprofiltabell::GiGrunn(unsigned i) {
    // Casts across to the ground interface; an element without it gives null.
    return dynamic_cast<CrossSectionGround*>(&tabell_.Element(i));
}
