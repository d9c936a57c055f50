// Fuzzes the readers of the horizontal alignment ("HKRV" of every version, the old
// station-to-radius table of project files up to format 5, the variables) and then
// runs the queries and calculations on whatever was read. The first byte chooses the
// reader. Damage must end in an exception, never in a crash, a hang or a huge
// allocation; odd numbers (infinite, not a number, zero lengths) must do the same.
#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/horizontal/persistence/Konstruksjonsutstrekning.h"
#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "core/psl/TIStream_PSL.h"
#include "core/registration/CoreRegistration.h"
#include "fuzz/fuzz_common.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <vector>

namespace {

using tavo::fuzz::Try;

bool setUp() {
    Persistent::StartUp({RegisterCoreClasses, RegisterHorizontalClasses});
    return true;
}

class Extent : public hkurv::Konstruksjonsutstrekning {
public:
    double GiStartprofil() const override { return 0; }
    double GiSluttprofil() const override { return 500; }
};

void Exercise(Horisontalkurvatur& h) {
    Try([&] { h.Datakontroll(true); });
    h.Beregn();
    if (h.GiAntall() == 0) return;
    const double s0 = h.GiStartProfilnummer();
    const double s1 = h.GiSluttProfilnummer();
    for (int i = 0; i <= 8; ++i) {
        const double s = s0 + (s1 - s0) * i / 8;
        Try([&] {
            const hkurv::Point p = h.GiKoordinat(s, 1.5);
            h.FinnProfilnummer(h.GiKoordinat(s));
            h.GiKrumning(s);
            (void)p;
        });
    }
    Try([&] {
        std::vector<hkurv::Point> points;
        h.FinnSkjaeringer(points, tkl::geometry::Line({s0, -100}, {1, 200}));
    });
    Try([&] { h.GiOmraade(-3.4028234663852886e38, 3.4028234663852886e38); });
    Try([&] { h.BeregnSirkelbue(1, 50); });
    Try([&] { h.BeregnProfilnummer(0, h.Element(0).startPoint()); });
    Try([&] { h.BeregnKoordinater({0, 0}, {0, 1}); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = setUp();
    (void)ready;
    if (size < 1) return 0;
    std::istringstream source(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    PSL::TIStream_PSL in(source);
    Horisontalkurvatur h;
    switch (data[0] % 3) {
        case 0:
            Try([&] { h.Read(in); });
            Exercise(h);
            break;
        case 1:
            Try([&] {
                h.LesGammeltFormat(in);
                h.FullfoerGammeltFormat(Extent());
            });
            Exercise(h);
            break;
        default: {
            InterpolertVariabelDoc v;
            Try([&] { v.Read(in); });
            for (int i = 0; i < 8; ++i) {
                Try([&] { v.GiVerdi(i * 37.5 - 50); });
            }
            break;
        }
    }
    return 0;
}
