/*
 * Computes circle, arc and parabola quantities in the plane and prints geometric values as text.
 * The functions share no state: a centre from CircleCentre can go to ArcPoint with the same radius
 * and `negative` flag, and a length within the ArcLengths results then gives a position along the
 * arc. With y upwards, `negative` means counterclockwise in both.
 */
#include "toolkit/geometry/Geometry.h"

#include <cmath>
#include <ostream>

namespace tkl::linear_algebra {

void PrintTo(const Vector& v, std::ostream* os) { *os << "Vector(" << v.x << ", " << v.y << ")"; }
void PrintTo(const Point& p, std::ostream* os) { *os << "Point(" << p.x << ", " << p.y << ")"; }
void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "Vector3(" << v.x << ", " << v.y << ", " << v.z << ")";
}
void PrintTo(const Point3& p, std::ostream* os) {
    *os << "Point3(" << p.x << ", " << p.y << ", " << p.z << ")";
}

}  // namespace tkl::linear_algebra

namespace tkl::geometry {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
// A chord computed as exactly the diameter may come out a hair longer; that is
// still a half circle, not a point outside the circle.
constexpr double kRounding = 1e-12;

}  // namespace

std::pair<double, double> ArcLengths(const Point& a, const Point& b, double r) {
    const double chord = Length(b - a);
    const double rho = std::fabs(r);
    // Half the arc's angle is asin(ratio), hence pi - 2 * acos(ratio) below; a ratio clearly above
    // 1 yields NaN lengths.
    double ratio = chord / (2 * rho);
    if (ratio > 1 && ratio < 1 + kRounding) ratio = 1;
    const double theta = std::acos(ratio);
    const double minor = (kPi - 2 * theta) * rho;
    return {minor, kTwoPi * rho - minor};
}

Point CircleCentre(const Point& a, const Point& b, double r, bool negative, bool large) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    double q = r * r / (dx * dx + dy * dy) - 0.25;
    if (q < 0 && q > -kRounding) q = 0;
    double h = std::sqrt(q);
    // The sign picks the side of the chord: from (1, 0) to (0, 1) with r = 1, h is 0.5, and equal
    // flags give centre (1, 1), differing ones (0, 0).
    if (negative == large) h = -h;
    return Point(a.x - 0.5 * dx + h * dy, a.y - 0.5 * dy - h * dx);
}

Point CircumCentre(const Point& p1, const Point& p0, const Point& p2) {
    const Vector u = p1 - p0;
    const Vector v = p2 - p0;
    const double B = u.x * u.x + u.y * u.y;
    const double C = -(v.x * v.x + v.y * v.y);
    // The divisor is a cross product, zero for collinear points, which have no finite centre.
    const double k = 0.5 / (v.x * u.y - v.y * u.x);
    return Point(p0.x + (-u.y * C - v.y * B) * k, p0.y + (v.x * B + u.x * C) * k);
}

Point ArcPoint(double s, const Point& p, const Point& c, double r, bool negative) {
    const double phi = negative ? s / r : -s / r;
    const Vector d = p - c;
    const double cs = std::cos(phi);
    const double sn = std::sin(phi);
    return Point(c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs);
}

// The result is signed like `a`; at the vertex the slope m is 0 and it equals 2a.
double ParabolaCurvature(const Parabola& parabola, double x) {
    const double m = 2 * parabola.a * x + parabola.b;
    return 2 * parabola.a / std::pow(1 + m * m, 1.5);
}

void PrintTo(const Line& line, std::ostream* os) {
    *os << "Line(";
    PrintTo(line.point, os);
    *os << ", ";
    PrintTo(line.direction, os);
    *os << ")";
}

}  // namespace tkl::geometry
