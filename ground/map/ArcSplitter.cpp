#include "ground/map/ArcSplitter.h"

#include <cmath>

ArcSplitter::ArcSplitter(double maksAvvik)
    : deviation_(maksAvvik >= Kart::kSmallestDeviation ? maksAvvik : Kart::kSmallestDeviation) {}

std::size_t ArcSplitter::Pieces(double length, double radius) {
    const double t = deviation_;
    if (!(t < radius) || !(length > 0.0)) return 1;
    const double step = 2.0 * radius * std::acos((radius - t) / radius);
    const double q = length / step;
    // n + 1 points, n = int(q) + 1; a step of zero (a radius so large that the
    // deviation vanishes beside it) or a length that is not finite needs endless ones.
    if (!(q < static_cast<double>(Kart::kMaxArcPoints) - 1.0)) throw XTooMany{false};
    const auto n = static_cast<std::size_t>(q) + 1;
    if (n - 1 > Kart::kMaxArcPointsPerReading - used_) throw XTooMany{true};
    used_ += n - 1;
    return n;
}
