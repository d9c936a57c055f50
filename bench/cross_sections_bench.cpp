// A station table of N registered cross-sections, each with three measured surfaces
// (a map-taken terrain of 12 points, a levelled mass-replacement bottom of 5 points
// and a drill-depth rock top of 6 points), about 12 components each on the message
// channel:
//
//   BM_ReadCrossSections/N     the table read from its PSL text, as a project is
//                              opened (channel stopped)
//   BM_DestroyCrossSections/N  the table read before the clock runs, each
//                              cross-section given its construction profile as a
//                              calculation gives it, then taken down (channel
//                              stopped, as a project is closed)
//
// Each cross-section makes its construction profile when first asked, inside the
// group of its components, as the project's cross-sections do.
//
// The time per cross-section (items per second) should not depend on N: joining and
// leaving the channel take constant time, and a component going away is announced
// only to the components of its own cross-section. (Taking down is somewhat faster
// for 100 cross-sections, whose memory is still in the processor's caches from the
// reading; from 10,000 to 30,000 it is flat.)

#include "bench/BenchSupport.h"
#include "core/calc/Meldingskanal.h"
#include "core/numformat/TallFormat.h"
#include "core/registration/CoreRegistration.h"
#include "core/registration/Registration.h"
#include "cross_section/model/registration/CrossSectionRegistration.h"
#include "ground/registration/GroundRegistration.h"
#include "tests/cross_section/model/support/TverrprofilTestStoette.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

// The number formats the cross-sections ask for, at their defaults.
class StandardFormater : public TallFormatForvalter {
public:
    StandardFormater() {
        for (unsigned k = 0; k < kNumberFormatKinds; ++k) formater_[k] = DefaultTallFormat(k);
    }
    TallFormat* GiTallFormat(unsigned kind) override { return &formater_[kind]; }
    void SettTallFormat(unsigned kind, const TallFormat& f) override { formater_[kind] = f; }

private:
    TallFormat formater_[kNumberFormatKinds];
};

void Oppstart() {
    static bool gjort = false;
    if (gjort) return;
    gjort = true;
    static StandardFormater formater;
    TallFormatForvalter::Install(&formater);
    Persistent::StartUp({RegisterCoreClasses, RegisterVariableClasses, RegisterGroundClasses,
                         RegisterCrossSectionClasses});
}

// The stored table of n cross-sections 20 m apart.
const std::string& Tekst(int n) {
    static std::map<int, std::string> tekster;
    auto& t = tekster[n];
    if (!t.empty()) return t;
    std::ostringstream s;
    s << "PRIN 1\n" << n << "\n";
    for (int i = 0; i < n; ++i) {
        const double h = 100.0 + (i % 17) * 0.25;
        s << "LTPR 3\nTVPR 1\n" << i * 20 << "\n";
        s << "KALD 1\n12\n";
        for (int p = 0; p < 12; ++p) s << (p - 6) * 3 << " " << h + (p % 3) * 0.1 << "\n";
        s << "NILD 1\n5\n";
        for (int p = 0; p < 5; ++p) s << h - 1.0 << " " << (p - 2) * 5 << " " << 1.0 + p * 0.05 << "\n";
        s << "BDLD 1\n6\n";
        for (int p = 0; p < 6; ++p) s << (p - 3) * 4 << " " << 3.0 + p * 0.2 << "\n";
    }
    t = s.str();
    return t;
}

// A cross-section that makes its construction profile when first asked, inside the
// group of its components, as the project's cross-sections do.
class ProsjektLiktTverrprofil : public EnkeltTverrprofil {
public:
    using EnkeltTverrprofil::EnkeltTverrprofil;

protected:
    std::unique_ptr<Konstruksjonsprofil> LagKonstruksjonsprofil() override {
        return cstest::StandardProfil(GiProfilnummer());
    }
};

class Skaper : public cstest::TestTverrprofilSkaper {
public:
    std::unique_ptr<Tverrprofil> Les(Persistent::TIStream& in) override {
        PauseGuard pause(Meldingskanal::Instance());
        auto t = std::make_unique<ProsjektLiktTverrprofil>(nullptr, kIngenProfilnummer, nullptr, nullptr, nullptr);
        t->Read(in);
        return t;
    }
};

// The table read; with `beregnet`, as a calculated project holds it: every
// cross-section with its construction profile.
std::unique_ptr<Profilinndeling> Les(Skaper& skaper, const std::string& tekst, bool beregnet = false) {
    auto tabell = std::make_unique<Profilinndeling>(nullptr, &skaper);
    StopGuard stopp(Meldingskanal::Instance());
    std::istringstream inn(tekst);
    PSL::TIStream_PSL psl(inn);
    tabell->Read(psl);
    if (beregnet)
        for (unsigned i = 0; i < tabell->GiAntall(); ++i) tabell->Element(i).GiKonstruksjonsprofil();
    return tabell;
}

void BM_ReadCrossSections(benchmark::State& state) {
    Oppstart();
    const int n = static_cast<int>(state.range(0));
    const std::string& tekst = Tekst(n);
    Skaper skaper;
    for (auto _ : state) {
        auto tabell = Les(skaper, tekst);
        state.PauseTiming();
        if (tabell->GiAntall() != static_cast<unsigned>(n)) state.SkipWithError("not all read");
        {
            StopGuard stopp(Meldingskanal::Instance());
            tabell.reset();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ReadCrossSections)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DestroyCrossSections(benchmark::State& state) {
    Oppstart();
    const int n = static_cast<int>(state.range(0));
    const std::string& tekst = Tekst(n);
    Skaper skaper;
    for (auto _ : state) {
        state.PauseTiming();
        auto tabell = Les(skaper, tekst, true);
        state.ResumeTiming();
        StopGuard stopp(Meldingskanal::Instance());
        tabell.reset();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DestroyCrossSections)->Arg(100)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
