#pragma once
// The pipe creation tool's model: its parameters (kept in the settings file and as
// named presets) and the generator that lays out one pipe along the road, a manhole
// or bend point at each station taken from the typical section's construction
// extent, the vertical alignment, the horizontal alignment and an optional largest
// spacing.
//
// The generator checks everything it needs before it changes anything, then runs
// the whole layout (a new pipe when needed, the old points removed, every new point)
// as one compound command recorded in the history: one undo takes it all back, and a
// failure leaves the project as it was.

#include "core/persistent/ClassDeclaration.h"
#include "platform/Profile.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Action {
class History;
class Macro;
}  // namespace Action
class Horisontalkurvatur;
class Ledning;
class Ledninger;
class Normalprofil;
class Skillelinje;
class Vertikalkurvatur;

namespace OpprettLedning {

// The settings section the dialog's values are remembered in.
inline constexpr const char* kSeksjon = "Opprett ledning";

// The tool's texts.
inline constexpr int kTekstTittel = 12701;          // "Oppretting av ledning"
inline constexpr int kTekstVellykket = 12702;
inline constexpr int kTekstFeil = 12703;
inline constexpr int kTekstOverskriv = 12704;
inline constexpr int kTekstManglerTerreng = 12705;  // "Mangler høydedata for terreng!"
inline constexpr int kTekstManglerNavn = 12706;
inline constexpr int kTekstForLitenAvstand = 12707;
inline constexpr int kTekstVerdikontroll = 12708;
inline constexpr int kTekstMaterialer = 12709;      // "PVC|BTG|..."
inline constexpr int kTekstTerreng = 12710;
inline constexpr int kTekstVertikalkurvatur = 12711;
inline constexpr int kTekstIngenUtstrekning = 12712;
inline constexpr int kTekstDialog = 12713;          // the dialog's caption
inline constexpr int kTekstIkkeLagret = 12715;     // a failed settings write
inline constexpr int kTekstUtenforTerreng = 12790;   // the station beyond the terrain line's ends
inline constexpr int kTekstIngenTerrenglinje = 12791;

// Where the manhole tops take their height from.
enum Topphoeyde : int { ToppFraTerreng = 0, ToppFraVertikalkurvatur = 1 };

class Parametre : public virtual Persistent::Class {
public:
    // Empty texts and zero numbers (what the registered creator makes).
    Parametre() = default;
    // The values a first run starts from (the settings' defaults).
    static Parametre Standard();

    std::string Ledning;             // name of the pipe to create or overwrite
    std::string Materiell;           // material of every stretch
    int Dimensjon = 0;               // mm
    double Delta = 0.0;              // invert height over the vertical alignment, m
    std::string KumPrefix;           // blank: plain bend points
    int KumNummerStart = 0;
    double KumAvstandCL = 0.0;       // offset from the centre line, m
    int KumDiameter = 0;             // mm
    int KumToppRelasjon = 0;         // Topphoeyde
    double KumBunnDelta = 0.0;       // depth of the manhole bottom below the invert, m
    bool KumIVinkelpunkt = false;    // a point at every VPI
    bool KumIKurvepunkt = false;     // a point at every element boundary of the alignment
    bool HarMaksimumKumAvstand = false;
    double KumAvstand = 0.0;         // the largest spacing, m

    bool operator==(const Parametre& o) const;

    // "OLPA" 1: the fields in the order above.
    TAVO_PERSISTENT(Persistent::tags::OLPA, 1)
    void Write(Persistent::TOStream& out) const override;
    // All or nothing.
    void Read(Persistent::TIStream& in) override;
};

// The parameters from the settings section (missing keys give Standard()'s values).
Parametre LesParametre(const platform::Profile& profil);
// Writes the fourteen values in order, stopping at the first write that fails;
// false then (errno tells why).
bool SkrivParametre(const platform::Profile& profil, const Parametre& p);

// The dialog's checks on OK, in order: the text of the first that fails, or empty.
// "Største profilavstand for plassering av kummer er for liten." for a spacing below
// 1 when the spacing is on; "Mangler navn for ledning." for a blank name.
std::string Kontroller(const Parametre& p);

// The name with blanks (spaces and tabs) trimmed from both ends.
std::string Trim(const std::string& tekst);

// "Mangler høydedata for terreng!" and, on the next line, the station that lacks it
// and where the terrain line begins and ends (or that there is none): a station a
// hair beyond the road's end is told apart from the end.
std::string ManglerTerreng(const Skillelinje* terreng, double x);

// A refusal before anything changed; the text is the user's message.
class Avvist : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Generator {
public:
    // `terreng`: the cross-sections' longitudinal terrain line, or null when there is
    // none. `horisontal` may be null (no element boundaries then).
    Generator(Ledninger& ledninger, const Normalprofil& normalprofil, Vertikalkurvatur& vertikal,
              const Horisontalkurvatur* horisontal, const Skillelinje* terreng, const Parametre& parametre);

    // The stations of the points, ascending, each once. Avvist when the typical
    // section has no construction extent.
    std::vector<double> Profilnumre() const;

    // Everything checked before a change: the extent, and the terrain at every
    // station when the tops come from the terrain ("Mangler høydedata for terreng!"
    // naming the station). Avvist on a refusal.
    void Kontroller() const;

    // The pipe the tool would write into: the first of that (trimmed) name, byte for
    // byte, or null when a new one is made.
    Ledning* FinnLedning() const;

    // Checks, then does the whole layout and records it in the history as one
    // compound command. On any failure every change made is undone again and the
    // error goes on; the history is unchanged. Returns the number of points made.
    unsigned Utfoer(Action::History& historie);

private:
    void LeggTilPunkter(Action::Macro& makro, Ledning& ledning, const std::vector<double>& stasjoner);

    Ledninger& ledninger_;
    const Normalprofil& normalprofil_;
    Vertikalkurvatur& vertikal_;
    const Horisontalkurvatur* horisontal_;
    const Skillelinje* terreng_;
    Parametre p_;
};

}  // namespace OpprettLedning
