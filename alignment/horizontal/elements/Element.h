#pragma once
// The elements of the horizontal alignment: straights, circular arcs and
// clothoids, each covering a station interval.
//
// Plan points are (east, north) in metres, treated as an ordinary right-handed
// plane; counter-clockwise is positive. An arc's signed radius is negative when
// it turns left (counter-clockwise). The right-hand normal of a direction
// (dx, dy) is (dy, -dx) / |(dx, dy)|.
//
// Every kind copies itself through Clone (Persistent::CloneAs gives the copy as an
// Element).
//
// Clothoids are stored, copied, reversed and reported, and have a curvature law,
// but no point, normal, station or intersection geometry: every such query on a
// clothoid throws XKlotoide. Callers test Horisontalkurvatur::HarKlotoide first.

#include "core/numformat/Crossing.h"
#include "core/numformat/SamePoint.h"
#include "core/persistent/ClassDeclaration.h"
#include "core/registration/ClassTags.h"
#include "toolkit/geometry/Geometry.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace hkurv {

using Point = tkl::linear_algebra::Point;
using Vector = tkl::linear_algebra::Vector;

// A box of plan coordinates: smallest first coordinate, smallest second,
// largest first, largest second. Four zeros mean that nothing lies in the range
// asked for.
struct Box {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;

    bool isZero() const { return minX == 0.0 && minY == 0.0 && maxX == 0.0 && maxY == 0.0; }
    friend bool operator==(const Box&, const Box&) = default;
};

class Element;
class Rettlinje;
class Sirkelbue;
class Klotoide;

class Visitor {
public:
    virtual ~Visitor() = default;
    virtual void VisitRettlinje(Rettlinje& element) = 0;
    virtual void VisitSirkelbue(Sirkelbue& element) = 0;
    virtual void VisitKlotoide(Klotoide& element) = 0;
};

class ConstVisitor {
public:
    virtual ~ConstVisitor() = default;
    virtual void VisitRettlinje(const Rettlinje& element) = 0;
    virtual void VisitSirkelbue(const Sirkelbue& element) = 0;
    virtual void VisitKlotoide(const Klotoide& element) = 0;
};

// ---------------------------------------------------------------------------
// Errors of one element. what() is the string-table text of the id; the error
// keeps the element's start point for the text shown to the user.

class XElement : public std::runtime_error {
public:
    XElement(int stringId, const Element& element);
    XElement(int stringId, const Point& startPoint);

    // "Feil: <what>.\nElement: (<north>, <east>)", the coordinates with the
    // decimals of the user's coordinate format.
    virtual std::string GiMelding() const;

    const Point& startPoint() const { return startPoint_; }
    int stringId() const { return stringId_; }

protected:
    // "Feil: <what>.\n<word>: (<north>, <east>)".
    std::string Melding(const std::string& ord, const Point& punkt) const;

private:
    int stringId_;
    Point startPoint_;
};

// String ids of the element errors.
enum ElementErrorId : int {
    kStrElement = 5701,
    kStrLengde = 5703,
    kStrKlotoide = 5704,
    kStrSammenheng = 5705,
    kStrRetning = 5706,
    kStrDuplikat = 5714,
    kStrRadius = 5715,
    kStrForKort = 5716,
    kStrKnekkpunkt = 5717,
};

