// The report table of one pipe: a row per point with its place, manhole data, pipe
// heights, the data of the pipe leaving it and the gradient, length, angle and change
// of direction of the stretch that starts there. A cell without a value reads "-".

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/numformat/TallFormat.h"
#include "pipes/model/Ledning.h"
#include "core/report/DocBase.h"

namespace {

// String ids of the column headings.
constexpr int kProfil = 5602;
// The ids follow their own order, not that of the columns, which is set by the calls in
// GenererRapport.
constexpr int kKum = 5603;
constexpr int kTopp = 5604;
constexpr int kBunn = 5605;
constexpr int kRoerhF = 5606;
constexpr int kRoerhP = 5607;
constexpr int kDim = 5608;
constexpr int kMateriell = 5609;
constexpr int kFall = 5610;
constexpr int kHoeyde = 5611;
constexpr int kDiameter = 5612;
constexpr int kAvstand = 5613;
constexpr int kX = 5614;
constexpr int kY = 5615;
constexpr int kLengde = 5616;
// The numbers jump from 5616 because 5618 to 5621 are the standard category names in
// LedningskategoriKatalog.
constexpr int kVinkel = 5622;
constexpr int kRetningsendring = 5623;

// Radians to degrees: an angle of 1.5708 is shown as 90.00.
constexpr double kGrader = 180.0 / 3.141592653589793;

}  // namespace

// Lays out 17 columns and then writes one row per point. Cells are placed by order alone, so every
// branch below must write as many cells as its alternative; a column added to the heading needs a
// cell or a dash on each path.
void Ledning::GenererRapport(Report::DocBase& doc) const {
    // A pipe without points gives no table at all, not even the headings.
    if (elementer_.empty()) return;
    Report::TTable tabell(doc.LagTabell());
    tabell.Nullstill();
    const int flagg = 0;
    tabell.LeggTilKolonne(*HentTallFormat(Profilnummer), kProfil, "(m)", flagg);
    tabell.LeggTilKolonne(*HentTallFormat(Avstand), kAvstand, "(m)", flagg);
    tabell.LeggTilKolonne(*HentTallFormat(Koordinat), kX, "(m)", flagg);
    tabell.LeggTilKolonne(*HentTallFormat(Koordinat), kY, "(m)", flagg);
    tabell.LeggTilKolonneUtenTittel(TallFormat{8, 0}, kKum, flagg);
    tabell.LeggTilKolonne(TallFormat{8, 0}, kDiameter, "(mm)", flagg);
    tabell.LeggTilKolonne(*HentTallFormat(Hoeyde), kTopp, "(m)", flagg);
    tabell.LeggTilKolonne(*HentTallFormat(Hoeyde), kBunn, "(m)", flagg);
    tabell.LeggTilKolonne(*HentTallFormat(Hoeyde), kHoeyde, "(m)", flagg);
    tabell.LeggTilKolonne(*HentTallFormat(Hoeyde), kRoerhF, "(m)", flagg);
    tabell.LeggTilKolonne(*HentTallFormat(Hoeyde), kRoerhP, "(m)", flagg);
    tabell.LeggTilKolonne(TallFormat{8, 0}, kDim, "(mm)", flagg);
    tabell.LeggTilKolonneUtenTittel(TallFormat{16, 0}, kMateriell, flagg);
    tabell.LeggTilKolonne(*HentTallFormat(Promille), kFall, "(‰)", flagg);
    tabell.LeggTilKolonne(*HentTallFormat(Avstand), kLengde, "(m)", flagg);
    tabell.LeggTilKolonne(TallFormat{7, 2}, kVinkel, "(°)", flagg);
    tabell.LeggTilKolonne(TallFormat{7, 2}, kRetningsendring, "(°)", flagg);
    tabell.StartInnhold();

    // Plan positions only where the alignment can give them.
    Horisontalkurvatur* kurvatur = GiHorisontalkurvatur();
    // The order matters: the null test guards the calls, and the clothoid test is needed because
    // GiPunkt throws what the alignment throws. When this is false, both coordinate cells are
    // dashes.
    const bool medKoordinater = kurvatur && kurvatur->Beregn() && !kurvatur->HarKlotoide();
    const auto strek = [&tabell](int antall) {
        for (int c = 0; c < antall; ++c) tabell.Tekst("-", "");
    };

    const unsigned n = GiAntall();
    for (unsigned i = 0; i < n; ++i) {
        const Ledningsknekk& k = elementer_[i];
        tabell.NyRad("");
        tabell.Tall(k.GiProfilnummer(), "");
        tabell.Tall(k.GiAvstand(), "");
        if (medKoordinater) {
            const auto p = k.GiPunkt();
            // GiPunkt has x to the east and y to the north, while the X column comes first and
            // takes the north value, hence y before x.
            tabell.Tall(p.y, "");
            tabell.Tall(p.x, "");
        } else {
            strek(2);
        }
        if (k.ErKum()) {
            tabell.Tekst(k.GiNummer(), "");
            tabell.Tall(k.GiDiameter(), "");
            tabell.Tall(k.GiHoeydeTopp(), "");
            tabell.Tall(k.GiHoeydeBunn(), "");
            tabell.Tall(k.GiKumhoeyde(), "");
        } else {
            strek(5);
        }
        // Tests the flag and shows the stored height; the effective height would present a value
        // borrowed from the other side or the manhole bottom as if it had been given.
        if (k.HarRoerhoeydeForegaaende())
            tabell.Tall(k.GiLagretRoerhoeydeForegaaende(), "");
        else
            strek(1);
        // Seven cells depend on a pipe leaving the point: height, dimension, material, gradient,
        // length, angle and change of direction. At a gap they are all dashes.
        if (k.HarPaafoelgendeLedning()) {
            if (k.HarRoerhoeydePaafoelgende())
                tabell.Tall(k.GiLagretRoerhoeydePaafoelgende(), "");
            else
                strek(1);
            tabell.Tall(k.GiDimensjon(), "");
            tabell.Tekst(k.GiMateriell(), "");
            // The last point starts no stretch, so its last four cells are dashes. The gradient is
            // a ratio and is shown per mille: 0.0125 becomes 12.5.
            if (i + 1 < n) {
                // The stretch that starts at this point, taken by its index.
                tabell.Tall(FallForStrekning(i) * 1000.0, "");
                tabell.Tall(RoerlengdeForStrekning(i), "");
                // An angle needs a stretch on both sides. With points 0, 1 and 2 and no gap, only
                // point 1 has one; if the pipe ends at point 0, point 1 has none either.
                if (i > 0 && elementer_[i - 1].HarPaafoelgendeLedning()) {
                    tabell.Tall(GiVinkel(i) * kGrader, "");
                    tabell.Tall(GiRetningsendring(i) * kGrader, "");
                } else {
                    strek(2);
                }
            } else {
                strek(4);
            }
        } else {
            strek(7);
        }
        tabell.AvsluttRad();
    }
}
