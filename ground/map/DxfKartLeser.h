#pragma once
// The DXF map reader: a progress-reporting DXF parser that turns the LINE, ARC,
// LWPOLYLINE and POLYLINE entities of the layers whose code passes the filter into
// map curves, in file order.
//
// A layer's code is the number that begins at the first digit of its name ("KOTE_5000"
// 5000, "3100-VEG" 3100, "A12B34" 12; no digit: 0). Lines with one height, arcs and
// 2-D polylines become contours; lines with two heights and 3-D polylines terrain
// lines, or contours when all their heights are equal. Arcs and bulges become points
// within the deviation (ArcSplitter); a bulge's arc lies over its plan chord, with
// heights interpolated along it. An ARC, an LWPOLYLINE and a 2-D POLYLINE lie in
// the object coordinate system of their extrusion direction: their points are worked
// out there and put at their world coordinates (tkl::geometry::ObjectCoordinates), so
// that one drawn about (0, 0, -1) has x and height turned round, and one in a tilted
// plane becomes a terrain line with its world heights. Polygon and polyface meshes are
// skipped; a fitted polyline is the curve its fitting made (tkl::dxf::IsCurveVertex):
// every vertex of a curve fit with its bulge, the spline vertices of a spline fit
// without their frame.
//
// What the reader passes over is counted (tkl::PassedOver): the entities of kinds it
// does not read, by kind, the meshes and polylines without vertices, and the entities
// of layers whose code the filter refuses.
//
// Every curve's box is computed as soon as its points are made, while they are at
// hand, so that the map need not go over them again.
//
// The points of an ARC and of a polyline (for their arcs a sine and a cosine each,
// most of a mixed map's work) depend on nothing read after their entity: they are put
// into their curves on a second thread while the reading goes on, into room the reader
// has made for them, each by the same operations as the reader would use, so the map
// is the same to the bit. Their boxes are computed there too. The parse waits for
// them before it returns.
//
// Refused, ending the parse with the parser's ParseError (text and element number):
// an LWPOLYLINE without vertices, a number that is not finite, an extrusion direction
// of no length, an arc needing too many points.

#include "ground/map/ArcSplitter.h"
#include "ground/map/Kart.h"
#include "toolkit/dxf/BusyParser.h"
#include "toolkit/geometry/ObjectCoordinates.h"
#include "toolkit/util/PassedOver.h"

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

class DxfKartLeser : public tkl::dxf::BusyParser {
public:
    // Appends the curves it reads to `kurver`, made in `pool`; `koder` and the pool
    // must outlive the reader. What it passes over is counted in `forbigatt` when given.
    DxfKartLeser(std::vector<std::unique_ptr<Kart::Kurve>>& kurver, const FeatureCodeRanges& koder, double maksAvvik,
                 CurvePool& pool, tkl::PassedOver* forbigatt = nullptr);

    ~DxfKartLeser() override;

    using BusyParser::Parse;
    // Returns once every curve is made, its points worked out and its box computed. A
    // parse that fails stops the work and leaves the curves half made, to be thrown
    // away.
    void Parse(std::istream& in, std::ios_base::openmode mode) override;

    bool Entities(const tkl::dxf::Element& element) override;
    bool AcceptLayer(const std::string& layer) override;
    bool OnLine(const tkl::dxf::LineEntity& line) override;
    bool OnArc(const tkl::dxf::ArcEntity& arc) override;
    bool OnLwPolyline(const tkl::dxf::LwPolylineEntity& polyline) override;
    bool OnPolyline(const tkl::dxf::PolylineEntity& polyline) override;
    bool AddVertex(const tkl::dxf::VertexEntity& vertex, tkl::dxf::PolylineEntity* polyline) override;

    // The code of a layer name (saturating at the largest 32-bit code).
    static std::uint32_t Temakode(const std::string& layer);

private:
    // One bulge segment of a polyline: the arc's piece count (1: the chord alone),
    // radius and length, worked out before any point is made so that a polyline's
    // points go into storage reserved once.
    struct Bulge {
        std::size_t pieces = 1;
        double radius = 0.0;
        double length = 0.0;
    };
    // Works out the segment from a to b and keeps it in bulges_; the number of points
    // it appends (b included). `tooMany` is the text of the error for an arc with too
    // many points.
    std::size_t PlanSegment(const tkl::linear_algebra::Point3& a, const tkl::linear_algebra::Point3& b, double bulge,
                            int tooMany);
    // Makes the curve of a polyline of n vertices, `at(i)` the vertex and `bulge(i)`
    // the bulge of the segment that starts there (closed: also from the last vertex to
    // the first): a contour when every vertex has the same height, else a terrain line.
    template <class At, class BulgeOf>
    void AddPolyline(std::uint32_t code, std::size_t n, bool closed, At at, BulgeOf bulge, int tooMany);
    // The same for a polyline whose object coordinate system is not the world's: its
    // points are worked out here, in the object system, and put at their world places.
    template <class At, class BulgeOf>
    void AddTurnedPolyline(std::uint32_t code, std::size_t n, bool closed, At at, BulgeOf bulge, int tooMany,
                           const tkl::geometry::ObjectCoordinates& ocs);
    // A polyline of n vertices with its flags (group 70), in the object system `ocs`,
    // by AddPolyline or AddTurnedPolyline. The closed flag closes it by a segment back
    // to the first vertex, unless its last vertex is that point already (as GDAL and
    // ezdxf read it): the point once more would give a segment of no length.
    template <class At, class BulgeOf>
    void AddPolylineOf(std::uint32_t code, std::size_t n, int flags, At at, BulgeOf bulge, int tooMany,
                       const tkl::geometry::ObjectCoordinates& ocs);
    // A curve of world points: a contour when all have one height, else a terrain line.
    void AddWorldCurve(std::uint32_t code, const std::vector<tkl::linear_algebra::Point3>& points);
    std::size_t Pieces(double length, double radius, int tooMany);
    // The object system of an extrusion direction; one of no length is refused.
    static tkl::geometry::ObjectCoordinates Ocs(double x, double y, double z);

    class PointWork;

    std::vector<std::unique_ptr<Kart::Kurve>>& kurver_;
    const FeatureCodeRanges& koder_;
    CurvePool& pool_;
    // The points of the ARCs and polylines, which PointWork puts in: apart from
    // the pages the reader writes to itself.
    CurvePool::Hold points_;
    ArcSplitter splitter_;
    std::vector<Bulge> bulges_;  // the segments of the polyline being read
    std::unique_ptr<PointWork> work_;
    tkl::PassedOver* forbigatt_;
};