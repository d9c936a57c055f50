#include "ground/map/DxfKartLeser.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "ground/map/MapTexts.h"
#include "toolkit/util/LoadString.h"

#include <cmath>
#include <limits>
#include <stdexcept>

using tkl::linear_algebra::Point;
using tkl::linear_algebra::Point3;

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
                           double maksAvvik)
    : kurver_(kurver), koder_(koder), splitter_(maksAvvik) {}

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

void DxfKartLeser::Add(std::uint32_t code, std::vector<Point3> points) {
    auto linje = std::make_unique<Kart::Terrenglinje>(code, std::move(points));
    if (linje->ErFlat() && linje->GiAntallPunkter() > 0) {
        kurver_.push_back(linje->TilHoeydekurve(linje->GiPunkter().front().z));
    } else {
        kurver_.push_back(std::move(linje));
    }
}

bool DxfKartLeser::OnLine(const tkl::dxf::LineEntity& line) {
    CheckFinite({line.startX, line.startY, line.startZ, line.endX, line.endY, line.endZ});
    Add(Temakode(line.layer), {Point3(line.startX, line.startY, line.startZ), Point3(line.endX, line.endY, line.endZ)});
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
    // and the height change sign.
    const bool mirrored = arc.extrusionZ < 0.0;
    const double z = mirrored ? -arc.centerZ : arc.centerZ;
    auto place = [&](const Point& p) { return Point3(mirrored ? -p.x : p.x, p.y, z); };
    std::vector<Point3> points;
    points.reserve(n + 1);
    points.push_back(place(start));
    for (std::size_t i = 1; i < n; ++i) {
        const double s = static_cast<double>(i) * length / static_cast<double>(n);
        points.push_back(place(tkl::geometry::ArcPoint(s, start, centre, r, true)));
    }
    points.push_back(place(end));
    Add(Temakode(arc.layer), std::move(points));
    return true;
}

void DxfKartLeser::Segment(std::vector<Point3>& points, const Point3& a, const Point3& b, double bulge, int tooMany) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double c = std::sqrt(dx * dx + dy * dy);
    if (bulge == 0.0 || c == 0.0) {
        points.push_back(b);
        return;
    }
    // The arc over the plan chord whose included angle is 4 atan(bulge),
    // counter-clockwise for a positive bulge.
    const double radius = std::fabs(c / (4.0 * bulge) + c * bulge / 4.0);
    const double length = std::fabs(4.0 * std::atan(bulge) * radius);
    const std::size_t n = Pieces(length, radius, tooMany);
    if (n > 1) {
        // The centre lies off the chord's midpoint by c (1 - b^2) / (4 b), to the left
        // of the chord for a positive bulge.
        const double off = (1.0 - bulge * bulge) / (4.0 * bulge);
        const Point centre(a.x + 0.5 * dx - off * dy, a.y + 0.5 * dy + off * dx);
        const Point start(a.x, a.y);
        for (std::size_t i = 1; i < n; ++i) {
            const double s = static_cast<double>(i) * length / static_cast<double>(n);
            const Point p = tkl::geometry::ArcPoint(s, start, centre, radius, bulge > 0.0);
            points.emplace_back(p.x, p.y, a.z + (b.z - a.z) * static_cast<double>(i) / static_cast<double>(n));
        }
    }
    points.push_back(b);
}

bool DxfKartLeser::OnLwPolyline(const tkl::dxf::LwPolylineEntity& polyline) {
    const auto& v = polyline.vertices;
    if (v.empty()) Refuse(kTextLwPolylineWithoutVertices);
    CheckFinite({polyline.elevation});
    for (const auto& vertex : v) CheckFinite({vertex.x, vertex.y, vertex.bulge});
    const double z = polyline.elevation;
    std::vector<Point3> points;
    points.reserve(v.size() + 1);
    points.emplace_back(v[0].x, v[0].y, z);
    for (std::size_t i = 1; i < v.size(); ++i) {
        Segment(points, Point3(v[i - 1].x, v[i - 1].y, z), Point3(v[i].x, v[i].y, z), v[i - 1].bulge,
                kTextLwPolylineTooManyPoints);
    }
    if (polyline.flags & 1) {
        Segment(points, Point3(v.back().x, v.back().y, z), Point3(v[0].x, v[0].y, z), v.back().bulge,
                kTextLwPolylineTooManyPoints);
    }
    Add(Temakode(polyline.layer), std::move(points));
    return true;
}

bool DxfKartLeser::OnPolyline(const tkl::dxf::PolylineEntity& polyline) {
    const auto& v = polyline.vertices;
    if (v.empty() || (polyline.flags & (16 | 64))) return true;
    const bool threeD = (polyline.flags & 8) != 0;
    CheckFinite({polyline.elevation});
    for (const auto& vertex : v) CheckFinite({vertex.x, vertex.y, vertex.z, vertex.bulge});
    // A 2-D polyline lies at its own elevation, whatever its vertices say.
    auto at = [&](const tkl::dxf::VertexEntity& vertex) {
        return Point3(vertex.x, vertex.y, threeD ? vertex.z : polyline.elevation);
    };
    std::vector<Point3> points;
    points.reserve(v.size() + 1);
    points.push_back(at(v[0]));
    for (std::size_t i = 1; i < v.size(); ++i)
        Segment(points, at(v[i - 1]), at(v[i]), v[i - 1].bulge, kTextPolylineTooManyPoints);
    if (polyline.flags & 1) Segment(points, at(v.back()), at(v[0]), v.back().bulge, kTextPolylineTooManyPoints);
    Add(Temakode(polyline.layer), std::move(points));
    return true;
}

bool DxfKartLeser::AddVertex(const tkl::dxf::VertexEntity& vertex, tkl::dxf::PolylineEntity* polyline) {
    // Vertices that curve fitting (1) or spline fitting (8) put in between.
    if (vertex.flags & (1 | 8)) return false;
    return BusyParser::AddVertex(vertex, polyline);
}
