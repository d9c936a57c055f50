/*
 * Finds places by binary search, which works only while callers of Replace keep x ascending.
 */
#include "ground/map/ProfileLine.h"

#include <algorithm>
#include <iterator>

using tkl::linear_algebra::Point;

void PointProfile::Insert(const Point& p) {
    const auto at = std::lower_bound(points_.begin(), points_.end(), p.x,
                                     [](const Point& q, double x) { return q.x < x; });
    points_.insert(at, p);
}

bool PointProfile::HasX(double x) const {
    const auto at = std::lower_bound(points_.begin(), points_.end(), x,
                                     [](const Point& q, double v) { return q.x < v; });
    // With points at x 1 and 3, asking for 2 stops at 3 and gives false.
    return at != points_.end() && at->x == x;
}

// Needs i below Count(); later points move down one index.
void PointProfile::Erase(std::size_t i) { points_.erase(std::next(points_.begin(), static_cast<std::ptrdiff_t>(i))); }
