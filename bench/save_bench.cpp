// Saving a project of 10,000 cross-sections (gzip, as the program's settings have
// it), in the running program and through the project document alone:
//   BM_ProgramSave      File/Lagre in the running program (offscreen), with the
//                       plan and the longitudinal profile open and the progress
//                       shown in the status bar as the user sees it
//   BM_LibrarySave      Parsell::Commit on the same project, nothing around it
// The target: the program's save within 1.2 times the document's. Compare them in
// interleaved runs, the minimum of three:
//   save_bench --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
#include "app/StartUp.h"
#include "app/gui/Tavo.h"
#include "app/gui/TavoFrame.h"

#include "app/gui/Visninger.h"
#include "bench/BenchSupport.h"
#include "bench/ProjectScene.h"
#include "core/action/History.h"
#include "platform/MessageBox.h"
#include "platform/gui/Application.h"
#include "platform/gui/CommandRouter.h"
#include "project/document/Parsell.h"

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

constexpr unsigned kSections = 10000;

struct Felles {
    fs::path hjem;
    fs::path prosjekt;
};

Felles& Miljoe() {
    static Felles f;
    return f;
}

fs::path LagProsjekt(const fs::path& mappe) {
    const fs::path fil = mappe / "ti-tusen-profiler.psl";
    Parsell p;
    if (!p.Open()) throw std::runtime_error("new project");
    benchsupport::FillProject(p, kSections);
    p.SetDocPath(fil);
    if (!p.Commit(true)) throw std::runtime_error(p.GiFeilmelding());
    return fil;
}

void BM_ProgramSave(benchmark::State& state) {
    Action::GlobalHistory::Instance()->Clear();
    auto app = std::make_unique<Tavo>(Miljoe().hjem / "tavowin.ini");
    RegistrerProgrammetsVisninger();
    app->SjekkKrasj();
    app->InitApplication();
    app->InitMainWindow(true);
    QCoreApplication::processEvents();
    app->AapneParsell(Miljoe().prosjekt);
    if (!app->GiParsell() || app->GiAntallTverrprofiler() != kSections) {
        state.SkipWithError("the project did not open");
        return;
    }
    app->SettBakgrunnsberegning(false);
    for (int id : {Tavo::CM_HORISONTALPLAN, Tavo::CM_LENGDEPROFIL})
        platform::CommandRouter::Instance().Route(id, app->GiFrame());
    QCoreApplication::processEvents();
    for (auto _ : state) {
        app->GiParsell()->SetDirty();
        if (!app->CmFilLagre()) state.SkipWithError("the save failed");
    }
    platform::ScriptedMessageBoxes bokser;
    bokser.Answer(platform::IDNO);
    app.reset();
    Action::GlobalHistory::Instance()->Clear();
}

void BM_LibrarySave(benchmark::State& state) {
    Parsell p;
    if (!p.Open(Miljoe().prosjekt)) {
        state.SkipWithError(p.GiFeilmelding().c_str());
        return;
    }
    for (auto _ : state) {
        if (!p.Commit(true)) state.SkipWithError(p.GiFeilmelding().c_str());
    }
}

BENCHMARK(BM_ProgramSave)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_LibrarySave)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Miljoe().hjem = benchsupport::PrivateHome("tavo-save-bench");
    QApplication app(argc, argv);
    platform::prepareApplication(app);
    tavo::StartUp();
    RegistrerProgrammetsVisninger();
    Miljoe().prosjekt = LagProsjekt(Miljoe().hjem);
    const int rc = benchsupport::RunBenchmarks(argc, argv);
    tavo::ShutDown();
    std::error_code ec;
    fs::remove_all(Miljoe().hjem, ec);
    return rc;
}
