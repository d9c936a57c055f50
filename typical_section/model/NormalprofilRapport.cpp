// The typical section's table in the project report: one row per value point of
// every parameter of both sides.

#include "core/numformat/TallFormat.h"
#include "core/report/DocBase.h"
#include "toolkit/busy/Busy.h"
#include "typical_section/model/Normalprofil.h"
#include "typical_section/model/NormalprofilParametre.h"

namespace {

// Column titles.
constexpr int kStrProfil = 23000;
constexpr int kStrParameter = 23001;
constexpr int kStrEnhet = 23002;
constexpr int kStrSide = 23003;
constexpr int kStrVerdi = 23004;

}  // namespace

// Leaves the report untouched when there are no value points. This early return also means the row
// count used as the progress divisor further down is at least 1.
void Normalprofil::GenererRapport(Report::DocBase& rapport) const {
    const std::vector<Parameterpunkt> punkter = GiParameterpunkter(kAlleVegParametre, 0);
    if (punkter.empty()) return;

    // Columns are matched to cells by order alone: profile number, name, side, value, unit. The
    // cell calls in the loop must follow the same order, which is not the numeric order of the
    // title ids.
    Report::TTable tabell(rapport.LagTabell());
    tabell.Nullstill();
    tabell.LeggTilKolonneUtenTittel(*HentTallFormat(Profilnummer), kStrProfil, Report::kHoeyre);
    tabell.LeggTilKolonneUtenTittel(TallFormat{40, 0}, kStrParameter, Report::kVenstre);
    tabell.LeggTilKolonneUtenTittel(TallFormat{8, 0}, kStrSide, Report::kVenstre);
    tabell.LeggTilKolonneUtenTittel(TallFormat{8, 3}, kStrVerdi, Report::kHoeyre);
    tabell.LeggTilKolonneUtenTittel(TallFormat{8, 0}, kStrEnhet, Report::kVenstre);
    tabell.StartInnhold();

    const std::string venstre = VegSideNavn(0);
    const std::string hoeyre = VegSideNavn(1);
    // The table fills the whole of the enclosing progress section, and each row is one step of
    // antall.
    tkl::busy::Section hele(100, 100);
    const int antall = static_cast<int>(punkter.size());
    for (const Parameterpunkt& punkt : punkter) {
        tkl::busy::Section steg(1, antall);
        // Side 0 will do for both sides, since only the name and unit are taken from the
        // parameter; side and value come from the point. The dereference relies on each point's id
        // having a parameter on side 0.
        const Parameter& parameter = *GiParameter(punkt.id, 0);
        tabell.NyRad("");
        tabell.Tall(punkt.profilnummer, "");
        tabell.Tekst(parameter.GiNavn(), "");
        tabell.Tekst(punkt.side == 0 ? venstre : hoeyre, "");
        tabell.Tall(punkt.verdi, "");
        tabell.Tekst(parameter.GiEnhet(), "");
        tabell.AvsluttRad();
    }
}
