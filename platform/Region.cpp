/*
 * Builds areas out of polygons and cuts them to rectangles. A region is just a list of polygons:
 * joining appends to the list, and cutting replaces it with the polygons that survive being
 * clipped against the rectangle's four sides in turn. Shapes with fewer than three points or zero
 * signed area are dropped, both on creation and after a cut. The box and the emptiness test are
 * worked out from the points at each call, so changing the list leaves nothing to update.
 */
#include "platform/Region.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform {

namespace {

// One half-plane step of Sutherland-Hodgman clipping: keeps the part of the
// polygon where inside(p) holds; crossing edges are cut where cut(a, b) says.
Region::Polygon clipEdge(const Region::Polygon& in, const std::function<bool(Point)>& inside,
                         const std::function<Point(Point, Point)>& cut) {
    Region::Polygon out;
    if (in.empty()) return out;
    // Starting from the last vertex makes the closing edge, last to first, the first one tested.
    Point prev = in.back();
    bool prevIn = inside(prev);
    for (const Point& p : in) {
        const bool pIn = inside(p);
        if (pIn) {
            // The entry cut goes in before the point itself, which keeps the vertices in outline
            // order.
            if (!prevIn) out.push_back(cut(prev, p));
            out.push_back(p);
        } else if (prevIn) {
            out.push_back(cut(prev, p));
        }
        prev = p;
        prevIn = pIn;
    }
    return out;
}

// Needs b0 != b1. clipEdge cuts only edges with one end on each side of the border, so the two
// differ. For (0, 0)-(5, 10) and b = 4, t is 0.4 and the result 2.
int lerp(int a0, int a1, int b0, int b1, int b) {
    // The a at which the segment (a0, b0)-(a1, b1) reaches b.
    const double t = static_cast<double>(b - b0) / static_cast<double>(b1 - b0);
    return static_cast<int>(std::lround(a0 + t * (a1 - a0)));
}

// Twice the signed area of a polygon.
long double Areal2(const Region::Polygon& p) {
    long double sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % p.size()];
        // Widened before multiplying, since the product of two coordinates can exceed an int.
        sum += static_cast<long double>(a.x) * b.y - static_cast<long double>(b.x) * a.y;
    }
    return sum;
}

}  // namespace

Region Region::FromPolygon(std::span<const Point> points) {
    Region r;
    if (points.size() < 3) return r;
    Polygon p(points.begin(), points.end());
    if (Areal2(p) != 0) r.polygons_.push_back(std::move(p));
    return r;
}

void Region::Union(const Region& other) {
    polygons_.insert(polygons_.end(), other.polygons_.begin(), other.polygons_.end());
}

void Region::Intersect(const Rect& rect) {
    const int x0 = std::min(rect.left, rect.right), x1 = std::max(rect.left, rect.right);
    const int y0 = std::min(rect.top, rect.bottom), y1 = std::max(rect.top, rect.bottom);
    std::vector<Polygon> kept;
    for (const Polygon& poly : polygons_) {
        Polygon p = poly;
        p = clipEdge(p, [&](Point q) { return q.x >= x0; },
                     [&](Point a, Point b) { return Point{x0, lerp(a.y, b.y, a.x, b.x, x0)}; });
        p = clipEdge(p, [&](Point q) { return q.x <= x1; },
                     [&](Point a, Point b) { return Point{x1, lerp(a.y, b.y, a.x, b.x, x1)}; });
        p = clipEdge(p, [&](Point q) { return q.y >= y0; },
                     [&](Point a, Point b) { return Point{lerp(a.x, b.x, a.y, b.y, y0), y0}; });
        p = clipEdge(p, [&](Point q) { return q.y <= y1; },
                     [&](Point a, Point b) { return Point{lerp(a.x, b.x, a.y, b.y, y1), y1}; });
        // The borders count as inside, so a polygon that only touches the rectangle comes back as
        // points on one line; its zero area drops it here.
        if (p.size() >= 3 && Areal2(p) != 0) kept.push_back(std::move(p));
    }
    polygons_ = std::move(kept);
}

Rect Region::GetBox() const {
    bool first = true;
    Rect box;
    for (const Polygon& poly : polygons_) {
        for (const Point& p : poly) {
            // The box starts at the first point, because growing it from a zero rectangle would
            // always take in the origin.
            if (first) {
                box = Rect{p.x, p.y, p.x, p.y};
                first = false;
            } else {
                box.left = std::min(box.left, p.x);
                box.right = std::max(box.right, p.x);
                box.top = std::min(box.top, p.y);
                box.bottom = std::max(box.bottom, p.y);
            }
        }
    }
    return box;
}

bool Region::IsEmpty() const {
    const Rect box = GetBox();
    return !(box.left < box.right && box.top < box.bottom);
}

}  // namespace platform
