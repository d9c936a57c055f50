// The project's cross-section exports: thin wrappers over the writers of
// TverrprofilEksport with the project's station table and station format.

#include "core/calc/Beregning.h"
#include "core/numformat/TallFormat.h"
#include "project/document/Parsell.h"
#include "project/export/TverrprofilEksport.h"

#include <stdexcept>

void Parsell::EksporterTverrprofilPrv(std::ostream& ut) {
    Profilinndeling* tabell = GiProfilinndeling();
    if (!tabell) return;
    tverrprofil::SkrivPrv(ut, tverrprofil::Hent(*tabell, false));
}

void Parsell::EksporterTverrprofilDxf(std::ostream& ut) {
    if (!ErBeregnet()) throw Beregning::XOK("Parsell::EksporterTverrprofilDxf");
    Profilinndeling* tabell = GiProfilinndeling();
    if (!tabell) throw Beregning::XOK("Parsell::EksporterTverrprofilDxf");
    const TallFormat* f = HentTallFormat(Profilnummer);
    tverrprofil::SkrivDxf(ut, tverrprofil::Hent(*tabell, true), f ? f->Bredde : 8, f ? f->Desimaler : 2);
}
