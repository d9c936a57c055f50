// libFuzzer target: the SOSI reader, head and objects, as the map and alignment
// importers drive it, with the shipped feature-code registers.
#include "toolkit/sosi/GraphicElement.h"
#include "toolkit/sosi/IStream.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace {

double g_sink = 0;

void touch(const tkl::linear_algebra::Point3& p) { g_sink += p.x + p.y + p.z; }

void readAll(tkl::sosi::IStream& sosi) {
    tkl::sosi::Element element;
    for (element.Read(sosi); element.Name() != "SLUTT"; element.Read(sosi)) {
        if (element.Level() != 1) continue;
        const std::string& name = element.Name();
        std::unique_ptr<tkl::sosi::GraphicElement> object;
        if (name == "KURVE" || name == "LINJE") {
            object = std::make_unique<tkl::sosi::PointSet>(name, 1);
        } else if (name == "BUE") {
            object = std::make_unique<tkl::sosi::Arc>(name, 1);
        } else if (name == "BUEP") {
            object = std::make_unique<tkl::sosi::ArcP>(name, 1);
        } else if (name == "KLOTOIDE") {
            object = std::make_unique<tkl::sosi::Clothoid>(name, 1);
        } else {
            continue;
        }
        object->ReadBody(sosi);
        g_sink += object->featureCode + object->height + static_cast<double>(object->objectType.size());
        if (auto* set = dynamic_cast<tkl::sosi::PointSet*>(object.get())) {
            for (const auto& p : set->points) touch(p);
        } else if (auto* arc = dynamic_cast<tkl::sosi::Arc*>(object.get())) {
            touch(arc->start);
            touch(arc->end);
            // A read arc has a usable shape: no infinite or undefined radius.
            if (!std::isfinite(arc->radius)) __builtin_trap();
            g_sink += arc->radius;
        } else if (auto* clothoid = dynamic_cast<tkl::sosi::Clothoid*>(object.get())) {
            touch(clothoid->start);
            touch(clothoid->end);
            g_sink += clothoid->startRadius + clothoid->endRadius + clothoid->parameter;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        tkl::sosi::IStream sosi(in, TAVO_SOSI_REGISTER_DIR);
        readAll(sosi);
    } catch (const std::runtime_error&) {
        // The reader's own errors ("SOSI: File error!" and the others) are expected.
    }
    return 0;
}
