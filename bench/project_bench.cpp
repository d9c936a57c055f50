// Opening and saving a large project, plain and gzip: N cross-sections (1,000 and
// 10,000) with their measured terrain, N VPIs, N culverts and a pipe of N points on
// an alignment of N x 100 m.
//
// Beside them, in the same run, the yardsticks on the same bytes:
//   BM_GzipDc/N       `gzip -dc` of the gzip project to /dev/null (the program run)
//   BM_Inflate/N      zlib inflating the same file in this process (gzip -dc without
//                     starting a program)
//   BM_Gzip6/N        `gzip -6` of the plain project text into a file beside it
//   BM_Deflate6/N     zlib at level 6 on the same text in this process, into a file
// Compare with interleaved runs and the minimum of three (bench/project_compare.sh):
//   project_bench --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
//
// File/Import/Map on an open project of 100 sections, as the command does it: the
// map read into the project, then the project written as plain text, as the recovery
// journal's new starting point is after an import (the user waits for both); the two
// times and the size written:
//   project_bench --import-map DRAWING.dxf|MAP.sos
//
// Opening a project file, plain or gzip, as File/Open does; the time and the size of
// its text:
//   project_bench --open PROJECT.psl
// Opening it, then saving it as File/Save does, plain and then gzip, into the temp
// folder; the two times:
//   project_bench --save PROJECT.psl
#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "alignment/vertical/registration/VerticalRegistration.h"
#include "bench/BenchSupport.h"
#include "bench/ProjectScene.h"
#include "core/registration/CoreRegistration.h"
#include "cross_section/model/registration/CrossSectionRegistration.h"
#include "ground/registration/GroundRegistration.h"
#include "pipes/registration/PipesRegistration.h"
#include "platform/Paths.h"
#include "core/action/History.h"
#include "core/calc/Meldingskanal.h"
#include "project/document/Parsell.h"
#include "project/references/ParsellReferanser.h"
#include "project/registration/ProjectRegistration.h"
#include "project/tools/Verktoey.h"
#include "typical_section/registration/TypicalSectionRegistration.h"
#include "ui/registration/UiRegistration.h"
#include "tests/project/support/FakeDrawingsService.h"
#include "toolkit/busy/Busy.h"

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <memory>
#include <string>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

// Every allocation and release through new and delete is counted, so that the work of
// opening, calculating and closing can be compared by its allocations, which do not
// vary with the load on the machine as times do.
namespace {
std::uint64_t antallNew = 0;
std::uint64_t antallDelete = 0;
}  // namespace

