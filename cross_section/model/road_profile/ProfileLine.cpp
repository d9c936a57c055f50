/*
 * Intersects infinite lines in parameter form and trims a profile line to an offset range,
 * interpolating new end points.
 */
#include "cross_section/model/road_profile/ProfileLine.h"

#include <algorithm>
#include <cmath>

using Point = ProfileLine::Point;
using Vector = ProfileLine::Vector;

std::optional<std::pair<double, double>> SkjaerLinjer(const Point& p, const Vector& u, const Point& q,
                                                       const Vector& v) {
    const double det = u.x * v.y - u.y * v.x;
    const double scale = std::hypot(u.x, u.y) * std::hypot(v.x, v.y);
    // Scaling by both lengths makes the parallel test independent of vector size.
    if (scale == 0 || std::fabs(det) <= 1e-14 * scale) return std::nullopt;
    const double wx = q.x - p.x;
    const double wy = q.y - p.y;
    // For p (0,0), u (1,0), q (2,-1), v (0,1): det 1, s 2, t 1, meeting at (2,0).
    const double s = (wx * v.y - wy * v.x) / det;
    const double t = (wx * u.y - wy * u.x) / det;
    return std::make_pair(s, t);
}

void ProfileLine::Kutt(double lo, double hi) {
    if (ErTom()) return;
    std::vector<Point> v = GiPunkter();
    auto settInn = [&](double x) {
        if (!(v.front().x < x && x < v.back().x)) return;
        if (HarPunkt(Point(x, 0.0))) return;
        const double y = GiHoeyde(x);
        auto pos = std::upper_bound(v.begin(), v.end(), x, [](double a, const Point& p) { return a < p.x; });
        v.insert(pos, Point(x, y));
    };
    // Both cuts are inserted before erasing, with heights read from the still unchanged line.
    settInn(lo);
    settInn(hi);
    std::erase_if(v, [&](const Point& p) { return p.x < lo || p.x > hi; });
    SettPunkter(std::move(v));
}
