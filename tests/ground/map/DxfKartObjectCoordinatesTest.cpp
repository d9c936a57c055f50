// Map curves from drawings that ezdxf writes, compared with what GDAL's DXF driver and
// ezdxf read from them: entities that lie in their object coordinate system
// (LWPOLYLINE, 2-D POLYLINE, ARC), in tilted planes and mirrored about (0, 0, -1), at
// the world coordinates GDAL gives them, and, for the elevation of a 2-D POLYLINE
// (which GDAL leaves out), ezdxf's own transformation; fitted polylines as the curves
// their fitting made, meshes passed over; a binary AutoCAD 2018 drawing with the group
// codes of embedded objects, application data and extended data; and a drawing with a
// header variable before its first section.

#include "ground/map/Kart.h"
#include "tests/ground/map/MapTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "toolkit/util/PassedOver.h"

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

// "K11" -> 11, and the points of a WKT "LINESTRING Z (x y z,...)" or, at height 0,
// "LINESTRING (x y,...)"; surfaces are left out.
std::map<std::uint32_t, std::vector<Point3>> GdalCurves(const std::string& csv) {
    std::map<std::uint32_t, std::vector<Point3>> out;
    std::istringstream lines(csv);
    std::string line;
    while (std::getline(lines, line)) {
        const auto open = line.find('(');
        const auto close = line.find(')');
        const auto layer = line.rfind(",K");
        if (open == std::string::npos || close == std::string::npos || layer == std::string::npos) continue;
        if (line[open + 1] == '(') continue;  // a surface, no line
        std::istringstream coordinates(line.substr(open + 1, close - open - 1));
        std::vector<Point3>& points = out[static_cast<std::uint32_t>(std::stoul(line.substr(layer + 2)))];
        for (std::string point; std::getline(coordinates, point, ',');) {
            std::istringstream numbers(point);
            numbers.imbue(std::locale::classic());
            Point3 p(0, 0, 0);
            if (numbers >> p.x >> p.y) {
                numbers >> p.z;
                points.push_back(p);
            }
        }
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

// Writes a drawing with ezdxf: the script gets the file's path and prints what the
// test compares with. Empty when ezdxf failed (its output then in `printed`).
std::string WriteWithEzdxf(const fs::path& dir, const char* script, const fs::path& file) {
    const fs::path writer = dir / "write.py";
    tavo::test::writeFile(writer, script);
    return Capture("/usr/bin/python3 '" + writer.string() + "' '" + file.string() + "' 2>&1");
}

// A closed polyline whose last vertex repeats its first is closed once, as GDAL and
// ezdxf read it: the point is not added again (a segment of no length). LWPOLYLINE
// flat and at an elevation, 2-D and 3-D POLYLINE; one without the repeat is closed by
// its first point, as there.
TEST(DxfKartFromEzdxf, ClosedPolylineRepeatingItsFirstVertexIsClosedOnce) {
    const fs::path dir = tavo::test::freshDir("closed-map");
    const fs::path file = dir / "closed.dxf";
    const std::string printed = WriteWithEzdxf(dir, R"(
import sys, ezdxf
doc = ezdxf.new("R2010")
msp = doc.modelspace()
ring = [(575000, 6675000), (575040.5, 6675010.25), (575030, 6675050), (575000, 6675000)]
msp.add_lwpolyline(ring, close=True, dxfattribs={"layer": "K41"})
msp.add_lwpolyline(ring[:-1], close=True, dxfattribs={"layer": "K42"})
msp.add_lwpolyline(ring, close=True, dxfattribs={"layer": "K43", "elevation": 12.5})
msp.add_polyline2d(ring, close=True, dxfattribs={"layer": "K44"})
msp.add_polyline3d([(x, y, 3 + i % 3) for i, (x, y) in enumerate(ring)], close=True, dxfattribs={"layer": "K45"})
doc.saveas(sys.argv[1])
)",
                                               file);
    ASSERT_EQ(printed, "");
    const std::map<std::uint32_t, std::vector<Point3>> gdal = GdalCurves(
        Capture("/usr/bin/ogr2ogr -f CSV /vsistdout/ '" + file.string() + "' -lco GEOMETRY=AS_WKT -select Layer 2>&1"));
    ASSERT_EQ(gdal.size(), 5u);
    Kart kart;
    Kart::LesDxf(kart, file, All(), 0.01, false);
    const std::vector<Curve> read = Curves(kart);
    ASSERT_EQ(read.size(), gdal.size());
    for (const Curve& c : read) {
        SCOPED_TRACE(c.code);
        const std::vector<Point3>& theirs = gdal.at(c.code);
        EXPECT_EQ(theirs.size(), 4u);
        ASSERT_EQ(c.points.size(), theirs.size()) << testing::PrintToString(c);
        for (std::size_t i = 0; i < theirs.size(); ++i) EXPECT_LT(Distance(c.points[i], theirs[i]), 1e-9) << i;
    }
}

// Lines of "<code> x y z x y z ..." as ezdxf prints them.
std::map<std::uint32_t, std::vector<Point3>> PrintedCurves(const std::string& printed) {
    std::map<std::uint32_t, std::vector<Point3>> out;
    std::istringstream lines(printed);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream numbers(line);
        numbers.imbue(std::locale::classic());
        std::uint32_t code = 0;
        if (!(numbers >> code)) continue;
        std::vector<Point3>& points = out[code];
        Point3 p;
        while (numbers >> p.x >> p.y >> p.z) points.push_back(p);
    }
    return out;
}

