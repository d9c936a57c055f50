/*
 * Lays out the rows that the report sections of the measured boundaries share. SkrivHode opens and
 * closes its own row, while StartRad leaves its row open after three cells, so the caller must add
 * the three data cells and then call AvsluttRad.
 */
#include "ground/boundaries/LagskilleRapport.h"

#include "core/numformat/TallFormat.h"
#include "core/report/ITable.h"
#include "ground/boundaries/Skillelinje.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"

namespace lagskille_rapport {

void SkrivHode(Report::ITable& tabell, const std::string& a, const std::string& b, const std::string& c) {
    tabell.NyRad("tabellseksjonhode");
    tabell.Tekst("", "");
    tabell.Tekst("", "");
    tabell.Tekst("", "");
    tabell.Tekst(a, "");
    tabell.Tekst(b, "");
    tabell.Tekst(c, "");
    tabell.AvsluttRad();
}

void SettFormat(Report::ITable& tabell, int kolonne, unsigned kind) {
    tabell.SettKolonneformat(kolonne, *HentTallFormat(kind), 0);
}

void StartRad(Report::ITable& tabell, double profilnummer, const std::string& ledetekst,
              const std::string& metode) {
    tabell.NyRad("");
    tabell.Tall(profilnummer, "");
    tabell.Tekst(ledetekst, "");
    tabell.Tekst(metode, "");
}

std::string Senterhoeyde(double hoeyde, int mohId) {
    // The test is exact equality, so the marker must arrive here unaltered to print as a dash
    // without a unit.
    if (hoeyde == kNotGiven) return "-";
    return tkl::FormatNumber(hoeyde, HentTallFormat(Hoeyde)->Desimaler, true) + " " + tkl::LoadStringA(mohId);
}

}  // namespace lagskille_rapport
