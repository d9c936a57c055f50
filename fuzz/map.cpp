// Fuzzes the background map's readers: the first byte chooses text DXF, binary DXF,
// SOSI, the stored map ("KART" as PSL text) or a filter text, and the deviation of
// arc points. Whatever was read is then written and read back, and crossed by a
// cross-section line and followed along a short alignment. Damage must end in an
// exception with the map unchanged, never in a crash, a hang or a huge allocation.
#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "core/registration/CoreRegistration.h"
#include "fuzz/fuzz_common.h"
#include "ground/map/Kart.h"
#include "ground/registration/GroundRegistration.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

bool setUp() {
    Persistent::StartUp({RegisterCoreClasses, RegisterHorizontalClasses, RegisterGroundClasses});
    return true;
}

// A map that was there before: a failed reading must leave it as it was.
void Prefill(Kart& kart) {
    kart.TilfoeyKurve(std::make_unique<Kart::Hoeydekurve>(
        7, 12.5, std::vector<tkl::linear_algebra::Point>{{0, 0}, {10, 5}, {20, -5}}));
}

std::string Stored(const Kart& kart) {
    std::ostringstream text;
    PSL::TOStream_PSL out(text);
    kart.Write(out);
    return text.str();
}

void Exercise(const Kart& kart) {
    using tavo::fuzz::Try;
    const std::string text = Stored(kart);
    // What was written reads back; a second trip gives the same text (the first may
    // turn doubles written with 15 digits into whole centimetres).
    Try([&] {
        auto trip = [](const std::string& stored) {
            Kart back;
            std::istringstream source(stored);
            PSL::TIStream_PSL in(source);
            back.Read(in);
            return Stored(back);
        };
        const std::string once = trip(text);
        if (trip(once) != once) std::abort();
    });
    const FeatureCodeRanges all{{0, 0xffffffffu}};
    const Kart::Omraade box = kart.GiUtstrekning();
    const tkl::linear_algebra::Point centre((box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2);
    Try([&] {
        PointProfile result;
        kart.BeregnTverrprofil(result, all, centre, {0.6, 0.8}, -10, 10);
    });
    Try([&] {
        std::vector<std::unique_ptr<hkurv::Element>> elements;
        const tkl::linear_algebra::Point a(box.minX, box.minY);
        const tkl::linear_algebra::Point b(centre.x, box.minY);
        elements.push_back(std::make_unique<hkurv::Rettlinje>(a, b, 0, b.x - a.x));
        elements.push_back(std::make_unique<hkurv::Sirkelbue>(b, centre, b.x - a.x, b.x - a.x + 1, 10));
        Horisontalkurvatur h;
        h.ErstattAlle(std::move(elements));
        PointProfile result;
        kart.BeregnLengdeprofil(result, all, h);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = setUp();
    (void)ready;
    if (size < 1) return 0;
    const unsigned choice = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const double deviation = (choice & 8) ? 0.01 : 0.5;
    const FeatureCodeRanges all{{0, 0xffffffffu}};
    Kart kart;
    Prefill(kart);
    const std::string before = Stored(kart);
    bool read = false;
    tavo::fuzz::Try([&] {
        switch (choice % 5) {
            case 0: {
                std::istringstream in(bytes);
                Kart::LesDxf(kart, in, std::ios_base::in, all, deviation, choice & 16);
                break;
            }
            case 1: {
                std::istringstream in(bytes, std::ios_base::in | std::ios_base::binary);
                Kart::LesDxf(kart, in, std::ios_base::binary, all, deviation, choice & 16);
                break;
            }
            case 2: {
                std::istringstream in(bytes, std::ios_base::in | std::ios_base::binary);
                Kart::LesSosi(kart, in, all, TAVO_SOSI_REGISTER_DIR, deviation, choice & 16);
                break;
            }
            case 3: {
                std::istringstream source(bytes);
                PSL::TIStream_PSL in(source);
                kart.Read(in);
                break;
            }
            default: {
                std::size_t stop = 0;
                const FeatureCodeRanges ranges = Kart::LesTemakodeIntervaller(bytes, &stop);
                if (stop > bytes.size()) std::abort();
                for (const FeatureCodeRange& r : ranges) (void)Passes(ranges, r.from);
                return;
            }
        }
        read = true;
    });
    if (!read && Stored(kart) != before) std::abort();
    Exercise(kart);
    return 0;
}