// Fitted polylines and meshes, as the shared writer makes them: a curve fit of a ring
// of radius 100 with the vertices its fitting put halfway, a spline fit with its frame
// and its 17 spline points, a polyface and a polygon mesh. Read before as their
// defining vertices and frame, the curves lay metres off.
TEST(DxfKartFromEzdxf, FittedPolylinesAreTheirCurvesAndMeshesArePassedOver) {
    const fs::path file = tavo::test::freshDir("fitted-map") / "fitted.dxf";
    const fs::path writer = tavo::test::dataDir() / "toolkit" / "dxf" / "fitted_polylines.py";
    const std::string printed =
        Capture("/usr/bin/python3 '" + writer.string() + "' '" + file.string() + "' K61 K62 K63 K64 2>&1");
    // The curve fit as a curve.
    std::vector<Point3> arcs;
    {
        std::istringstream numbers(printed);
        numbers.imbue(std::locale::classic());
        Point3 p;
        while (numbers >> p.x >> p.y >> p.z) arcs.push_back(p);
    }
    ASSERT_GT(arcs.size(), 100u) << printed;
    std::map<std::uint32_t, std::vector<Point3>> gdal;
    for (auto& [code, points] : GdalCurves(Capture("/usr/bin/ogr2ogr -f CSV /vsistdout/ '" + file.string() +
                                                   "' -lco GEOMETRY=AS_WKT -select Layer 2>&1"))) {
        if (!points.empty()) gdal[code] = points;  // the polyface mesh is a surface there
    }

    Kart kart;
    tkl::PassedOver passed;
    constexpr double kDeviation = 0.01;
    Kart::LesDxf(kart, file, All(), kDeviation, false, &passed);
    std::map<std::uint32_t, Curve> read;
    for (const Curve& c : Curves(kart)) read[c.code] = c;
    // The two curves, as in GDAL; the meshes said.
    ASSERT_EQ(read.size(), 2u);
    ASSERT_EQ(gdal.size(), 2u);
    EXPECT_EQ(passed.kinds["POLYLINE (flatenett)"], 2u);

    // The curve fit: every point within 0.01 m of the arcs, and within 0.01 m of the
    // ring of radius 100 they make; GDAL's points (on the arcs) as close to ours.
    const std::vector<Point3>& ring = read.at(61).points;
    ASSERT_GT(ring.size(), 7u);
    EXPECT_LT(Distance(ring.front(), gdal.at(61).front()), 1e-6);
    EXPECT_LT(Distance(ring.back(), gdal.at(61).back()), 1e-6);
    for (const Point3& p : ring) {
        EXPECT_LT(DistanceToLine(p, arcs), kDeviation) << p.x << " " << p.y;
        EXPECT_NEAR(std::hypot(p.x - 1000, p.y - 2000), 100.0, kDeviation) << p.x << " " << p.y;
    }
    for (const Point3& p : gdal.at(61)) EXPECT_LT(DistanceToLine(p, ring), kDeviation + 1e-9) << p.x << " " << p.y;

    // The spline fit: the spline's 17 points, without the frame, as GDAL reads them.
    const std::vector<Point3>& spline = read.at(62).points;
    const std::vector<Point3>& theirs = gdal.at(62);
    ASSERT_EQ(theirs.size(), 17u);
    ASSERT_EQ(spline.size(), theirs.size()) << testing::PrintToString(read.at(62));
    for (std::size_t i = 0; i < spline.size(); ++i) EXPECT_LT(Distance(spline[i], theirs[i]), 1e-9) << i;
}

