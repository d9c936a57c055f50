#include "ground/map/DxfKartLeser.h"

#include "core/numformat/SamePoint.h"
#include "ground/map/BatchHandoff.h"
#include "ground/map/MapTexts.h"
#include "toolkit/util/LoadString.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <type_traits>

using tkl::linear_algebra::Point;
using tkl::linear_algebra::Point3;
using tkl::linear_algebra::Vector;

namespace {

constexpr double kDegree = 0.017453292519943295;
constexpr double kTwoPi = 6.283185307179586;

[[noreturn]] void Refuse(int textId) { throw std::runtime_error(tkl::LoadStringA(textId)); }

void CheckFinite(std::initializer_list<double> values) {
    for (const double v : values) {
        if (!std::isfinite(v)) Refuse(kTextNumberNotFinite);
    }
}

// Four doubles, worked on lane by lane with the rounding of each operation on one.
typedef double Four __attribute__((vector_size(32)));

// The points i = 1 .. n - 1 of an arc of `radius` about `centre` that starts at
// centre + d, cut into n pieces of `length` / n, handed to `add` with their i. Each is
// the point at arc length s = i * length / n by tkl::geometry::ArcPoint's operations,
// with what stays the same along the arc worked out once, so that every point has
// ArcPoint's bits. The angles of a run of points are worked out before their sines:
// the divisions of the run then go on side by side instead of each waiting for the
// sine of the point before.
template <class Add>
void TurnedPoints(const Point& centre, const Vector& d, double length, std::size_t n, double radius,
                  bool counterClockwise, Add add) {
    constexpr std::size_t kRun = 16;
    const auto pieces = static_cast<double>(n);
    // -(s / r) and s / -r are the same number: a quotient is rounded alike either way.
    const double turn = counterClockwise ? radius : -radius;
    alignas(64) double phi[kRun];
    for (std::size_t first = 1; first < n; first += kRun) {
        const std::size_t m = std::min(kRun, n - first);
        // A whole run each time, the angles past the arc's end unused, so that the
        // divisions go two or more at a time; first + j is a whole number far below
        // 2^53, exact as a double and as a sum of two.
        const auto base = static_cast<double>(first);
        for (std::size_t j = 0; j < kRun; j += 4) {
            const Four k = base + Four{0.0, 1.0, 2.0, 3.0} + static_cast<double>(j);
            const Four angle = k * length / pieces / turn;
            std::memcpy(&phi[j], &angle, sizeof angle);
        }
        for (std::size_t j = 0; j < m; ++j) {
            const double cs = std::cos(phi[j]);
            const double sn = std::sin(phi[j]);
            add(Point(centre.x + d.x * cs - d.y * sn, centre.y + d.x * sn + d.y * cs), first + j);
        }
    }
}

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
    const Vector d = start - centre;
    TurnedPoints(centre, d, length, n, radius, bulge > 0.0, add);
}

}  // namespace

// The curves whose points are worked out apart, in batches of some thousand points
// (BatchHandoff). Each curve is filled by one thread, which writes only its points and
// its box.
class DxfKartLeser::PointWork {
public:
    // An ARC: its points from the angles, each end and each point between, added to
    // its curve, which holds room for the n + 1 of them.
    struct Arc {
        Kart::Hoeydekurve* curve;
        Point centre;
        double radius;
        double a1;  // the start angle, radians
        double a2;  // the end angle, above a1
        double length;
        std::size_t n;
    };
    // The arc of a polyline's bulge segment (from vertex `segment` to the next): the
    // points between its ends.
    struct Bend {
        std::size_t segment;
        std::size_t n;  // pieces
        double bulge;
        double radius;
        double length;
    };
    // A polyline: its vertices are the batch's from `firstVertex` on, its bends those
    // from `firstBend` on; its points go into its curve, which holds room for them.
    struct Polyline {
        Kart::Kurve* curve;
        bool flat;  // a contour (Kart::Hoeydekurve), else a terrain line
        bool closed;
        std::size_t firstVertex;
        std::size_t vertices;
        std::size_t firstBend;
        std::size_t bends;
    };

    void Add(const Arc& arc) {
        batch().arcs.push_back(arc);
        Count(arc.n);
    }
    // The n vertices of the polyline to come, at(i) each.
    template <class At>
    void AddVertices(std::size_t n, At at) {
        std::vector<Point3>& vertices = batch().vertices;
        const std::size_t first = vertices.size();
        vertices.resize(first + n);
        Point3* const v = vertices.data() + first;
        for (std::size_t i = 0; i < n; ++i) v[i] = at(i);
    }
    void AddBend(const Bend& bend) { batch().bends.push_back(bend); }
    // A polyline of the vertices and bends added since the last one, `points` in all.
    void Add(Kart::Kurve& curve, bool flat, bool closed, std::size_t points) {
        Batch& b = batch();
        const std::size_t firstVertex =
            b.polylines.empty() ? 0 : b.polylines.back().firstVertex + b.polylines.back().vertices;
        const std::size_t firstBend = b.polylines.empty() ? 0 : b.polylines.back().firstBend + b.polylines.back().bends;
        b.polylines.push_back({&curve, flat, closed, firstVertex, b.vertices.size() - firstVertex, firstBend,
                               b.bends.size() - firstBend});
        Count(points);
    }

