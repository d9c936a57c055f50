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

inline std::unique_ptr<Kart> BigMap() {
    auto kart = std::make_unique<Kart>();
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
    kart->TilfoeyKurver(std::move(curves), false);
    return kart;
}

// 200 straights of 25 m and 200 arcs of 25 m, radius 300, turning left and right in
// turn: a 10 km centre line heading north-east across the map.
inline std::unique_ptr<Horisontalkurvatur> LongAlignment() {
    std::vector<std::unique_ptr<hkurv::Element>> elements;
    Point p(1000, 1000);
    double heading = 0.7;
    double station = 0;
    for (int i = 0; i < 200; ++i) {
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
    auto h = std::make_unique<Horisontalkurvatur>();
    h->ErstattAlle(std::move(elements));
    return h;
}

}  // namespace mapbench