// Station length differs from the geometric length, or a zero station length in
// the coordinate calculation.
class XLengde : public XElement {
public:
    explicit XLengde(const Element& e) : XElement(kStrLengde, e) {}

protected:
    XLengde(int stringId, const Element& e) : XElement(stringId, e) {}
};
// An element whose ends lie closer together than kPointTolerance: it has no direction
// to measure its length by, and the user reads that it is too short rather than that
// its length does not match.
class XForKort : public XLengde {
public:
    explicit XForKort(const Element& e) : XLengde(kStrForKort, e) {}
};
// Clothoid geometry is not supported.
class XKlotoide : public XElement {
public:
    explicit XKlotoide(const Element& e) : XElement(kStrKlotoide, e) {}
};
// Gap in station or position between two elements.
class XSammenheng : public XElement {
public:
    explicit XSammenheng(const Element& e) : XElement(kStrSammenheng, e) {}
};
// Direction break between an element and the next one. The element is the first of
// the two; the words name the corner where the direction breaks, its end point, since
// that is where the user looks for it (the first element's start may be the road's).
class XRetning : public XElement {
public:
    explicit XRetning(const Element& e);
    // "Feil: Retningsknekk.\nKnekkpunkt: (<north>, <east>)".
    std::string GiMelding() const override;
    const Point& Knekkpunkt() const { return knekkpunkt_; }

private:
    Point knekkpunkt_;
};
// An element with the same start is already in the table (10-tabell import).
class XDuplikat : public XElement {
public:
    explicit XDuplikat(const Element& e) : XElement(kStrDuplikat, e) {}
};
// Radius too small for the chord. Kept for the importers; the model itself
// treats such an arc as degenerate instead of throwing.
class XRadius : public XElement {
public:
    explicit XRadius(const Element& e) : XElement(kStrRadius, e) {}
};

// ---------------------------------------------------------------------------

// Fixed constants of the element tests.
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;
// Chord below which an element counts as degenerate; also the distance within
// which a point counts as lying on an element. The same as the stations': two
// stations that close are one station.
inline constexpr double kPointTolerance = kStasjonToleranse;

// Whether two points are one: closer together than kPointTolerance, the rule of every
// point of the program. What a file gives is judged by this, whatever the size of its
// coordinates: a segment between such points has no length, and an element whose ends
// are such points is degenerate.
using ::SamePoint;
// The radius an arc of signed radius `radius` between two points `chord` apart is
// drawn with: |radius|, or half the chord when the chord is longer than the diameter
// by less than kPointTolerance. Numbers of a file, rounded, make a half circle's chord
// so; it is a half circle, of length pi times the radius. A chord longer still has no
// arc of this radius: the radius given comes back, and 2 * radius < chord tells it.
double RadiusForChord(double chord, double radius);

// The tag of the section that holds the common part of every element kind
// ("HKEL"); it has no creator of its own.
const std::string& ElementSectionTag();

class Element : public Persistent::Class {
public:
    // The three kinds form the family of their common section: a reader that
    // expects an element refuses any other class before it makes it.
    static constexpr std::string_view kFamily = Persistent::tags::HKEL;

    ~Element() override;

    double fromStation() const { return fromStation_; }
    double toStation() const { return toStation_; }
    const Point& startPoint() const { return startPoint_; }
    const Point& endPoint() const { return endPoint_; }
    void setFromStation(double profilnummer) { fromStation_ = profilnummer; }
    void setToStation(double profilnummer) { toStation_ = profilnummer; }
    void setStations(double from, double to) { fromStation_ = from; toStation_ = to; }
    void setStartPoint(const Point& p) { startPoint_ = p; }
    void setEndPoint(const Point& p) { endPoint_ = p; }

    // to-station minus from-station.
    double stationLength() const { return toStation_ - fromStation_; }
    // Distance from start point to end point.
    double chord() const;

