#pragma once
// Cutting circular arcs of the map readers into points: an arc of radius R and length
// L becomes n equal pieces, n = int(L / s) + 1 with s = 2 R acos((R - t) / R) the
// longest piece whose chord strays at most t from the arc (t the deviation, at least
// Kart::kSmallestDeviation). An arc no longer than t in radius is its chord.
//
// The count is bounded: an arc that needs more than Kart::kMaxArcPoints points, or a
// reading whose arcs together need more than Kart::kMaxArcPointsPerReading, is
// refused with XTooMany; the reader turns that into its own error, naming the element.

#include "ground/map/Kart.h"

#include <cstddef>

class ArcSplitter {
public:
    struct XTooMany {
        bool wholeReading = false;  // false: this one arc
    };

    explicit ArcSplitter(double maksAvvik);

    double Deviation() const { return deviation_; }
    // The number of pieces of an arc of the length and radius; 1 (no point between
    // the ends) when the radius is not above the deviation or the arc has no length.
    std::size_t Pieces(double length, double radius);

private:
    double deviation_;
    std::size_t used_ = 0;
};
