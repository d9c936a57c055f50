#pragma once
// The construction exports of a computed project: DXF (lines, surfaces, slope ticks
// and station labels on the layers of the layer definitions), KOF (one line per
// theme point and side, read straight from the cross-sections) and LandXML 1.0 (one
// alignment per construction line). They need only the construction curves, the
// station table with its road profiles, the horizontal alignment and the typical
// section, so they run without a project document; the project's own export calls
// them with its parts.
//
// All of them write into a stream; the file is written by EksportFil, whole or not
// at all.

#include "cross_section/model/road_profile/ConstructionCalculation.h"
#include "project/export/Lagdefinisjoner.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class CrossSectionTable;
class Horisontalkurvatur;
class Normalprofil;
class Parsell;

namespace konstruksjon {

// What the writers read of the project.
struct Grunnlag {
    ConstructionCalculation* beregning = nullptr;
    CrossSectionTable* tabell = nullptr;
    Horisontalkurvatur* kurvatur = nullptr;
    Normalprofil* normalprofil = nullptr;
    // Why the project is not computed (the project's own answer), for the refusal
    // to say after its first sentence; none says nothing more.
    std::function<std::string()> hvorfor = {};
};

// What the writers read of a project, with the project's answer to why it is not
// computed.
Grunnlag ProsjektGrunnlag(Parsell& p);

// The refusal of a project that is not computed: "Fullstendige og korrekte
// parselldata foreligger ikke.", then what `g.hvorfor` says.
std::string IkkeBeregnetTekst(const Grunnlag& g);

// The DXF options.
struct DXFValg {
    double etikettavstand = 50.0;  // 0: no station labels
    bool glatting = true;
    bool symbolikk = true;
    bool flater = true;
};

// The DXF drawing. Without smoothing the construction is computed again without
// densification, and the calculation is marked as not done when the export ends, so
// the next request rebuilds it with densification. Beregning::XOK when the project
// is not computed.
void SkrivDXF(std::ostream& ut, Grunnlag g, const Lagdefinisjoner& lag, const DXFValg& valg);

// The curve of a theme index and side in the list, or null.
const Konstruksjonskurve* FinnKurve(const std::vector<Konstruksjonskurve>& kurver, int temaindeks, int side);

// The station labels and the slope ticks, on their own (the DXF export writes them
// after the lines and surfaces).
void SkrivPaaskrift(std::ostream& ut, double avstand, const std::string& lag, CrossSectionTable& tabell,
                    const Horisontalkurvatur& kurvatur);
void SkrivSymbolikk(std::ostream& ut, const std::string& lag, CrossSectionTable& tabell,
                    const Horisontalkurvatur& kurvatur);
// The stations whose slope ticks are drawn, with long (true) or short ticks, in the
// order they are drawn: the station selection of the ticks (the walk the plan takes,
// WalkSlopeTicks, every tenth metre), without drawing. `maksSteg` bounds the walk's
// steps (std::logic_error beyond it).
std::vector<std::pair<double, bool>> SymbolikkProfiler(CrossSectionTable& tabell, std::size_t maksSteg = SIZE_MAX);

// The KOF file: 47 lines, CL then the left and the right themes 0..22, each with its
// start, gap and end records. `stasjonsdesimaler` are the decimals of the station
// format (the point names).
void SkrivKOF(std::ostream& ut, Grunnlag g, const Lagdefinisjoner& lag, int stasjonsdesimaler);

// One KOF line from its points by cross-section (nothing where the theme point is
// missing): "(start)", the points, "(sprang)" and "(forts.)" around a gap after the
// first point, "(slutt)".
struct KofPunkt {
    std::string navn;
    double nord = 0.0;
    double oest = 0.0;
    double hoeyde = 0.0;
};
void SkrivKofLinje(std::ostream& ut, const std::string& linjenavn, const std::string& kode,
                   const std::vector<std::optional<KofPunkt>>& punkter);

// What the LandXML document takes besides the construction.
struct LandXMLInfo {
    std::string produkt;      // the program's product name
    std::string versjon;      // its file version
    std::string nettadresse;  // manufacturerURL
    std::string ansvarlig;    // the project's responsible person
    std::string prosjektnavn; // the project's name (LandXMLProsjektnavn; Windows-1252 text)
    std::string dato;         // "2021-03-07"
    std::string tid;          // "09:05:00"
};
// The date and time texts of the local time now.
void SettTidspunkt(LandXMLInfo& info);
// The project as the LandXML file names it: its file's own name without the folders
// (the file goes to others, who are not to learn the designer's folders and login
// name), or `navn` (Windows-1252 text) for a project that has no file yet.
std::string LandXMLProsjektnavn(const std::filesystem::path& fil, const std::string& navn);

// The LandXML 1.0 document. Beregning::XOK when the project is not computed.
void SkrivLandXML(std::ostream& ut, Grunnlag g, const LandXMLInfo& info);
// The alignment name of a theme index and side.
std::string LandXMLNavn(int temaindeks, int side);
// Text for an attribute or element of an ISO-8859-1 document: &, <, >, " and '
// escaped, the Windows-1252 characters 0x80-0x9F as character references of their
// Unicode code points, other control characters but tab, CR and LF replaced by '?'.
std::string XMLTekst(const std::string& tekst);

}  // namespace konstruksjon

namespace konstruksjon {

// The export of the construction to a file after the file dialog: refuses a
// horizontal alignment with a clothoid (string 21025) and a project that is not
// computed (21031), then chooses the writer by the file's extension ("dxf", "kof",
// "xml", any case; another extension throws 21022) before anything is written, and
// writes the file whole or not at all. `info` gives the LandXML texts when needed.
void EksporterTilFil(const std::filesystem::path& fil, Grunnlag g, const Lagdefinisjoner& lag,
                     const EksportAlternativer& valg, int stasjonsdesimaler,
                     const std::function<LandXMLInfo()>& info);

}  // namespace konstruksjon
