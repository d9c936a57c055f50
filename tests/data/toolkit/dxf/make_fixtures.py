#!/usr/bin/python3
"""Writes the DXF reader's fixtures with ezdxf, and dumps what ezdxf reads from a file.

    make_fixtures.py [DIR]        writes the fixtures and their .expected.txt into DIR
                                  (default: next to this script)
    make_fixtures.py dump FILE    prints what ezdxf reads from FILE, in the .expected.txt form

The dump has one line per LINE, ARC, LWPOLYLINE and POLYLINE entity of the ENTITIES
section, in file order; fields are separated by one blank, numbers in Python's repr:

    LINE layer space color linetype x1 y1 z1 x2 y2 z2
    ARC layer space color linetype cx cy cz radius start end ex ey ez
    LWPOLYLINE layer space color linetype flags elevation width n (x y start_width end_width bulge)*n
    POLYLINE layer space color linetype flags elevation n (x y z start_width end_width bulge flags)*n
"""

import os
import sys

import ezdxf

HERE = os.path.dirname(os.path.abspath(__file__))


def num(value):
    return repr(float(value))


def head(e):
    d = e.dxf
    return [e.dxftype(), d.layer, str(d.get("paperspace", 0)), str(d.get("color", 256)),
            d.get("linetype", "BYLAYER")]


def dump_entity(e):
    t = e.dxftype()
    d = e.dxf
    if t == "LINE":
        return head(e) + [num(v) for v in (*d.start, *d.end)]
    if t == "ARC":
        ext = d.get("extrusion", (0.0, 0.0, 1.0))
        return head(e) + [num(v) for v in (*d.center, d.radius, d.start_angle, d.end_angle, *ext)]
    if t == "LWPOLYLINE":
        points = e.get_points("xyseb")
        fields = head(e) + [str(d.get("flags", 0)), num(d.get("elevation", 0.0)),
                            num(d.get("const_width", 0.0)), str(len(points))]
        for p in points:
            fields += [num(v) for v in p]
        return fields
    if t == "POLYLINE":
        vertices = list(e.vertices)
        elevation = d.get("elevation", (0.0, 0.0, 0.0))
        fields = head(e) + [str(d.get("flags", 0)), num(elevation[2]), str(len(vertices))]
        for v in vertices:
            vd = v.dxf
            fields += [num(c) for c in vd.location]
            fields += [num(vd.get("start_width", 0.0)), num(vd.get("end_width", 0.0)),
                       num(vd.get("bulge", 0.0)), str(vd.get("flags", 0))]
        return fields
    return None


def dump(path):
    doc = ezdxf.readfile(path)
    # ENTITIES holds the model space, then the active paper space.
    entities = list(doc.modelspace()) + list(doc.layout())
    lines = []
    for e in entities:
        fields = dump_entity(e)
        if fields is not None:
            lines.append(" ".join(fields))
    return "\n".join(lines) + "\n"


