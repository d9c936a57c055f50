#pragma once
// What the map tests share: curves by their kind, code, height and points, readable
// on failure, small makers of maps, and an observer that cancels.

#include "ground/map/Kart.h"
#include "toolkit/busy/Busy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace maptest {

using tkl::linear_algebra::Point;
using tkl::linear_algebra::Point3;
using tkl::linear_algebra::Vector;

// A curve as plain values: 'K' contour (every z its height), 'T' terrain line.
struct Curve {
    char kind = 'K';
    std::uint32_t code = 0;
    std::vector<Point3> points;

    friend bool operator==(const Curve&, const Curve&) = default;
};

inline void PrintTo(const Curve& c, std::ostream* os) {
    *os << c.kind << " code " << c.code << " [";
    for (const Point3& p : c.points) *os << " (" << p.x << ", " << p.y << ", " << p.z << ")";
    *os << " ]";
}

inline Curve Of(const Kart::Kurve& k) {
    Curve c;
    c.kind = dynamic_cast<const Kart::Hoeydekurve*>(&k) ? 'K' : 'T';
    c.code = k.GiTemakode();
    for (std::size_t i = 0; i < k.GiAntallPunkter(); ++i) c.points.push_back(k.GiPunkt(i));
    return c;
}

inline std::vector<Curve> Curves(const Kart& kart) {
    std::vector<Curve> out;
    for (std::size_t i = 0; i < kart.GiAntall(); ++i) out.push_back(Of(kart.GiKurve(i)));
    return out;
}

inline std::unique_ptr<Kart::Hoeydekurve> Contour(std::uint32_t code, double height, std::vector<Point> points) {
    return std::make_unique<Kart::Hoeydekurve>(code, height, std::move(points));
}

inline std::unique_ptr<Kart::Terrenglinje> Terrain(std::uint32_t code, std::vector<Point3> points) {
    return std::make_unique<Kart::Terrenglinje>(code, std::move(points));
}

// Every code.
inline FeatureCodeRanges All() { return {{0, 0xffffffffu}}; }

// Cancels the running operation at its first progress report at or past `percent`.
class CancelAt : public tkl::busy::Observer {
public:
    explicit CancelAt(int percent) : percent_(percent) {}
    void Started() override {}
    void MessageChanged(std::string) override {}
    void ProgressChanged(int percent) override {
        if (percent >= percent_ && !thrown_) {
            thrown_ = true;
            throw tkl::busy::Cancellation();
        }
    }
    void Finished() override {}

private:
    int percent_;
    bool thrown_ = false;
};

}  // namespace maptest
