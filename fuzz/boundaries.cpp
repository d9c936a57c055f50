// Fuzzes the readers of the five measured layer boundaries (BDLD, KALD, NILD, SKLD
// and WALD, with the older SKTB and WATB table objects) and then asks the boundary
// everything: its line, heights, ranges, rays, the estimate, the single value, the
// report section, and its stored form written and read back. The first byte chooses
// the kind. Damage must end in an error with the boundary unchanged, never in a
// crash, a hang or a huge allocation.
#include "core/persistent/Master.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "core/registration/CoreRegistration.h"
#include "core/report/RecordingDoc.h"
#include "fuzz/fuzz_common.h"
#include "ground/boundaries/BordybdeLagskille.h"
#include "ground/boundaries/KartLagskille.h"
#include "ground/boundaries/NivellementLagskille.h"
#include "ground/boundaries/SkraamaalLagskille.h"
#include "ground/boundaries/WaterstangLagskille.h"
#include "ground/registration/GroundRegistration.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

using tavo::fuzz::MemoryFormats;
using tavo::fuzz::Try;
using Punkt = Skillelinje::Punkt;

bool setUp() {
    static MemoryFormats formats;
    TallFormatForvalter::Install(&formats);
    Persistent::StartUp({RegisterCoreClasses, RegisterGroundClasses});
    return true;
}

std::string Psl(const Persistent::Class& object) {
    std::ostringstream text;
    PSL::TOStream_PSL out(text);
    object.Write(out);
    return text.str();
}

void ReadInto(Persistent::Class& object, const std::string& psl) {
    std::istringstream text(psl);
    PSL::TIStream_PSL in(text);
    object.Read(in);
}

template <class P, class T>
void Add(T& tabell, P punkt, unsigned rad) {
    auto p = std::make_unique<P>(punkt);
    tabell.Tilfoey(p, rad);
}

// A boundary of the chosen kind holding a few points, so that a refused read has
// something to leave as it was.
std::unique_ptr<KorrigertLagskille> Make(int kind, Lagskille* terreng) {
    switch (kind) {
    case 0: {
        auto b = std::make_unique<BordybdeLagskille>(2, 100, terreng, nullptr);
        Add(*b->GiTabell(), BordybdeLagskillePunkt(1, 0.5), 0);
        return b;
    }
    case 1: {
        auto b = std::make_unique<KartLagskille>(0, 100, nullptr);
        Add(*b->GiTabell(), KartLagskillePunkt(-3, 10), 0);
        Add(*b->GiTabell(), KartLagskillePunkt(4, 11), 0);
        return b;
    }
    case 2: {
        auto b = std::make_unique<NivellementLagskille>(0, 100, nullptr);
        Add(*b->GiTabell(), NivellementLagskillePunkt(12, 1, 1.5), 0);
        return b;
    }
    case 3: {
        auto b = std::make_unique<SkraamaalLagskille>(0, 100, nullptr);
        b->SettVerdiISenter(10);
        Add(*b->GiTabell(), SkraamaalLagskillePunkt(5, 0.2), 1);
        return b;
    }
    default: {
        auto b = std::make_unique<WaterstangLagskille>(0, 100, nullptr);
        b->SettVerdiISenter(10);
        Add(*b->GiTabell(), WaterstangLagskillePunkt(2, -0.3), 0);
        return b;
    }
    }
}

void Exercise(KorrigertLagskille& b, int kind, Lagskille* terreng) {
    b.HarPunkter();
    b.ErEnkeltverdi();
    if (b.Beregn()) {
        const auto& punkter = b.GiPunkter();
        const double lo = punkter.front().x;
        const double hi = punkter.back().x;
        for (int i = -2; i <= 10; ++i) {
            const double x = lo + (hi - lo) * i / 8;
            Try([&] { b.GiHoeyde(x); });
            Try([&] { b.GiUtstrekningY(x, x + (hi - lo) / 3 + 1); });
            b.GiVektetHoeyde(x);
            b.GiSkjaeringspunkt(tkl::geometry::Line(Punkt(x, 0), tkl::linear_algebra::Vector(0.3, 1)));
            b.GiSkjaeringspunkt(tkl::geometry::Line(Punkt(x, 1e4), tkl::linear_algebra::Vector(-1, -0.5)));
        }
        Try([&] { b.GiRegistrertePunkter(); });
        b.FrigiRegistrertePunkter();
    }
    Report::RecordingDoc doc;
    {
        Report::TTable tabell(doc.LagTabell());
        tabell.Nullstill();
        for (int i = 0; i < 6; ++i) tabell.LeggTilKolonne(TallFormat{8, 2}, 0, "", Report::kHoeyre);
        tabell.StartInnhold();
        b.SkrivRapport("Terreng", tabell);
    }
    if (!doc.FeilVedAvslutning().empty()) std::abort();
    // What was read writes and reads back the same.
    const std::string written = Psl(b);
    auto back = Make(kind, terreng);
    ReadInto(*back, written);
    if (Psl(*back) != written) std::abort();
    // The single value, on the boundary that was read.
    Try([&] { b.SettVerdiISenter(9.5); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = setUp();
    (void)ready;
    if (size == 0) return 0;
    const int kind = data[0] % 5;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    KartLagskille terreng(0, 100, nullptr);
    Add(*terreng.GiTabell(), KartLagskillePunkt(-10, 12), 0);
    Add(*terreng.GiTabell(), KartLagskillePunkt(0, 12.5), 0);
    Add(*terreng.GiTabell(), KartLagskillePunkt(10, 11), 0);
    auto b = Make(kind, &terreng);
    b->Beregn();
    const std::string before = Psl(*b);
    try {
        ReadInto(*b, text);
    } catch (const std::exception&) {
        // A refused body leaves the boundary as it was.
        if (Psl(*b) != before) std::abort();
        return 0;
    }
    Exercise(*b, kind, &terreng);
    return 0;
}