// A binary drawing of AutoCAD 2018 holds group codes that older ones do not: 101
// (an embedded object, here of a text in columns), 102 (application data), 105, the
// handles 330-369 and 390, 1071 (a 32-bit integer of extended data) and 1004 (binary
// extended data, in chunks). It gives the map the text form gives, and the points
// ezdxf reads from it.
TEST(DxfKartFromEzdxf, BinaryDrawingOfAutoCad2018IsRead) {
    const fs::path dir = tavo::test::freshDir("r2018-map");
    const fs::path binary = dir / "r2018-binary.dxf";
    const std::string printed = WriteWithEzdxf(dir, R"(
import sys, ezdxf
from ezdxf.lldxf.tagger import binary_tags_loader
doc = ezdxf.new("R2018")
msp = doc.modelspace()
line = msp.add_line((575100.25, 6675700.5, 12), (575180.75, 6675730.25, 12), dxfattribs={"layer": "K71"})
line.set_xdata("TAVO", [(1000, "kant"), (1071, 123456), (1004, b"\x01\x02\x03")])
line.set_app_data("{TAVO", [(1, "data")])
msp.add_mtext_static_columns(["en", "to"], width=5, gutter_width=1, height=10, dxfattribs={"layer": "K72"})
msp.add_lwpolyline([(575000, 6675600), (575050.5, 6675620.25), (575090, 6675590)],
                   dxfattribs={"layer": "K73", "elevation": 14})
out = sys.argv[1]
doc.saveas(out, fmt="bin")
doc.saveas(out.replace("-binary", "-text"))
codes = {t.code for t in binary_tags_loader(open(out, "rb").read())}
print("codes", *sorted(c for c in codes if c in (101, 102, 105, 330, 390, 1004, 1071)))
back = ezdxf.readfile(out).modelspace()
for e in back.query("LINE"):
    print(71, *e.dxf.start, *e.dxf.end)
for e in back.query("LWPOLYLINE"):
    print(73, " ".join("%.17g %.17g %.17g" % (x, y, e.dxf.elevation) for x, y in e.get_points("xy")))
)",
                                               binary);
    ASSERT_NE(printed.find("codes 101 102 105 330 390 1004 1071\n"), std::string::npos) << printed;
    const std::map<std::uint32_t, std::vector<Point3>> ezdxf = PrintedCurves(printed);

    const std::vector<Curve> read = Curves(*[&] {
        auto kart = std::make_unique<Kart>();
        Kart::LesDxf(*kart, binary, All(), 0.01, false);
        return kart;
    }());
    Kart text;
    Kart::LesDxf(text, dir / "r2018-text.dxf", All(), 0.01, false);
    EXPECT_EQ(read, Curves(text));
    ASSERT_EQ(read.size(), 2u);  // the text in columns is no curve
    EXPECT_EQ(read[0], (Curve{'K', 71, ezdxf.at(71)}));
    EXPECT_EQ(read[1], (Curve{'K', 73, ezdxf.at(73)}));
}

// A pattern maker's export puts a comment and the header variable $ACADVER before its
// first section; the parse passes over elements between sections, and the drawing is
// read as ezdxf reads it: its 36 polylines.
TEST(DxfKartFromEzdxf, HeaderVariableBeforeTheFirstSectionIsPassedOver) {
    const fs::path dir = tavo::test::freshDir("before-section-map");
    const fs::path plain = dir / "plain.dxf";
    const fs::path file = dir / "pattern.dxf";
    const std::string drawn = WriteWithEzdxf(dir, R"(
import sys, ezdxf
doc = ezdxf.new("R12")
msp = doc.modelspace()
for k in range(36):
    msp.add_polyline2d([(k, 0), (k + 0.5, 1.25), (k, 2.5)], dxfattribs={"layer": "M%d" % (80 + k % 4)})
doc.saveas(sys.argv[1])
)",
                                             plain);
    ASSERT_EQ(drawn, "");
    tavo::test::writeFile(file, "999\nVersion 1.0 pattern export\n9\n$ACADVER\n1\nAC1009\n" +
                                    tavo::test::readFile(plain));
    const std::string counted = Capture("/usr/bin/python3 -c \"import sys, ezdxf; print(len(ezdxf.readfile(sys.argv[1])"
                                        ".modelspace().query('POLYLINE')))\" '" + file.string() + "' 2>&1");
    ASSERT_EQ(counted, "36\n");

    Kart kart;
    Kart::LesDxf(kart, file, All(), 0.01, false);
    const std::vector<Curve> read = Curves(kart);
    ASSERT_EQ(read.size(), 36u);
    for (std::size_t k = 0; k < read.size(); ++k) {
        const double x = static_cast<double>(k);
        EXPECT_EQ(read[k], (Curve{'K', static_cast<std::uint32_t>(80 + k % 4), {{x, 0, 0}, {x + 0.5, 1.25, 0}, {x, 2.5, 0}}}))
            << k;
    }
}

}  // namespace
