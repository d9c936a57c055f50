"""Writes a drawing of fitted polylines and meshes with ezdxf, and prints the curve
fit as the curve it describes: "x y z x y z ...", its arcs cut into pieces of 0.1 mm
at most.

    fitted_polylines.py OUT CURVE_LAYER SPLINE_LAYER FACE_LAYER MESH_LAYER [LINE_LAYER]

The curve fit (POLYLINE flag 2) is a ring of radius 100 round (1000, 2000): its
defining vertices 40 degrees apart and the vertices the fitting put halfway (flag 1),
each with the bulge of its own 20 degrees. The spline fit (flag 4) holds its frame of
four control points (flag 16) and the 17 points of its spline (flag 8). A polyface
and a polygon mesh follow, and, with LINE_LAYER, a LINE from (0, 0) to (100, 0).
"""
import math
import sys

import ezdxf
from ezdxf import path
from ezdxf.math import BSpline

out, curve_layer, spline_layer, face_layer, mesh_layer = sys.argv[1:6]
line_layer = sys.argv[6] if len(sys.argv) > 6 else None

doc = ezdxf.new("R2000")
msp = doc.modelspace()
b = math.tan(math.radians(20) / 4)
ring = [(1000 + 100 * math.cos(math.radians(20 * k)), 2000 + 100 * math.sin(math.radians(20 * k)), 0, 0,
         b if k < 6 else 0) for k in range(7)]
curve = msp.add_polyline2d(ring, format="xyseb", dxfattribs={"layer": curve_layer})
curve.dxf.flags |= 2
for i, v in enumerate(curve.vertices):
    v.dxf.flags = 1 if i % 2 else 0
frame = [(500, 500), (530, 540), (560, 480), (600, 510)]
spline = msp.add_polyline2d([], dxfattribs={"layer": spline_layer})
spline.dxf.flags |= 4
for x, y in frame:
    spline.append_vertex((x, y), dxfattribs={"flags": 16})
for q in BSpline([(x, y, 0) for x, y in frame], order=3).approximate(16):
    spline.append_vertex((q.x, q.y), dxfattribs={"flags": 8})
face = msp.add_polyface(dxfattribs={"layer": face_layer})
face.append_face([(10, 10, 0), (20, 10, 0), (20, 20, 0)])
mesh = msp.add_polymesh((2, 2), dxfattribs={"layer": mesh_layer})
for m in range(2):
    for n in range(2):
        mesh.set_mesh_vertex((m, n), (30 + m, n, m + n))
if line_layer:
    msp.add_line((0, 0), (100, 0), dxfattribs={"layer": line_layer})
doc.saveas(out)
print(" ".join("%.17g %.17g %.17g" % tuple(p) for p in path.make_path(curve).flattening(0.0001)))