    void Finish() { handoff_.Finish(); }

private:
    static constexpr std::size_t kBatchPoints = 16384;
    static constexpr std::size_t kBatchCurves = 1024;

    struct Batch {
        Batch() {
            arcs.reserve(kBatchCurves);
            polylines.reserve(kBatchCurves);
            vertices.reserve(kBatchPoints);
            bends.reserve(kBatchCurves);
        }
        bool Empty() const { return arcs.empty() && polylines.empty(); }
        void Clear() {
            arcs.clear();
            polylines.clear();
            vertices.clear();
            bends.clear();
            points = 0;
        }
        std::vector<Arc> arcs;
        std::vector<Polyline> polylines;
        std::vector<Point3> vertices;
        std::vector<Bend> bends;
        std::size_t points = 0;
    };

    Batch& batch() { return handoff_.Current(); }

    void Count(std::size_t points) {
        Batch& b = batch();
        b.points += points;
        if (b.points >= kBatchPoints || b.arcs.size() + b.polylines.size() == kBatchCurves) handoff_.Hand();
    }

    static void Run(const Batch& batch) {
        for (const Arc& arc : batch.arcs) {
            const double r = arc.radius;
            const Point start(arc.centre.x + r * std::cos(arc.a1), arc.centre.y + r * std::sin(arc.a1));
            const Point end(arc.centre.x + r * std::cos(arc.a2), arc.centre.y + r * std::sin(arc.a2));
            Kart::Hoeydekurve& curve = *arc.curve;
            auto add = [&](const Point& p) { curve.TilfoeyPunkt(p); };
            add(start);
            // Counter-clockwise from the start.
            const Vector d = start - arc.centre;
            TurnedPoints(arc.centre, d, arc.length, arc.n, r, true, [&](const Point& p, std::size_t) { add(p); });
            add(end);
            curve.BeregnUtstrekning();
        }
        for (const Polyline& line : batch.polylines) {
            if (line.flat)
                Fill(batch, line, static_cast<Kart::Hoeydekurve&>(*line.curve));
            else
                Fill(batch, line, static_cast<Kart::Terrenglinje&>(*line.curve));
            line.curve->BeregnUtstrekning();
        }
    }

    // A polyline's points in order: each vertex, and after it the arc's points of a
    // bulge segment that starts there.
    template <class Curve>
    static void Fill(const Batch& batch, const Polyline& line, Curve& curve) {
        constexpr bool kFlat = std::is_same_v<Curve, Kart::Hoeydekurve>;
        const Point3* const v = batch.vertices.data() + line.firstVertex;
        const auto put = [&](const Point3& p) {
            if constexpr (kFlat)
                curve.TilfoeyPunkt(Point(p.x, p.y));
            else
                curve.TilfoeyPunkt(p);
        };
        put(v[0]);
        const Bend* bend = batch.bends.data() + line.firstBend;
        const Bend* const bendsEnd = bend + line.bends;
        const std::size_t segments = line.closed ? line.vertices : line.vertices - 1;
        for (std::size_t i = 0; i < segments; ++i) {
            const Point3& b = v[i + 1 < line.vertices ? i + 1 : 0];
            if (bend != bendsEnd && bend->segment == i) {
                if constexpr (kFlat) {
                    const Point3 a(v[i].x, v[i].y, 0.0);
                    ArcInterior(a, Point3(b.x, b.y, 0.0), bend->bulge, bend->n, bend->radius, bend->length,
                                [&](const Point& q, std::size_t) { curve.TilfoeyPunkt(q); });
                } else {
                    const Point3 a = v[i];
                    const auto n = static_cast<double>(bend->n);
                    ArcInterior(a, b, bend->bulge, bend->n, bend->radius, bend->length,
                                [&](const Point& q, std::size_t k) {
                                    curve.TilfoeyPunkt(Point3(q.x, q.y, a.z + (b.z - a.z) * static_cast<double>(k) / n));
                                });
                }
                ++bend;
            }
            put(b);
        }
    }

    BatchHandoff<Batch> handoff_{&PointWork::Run};
};