    // Too short to have a direction (chord below 0.001); arcs also when the
    // chord exceeds the diameter.
    virtual bool ErDegenerert() const;
    // Point, unit right-hand normal and signed curvature at a station. Stations
    // outside the element extrapolate.
    virtual Point GiPunkt(double profilnummer) const = 0;
    virtual Vector GiNormal(double profilnummer) const = 0;
    virtual double GiKrumning(double profilnummer) const = 0;
    // The point at a station moved by a lateral offset along the normal (positive =
    // right): GiPunkt, and for a non-zero offset the normal's direction, with the
    // same bits as the two asked apart.
    virtual Point GiKoordinat(double profilnummer, double sideavstand) const;
    // Station of a point lying on the element; false when it does not.
    virtual bool FinnProfilnummer(double& profilnummer, const Point& point) const = 0;
    // Appends the crossings of segment i of a map line (point i - 1 to point i) with the
    // element away from its two ends, by the rule of core/numformat/Crossing.h: a vertex
    // of the map line on the element counts as its point on the element, once. A
    // crossing at an end of the element is its joint's (CrossesAtJoint), which the
    // alignment tests once for the two elements that meet there.
    virtual void FinnSkjaeringerMellom(std::vector<Point>& points, const PointChain& chain, std::size_t i) const = 0;
    // The unit direction of travel at a station: the normal turned back a quarter.
    Vector GiRetning(double profilnummer) const;
    // Box of the part between two stations; the zero box when the range misses.
    virtual Box GiOmraade(double from, double to) const;
    // Box of the whole element.
    virtual Box GiUtstrekning() const;
    // Reverses the element: points and stations swap (the element then runs
    // from the higher station to the lower until it is re-stationed).
    virtual void Snu();
    // Whether the station length matches the geometric length within tolerance.
    virtual bool KontrollerLengde(double tolerance) const = 0;
    // Whether `next` starts where this element ends (station and position,
    // both strictly within tolerance).
    virtual bool ErSammenhengende(const Element& next, double tolerance) const;
    // Whether `next` continues without a direction break (angle between the
    // normals strictly below `toleranceAngle`); false for degenerate elements.
    virtual bool HarSammeRetning(const Element& next, double toleranceAngle) const;
    virtual void Aksepter(ConstVisitor& visitor) const = 0;
    virtual void Aksepter(Visitor& visitor) = 0;

protected:
    Element() = default;
    Element(const Point& start, const Point& end, double fromStation, double toStation);
    Element(const Element&) = default;
    Element& operator=(const Element&) = default;

    // The common part of every kind, a section "HKEL" version 1.
    void writeCommon(Persistent::TOStream& out) const;
    void readCommon(Persistent::TIStream& in);

private:
    double fromStation_ = 0.0;
    double toStation_ = 0.0;
    Point startPoint_{};
    Point endPoint_{};
};

// Straight line from start point to end point.
class Rettlinje : public Element {
public:
    Rettlinje() = default;
    Rettlinje(const Point& start, const Point& end, double fromStation, double toStation);

    Point GiPunkt(double profilnummer) const override;
    Vector GiNormal(double profilnummer) const override;
    double GiKrumning(double profilnummer) const override;
    bool FinnProfilnummer(double& profilnummer, const Point& point) const override;
    void FinnSkjaeringerMellom(std::vector<Point>& points, const PointChain& chain, std::size_t i) const override;
    bool KontrollerLengde(double tolerance) const override;
    void Aksepter(ConstVisitor& visitor) const override;
    void Aksepter(Visitor& visitor) override;

    TAVO_PERSISTENT(Persistent::tags::HKRL, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;
};

// Circular arc of signed radius R (negative: turns left). The arc's size is not
// stored: it is large (more than half a circle) exactly when its station length
// exceeds |R|·π, and the centre is then on the other side of the chord.
class Sirkelbue : public Element {
public:
    Sirkelbue() = default;
    Sirkelbue(const Point& start, const Point& end, double fromStation, double toStation, double radius);

    double radius() const { return radius_; }
    void setRadius(double r) { radius_ = r; }

    // The centre found from the end points, |R|, the turning direction and the
    // size given by the stations.
    Point centre() const;
    bool turnsLeft() const { return radius_ < 0.0; }
    bool isLarge() const;

    bool ErDegenerert() const override;
    Point GiPunkt(double profilnummer) const override;
    Vector GiNormal(double profilnummer) const override;
    double GiKrumning(double profilnummer) const override;
    // Finds the centre and the point on the arc once for both.
    Point GiKoordinat(double profilnummer, double sideavstand) const override;
    bool FinnProfilnummer(double& profilnummer, const Point& point) const override;
    void FinnSkjaeringerMellom(std::vector<Point>& points, const PointChain& chain, std::size_t i) const override;
    Box GiOmraade(double from, double to) const override;
    Box GiUtstrekning() const override;
    void Snu() override;
    bool KontrollerLengde(double tolerance) const override;
    void Aksepter(ConstVisitor& visitor) const override;
    void Aksepter(Visitor& visitor) override;

