// The running program (offscreen) with a project of 1,000 cross-sections on a 100 km
// road:
//  - the idle calculation of all 1,000 cross-sections, one a turn of the event loop:
//    the longest pause of the event loop, against the time of the cross-section
//    computed in it (the target: no pause longer than its section plus 5 ms);
//  - the recovery journal brought up to date after one command, with a history of
//    10, 100 and (full) 1,000 commands of which one (the generation of
//    cross-sections) holds the whole table of 1,000 cross-sections (the target, with
//    1,000: under 50 ms).
// Each reports its figures as counters and says in its label whether it met its
// target.
#include "app/StartUp.h"
#include "app/gui/Tavo.h"
#include "bench/BenchSupport.h"
#include "core/action/History.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "platform/MessageBox.h"
#include "platform/gui/Application.h"
#include "project/commands/ParsellHandling.h"
#include "project/document/Parsell.h"
#include "toolkit/util/Paths.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Klokke = std::chrono::steady_clock;

double Ms(Klokke::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Innstillinger : ParsellInnstillinger {
    bool Sikkerhetskopi() const override { return false; }
    bool Komprimering() const override { return false; }
};

// The project: a straight of 100 km, a level vertical alignment and 1,000
// cross-sections 100 m apart, each with a measured terrain of seven points.
fs::path LagProsjekt(const fs::path& mappe) {
    using tkl::linear_algebra::Point;
    const fs::path fil = mappe / "tusen-profiler.psl";
    Parsell p;
    if (!p.Open()) throw std::runtime_error("new project");
    Vertikalkurvatur& v = *p.GiVertikalkurvatur();
    for (unsigned i = 0; i < 2; ++i) {
        auto vp = std::make_unique<Vinkelpunkt>(Point(i * 100000.0, 100.0), 0.0);
        unsigned at = i;
        if (!v.Tilfoey(vp, at)) throw std::runtime_error("VPI");
    }
    std::istringstream prvInn(benchsupport::TerrainPrv(1000, 99.0));
    p.ImporterLagskiller(prvInn, 0);
    p.GiHorisontalkurvatur()->LeggTil(
        std::make_unique<hkurv::Rettlinje>(Point(0, 0), Point(0, 100000), 0.0, 100000.0));
    Innstillinger inn;
    p.SettInnstillinger(&inn);
    p.SetDocPath(fil);
    if (!p.Commit(true)) throw std::runtime_error(p.GiFeilmelding());
    return fil;
}

struct Miljoe {
    fs::path hjem;
    fs::path prosjekt;
};

Miljoe& Felles() {
    static Miljoe m;
    return m;
}

// The running program on the project, as main starts it.
std::unique_ptr<Tavo> StartProgram() {
    Action::GlobalHistory::Instance()->Clear();
    auto app = std::make_unique<Tavo>(Felles().hjem / "tavowin.ini");
    app->SjekkKrasj();
    app->InitApplication();
    app->InitMainWindow(true);
    // The step after start (a new empty project) runs first, as in the program.
    QCoreApplication::processEvents();
    app->AapneParsell(Felles().prosjekt);
    if (!app->GiParsell() || app->GiAntallTverrprofiler() != 1000) throw std::runtime_error("the project did not open");
    return app;
}

// The project's own cross-sections, each calculation step timed.
class TidtakendeKilde : public Tverrprofilkilde {
public:
    TidtakendeKilde(Profilinndeling& tabell, const Beregning& prosjekt) : kilde_(tabell, prosjekt) {}
    bool ResultatGyldig() const override { return kilde_.ResultatGyldig(); }
    int Antall() const override { return kilde_.Antall(); }
    bool ErBeregnet(int i) const override { return kilde_.ErBeregnet(i); }
    void Beregn(int i) override {
        const auto t0 = Klokke::now();
        kilde_.Beregn(i);
        sisteTid = Klokke::now() - t0;
        lengste = std::max(lengste, sisteTid);
        ++beregnet;
    }

    Klokke::duration sisteTid{}, lengste{};
    int beregnet = 0;

private:
    Tabellkilde<Profilinndeling> kilde_;
};

void BM_IdleCalculationEventLoopPause(benchmark::State& state) {
    double lengstePause = 0, lengsteProfil = 0, verstOverskudd = -1e9;
    int beregnet = 0, grad = 0, ugyldige = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = StartProgram();
        // The opened windows draw first, without the idle calculation, so that the
        // pauses measured are the idle calculation's own. The cross-sections read
        // from the file are not calculated: the idle calculation has all of them to do.
        app->SettBakgrunnsberegning(false);
        QCoreApplication::processEvents();
        app->SettBakgrunnsberegning(true);
        const Profilinndeling& tabell = *app->GiParsell()->GiProfilinndeling();
        ugyldige = 0;
        for (unsigned i = 0; i < tabell.GiAntall(); ++i)
            if (!tabell.Element(i).IsCalculated()) ++ugyldige;
        TidtakendeKilde kilde(*app->GiParsell()->GiProfilinndeling(), *app->GiParsell());
        app->SettTverrprofilkilde(&kilde);
        QEventLoop loekke;
        // A zero-time probe: the time between two of its turns is a pause of the
        // event loop, and the cross-section computed in it is the work it waited for.
        QTimer sonde;
        sonde.setInterval(0);
        auto forrige = Klokke::now();
        int forrigeAntall = 0;
        QObject::connect(&sonde, &QTimer::timeout, [&] {
            const auto naa = Klokke::now();
            const double pause = Ms(naa - forrige);
            const double profil = kilde.beregnet != forrigeAntall ? Ms(kilde.sisteTid) : 0.0;
            lengstePause = std::max(lengstePause, pause);
            verstOverskudd = std::max(verstOverskudd, pause - profil);
            forrigeAntall = kilde.beregnet;
            forrige = naa;
            if (!app->IdleAktiv()) loekke.quit();
        });
        state.ResumeTiming();
        app->StartIdle();
        sonde.start();
        forrige = Klokke::now();
        loekke.exec();
        state.PauseTiming();
        sonde.stop();
        lengsteProfil = std::max(lengsteProfil, Ms(kilde.lengste));
        beregnet = kilde.beregnet;
        grad = app->GiBeregningsgrad();
        app->SettTverrprofilkilde(nullptr);
        platform::ScriptedMessageBoxes bokser;
        bokser.Answer(platform::IDNO);
        app.reset();
        Action::GlobalHistory::Instance()->Clear();
        state.ResumeTiming();
    }
    // Each cross-section gets one calculation step a round (one that does not
    // calculate stays invalid until the next round).
    state.counters["invalid_at_start"] = ugyldige;
    state.counters["sections"] = beregnet;
    if (beregnet != 1000) state.SkipWithError("the idle calculation did not compute the 1,000 cross-sections");
    state.counters["valid_percent"] = grad;
    state.counters["max_pause_ms"] = lengstePause;
    state.counters["max_section_ms"] = lengsteProfil;
    state.counters["max_pause_beyond_section_ms"] = verstOverskudd;
    state.SetLabel(verstOverskudd <= 5.0 ? "target met (pause <= section + 5 ms)"
                                         : "TARGET MISSED (pause > section + 5 ms)");
}

