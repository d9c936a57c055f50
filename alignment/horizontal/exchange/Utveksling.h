#pragma once
// The horizontal alignment's exchange formats: the "10-tabell" (read and written),
// DXF centre lines (read; written as an AC1006 drawing of LINE and ARC), SOSI centre
// lines (read by feature code, written with a fixed head) and KOF (written).
//
// Every import reads the whole file into a list of new elements first and replaces
// the alignment only when the file was read to its end: a damaged, unreadable or
// unsupported file leaves the alignment exactly as it was. A replacement holds the
// message channel (receivers hear of it once) and tells the application's history
// service (HistoryService): the commands recorded before name elements by their index
// and keep their old values, and would change the wrong elements if they were undone
// or redone on the new table.
//
// Every export checks what it can before it writes a byte (a clothoid where the
// format has none, an alignment the format cannot end), and checks the stream after
// writing: an output error is Horisontalkurvatur::XWrite, never a quiet success.
// EksporterTilFil writes through a temporary file that replaces the target only
// when everything was written.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/errors/ReadError.h"
#include "core/psl/RoadRange.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/PassedOver.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ios>
#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace hkurv {

// String ids of the exchange formats' own texts.
enum UtvekslingTekstId : int {
    kStrLinje = 5760,         // "linje"
    kStrUgyldigNavn = 5761,   // a layer or object name with a line break or control character
    kStrIngenElementer = 5762,  // a centre-line file with nothing on the layer or code asked for
    kStrUgyldigModell = 5763,   // a centre line read that is no valid alignment
    kStrPaaLagEllerKode = 5764, // " on the layer or with the feature code «%s»"
    kStrTallUtenfor = 5765,     // a number of a drawing's entity out of range: entity, group code, value
    // The rules an imported centre line's elements must keep (SjekkImportertModell).
    kStrUtenLengde = 5766,
    kStrForLangt = 5767,
    kStrKoordinatUtenfor = 5768,
    kStrRadiusUtenfor = 5769,
    kStrProfilnummerUtenfor = 5770,
    kStrTomObjekttype = 5771,  // the SOSI export's object type is empty
};

// The largest coordinate and arc radius an imported centre line may hold (its
// stations keep to PSL::kLargestStation).
inline constexpr double kStoersteKoordinat = PSL::kLargestCoordinate;
inline constexpr double kStoersteRadius = 1e8;

// A read error at a known place of the input: what() is the format's fixed text
// (as the base class gives it), Linje() the line (from 1) of a text format.
template <class X>
class XPaaLinje : public X, public readerror::LineInfo {
public:
    explicit XPaaLinje(long linje) : linje_(linje) {}
    long Linje() const { return linje_; }
    long Line() const override { return linje_; }
    // The fixed text followed by ", linje <n>".
    std::string GiMelding() const {
        return std::string(this->what()) + ", " + tkl::LoadStringA(kStrLinje) + " " + std::to_string(linje_);
    }

private:
    long linje_;
};

using XLesefeil = XPaaLinje<Horisontalkurvatur::XRead>;
using X10Formatfeil = XPaaLinje<Horisontalkurvatur::X10Format>;

// Elements read from a file, in file order.
using Elementliste = std::vector<std::unique_ptr<Element>>;

// Where in its file each element read stands, so that a refusal made after reading
// names its line: the line (from 1) of its record (10-tabell) or entity (a DXF text
// file), or the byte offset of its object (SOSI). An element without a place (a
// binary DXF) is not in the map.
using Elementsteder = std::unordered_map<const Element*, std::int64_t>;

// An element read that breaks a rule of what an import may bring (SjekkImportertModell),
// with the line of the file it stands on (0 when not known).
class XUgyldigElement : public std::runtime_error, public readerror::LineInfo {
public:
    XUgyldigElement(const std::string& tekst, long linje) : std::runtime_error(tekst), linje_(linje) {}
    long Line() const override { return linje_; }

private:
    long linje_;
};

// Throws the element's error when a point computed on it for an export is not a
// finite number (an arc whose chord is longer than its diameter: XRadius; any other
// element without a direction: XLengde), so that no export writes such a value.
void SjekkPunkt(const Point& punkt, const Element& element);

// Puts the elements in place of the alignment's, ordered by from-station (elements
// with the same from-station keep their order), with the channel held; then tells
// the history service that the content was replaced.
void ErstattElementer(Horisontalkurvatur& kurvatur, Elementliste elementer);

