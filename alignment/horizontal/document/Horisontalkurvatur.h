#pragma once
// The horizontal alignment: the project's centre line in plan, a table of elements
// (straights, arcs, clothoids) sorted by from-station.
//
// Every part of the program that needs the centre line asks it for the point at a
// station with a lateral offset (positive to the right), the normal and curvature at
// a station, the station of a plan point, intersections with a map line and the
// extent. Its calculations (data control, arc fit, re-stationing, coordinates from
// lengths, the build from the old station-to-radius table) are all or nothing: they
// work on a copy of the elements and replace the table only when everything
// succeeded.
//
// Every change of the table clears the cached validity, sends one
// LengdeprofilEndring over all stations and then notifies the views (base 110:
// 110 inserted, 111 about to delete, 112 deleted, 113 about to change, 114 changed
// with old and new index, 115 all changed). While the message channel is stopped or
// paused the views hear nothing; when it opens again they get one 115.

#include "alignment/horizontal/elements/Element.h"
#include "core/calc/Komponent.h"
#include "core/persistent/ClassDeclaration.h"
#include "core/tables/TITabellDoc.h"
#include "core/variables/VariabelDoc.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Alignment elements are sorted by their from-station.
template <>
struct TableElementTraits<hkurv::Element> {
    static double Key(const hkurv::Element& e) { return e.fromStation(); }
    static bool Equal(const hkurv::Element& a, const hkurv::Element& b) { return &a == &b; }
};

namespace hkurv {
class Konstruksjonsutstrekning;
}

// The element creator of the alignment's table: elements are read as tagged objects
// of any element kind, copied by Clone and assigned only onto an element of the same
// kind. It makes no blank elements.
class HKElementSkaper : public ElementSkaperT<hkurv::Element> {
public:
    // Copies the stations, points and kind-specific values of a source of the same
    // kind into the visited element; another kind throws std::bad_cast.
    class ElementTilordner : public hkurv::Visitor {
    public:
        explicit ElementTilordner(const hkurv::Element& kilde) : kilde_(kilde) {}
        void VisitRettlinje(hkurv::Rettlinje& element) override;
        void VisitSirkelbue(hkurv::Sirkelbue& element) override;
        void VisitKlotoide(hkurv::Klotoide& element) override;

    private:
        const hkurv::Element& kilde_;
    };

    // The one shared creator.
    static HKElementSkaper& Instance();

    // Any tagged object through the class registry; "NULL" gives none, an object
    // that is not an alignment element throws Persistent::XType.
    std::unique_ptr<hkurv::Element> Les(Persistent::TIStream& in) override;
    std::unique_ptr<hkurv::Element> Kopier(const hkurv::Element& element) override;
    std::unique_ptr<hkurv::Element> Ny() override { return nullptr; }
    bool Tilordne(hkurv::Element& target, const hkurv::Element& source) override;
    void Skriv(Persistent::TOStream& out, const hkurv::Element& element) override;
};