void BM_JournalUpdateAfterOneCommand(benchmark::State& state) {
    const auto antall = static_cast<std::size_t>(state.range(0));
    auto app = StartProgram();
    Parsell& parsell = *app->GiParsell();
    Action::History& historie = *Action::GlobalHistory::Instance();
    // Each command its own step: a clock that moves a second between two additions,
    // so that none merges with the one before.
    std::uint32_t tikk = 0;
    historie.SetTickSource([&tikk] { return tikk += 1000; });
    // The generation of cross-sections (supplementing the table, which adds none
    // here) keeps the table of 1,000 cross-sections as its memento.
    ParsellHandling::Tverrprofilering generering(parsell, "", "", "", 20.0, 20.0,
                                                 ParsellHandling::Tverrprofilering::kSupplere, 0.0);
    historie.Execute(generering);
    for (int i = 0; historie.Size() < antall; ++i) {
        ParsellHandling::SettKorreksjonsfaktorer k(parsell, Massebalanse::Korreksjonsfaktorer(1.0 + i * 1e-3, 1.0, 1.4));
        historie.Execute(k);
    }
    if (historie.Size() != antall) state.SkipWithError("the history does not hold the commands");
    app->OppdaterJournal();
    bool angre = true;
    Klokke::duration lengst{}, sum{};
    std::int64_t ganger = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The one command: the last one undone, or done again (a new one would drop
        // the oldest from a full history, the one with the memento).
        if (angre)
            historie.Undo();
        else
            historie.Redo();
        angre = !angre;
        state.ResumeTiming();
        const auto t0 = Klokke::now();
        if (!app->OppdaterJournal()) state.SkipWithError("the journal was not written");
        const auto tid = Klokke::now() - t0;
        lengst = std::max(lengst, tid);
        sum += tid;
        ++ganger;
    }
    const double snitt = ganger ? Ms(sum) / static_cast<double>(ganger) : 0.0;
    state.counters["mean_update_ms"] = snitt;
    state.counters["max_update_ms"] = Ms(lengst);
    state.SetLabel(snitt < 50.0 ? "target met (mean < 50 ms)" : "TARGET MISSED (mean >= 50 ms)");
    const fs::path journal = tkl::GetAppDataFolder() / "Gjenoppretting.chst";
    std::error_code ec;
    state.counters["commands"] = static_cast<double>(historie.Size());
    state.counters["journal_bytes"] = static_cast<double>(fs::file_size(journal, ec));
    std::size_t minne = 0;
    if (auto* g = dynamic_cast<const ParsellHandling::Tverrprofilering*>(&historie.At(0))) minne = g->Memento().size();
    state.counters["memento_bytes"] = static_cast<double>(minne);
    if (minne == 0) state.SkipWithError("the first command holds no memento of the cross-sections");
    historie.SetTickSource(nullptr);
    platform::ScriptedMessageBoxes bokser;
    bokser.Answer(platform::IDNO);
    app.reset();
    historie.Clear();
}

BENCHMARK(BM_IdleCalculationEventLoopPause)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_JournalUpdateAfterOneCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Arg(10)->Arg(100)->Arg(1000)->MinTime(1.0);
}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Felles().hjem = benchsupport::PrivateHome("tavo-shell-bench");  // before the application reads HOME
    QApplication app(argc, argv);
    platform::prepareApplication(app);
    tavo::StartUp();
    Felles().prosjekt = LagProsjekt(Felles().hjem);
    const int rc = benchsupport::RunBenchmarks(argc, argv);
    tavo::ShutDown();
    std::error_code ec;
    fs::remove_all(Felles().hjem, ec);
    return rc;
}
