// Map curves from entities that lie in their object coordinate system (LWPOLYLINE,
// 2-D POLYLINE, ARC), in tilted planes and mirrored about (0, 0, -1), drawn by ezdxf
// and compared with the world coordinates GDAL's DXF driver gives them, and, for the
// elevation of a 2-D POLYLINE (which GDAL leaves out), with ezdxf's own transformation.

#include "ground/map/Kart.h"
#include "tests/ground/map/MapTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

using namespace maptest;
namespace fs = std::filesystem;

namespace {

std::string Capture(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    if (pclose(pipe) != 0) output = "FAILED\n" + output;
    return output;
}

// The drawing: each entity on a layer of its own code. K20 is the 2-D POLYLINE with
// an elevation, whose world points ezdxf prints (code, then x y z per point).
const char* kWriter = R"(
import math, sys, ezdxf
doc = ezdxf.new("R2010")
msp = doc.modelspace()
tilt = (0.3, 0.4, math.sqrt(0.75))
steep = (0.9, -0.2, 0.3)
msp.add_lwpolyline([(10, 20), (30, 25), (40, 60)], dxfattribs={"layer": "K11", "extrusion": tilt, "elevation": 5})
msp.add_lwpolyline([(-500, 300), (800, 250), (900, -400)], dxfattribs={"layer": "K12", "extrusion": steep})
msp.add_lwpolyline([(10, 20, 0, 0, 0.5), (30, 25), (40, 60)], format="xyseb",
                   dxfattribs={"layer": "K13", "extrusion": (0, 0, -1), "elevation": 7})
msp.add_lwpolyline([(10, 20, 0, 0, -0.4), (30, 25)], format="xyseb", dxfattribs={"layer": "K14", "extrusion": tilt})
msp.add_polyline2d([(1, 2), (5, 3), (8, 9)], dxfattribs={"layer": "K15", "extrusion": tilt})
msp.add_polyline2d([(1, 2), (5, 3), (8, 9)], dxfattribs={"layer": "K16", "extrusion": (0, 0, -1)})
msp.add_arc((3, 4, 2), 10, 20, 110, dxfattribs={"layer": "K17", "extrusion": tilt})
msp.add_arc((3, 4, 2), 10, 20, 110, dxfattribs={"layer": "K18", "extrusion": (0, 0, -1)})
msp.add_arc((3, 4, 0), 10, 300, 30, dxfattribs={"layer": "K19", "extrusion": steep})
p = msp.add_polyline2d([(1, 2), (5, 3), (8, 9)], dxfattribs={"layer": "K20", "extrusion": tilt})
p.dxf.elevation = (0, 0, 12)
print(20, " ".join("%.17g %.17g %.17g" % tuple(p.ocs().to_wcs((v.dxf.location.x, v.dxf.location.y, 12)))
                   for v in p.vertices))
doc.saveas(sys.argv[1])
)";

// "K11" -> 11, and the points of a WKT "LINESTRING Z (x y z,...)".
std::map<std::uint32_t, std::vector<Point3>> GdalCurves(const std::string& csv) {
    std::map<std::uint32_t, std::vector<Point3>> out;
    std::istringstream lines(csv);
    std::string line;
    while (std::getline(lines, line)) {
        const auto open = line.find('(');
        const auto close = line.find(')');
        const auto layer = line.rfind(",K");
        if (open == std::string::npos || close == std::string::npos || layer == std::string::npos) continue;
        std::string coordinates = line.substr(open + 1, close - open - 1);
        for (char& c : coordinates)
            if (c == ',') c = ' ';
        std::istringstream numbers(coordinates);
        numbers.imbue(std::locale::classic());
        std::vector<Point3>& points = out[static_cast<std::uint32_t>(std::stoul(line.substr(layer + 2)))];
        Point3 p;
        while (numbers >> p.x >> p.y >> p.z) points.push_back(p);
    }
    return out;
}

double Distance(const Point3& a, const Point3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// How far the point lies from the polyline of the points.
double DistanceToLine(const Point3& p, const std::vector<Point3>& line) {
    double best = Distance(p, line.front());
    for (std::size_t i = 1; i < line.size(); ++i) {
        const Point3& a = line[i - 1];
        const Point3& b = line[i];
        const Point3 d(b.x - a.x, b.y - a.y, b.z - a.z);
        const double dd = d.x * d.x + d.y * d.y + d.z * d.z;
        double t = dd > 0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y + (p.z - a.z) * d.z) / dd : 0.0;
        t = std::fmax(0.0, std::fmin(1.0, t));
        best = std::fmin(best, Distance(p, Point3(a.x + t * d.x, a.y + t * d.y, a.z + t * d.z)));
    }
    return best;
}

