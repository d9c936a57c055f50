# Writes a centre line with ezdxf, as text and as binary DXF, for the alignment's DXF
# import tests: a LINE, an ARC turning left, an LWPOLYLINE with a bulge (right turn)
# and a straight segment, all on layer "CL", and a LINE on layer "other".
#   write_dxf.py <folder>  ->  <folder>/ezdxf.dxf and <folder>/ezdxf-binary.dxf
import sys

import ezdxf

doc = ezdxf.new("R2000")
msp = doc.modelspace()
msp.add_line((0, 0), (100, 0), dxfattribs={"layer": "CL"})
# Centre (100, 50), radius 50, from -90 to 0 degrees: (100, 0) to (150, 50).
msp.add_arc((100, 50), 50, -90, 0, dxfattribs={"layer": "CL"})
# From (150, 50) a half circle to the right to (250, 50), then straight on to (250, 0).
msp.add_lwpolyline([(150, 50, 0, 0, -1), (250, 50, 0, 0, 0), (250, 0, 0, 0, 0)],
                   format="xyseb", dxfattribs={"layer": "CL"})
msp.add_line((0, 0), (5, 5), dxfattribs={"layer": "other"})
folder = sys.argv[1]
doc.saveas(folder + "/ezdxf.dxf")
doc.saveas(folder + "/ezdxf-binary.dxf", fmt="bin")
# The same centre line as older programs write it: a Release 12 binary file (group
# codes of one byte; the polyline a POLYLINE), and a text file that begins with the
# writer's name in a comment, as dxflib and LibreCAD do.
r12 = ezdxf.new("R12")
msp = r12.modelspace()
msp.add_line((0, 0), (100, 0), dxfattribs={"layer": "CL"})
msp.add_arc((100, 50), 50, -90, 0, dxfattribs={"layer": "CL"})
msp.add_polyline2d([(150, 50, 0, 0, -1), (250, 50, 0, 0, 0), (250, 0, 0, 0, 0)],
                   format="xyseb", dxfattribs={"layer": "CL"})
msp.add_line((0, 0), (5, 5), dxfattribs={"layer": "other"})
r12.saveas(folder + "/ezdxf-r12-binary.dxf", fmt="bin")
with open(folder + "/ezdxf.dxf", "rb") as f:
    text = f.read()
with open(folder + "/ezdxf-dxflib.dxf", "wb") as f:
    f.write(b"999\ndxflib 2.0.0.0\n" + text)
# ezdxf itself reads both as the centre line it wrote.
for name in ("ezdxf-r12-binary.dxf", "ezdxf-dxflib.dxf"):
    layers = sorted(e.dxf.layer for e in ezdxf.readfile(folder + "/" + name).modelspace())
    assert layers == ["CL", "CL", "CL", "other"], (name, layers)
