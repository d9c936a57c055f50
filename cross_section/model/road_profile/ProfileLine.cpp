#include "cross_section/model/road_profile/ProfileLine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

using tkl::geometry::Line;
using Point = ProfileLine::Point;
using Vector = ProfileLine::Vector;

namespace {

double Interpoler(const Point& a, const Point& b, double x) {
    if (b.x == a.x) throw Line::XVertical();
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

}  // namespace

double ProfileLine::GiHoeyde(double x) const {
    if (punkter_.empty()) throw std::logic_error("ProfileLine::GiHoeyde: empty line");
    if (punkter_.size() == 1) return punkter_.front().y;
    // The first point (from the second on) whose offset is not below x, clamped to the
    // last point; its left neighbour closes the segment.
    auto it = std::lower_bound(punkter_.begin() + 1, punkter_.end(), x,
                               [](const Point& p, double v) { return p.x < v; });
    if (it == punkter_.end()) --it;
    if (it->x == x) return it->y;
    // A point at x earlier than `it` (only the first point can be): its stored height.
    if (punkter_.front().x == x) return punkter_.front().y;
    return Interpoler(*(it - 1), *it, x);
}

std::optional<std::pair<double, double>> SkjaerLinjer(const Point& p, const Vector& u, const Point& q,
                                                       const Vector& v) {
    const double det = u.x * v.y - u.y * v.x;
    const double scale = std::hypot(u.x, u.y) * std::hypot(v.x, v.y);
    if (scale == 0 || std::fabs(det) <= 1e-14 * scale) return std::nullopt;
    const double wx = q.x - p.x;
    const double wy = q.y - p.y;
    const double s = (wx * v.y - wy * v.x) / det;
    const double t = (wx * u.y - wy * u.x) / det;
    return std::make_pair(s, t);
}

std::optional<Point> ProfileLine::GiSkjaeringspunkt(const Point& s, const Vector& dir) const {
    const std::size_t n = punkter_.size();
    if (n < 2) return std::nullopt;
    auto test = [&](std::size_t i) -> std::optional<Point> {
        const Point& a = punkter_[i - 1];
        const Point& b = punkter_[i];
        const auto st = SkjaerLinjer(s, dir, a, b - a);
        if (!st) return std::nullopt;
        const auto [ts, tu] = *st;
        if (ts < -1e-12 || tu < -1e-12 || tu > 1 + 1e-12) return std::nullopt;
        return Point(a.x + (b.x - a.x) * std::clamp(tu, 0.0, 1.0), a.y + (b.y - a.y) * std::clamp(tu, 0.0, 1.0));
    };
    // The segment under s: its right end is the first point from the second on whose
    // offset is not below s.x, clamped to the last.
    auto it = std::lower_bound(punkter_.begin() + 1, punkter_.end(), s.x,
                               [](const Point& p, double v) { return p.x < v; });
    std::size_t start = static_cast<std::size_t>(it - punkter_.begin());
    if (start >= n) start = n - 1;
    if (dir.x > 0) {
        for (std::size_t i = start; i < n; ++i)
            if (auto p = test(i)) return p;
    } else {
        for (std::size_t i = start + 1; i-- > 1;)
            if (auto p = test(i)) return p;
    }
    return std::nullopt;
}

std::pair<double, double> ProfileLine::GiUtstrekningY(double a, double b) const {
    double lo = std::numeric_limits<double>::max();
    double hi = -std::numeric_limits<double>::max();
    if (punkter_.empty()) return {lo, hi};
    if (a > b) std::swap(a, b);
    auto ta = [&](double y) {
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    };
    if (GiMinX() < a && a < GiMaxX()) ta(GiHoeyde(a));
    if (GiMinX() < b && b < GiMaxX()) ta(GiHoeyde(b));
    for (const Point& p : punkter_)
        if (a <= p.x && p.x <= b) ta(p.y);
    return {lo, hi};
}

void ProfileLine::Kutt(double lo, double hi) {
    if (punkter_.empty()) return;
    auto settInn = [&](double x) {
        if (!(GiMinX() < x && x < GiMaxX())) return;
        for (const Point& p : punkter_)
            if (p.x == x) return;
        const double y = GiHoeyde(x);
        auto pos = std::upper_bound(punkter_.begin(), punkter_.end(), x,
                                    [](double v, const Point& p) { return v < p.x; });
        punkter_.insert(pos, Point(x, y));
    };
    settInn(lo);
    settInn(hi);
    std::erase_if(punkter_, [&](const Point& p) { return p.x < lo || p.x > hi; });
}
