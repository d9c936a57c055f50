// Centre-line imports and exports of n elements (a zigzag of straights, every other
// joint an arc): reading a 10-tabell, a DXF drawing and a SOSI line into an
// alignment, and writing them. A wrong layer choice can bring a whole map in as a
// centre line, so the import must stay near linear in the number of elements.
// BM_ProgramImportSOSI runs File/Import/Horisontalkurvatur in the running program
// (offscreen) on a new project: the read, the data control, the snapshot, the
// windows opened after the import and their first drawing.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/horizontal/exchange/Utveksling.h"
#include "app/StartUp.h"
#include "app/gui/Tavo.h"
#include "app/gui/TavoFrame.h"
#include "app/gui/TavoImport.h"
#include "app/gui/Visninger.h"
#include "bench/BenchSupport.h"
#include "core/action/History.h"
#include "platform/MessageBox.h"
#include "platform/gui/Application.h"
#include "project/document/Parsell.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

void Fill(Horisontalkurvatur& h, int n) {
    double s = 0;
    for (int i = 0; i < n; ++i) {
        const hkurv::Point a(i * 10.0, (i % 2) * 5.0);
        const hkurv::Point b((i + 1) * 10.0, ((i + 1) % 2) * 5.0);
        const double l = std::hypot(10.0, 5.0);
        if (i % 2)
            h.LeggTil(std::make_unique<hkurv::Sirkelbue>(a, b, s, s + l * 1.01, -200.0));
        else
            h.LeggTil(std::make_unique<hkurv::Rettlinje>(a, b, s, s + l));
        s += l * 1.01;
    }
}

