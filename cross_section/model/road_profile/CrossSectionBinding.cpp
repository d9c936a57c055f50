/*
 * Presents cross-section documents through the two interfaces that the road profile and the
 * quantities work with, forwarding to the wrapped document or station row. Both adapters hold only
 * a reference, so the document must outlive them. A failed cast or lookup is answered with null.
 */
#include "cross_section/model/road_profile/CrossSectionBinding.h"

#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/documents/Tverrprofil.h"
#include "cross_section/model/road_profile/Vegprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "ground/boundaries/KorrigertLagskille.h"

double DocumentGround::GiProfilnummer() const { return tverrprofil_.GiProfilnummer(); }

const Skillelinje* DocumentGround::GiFlate(int flate) {
    auto* enkelt = dynamic_cast<EnkeltTverrprofil*>(&tverrprofil_);
    // A cross-section of another class has no registered surfaces here, and the range check keeps
    // a bad index from reaching GiLagskille.
    if (!enkelt || flate < 0 || flate >= kAntallFlater) return nullptr;
    KorrigertLagskille* b = enkelt->GiLagskille(flate);
    // The boundary is calculated on request, so a non-null answer has just calculated
    // successfully.
    if (!b || !b->Beregn()) return nullptr;
    return b;
}

bool StationTableView::Beregn() { return profilinndeling_.Beregn(); }

unsigned StationTableView::GiAntall() const { return profilinndeling_.GiAntall(); }

double StationTableView::GiProfilnummer(unsigned i) const {
    return profilinndeling_.Element(i).GiProfilnummer();
}

bool StationTableView::BeregnTverrprofil(unsigned i) { return profilinndeling_.Element(i).Beregn(); }

Vegprofil* StationTableView::GiVegprofil(unsigned i) {
    return dynamic_cast<Vegprofil*>(profilinndeling_.Element(i).GiKonstruksjonsprofil());
}

CrossSectionGround* StationTableView::GiGrunn(unsigned i) {
    Vegprofil* vp = GiVegprofil(i);
    return vp ? vp->GiGrunn() : nullptr;
}

Lag* StationTableView::GiLag(unsigned i, int lagType) {
    Tverrprofil& t = profilinndeling_.Element(i);
    const unsigned j = t.FinnLag(lagType);
    // An index at or past the layer count means no layer has the type.
    if (j >= t.GiAntall()) return nullptr;
    return &t.GiLag(j);
}
