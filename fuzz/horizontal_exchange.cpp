// Fuzzes the centre-line importers of the horizontal alignment (10-tabell, text and
// binary DXF, SOSI) and then writes whatever was read with every export. The first
// byte chooses the reader and, for DXF and SOSI, the layer or feature code. Damage
// must end in an exception with the alignment unchanged, never in a crash, a hang or
// a huge allocation.
#include "alignment/horizontal/exchange/Utveksling.h"
#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "alignment/horizontal/report/HorisontalkurvaturRapport.h"
#include "core/numformat/TallFormat.h"
#include "core/registration/CoreRegistration.h"
#include "core/report/RecordingDoc.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

// The default number formats, kept in memory (the KOF export and the report ask).
class Formats : public TallFormatForvalter {
public:
    Formats() {
        for (unsigned kind = 0; kind < kNumberFormatKinds; ++kind) formats_[kind] = DefaultTallFormat(kind);
    }
    TallFormat* GiTallFormat(unsigned kind) override { return &formats_[kind]; }
    void SettTallFormat(unsigned kind, const TallFormat& format) override { formats_[kind] = format; }

private:
    TallFormat formats_[kNumberFormatKinds];
};

// The shipped feature-code registers.
std::filesystem::path RegisterFolder() { return TAVO_SOSI_REGISTER_DIR; }

bool setUp() {
    static Formats formats;
    TallFormatForvalter::Install(&formats);
    Persistent::StartUp({RegisterCoreClasses, RegisterHorizontalClasses});
    return true;
}

template <class F>
void Try(F f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}

void Exercise(Horisontalkurvatur& h) {
    std::ostringstream out;
    Try([&] { hkurv::Eksporter10Tabell(h, out); });
    Try([&] { hkurv::EksporterDXF(h, out, "CL"); });
    Try([&] { hkurv::EksporterSOSI(h, out, "4.0", "Vegkant"); });
    Try([&] { hkurv::EksporterKOF(h, out); });
    Report::RecordingDoc doc;
    Try([&] { hkurv::Rapport(h, doc); });
    if (h.GiAntall() > 0) Try([&] { h.BeregnProfilnummer(0, h.Element(0).startPoint()); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = setUp();
    (void)ready;
    if (size < 1) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    Horisontalkurvatur h;
    const unsigned choice = data[0];
    Try([&] {
        switch (choice % 4) {
            case 0: {
                std::istringstream in(bytes);
                hkurv::ErstattElementer(h, hkurv::Les10Tabell(in));
                break;
            }
            case 1: {
                std::istringstream in(bytes);
                hkurv::ErstattElementer(h, hkurv::LesDXF(in, std::ios_base::in, choice & 4 ? "CL" : ""));
                break;
            }
            case 2: {
                std::istringstream in(bytes, std::ios_base::in | std::ios_base::binary);
                hkurv::ErstattElementer(h, hkurv::LesDXF(in, std::ios_base::binary, ""));
                break;
            }
            default: {
                std::istringstream in(bytes);
                hkurv::ErstattElementer(h, hkurv::LesSOSI(in, choice & 4 ? 0 : 7001, RegisterFolder()));
                break;
            }
        }
    });
    Exercise(h);
    return 0;
}