def fill(doc, unicode_layers):
    msp = doc.modelspace()
    doc.layers.add("Veg_senter")
    doc.layers.add("Kote-5")
    doc.layers.add("Høyde_æøå")
    if unicode_layers:
        doc.layers.add("Вода")
    # A block whose content the reader must not deliver: only ENTITIES counts.
    block = doc.blocks.new("KUM")
    block.add_line((0, 0), (1, 1), dxfattribs={"layer": "Veg_senter"})
    msp.add_blockref("KUM", (10, 10))

    msp.add_line((598123.125, 6643210.5, 12.25), (598223.375, 6643260.75, 13.5),
                 dxfattribs={"layer": "Veg_senter"})
    msp.add_line((0, 0), (1e-7, -2.5e9), dxfattribs={"layer": "Kote-5", "color": 3,
                                                      "linetype": "DASHED"})
    msp.add_arc((598300.0, 6643300.0, 4.0), 125.5, 10.0, 95.25,
                dxfattribs={"layer": "Veg_senter"})
    # A mirrored arc: extrusion (0, 0, -1).
    msp.add_arc((-20.0, 30.0), 7.5, 180.0, 270.0,
                dxfattribs={"layer": "Kote-5", "extrusion": (0, 0, -1)})
    msp.add_circle((5, 5), 2, dxfattribs={"layer": "Kote-5"})
    msp.add_text("Ikke med", dxfattribs={"layer": "Kote-5"})
    if doc.dxfversion > "AC1009":
        # Closed, with bulges and widths on some vertices.
        msp.add_lwpolyline([(0, 0, 0.5, 0.25, 0.0), (10, 0, 0, 0, 0.41421356237309503),
                            (10, 10, 0, 0, -1.0), (0, 10, 0.1, 0.2, 0.0)],
                           format="xyseb", close=True,
                           dxfattribs={"layer": "Høyde_æøå", "elevation": 105.5})
        msp.add_lwpolyline([(598000.001, 6643000.002), (598010.5, 6643005.25), (598020.0, 6643001.0)],
                           format="xy", dxfattribs={"layer": "Kote-5", "const_width": 0.35})
        if unicode_layers:
            msp.add_lwpolyline([(1, 2), (3, 4)], format="xy", dxfattribs={"layer": "Вода"})
    msp.add_polyline2d([(0, 0, 0, 0, 0.5), (5, 0, 0, 0, 0), (5, 5, 0, 0, -0.25)], format="xyseb",
                       dxfattribs={"layer": "Veg_senter"})
    msp.add_polyline3d([(598000.0, 6643000.0, 101.5), (598001.0, 6643002.0, 102.25),
                        (598003.5, 6643004.5, 99.125)], close=True,
                       dxfattribs={"layer": "Kote-5"})
    doc.layout().add_line((1, 2), (3, 4), dxfattribs={"layer": "Veg_senter"})


def write(folder, name, version, fmt, unicode_layers=False):
    doc = ezdxf.new(version)
    fill(doc, unicode_layers)
    path = os.path.join(folder, name)
    doc.saveas(path, fmt=fmt)
    with open(path + ".expected.txt", "w", encoding="utf-8", newline="\n") as out:
        out.write(dump(path))


def write_commented(folder, name, version):
    """A text file as dxflib, LibreCAD and CloudCompare write it: their name in a 999
    comment before the first section, and a comment inside the ENTITIES section."""
    doc = ezdxf.new(version)
    fill(doc, False)
    path = os.path.join(folder, name)
    doc.saveas(path, fmt="asc")
    with open(path, "rb") as f:
        data = f.read()
    newline = b"\r\n" if b"\r\n" in data[:64] else b"\n"
    data = data.replace(b"ENTITIES" + newline, b"ENTITIES" + newline + b"999" + newline + b"inside" + newline, 1)
    with open(path, "wb") as f:
        f.write(b"999" + newline + b"dxflib 2.0.0.0" + newline + data)
    with open(path + ".expected.txt", "w", encoding="utf-8", newline="\n") as out:
        out.write(dump(path))


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "dump":
        sys.stdout.write(dump(sys.argv[2]))
        return
    folder = sys.argv[1] if len(sys.argv) == 2 else HERE
    write(folder, "r12.dxf", "R12", "asc")
    write(folder, "r2000.dxf", "R2000", "asc")
    write(folder, "r2000_binary.dxf", "R2000", "bin")
    write(folder, "r2018.dxf", "R2018", "asc", unicode_layers=True)
    write(folder, "r2018_binary.dxf", "R2018", "bin", unicode_layers=True)
    # Before AutoCAD Release 13 a binary file writes group codes as one byte.
    write(folder, "r12_binary.dxf", "R12", "bin")
    write_commented(folder, "r2000_comments.dxf", "R2000")


if __name__ == "__main__":
    main()
