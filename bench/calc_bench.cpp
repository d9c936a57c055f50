// The message channel and the command history under load.
//
//   BM_Broadcast/N        one change message offered to N registered components, each
//                         deciding by a code test and a station comparison; 1 in 100
//                         is affected and notified
//   BM_PausedBroadcast/N  100 messages inside one pause, then the one notification
//   BM_JoinAndLeave/N     N components join the channel and leave it again in another
//                         order (the time per component should not grow with N)
//   BM_JoinAndLeaveInGroups/N  the same with components that announce their going in
//                         groups of 25 (the announcement reaches the group only)
//   BM_TableCommands/N    N additions to a sorted table executed through a history,
//                         then all undone and all redone (PSL mementos, reference
//                         resolution and the table's own work)

#include "core/action/History.h"
#include "core/calc/Komponent.h"
#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "core/services/ReferanseRegister.h"
#include "core/tables/TDTabellDoc.h"
#include "core/tables/TabellHandling.h"
#include "tests/core/tables/TableCommandSupport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class Station : public Komponent {
public:
    explicit Station(double profilnummer) : Komponent(true, true), station(profilnummer) {}
    ~Station() override { Avregistrer(); }
    bool BehandleMelding(const Melding& m) override {
        if (m.code == kLongitudinalProfileChanged) {
            const auto& range = static_cast<const LengdeEndring&>(m);
            return range.fra <= station && station <= range.til;
        }
        return Komponent::BehandleMelding(m);
    }
    void Varsle(const Melding*) override { ++notified; }
    double station;
    long notified = 0;
};

void BM_Broadcast(benchmark::State& state) {
    MeldingskanalImp::Instans().ResetForTests();
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Station>> components;
    for (int i = 0; i < n; ++i) components.push_back(std::make_unique<Station>(i * 10.0));
    for (auto _ : state) {
        LengdeprofilEndring m(0, n * 0.1);
        components.front()->Send(m);
    }
    state.SetItemsProcessed(state.iterations() * n);
    components.clear();
    MeldingskanalImp::Instans().ResetForTests();
}
BENCHMARK(BM_Broadcast)->Arg(1000)->Arg(10000);

void BM_PausedBroadcast(benchmark::State& state) {
    MeldingskanalImp::Instans().ResetForTests();
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Station>> components;
    for (int i = 0; i < n; ++i) components.push_back(std::make_unique<Station>(i * 10.0));
    for (auto _ : state) {
        PauseGuard pause(Meldingskanal::Instance());
        for (int k = 0; k < 100; ++k) {
            LengdeprofilEndring m(k * 10.0, k * 10.0 + n * 0.1);
            components.front()->Send(m);
        }
    }
    state.SetItemsProcessed(state.iterations() * n * 100);
    components.clear();
    MeldingskanalImp::Instans().ResetForTests();
}
BENCHMARK(BM_PausedBroadcast)->Arg(1000);

// A component that sends nothing, not even that it goes away.
class Quiet : public Komponent {
public:
    Quiet() : Komponent(true, false) {}
    ~Quiet() override { Avregistrer(); }
};

template <class C>
void JoinAndLeave(std::vector<std::unique_ptr<C>>& components, int n) {
    for (int i = 0; i < n; ++i) components[static_cast<std::size_t>(i)] = std::make_unique<C>();
    // Leave in a scattered order: every other from the front, then the rest.
    for (int i = 0; i < n; i += 2) components[static_cast<std::size_t>(i)].reset();
    for (int i = n - 1; i >= 0; --i) components[static_cast<std::size_t>(i)].reset();
}

void BM_JoinAndLeave(benchmark::State& state) {
    MeldingskanalImp::Instans().ResetForTests();
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Quiet>> components(static_cast<std::size_t>(n));
    for (auto _ : state) JoinAndLeave(components, n);
    state.SetItemsProcessed(state.iterations() * n);
    MeldingskanalImp::Instans().ResetForTests();
}
BENCHMARK(BM_JoinAndLeave)->Arg(1000)->Arg(10000)->Arg(100000);

// The same with components that announce that they go away, in groups of 25 (as the
// components of one cross-section are): each announcement reaches its group only.
void BM_JoinAndLeaveInGroups(benchmark::State& state) {
    MeldingskanalImp::Instans().ResetForTests();
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Komponentgruppe>> groups(static_cast<std::size_t>(n / 25 + 1));
    std::vector<std::unique_ptr<Station>> components(static_cast<std::size_t>(n));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            auto& g = groups[static_cast<std::size_t>(i / 25)];
            if (!g) g = std::make_unique<Komponentgruppe>();
            GruppeVakt in(g.get());
            components[static_cast<std::size_t>(i)] = std::make_unique<Station>(i);
        }
        for (int i = 0; i < n; i += 2) components[static_cast<std::size_t>(i)].reset();
        for (int i = n - 1; i >= 0; --i) components[static_cast<std::size_t>(i)].reset();
    }
    state.SetItemsProcessed(state.iterations() * n);
    MeldingskanalImp::Instans().ResetForTests();
}
BENCHMARK(BM_JoinAndLeaveInGroups)->Arg(1000)->Arg(10000)->Arg(100000);

using tabletest::Punkt;
using tabletest::Tilfoey;

void BM_TableCommands(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        platform::Document project;
        TDSTabellDocT<Punkt> table(&project, 100, static_cast<unsigned>(n));
        ReferanseRegister registry;
        registry.Registrer(&table, "TABELL punkter");
        PersistentReference::ScopedMaster installed(registry);
        Action::History history;
        std::uint32_t now = 0;
        history.SetTickSource([&now] { return now += 1000; });
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) {
            Tilfoey add(table, Punkt{static_cast<double>((i * 7919) % n), 1.0}, 0);
            history.Execute(add);
        }
        history.Undo(static_cast<unsigned>(n));
        history.Redo(static_cast<unsigned>(n));
        benchmark::DoNotOptimize(table.GiAntall());
    }
    state.SetItemsProcessed(state.iterations() * n * 3);
}
BENCHMARK(BM_TableCommands)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
