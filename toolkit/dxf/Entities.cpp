// The ENTITIES section: entity records, their groups and the callbacks.

#include "toolkit/dxf/Entities.h"

#include "toolkit/dxf/Parser.h"
#include "toolkit/dxf/ParserImpl.h"

#include <cstring>

namespace tkl::dxf {

void EntityAttributes::ResetAttributes() {
    space = 0;
    layer.clear();
    lineType = "BYLAYER";
    lineTypeScale = 1.0;
    color = 256;
}

void LineEntity::Reset() {
    ResetAttributes();
    startX = startY = startZ = endX = endY = endZ = 0;
}

void ArcEntity::Reset() {
    ResetAttributes();
    centerX = centerY = centerZ = radius = 0;
    extrusionX = extrusionY = 0;
    extrusionZ = 1;
    startAngle = endAngle = 0;
}

void LwPolylineEntity::Reset() {
    ResetAttributes();
    elevation = thickness = constantWidth = 0;
    flags = 0;
    vertices.clear();  // keeps its memory for the next polyline
    verticesBegun = 0;
}

void VertexEntity::Reset() {
    ResetAttributes();
    x = y = z = startWidth = endWidth = bulge = tangentDirection = 0;
    flags = 0;
}

void PolylineEntity::Reset() {
    ResetAttributes();
    elevation = 0;
    flags = 0;
    vertices.clear();
}

bool IsInvalidLayerName(const std::string& name) {
    static constexpr unsigned char kForbidden[] = {
        0x20, 0x3C, 0x3E, 0x2F, 0x5C, 0x22, 0x27, 0x60, 0x3A, 0x3B, 0x2E, 0x2C, 0x2B, 0x2A, 0x3D, 0x21,
        0x3F, 0x7C, 0xA6, 0x5E, 0xAC, 0x25, 0x40, 0xA3, 0x80, 0x5B, 0x5D, 0x7B, 0x7D, 0x26, 0x23, 0x7E,
    };
    if (name.empty()) return true;
    for (const char c : name) {
        if (std::memchr(kForbidden, static_cast<unsigned char>(c), sizeof kForbidden) != nullptr) return true;
    }
    return false;
}

namespace {

// Reads the groups of one entity up to the group 0 that ends it, which is put back so
// that it opens the next entity or closes the section. Common groups go to the
// attributes; the rest to `store` (code, element); groups nobody wants are ignored.
template <class Store>
void ReadGroups(Parser& parser, Parser::ImplBase& impl, EntityAttributes& attributes, Store&& store) {
    for (;;) {
        const Element& element = parser.NextElement();
        const int code = element.GroupCode();
        switch (code) {
            case 0: impl.PutBack(element); return;
            case 6: attributes.lineType = element.StringValue(); break;
            case 8: attributes.layer = element.StringValue(); break;
            case 48: attributes.lineTypeScale = element.DoubleValue(); break;
            case 62: attributes.color = element.IntValue(); break;
            case 67: {
                const int space = element.IntValue();
                attributes.space = space == 0 || space == 1 ? space : 2;
                break;
            }
            default: store(code, element); break;
        }
    }
}

}  // namespace

bool Parser::Entities(const Element& element) {
    if (element.GroupCode() != 0) return false;
    return ReadEntity(element.StringValue());
}

bool Parser::ReadEntity(const std::string& type) {
    ImplBase& impl = *impl_;
    if (type == "LWPOLYLINE") {
        LwPolylineEntity& r = impl.lwPolyline;
        r.Reset();
        // The count of group 90 is only checked against the vertices that really come;
        // it never sizes memory, so a damaged count cannot make the reader allocate.
        long long expected = 0;
        bool counted = false;
        ReadGroups(*this, impl, r, [&](int code, const Element& g) {
            switch (code) {
                case 90: {
                    if ((counted && expected > 0) || r.verticesBegun > 0) throw Error(kMultipleVertexCounts);
                    const int count = g.IntValue();
                    if (count < 0) throw ParseError(kVertexCountMismatch, impl);
                    expected = count;
                    counted = true;
                    break;
                }
                case 10:
                    if (r.verticesBegun + 1LL > expected) throw Error(kTooManyVertices);
                    r.vertices.emplace_back().x = g.DoubleValue();
                    ++r.verticesBegun;
                    break;
                case 20:
                case 40:
                case 41:
                case 42: {
                    // A vertex group before the first group 10 has no vertex to go to.
                    if (r.verticesBegun == 0) throw ParseError(kVertexCountMismatch, impl);
                    LwVertex& v = r.vertices.back();
                    const double value = g.DoubleValue();
                    if (code == 20) v.y = value;
                    else if (code == 40) v.startWidth = value;
                    else if (code == 41) v.endWidth = value;
                    else v.bulge = value;
                    break;
                }
                case 38: r.elevation = g.DoubleValue(); break;
                case 39: r.thickness = g.DoubleValue(); break;
                case 43: r.constantWidth = g.DoubleValue(); break;
                case 70: r.flags = g.IntValue(); break;
                default: break;
            }
        });
        if (r.verticesBegun != expected) throw ParseError(kVertexCountMismatch, impl);
        if (AcceptLayer(r.layer)) OnLwPolyline(r);
        return true;
    }
    if (type == "VERTEX") {
        VertexEntity& r = impl.vertex;
        r.Reset();
        ReadGroups(*this, impl, r, [&r](int code, const Element& g) {
            switch (code) {
                case 10: r.x = g.DoubleValue(); break;
                case 20: r.y = g.DoubleValue(); break;
                case 30: r.z = g.DoubleValue(); break;
                case 40: r.startWidth = g.DoubleValue(); break;
                case 41: r.endWidth = g.DoubleValue(); break;
                case 42: r.bulge = g.DoubleValue(); break;
                case 50: r.tangentDirection = g.DoubleValue(); break;
                case 70: r.flags = g.IntValue(); break;
                default: break;
            }
        });
        if (impl.inPolyline) {
            AddVertex(r, &impl.polyline);
        } else if (AcceptLayer(r.layer)) {
            AddVertex(r, nullptr);
        }
        return true;
    }
    if (type == "LINE") {
        LineEntity& r = impl.line;
        r.Reset();
        ReadGroups(*this, impl, r, [&r](int code, const Element& g) {
            switch (code) {
                case 10: r.startX = g.DoubleValue(); break;
                case 20: r.startY = g.DoubleValue(); break;
                case 30: r.startZ = g.DoubleValue(); break;
                case 11: r.endX = g.DoubleValue(); break;
                case 21: r.endY = g.DoubleValue(); break;
                case 31: r.endZ = g.DoubleValue(); break;
                default: break;
            }
        });
        if (AcceptLayer(r.layer)) OnLine(r);
        return true;
    }
    if (type == "ARC") {
        ArcEntity& r = impl.arc;
        r.Reset();
        ReadGroups(*this, impl, r, [&r](int code, const Element& g) {
            switch (code) {
                case 10: r.centerX = g.DoubleValue(); break;
                case 20: r.centerY = g.DoubleValue(); break;
                case 30: r.centerZ = g.DoubleValue(); break;
                case 40: r.radius = g.DoubleValue(); break;
                case 210: r.extrusionX = g.DoubleValue(); break;
                case 220: r.extrusionY = g.DoubleValue(); break;
                case 230: r.extrusionZ = g.DoubleValue(); break;
                case 50: r.startAngle = g.DoubleValue(); break;
                case 51: r.endAngle = g.DoubleValue(); break;
                default: break;
            }
        });
        if (AcceptLayer(r.layer)) OnArc(r);
        return true;
    }
    if (type == "POLYLINE") {
        if (impl.inPolyline) throw ParseError(kNestedPolyline, impl);
        PolylineEntity& r = impl.polyline;
        r.Reset();
        ReadGroups(*this, impl, r, [&r](int code, const Element& g) {
            if (code == 30) r.elevation = g.DoubleValue();
            else if (code == 70) r.flags = g.IntValue();
        });
        impl.inPolyline = true;
        return true;
    }
    if (type == "SEQEND") {
        if (!impl.inPolyline) return false;
        if (AcceptLayer(impl.polyline.layer)) OnPolyline(impl.polyline);
        impl.inPolyline = false;
        return true;
    }
    return false;
}

}  // namespace tkl::dxf
