#!/usr/bin/python3
"""Writes the DXF fixtures of the map reader's tests with ezdxf (run once; the files are
kept in the repository):

    make_fixtures.py [DIR]     writes into DIR (default: next to this script)

map_entities.dxf         every entity kind the map reader takes or skips, text form
map_entities_binary.dxf  the same drawing in the binary form
map_entities.expected    per ARC: layer, then the end points and height in world
                         coordinates as ezdxf computes them (x y z of start, of end)
map_tilted_arc.dxf       an ARC whose extrusion leaves the horizontal plane
"""

import os
import sys

import ezdxf

HERE = os.path.dirname(os.path.abspath(__file__))


def entities(msp):
    # Lines: one height (a contour), two heights (a terrain line).
    msp.add_line((0, 0, 5), (10, 0, 5), dxfattribs={"layer": "KOTE_5000"})
    msp.add_line((0, 0, 5), (10, 0, 6), dxfattribs={"layer": "KOTE_5001"})
    # Arcs: a quarter, one through 0 degrees, one drawn about (0, 0, -1).
    msp.add_arc((0, 0, 12), 10, 0, 90, dxfattribs={"layer": "ARC_12"})
    msp.add_arc((100, 50, 3), 5, 350, 10, dxfattribs={"layer": "ARC_13"})
    msp.add_arc((20, 30, 4), 8, 0, 90, dxfattribs={"layer": "ARC_14", "extrusion": (0, 0, -1)})
    # Light-weight polylines: closed without bulges; a half circle by bulge 1.
    lw = msp.add_lwpolyline([(0, 0), (10, 0), (10, 10)], format="xy", dxfattribs={"layer": "LW_20", "elevation": 7})
    lw.closed = True
    msp.add_lwpolyline([(0, 0, 0, 0, 1), (10, 0, 0, 0, 0)], format="xyseb", dxfattribs={"layer": "LW_21", "elevation": 2})
    # A 2-D polyline whose vertices carry heights of their own: it lies at its elevation.
    p2 = msp.add_polyline2d([(0, 0), (5, 0), (5, 5)], dxfattribs={"layer": "PL_30", "elevation": (0, 0, 4)})
    for v, z in zip(p2.vertices, (1.0, 2.0, 3.0)):
        v.dxf.location = (v.dxf.location[0], v.dxf.location[1], z)
    # 3-D polylines: sloping (a terrain line), flat (a contour).
    msp.add_polyline3d([(0, 0, 1), (5, 0, 2), (5, 5, 3)], dxfattribs={"layer": "PL_31"})
    msp.add_polyline3d([(0, 0, 5), (5, 0, 5), (5, 5, 5)], dxfattribs={"layer": "PL_32"})
    # A closed 2-D polyline with a bulge of -1 on its closing segment.
    p4 = msp.add_polyline2d([(0, 0), (10, 0), (10, 10)], dxfattribs={"layer": "PL_34", "elevation": (0, 0, 9)})
    p4.close(True)
    p4.vertices[2].dxf.bulge = -1.0
    # Meshes are skipped.
    face = msp.add_polyface(dxfattribs={"layer": "MESH_40"})
    face.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0)])
    mesh = msp.add_polymesh((2, 2), dxfattribs={"layer": "MESH_41"})
    for m in range(2):
        for n in range(2):
            mesh.set_mesh_vertex((m, n), (m, n, m + n))
    # Vertices of fitting: those a curve fit (1) and a spline fit (8) put in are points
    # of the curve, a spline's frame point (16) is not.
    fit = msp.add_polyline2d([(0, 0)], dxfattribs={"layer": "FIT_50", "elevation": (0, 0, 1)})
    fit.append_vertex((1, 1), dxfattribs={"flags": 1})
    fit.append_vertex((2, 0), dxfattribs={"flags": 8})
    fit.append_vertex((3, 1), dxfattribs={"flags": 16})
    fit.append_vertex((4, 0))
    # Layer codes: no digit, a leading code, digits after letters.
    msp.add_line((0, 0, 1), (1, 0, 1), dxfattribs={"layer": "NOCODE"})
    msp.add_line((0, 0, 1), (2, 0, 1), dxfattribs={"layer": "3100-VEG"})
    msp.add_line((0, 0, 1), (3, 0, 1), dxfattribs={"layer": "A12B34"})
    # Entities the map has no use for.
    msp.add_point((1, 1, 1), dxfattribs={"layer": "KOTE_5000"})
    msp.add_text("tekst", dxfattribs={"layer": "KOTE_5000"})
    msp.add_circle((0, 0, 0), 3, dxfattribs={"layer": "KOTE_5000"})


def expected(doc):
    lines = []
    for e in doc.modelspace():
        if e.dxftype() != "ARC":
            continue
        s = e.start_point
        t = e.end_point
        lines.append(" ".join([e.dxf.layer] + [repr(float(v)) for v in (*s, *t)]))
    return "\n".join(lines) + "\n"


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else HERE
    doc = ezdxf.new("R2000")
    entities(doc.modelspace())
    doc.saveas(os.path.join(out, "map_entities.dxf"))
    doc.saveas(os.path.join(out, "map_entities_binary.dxf"), fmt="bin")
    with open(os.path.join(out, "map_entities.expected"), "w") as f:
        f.write(expected(doc))
    tilted = ezdxf.new("R2000")
    tilted.modelspace().add_arc((0, 0, 0), 5, 0, 90, dxfattribs={"layer": "ARC_15", "extrusion": (0, 0.6, 0.8)})
    tilted.saveas(os.path.join(out, "map_tilted_arc.dxf"))


if __name__ == "__main__":
    main()