DxfKartLeser::DxfKartLeser(std::vector<std::unique_ptr<Kart::Kurve>>& kurver, const FeatureCodeRanges& koder,
                           double maksAvvik, CurvePool& pool, tkl::PassedOver* forbigatt)
    : kurver_(kurver),
      koder_(koder),
      pool_(pool),
      splitter_(maksAvvik),
      work_(std::make_unique<PointWork>()),
      forbigatt_(forbigatt) {}

DxfKartLeser::~DxfKartLeser() = default;

void DxfKartLeser::Parse(std::istream& in, std::ios_base::openmode mode) {
    BusyParser::Parse(in, mode);
    work_->Finish();
}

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

bool DxfKartLeser::Entities(const tkl::dxf::Element& element) {
    if (BusyParser::Entities(element)) return true;
    // An entity of a kind not read. A SEQEND outside a polyline closes the attributes
    // of an INSERT, which is counted already.
    if (forbigatt_ && element.GroupCode() == 0) {
        const std::string& kind = element.StringValue();
        if (kind != "ENDSEC" && kind != "EOF" && kind != "SEQEND") forbigatt_->Kind(kind);
    }
    return false;
}

bool DxfKartLeser::AcceptLayer(const std::string& layer) {
    if (Passes(koder_, Temakode(layer))) return true;
    if (forbigatt_) ++forbigatt_->otherLayers;
    return false;
}

tkl::geometry::ObjectCoordinates DxfKartLeser::Ocs(double x, double y, double z) {
    CheckFinite({x, y, z});
    const tkl::geometry::ObjectCoordinates ocs(x, y, z);
    if (!ocs.Valid()) Refuse(kTextExtrusionWithoutDirection);
    return ocs;
}

void DxfKartLeser::AddWorldCurve(std::uint32_t code, const std::vector<Point3>& points) {
    bool flat = true;
    for (std::size_t i = 1; i < points.size() && flat; ++i) flat = points[i].z == points[0].z;
    if (flat) {
        std::pmr::vector<Point> plan(&pool_);
        plan.reserve(points.size());
        for (const Point3& p : points) plan.emplace_back(p.x, p.y);
        kurver_.push_back(MakeInPool<Kart::Hoeydekurve>(pool_, code, points.front().z, std::move(plan)));
    } else {
        std::pmr::vector<Point3> world(points.begin(), points.end(), &pool_);
        kurver_.push_back(MakeInPool<Kart::Terrenglinje>(pool_, code, std::move(world)));
    }
    kurver_.back()->BeregnUtstrekning();
}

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
    CheckFinite({arc.centerX, arc.centerY, arc.centerZ, arc.radius, arc.startAngle, arc.endAngle});
    const tkl::geometry::ObjectCoordinates ocs = Ocs(arc.extrusionX, arc.extrusionY, arc.extrusionZ);
    const double r = arc.radius;
    const double a1 = arc.startAngle * kDegree;
    double a2 = arc.endAngle * kDegree;
    if (a1 > a2) a2 += kTwoPi;
    const double length = (a2 - a1) * r;
    const std::size_t n = Pieces(length, r, kTextArcTooManyPoints);
    const Point centre(arc.centerX, arc.centerY);
    if (!ocs.IsWorld()) {
        // Counter-clockwise about its extrusion direction, in its own plane at the
        // centre's height there; then each point at its world place.
        std::vector<Point3> points;
        points.reserve(n + 1);
        const auto add = [&](const Point& p) { points.push_back(ocs.ToWorld(Point3(p.x, p.y, arc.centerZ))); };
        const Point start(centre.x + r * std::cos(a1), centre.y + r * std::sin(a1));
        add(start);
        TurnedPoints(centre, start - centre, length, n, r, true, [&](const Point& p, std::size_t) { add(p); });
        add(Point(centre.x + r * std::cos(a2), centre.y + r * std::sin(a2)));
        AddWorldCurve(Temakode(arc.layer), points);
        return true;
    }
    // Every point has the one height: a contour.
    // The points, the ends from the angles' cosines and sines, are worked out apart
    // (PointWork), and the box with them. The curve only gets room for them, in a pool of
    // their own: in a big import the first write to new memory costs more than working
    // the points out, and this way it is done once, by the one that fills them, instead
    // of by the reader (which wrote zeros there, and its next curves on the same pages).
    auto& curve = static_cast<Kart::Hoeydekurve&>(*kurver_.emplace_back(
        Kart::Kurve::MedPlass(Temakode(arc.layer), true, arc.centerZ, n + 1, pool_, *points_)));
    work_->Add(PointWork::Arc{&curve, centre, r, a1, a2, length, n});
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
    // The curve gets room for its points, in the pool of the points the thread puts
    // in (see OnArc); the vertices and the bulges' arcs go to the thread.
    Kart::Kurve* const curve =
        kurver_.emplace_back(Kart::Kurve::MedPlass(code, flat, z, count, pool_, *points_)).get();
    const std::size_t segments = closed ? n : n - 1;
    work_->AddVertices(n, at);
    for (std::size_t i = 0; i < segments; ++i) {
        const Bulge& plan = bulges_[i];
        if (plan.pieces > 1) work_->AddBend({i, plan.pieces, bulge(i), plan.radius, plan.length});
    }
    work_->Add(*curve, flat, closed, count);
}