TEST(DxfKartObjectCoordinates, CurvesInTiltedAndMirroredPlanesLieAtTheirWorldCoordinates) {
    const fs::path dir = tavo::test::freshDir("ocs-map");
    const fs::path script = dir / "write.py";
    const fs::path file = dir / "ocs.dxf";
    tavo::test::writeFile(script, kWriter);
    const std::string written = Capture("/usr/bin/python3 '" + script.string() + "' '" + file.string() + "' 2>&1");
    ASSERT_EQ(written.rfind("20 ", 0), 0u) << written;
    std::map<std::uint32_t, std::vector<Point3>> world =
        GdalCurves(Capture("/usr/bin/ogr2ogr -f CSV /vsistdout/ '" + file.string() +
                           "' -lco GEOMETRY=AS_WKT -select Layer 2>&1"));
    {
        std::istringstream numbers(written.substr(3));
        numbers.imbue(std::locale::classic());
        // GDAL leaves the elevation of a 2-D POLYLINE out: ezdxf's points stand here.
        std::vector<Point3> points;
        Point3 p;
        while (numbers >> p.x >> p.y >> p.z) points.push_back(p);
        world[20] = points;
    }
    Kart kart;
    constexpr double kDeviation = 0.01;
    Kart::LesDxf(kart, file, All(), kDeviation, false);
    std::map<std::uint32_t, Curve> read;
    for (const Curve& c : Curves(kart)) read[c.code] = c;

    struct Case {
        std::uint32_t code;
        const char* what;
        char kind;    // 'K' a contour (one world height), 'T' a terrain line
        bool arcs;    // points along arcs, which each reader cuts its own way
    };
    const Case cases[] = {
        {11, "LWPOLYLINE in a tilted plane, at an elevation", 'T', false},
        {12, "LWPOLYLINE in a steep plane, far from the origin", 'T', false},
        {13, "LWPOLYLINE mirrored about (0, 0, -1), with a bulge", 'K', true},
        {14, "LWPOLYLINE in a tilted plane, with a bulge", 'T', true},
        {15, "2-D POLYLINE in a tilted plane", 'T', false},
        {16, "2-D POLYLINE mirrored", 'K', false},
        {17, "ARC in a tilted plane", 'T', true},
        {18, "ARC mirrored", 'K', true},
        {19, "ARC in a steep plane, through 0 degrees", 'T', true},
        {20, "2-D POLYLINE in a tilted plane at its elevation", 'T', false},
    };
    EXPECT_EQ(read.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(read.count(c.code));
        ASSERT_TRUE(world.count(c.code));
        const std::vector<Point3>& ours = read[c.code].points;
        const std::vector<Point3>& theirs = world[c.code];
        EXPECT_EQ(read[c.code].kind, c.kind);
        ASSERT_GE(ours.size(), 2u);
        ASSERT_GE(theirs.size(), 2u);
        // The ends are the same points (GDAL lists an ARC from its end angle).
        const double forward = Distance(ours.front(), theirs.front()) + Distance(ours.back(), theirs.back());
        const double backward = Distance(ours.front(), theirs.back()) + Distance(ours.back(), theirs.front());
        EXPECT_LT(c.arcs ? std::fmin(forward, backward) : forward, 1e-6) << testing::PrintToString(read[c.code]);
        if (!c.arcs) {
            ASSERT_EQ(ours.size(), theirs.size());
            for (std::size_t i = 0; i < ours.size(); ++i) EXPECT_LT(Distance(ours[i], theirs[i]), 1e-6) << i;
            continue;
        }
        // Each reader's points lie on the true arc and its chords within its own
        // deviation of it (GDAL's: pieces of 4 degrees, 8 mm on the largest radius
        // here, 13 m): every point of one lies that close to the other's line.
        for (const Point3& p : ours) EXPECT_LT(DistanceToLine(p, theirs), 0.012) << p.x << " " << p.y << " " << p.z;
        for (const Point3& p : theirs) EXPECT_LT(DistanceToLine(p, ours), kDeviation + 1e-9) << p.x << " " << p.y;
    }
}

}  // namespace
