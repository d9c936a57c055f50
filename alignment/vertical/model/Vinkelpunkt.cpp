/*
 * A vertical alignment point is held as a station, a height and the radius of the parabola that
 * rounds the change of grade there. The points form a doubly linked chain and take their grades
 * from their neighbours, so moving or relinking one also marks the neighbours' results as
 * outdated. Queries for height, curvature and length go through Beregn(), which leads to
 * BeregnKurve() for the curve itself. The validity check reaches two points each way and returns
 * the broken rule as Norwegian text, empty when none is broken.
 */
#include "alignment/vertical/model/Vinkelpunkt.h"

#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "core/persistent_geometry/PersistentVektor.h"
#include "core/psl/RoadRange.h"
#include "toolkit/util/NumberText.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

using tkl::geometry::Line;
using tkl::linear_algebra::Point;

Vinkelpunkt::Vinkelpunkt(const Point& punkt, double radius) : Point(punkt), radius_(radius) {}

// Only the values are copied, not the links: two VPIs cannot hold the same place in the chain.
Vinkelpunkt::Vinkelpunkt(const Vinkelpunkt& other)
    : Persistent::Class(), Beregning(), Point(other.x, other.y), radius_(other.radius_) {}

// The target keeps its own place in the chain, and its neighbours are marked because their grades
// depend on this point.
Vinkelpunkt& Vinkelpunkt::operator=(const Vinkelpunkt& other) {
    if (this != &other) {
        radius_ = other.radius_;
        x = other.x;
        y = other.y;
        UgyldigMedNaboer();
    }
    return *this;
}

// Unlinking joins the two neighbours, so neither is left pointing at a destroyed VPI.
Vinkelpunkt::~Vinkelpunkt() { KobleFra(); }

bool Vinkelpunkt::operator==(const Vinkelpunkt& other) const {
    return x == other.x && y == other.y && radius_ == other.radius_;
}

void Vinkelpunkt::SettRadius(double radius) {
    radius_ = radius;
    // The neighbours' curves depend on this point but not on its radius, so their results still
    // hold.
    Ugyldig();
}

void Vinkelpunkt::SettPunkt(const Point& punkt) {
    x = punkt.x;
    y = punkt.y;
    UgyldigMedNaboer();
}

// Marks this VPI alone. It suits a shift of the whole chain by the same dh, which leaves the
// grades unchanged and marks each VPI in turn.
void Vinkelpunkt::ForskyvHoeyde(double dh) {
    y += dh;
    Ugyldig();
}

void Vinkelpunkt::Ugyldig() { SettResultat(false); }

void Vinkelpunkt::UgyldigMedNaboer() {
    Ugyldig();
    if (forrige_) forrige_->Ugyldig();
    if (neste_) neste_->Ugyldig();
}

// --- the chain -------------------------------------------------------------------

void Vinkelpunkt::KobleFra() {
    // A VPI outside the chain keeps its result.
    if (!forrige_ && !neste_) return;
    if (forrige_) {
        forrige_->neste_ = neste_;
        forrige_->Ugyldig();
    }
    if (neste_) {
        neste_->forrige_ = forrige_;
        neste_->Ugyldig();
    }
    forrige_ = nullptr;
    neste_ = nullptr;
    Ugyldig();
}

void Vinkelpunkt::KobleEtter(Vinkelpunkt* v) {
    // Must come first: if v is already the previous VPI, v->neste_ would still name this one and
    // the VPI would be linked to itself. With null v the VPI ends up alone.
    KobleFra();
    forrige_ = v;
    if (v) {
        neste_ = v->neste_;
        v->neste_ = this;
        if (neste_) neste_->forrige_ = this;
    }
    UgyldigMedNaboer();
}

void Vinkelpunkt::KobleFoer(Vinkelpunkt* v) {
    KobleFra();
    neste_ = v;
    if (v) {
        forrige_ = v->forrige_;
        v->forrige_ = this;
        if (forrige_) forrige_->neste_ = this;
    }
    UgyldigMedNaboer();
}

// --- the curve ---------------------------------------------------------------------

double Vinkelpunkt::Inn() const { return Line::Through(*forrige_, *this).Slope(); }