void* operator new(std::size_t n) {
    ++antallNew;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept {
    if (p) ++antallDelete;
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace {

namespace fs = std::filesystem;

struct Oppsett {
    Oppsett() {
        Persistent::StartUp({RegisterCoreClasses, RegisterVariableClasses, RegisterUiClasses,
                             RegisterHorizontalClasses, RegisterVerticalClasses, RegisterTypicalSectionClasses,
                             RegisterPipesClasses, RegisterGroundClasses, RegisterCrossSectionClasses,
                             RegisterProjectClasses});
        // Projects with the empty drawing list, as a program without printing makes them.
        static tavo::test::FakeDrawingsService tegninger;
    }
};

struct Innstillinger : ParsellInnstillinger {
    bool komprimering = true;
    bool Sikkerhetskopi() const override { return false; }
    bool Komprimering() const override { return komprimering; }
};

// The project of N sections saved once in both forms.
struct Filer {
    fs::path plain;
    fs::path gzip;
    explicit Filer(unsigned n)
        : plain(fs::temp_directory_path() / ("tavo-project-bench-" + std::to_string(n) + ".psl")),
          gzip(fs::temp_directory_path() / ("tavo-project-bench-" + std::to_string(n) + "-gzip.psl")) {
        static Oppsett oppsett;
        for (bool komprimert : {false, true}) {
            Parsell p;
            if (!p.Open()) throw std::runtime_error("new project");
            benchsupport::FillProject(p, n);
            Innstillinger inn;
            inn.komprimering = komprimert;
            p.SettInnstillinger(&inn);
            p.SetDocPath(komprimert ? gzip : plain);
            if (!p.Commit(true)) throw std::runtime_error(p.GiFeilmelding());
        }
    }
};

Filer& Eksempel(benchmark::State& state) {
    static std::map<unsigned, std::unique_ptr<Filer>> filer;
    const auto n = static_cast<unsigned>(state.range(0));
    auto& f = filer[n];
    if (!f) f = std::make_unique<Filer>(n);
    return *f;
}

std::vector<char> LesFil(const fs::path& fil) {
    std::ifstream in(fil, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Opening alone: closing the project is left out of the time.
void Aapne(benchmark::State& state, bool komprimert) {
    const fs::path fil = komprimert ? Eksempel(state).gzip : Eksempel(state).plain;
    for (auto _ : state) {
        auto p = std::make_unique<Parsell>();
        if (!p->Open(fil)) state.SkipWithError(p->GiFeilmelding().c_str());
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(Eksempel(state).plain)));
}

void Lagre(benchmark::State& state, bool komprimert) {
    // The file first: making it the first time also sets up the classes and the
    // drawings service that a project needs, and the benchmarks may run in any order.
    const fs::path& fil = Eksempel(state).plain;
    Parsell p;
    if (!p.Open(fil)) state.SkipWithError(p.GiFeilmelding().c_str());
    Innstillinger inn;
    inn.komprimering = komprimert;
    p.SettInnstillinger(&inn);
    p.SetDocPath(fs::temp_directory_path() / "tavo-project-bench-save.psl");
    for (auto _ : state) {
        if (!p.Commit(true)) state.SkipWithError(p.GiFeilmelding().c_str());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(Eksempel(state).plain)));
}

void Kjoer(benchmark::State& state, const std::string& kommando) {
    for (auto _ : state) {
        if (std::system(kommando.c_str()) != 0) state.SkipWithError(kommando.c_str());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(Eksempel(state).plain)));
}

void BM_ProjectOpenPlain(benchmark::State& state) { Aapne(state, false); }
void BM_ProjectOpenGzip(benchmark::State& state) { Aapne(state, true); }
void BM_ProjectSavePlain(benchmark::State& state) { Lagre(state, false); }
void BM_ProjectSaveGzip(benchmark::State& state) { Lagre(state, true); }
// Opening and closing together.
void BM_ProjectOpenAndClose(benchmark::State& state) {
    // The file first, as for Lagre.
    const fs::path& fil = Eksempel(state).plain;
    for (auto _ : state) {
        Parsell p;
        if (!p.Open(fil)) state.SkipWithError(p.GiFeilmelding().c_str());
    }
}

void BM_GzipDc(benchmark::State& state) {
    Kjoer(state, "gzip -dc '" + Eksempel(state).gzip.string() + "' > /dev/null");
}

void BM_Gzip6(benchmark::State& state) {
    const fs::path ut = fs::temp_directory_path() / "tavo-project-bench-gzip6.gz";
    Kjoer(state, "gzip -6 -c '" + Eksempel(state).plain.string() + "' > '" + ut.string() + "'");
}

void BM_Inflate(benchmark::State& state) {
    const fs::path fil = Eksempel(state).gzip;
    std::vector<unsigned char> ut(64 * 1024);
    std::vector<char> inn(64 * 1024);
    for (auto _ : state) {
        std::FILE* f = std::fopen(fil.c_str(), "rb");
        z_stream z{};
        inflateInit2(&z, 15 + 16);
        int ret = Z_OK;
        while (ret != Z_STREAM_END) {
            if (z.avail_in == 0) {
                const std::size_t lest = std::fread(inn.data(), 1, inn.size(), f);
                if (lest == 0) break;
                z.next_in = reinterpret_cast<Bytef*>(inn.data());
                z.avail_in = static_cast<uInt>(lest);
            }
            z.next_out = ut.data();
            z.avail_out = static_cast<uInt>(ut.size());
            ret = inflate(&z, Z_NO_FLUSH);
            if (ret != Z_OK && ret != Z_STREAM_END) break;
            benchmark::DoNotOptimize(ut.data());
        }
        inflateEnd(&z);
        std::fclose(f);
        if (ret != Z_STREAM_END) state.SkipWithError("inflate");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(Eksempel(state).plain)));
}

void BM_Deflate6(benchmark::State& state) {
    const std::vector<char> tekst = LesFil(Eksempel(state).plain);
    const fs::path utfil = fs::temp_directory_path() / "tavo-project-bench-deflate6.gz";
    std::vector<unsigned char> ut(64 * 1024);
    for (auto _ : state) {
        std::FILE* f = std::fopen(utfil.c_str(), "wb");
        z_stream z{};
        deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(tekst.data()));
        z.avail_in = static_cast<uInt>(tekst.size());
        int ret = Z_OK;
        while (ret != Z_STREAM_END) {
            z.next_out = ut.data();
            z.avail_out = static_cast<uInt>(ut.size());
            ret = deflate(&z, Z_FINISH);
            std::fwrite(ut.data(), 1, ut.size() - z.avail_out, f);
        }
        deflateEnd(&z);
        std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * tekst.size()));
}

