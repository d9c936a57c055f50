# Prints what ezdxf reads from a pipe drawing, one item a line:
#   LAYER <name>
#   POLYLINE <layer> x y z x y z ...
#   CIRCLE <layer> cx cy cz r
#   TEXT <layer> <text> x y z
# numbers with three decimals. Used by the pipe export tests.
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
f = lambda v: "%.3f" % v
for layer in doc.layers:
    print("LAYER", layer.dxf.name)
for e in doc.modelspace():
    t = e.dxftype()
    if t == "POLYLINE":
        words = [t, e.dxf.layer]
        for v in e.vertices:
            p = v.dxf.location
            words += [f(p.x), f(p.y), f(p.z)]
        print(" ".join(words))
    elif t == "CIRCLE":
        c = e.dxf.center
        print(t, e.dxf.layer, f(c.x), f(c.y), f(c.z), f(e.dxf.radius))
    elif t == "TEXT":
        p = e.dxf.insert
        print(t, e.dxf.layer, e.dxf.text, f(p.x), f(p.y), f(p.z))
    else:
        print("OTHER", t)