// A ratio, not per mille: 0.05 is 50 per mille. Neither Inn() nor Ut() tests its neighbour
// pointer, so callers check first.
double Vinkelpunkt::Ut() const { return Line::Through(*this, *neste_).Slope(); }

bool Vinkelpunkt::UtfoerBeregning() {
    // These defaults describe a curve of zero length at the VPI, and they stand whenever
    // BeregnKurve() returns early.
    parabel_ = tkl::geometry::Parabola();
    kurvestart_ = *this;
    kurveslutt_ = *this;
    // The first and the last VPI never have a curve.
    if (!forrige_ || !neste_) return true;
    BeregnKurve();
    return true;
}

void Vinkelpunkt::BeregnKurve() {
    if (x == forrige_->x || x == neste_->x) throw Line::XVertical();
    const double gInn = Inn();
    const double gUt = Ut();
    // Too small a radius or too small a change of grade leaves the VPI without a curve. It also
    // keeps a zero radius out of the division below.
    if (radius_ < kMinRadius || std::fabs(gInn - gUt) < kMinGradientendring) return;
    // Negative over a crest, positive in a sag. The parabola has its origin at the curve start,
    // where its slope is gInn.
    const double a = gInn > gUt ? -1.0 / (2.0 * radius_) : 1.0 / (2.0 * radius_);
    parabel_ = tkl::geometry::Parabola(a, gInn, 0.0);
    // The length is radius times change of grade: grades 0.02 and -0.03 with radius 1000 give a =
    // -0.0005 and length 50. The tangents of a parabola meet midway between its ends, so a VPI at
    // station 100 has its curve from 75 to 125.
    const double lengde = parabel_.PointWithSlope(gUt).x;
    const double halv = 0.5 * lengde;
    const double s0 = x - halv;
    const double s1 = x + halv;
    kurvestart_ = Point(s0, forrige_->y + gInn * (s0 - forrige_->x));
    kurveslutt_ = Point(s1, y + gUt * (s1 - x));
}

// Falls back to the VPI itself when the calculation fails, so a caller cannot tell that from a VPI
// without a curve.
Point Vinkelpunkt::GiKurvestart() { return Beregn() ? kurvestart_ : Point(*this); }

Point Vinkelpunkt::GiKurveslutt() { return Beregn() ? kurveslutt_ : Point(*this); }

double Vinkelpunkt::GiHoeyde(double profilnummer) {
    // A curve that cannot be computed has no elevation; answering 0 would put the road
    // at sea level without a word.
    if (!Beregn()) throw Beregning::XOK("Vinkelpunkt::GiHoeyde");
    if (forrige_ && neste_) {
        if (profilnummer <= kurvestart_.x) return Line::Through(*forrige_, *this).Y(profilnummer);
        if (profilnummer < kurveslutt_.x) {
            const double t = profilnummer - kurvestart_.x;
            // Continuing the example with VPI height 10: the curve starts at 9.5, and at station
            // 100 t is 25, giving 9.5 + 0.5 - 0.3125 = 9.6875.
            return parabel_.a * t * t + parabel_.b * t + parabel_.c + kurvestart_.y;
        }
        return Line::Through(*this, *neste_).Y(profilnummer);
    }
    // An end VPI has one tangent, which is extended past it in both directions; a lone VPI gives a
    // level line.
    if (forrige_) return Line::Through(*forrige_, *this).Y(profilnummer);
    if (neste_) return Line::Through(*this, *neste_).Y(profilnummer);
    return y;
}

double Vinkelpunkt::GiKrumning(double profilnummer) {
    if (!Beregn() || !forrige_ || !neste_) return 0.0;
    // The start belongs to the curve and the end does not, so a curve of zero length has no
    // station inside it.
    if (profilnummer < kurvestart_.x || profilnummer >= kurveslutt_.x) return 0.0;
    return tkl::geometry::ParabolaCurvature(parabel_, profilnummer - kurvestart_.x);
}