// What an import may put in place of the alignment: refuses (XUgyldigElement with
// the text of the rule broken, 5766 to 5769, the kind of element and its start, and
// the line `linje` gives of the element)
// a list that holds a number that is not finite or out of range (coordinates and
// stations beyond 1e8, an element not longer than 0 or longer than 1e6, an arc
// radius of 0 or beyond 1e8), and (string 5763) a list that, once stationed, would
// not be written and read back as the same alignment.
// `kurvatur` is the stationed alignment built from the list on the side.
void SjekkImportertModell(const Horisontalkurvatur& kurvatur,
                          const std::function<long(const Element&)>& linje = {});

// The elements, in station order, once SjekkImportertModell took the alignment they
// make: what the public imports below put in place of an alignment's, so that
// none of them brings what LesSenterlinje would refuse.
// `linjer`: the elements' lines, when they came from a text file's lines.
Elementliste SjekkElementer(Elementliste elementer, const Elementsteder* linjer = nullptr);

// A centre-line file whose layer or feature code matched nothing (string 5762),
// followed by what the file held that was passed over (tkl::PassedOver::Text); or a
// drawing or map file that holds no object at all (tkl::PassedOver::NoObjectsText).
class XIngenElementer : public std::runtime_error {
public:
    explicit XIngenElementer(const std::string& lagEllerKode, const std::string& forbigatt = std::string());
    struct IngenObjekter {};
    explicit XIngenElementer(IngenObjekter);
};

// What the centre-line readers say of the objects of other layers (DXF) or codes
// (SOSI) that they did not take: the tail of the line tkl::PassedOver::Text makes.
inline constexpr const char* kAndreLag = " på andre lag";
inline constexpr const char* kAndreKoder = " med andre temakoder";

enum class Senterlinjeformat { Tabell10, DXF, SOSI };
struct Senterlinjevalg {
    std::string lag;                      // DXF: the layer (empty: every layer)
    int temakode = 0;                     // SOSI: the feature code
    std::filesystem::path temakodeMappe;  // SOSI: the folder of the feature-code files
    double startProfilnummer = 0.0;       // DXF and SOSI: where the stationing starts
    Point startpunkt{};
};
// Reads a centre-line file and builds the alignment it holds on the side: read,
// stationed (DXF and SOSI, from the start given) and checked (SjekkImportertModell).
// Returns the elements, ready to replace the alignment's (ErstattElementer); the
// project is not touched. Throws the reader's and the check's errors, the
// stationing's as XUgyldigElement on the line of the element refused, and
// XIngenElementer when the file holds nothing on the layer or code.
// What the reader passed over (DXF and SOSI: objects of other kinds, of other
// layers or codes, segments without length) is counted in `forbigatt` when given.
Elementliste LesSenterlinje(const std::filesystem::path& fil, Senterlinjeformat format, const Senterlinjevalg& valg,
                            tkl::PassedOver* forbigatt = nullptr);

// --- 10-tabell ---------------------------------------------------------------------

// Reads the elements of a 10-tabell. XBadStream for a stream that has failed;
// XLesefeil (what() "Lesefeil") for a line without a code and five numbers, a
// missing line B or a value the columns cannot place; X10Formatfeil ("Formatfeil i
// 10-tabell") for a record code other than 10. A line wider than its columns is
// read by the writer's rule (every value right-aligned in 11 columns or, when
// wider, pushing the rest of the line) or refused; it is never misread.
// The line of each element's line A goes into `steder` when given.
Elementliste Les10Tabell(std::istream& in, Elementsteder* steder = nullptr);
// Read, checked (SjekkElementer) and put in place of the alignment's elements.
void Importer10Tabell(Horisontalkurvatur& kurvatur, std::istream& in);
// Two lines per element, values in fixed notation with 3 decimals right-aligned in
// 11 columns.
void Eksporter10Tabell(const Horisontalkurvatur& kurvatur, std::ostream& out);

// --- DXF -----------------------------------------------------------------------------

