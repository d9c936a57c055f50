#pragma once
// The typical section of a project: the 79 road parameters on each side of the
// centre line (side-independent ones on the left only), each a value that may vary
// along the chainage, and the construction extent, the station range in which the
// road is constructed.
//
// The document owns its parameters (Normalprofil::Parameter, NormalprofilParameter.h)
// through its parameter set (Normalprofil::Parametre, NormalprofilParametre.h). Every
// change of a parameter or of the extent sends a NormalprofilEndring (202) over the
// station range it can affect; the document's views hear event 210 after every
// change made through it and after an accepted change message.

#include "alignment/horizontal/persistence/Konstruksjonsutstrekning.h"
#include "core/calc/Komponent.h"
#include "core/persistent/ClassDeclaration.h"
#include "core/persistent/PersistentReference.h"
#include "platform/Document.h"
#include "typical_section/model/VegParameter.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class CrossSectionStations;

namespace Report {
class DocBase;
}

// The construction extent mode.
enum Utstrekningsmodus : int {
    UtstrekningAutomatisk = 0,  // from the first to the last cross-section
    UtstrekningAvgrenset = 1,   // from the stored start to the stored end
    UtstrekningIngen = 2,       // none
};

// The construction extent mode as a project or a command stores it, read from `in`:
// a mode that is none of the three is refused on its line, naming it
// (Persistent::XLesefeil), rather than opened as an extent that applies nowhere.
int LesUtstrekningsmodus(Persistent::TIStream& in);

// Why a bounded extent from `start` to `slutt` holds no station, which the program's
// rule reads as no extent at all: "Normalprofilets utstrekning er tom: slutt 0 før
// start 1000". Empty when the end is not before the start.
std::string TomUtstrekningTekst(double start, double slutt);

// It gives the horizontal alignment its construction extent, through which project
// files of the oldest formats lay out their alignment (hkurv::Konstruksjonsutstrekning).
class Normalprofil : public Komponent,
                     public platform::Document,
                     public hkurv::Konstruksjonsutstrekning,
                     public virtual Persistent::Class,
                     public virtual PersistentReference::Object {
public:
    class Parameter;
    class Parametre;

    // One value point of a parameter as the queries deliver it.
    struct Parameterpunkt {
        double profilnummer = 0.0;
        double verdi = 0.0;
        VegParameterId id = 0;
        int side = 0;
    };

    // View event after every change of the typical section.
    static constexpr int kEndretHendelse = 210;
    // Values closer than this count as equal in the clean-ups.
    static constexpr double kToleranse = 0.0005;

    // The registered creator uses this: no parent, no station table.
    Normalprofil();
    Normalprofil(platform::Document* parent, CrossSectionStations* profilinndeling);
    ~Normalprofil() override;

    const std::string& GiTittel() const { return tittel_; }

    // The station table of the automatic extent (not owned); the extent queries need
    // it in every mode.
    void SettProfilinndeling(CrossSectionStations* profilinndeling);
    CrossSectionStations* GiProfilinndeling() const;

    // --- Construction extent -------------------------------------------------
    // First and last station of the extent; +/-3.4028234663852886e38 without one.
    double GiStartprofil() const override;
    double GiSluttprofil() const override;
    bool HarUtstrekning() const;
    // Why the extent is empty, where a bounded one ends before it starts
    // (TomUtstrekningTekst); empty for every other extent, and for none.
    std::string GiTomUtstrekning() const;
    // Within the extent, both ends included as stations (StasjonInnenfor).
    bool InnenforUtstrekning(double profilnummer) const;
    int GiUtstrekningsmodus() const;
    double GiLagretStartprofil() const;
    double GiLagretSluttprofil() const;
    // Stores start and end; in mode 1 reports the change.
    void SettUtstrekning(double start, double slutt);
    // Stores the mode and always reports the change.
    void SettUtstrekningsmodus(int modus);

    // --- Parameters (side-independent ids reach the left side) ---------------
    Parameter* GiParameter(VegParameterId id, int side) const;
    double GiParameterVerdi(VegParameterId id, int side, double profilnummer) const;
    // The value points of one parameter, or of all of both sides for id 79 (sorted
    // by station, then by id).
    std::vector<Parameterpunkt> GiParameterpunkter(VegParameterId id, int side) const;
    bool HarFortau(int side) const;
    // The parameter with exactly this name, on the left side when the side name is
    // exactly "Venstre", else on the right; null when none has the name.
    Parameter* FinnParameter(const std::string& navn, const std::string& sidenavn) const;
    std::string GiParameterNavn(VegParameterId id) const;
    std::string GiParameterEnhet(VegParameterId id) const;
    bool HarParameterpunkt(VegParameterId id, int side, double profilnummer) const;

    // --- Changes -------------------------------------------------------------
    // Gives the parameter the value at the station (changes the point there, or adds
    // one). Throws std::runtime_error when the point table refuses.
    void SettParameterVerdi(VegParameterId id, int side, double profilnummer, double verdi);
    // Deletes the parameter's point at exactly the station, when there is one.
    void SlettParameterpunkt(VegParameterId id, int side, double profilnummer);
    // Every parameter keeps the value it has at the station along the whole chainage.
    void FjernAlleVariasjoner(double profilnummer);
    // Removes the inner points of runs of equal values (and such runs at the ends).
    void FjernOverfloedigeVariasjoner();
    // Moves every single point to the station, keeping its value.
    void SamleFasteVerdier(double profilnummer);
    // Removes all points of every parameter; the constants stay.
    void Initialiser();

    // --- File and report -----------------------------------------------------
    // Writes the ".npd" content (the parameter set) to an open stream.
    void Eksporter(std::ostream& out) const;
    // Reads an ".npd" content from an open stream in place of the present values and
    // tells the history service (HistoryService). All or nothing: a failure leaves
    // the typical section as it was.
    void Importer(std::istream& in);
    // Appends the table of all value points to a report.
    void GenererRapport(Report::DocBase& rapport) const;

    // The parameter set (for the commands and the views).
    Parametre& GiParametre() { return *parametre_; }
    const Parametre& GiParametre() const { return *parametre_; }

    // --- Komponent -----------------------------------------------------------
    bool BehandleMelding(const Melding& melding) override;
    bool KomponentFjernet(Komponent* komponent) override;
    void Varsle(const Melding* melding) override;

    // --- Persistent::Class ---------------------------------------------------
    TAVO_PERSISTENT_NOT_COPIED(Persistent::tags::VEGD, 10)
    void Write(Persistent::TOStream& out) const override;
    // All or nothing: the object is read into a scratch set first, so that a damaged
    // one (a file, the memento of an undo) leaves the typical section as it was.
    void Read(Persistent::TIStream& in) override;

    // Reads the body of a stored "VEGD" object of version a; all or nothing, as Read.
    void POpen(Persistent::TIStream& in, int a);

private:
    // The body of a stored "VEGD" object of version a, read into a parameter set.
    static void LesKropp(Parametre& p, Persistent::TIStream& in, int a);
    // Gives a scratch set this typical section's values.
    void KopierTil(Parametre& ny) const;
    // Takes over the values of a set that was read whole (the channel held).
    void TaOver(const Parametre& ny);

    void UtstrekningEndret(double a, double b, double c, double e);
    void Endret();
    // Every distinct parameter: the left side's, then the right side's own.
    std::vector<Parameter*> AlleParametre() const;

    std::unique_ptr<Parametre> parametre_;
    std::string tittel_;
};