    TAVO_PERSISTENT(Persistent::tags::HKSB, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

private:
    // Whether the circle point x lies on the arc, given the mirrored centre.
    bool onArcSide(const Point& x, const Point& mirroredCentre) const;
    // Adds the circle's four extreme points lying on the arc's side of p1 -> p2.
    void addExtremes(Box& box, const Point& p1, const Point& p2) const;

    double radius_ = 0.0;
};

// Clothoid with radii R1 at the from-station and R2 at the to-station (0 means
// straight) and parameter A. Only its curvature law is geometry here.
class Klotoide : public Element {
public:
    Klotoide() = default;
    Klotoide(const Point& start, const Point& end, double fromStation, double toStation,
             double startRadius, double endRadius, double parameter);

    double startRadius() const { return startRadius_; }
    double endRadius() const { return endRadius_; }
    double parameter() const { return parameter_; }
    void setStartRadius(double r) { startRadius_ = r; }
    void setEndRadius(double r) { endRadius_ = r; }
    void setParameter(double a) { parameter_ = a; }

    Point GiPunkt(double profilnummer) const override;
    Vector GiNormal(double profilnummer) const override;
    double GiKrumning(double profilnummer) const override;
    bool FinnProfilnummer(double& profilnummer, const Point& point) const override;
    void FinnSkjaeringerMellom(std::vector<Point>& points, const PointChain& chain, std::size_t i) const override;
    void Snu() override;
    bool KontrollerLengde(double tolerance) const override;
    void Aksepter(ConstVisitor& visitor) const override;
    void Aksepter(Visitor& visitor) override;

    TAVO_PERSISTENT(Persistent::tags::HKKL, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

private:
    double startRadius_ = 0.0;
    double endRadius_ = 0.0;
    double parameter_ = 0.0;
};

// The element that the seven numbers of a record hold, where every kind is stored
// alike (the 10-tabell, the element records of document version 1): both radii 0
// make a straight, two equal radii an arc of that radius, anything else a clothoid
// from R1 to R2 with parameter A. The parameter of a straight or an arc is not used.
std::unique_ptr<Element> makeElement(const Point& start, const Point& end, double fromStation, double toStation,
                                     double r1, double r2, double a);

// The kind of an element, for a message: "rettlinje", "sirkelbue", "klotoide".
std::string ArtNavn(const Element& element);
// "Element 3 (sirkelbue)": the element at index (from 0) of its table, for a message.
std::string ElementTekst(const Element& element, std::size_t indeks);

// What a calculation made of an element, held to the ranges the element's reader
// keeps (stations, coordinates, radii, the clothoid parameter): PSL::XMadeOutOfRoadRange
// naming the element (ElementTekst) at the first value outside its kind's range.
void SjekkBeregnet(const Element& element, std::size_t indeks);

// The rule that keeps an element from running backwards: why it cannot be in the
// alignment's table when its to-station lies before its from-station (it would be
// sorted among the wrong elements, and its length would be negative): "sluttprofil
// 400 er mindre enn startprofil 500, og et element kan ikke gå baklengs". Empty for an
// element that runs forward, and for one of length 0, which the plan's vertex
// editing makes of the first vertex before the second is placed. The table keeps it
// for every way in (typed, replayed, read); the dialogs and the data view ask the
// table.
std::string Baklengsfeil(const Element& element);

// The rule that keeps an arc's radius one an arc can have: why an arc of radius 0
// cannot be in the alignment's table (it has no centre and no length; the plan and
// every cross-section would lose the road): "radien er 0, og en sirkelbue må ha en
// radius". Empty for every other element. The table keeps it for what is typed and
// replayed, and the arc's reader refuses such a radius on its line.
std::string Radiusfeil(const Element& element);

// An element by its kind and its stations, for a refusal: "sirkelbuen fra profilnummer
// 400 til 871.238898". The words a table's refusal (RadAvvisning) names it with.
std::string ElementRad(const Element& element);

}  // namespace hkurv
