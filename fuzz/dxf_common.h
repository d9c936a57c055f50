#pragma once
// What the DXF fuzz targets share: a parser that touches every value it is handed.

#include "toolkit/dxf/BusyParser.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace tavo::fuzz {

class TouchingParser : public tkl::dxf::BusyParser {
public:
    double sum = 0;
    std::size_t bytes = 0;

    bool AcceptLayer(const std::string& layer) override { return layer.size() % 7 != 3; }
    bool OnLine(const tkl::dxf::LineEntity& e) override {
        Touch(e);
        sum += e.startX + e.startY + e.startZ + e.endX + e.endY + e.endZ;
        return true;
    }
    bool OnArc(const tkl::dxf::ArcEntity& e) override {
        Touch(e);
        sum += e.centerX + e.radius + e.startAngle + e.endAngle + e.extrusionZ;
        return true;
    }
    bool OnLwPolyline(const tkl::dxf::LwPolylineEntity& e) override {
        Touch(e);
        for (const auto& v : e.vertices) sum += v.x + v.y + v.bulge + v.startWidth + v.endWidth;
        return true;
    }
    bool OnPolyline(const tkl::dxf::PolylineEntity& e) override {
        Touch(e);
        for (const auto& v : e.vertices) sum += v.x + v.y + v.z + v.bulge;
        return true;
    }
    bool AddVertex(const tkl::dxf::VertexEntity& v, tkl::dxf::PolylineEntity* polyline) override {
        Touch(v);
        return tkl::dxf::BusyParser::AddVertex(v, polyline);
    }

private:
    void Touch(const tkl::dxf::EntityAttributes& a) {
        bytes += a.layer.size() + a.lineType.size() + static_cast<std::size_t>(a.space + a.color);
        sum += a.lineTypeScale;
        bytes += tkl::dxf::IsInvalidLayerName(a.layer) ? 1 : 0;
    }
};

// Parses the data as a DXF stream; the reader's own errors are expected, anything
// else (a crash, a leak, another exception) is a finding.
inline void ParseDxf(const std::uint8_t* data, std::size_t size, std::ios_base::openmode mode) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    TouchingParser parser;
    try {
        parser.Parse(in, mode);
    } catch (const std::runtime_error&) {
    }
}

}  // namespace tavo::fuzz
