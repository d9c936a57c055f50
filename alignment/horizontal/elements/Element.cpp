/*
 * Computes the geometry of the pieces of a horizontal alignment: straight, circular arc and
 * clothoid, with the errors they throw. makeElement picks the kind from the two radii, and the
 * base class builds offsets, directions and boxes on the GiPunkt and GiNormal of each kind. An arc
 * stores no centre: it is derived again from the end points, the signed radius and the station
 * length, so these three must agree. A clothoid answers for its curvature only and throws when
 * asked for points, normals or crossings.
 */
#include "alignment/horizontal/elements/Element.h"

#include "core/numformat/TallFormat.h"
#include "toolkit/util/LoadString.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <utility>

namespace hkurv {

namespace {

using tkl::linear_algebra::Dot;
using tkl::linear_algebra::Length;

double cross(const Vector& a, const Vector& b) { return a.x * b.y - a.y * b.x; }
double distance(const Point& a, const Point& b) { return Length(a - b); }

// The angle between two vectors: acos of the normalised dot product. Rounding
// may push the cosine just past +-1; it is held there so the angle stays a
// number (0 or pi) instead of becoming NaN.
double angleBetween(const Vector& a, const Vector& b)
{
    double c = Dot(a, b) / (Length(a) * Length(b));
    if (c > 1.0) return 0.0;
    if (c < -1.0) return kPi;
    return std::acos(c);
}

Box boxOf(const Point& a, const Point& b)
{
    return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void addToBox(Box& box, const Point& p)
{
    box.minX = std::min(box.minX, p.x);
    box.minY = std::min(box.minY, p.y);
    box.maxX = std::max(box.maxX, p.x);
    box.maxY = std::max(box.maxY, p.y);
}

// Short arc length of a chord c on a circle of radius r.
double shortArcLength(double c, double r) { return (kPi - 2.0 * std::acos(c / (2.0 * r))) * r; }

}  // namespace

// ---------------------------------------------------------------------------
// XElement

XElement::XElement(int stringId, const Element& element) : XElement(stringId, element.startPoint()) {}

XElement::XElement(int stringId, const Point& startPoint)
    : std::runtime_error(tkl::LoadStringA(stringId)), stringId_(stringId), startPoint_(startPoint)
{
}

std::string XElement::GiMelding() const { return Melding(tkl::LoadStringA(kStrElement), startPoint_); }

std::string XElement::Melding(const std::string& ord, const Point& punkt) const
{
    std::ostringstream s;
    // The classic locale keeps a decimal point and no digit grouping, whatever the global locale
    // is.
    s.imbue(std::locale::classic());
    const char* text = what();
    s << "Feil: " << ((text && *text) ? text : "Ukjent feil") << ".\n";
    s << ord << ": ";
    int decimals = HentTallFormat(Koordinat)->Desimaler;
    // The y coordinate is written first, so a point with x = 10 and y = 20 reads (20, 10) before
    // decimals.
    s << std::fixed << std::setprecision(decimals) << "(" << punkt.y << ", " << punkt.x << ")";
    return s.str();
}

// The kink lies at the joint to the next element, so the message gives this element's end point
// instead of its start.
XRetning::XRetning(const Element& e) : XElement(kStrRetning, e), knekkpunkt_(e.endPoint()) {}

std::string XRetning::GiMelding() const { return Melding(tkl::LoadStringA(kStrKnekkpunkt), knekkpunkt_); }

// ---------------------------------------------------------------------------
// Element

Element::Element(const Point& start, const Point& end, double fromStation, double toStation)
    : fromStation_(fromStation), toStation_(toStation), startPoint_(start), endPoint_(end)
{
}

Element::~Element() = default;

// A chord longer than the diameter has no circle. An excess below the point tolerance is taken as
// rounding and the radius widened to half the chord: radius -50 with chord 100.0004 gives 50.0002.
// With chord 100.5 the result stays 50, and Sirkelbue::ErDegenerert then reports the arc.
double RadiusForChord(double chord, double radius) {
    const double r = std::fabs(radius);
    return chord > 2.0 * r && chord - 2.0 * r < kPointTolerance ? 0.5 * chord : r;
}

double Element::chord() const { return distance(endPoint_, startPoint_); }

bool Element::ErDegenerert() const { return SamePoint(startPoint_, endPoint_); }

Box Element::GiOmraade(double from, double to) const
{
    // Ranges that only touch an end still count: for stations 100 to 200, a range from 200 gives
    // the box of the end point alone.
    if (from > toStation_ || to < fromStation_) return Box{};
    // An end that the range covers uses the stored point, so GiPunkt is called only where the
    // range cuts the element.
    Point p1 = from > fromStation_ ? GiPunkt(from) : startPoint_;
    Point p2 = to < toStation_ ? GiPunkt(to) : endPoint_;
    return boxOf(p1, p2);
}

Point Element::GiKoordinat(double profilnummer, double sideavstand) const
{
    const Point p = GiPunkt(profilnummer);
    if (sideavstand == 0.0) return p;
    return tkl::geometry::PointAlong(p, GiNormal(profilnummer), sideavstand);
}

Box Element::GiUtstrekning() const { return boxOf(startPoint_, endPoint_); }

Vector Element::GiRetning(double profilnummer) const
{
    const Vector n = GiNormal(profilnummer);
    // Turns the right-hand normal a quarter counter-clockwise to get the direction of travel:
    // normal (1, 0) gives (0, 1).
    return Vector{-n.y, n.x};
}

void Element::Snu()
{
    // Points and stations are swapped together, so each station stays with its own point.
    std::swap(startPoint_, endPoint_);
    std::swap(fromStation_, toStation_);
}

bool Element::ErSammenhengende(const Element& next, double tolerance) const
{
    return std::fabs(toStation_ - next.fromStation_) < tolerance &&
           distance(endPoint_, next.startPoint_) < tolerance;
}

bool Element::HarSammeRetning(const Element& next, double toleranceAngle) const
{
    // A degenerate element has no usable normal at the joint, so the pair counts as not aligned.
    if (ErDegenerert() || next.ErDegenerert()) return false;
    return angleBetween(GiNormal(toStation_), next.GiNormal(next.fromStation_)) < toleranceAngle;
}

std::unique_ptr<Element> makeElement(const Point& start, const Point& end, double fromStation, double toStation,
                                     double r1, double r2, double a)
{
    // Radius 0 stands for straight. The comparisons are exact: 0 and 0 give a line, 200 and 200 an
    // arc, while 0 and 200 or 200 and -200 give a clothoid, the only kind that uses the parameter
    // a.
    if (r1 == 0.0 && r2 == 0.0) return std::make_unique<Rettlinje>(start, end, fromStation, toStation);
    if (r1 == r2) return std::make_unique<Sirkelbue>(start, end, fromStation, toStation, r1);
    return std::make_unique<Klotoide>(start, end, fromStation, toStation, r1, r2, a);
}

// ---------------------------------------------------------------------------
// Rettlinje

Rettlinje::Rettlinje(const Point& start, const Point& end, double fromStation, double toStation)
    : Element(start, end, fromStation, toStation)
{
}

Point Rettlinje::GiPunkt(double profilnummer) const
{
    // The station difference is laid off as a length from the start, not scaled to the chord, so
    // the last station meets the end point only when KontrollerLengde holds.
    return tkl::geometry::PointAlong(startPoint(), endPoint() - startPoint(), profilnummer - fromStation());
}

Vector Rettlinje::GiNormal(double) const
{
    Vector d = endPoint() - startPoint();
    double c = Length(d);
    return Vector{d.y / c, -d.x / c};
}

double Rettlinje::GiKrumning(double) const { return 0.0; }

bool Rettlinje::FinnProfilnummer(double& profilnummer, const Point& point) const
{
    Vector d = endPoint() - startPoint();
    Vector q = point - startPoint();
    // The cross product is not divided by the chord: the distance allowed from
    // the line is 0.001 / chord.
    if (!(std::fabs(cross(d, q)) < kPointTolerance)) return false;
    // The projection on the line gives the distance from the start. From (0, 0) at station 100 to
    // (30, 40), the point (15, 20) has u = 1250 / 50 = 25 and station 125. The negated tests also
    // reject NaN, and the output is written only on success.
    double c = Length(d);
    double u = Dot(q, d) / c;
    if (!(u >= 0.0 && u <= c)) return false;
    profilnummer = fromStation() + u;
    return true;
}

void Rettlinje::FinnSkjaeringerMellom(std::vector<Point>& points, const PointChain& chain, std::size_t i) const
{
    const Point& s = startPoint();
    const Vector d = endPoint() - s;
    const double length = Length(d);
    if (!(length > 0.0) || !std::isfinite(length)) return;
    const Vector u = d / length;
    const std::optional<Point> crossing = CrossingWithLine(chain, i, s, d);
    if (!crossing) return;
    const Point x = *crossing;
    // The crossing may lie on the extension of the element, so its distance along the line must be
    // within 0 and the length; on a 50 m line, 60 is dropped.
    const double along = Dot(x - s, u);
    if (!(along >= 0.0 && along <= length)) return;
    // A segment at an end of the element meets it at the joint.
    if (NearSegment(s, chain, i) || NearSegment(endPoint(), chain, i)) return;
    points.push_back(x);
}

bool Rettlinje::KontrollerLengde(double tolerance) const
{
    if (ErDegenerert()) return false;
    return std::fabs(stationLength() - chord()) < tolerance;
}

void Rettlinje::Aksepter(ConstVisitor& visitor) const { visitor.VisitRettlinje(*this); }
void Rettlinje::Aksepter(Visitor& visitor) { visitor.VisitRettlinje(*this); }

// ---------------------------------------------------------------------------
// Sirkelbue

Sirkelbue::Sirkelbue(const Point& start, const Point& end, double fromStation, double toStation,
                     double radius)
    : Element(start, end, fromStation, toStation), radius_(radius)
{
}

// Two arcs with the same radius and turn join the same end points, and the station length tells
// which is meant. With radius 100 the limit is 314.16: a length of 320 is the large arc.
bool Sirkelbue::isLarge() const { return stationLength() > std::fabs(radius_) * kPi; }

Point Sirkelbue::centre() const
{
    return tkl::geometry::CircleCentre(startPoint(), endPoint(), RadiusForChord(chord(), radius_), turnsLeft(),
                                       isLarge());
}

bool Sirkelbue::ErDegenerert() const
{
    // RadiusForChord comes first so that a half circle whose chord is a rounding error too long
    // still counts as an arc.
    const double c = chord();
    return Element::ErDegenerert() || c > 2.0 * RadiusForChord(c, radius_);
}

Point Sirkelbue::GiPunkt(double profilnummer) const
{
    return tkl::geometry::ArcPoint(profilnummer - fromStation(), startPoint(), centre(), std::fabs(radius_),
                                   turnsLeft());
}

Vector Sirkelbue::GiNormal(double profilnummer) const
{
    Point c = centre();
    double r = std::fabs(radius_);
    Point p = tkl::geometry::ArcPoint(profilnummer - fromStation(), startPoint(), c, r, turnsLeft());
    Vector w = tkl::linear_algebra::Unit(p - c);
    // Outwards is the right-hand side for a left turn, inwards for a right turn.
    return turnsLeft() ? w : Vector{-w.x, -w.y};
}

Point Sirkelbue::GiKoordinat(double profilnummer, double sideavstand) const
{
    // GiPunkt and GiNormal find the same centre and the same point on the arc.
    const Point c = centre();
    const double r = std::fabs(radius_);
    const Point p = tkl::geometry::ArcPoint(profilnummer - fromStation(), startPoint(), c, r, turnsLeft());
    if (sideavstand == 0.0) return p;
    const Vector w = tkl::linear_algebra::Unit(p - c);
    return tkl::geometry::PointAlong(p, turnsLeft() ? w : Vector{-w.x, -w.y}, sideavstand);
}

double Sirkelbue::GiKrumning(double) const { return radius_ != 0.0 ? 1.0 / radius_ : 0.0; }

// For a point on the circle, tells whether it is on this arc and not on the rest. The circle
// around the mirrored centre also passes through both ends and holds the small arc inside it. With
// centre (0, 0), radius 50 and ends (30, 40) and (-30, 40), the mirrored centre is (0, 80): (0,
// 50) is 30 away and on the small arc, (0, -50) is 130 away and on the large one.
bool Sirkelbue::onArcSide(const Point& x, const Point& mirroredCentre) const
{
    double r = std::fabs(radius_);
    double m = distance(x, mirroredCentre);
    return isLarge() ? m > r : m <= r;
}

bool Sirkelbue::FinnProfilnummer(double& profilnummer, const Point& point) const
{
    Point c = centre();
    double r = std::fabs(radius_);
    if (!(std::fabs(distance(point, c) - r) < kPointTolerance)) return false;
    const Point& s = startPoint();
    const Point& e = endPoint();
    Point mirrored = s + (e - c);
    if (!onArcSide(point, mirrored)) return false;
    Vector a = s - c;
    Vector b = point - c;
    double theta = angleBetween(a, b);
    // angleBetween gives at most pi, so on a large arc the sign of the cross product tells when
    // the point is past the half turn. On a left turn of radius 100, a point three quarters round
    // gives pi / 2, corrected to 3 pi / 2, or 471.24 m.
    if (isLarge() && ((cross(a, b) < 0.0) == turnsLeft())) theta = kTwoPi - theta;
    profilnummer = fromStation() + theta * r;
    return true;
}

void Sirkelbue::FinnSkjaeringerMellom(std::vector<Point>& points, const PointChain& chain, std::size_t i) const
{
    if (ErDegenerert()) return;
    const Point c = centre();
    const double r = std::fabs(radius_);
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(r)) return;
    const Point a = chain.At(i - 1);
    const Point b = chain.At(i);
    const Point mirrored = startPoint() + (endPoint() - c);
    // A point of the arc, away from its ends (which are the joints').
    const auto add = [&](const Point& q) {
        if (!onArcSide(q, mirrored)) return;
        // Both conditions are needed to leave a point to the joint: the segment passes near the
        // end, and the point is close to it. Halving the distance doubles the reach of the
        // tolerance.
        for (const Point& end : {startPoint(), endPoint()})
            if (NearSegment(end, chain, i) && WithinPointTolerance(distance(q, end) * 0.5)) return;
        points.push_back(q);
    };
    const auto side = [&](const Point& x) { return SideOf(distance(x, c) - r); };
    const Meeting meeting = SegmentMeeting(chain, i, side);
    if (meeting == Meeting::AtStart || meeting == Meeting::AtEnd) {
        const Point v = meeting == Meeting::AtStart ? a : b;
        const double m = distance(v, c);
        // The vertex is only within tolerance of the circle, so it is moved radially onto it; a
        // vertex at the centre has no direction to move in.
        add(m > 0.0 ? c + (v - c) * (r / m) : v);
    }
    // The circle's points inside the segment; those at an end on the circle are that
    // vertex's, just taken.
    const Vector u = b - a;
    const double ul = Length(u);
    // A segment without length has no direction to divide out, but its vertices have already been
    // tried above.
    if (!(ul > 0.0)) return;
    const tkl::geometry::Line line(a, u);
    const Point f = line.Project(c);
    const double t = distance(f, c);
    if (t > r) return;  // a tangent line (t == r) counts
    const Vector uh = u / ul;
    // Half the chord that the line cuts from the circle, laid off both ways from the foot of the
    // centre: radius 50 and distance 30 give 40.
    const double k = std::sqrt(r * r - t * t);
    // A tangent point is found twice, once from each side.
    for (const Point& q : {f + uh * k, f - uh * k}) {
        const double along = Dot(q - a, uh);
        if (!(along >= 0.0 && along <= ul)) continue;
        if ((side(a) == 0 && SamePoint(q, a)) || (side(b) == 0 && SamePoint(q, b))) continue;
        add(q);
    }
}

void Sirkelbue::addExtremes(Box& box, const Point& p1, const Point& p2) const
{
    Point c = centre();
    double r = std::fabs(radius_);
    Vector chordDir = p2 - p1;
    // The arc lies right of its chord when it turns left, left of it otherwise.
    for (const Point& x : {Point(c.x + r, c.y), Point(c.x, c.y + r), Point(c.x - r, c.y), Point(c.x, c.y - r)}) {
        // With centre (0, 0), radius 50 and a left turn from (30, 40) to (-30, 40), only (0, 50)
        // has a negative cross product, -600, so the box grows upwards from 40 to 50.
        if ((cross(chordDir, x - p1) < 0.0) == turnsLeft()) addToBox(box, x);
    }
}

Box Sirkelbue::GiOmraade(double from, double to) const
{
    if (from > toStation() || to < fromStation()) return Box{};
    Point p1 = from > fromStation() ? GiPunkt(from) : startPoint();
    Point p2 = to < toStation() ? GiPunkt(to) : endPoint();
    Box box = boxOf(p1, p2);
    // With equal points every cross product is 0, which on a right turn would take in all four
    // extremes of the circle.
    if (p1.x != p2.x || p1.y != p2.y) addExtremes(box, p1, p2);
    return box;
}

Box Sirkelbue::GiUtstrekning() const
{
    if (ErDegenerert()) return Box{};
    Box box = boxOf(startPoint(), endPoint());
    addExtremes(box, startPoint(), endPoint());
    return box;
}

void Sirkelbue::Snu()
{
    Element::Snu();
    // A left turn travelled backwards is a right turn, so the sign of the radius changes with the
    // direction.
    radius_ = -radius_;
}

bool Sirkelbue::KontrollerLengde(double tolerance) const
{
    if (ErDegenerert()) return false;
    const double r = RadiusForChord(chord(), radius_);
    double ls = shortArcLength(chord(), r);
    // Either arc over the chord is accepted: radius 100 and chord 100 allow a length of 104.72 or
    // 523.60.
    double ll = kTwoPi * r - ls;
    double l = stationLength();
    return std::fabs(l - ls) < tolerance || std::fabs(l - ll) < tolerance;
}

void Sirkelbue::Aksepter(ConstVisitor& visitor) const { visitor.VisitSirkelbue(*this); }
void Sirkelbue::Aksepter(Visitor& visitor) { visitor.VisitSirkelbue(*this); }

// ---------------------------------------------------------------------------
// Klotoide

Klotoide::Klotoide(const Point& start, const Point& end, double fromStation, double toStation,
                   double startRadius, double endRadius, double parameter)
    : Element(start, end, fromStation, toStation),
      startRadius_(startRadius),
      endRadius_(endRadius),
      parameter_(parameter)
{
}

// Base class methods built on points or normals, such as GiKoordinat and GiRetning, pass this
// exception on, so callers must be ready for it.
Point Klotoide::GiPunkt(double) const { throw XKlotoide(*this); }
Vector Klotoide::GiNormal(double) const { throw XKlotoide(*this); }

double Klotoide::GiKrumning(double profilnummer) const
{
    double k1 = startRadius_ != 0.0 ? 1.0 / startRadius_ : 0.0;
    double k2 = endRadius_ != 0.0 ? 1.0 / endRadius_ : 0.0;
    // Curvature, not radius, varies linearly with the station. From straight to radius 200 over
    // 100 m, the middle has 0.0025, a radius of 400. Coinciding stations would divide by zero.
    return k1 + (profilnummer - fromStation()) / stationLength() * (k2 - k1);
}

bool Klotoide::FinnProfilnummer(double&, const Point&) const { throw XKlotoide(*this); }

void Klotoide::FinnSkjaeringerMellom(std::vector<Point>&, const PointChain&, std::size_t) const
{
    throw XKlotoide(*this);
}

void Klotoide::Snu()
{
    Element::Snu();
    double r1 = startRadius_;
    // The radii change places and signs: 0 and 200 become -200 and -0.0, which still compares
    // equal to 0 and so stays straight.
    startRadius_ = -endRadius_;
    endRadius_ = -r1;
}

// The tolerance plays no part here, since the length is not compared with the geometry; only a
// degenerate element fails.
bool Klotoide::KontrollerLengde(double) const { return !ErDegenerert(); }

// Overload and override together select the visitor's method for the concrete kind, so a new kind
// needs its own pair and a Visit method in both visitors.
void Klotoide::Aksepter(ConstVisitor& visitor) const { visitor.VisitKlotoide(*this); }
void Klotoide::Aksepter(Visitor& visitor) { visitor.VisitKlotoide(*this); }

}  // namespace hkurv
