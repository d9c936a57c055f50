// The culvert table of the project report: one row per culvert in station order.

#include "core/numformat/TallFormat.h"
#include "pipes/culverts/Stikkrenner.h"
#include "core/report/DocBase.h"

namespace {

// String ids of the column headings.
constexpr int kProfil = 5602;
constexpr int kHoeydeInn = 5630;
constexpr int kLengde = 5616;
constexpr int kDim = 5608;
constexpr int kFall = 5610;
constexpr int kHoeydeUt = 5631;

}  // namespace

// Cells meet their headings by order alone: the Tall calls of a row must follow the order of the
// LeggTilKolonne calls, or values end up under the wrong heading.
void Stikkrenner::GenererRapport(Report::DocBase& doc) const {
    // Leaves before LagTabell, so a project without culverts gets no empty table.
    if (elementer_.empty()) return;
    Report::TTable tabell(doc.LagTabell());
    tabell.Nullstill();
    const int flagg = 0;
    tabell.LeggTilKolonne(*HentTallFormat(Profilnummer), kProfil, "(m)", flagg);
    tabell.LeggTilKolonne(*HentTallFormat(Hoeyde), kHoeydeInn, "(m)", flagg);
    tabell.LeggTilKolonne(*HentTallFormat(Avstand), kLengde, "(m)", flagg);
    tabell.LeggTilKolonne(TallFormat{6, 0}, kDim, "(mm)", flagg);
    tabell.LeggTilKolonne(*HentTallFormat(Promille), kFall, "(‰)", flagg);
    tabell.LeggTilKolonne(*HentTallFormat(Hoeyde), kHoeydeUt, "(m)", flagg);
    tabell.StartInnhold();
    for (const Stikkrenne& s : elementer_) {
        tabell.NyRad("");
        tabell.Tall(s.GiProfilnummer(), "");
        tabell.Tall(s.GiHoeydeInn(), "");
        tabell.Tall(s.GiLengde(), "");
        tabell.Tall(s.GiDimensjon(), "");
        // Converted to suit the per mille heading: a slope of 0.02 is passed as 20.
        tabell.Tall(s.GiFallPromille(), "");
        // Computed from the other fields: inlet 100, length 10 and slope 0.02 give 99.8.
        tabell.Tall(s.GiHoeydeUt(), "");
        tabell.AvsluttRad();
    }
}