void Storrelser(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

// The same project at 100, 1,000 and 10,000 cross-sections (as many VPIs, culverts and
// pipe points, the alignment as long), saved plain once per size. A rich project has
// `perSide` terrain points on each side of every cross-section, as a surveyed one has.
constexpr int kTyntPerSide = 3;
constexpr int kRikPerSide = 10;

const fs::path& Storrelse(unsigned n, int perSide = kTyntPerSide) {
    static std::map<std::pair<unsigned, int>, fs::path> filer;
    const std::string navn = perSide == kTyntPerSide ? "tavo-project-bench-" : "tavo-project-bench-rich-";
    auto [it, ny] = filer.try_emplace({n, perSide}, fs::temp_directory_path() / (navn + std::to_string(n) + ".psl"));
    if (ny) {
        static Oppsett oppsett;
        Parsell p;
        if (!p.Open()) throw std::runtime_error("new project");
        benchsupport::FillProject(p, n, perSide);
        Innstillinger inn;
        inn.komprimering = false;
        p.SettInnstillinger(&inn);
        p.SetDocPath(it->second);
        if (!p.Commit(true)) throw std::runtime_error(p.GiFeilmelding());
    }
    return it->second;
}

std::unique_ptr<Parsell> AapneStorrelse(benchmark::State& state, int perSide = kTyntPerSide) {
    // The file first: making it the first time also sets up the classes and the
    // drawings service that a new project needs.
    const fs::path& fil = Storrelse(static_cast<unsigned>(state.range(0)), perSide);
    auto p = std::make_unique<Parsell>();
    if (!p->Open(fil))
        state.SkipWithError(p->GiFeilmelding().c_str());
    return p;
}

void PerTverrprofil(benchmark::State& state) {
    state.counters["per_section"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

// A field of /proc/self/status in bytes (VmRSS, VmHWM), 0 where it cannot be read.
double StatusBytes(const char* felt) {
    std::ifstream status("/proc/self/status");
    std::string linje;
    const std::string navn = std::string(felt) + ":";
    while (std::getline(status, linje))
        if (linje.compare(0, navn.size(), navn) == 0) return std::strtod(linje.c_str() + navn.size(), nullptr) * 1024.0;
    return 0.0;
}

// The memory one opening takes, against the project text (the plain file's size):
//   heap_MiB, heap_ratio  what the heap holds more after opening than before
//   peak_MiB, peak_ratio  the peak resident size during the opening above the
//                         resident size before it (the kernel's peak mark is reset
//                         first, so earlier work does not count)
void Minne(benchmark::State& state, int perSide = kTyntPerSide) {
    const fs::path& fil = Storrelse(static_cast<unsigned>(state.range(0)), perSide);
    const double tekst = static_cast<double>(fs::file_size(fil));
    malloc_trim(0);
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    const double rssFoer = StatusBytes("VmRSS");
    const double heapFoer = static_cast<double>(mallinfo2().uordblks);
    const std::uint64_t newFoer = antallNew;
    auto p = AapneStorrelse(state, perSide);
    const double heap = static_cast<double>(mallinfo2().uordblks) - heapFoer;
    state.counters["allocations"] = static_cast<double>(antallNew - newFoer);
    const double topp = StatusBytes("VmHWM") - rssFoer;
    p.reset();
    constexpr double kMiB = 1024.0 * 1024.0;
    state.counters["text_MiB"] = tekst / kMiB;
    state.counters["heap_MiB"] = heap / kMiB;
    state.counters["heap_ratio"] = heap / tekst;
    state.counters["peak_MiB"] = topp / kMiB;
    state.counters["peak_ratio"] = topp / tekst;
}

// Opening alone, per size, with the memory of one opening beside it.
void BM_ProjectOpen(benchmark::State& state) {
    Minne(state);
    for (auto _ : state) {
        auto p = AapneStorrelse(state);
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
    PerTverrprofil(state);
}

// The same for the rich project (surveyed terrain in every cross-section), whose text
// per cross-section is nearer a real project's.
void BM_ProjectOpenRich(benchmark::State& state) {
    Minne(state, kRikPerSide);
    for (auto _ : state) {
        auto p = AapneStorrelse(state, kRikPerSide);
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
    PerTverrprofil(state);
}

// The page faults the process has taken so far (minor and major).
std::uint64_t Sidefeil() {
    rusage bruk{};
    getrusage(RUSAGE_SELF, &bruk);
    return static_cast<std::uint64_t>(bruk.ru_minflt + bruk.ru_majflt);
}

// The first calculation after opening: every cross-section's road profile, the
// quantities and the construction, on a freshly opened project each time.
//
// Every repetition times first calculations of freshly opened projects, as many of
// them as make 10,000 cross-sections (one of 10,000, ten of 1,000, a hundred of 100),
// and gives the mean time of one. Each repetition thus lasts about as long at every
// size, so that what else the machine runs has the same chance to fall into one at
// every size: a repetition of a few milliseconds that one calculation of 100
// cross-sections takes would more often pass undisturbed than a second at 10,000,
// and the minimum would favour the small sizes. Compare the minimum over the
// repetitions (reported as `_min`):
//   project_bench --benchmark_filter=FirstCalculation --benchmark_repetitions=7
// or bench/calculation_compare.sh, which runs that several times and gives the ratio
// per tenfold.
//
// The allocator is left the same way for every calculation: the project files of all
// sizes are written before the first is opened, and before each opening and again
// after it the heap gives all its free memory back, so that each calculation touches
// fresh pages for what it allocates, as in a program just started, and no
// calculation inherits memory an earlier one or its own opening touched (what opening
// frees, its read buffers among them, is a larger share of a small project's
// calculation and would make the small sizes look cheaper per cross-section). Beside
// the time, per cross-section: `page_faults` and `allocations` of the calculations
// alone, and `cpu_ms`, the calculating thread's own CPU time of one calculation.
constexpr unsigned kTverrprofilerPerRepetisjon = 10000;

double Millisekunder(clockid_t klokke) {
    timespec t{};
    clock_gettime(klokke, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void BM_ProjectFirstCalculation(benchmark::State& state) {
    for (unsigned n : {100u, 1000u, 10000u}) Storrelse(n);
    const auto n = static_cast<unsigned>(state.range(0));
    const unsigned antall = std::max(1u, kTverrprofilerPerRepetisjon / n);
    bool beregnet = true;
    std::uint64_t allokeringer = 0;
    std::uint64_t sidefeil = 0;
    double cpu = 0.0;
    for (auto _ : state) {
        double tid = 0.0;
        for (unsigned i = 0; i < antall; ++i) {
            malloc_trim(0);
            auto p = AapneStorrelse(state);
            malloc_trim(0);
            const std::uint64_t foer = antallNew;
            const std::uint64_t feilFoer = Sidefeil();
            const double cpuFoer = Millisekunder(CLOCK_THREAD_CPUTIME_ID);
            const double start = Millisekunder(CLOCK_MONOTONIC);
            beregnet = p->ErBeregnet() && beregnet;
            tid += Millisekunder(CLOCK_MONOTONIC) - start;
            cpu += Millisekunder(CLOCK_THREAD_CPUTIME_ID) - cpuFoer;
            sidefeil += Sidefeil() - feilFoer;
            allokeringer += antallNew - foer;
        }
        state.SetIterationTime(tid / 1e3 / antall);
    }
    const double beregninger = static_cast<double>(state.iterations()) * antall;
    const double tverrprofiler = beregninger * static_cast<double>(n);
    state.counters["calculated"] = beregnet ? 1 : 0;
    state.counters["allocations"] = static_cast<double>(allokeringer) / tverrprofiler;
    state.counters["page_faults"] = static_cast<double>(sidefeil) / tverrprofiler;
    state.counters["cpu_ms"] = cpu / beregninger;
    PerTverrprofil(state);
}

double Minste(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

// One repetition of 10,000 cross-sections' calculations at every size, each timed on
// its own.
void ForsteBeregning(benchmark::internal::Benchmark* b) {
    b->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();
    b->ComputeStatistics("min", Minste);
}

// The calculation again after one VPI in the middle was raised or lowered by 0.5 m
// (which changes the grade of the two tangents beside it).
void BM_ProjectRecalculation(benchmark::State& state) {
    auto p = AapneStorrelse(state);
    bool beregnet = p->ErBeregnet();
    Vertikalkurvatur& v = *p->GiVertikalkurvatur();
    unsigned midt = v.GiAntall() / 2 + 1;
    int runde = 0;
    for (auto _ : state) {
        Vinkelpunkt vp = v.Element(midt);
        vp.SettPunkt(tkl::linear_algebra::Point(vp.GiPunkt().x, vp.GiPunkt().y + (runde++ % 2 == 0 ? 0.5 : -0.5)));
        if (!v.Endre(vp, midt)) state.SkipWithError("VPI");
        beregnet = p->ErBeregnet() && beregnet;
    }
    state.counters["calculated"] = beregnet ? 1 : 0;
}

// Tools/"Opprett vertikalkurvatur" at every cross-section of the calculated project
// (N VPIs replaced by N new ones, one command a VPI, merged into one step), then its
// undo and its redo with the message channel paused as the program's Edit menu does,
// each followed by the calculation again, as the program shows the project after
// each. The three times are given apart (create_ms, undo_ms,
// redo_ms); the time of an iteration is their sum.
void BM_CreateVerticalAlignment(benchmark::State& state) {
    auto p = AapneStorrelse(state);
    bool beregnet = p->ErBeregnet();
    // The commands name the alignment as the program's do.
    ParsellReferanser referanser(p.get());
    PersistentReference::ScopedMaster master(referanser);
    OpprettVertikalkurvatur::Valg valg;
    valg.inndeling = OpprettVertikalkurvatur::kTverrprofiler;
    valg.delta = 0.5;
    Action::History& historie = *Action::GlobalHistory::Instance();
    double opprett = 0.0;
    double angre = 0.0;
    double gjoerOm = 0.0;
    const auto tid = [](double& sum, const auto& gjoer) {
        const double start = Millisekunder(CLOCK_MONOTONIC);
        gjoer();
        sum += Millisekunder(CLOCK_MONOTONIC) - start;
    };
    // As the Edit menu's undo and redo: the channel paused around the step.
    const auto iPause = [](const auto& steg) {
        PauseGuard pause(Meldingskanal::Instance());
        steg();
    };
    for (auto _ : state) {
        tid(opprett, [&] {
            OpprettVertikalkurvatur::Opprett(*p, valg);
            beregnet = p->ErBeregnet() && beregnet;
        });
        tid(angre, [&] {
            iPause([&] { historie.Undo(); });
            beregnet = p->ErBeregnet() && beregnet;
        });
        tid(gjoerOm, [&] {
            iPause([&] { historie.Redo(); });
            beregnet = p->ErBeregnet() && beregnet;
        });
        state.PauseTiming();
        iPause([&] { historie.Undo(); });
        historie.Clear();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["create_ms"] = opprett / n;
    state.counters["undo_ms"] = angre / n;
    state.counters["redo_ms"] = gjoerOm / n;
    state.counters["subscribers"] = static_cast<double>(MeldingskanalImp::Instans().AntallAbonnenter());
    state.counters["calculated"] = beregnet ? 1 : 0;
}

// Closing alone: the document destroyed.
void BM_ProjectClose(benchmark::State& state) {
    std::uint64_t frigjoeringer = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto p = AapneStorrelse(state);
        const std::uint64_t foer = antallDelete;
        state.ResumeTiming();
        p.reset();
        state.PauseTiming();
        frigjoeringer = antallDelete - foer;
        state.ResumeTiming();
    }
    state.counters["releases"] = static_cast<double>(frigjoeringer);
    PerTverrprofil(state);
}

// A project of 100 sections with one line of 64 MB, as a damaged file may have: the
// project's name (a text), a text of escapes only ("\r\n" again and again), a number,
// or blanks before a number. Its opening, plain (range 1 = 0) or gzip (1), whether the
// project was refused (`refused`) and the peak resident size above the one before
// (`peak_MiB`, the kernel's peak mark reset first).
constexpr std::size_t kLangLinje = std::size_t(64) << 20;

const fs::path& LangLinje(int slag, bool komprimert) {
    static std::map<std::pair<int, bool>, fs::path> filer;
    auto [it, ny] = filer.try_emplace(
        {slag, komprimert}, fs::temp_directory_path() / ("tavo-project-bench-long-line-" + std::to_string(slag) +
                                                         (komprimert ? "-gzip" : "") + ".psl"));
    if (!ny) return it->second;
    const std::vector<char> fil = LesFil(Storrelse(100));
    std::string tekst(fil.begin(), fil.end());
    const auto linjeEtter = [&](const std::string& foran) {
        const std::size_t pos = tekst.find(foran);
        if (pos == std::string::npos) throw std::runtime_error("no \"" + foran + "\" in the project");
        return pos + foran.size();
    };
    const auto erstattLinje = [&](std::size_t start, const std::string& ny) {
        tekst.replace(start, tekst.find('\n', start) - start, ny);
    };
    switch (slag) {
        case 0: erstattLinje(linjeEtter("ADMI 3\n"), std::string(kLangLinje, 'A')); break;
        case 1: {
            std::string flukter;
            for (std::size_t i = 0; i < kLangLinje / 4; ++i) flukter += "\\r\\n";
            erstattLinje(linjeEtter("ADMI 3\n"), flukter);
            break;
        }
        case 2: erstattLinje(linjeEtter("\nVARI 3\n"), std::string(kLangLinje, '1')); break;
        default: tekst.insert(linjeEtter("\nVARI 3\n"), std::string(kLangLinje, ' ')); break;
    }
    if (komprimert) {
        gzFile z = gzopen(it->second.c_str(), "wb6");
        if (!z || gzwrite(z, tekst.data(), static_cast<unsigned>(tekst.size())) != static_cast<int>(tekst.size()) ||
            gzclose(z) != Z_OK)
            throw std::runtime_error("gzip");
    } else {
        std::ofstream(it->second, std::ios::binary).write(tekst.data(), static_cast<std::streamsize>(tekst.size()));
    }
    return it->second;
}

void BM_ProjectOpenLongLine(benchmark::State& state) {
    const fs::path& fil = LangLinje(static_cast<int>(state.range(0)), state.range(1) != 0);
    benchsupport::SilentObserver observer;
    bool avvist = false;
    double topp = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        { std::ofstream("/proc/self/clear_refs") << "5"; }
        const double rssFoer = StatusBytes("VmRSS");
        state.ResumeTiming();
        auto p = std::make_unique<Parsell>();
        avvist = !p->Open(fil);
        state.PauseTiming();
        topp = std::max(topp, StatusBytes("VmHWM") - rssFoer);
        p.reset();
        state.ResumeTiming();
    }
    state.counters["refused"] = avvist ? 1 : 0;
    state.counters["peak_MiB"] = topp / (1024.0 * 1024.0);
}

// A packed project that claims gigabytes: "TAVO 412" and 3,000 MB of blanks after it,
// 3 MB of gzip (written once into the temp folder). Its opening, as File/Open does
// it, until it is refused (`refused`) for its size (`too_large`). A sound project
// beside it opens in BM_ProjectOpen/1000 (plain) and BM_ProjectOpenGzip/1000.
constexpr std::uint64_t kBlanktMB = 3000;

const fs::path& PakketBlankt() {
    static const fs::path fil = [] {
        const fs::path sti = fs::temp_directory_path() / "tavo-project-bench-packed-blanks.psl";
        const std::string hode = "TAVO 412\n";
        const std::uint64_t tekst = hode.size() + (kBlanktMB << 20);
        std::error_code feil;
        if (fs::file_size(sti, feil) > 18 && !feil) {
            // Made before: its trailer gives the size of its text.
            std::ifstream inn(sti, std::ios::binary);
            unsigned char b[4]{};
            inn.seekg(-4, std::ios::end);
            inn.read(reinterpret_cast<char*>(b), 4);
            const std::uint32_t stoerrelse = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                                             std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
            if (inn && stoerrelse == static_cast<std::uint32_t>(tekst)) return sti;
        }
        // After a full flush the deflate state starts anew, so a megabyte of blanks
        // packs to the same bytes every time: packed once, written 3,000 times, with
        // the CRC of the whole text combined from the CRC of one megabyte.
        z_stream z{};
        if (deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("deflate");
        const auto pakk = [&](const std::string& inn, int flush) {
            std::string ut(deflateBound(&z, inn.size()) + 64, '\0');
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(inn.data()));
            z.avail_in = static_cast<uInt>(inn.size());
            z.next_out = reinterpret_cast<Bytef*>(ut.data());
            z.avail_out = static_cast<uInt>(ut.size());
            const int r = deflate(&z, flush);
            if ((r != Z_OK && r != Z_STREAM_END) || z.avail_in != 0) throw std::runtime_error("deflate");
            ut.resize(ut.size() - z.avail_out);
            return ut;
        };
        const std::string blankt(std::size_t(1) << 20, ' ');
        const std::string foran = pakk(hode, Z_FULL_FLUSH);
        const std::string megabyte = pakk(blankt, Z_FULL_FLUSH);
        if (pakk(blankt, Z_FULL_FLUSH) != megabyte) throw std::runtime_error("deflate: blocks differ");
        const std::string slutt = pakk(std::string(), Z_FINISH);
        deflateEnd(&z);
        const auto crc = [](const std::string& t) {
            return crc32(0, reinterpret_cast<const Bytef*>(t.data()), static_cast<uInt>(t.size()));
        };
        uLong sum = crc(hode);
        const uLong crcMegabyte = crc(blankt);
        for (std::uint64_t i = 0; i < kBlanktMB; ++i) sum = crc32_combine(sum, crcMegabyte, static_cast<z_off_t>(blankt.size()));
        std::ofstream ut(sti, std::ios::binary | std::ios::trunc);
        const char gzipHode[10] = {'\x1f', '\x8b', 8, 0, 0, 0, 0, 0, 0, 3};
        ut.write(gzipHode, sizeof gzipHode);
        ut << foran;
        for (std::uint64_t i = 0; i < kBlanktMB; ++i) ut << megabyte;
        ut << slutt;
        for (const std::uint32_t v : {static_cast<std::uint32_t>(sum), static_cast<std::uint32_t>(tekst)})
            for (int i = 0; i < 4; ++i) ut.put(static_cast<char>((v >> (8 * i)) & 0xFF));
        if (!ut.flush()) throw std::runtime_error("could not write " + sti.string());
        return sti;
    }();
    return fil;
}

void BM_ProjectOpenPackedBlanks(benchmark::State& state) {
    static Oppsett oppsett;
    const fs::path& fil = PakketBlankt();
    benchsupport::SilentObserver observer;
    bool avvist = false;
    bool forStor = false;
    for (auto _ : state) {
        Parsell p;
        avvist = !p.Open(fil);
        forStor = p.GiFeilmelding().find("for stor") != std::string::npos;
    }
    state.counters["refused"] = avvist ? 1 : 0;
    state.counters["too_large"] = forStor ? 1 : 0;
    state.counters["file_MB"] = static_cast<double>(fs::file_size(fil)) / 1e6;
}

BENCHMARK(BM_ProjectOpen)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProjectOpenRich)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProjectFirstCalculation)->Apply(ForsteBeregning);
BENCHMARK(BM_ProjectRecalculation)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CreateVerticalAlignment)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProjectClose)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_ProjectOpenPlain)->Apply(Storrelser);
BENCHMARK(BM_ProjectOpenGzip)->Apply(Storrelser);
BENCHMARK(BM_GzipDc)->Apply(Storrelser);
BENCHMARK(BM_Inflate)->Apply(Storrelser);
BENCHMARK(BM_ProjectSavePlain)->Apply(Storrelser);
BENCHMARK(BM_ProjectSaveGzip)->Apply(Storrelser);
BENCHMARK(BM_Gzip6)->Apply(Storrelser);
BENCHMARK(BM_Deflate6)->Apply(Storrelser);
BENCHMARK(BM_ProjectOpenAndClose)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProjectOpenLongLine)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"kind", "gzip"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ProjectOpenPackedBlanks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// File/Import/Map and the recovery text written after it (the header says more).
int ImportMap(const fs::path& drawing) {
    static Oppsett oppsett;
    benchsupport::SilentObserver observer;
    Parsell p;
    if (!p.Open()) throw std::runtime_error("new project");
    benchsupport::FillProject(p, 100);
    using Klokke = std::chrono::steady_clock;
    const auto start = Klokke::now();
    std::size_t curves = 0;
    {
        tkl::busy::Section import(100, 100);
        const FeatureCodeRanges all{{0, 0xffffffffu}};
        curves = drawing.extension() == ".sos"
                     ? p.ImporterKartSOSI(drawing, all, TAVO_SOSI_REGISTER_DIR, 0.1, false)
                     : p.ImporterKartDXF(drawing, all, 0.1, false);
    }
    const auto imported = Klokke::now();
    const fs::path text = fs::temp_directory_path() / "tavo-project-bench-import.psl";
    {
        platform::SafeFileWriter writer(text, platform::WriteRole::ProjectSave);
        p.SkrivTil(writer.stream(), false);
        writer.commit();
    }
    const auto written = Klokke::now();
    const auto size = fs::file_size(text);
    fs::remove(text);
    const auto seconds = [](Klokke::duration d) { return std::chrono::duration<double>(d).count(); };
    std::printf("%zu curves: import %.3f s, then the project as plain text %.3f s (%.1f MB)\n", curves,
                seconds(imported - start), seconds(written - imported), static_cast<double>(size) / 1e6);
    return 0;
}

int OpenProject(const fs::path& file) {
    static Oppsett oppsett;
    benchsupport::SilentObserver observer;
    const auto start = std::chrono::steady_clock::now();
    Parsell p;
    if (!p.Open(file)) throw std::runtime_error(p.GiFeilmelding());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("opened in %.3f s (%.1f MB on disk)\n", took.count(), static_cast<double>(fs::file_size(file)) / 1e6);
    return 0;
}

int SaveProject(const fs::path& file) {
    static Oppsett oppsett;
    benchsupport::SilentObserver observer;
    Parsell p;
    if (!p.Open(file)) throw std::runtime_error(p.GiFeilmelding());
    Innstillinger inn;
    p.SettInnstillinger(&inn);
    const fs::path saved = fs::temp_directory_path() / "tavo-project-bench-save.psl";
    p.SetDocPath(saved);
    for (const bool komprimert : {false, true}) {
        inn.komprimering = komprimert;
        const auto start = std::chrono::steady_clock::now();
        if (!p.Commit(true)) throw std::runtime_error(p.GiFeilmelding());
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf("saved %s in %.3f s (%.1f MB)\n", komprimert ? "gzip" : "plain", took.count(),
                    static_cast<double>(fs::file_size(saved)) / 1e6);
    }
    fs::remove(saved);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode == "--import-map" || mode == "--open" || mode == "--save") {
        try {
            return mode == "--open" ? OpenProject(argv[2]) : mode == "--save" ? SaveProject(argv[2]) : ImportMap(argv[2]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    return benchsupport::RunBenchmarks(argc, argv);
}
