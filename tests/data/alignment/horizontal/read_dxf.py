# Prints the LINE and ARC entities of a DXF file as ezdxf reads them, one a line:
#   LINE <layer> x1 y1 x2 y2
#   ARC <layer> cx cy r start end
# and the layer table's names as "LAYER <name>". Used by the alignment's DXF tests.
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
for layer in doc.layers:
    print("LAYER", layer.dxf.name)
for e in doc.modelspace():
    t = e.dxftype()
    if t == "LINE":
        s, n = e.dxf.start, e.dxf.end
        print("LINE", e.dxf.layer, s.x, s.y, n.x, n.y)
    elif t == "ARC":
        c = e.dxf.center
        print("ARC", e.dxf.layer, c.x, c.y, e.dxf.radius, e.dxf.start_angle, e.dxf.end_angle)
    else:
        print("OTHER", t)
