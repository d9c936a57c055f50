/*
 * Decides where lines cross by the sides their points and directions lie on. CrossingWithLine
 * classifies signed distances through SegmentMeeting and then computes the point, while
 * CrossesAtJoint finds the map line's directions at a joint and compares them with the centre
 * line's in CrossesAt. Segment i runs from point i - 1, so i must be at least 1.
 */
#include "core/numformat/Crossing.h"

#include "core/numformat/SamePoint.h"

#include <cmath>

using tkl::linear_algebra::Dot;
using tkl::linear_algebra::Length;
using tkl::linear_algebra::Point;
using tkl::linear_algebra::Vector;

namespace {

constexpr double kTwoPi = 6.283185307179586;
double Cross(const Vector& a, const Vector& b) { return a.x * b.y - a.y * b.x; }
bool Zero(const Vector& v) { return v.x == 0.0 && v.y == 0.0; }

// The angle turned counter-clockwise from `from` to `to`, in [0, 2 pi).
double Turn(const Vector& from, const Vector& to) {
    // atan2 gives a signed angle: from (1,0) to (0,-1) it is -pi/2, which becomes 3pi/2.
    double a = std::atan2(Cross(from, to), Dot(from, to));
    if (a < 0.0) a += kTwoPi;
    return a;
}

// The side of direction r against a line through the point that comes in from `in`
// and leaves along `out`: +1 when r lies counter-clockwise from `out` before `in`, -1
// beyond it, 0 along either.
int SideOfDirection(const Vector& in, const Vector& out, const Vector& r) {
    // With `out` (1,0), `in` (-1,0) and r (0,1), toR is pi/2 and toIn is pi, giving +1.
    const double toR = Turn(out, r);
    const double toIn = Turn(out, in);
    if (toR == 0.0 || toR == toIn) return 0;
    return toR < toIn ? 1 : -1;
}

}  // namespace

int SideOf(double signedDistance) {
    // The negated test catches NaN, which fails every comparison. A distance of exactly 0.001 is
    // already off the line.
    if (!(std::fabs(signedDistance) >= kStasjonToleranse)) return 0;
    return signedDistance < 0.0 ? -1 : 1;
}

std::optional<Point> CrossingWithLine(const PointChain& chain, std::size_t i, const Point& p, const Vector& t) {
    const double length = Length(t);
    if (!(length > 0.0) || !std::isfinite(length)) return std::nullopt;
    // The unit length makes Cross(u, x - p) a true distance, which SideOf needs for its tolerance.
    const Vector u = t / length;
    const Meeting meeting = SegmentMeeting(chain, i, [&](const Point& x) { return SideOf(Cross(u, x - p)); });
    if (meeting == Meeting::None) return std::nullopt;
    const Point a = chain.At(i - 1);
    const Point b = chain.At(i);
    if (meeting == Meeting::Inside) {
        const Vector d = b - a;
        // The ends lie on opposite sides, so the divisor is not zero. With p (0,0), u (1,0), a
        // (0,-1) and b (2,3) the fraction is 1/4, giving (0.5,0).
        return a + d * (Cross(u, p - a) / Cross(u, d));
    }
    const Point v = meeting == Meeting::AtStart ? a : b;
    return p + u * Dot(v - p, u);
}

bool CrossesAt(const Vector& in, const Vector& out, const Vector& otherIn, const Vector& otherOut) {
    if ((Zero(in) && Zero(out)) || (Zero(otherIn) && Zero(otherOut))) return false;
    const Vector i = Zero(in) ? -out : in;
    const Vector o = Zero(out) ? -in : out;
    const Vector oi = Zero(otherIn) ? -otherOut : otherIn;
    const Vector oo = Zero(otherOut) ? -otherIn : otherOut;
    // The product is negative only for +1 against -1; a 0 from either direction means no crossing.
    return SideOfDirection(oi, oo, i) * SideOfDirection(oi, oo, o) < 0;
}

bool NearSegment(const Point& p, const PointChain& chain, std::size_t i) {
    const Point a = chain.At(i - 1);
    const Point b = chain.At(i);
    const Vector d = b - a;
    const double n = Dot(d, d);
    // A segment without length is tested as its start point.
    double t = n > 0.0 ? Dot(p - a, d) / n : 0.0;
    t = t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
    return SamePoint(p, a + d * t);
}

bool CrossesAtJoint(const Point& p, const Vector& in, const Vector& out, const PointChain& chain, std::size_t i) {
    if (!NearSegment(p, chain, i)) return false;
    const Point a = chain.At(i - 1);
    const Point b = chain.At(i);
    Vector mapIn = a - p;
    Vector mapOut = b - p;
    // The end is tested first, so a segment short enough to have p at both ends counts it as its
    // end. At the chain's last point the zero vector makes CrossesAt continue straight.
    if (SamePoint(p, b)) {
        mapIn = a - b;
        mapOut = i + 1 < chain.Count() ? chain.At(i + 1) - b : Vector{};
    } else if (SamePoint(p, a)) {
        if (i > 1) return false;  // the segment before has it at its end
        mapIn = Vector{};
        mapOut = b - a;
    }
    return CrossesAt(in, out, mapIn, mapOut);
}