void BM_Import10Tabell(benchmark::State& state) {
    Horisontalkurvatur source;
    Fill(source, static_cast<int>(state.range(0)));
    std::ostringstream text;
    hkurv::Eksporter10Tabell(source, text);
    for (auto _ : state) {
        std::istringstream in(text.str());
        Horisontalkurvatur h;
        hkurv::Importer10Tabell(h, in);
        benchmark::DoNotOptimize(h.GiAntall());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Import10Tabell)->RangeMultiplier(8)->Range(512, 262144)->Unit(benchmark::kMillisecond)->Complexity();

void BM_Les10Tabell(benchmark::State& state) {
    Horisontalkurvatur source;
    Fill(source, static_cast<int>(state.range(0)));
    std::ostringstream text;
    hkurv::Eksporter10Tabell(source, text);
    for (auto _ : state) {
        std::istringstream in(text.str());
        benchmark::DoNotOptimize(hkurv::Les10Tabell(in).size());
    }
}
BENCHMARK(BM_Les10Tabell)->Arg(4096)->Unit(benchmark::kMillisecond);

void BM_ImportDXF(benchmark::State& state) {
    Horisontalkurvatur source;
    Fill(source, static_cast<int>(state.range(0)));
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "tavo-bench-centre-line.dxf";
    {
        std::ofstream out(file, std::ios::binary);
        hkurv::EksporterDXF(source, out, "CL");
    }
    for (auto _ : state) {
        Horisontalkurvatur h;
        hkurv::ImporterDXF(h, file, "CL");
        benchmark::DoNotOptimize(h.GiAntall());
    }
    std::filesystem::remove(file);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ImportDXF)->RangeMultiplier(8)->Range(512, 262144)->Unit(benchmark::kMillisecond)->Complexity();

// A SOSI centre line of n points in one KURVE (a surveyed line, or a map's line
// of the wrong code), read as File/Import/Senterlinje does: read, stationed and
// checked. Run by hand on a file of one's own with
//   horizontal_exchange_bench --sosi FILE CODE
// The line is a zigzag 1 m a point, so that a long line is a long road; `kompakt`
// lays the points on nine tenths of a circle of 10 km radius instead, closer the
// more there are, as a densely surveyed road that the plan shows whole at once.
void SkrivSosiLinje(const std::filesystem::path& file, int n, bool kompakt = false) {
    std::ofstream out(file, std::ios::binary);
    out << ".HODE\n..TEGNSETT ISO8859-1\n..TRANSPAR\n...KOORDSYS 22\n...ORIGO-N\xD8 6600000 500000\n"
        << (kompakt ? "...ENHET 0.001\n" : "...ENHET 0.01\n")
        << "..SOSI-VERSJON 4.0\n..SOSI-NIV\xC5 2\n.KURVE 1:\n..OBJTYPE Senterlinje\n..LTEMA 7001\n..N\xD8\n";
    for (int i = 0; i < n; ++i) {
        if (kompakt) {
            // Millimetres; north stays positive (a line that begins with a minus sign
            // would end the point list).
            const double v = 1.8 * 3.14159265358979323846 * i / n;
            out << std::llround(1e7 * (1.0 + std::sin(v))) + 1000 << ' ' << std::llround(1e7 * (1.0 + std::cos(v))) << '\n';
        } else {
            // A zigzag of 0.35 m steps: 2,000,000 points make some 700 km of road,
            // within the longest road a project holds.
            out << i * 25 << ' ' << (i % 2) * 25 << '\n';
        }
    }
    out << ".SLUTT\n";
}

void BM_ImportSOSI(benchmark::State& state) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "tavo-bench-centre-line.sos";
    SkrivSosiLinje(file, static_cast<int>(state.range(0)));
    hkurv::Senterlinjevalg valg;
    valg.temakode = 7001;
    valg.temakodeMappe = TAVO_SOSI_REGISTER_DIR;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hkurv::LesSenterlinje(file, hkurv::Senterlinjeformat::SOSI, valg).size());
    }
    std::filesystem::remove(file);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ImportSOSI)
    ->Arg(4096)
    ->Arg(250000)
    ->Arg(500000)
    ->Arg(1000000)
    ->Arg(2000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

std::filesystem::path& Hjem() {
    static std::filesystem::path hjem;
    return hjem;
}

// The same line through the program's import command, as a user brings it into a
// new project: each iteration starts the program on a new project, and times the
// import with the windows it opens and their first drawing. The compact line is
// one the plan opens on whole, every main point marked and labelled.
void ProgramImportSOSI(benchmark::State& state, bool kompakt) {
    const std::filesystem::path file = Hjem() / "senterlinje.sos";
    SkrivSosiLinje(file, static_cast<int>(state.range(0)), kompakt);
    platform::ScriptedMessageBoxes bokser;
    std::size_t antall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Action::GlobalHistory::Instance()->Clear();
        auto app = std::make_unique<Tavo>(Hjem() / "tavowin.ini");
        app->SjekkKrasj();
        app->InitApplication();
        app->InitMainWindow(true);
        // The new empty project of the start comes first, as in the program.
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (app->ImporterHorisontalkurvatur(file, "7001", 0.0, hkurv::Point(0.0, 0.0), true))
            VisVinduerEtterImport(*app);
        QCoreApplication::processEvents();
        state.PauseTiming();
        antall = app->GiParsell() ? app->GiParsell()->GiHorisontalkurvatur()->GiAntall() : 0;
        bokser.Answer(platform::IDNO);
        app.reset();
        Action::GlobalHistory::Instance()->Clear();
        state.ResumeTiming();
    }
    if (antall + 1 != static_cast<std::size_t>(state.range(0))) state.SkipWithError("the line was not imported");
    std::filesystem::remove(file);
    state.SetComplexityN(state.range(0));
}
void BM_ProgramImportSOSI(benchmark::State& state) { ProgramImportSOSI(state, false); }
void BM_ProgramImportCompactSOSI(benchmark::State& state) { ProgramImportSOSI(state, true); }
BENCHMARK(BM_ProgramImportSOSI)
    ->Arg(250000)
    ->Arg(500000)
    ->Arg(1000000)
    ->Arg(2000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Complexity();
BENCHMARK(BM_ProgramImportCompactSOSI)
    ->Arg(250000)
    ->Arg(500000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(2)
    ->Complexity();

// A SOSI centre line of 2,000,000 points (the zigzag above) imported into the open
// sample project by the program's import command, the alignment replaced and the
// data control run, the event loop then left to finish what the import set off.
// /1 with the sample's windows open (plan, longitudinal profile, cross-section and
// quantities, in a frame of 1280x720) and drawn again after the import, /0 with
// every window closed first. The windows' part should grow no faster than the
// import's: the two stay within a small factor of each other. To profile a smaller
// case, $TAVO_BENCH_SOSI_POINTS gives another number of points.
void BM_SosiCentreLine2MPoints(benchmark::State& state) {
    const char* gitt = std::getenv("TAVO_BENCH_SOSI_POINTS");
    const int kPunkter = gitt ? std::atoi(gitt) : 2000000;
    const bool vinduer = state.range(0) != 0;
    const std::filesystem::path file = Hjem() / ("senterlinje-" + std::to_string(kPunkter) + ".sos");
    if (!std::filesystem::exists(file)) SkrivSosiLinje(file, kPunkter);
    const std::filesystem::path prosjekt = Hjem() / "eksempelveg.psl";
    platform::ScriptedMessageBoxes bokser;
    std::size_t antall = 0;
    int aapne = -1;
    for (auto _ : state) {
        state.PauseTiming();
        Action::GlobalHistory::Instance()->Clear();
        std::filesystem::copy_file(TAVO_SAMPLE_PROJECT, prosjekt, std::filesystem::copy_options::overwrite_existing);
        auto app = std::make_unique<Tavo>(Hjem() / "tavowin.ini");
        app->SjekkKrasj();
        app->InitApplication();
        app->InitMainWindow(true);
        QCoreApplication::processEvents();
        app->AapneParsell(prosjekt);
        app->GiFrame()->resize(1280, 720);
        app->GiFrame()->show();
        KlientVindu& klient = *app->GiFrame()->Klient();
        if (!vinduer)
            klient.closeAllSubWindows();
        else if (klient.subWindowList().isEmpty())
            app->VisStandardvinduer();
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        aapne = static_cast<int>(klient.subWindowList().size());
        // Ja to replacing the sample's centre line.
        bokser.Answer(platform::IDYES);
        state.ResumeTiming();
        app->ImporterHorisontalkurvatur(file, "7001", 0.0, hkurv::Point(0.0, 0.0), true);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        state.PauseTiming();
        antall = app->GiParsell() ? app->GiParsell()->GiHorisontalkurvatur()->GiAntall() : 0;
        bokser.Answer(platform::IDNO);
        app.reset();
        Action::GlobalHistory::Instance()->Clear();
        state.ResumeTiming();
    }
    if (antall + 1 != static_cast<std::size_t>(kPunkter)) state.SkipWithError("the line was not imported");
    if (vinduer && aapne < 4) state.SkipWithError("the sample's windows did not open");
    state.counters["windows"] = aapne;
}
BENCHMARK(BM_SosiCentreLine2MPoints)
    ->ArgName("windows")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_ExportAll(benchmark::State& state) {
    Horisontalkurvatur source;
    Fill(source, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::ostringstream out;
        hkurv::Eksporter10Tabell(source, out);
        hkurv::EksporterDXF(source, out, "CL");
        hkurv::EksporterSOSI(source, out, "4.0", "Vegkant");
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(BM_ExportAll)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The program's classes are registered once, by its own start-up, for the
    // library benchmarks as for the program's.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Hjem() = benchsupport::PrivateHome("tavo-centre-line-bench");
    QApplication app(argc, argv);
    platform::prepareApplication(app);
    tavo::StartUp();
    RegistrerProgrammetsVisninger();
    int rc = 0;
    if (argc == 4 && std::string(argv[1]) == "--sosi") {
        hkurv::Senterlinjevalg valg;
        valg.temakode = std::atoi(argv[3]);
        valg.temakodeMappe = TAVO_SOSI_REGISTER_DIR;
        const auto start = std::chrono::steady_clock::now();
        try {
            const std::size_t n = hkurv::LesSenterlinje(argv[2], hkurv::Senterlinjeformat::SOSI, valg).size();
            std::printf("%zu elements", n);
        } catch (const std::exception& e) {
            std::printf("refused: %s", e.what());
        }
        const std::chrono::duration<double> tid = std::chrono::steady_clock::now() - start;
        std::printf(" in %.3f s\n", tid.count());
    } else {
        rc = benchsupport::RunBenchmarks(argc, argv);
    }
    tavo::ShutDown();
    std::error_code ec;
    std::filesystem::remove_all(Hjem(), ec);
    return rc;
}
