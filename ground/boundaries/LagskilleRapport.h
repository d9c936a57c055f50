#pragma once
// What the report sections of the measured boundaries share. A section goes into the
// cross-section report's six-column table (station, theme, method and three data
// columns): a header row naming the data columns, the data columns' number formats,
// then one row per measurement. Every cell has the empty cell class.

#include <string>

namespace Report {
class ITable;
}

namespace lagskille_rapport {

// The header row ("tabellseksjonhode"): three empty cells, then the three texts.
void SkrivHode(Report::ITable& tabell, const std::string& a, const std::string& b, const std::string& c);
// Gives column `kolonne` the number format of a kind (flag 0).
void SettFormat(Report::ITable& tabell, int kolonne, unsigned kind);
// Starts a measurement row: the station, the label and the method's name.
void StartRad(Report::ITable& tabell, double profilnummer, const std::string& ledetekst,
              const std::string& metode);
// The centre-line height as the report shows it: fixed with the decimals of the
// height format, a blank and the unit (string mohId), or "-" when not given.
std::string Senterhoeyde(double hoeyde, int mohId);

}  // namespace lagskille_rapport
