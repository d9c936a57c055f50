#!/usr/bin/python3
"""Writes the example background maps of synthetic terrain: an elliptic hill on a
slope near the national grid point (598000 E, 6612000 N).

    make_maps.py [DIR]     writes terreng.dxf (ezdxf) and terreng.sos into DIR
                           (default: next to this script)

Both maps hold the same terrain: contours every 2 m (feature code 5001, "Høydekurve"),
a sloping 3-D terrain line along a track (5003, "Hjelpekurve"), and a brook (4002,
"Bekk") at one height with an arc in it.
"""

import math
import os
import sys

import ezdxf

E0, N0 = 598000.0, 6612000.0
CX, CY = 200.0, 150.0  # the hill's top, from the origin


def height(x, y):
    """The terrain: a hill of 24 m on a plane that rises 2 m per 100 m eastwards."""
    r2 = ((x - CX) / 120.0) ** 2 + ((y - CY) / 80.0) ** 2
    return 100.0 + 0.02 * x + 24.0 * math.exp(-r2)


def contour(level, steps=72):
    """The closed contour of the hill at a level, found along rays from the top."""
    points = []
    for i in range(steps):
        a = 2 * math.pi * i / steps
        dx, dy = 120.0 * math.cos(a), 80.0 * math.sin(a)
        lo, hi = 0.0, 3.0
        if height(CX + hi * dx, CY + hi * dy) > level:
            return None
        for _ in range(60):
            mid = (lo + hi) / 2
            if height(CX + mid * dx, CY + mid * dy) > level:
                lo = mid
            else:
                hi = mid
        points.append((round(CX + lo * dx, 2), round(CY + lo * dy, 2)))
    points.append(points[0])
    return points


def contours():
    levels = []
    level = 106.0
    while level < 130.0:
        c = contour(level)
        if c:
            levels.append((level, c))
        level += 2.0
    return levels


def track():
    return [(round(x, 2), round(20.0 + 0.9 * x, 2), round(height(x, 20.0 + 0.9 * x), 2)) for x in range(0, 401, 20)]


BROOK = [(10.0, 280.0), (120.0, 290.0), (200.0, 285.0)]
BROOK_ARC = ((200.0, 285.0), (260.0, 245.0), 50.0)  # start, end, radius (right turn)
BROOK_HEIGHT = 99.5


def write_dxf(path):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for level, points in contours():
        msp.add_lwpolyline([(E0 + x, N0 + y) for x, y in points], format="xy",
                                dxfattribs={"layer": "KOTE_5001", "elevation": level})
    msp.add_polyline3d([(E0 + x, N0 + y, z) for x, y, z in track()], dxfattribs={"layer": "TERRENG_5003"})
    msp.add_lwpolyline([(E0 + x, N0 + y) for x, y in BROOK], format="xy",
                       dxfattribs={"layer": "BEKK_4002", "elevation": BROOK_HEIGHT})
    (sx, sy), (ex, ey), r = BROOK_ARC
    # The clockwise arc from start to end, as a DXF arc runs counter-clockwise from end
    # to start about its centre.
    mx, my = (sx + ex) / 2, (sy + ey) / 2
    c = math.hypot(ex - sx, ey - sy)
    h = math.sqrt(r * r - c * c / 4)
    ux, uy = (ex - sx) / c, (ey - sy) / c
    cx, cy = mx + uy * h, my - ux * h  # right of the chord
    a_start = math.degrees(math.atan2(sy - cy, sx - cx))
    a_end = math.degrees(math.atan2(ey - cy, ex - cx))
    msp.add_arc((E0 + cx, N0 + cy, BROOK_HEIGHT), r, a_end, a_start, dxfattribs={"layer": "BEKK_4002"})
    doc.saveas(path)


def write_sosi(path):
    lines = [".HODE", "..TEGNSETT ISO8859-1", "..TRANSPAR", "...KOORDSYS 22",
             "...ORIGO-NØ %d %d" % (N0, E0), "...ENHET 0.01", "..OMRÅDE",
             "...MIN-NØ %d %d" % (N0, E0), "...MAX-NØ %d %d" % (N0 + 400, E0 + 500),
             "..SOSI-VERSJON 4.0", "..SOSI-NIVÅ 2"]
    serial = 1

    def cm(v):
        return "%d" % round(v * 100)

    for level, points in contours():
        lines += [".KURVE %d:" % serial, "..OBJTYPE Høydekurve", "..HØYDE %g" % level, "..NØ"]
        lines += ["%s %s" % (cm(y), cm(x)) for x, y in points]
        serial += 1
    lines += [".KURVE %d:" % serial, "..OBJTYPE Hjelpekurve", "..NØH"]
    lines += ["%s %s %s" % (cm(y), cm(x), cm(z)) for x, y, z in track()]
    serial += 1
    lines += [".LINJE %d:" % serial, "..OBJTYPE Bekk", "..HØYDE %g" % BROOK_HEIGHT, "..NØ"]
    lines += ["%s %s" % (cm(y), cm(x)) for x, y in BROOK]
    serial += 1
    (sx, sy), (ex, ey), r = BROOK_ARC
    lines += [".BUE %d:" % serial, "..OBJTYPE Bekk", "..HØYDE %g" % BROOK_HEIGHT, "..RADIUS %g" % r, "..NØ",
              "%s %s" % (cm(sy), cm(sx)), "%s %s" % (cm(ey), cm(ex))]
    lines.append(".SLUTT")
    with open(path, "w", encoding="iso8859-1", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    write_dxf(os.path.join(out, "terreng.dxf"))
    write_sosi(os.path.join(out, "terreng.sos"))


if __name__ == "__main__":
    main()
