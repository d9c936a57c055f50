#pragma once
// The two creation tools of the Tools menu, without their dialogs: the options they
// keep in the settings file, and the generation of a vertical alignment from the
// terrain.
//
// "Opprett vertikalkurvatur" works out every new vertical point (station, terrain
// height plus the difference) before it changes anything, so that a distance that
// is too small or a terrain line that cannot give a height leaves the alignment as
// it was. The deletion of the old points and the adding of the new ones are then
// one compound command, which one undo takes back.

#include "alignment/vertical/model/Vinkelpunkt.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class Horisontalkurvatur;
class Parsell;
class Skillelinje;
class Vertikalkurvatur;

namespace Action {
class Macro;
}

// The smallest fixed spacing of the two creation tools, in metres along the road:
// stations are kept to the centimetre, and a finer step would put points on one
// station. Their dialogs refuse a spacing below it (or beyond the largest length) in
// words before they close.
inline constexpr double kMinsteFasteAvstand = 0.01;

namespace Tverrprofilering {

// Section 6750 "Tverrprofilering" of the settings file.
struct Valg {
    bool terreng = true;
    std::string terrengkoder = "2001";
    bool masseutskiftning = false;
    std::string masseutskiftningskoder = "0";
    bool fjell = false;
    std::string fjellkoder = "2214";
    int flagg = 13;  // fixed distance, supplement, interpolated centre height
    double profilavstand = 10.0;
    double venstre = 25.0;
    double hoeyre = 25.0;

    static Valg Les();
    // "TemakoderTerreng", "TemakoderMasseutskiftning", "TemakoderFjell", "Terreng",
    // "Masseutskiftning", "Fjell", "Flags", "Profilavstand", "ProfilbreddeVenstre",
    // "ProfilbreddeHoeyre" in this order; false at the first write that fails.
    bool Skriv() const;
};

}  // namespace Tverrprofilering

namespace OpprettVertikalkurvatur {

enum Inndeling : int { kKurvepunkter = 0, kTverrprofiler = 1, kFastAvstand = 2 };

// Section 6707 "Opprett vertikalkurvatur" of the settings file.
struct Valg {
    int inndeling = kKurvepunkter;
    double delta = 0.0;
    double radius = 0.0;
    double avstand = 50.0;

    static Valg Les();
    // "Inndeling", "Delta", "Radius", "Avstand" in this order; false at the first
    // write that fails.
    bool Skriv() const;
};

// An "Inndeling" the generation does not know; what() is the whole message to show.
class XUkjentInndeling : public std::runtime_error {
public:
    XUkjentInndeling();
};

// The stations of the new vertical points. Kind 0: the start of every element of
// the horizontal alignment and the end of the last; 1: every cross-section of the
// station table; 2: from the first cross-section in steps of "Avstand" while below
// the last, then the last when it differs from the first (std::runtime_error "For
// liten avstand!" below kMinsteFasteAvstand). XUkjentInndeling for any other kind.
std::vector<double> Profilnummer(const Valg& valg, const Horisontalkurvatur* horisontal,
                                 const std::vector<double>& tverrprofiler);

// A point at each station: "Delta" plus the terrain height there, or "Delta" alone
// without a terrain line or one without points; each with "Radius". The terrain's
// errors leave the call.
std::vector<Vinkelpunkt> Vinkelpunkter(const Valg& valg, const std::vector<double>& profilnummer,
                                       const Skillelinje* terreng);

// The compound command: the deletion of every present point (first row, as many
// times as there are points), then the new points added one by one.
std::unique_ptr<Action::Macro> LagKommando(Vertikalkurvatur& vertikal, const std::vector<Vinkelpunkt>& punkter);

// The whole generation on the project: the points are worked out first, then the
// command is executed through the global history with the change messages paused
// until it is done. Errors leave the call with nothing changed.
void Opprett(Parsell& parsell, const Valg& valg);

}  // namespace OpprettVertikalkurvatur