// Reads LINE, ARC, LWPOLYLINE and POLYLINE (with bulges) of one layer (empty: every
// layer; names compare exactly) in file order, stationed one after the other from 0.
// ARC, LWPOLYLINE and 2-D POLYLINE are taken at their world coordinates by their
// extrusion direction (tkl::geometry::ObjectCoordinates): one drawn about (0, 0, -1)
// is mirrored into the plan, one in a tilted plane is refused ("Senterlinjen ligger
// ikke i horisontalplan", naming the entity and its extrusion). Errors of the DXF
// reader (tkl::dxf::Error, with the position for a damaged file) leave the call. A
// number that no centre line can hold (a coordinate or radius beyond 1e8, a radius
// not above 0, an arc angle that is not within four turns, a bulge that gives no arc)
// is refused with a text (string 5765) that names the entity, the group code and the
// number. The refusals of an entity are ParseErrors with its line (text files).
// A segment or LINE whose ends are one point (SamePoint), or an ARC shorter than the
// point tolerance, carries no geometry: it is passed over and counted in `forbigatt`,
// with the entities of other kinds and layers; a polyline goes on from the vertex
// before one so passed over. An arc whose chord comes out a rounding longer than its
// diameter is a half circle (RadiusForChord).
// The line of each element's entity (text files) goes into `steder` when given.
Elementliste LesDXF(const std::filesystem::path& fil, const std::string& lag, tkl::PassedOver* forbigatt = nullptr,
                    Elementsteder* steder = nullptr);
// The same from a stream; std::ios_base::binary in `modus` reads a binary DXF.
Elementliste LesDXF(std::istream& in, std::ios_base::openmode modus, const std::string& lag,
                    tkl::PassedOver* forbigatt = nullptr, Elementsteder* steder = nullptr);
// Read, checked (SjekkElementer) and put in place of the alignment's elements.
void ImporterDXF(Horisontalkurvatur& kurvatur, const std::filesystem::path& fil, const std::string& lag);
// An ASCII DXF of version AC1006 with one layer and a LINE or ARC per element. An
// alignment with a clothoid, and a layer name holding a line break or another
// control character (it would end the name's line and write groups of its own), are
// refused before anything is written.
void EksporterDXF(const Horisontalkurvatur& kurvatur, std::ostream& out, const std::string& lag);

// The text of the refusal of a clothoid by the DXF export.
inline constexpr const char* kDxfKlotoideFeil = "DXFEksportVisitor::VisitKlotoide: DXF støtter ikke klotoider.";

// --- SOSI ----------------------------------------------------------------------------

// Reads the KURVE, LINJE, BUE and BUEP objects of one feature code in file order,
// stationed from 0. A KLOTOIDE of that code is refused ("BeregnKlotoidelengde: Ikke
// implementert!"); errors of the SOSI reader (tkl::sosi::Error with its byte
// offset; an arc whose chord is longer than its diameter among them) leave the call.
// A point on the point before (SamePoint) gives no straight, an arc shorter than the
// point tolerance no arc: passed over and counted in `forbigatt`, with the objects of
// other kinds (by name) and of other codes.
// The byte offset of each element's object goes into `steder` when given.
Elementliste LesSOSI(std::istream& in, int temakode, const std::filesystem::path& temakodeMappe,
                     tkl::PassedOver* forbigatt = nullptr, Elementsteder* steder = nullptr);
// Read, checked (SjekkElementer) and put in place of the alignment's elements.
void ImporterSOSI(Horisontalkurvatur& kurvatur, std::istream& in, int temakode,
                  const std::filesystem::path& temakodeMappe);
// The head, one object per element (.KURVE, .BUEP, .KLOTOIDE) and ".SLUTT". A
// version text or object type with a line break or another control character, and an
// empty object type (each object's OBJTYPE line would name none, and the file could
// not be read back as this centre line), are refused before anything is written.
void EksporterSOSI(const Horisontalkurvatur& kurvatur, std::ostream& out, const std::string& sosiVersjon,
                   const std::string& objekttype);

inline constexpr const char* kSosiKlotoideFeil = "BeregnKlotoidelengde: Ikke implementert!";

// --- KOF -----------------------------------------------------------------------------

// A coordinate record at the start of every element and at the end of the
// alignment, radius and clothoid-parameter records after curves. An empty
// alignment (XTom) and one whose end point lies on a clothoid (hkurv::XKlotoide)
// are refused before anything is written.
void EksporterKOF(const Horisontalkurvatur& kurvatur, std::ostream& out);

// --- files ---------------------------------------------------------------------------

// Writes a file through a temporary file in its folder: `skriv` writes the
// contents; the target is replaced only when it returned and everything reached the
// disk. An exception from `skriv` leaves the target untouched and goes on;
// a failure to write or replace the file is Horisontalkurvatur::XWrite.
void EksporterTilFil(const std::filesystem::path& fil, const std::function<void(std::ostream&)>& skriv);

}  // namespace hkurv
