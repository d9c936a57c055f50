/*
 * Turns what the parser delivers into text that a test can compare as a whole. Each entity
 * callback appends one line to dump: Head writes the type and the common attributes, Add the
 * numbers, and the callback itself the closing newline. The members are only appended to here, so
 * a recorder used for two runs holds both. rejectLayers must be filled before parsing starts to
 * have an effect.
 */
#pragma once
// A DXF parser that writes down what its callbacks receive, one line per entity, in
// the form of the fixtures' .expected.txt files (see make_fixtures.py).

#include "toolkit/dxf/BusyParser.h"

#include <charconv>
#include <string>
#include <vector>

namespace tavo::test::dxf {

// std::to_chars without a precision gives the shortest text that reads back as the same double,
// whatever the locale: 0.1 becomes "0.1". That takes far fewer than 64 characters, so the error
// code is not looked at.
inline std::string Num(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

class Recorder : public tkl::dxf::BusyParser {
public:
    std::string dump;
    std::vector<std::string> rejectLayers;
    std::vector<std::string> looseVertices;  // VERTEX outside a POLYLINE: its layer

    // The comparison is exact, case included; with an empty list the answer is true.
    bool AcceptLayer(const std::string& layer) override {
        for (const auto& r : rejectLayers) {
            if (r == layer) return false;
        }
        return true;
    }

    bool OnLine(const tkl::dxf::LineEntity& e) override {
        Head("LINE", e);
        Add({e.startX, e.startY, e.startZ, e.endX, e.endY, e.endZ});
        dump += '\n';
        return true;
    }

    bool OnArc(const tkl::dxf::ArcEntity& e) override {
        Head("ARC", e);
        Add({e.centerX, e.centerY, e.centerZ, e.radius, e.startAngle, e.endAngle, e.extrusionX, e.extrusionY,
             e.extrusionZ});
        dump += '\n';
        return true;
    }

    bool OnLwPolyline(const tkl::dxf::LwPolylineEntity& e) override {
        Head("LWPOLYLINE", e);
        dump += ' ' + std::to_string(e.flags);
        Add({e.elevation, e.constantWidth});
        dump += ' ' + std::to_string(e.vertices.size());
        for (const auto& v : e.vertices) Add({v.x, v.y, v.startWidth, v.endWidth, v.bulge});
        dump += '\n';
        return true;
    }

    bool OnPolyline(const tkl::dxf::PolylineEntity& e) override {
        Head("POLYLINE", e);
        dump += ' ' + std::to_string(e.flags);
        Add({e.elevation});
        dump += ' ' + std::to_string(e.vertices.size());
        for (const auto& v : e.vertices) {
            Add({v.x, v.y, v.z, v.startWidth, v.endWidth, v.bulge});
            dump += ' ' + std::to_string(v.flags);
        }
        dump += '\n';
        return true;
    }

    bool AddVertex(const tkl::dxf::VertexEntity& vertex, tkl::dxf::PolylineEntity* polyline) override {
        // Only notes the stray vertex; the base class still handles it and decides the return
        // value.
        if (polyline == nullptr) looseVertices.push_back(vertex.layer);
        return tkl::dxf::BusyParser::AddVertex(vertex, polyline);
    }

private:
    void Head(const char* type, const tkl::dxf::EntityAttributes& a) {
        dump += type;
        dump += ' ' + a.layer + ' ' + std::to_string(a.space) + ' ' + std::to_string(a.color) + ' ' + a.lineType;
    }
    void Add(std::initializer_list<double> values) {
        for (const double v : values) dump += ' ' + Num(v);
    }
};

}  // namespace tavo::test::dxf
