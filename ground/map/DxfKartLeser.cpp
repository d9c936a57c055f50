#include "ground/map/DxfKartLeser.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "ground/map/MapTexts.h"
#include "toolkit/util/LoadString.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>

using tkl::linear_algebra::Point;
using tkl::linear_algebra::Point3;
using tkl::linear_algebra::Vector;

namespace {

constexpr double kDegree = 0.017453292519943295;
constexpr double kTwoPi = 6.283185307179586;
// An extrusion direction tilted more than this from the vertical puts the arc
// outside the horizontal plane.
constexpr double kPlanTolerance = 1e-4;

[[noreturn]] void Refuse(int textId) { throw std::runtime_error(tkl::LoadStringA(textId)); }

void CheckFinite(std::initializer_list<double> values) {
    for (const double v : values) {
        if (!std::isfinite(v)) Refuse(kTextNumberNotFinite);
    }
}

}  // namespace

DxfKartLeser::DxfKartLeser(std::vector<std::unique_ptr<Kart::Kurve>>& kurver, const FeatureCodeRanges& koder,
                           double maksAvvik, CurvePool& pool)
    : kurver_(kurver), koder_(koder), pool_(pool), splitter_(maksAvvik) {}

std::uint32_t DxfKartLeser::Temakode(const std::string& layer) {
    std::size_t i = 0;
    while (i < layer.size() && !(layer[i] >= '0' && layer[i] <= '9')) ++i;
    std::uint64_t code = 0;
    for (; i < layer.size() && layer[i] >= '0' && layer[i] <= '9'; ++i) {
        code = code * 10 + static_cast<std::uint64_t>(layer[i] - '0');
        if (code > std::numeric_limits<std::uint32_t>::max()) return std::numeric_limits<std::uint32_t>::max();
    }
    return static_cast<std::uint32_t>(code);
}

bool DxfKartLeser::AcceptLayer(const std::string& layer) { return Passes(koder_, Temakode(layer)); }

std::size_t DxfKartLeser::Pieces(double length, double radius, int tooMany) {
    try {
        return splitter_.Pieces(length, radius);
    } catch (const ArcSplitter::XTooMany& e) {
        Refuse(e.wholeReading ? kTextReadingTooManyPoints : tooMany);
    }
}

bool DxfKartLeser::OnLine(const tkl::dxf::LineEntity& line) {
    CheckFinite({line.startX, line.startY, line.startZ, line.endX, line.endY, line.endZ});
    const std::uint32_t code = Temakode(line.layer);
    if (line.startZ == line.endZ) {
        std::pmr::vector<Point> points({Point(line.startX, line.startY), Point(line.endX, line.endY)}, &pool_);
        kurver_.push_back(MakeInPool<Kart::Hoeydekurve>(pool_, code, line.startZ, std::move(points)));
    } else {
        std::pmr::vector<Point3> points(
            {Point3(line.startX, line.startY, line.startZ), Point3(line.endX, line.endY, line.endZ)}, &pool_);
        kurver_.push_back(MakeInPool<Kart::Terrenglinje>(pool_, code, std::move(points)));
    }
    kurver_.back()->BeregnUtstrekning();
    return true;
}