// Sums the tangent before the curve, the curve and the tangent after it, each clipped to fra..til.
// With the curve from 75 to 125, the range 50 to 100 gives one chord from 50 to 75 and ten curve
// steps of 2.5. Expects fra <= til, since chord lengths carry no sign.
double Vinkelpunkt::GiSkraalengde(double fra, double til) {
    const double s = GiKurvestart().x;
    const double e = GiKurveslutt().x;
    auto korde = [this](double a, double b) {
        return std::hypot(b - a, GiHoeyde(b) - GiHoeyde(a));
    };
    double sum = 0.0;
    if (s > fra) sum += korde(fra, std::min(s, til));
    if (e > fra && til > s) {
        const double a = std::max(s, fra);
        const double b = std::min(e, til);
        const double steg = (b - a) / 10.0;
        double forrigeX = a;
        double forrigeY = GiHoeyde(a);
        for (int k = 1; k <= 10; ++k) {
            // The last step uses b itself, so rounding in a + k * steg cannot leave a gap before
            // the next part.
            const double xk = k == 10 ? b : a + k * steg;
            const double yk = GiHoeyde(xk);
            sum += std::hypot(xk - forrigeX, yk - forrigeY);
            forrigeX = xk;
            forrigeY = yk;
        }
    }
    if (til > e) {
        const double a = std::max(e, fra);
        const double ya = fra <= e ? GiKurveslutt().y : GiHoeyde(a);
        sum += std::hypot(til - a, GiHoeyde(til) - ya);
    }
    return sum;
}

double Vinkelpunkt::GiStigning() const {
    if (neste_) return Ut();
    if (forrige_) return Inn();
    return 0.0;
}

// Tests for a rising grade, not for a lowest point: 0.01 followed by 0.03 also answers true.
bool Vinkelpunkt::ErLavbrekk() const {
    if (!forrige_ || !neste_) return false;
    return Ut() > Inn();
}

double Vinkelpunkt::RadiusFraPilhoeyde(double e) const {
    if (!forrige_ || !neste_) throw Beregning::XError("Vinkelpunkt::RadiusFraPilhoeyde: Mangler nabopunkt");
    const double dg = Ut() - Inn();
    if (dg == 0.0) throw Beregning::XError("Vinkelpunkt::RadiusFraPilhoeyde: Ingen stigningsendring");
    // Inverts e = R * dg * dg / 8, the vertical distance from VPI to curve: 0.3125 with dg = -0.05
    // gives 1000. The sign of the result follows e.
    return 8.0 * e / (dg * dg);
}

double Vinkelpunkt::RadiusFraKurvepunkt(double t) const {
    if (!forrige_ || !neste_) throw Beregning::XError("Vinkelpunkt::RadiusFraKurvepunkt: Mangler nabopunkt");
    const double dg = Ut() - Inn();
    if (dg == 0.0) throw Beregning::XError("Vinkelpunkt::RadiusFraKurvepunkt: Ingen stigningsendring");
    // t may be the station of either curve end, since the absolute value drops the side: t = 75, x
    // = 100 and dg = -0.05 give 1000.
    return std::fabs(2.0 * (t - x) / dg);
}

// --- validity ------------------------------------------------------------------------

namespace {

std::string Tall(double verdi) { return PSL::RoadValueText(PSL::RoadQuantity::Grade, verdi); }

// A gradient in per mille, as the VPI table and the tangent dialog show it.
std::string Promille(double stigning) { return tkl::FormatNumber(stigning * 1000.0, 1, false) + " \x89"; }

// "stigningen mot neste vinkelpunkt blir 262893.4 ‰, brattere enn 100000 ‰"
std::string ForBratt(const char* mot, double stigning) {
    return std::string("stigningen ") + mot + " blir " + Promille(stigning) + ", brattere enn " +
           Promille(Vinkelpunkt::kMaksStigning);
}

}  // namespace

// Zero passes, as a VPI without a curve; so does NaN, which Feil() catches by its finiteness test.
bool Vinkelpunkt::ErNegativRadius(double radius) { return radius < 0; }

