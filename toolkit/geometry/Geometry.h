#pragma once
// Lines, circular arcs and parabolas on plane points: value computations on
// doubles, without state or allocation.
//
// Arc sign convention (that of the horizontal alignment's signed radius R): callers
// pass |R| as the radius and R < 0 as `negative`; an arc with R > 0 turns
// clockwise, one with R < 0 counter-clockwise; `large` is set when the arc is
// longer than half the circumference (length > |R|*pi).

#include "toolkit/geometry/LinearAlgebra.h"

#include <stdexcept>
#include <utility>

namespace tkl::geometry {

using linear_algebra::Point;
using linear_algebra::Vector;

// An infinite straight line: a point and a direction of any length.
struct Line {
    class XVertical : public std::runtime_error {
    public:
        XVertical() : std::runtime_error("Vertical line") {}
    };

    Point point;
    Vector direction;

    constexpr Line() = default;
    constexpr Line(const Point& p, const Vector& d) : point(p), direction(d) {}
    // The line through a and b: point a, direction b - a.
    static constexpr Line Through(const Point& a, const Point& b) { return Line(a, b - a); }

    // dy/dx of the direction; XVertical when its x component is 0.
    double Slope() const {
        if (direction.x == 0) throw XVertical();
        return direction.y / direction.x;
    }
    // The line's y at x; XVertical for a vertical line.
    double Y(double x) const {
        const double m = Slope();
        return (point.y - m * point.x) + m * x;
    }
    // The foot of the perpendicular from q; the line's point when the direction is zero.
    Point Project(const Point& q) const {
        const double n = direction.x * direction.x + direction.y * direction.y;
        if (n == 0) return point;
        const double t = ((q.x - point.x) * direction.x + (q.y - point.y) * direction.y) * (1 / n);
        return point + direction * t;
    }
};

// y = a*x^2 + b*x + c, x from the parabola's own origin.
struct Parabola {
    double a = 0;
    double b = 0;
    double c = 0;

    constexpr Parabola() = default;
    constexpr Parabola(double a_, double b_, double c_) : a(a_), b(b_), c(c_) {}

    // The point where the slope is s (a must not be 0).
    Point PointWithSlope(double s) const {
        const double x = (s - b) / (2 * a);
        return Point(x, a * x * x + b * x + c);
    }
};

// Squared distance from q to its foot on the line.
inline double SquaredDistanceToLine(const Line& line, const Point& q) {
    const Point f = line.Project(q);
    return (q.x - f.x) * (q.x - f.x) + (q.y - f.y) * (q.y - f.y);
}

// p + v * (s / |v|).
inline Point PointAlong(const Point& p, const Vector& v, double s) {
    const double k = s / std::sqrt(v.x * v.x + v.y * v.y);
    return Point(p.x + v.x * k, p.y + v.y * k);
}

// (minor, major) arc length of radius |r| from a to b; needs 0 < |b - a| <= 2|r|.
std::pair<double, double> ArcLengths(const Point& a, const Point& b, double r);

// Centre of the circle of radius r (> 0) through a and b on the side the flags select.
Point CircleCentre(const Point& a, const Point& b, double r, bool negative, bool large);

// Centre of the circle through three points (not on one line).
Point CircumCentre(const Point& p1, const Point& p0, const Point& p2);

// p turned about c through s / r, clockwise unless `negative`.
Point ArcPoint(double s, const Point& p, const Point& c, double r, bool negative);

// Signed curvature at x: positive for a sag curve (a > 0), negative for a crest.
double ParabolaCurvature(const Parabola& parabola, double x);

void PrintTo(const Line& line, std::ostream* os);

}  // namespace tkl::geometry
