// The vertical alignment as one report table: every VPI with station, elevation,
// radius, gradient and curve points.

#include "alignment/vertical/model/Vertikalkurvatur.h"

#include "core/numformat/TallFormat.h"
#include "core/report/DocBase.h"

namespace {

// String ids of the column headings.
constexpr int kVvp = 4403;
constexpr int kProfil = 4404;
constexpr int kHoeyde = 4405;
constexpr int kRadius = 4406;
constexpr int kStigning = 4407;
constexpr int kKurvep1 = 4408;
constexpr int kKurvep2 = 4409;

}  // namespace

void Vertikalkurvatur::Rapport(Report::DocBase& doc) const {
    // An alignment without VPIs adds no table to the report, not even the headings.
    if (elementer_.empty()) return;
    Report::TTable tabell(doc.LagTabell());
    tabell.Nullstill();
    const int hoeyre = Report::kHoeyre;
    // The columns and the cells of each row are matched by order alone, so a column added here
    // needs a cell at the same place in both branches below.
    tabell.LeggTilKolonneUtenTittel(TallFormat{6, 0}, kVvp, hoeyre);
    tabell.LeggTilKolonne(*HentTallFormat(Profilnummer), kProfil, "(m)", hoeyre);
    tabell.LeggTilKolonne(*HentTallFormat(Hoeyde), kHoeyde, "(m)", hoeyre);
    tabell.LeggTilKolonne(*HentTallFormat(RadiusVertikal), kRadius, "(m)", hoeyre);
    tabell.LeggTilKolonne(*HentTallFormat(Promille), kStigning, "(‰)", hoeyre);
    tabell.LeggTilKolonne(*HentTallFormat(Profilnummer), kKurvep1, "(m)", hoeyre);
    tabell.LeggTilKolonne(*HentTallFormat(Profilnummer), kKurvep2, "(m)", hoeyre);
    tabell.StartInnhold();
    for (std::size_t i = 0; i < elementer_.size(); ++i) {
        Vinkelpunkt& vp = *elementer_[i];
        // The first and last VPI lack a neighbour and so have no curve: radius and both curve
        // points become dashes, which keeps seven cells in the row. A lone VPI counts as an end
        // too.
        const bool ende = !vp.GiForrige() || !vp.GiNeste();
        tabell.NyRad("");
        tabell.Tall(static_cast<double>(i + 1), "");
        tabell.Tall(vp.x, "");
        tabell.Tall(vp.y, "");
        if (ende)
            tabell.Tekst("-", "");
        else
            tabell.Tall(vp.GiRadius(), "");
        // From ratio to per mille: 0.025 prints as 25. The last row repeats the gradient of the
        // row before.
        tabell.Tall(1000.0 * vp.GiStigning(), "");
        if (ende) {
            tabell.Tekst("-", "");
            tabell.Tekst("-", "");
        } else {
            // May run the VPI's lazy calculation. With a radius too small for a curve, both
            // columns show the VPI's own station.
            tabell.Tall(vp.GiKurvestart().x, "");
            tabell.Tall(vp.GiKurveslutt().x, "");
        }
        tabell.AvsluttRad();
    }
}