std::string Vinkelpunkt::Feil() {
    // A value that is no number is refused where a large one would be: infinity or
    // NaN compares false with every limit below and would pass them all.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius_)) return "verdiene er ikke tall";
    if (ErNegativRadius(radius_)) return "radien " + Tall(radius_) + " er negativ";
    const char* kOverlapp = " g\xE5r inn i ";
    // The tangents first: a tangent too steep makes the curves on it long enough to
    // run into each other too, and the grade is the cause to name, whichever
    // neighbours the VPI has when it is checked (typed among all of them, or read
    // from a file with those before it only).
    if (forrige_ && std::fabs(Inn()) > kMaksStigning) return ForBratt("fra forrige vinkelpunkt", Inn());
    if (neste_ && std::fabs(Ut()) > kMaksStigning) return ForBratt("mot neste vinkelpunkt", Ut());
    if (forrige_) {
        // Curves that merely touch are refused too. Without curves both stations are the VPIs'
        // own, so this also keeps the stations rising along the chain.
        if (forrige_->GiKurveslutt().x >= GiKurvestart().x)
            return std::string("kurven") + kOverlapp + "kurven til forrige vinkelpunkt";
        // This VPI sets the grade leaving the previous one and so the length of that curve, which
        // may grow backwards into the one before it.
        if (Vinkelpunkt* foer = forrige_->forrige_) {
            if (foer->GiKurveslutt().x >= forrige_->GiKurvestart().x)
                return std::string("kurven til forrige vinkelpunkt") + kOverlapp + "kurven til vinkelpunktet foran";
        }
    }
    if (neste_) {
        if (GiKurveslutt().x >= neste_->GiKurvestart().x)
            return std::string("kurven") + kOverlapp + "kurven til neste vinkelpunkt";
        if (Vinkelpunkt* etter = neste_->neste_) {
            if (neste_->GiKurveslutt().x >= etter->GiKurvestart().x)
                return std::string("kurven til neste vinkelpunkt") + kOverlapp + "kurven til vinkelpunktet etter";
        }
    }
    return std::string();
}

bool Vinkelpunkt::ErGyldig() { return Feil().empty(); }

// Tries a copy of the candidate in this VPI's place and then restores the chain. The links change
// during the check and the neighbours are marked outdated, even when the candidate is refused.
std::string Vinkelpunkt::FeilSomErstatning(const Vinkelpunkt& kandidat) {
    if (ErNegativRadius(kandidat.radius_)) return "radien " + Tall(kandidat.radius_) + " er negativ";
    Vinkelpunkt* const p = forrige_;
    Vinkelpunkt* const n = neste_;
    KobleFra();
    Vinkelpunkt k(kandidat);
    // KobleFra() has joined p and n, so linking after p also picks up n; n is needed only when
    // there is no p. With neither, the VPI stays alone.
    auto kobleInn = [p, n](Vinkelpunkt& v) {
        if (p)
            v.KobleEtter(p);
        else if (n)
            v.KobleFoer(n);
    };
    kobleInn(k);
    std::string feil;
    try {
        // An exception becomes a refusal text here; if it escaped, this VPI would stay out of the
        // chain.
        feil = k.Feil();
    } catch (const std::exception& e) {
        feil = e.what();
        if (feil.empty()) feil = "kurven kan ikke beregnes";
    }
    // The copy leaves first, so that this VPI returns directly between p and n.
    k.KobleFra();
    kobleInn(*this);
    return feil;
}

bool Vinkelpunkt::ErGyldigErstatning(const Vinkelpunkt& kandidat) { return FeilSomErstatning(kandidat).empty(); }

// --- stored form ---------------------------------------------------------------------

void Vinkelpunkt::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    // Read() expects the same order: the point, then the radius.
    PersistentVektor::SkrivVerdi(out, Point(x, y));
    out << radius_;
    out.EndObject(header);
}

void Vinkelpunkt::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    tkl::linear_algebra::Vector punkt;
    double radius = 0.0;
    PersistentVektor::LesVerdi(in, punkt);
    // The station keys the VPI among the others. The height fixes the grades of the
    // tangents to both neighbours: at the end of its range it would tilt them, past
    // what a tangent may be. The radius is its own curve's alone.
    PSL::CheckReadRoadValue(in, PSL::RoadQuantity::Station, punkt.x, PSL::RoadValueRole::RowKey);
    PSL::CheckReadRoadValue(in, PSL::RoadQuantity::Height, punkt.y, PSL::RoadValueRole::Geometry);
    radius = PSL::ReadRoadValue(in, PSL::RoadQuantity::Radius, PSL::RoadValueRole::Alone);
    in.EndObject(header);
    // The members are set only after the whole object has been read and checked, so a read that
    // throws leaves the VPI as it was.
    x = punkt.x;
    y = punkt.y;
    radius_ = radius;
    UgyldigMedNaboer();
}
