#pragma once
// The lines a road profile computes across its cross-section (the pavement boundary
// lines, the formation level, the construction line): boundary polylines
// (Skillelinje) that the profile fills in offset order and cuts at the break. Heights
// come from the polyline's binary search, never from a walk from the first point.

#include "ground/boundaries/Skillelinje.h"
#include "toolkit/geometry/Geometry.h"

#include <optional>
#include <utility>
#include <vector>

class ProfileLine : public Skillelinje {
public:
    using Point = tkl::geometry::Point;
    using Vector = tkl::geometry::Vector;

    ProfileLine() = default;
    explicit ProfileLine(std::vector<Point> punkter) { SettPunkter(std::move(punkter)); }

    bool ErTom() const { return GiPunkter().empty(); }
    std::size_t GiAntall() const { return GiPunkter().size(); }
    // Replaces the points (given in offset order).
    void SettAlle(std::vector<Point> punkter) { SettPunkter(std::move(punkter)); }
    void LeggTil(const Point& p) { TilfoeyPunkt(p); }

    // Whether the line has points and min <= x <= max.
    bool Dekker(double x) const { return !ErTom() && GiMinX() <= x && x <= GiMaxX(); }

    using Skillelinje::GiSkjaeringspunkt;
    // Where the half-line from s in direction dir meets the line; none when it does not.
    std::optional<Point> GiSkjaeringspunkt(const Point& s, const Vector& dir) const {
        const Intersection i = GiSkjaeringspunkt(tkl::geometry::Line(s, dir));
        if (!i.funnet) return std::nullopt;
        return Point(i.x, i.y);
    }

    // Keeps only what lies in [lo, hi]: a point is added at lo and hi where they lie
    // strictly inside the offset range and no point has that offset.
    void Kutt(double lo, double hi);
};

// Intersection of two infinite lines p + s*u and q + t*v: the parameters (s, t), none
// when they are parallel.
std::optional<std::pair<double, double>> SkjaerLinjer(const tkl::geometry::Point& p,
                                                       const tkl::geometry::Vector& u,
                                                       const tkl::geometry::Point& q,
                                                       const tkl::geometry::Vector& v);
