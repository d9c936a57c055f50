#pragma once
// Where a map line crosses the centre line, or a cross-section line, when they meet at
// a vertex of the map line or at a joint of the centre line's elements. Every test of
// a line against the map and the centre line asks here, so that a crossing at such a
// point is found exactly once, whichever way either line was drawn, and a line that
// only touches the other there and turns back does not cross it.
//
// A point lies on a line (or a circle) when it is within the point tolerance of it
// (WithinPointTolerance); the sides of the points off it tell the rest:
// - a segment whose ends lie on opposite sides crosses inside;
// - where the map line arrives on the line at a vertex, the crossing is there, and it
//   belongs to the segment that arrives: it is one when the map line goes on to the
//   other side after it (past any vertices that lie on the line, as where it runs
//   along the line for a while), or when it ends on the line; a line that goes back to
//   the side it came from only touches;
// - a map line that begins on the line crosses it where it first leaves it;
// - a map line lying on the line all along does not cross it.
// At a joint of the centre line, or at its ends, the two lines cross when the centre
// line passes from one side of the map line to the other there (CrossesAt); an end is
// taken to go on straight, as the centre line's continuations do.

#include "toolkit/geometry/LinearAlgebra.h"

#include <cstddef>
#include <optional>

// The points of a map line, for the crossing tests that look past a segment's ends.
class PointChain {
public:
    virtual ~PointChain() = default;
    virtual std::size_t Count() const = 0;
    virtual tkl::linear_algebra::Point At(std::size_t i) const = 0;
};

// A segment on its own: a chain of its two points.
class SegmentChain final : public PointChain {
public:
    SegmentChain(const tkl::linear_algebra::Point& a, const tkl::linear_algebra::Point& b) : a_(a), b_(b) {}
    std::size_t Count() const override { return 2; }
    tkl::linear_algebra::Point At(std::size_t i) const override { return i == 0 ? a_ : b_; }

private:
    tkl::linear_algebra::Point a_;
    tkl::linear_algebra::Point b_;
};

// The side a point lies on, from its signed distance to the line: -1, +1, or 0 within
// the point tolerance (and for a distance that is not a number).
int SideOf(double signedDistance);

// Where segment i of a chain (from point i - 1 to point i) crosses a line, by the
// sides of the chain's points (`side(point)`, -1, 0 or 1): nowhere, inside (its ends on
// opposite sides), or at its start or its end (a point on the line), by the rules above.
enum class Meeting { None, Inside, AtStart, AtEnd };
template <class Side>
Meeting SegmentMeeting(const PointChain& chain, std::size_t i, Side side) {
    const int a = side(chain.At(i - 1));
    const int b = side(chain.At(i));
    if (a != 0 && b != 0) return a != b ? Meeting::Inside : Meeting::None;
    if (a != 0) {
        // Arrives on the line: where does it go after?
        for (std::size_t k = i + 1; k < chain.Count(); ++k) {
            const int after = side(chain.At(k));
            if (after != 0) return after != a ? Meeting::AtEnd : Meeting::None;
        }
        return Meeting::AtEnd;  // it ends on the line
    }
    if (b != 0) {
        // Leaves the line: a crossing only when it came onto it from nowhere.
        for (std::size_t k = i - 1; k-- > 0;)
            if (side(chain.At(k)) != 0) return Meeting::None;
        return Meeting::AtStart;
    }
    return Meeting::None;
}

// Where segment i of a chain crosses the infinite line through p along t, by the rules
// above: the point inside the segment, or the foot on the line of the vertex where
// the chain arrives or leaves; nothing where it does not cross there (or t is no
// direction).
std::optional<tkl::linear_algebra::Point> CrossingWithLine(const PointChain& chain, std::size_t i,
                                                         const tkl::linear_algebra::Point& p,
                                                         const tkl::linear_algebra::Vector& t);

// Whether a line that comes into a point from direction `in` (pointing back where it
// came from) and leaves along `out` crosses there a line that comes in from `otherIn`
// and leaves along `otherOut`: its two directions lie on different sides of the other
// line's. A zero direction is an end, taken to go on straight; a direction along one
// of the other line's is on neither side, and does not cross.
bool CrossesAt(const tkl::linear_algebra::Vector& in, const tkl::linear_algebra::Vector& out,
               const tkl::linear_algebra::Vector& otherIn, const tkl::linear_algebra::Vector& otherOut);

// Whether segment i of the chain (point i - 1 to point i) has the point p, a joint or
// an end of the centre line that comes in from `in` and leaves along `out`, as a
// crossing of its own: p lies within the point tolerance of the segment, not at its
// start unless the chain begins there (the segment before has it at its end), and the
// centre line crosses the map line there (CrossesAt).
bool CrossesAtJoint(const tkl::linear_algebra::Point& p, const tkl::linear_algebra::Vector& in,
                    const tkl::linear_algebra::Vector& out, const PointChain& chain, std::size_t i);

// Whether point p lies within the point tolerance of segment i of the chain.
bool NearSegment(const tkl::linear_algebra::Point& p, const PointChain& chain, std::size_t i);