bool DxfKartLeser::OnArc(const tkl::dxf::ArcEntity& arc) {
    CheckFinite({arc.centerX, arc.centerY, arc.centerZ, arc.radius, arc.startAngle, arc.endAngle, arc.extrusionX,
                 arc.extrusionY, arc.extrusionZ});
    if (std::fabs(arc.extrusionX) >= kPlanTolerance || std::fabs(arc.extrusionY) >= kPlanTolerance)
        throw Horisontalkurvatur::XDXFPlan();
    const double r = arc.radius;
    const double a1 = arc.startAngle * kDegree;
    double a2 = arc.endAngle * kDegree;
    if (a1 > a2) a2 += kTwoPi;
    const double length = (a2 - a1) * r;
    const Point centre(arc.centerX, arc.centerY);
    const Point start(centre.x + r * std::cos(a1), centre.y + r * std::sin(a1));
    const Point end(centre.x + r * std::cos(a2), centre.y + r * std::sin(a2));
    const std::size_t n = Pieces(length, r, kTextArcTooManyPoints);
    // The arc runs counter-clockwise about its extrusion direction. Drawn about
    // (0, 0, -1) its own x axis and height point the other way: seen from above, x
    // and the height change sign. Every point has the one height: a contour.
    const bool mirrored = arc.extrusionZ < 0.0;
    const double z = mirrored ? -arc.centerZ : arc.centerZ;
    auto place = [&](const Point& p) { return Point(mirrored ? -p.x : p.x, p.y); };
    std::pmr::vector<Point> points(&pool_);
    points.reserve(n + 1);
    points.push_back(place(start));
    // The point at arc length s is the start turned about the centre through s / r
    // (tkl::geometry::ArcPoint, counter-clockwise) with the same operations in the
    // same order, so every point has the bits ArcPoint gives it; what does not change
    // from point to point is worked out once.
    const Vector d = start - centre;
    const auto pieces = static_cast<double>(n);
    for (std::size_t i = 1; i < n; ++i) {
        const double s = static_cast<double>(i) * length / pieces;
        const double phi = s / r;
        const double cs = std::cos(phi);
        const double sn = std::sin(phi);
        points.push_back(place(Point(centre.x + d.x * cs - d.y * sn, centre.y + d.x * sn + d.y * cs)));
    }
    points.push_back(place(end));
    kurver_.push_back(MakeInPool<Kart::Hoeydekurve>(pool_, Temakode(arc.layer), z, std::move(points)));
    kurver_.back()->BeregnUtstrekning();
    return true;
}

std::size_t DxfKartLeser::PlanSegment(const Point3& a, const Point3& b, double bulge, int tooMany) {
    Bulge& plan = bulges_.emplace_back();
    // A straight segment, the most common by far, needs no chord length.
    if (bulge == 0.0) return 1;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double c = std::sqrt(dx * dx + dy * dy);
    if (c == 0.0) return 1;
    // The arc over the plan chord whose included angle is 4 atan(bulge),
    // counter-clockwise for a positive bulge.
    plan.radius = std::fabs(c / (4.0 * bulge) + c * bulge / 4.0);
    plan.length = std::fabs(4.0 * std::atan(bulge) * plan.radius);
    plan.pieces = Pieces(plan.length, plan.radius, tooMany);
    return plan.pieces;
}

namespace {

// The arc points strictly between a and b of a planned bulge segment, handed to `add`
// with the share of the way from a (i / n).
template <class Add>
void ArcInterior(const Point3& a, const Point3& b, double bulge, std::size_t n, double radius, double length,
                 Add add) {
    if (n <= 1) return;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // The centre lies off the chord's midpoint by c (1 - b^2) / (4 b), to the left of
    // the chord for a positive bulge.
    const double off = (1.0 - bulge * bulge) / (4.0 * bulge);
    const Point centre(a.x + 0.5 * dx - off * dy, a.y + 0.5 * dy + off * dx);
    const Point start(a.x, a.y);
    // tkl::geometry::ArcPoint's operations, with what stays the same along the arc
    // worked out once (see OnArc).
    const Vector d = start - centre;
    const bool counterClockwise = bulge > 0.0;
    const auto pieces = static_cast<double>(n);
    for (std::size_t i = 1; i < n; ++i) {
        const double s = static_cast<double>(i) * length / pieces;
        const double phi = counterClockwise ? s / radius : -s / radius;
        const double cs = std::cos(phi);
        const double sn = std::sin(phi);
        add(Point(centre.x + d.x * cs - d.y * sn, centre.y + d.x * sn + d.y * cs), i);
    }
}

}  // namespace

void DxfKartLeser::Segment(std::pmr::vector<Point>& points, const Point3& a, const Point3& b, double bulge,
                           const Bulge& plan) {
    ArcInterior(a, b, bulge, plan.pieces, plan.radius, plan.length,
                [&](const Point& p, std::size_t) { points.push_back(p); });
    points.emplace_back(b.x, b.y);
}

