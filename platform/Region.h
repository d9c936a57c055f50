#pragma once
// Region: an area of a device context, in its logical units, built from polygons
// as GDI regions are: a polygon region (alternate fill), the union of regions and
// the intersection with a rectangle. It is kept as its polygons, each already cut
// to the rectangles it was intersected with, so that its bounding box is exact and
// a DC can paint it in one go.

#include "platform/DCTypes.h"

#include <span>
#include <vector>

namespace platform {

class Region {
public:
    using Polygon = std::vector<Point>;

    // The empty region.
    Region() = default;
    // The inside of a polygon by the alternate (even-odd) rule. Fewer than three
    // points, or a polygon that encloses no area (its signed area is 0, as when it
    // runs back along its own path), give the empty region; so would a figure of
    // eight whose two loops are exactly equal, a case no drawer makes.
    static Region FromPolygon(std::span<const Point> points);

    // This region joined with another (the overlap is inside once).
    void Union(const Region& other);
    // What of this region lies inside the rectangle (corners in any order).
    void Intersect(const Rect& rect);

    // The smallest rectangle holding the region, normalised: left <= right and
    // top <= bottom (top is the smaller y). All zero for an empty region.
    Rect GetBox() const;
    // Whether the region covers no area: its box has no width or no height.
    bool IsEmpty() const;

    // Each polygon is filled by the alternate rule; the region is their union.
    const std::vector<Polygon>& Polygons() const { return polygons_; }

private:
    std::vector<Polygon> polygons_;
};

}  // namespace platform
