// Program start: the time from starting `tavo` with the sample project
// (examples/eksempelveg.psl) to its main window shown, with the sample open and the
// event loop idle, against a bare Qt6 program that shows one main window. Both run
// offscreen as separate processes, with a probe loaded into them (LD_PRELOAD) that
// ends the process at that moment; the runs are interleaved and the minimum of each
// is kept (TAVO_START_RUNS, default 3; one untimed run of each first). The goal is
// at most 1.25 times the bare program; the label says whether it was met. Beside
// it, the time to the main window's first exposure (the sample may still be
// opening then) of each, and their ratio, and the processor time of each run
// (which a loaded machine disturbs less than the time on the clock). A second
// yardstick runs interleaved with them: a Qt6 program whose one main window has a
// menu bar and a status line; the time of a window that draws text, and the ratio
// against it.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Klokke = std::chrono::steady_clock;

// A private HOME and XDG folders, kept over the runs: the settings file the first
// run writes is there for the next, as on a user's machine.
fs::path LagHjem() {
    std::string mal = (fs::temp_directory_path() / "tavo-start-bench-XXXXXX").string();
    if (!mkdtemp(mal.data())) throw std::runtime_error("mkdtemp");
    const fs::path hjem = mal;
    const auto under = [&](const char* navn, const char* variabel) {
        fs::create_directories(hjem / navn);
        setenv(variabel, (hjem / navn).c_str(), 1);
    };
    setenv("HOME", hjem.c_str(), 1);
    under(".config", "XDG_CONFIG_HOME");
    under(".local/share", "XDG_DATA_HOME");
    under(".cache", "XDG_CACHE_HOME");
    under("runtime", "XDG_RUNTIME_DIR");
    fs::permissions(hjem / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    return hjem;
}

struct Tider {
    double vist = 0;   // to the main window's first exposure
    double klar = 0;   // to the end: shown, the sample open, the event loop idle
    double cpu = 0;    // the processor time of the whole run (user and system)
};

// Starts the program, waits for its end; the times in milliseconds.
Tider Kjoer(const std::vector<std::string>& argumenter, const fs::path& vistFil) {
    std::vector<char*> argv;
    for (const std::string& a : argumenter) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    fs::remove(vistFil);
    const auto t0 = Klokke::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + argumenter[0]);
    int status = 0;
    rusage bruk{};
    if (wait4(pid, &status, 0, &bruk) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(argumenter[0] + " did not end well");
    Tider t;
    t.klar = std::chrono::duration<double, std::milli>(Klokke::now() - t0).count();
    const auto ms = [](const timeval& v) { return v.tv_sec * 1e3 + v.tv_usec / 1e3; };
    t.cpu = ms(bruk.ru_utime) + ms(bruk.ru_stime);
    std::ifstream inn(vistFil);
    long long ns = 0;
    if (!(inn >> ns)) throw std::runtime_error(argumenter[0] + " showed no main window");
    t.vist = (ns - std::chrono::duration_cast<std::chrono::nanoseconds>(t0.time_since_epoch()).count()) / 1e6;
    return t;
}

void BM_StartToShownMainWindow(benchmark::State& state) {
    const char* gitt = std::getenv("TAVO_START_RUNS");
    const int runder = std::max(1, gitt ? std::atoi(gitt) : 3);
    const std::vector<std::string> bar{TAVO_BARE_WINDOW};
    const std::vector<std::string> meny{TAVO_MENU_WINDOW};
    const std::vector<std::string> tavo{TAVO_PROGRAM, TAVO_SAMPLE};
    const fs::path vistFil = fs::path(std::getenv("HOME")) / "shown";
    setenv("TAVO_PROBE_SHOWN_FILE", vistFil.c_str(), 1);
    Tider bare{1e300, 1e300, 1e300}, menyvindu{1e300, 1e300, 1e300}, prog{1e300, 1e300, 1e300};
    const auto min = [](Tider& m, const Tider& t) {
        m.vist = std::min(m.vist, t.vist);
        m.klar = std::min(m.klar, t.klar);
        m.cpu = std::min(m.cpu, t.cpu);
    };
    for (auto _ : state) {
        try {
            Kjoer(bar, vistFil);
            Kjoer(meny, vistFil);
            Kjoer(tavo, vistFil);
            for (int i = 0; i < runder; ++i) {
                min(bare, Kjoer(bar, vistFil));
                min(menyvindu, Kjoer(meny, vistFil));
                min(prog, Kjoer(tavo, vistFil));
            }
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
    }
    const double forhold = prog.klar / bare.klar;
    state.counters["bare_qt_ms"] = bare.klar;
    state.counters["tavo_ms"] = prog.klar;
    state.counters["ratio"] = forhold;
    state.counters["bare_qt_shown_ms"] = bare.vist;
    state.counters["tavo_shown_ms"] = prog.vist;
    state.counters["ratio_shown"] = prog.vist / bare.vist;
    state.counters["menu_qt_ms"] = menyvindu.klar;
    state.counters["menu_qt_ratio"] = menyvindu.klar / bare.klar;
    state.counters["ratio_menu"] = prog.klar / menyvindu.klar;
    state.counters["bare_qt_cpu_ms"] = bare.cpu;
    state.counters["tavo_cpu_ms"] = prog.cpu;
    state.counters["ratio_cpu"] = prog.cpu / bare.cpu;
    state.SetLabel(forhold <= 1.25 ? "goal met (<= 1.25x bare Qt)" : "GOAL MISSED (> 1.25x bare Qt)");
}

BENCHMARK(BM_StartToShownMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LD_PRELOAD", TAVO_SHOWN_PROBE, 1);
    const fs::path hjem = LagHjem();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(hjem, ec);
    return 0;
}