class Horisontalkurvatur : public TISTabellDocT<hkurv::Element>,
                           public Komponent,
                           public virtual Persistent::Class {
public:
    static constexpr int kHendelsesbase = 110;

    // Document errors; constructed without arguments they carry the string-table text.
    class XBadStream : public std::runtime_error {
    public:
        XBadStream();
    };
    class XRead : public std::runtime_error {
    public:
        XRead();
    };
    class XWrite : public std::runtime_error {
    public:
        XWrite();
        // A write the system refused: its cause in Norwegian after the text.
        explicit XWrite(int feilkode);
    };
    class X10Format : public std::runtime_error {
    public:
        X10Format();
    };
    class XDXFPlan : public std::runtime_error {
    public:
        XDXFPlan();
    };
    class XTom : public std::runtime_error {
    public:
        XTom();
    };
    // BeregnSirkelbue on an element that is neither a straight after a straight nor
    // an arc between two straights.
    class XIkkeMellomRettlinjer : public std::runtime_error {
    public:
        XIkkeMellomRettlinjer();
    };

    // Tolerances of the data control and the calculations. Two elements join where
    // their stations and their points are one (the point tolerance of every point).
    static constexpr double kLengdeToleranse = 0.007;
    static constexpr double kSammenhengToleranse = hkurv::kPointTolerance;
    static constexpr double kRetningToleranse = 3.141592653589793 / 3000.0;
    static constexpr double kStartpunktToleranse = 2.0;
    // What FinnProfilnummer answers for a point that is not on the centre line.
    static constexpr double kIngenProfilnummer = -3.4028234663852886e38;

    // An empty alignment with no parent (the registered creator uses it).
    Horisontalkurvatur();
    // An alignment on the side, outside the message channel: it neither hears nor
    // sends change messages, so that an import can build and check one without
    // touching the project.
    struct Frittstaaende {};
    explicit Horisontalkurvatur(Frittstaaende);
    explicit Horisontalkurvatur(platform::Document* parent);
    ~Horisontalkurvatur() override;

    // "Horisontalkurvatur".
    const std::string& GiTittel() const { return tittel_; }

    // Element i; an index outside the table throws std::out_of_range
    // "invalid vector<T> subscript".
    const hkurv::Element& Element(unsigned i) const override;
    hkurv::Element& Element(unsigned i) override;

    // An element that runs backwards (hkurv::Baklengsfeil), and an arc of radius 0
    // (hkurv::Radiusfeil), are refused; any other goes in before the elements with the
    // same from-station. An element of length 0 is
    // taken: the plan's vertex editing passes through one.
    bool KanTilfoeye(const hkurv::Element& e, unsigned i) const override;
    // Any valid index may change; the values must be of the element's own kind and
    // must not run backwards.
    bool KanEndre(const hkurv::Element& e, unsigned i) const override;
    // A refused change (another kind, running backwards) is refused (false) before
    // anything is notified.
    bool Endre(const hkurv::Element& nyeVerdier, unsigned& index) override;
    // "sirkelbuen fra profilnummer 0 til 2 kan ikke brukes, fordi element 1 er en
    // rettlinje, og et element kan ikke endres til en annen type"; "rettlinjen fra
    // profilnummer 500 til 400 kan ikke brukes, fordi sluttprofil 400 er mindre enn
    // startprofil 500, og et element kan ikke gå baklengs". The same words for an
    // element typed, replayed or read from a file.
    std::string Avvisning(const hkurv::Element& e, unsigned i, bool endre) const override;

    // Inserts an imported element (taken over); XRead when the table refuses it.
    void LeggTil(std::unique_ptr<hkurv::Element> element);
    // Puts the given elements (taken over, none null) in place of the present ones,
    // ordered by from-station (elements that share one keep their order), as one
    // whole-table change told once: the channel is held meanwhile. Nothing happens
    // when both the table and the list are empty.
    void ErstattAlle(std::vector<std::unique_ptr<hkurv::Element>> elementer);

    // Visits every element in table order.
    void Aksepter(hkurv::Visitor& visitor);
    void Aksepter(hkurv::ConstVisitor& visitor) const;

    // --- queries ------------------------------------------------------------
    // The element that governs a station: the last one whose from-station is not
    // above it, or the first. std::out_of_range on an empty alignment.
    const hkurv::Element& FinnElement(double profilnummer) const;
    unsigned FinnElementIndeks(double profilnummer) const;
    // The same element found from the index `fra` on: a walk over the elements in
    // between, not a search of the whole table. For a caller that goes along the
    // table (a drawer labelling every main point), whose stations only grow: each
    // step costs what it walks, so the whole pass is linear in the number of
    // elements, where a search per station would cost n log n and reach all over
    // memory. A station behind `fra`, or not a number, is searched as above.
    unsigned FinnElementIndeks(double profilnummer, unsigned fra) const;
    // The point at a station moved by a lateral offset (positive to the right).
    hkurv::Point GiKoordinat(double profilnummer, double sideavstand = 0.0) const;
    hkurv::Vector GiNormal(double profilnummer) const;
    // 0 for an empty alignment.
    double GiKrumning(double profilnummer) const;
    // The station of a point on the centre line (first element that accepts it), or
    // kIngenProfilnummer.
    double FinnProfilnummer(const hkurv::Point& punkt) const;
    // Appends every intersection of the segment line.point .. line.point +
    // line.direction with the centre line; true when any.
    bool FinnSkjaeringer(std::vector<hkurv::Point>& punkter, const tkl::geometry::Line& linje) const;
    // The same for segment i of a map line (point i - 1 to point i), by the rule of
    // core/numformat/Crossing.h: each element's crossings away from its ends, then each
    // joint, and the two ends (taken to go on straight), where the centre line crosses
    // the map line there. A crossing at a vertex of the map line or at a joint is found
    // once, whichever way either line was drawn; a touch is none.
    bool FinnSkjaeringer(std::vector<hkurv::Point>& punkter, const PointChain& kjede, std::size_t i) const;
    // Box of the centre line between two stations; the zero box when nothing lies
    // there.
    hkurv::Box GiOmraade(double fra, double til) const;
    double GiStartProfilnummer() const;
    double GiSluttProfilnummer() const;
    bool HarKlotoide() const;

    // --- calculations (Beregninger.cpp) --------------------------------------
    // Throws at the first fault: XTom when empty, then XLengde (lengths; XForKort for
    // an element whose ends lie within hkurv::kPointTolerance), then
    // XSammenheng (joints), then, with the direction test, XRetning.
    void Datakontroll(bool medRetning) const;
    // Fits an arc of radius R between two straights: `indeks` is the second straight
    // or an existing arc between two straights; then re-stations from the old start.
    void BeregnSirkelbue(int indeks, double radius);
    // Orders and orients the elements into one chain from the start point and
    // re-stations them from the start station.
    void BeregnProfilnummer(double startProfilnummer, const hkurv::Point& startpunkt);
    // Recomputes every start and end point from a start point and direction, using
    // the stations as lengths.
    void BeregnKoordinater(const hkurv::Point& startpunkt, const hkurv::Vector& retning);
    // Appends elements built from the station-to-radius variable between two
    // stations, then computes all coordinates.
    void OpprettFraKrumning(double fra, double til, const hkurv::Point& startpunkt,
                            const hkurv::Vector& retning);

    // The old station-to-radius table (filled only from old project files).
    FlatVariabelDoc& GiKrumningsvariabel() { return krumning_; }
    const FlatVariabelDoc& GiKrumningsvariabel() const { return krumning_; }

    // --- stored form (HorisontalkurvaturStream.cpp) ---------------------------
    // The whole-table copies of the undo commands go through their own memento.
    TAVO_PERSISTENT_NOT_COPIED(Persistent::tags::HKRV, 2)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    // Project files up to format 5: empties the table and reads the station-to-radius
    // variable (a tagged "FVAR", or a bare old "VARI"). All or nothing: a variable
    // that cannot be read leaves the elements and the variable as they were.
    void LesGammeltFormat(Persistent::TIStream& in);
    // The end of reading a project file of format 5 or older: when the variable has
    // points, the alignment is built from it over the typical section's extent,
    // starting at (0, 0) heading along the second axis.
    void FullfoerGammeltFormat(const hkurv::Konstruksjonsutstrekning& utstrekning);

    // Reads the count and the elements and puts them in place of the present ones
    // in one whole-table change (115); all or nothing. Elements that share a
    // from-station keep their stored order, so that saving and reading again gives
    // the same table.
    bool LesAlle(Persistent::TIStream& in) override;

    // --- document behaviour ---------------------------------------------------
    void Tilfoeyd(unsigned i) override;
    void Slettet(unsigned i) override;
    void Endret(unsigned i, unsigned j) override;
    void Toemt() override;
    bool SkalVarsle() const override;
    void GaarMed(Komponentgruppe& gruppe) override;

protected:
    // Valid when empty, or when every length matches and consecutive elements join.
    bool UtfoerBeregning() override;
    // The channel opened again after views were skipped: one 115.
    void Varsle(const Melding* melding) override;

private:
    class Venter;

    // What every change does before the views hear of it.
    void Endring();
    // Puts a computed element list in place of the table's (one 115).
    void SettInnBeregnet(std::vector<std::unique_ptr<hkurv::Element>> elementer);
    // The rule the values break as element i (`endre`: which must exist) or as a new
    // element; empty when none.
    std::string Regelbrudd(const hkurv::Element& e, unsigned i, bool endre) const;
    std::vector<std::unique_ptr<hkurv::Element>> Kopi() const;

    // Holds what its calculations make to the ranges of a project (PSL::RoadRange)
    // before it replaces its elements. An alignment on the side is an import's,
    // checked by the import, which names the line of the file each element came from.
    void SjekkBeregnet(const std::vector<std::unique_ptr<hkurv::Element>>& elementer) const;

    FlatVariabelDoc krumning_;
    std::string tittel_;
    bool frittstaaende_ = false;
    mutable bool venterVisning_ = false;
    std::unique_ptr<Venter> venter_;
};