void DxfKartLeser::Segment(std::pmr::vector<Point3>& points, const Point3& a, const Point3& b, double bulge,
                           const Bulge& plan) {
    const std::size_t n = plan.pieces;
    ArcInterior(a, b, bulge, n, plan.radius, plan.length, [&](const Point& p, std::size_t i) {
        points.emplace_back(p.x, p.y, a.z + (b.z - a.z) * static_cast<double>(i) / static_cast<double>(n));
    });
    points.push_back(b);
}

template <class At, class BulgeOf>
void DxfKartLeser::AddPolyline(std::uint32_t code, std::size_t n, bool closed, At at, BulgeOf bulge, int tooMany) {
    // First the piece count of every segment, in order (the bounds are checked there),
    // then the points into storage of exactly their number.
    bulges_.clear();
    std::size_t count = 1;
    for (std::size_t i = 1; i < n; ++i) count += PlanSegment(at(i - 1), at(i), bulge(i - 1), tooMany);
    if (closed) count += PlanSegment(at(n - 1), at(0), bulge(n - 1), tooMany);
    // Heights between two equal ones stay equal, so the vertices tell whether the
    // line is flat.
    const double z = at(0).z;
    bool flat = true;
    for (std::size_t i = 1; i < n && flat; ++i) flat = at(i).z == at(i - 1).z;
    auto fill = [&](auto& points) {
        points.reserve(count);
        const Point3 first = at(0);
        if constexpr (std::is_same_v<std::decay_t<decltype(points)>, std::pmr::vector<Point>>) {
            points.emplace_back(first.x, first.y);
        } else {
            points.push_back(first);
        }
        for (std::size_t i = 1; i < n; ++i) Segment(points, at(i - 1), at(i), bulge(i - 1), bulges_[i - 1]);
        if (closed) Segment(points, at(n - 1), at(0), bulge(n - 1), bulges_[n - 1]);
    };
    if (flat) {
        std::pmr::vector<Point> points(&pool_);
        fill(points);
        kurver_.push_back(MakeInPool<Kart::Hoeydekurve>(pool_, code, z, std::move(points)));
    } else {
        std::pmr::vector<Point3> points(&pool_);
        fill(points);
        kurver_.push_back(MakeInPool<Kart::Terrenglinje>(pool_, code, std::move(points)));
    }
    kurver_.back()->BeregnUtstrekning();
}

bool DxfKartLeser::OnLwPolyline(const tkl::dxf::LwPolylineEntity& polyline) {
    const auto& v = polyline.vertices;
    if (v.empty()) Refuse(kTextLwPolylineWithoutVertices);
    CheckFinite({polyline.elevation});
    for (const auto& vertex : v) CheckFinite({vertex.x, vertex.y, vertex.bulge});
    const double z = polyline.elevation;
    AddPolyline(
        Temakode(polyline.layer), v.size(), (polyline.flags & 1) != 0,
        [&](std::size_t i) { return Point3(v[i].x, v[i].y, z); }, [&](std::size_t i) { return v[i].bulge; },
        kTextLwPolylineTooManyPoints);
    return true;
}

bool DxfKartLeser::OnPolyline(const tkl::dxf::PolylineEntity& polyline) {
    const auto& v = polyline.vertices;
    if (v.empty() || (polyline.flags & (16 | 64))) return true;
    const bool threeD = (polyline.flags & 8) != 0;
    CheckFinite({polyline.elevation});
    for (const auto& vertex : v) CheckFinite({vertex.x, vertex.y, vertex.z, vertex.bulge});
    // A 2-D polyline lies at its own elevation, whatever its vertices say.
    AddPolyline(
        Temakode(polyline.layer), v.size(), (polyline.flags & 1) != 0,
        [&](std::size_t i) { return Point3(v[i].x, v[i].y, threeD ? v[i].z : polyline.elevation); },
        [&](std::size_t i) { return v[i].bulge; }, kTextPolylineTooManyPoints);
    return true;
}

bool DxfKartLeser::AddVertex(const tkl::dxf::VertexEntity& vertex, tkl::dxf::PolylineEntity* polyline) {
    // Vertices that curve fitting (1) or spline fitting (8) put in between.
    if (vertex.flags & (1 | 8)) return false;
    return BusyParser::AddVertex(vertex, polyline);
}
