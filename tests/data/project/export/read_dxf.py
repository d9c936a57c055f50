# Prints what ezdxf reads of a DXF file, one line a layer-table entry or entity, in
# file order: "LAYER name", then per entity its type, layer, text and coordinates
# with 3 decimals (a polyline's or mesh's vertices in order).
import sys
import ezdxf

sys.stdout.reconfigure(encoding="cp1252", newline="\n")

doc = ezdxf.readfile(sys.argv[1])
for layer in doc.layers:
    if layer.dxf.name in ("0", "Defpoints"):
        continue
    print("LAYER " + layer.dxf.name)


def f(v):
    return "%.3f" % v


for e in doc.modelspace():
    t = e.dxftype()
    parts = [t, e.dxf.layer]
    if t == "TEXT":
        parts.append(e.dxf.text)
        parts += [f(c) for c in e.dxf.insert]
    elif t == "LINE":
        parts += [f(c) for c in e.dxf.start] + [f(c) for c in e.dxf.end]
    elif t in ("POLYLINE", "POLYMESH"):
        parts[0] = "MESH" if t == "POLYMESH" or e.is_polygon_mesh else "POLYLINE"
        for v in e.vertices:
            parts += [f(c) for c in v.dxf.location]
    print(" ".join(parts))
