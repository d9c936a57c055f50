#pragma once
// The polyline of a cross-section: (offset, height) points sorted by offset, with the
// height at an offset, the height range over an offset interval, the offset range and
// where a ray meets it. Every layer boundary, the formation level and the
// construction line are Skillelinje objects, and so are the terrain line along the
// alignment and the working lines of the construction calculation.
//
// Also here: VektetHoeyde, an inverse-distance height estimate, and
// SkillelinjeFletter, a walk over the points of several polylines in offset order.

#include "toolkit/geometry/Geometry.h"
#include "toolkit/geometry/LinearAlgebra.h"

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

// The value of a point's field that is not set or not given, and the offset range
// end of a line infinite to that side (the largest finite single-precision value).
inline constexpr double kNotGiven = 3.4028234663852886e38;

// An inverse-distance height estimate: sum / vekt, or sum itself when eksakt (a
// point lay within a millimetre of the offset asked for).
struct VektetHoeyde {
    double sum = 0.0;
    double vekt = 0.0;
    bool eksakt = false;

    double Value() const { return eksakt ? sum : sum / vekt; }

    // Merges another estimate into this one: two exact ones give their mean, an exact
    // one wins over an inexact one, two inexact ones add sums and weights.
    VektetHoeyde& Kombiner(const VektetHoeyde& other);
};

class Skillelinje {
public:
    using Punkt = tkl::linear_algebra::Point;

    // Where a ray met the line: (x, y) when funnet, else (0, 0).
    struct Intersection {
        double x = 0.0;
        double y = 0.0;
        bool funnet = false;
    };

    // An empty line; `uendelig`: infinite to both sides (its end segments continue
    // beyond the outermost points, for the offset range and for ray intersections).
    explicit Skillelinje(bool uendelig = false);
    Skillelinje(const Skillelinje&) = default;
    Skillelinje& operator=(const Skillelinje&) = default;
    virtual ~Skillelinje();

    // The operations below call each other through these virtual slots, so that a
    // subclass's guards (Lagskille) apply to the inner calls as well.

    // Height at offset x, the end segments extended whatever `uendelig` says. An exact
    // hit on a point gives its height; interpolating across a vertical step throws
    // tkl::geometry::Line::XVertical. A line without points throws std::logic_error.
    virtual double GiHoeyde(double x) const;
    // (min, max) of the heights over [a, b]: the interpolated heights at a and b when
    // they lie strictly inside the offset range, and every point in [a, b].
    // (1.7976931348623157e308, -1.7976931348623157e308) when nothing contributes.
    virtual std::pair<double, double> GiUtstrekningY(double a, double b) const;
    // The first point's offset, or -kNotGiven for an infinite line.
    virtual double GiMinX() const;
    // The last point's offset, or +kNotGiven for an infinite line.
    virtual double GiMaxX() const;
    // Where the ray (origin, direction; ahead of the origin only) meets the line.
    // Never throws.
    virtual Intersection GiSkjaeringspunkt(const tkl::geometry::Line& ray) const;
    virtual const std::vector<Punkt>& GiPunkter() const;

    bool ErUendelig() const { return uendelig_; }

    // The height at x of a line of these points (sorted by offset), as GiHoeyde gives
    // it, for points that are not kept in a line.
    static double Hoeyde(const std::vector<Punkt>& punkter, double x);

    // Inserts p before the first point whose offset is not below p's and returns
    // its index; nothing is replaced.
    int TilfoeyPunkt(const Punkt& p);
    // Whether a point has exactly p's offset.
    bool HarPunkt(const Punkt& p) const;
    // Removes point i (the caller keeps i in range).
    void SlettPunkt(int i);
    // Puts p in place of point i (the caller keeps i in range and the offset order).
    void ErstattPunkt(int i, const Punkt& p);
    void Toem();
    // Makes room for n points, so that adding up to n points allocates nothing.
    void Reserver(std::size_t n) { punkter_.reserve(n); }

    VektetHoeyde GiVektetHoeyde(double x) const;

protected:
    // Replaces the points; the caller gives them sorted by offset.
    void SettPunkter(std::vector<Punkt> punkter) { punkter_ = std::move(punkter); }
    // The right end of the segment that holds x: the first point from the second one
    // on whose offset is not below x, or the last point. Needs two points or more.
    std::size_t SegmentSlutt(double x) const;

private:
    std::vector<Punkt> punkter_;
    bool uendelig_;
};

// A walk over the points of several polylines in ascending offset; of equal offsets
// the earliest line's point comes first.
class SkillelinjeFletter {
public:
    explicit SkillelinjeFletter(const std::vector<const Skillelinje*>& linjer);
    SkillelinjeFletter(const SkillelinjeFletter&) = delete;
    SkillelinjeFletter& operator=(const SkillelinjeFletter&) = delete;

    bool HarNeste() const { return valgt_ < antall_; }
    // The chosen point; the walk moves past it. Only while HarNeste.
    Skillelinje::Punkt Neste();

private:
    struct Cursor {
        const Skillelinje* linje = nullptr;
        std::size_t indeks = 0;
    };
    // Chooses the cursor whose current point has the smallest offset (the earliest
    // on a tie), or the cursor count when all are exhausted.
    void Choose();

    // A cross-section's areas walk at most four lines: their cursors are kept in
    // place, and only a walk over more lines allocates.
    static constexpr std::size_t kFaste = 4;
    std::array<Cursor, kFaste> faste_{};
    std::vector<Cursor> flere_;
    Cursor* cursors_ = nullptr;
    std::size_t antall_ = 0;
    std::size_t valgt_ = 0;
};
