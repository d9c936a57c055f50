#pragma once
// A line across a cross-section: points (offset, height) in offset order, so that the
// line is a function of the offset (vertical faces are 1e-4 wide). Heights are found
// by a binary search, never by a walk from the first point, so a query costs the same
// on a line of 5 points and one of 5,000.
//
// The road profile fills its boundary lines, formation level and construction line
// with it, and the cross-section hands it its measured ground surfaces.

#include "toolkit/geometry/Geometry.h"

#include <optional>
#include <vector>

class ProfileLine {
public:
    using Point = tkl::geometry::Point;
    using Vector = tkl::geometry::Vector;

    ProfileLine() = default;
    explicit ProfileLine(std::vector<Point> punkter) : punkter_(std::move(punkter)) {}

    bool ErTom() const { return punkter_.empty(); }
    std::size_t GiAntall() const { return punkter_.size(); }
    const std::vector<Point>& GiPunkter() const { return punkter_; }
    std::vector<Point>& Punkter() { return punkter_; }
    void Toem() { punkter_.clear(); }
    void LeggTil(const Point& p) { punkter_.push_back(p); }

    double GiMinX() const { return punkter_.front().x; }
    double GiMaxX() const { return punkter_.back().x; }
    // Whether min <= x <= max.
    bool Dekker(double x) const { return !punkter_.empty() && GiMinX() <= x && x <= GiMaxX(); }

    // The height at offset x: at a stored offset the first point with it, between two
    // points linear, beyond the ends along the end segments (a single point gives its
    // height everywhere). A vertical end segment that must be extended throws the
    // toolkit's vertical-line error. An empty line throws std::logic_error.
    double GiHoeyde(double x) const;

    // The first point where the half-line from s in direction dir meets the line,
    // searched from the segment under s outwards in the direction's offset sense;
    // none when it does not meet it within the line's offset range.
    std::optional<Point> GiSkjaeringspunkt(const Point& s, const Vector& dir) const;

    // The (min, max) height over [a, b] (the ends and the points between); the line
    // must cover some of it, otherwise (max double, -max double).
    std::pair<double, double> GiUtstrekningY(double a, double b) const;

    // Keeps only what lies in [lo, hi]: a point is added at lo and hi where they lie
    // strictly inside the offset range and no point has that offset.
    void Kutt(double lo, double hi);

private:
    std::vector<Point> punkter_;
};

// Intersection of two infinite lines p + s*u and q + t*v: the parameters (s, t), none
// when they are parallel.
std::optional<std::pair<double, double>> SkjaerLinjer(const tkl::geometry::Point& p,
                                                       const tkl::geometry::Vector& u,
                                                       const tkl::geometry::Point& q,
                                                       const tkl::geometry::Vector& v);