template <class At, class BulgeOf>
void DxfKartLeser::AddTurnedPolyline(std::uint32_t code, std::size_t n, bool closed, At at, BulgeOf bulge,
                                     int tooMany, const tkl::geometry::ObjectCoordinates& ocs) {
    std::vector<Point3> points;
    points.push_back(ocs.ToWorld(at(0)));
    const std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Point3 a = at(i);
        const Point3 b = at(i + 1 < n ? i + 1 : 0);
        bulges_.clear();
        PlanSegment(a, b, bulge(i), tooMany);
        const Bulge& plan = bulges_.back();
        const auto pieces = static_cast<double>(plan.pieces);
        ArcInterior(a, b, bulge(i), plan.pieces, plan.radius, plan.length, [&](const Point& q, std::size_t k) {
            points.push_back(ocs.ToWorld(Point3(q.x, q.y, a.z + (b.z - a.z) * static_cast<double>(k) / pieces)));
        });
        points.push_back(ocs.ToWorld(b));
    }
    AddWorldCurve(code, points);
}

template <class At, class BulgeOf>
void DxfKartLeser::AddPolylineOf(std::uint32_t code, std::size_t n, int flags, At at, BulgeOf bulge, int tooMany,
                                 const tkl::geometry::ObjectCoordinates& ocs) {
    bool closed = (flags & 1) != 0;
    if (closed && n >= 2) {
        const Point3 first = at(0);
        const Point3 last = at(n - 1);
        closed = !SamePoint(Point(first.x, first.y), Point(last.x, last.y));
    }
    if (ocs.IsWorld())
        AddPolyline(code, n, closed, at, bulge, tooMany);
    else
        AddTurnedPolyline(code, n, closed, at, bulge, tooMany, ocs);
}

bool DxfKartLeser::OnLwPolyline(const tkl::dxf::LwPolylineEntity& polyline) {
    const auto& v = polyline.vertices;
    if (v.empty()) Refuse(kTextLwPolylineWithoutVertices);
    CheckFinite({polyline.elevation});
    for (const auto& vertex : v) CheckFinite({vertex.x, vertex.y, vertex.bulge});
    const tkl::geometry::ObjectCoordinates ocs = Ocs(polyline.extrusionX, polyline.extrusionY, polyline.extrusionZ);
    const double z = polyline.elevation;
    const auto at = [&](std::size_t i) { return Point3(v[i].x, v[i].y, z); };
    const auto bulge = [&](std::size_t i) { return v[i].bulge; };
    AddPolylineOf(Temakode(polyline.layer), v.size(), polyline.flags, at, bulge, kTextLwPolylineTooManyPoints, ocs);
    return true;
}

bool DxfKartLeser::OnPolyline(const tkl::dxf::PolylineEntity& polyline) {
    const auto& v = polyline.vertices;
    if (v.empty() || tkl::dxf::IsMesh(polyline)) {
        if (forbigatt_) forbigatt_->Kind(v.empty() ? "POLYLINE uten punkt" : "POLYLINE (flatenett)");
        return true;
    }
    const bool threeD = (polyline.flags & 8) != 0;
    CheckFinite({polyline.elevation});
    for (const auto& vertex : v) CheckFinite({vertex.x, vertex.y, vertex.z, vertex.bulge});
    // A 2-D polyline lies at its own elevation, whatever its vertices say, in the
    // object system of its extrusion; a 3-D one in the world's.
    const auto at = [&](std::size_t i) { return Point3(v[i].x, v[i].y, threeD ? v[i].z : polyline.elevation); };
    const auto bulge = [&](std::size_t i) { return v[i].bulge; };
    const tkl::geometry::ObjectCoordinates ocs =
        threeD ? tkl::geometry::ObjectCoordinates(0, 0, 1)
               : Ocs(polyline.extrusionX, polyline.extrusionY, polyline.extrusionZ);
    AddPolylineOf(Temakode(polyline.layer), v.size(), polyline.flags, at, bulge, kTextPolylineTooManyPoints, ocs);
    return true;
}

bool DxfKartLeser::AddVertex(const tkl::dxf::VertexEntity& vertex, tkl::dxf::PolylineEntity* polyline) {
    // The frame of a spline fit is no point of the curve.
    if (!tkl::dxf::IsCurveVertex(vertex)) return false;
    return BusyParser::AddVertex(vertex, polyline);
}
