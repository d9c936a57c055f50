#pragma once
// The big map and the long alignment of the map benchmark, shared with the benchmark of
// the cross-section generation: a million vertices of contour-like lines over 10 km by
// 10 km, and a 10 km centre line of 400 straights and arcs across it.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "ground/map/Kart.h"

#include <cmath>
#include <memory>
#include <vector>

namespace mapbench {

using tkl::linear_algebra::Point;
using tkl::linear_algebra::Vector;

constexpr int kCurves = 1000;
constexpr int kVertices = 1000;  // per curve: a million in all
constexpr double kSize = 10000;  // metres each way

// The y of contour k at x: wavy lines 10 m apart.
inline double ContourY(int k, double x) {
    return 10.0 * k + 4.0 * std::sin(x / 70.0 + 0.3 * k) + 2.0 * std::sin(x / 23.0 - 0.7 * k);
}

// The big map's lines, to add to a map.
inline std::vector<std::unique_ptr<Kart::Kurve>> BigMapCurves() {
    std::vector<std::unique_ptr<Kart::Kurve>> curves;
    for (int k = 0; k < kCurves; ++k) {
        std::vector<Point> points;
        points.reserve(kVertices);
        for (int i = 0; i < kVertices; ++i) {
            const double x = kSize * i / (kVertices - 1);
            points.emplace_back(x, ContourY(k, x));
        }
        curves.push_back(std::make_unique<Kart::Hoeydekurve>(5001, 100.0 + k, std::move(points)));
    }
    return curves;
}

inline std::unique_ptr<Kart> BigMap() {
    auto kart = std::make_unique<Kart>();
    kart->TilfoeyKurver(BigMapCurves(), false);
    return kart;
}

// Pairs of a straight of 25 m and an arc of 25 m, radius 300, turning left and right
// in turn, from the start point heading north-east across the map.
inline std::vector<std::unique_ptr<hkurv::Element>> AlignmentElements(int pairs, Point p) {
    std::vector<std::unique_ptr<hkurv::Element>> elements;
    double heading = 0.7;
    double station = 0;
    for (int i = 0; i < pairs; ++i) {
        const Point q(p.x + 25 * std::cos(heading), p.y + 25 * std::sin(heading));
        elements.push_back(std::make_unique<hkurv::Rettlinje>(p, q, station, station + 25));
        station += 25;
        p = q;
        const double r = 300;
        const bool left = i % 2 == 0;
        const double turn = (left ? 1 : -1) * 25 / r;
        const Vector toCentre = left ? Vector(-std::sin(heading), std::cos(heading))
                                     : Vector(std::sin(heading), -std::cos(heading));
        const Point c(p.x + r * toCentre.x, p.y + r * toCentre.y);
        const double a = std::atan2(p.y - c.y, p.x - c.x) + turn;
        const Point e(c.x + r * std::cos(a), c.y + r * std::sin(a));
        elements.push_back(std::make_unique<hkurv::Sirkelbue>(p, e, station, station + 25, left ? -r : r));
        station += 25;
        heading += turn;
        p = e;
    }
    return elements;
}

// 200 pairs from (1000, 1000): a 10 km centre line.
inline std::unique_ptr<Horisontalkurvatur> LongAlignment() {
    auto h = std::make_unique<Horisontalkurvatur>();
    h->ErstattAlle(AlignmentElements(200, Point(1000, 1000)));
    return h;
}

}  // namespace mapbench
