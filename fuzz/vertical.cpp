// Fuzzes the NYLP and VIPS readers of the vertical alignment and then runs the
// queries, the exports and the report on whatever was read. The first byte chooses
// the reader (NYLP, VIPS, VIPS after the keyword line). Damage must end in the
// readers' format error with the alignment unchanged, never in a crash, a hang or a
// huge allocation.
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "alignment/vertical/registration/VerticalRegistration.h"
#include "core/numformat/TallFormat.h"
#include "core/registration/CoreRegistration.h"
#include "core/report/RecordingDoc.h"
#include "fuzz/fuzz_common.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using tavo::fuzz::MemoryFormats;
using tavo::fuzz::Try;

bool setUp() {
    // The default number formats, kept in memory (the report table asks for them).
    static MemoryFormats formats;
    TallFormatForvalter::Install(&formats);
    Persistent::StartUp({RegisterCoreClasses, RegisterVerticalClasses});
    return true;
}

void Exercise(Vertikalkurvatur& k) {
    if (k.GiAntall() == 0) return;
    k.Beregn();
    const ProfilOmraade u = k.GiUtstrekning();
    for (int i = -1; i <= 9; ++i) {
        const double s = u.minStasjon + (u.maksStasjon - u.minStasjon) * i / 8;
        Try([&] { k.GiHoeyde(s); });
        Try([&] { k.GiKrumning(s); });
        Try([&] { k.GiSkraalengde(s); });
    }
    Try([&] { k.GiOmraade(u.minStasjon, u.maksStasjon); });
    std::ostringstream out;
    Try([&] { k.EksporterNYLP(out); });
    Try([&] { k.EksporterVIPS(out); });
    // The stored form of what was read must read back.
    Vertikalkurvatur back;
    std::ostringstream nylp;
    k.EksporterNYLP(nylp);
    Try([&] {
        std::istringstream in(nylp.str());
        back.ImporterNYLP(in);
    });
    Report::RecordingDoc doc;
    k.Rapport(doc);
    if (!doc.FeilVedAvslutning().empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = setUp();
    (void)ready;
    if (size == 0) return 0;
    const int choice = data[0] % 3;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    Vertikalkurvatur k;
    {
        std::istringstream seed("0 0 999999\n100 1 999999\n");
        k.ImporterVIPS(seed, false);
    }
    std::istringstream in(text);
    try {
        if (choice == 0)
            k.ImporterNYLP(in);
        else
            k.ImporterVIPS(in, choice == 2);
    } catch (const Vertikalkurvatur::XFormat&) {
        // A refused file leaves the alignment as it was.
        if (k.GiAntall() != 2 || k.Element(1).x != 100) std::abort();
        return 0;
    }
    Exercise(k);
    return 0;
}
