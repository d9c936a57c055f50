#pragma once
// Pieces the benchmark programs share: a progress observer that shows nothing, a
// stream buffer that only counts, an input file generated once per run (or named in
// the environment), and a main that runs the benchmarks named on the command line.

#include "toolkit/busy/Busy.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include <stdlib.h>

namespace benchsupport {

namespace fs = std::filesystem;

// Takes the progress reports of a busy section and drops them.
class SilentObserver : public tkl::busy::Observer {
public:
    void Started() override {}
    void MessageChanged(std::string) override {}
    void ProgressChanged(int) override {}
    void Finished() override {}
};

// Takes what is written and keeps only its count, so that the stream's own work is
// what is timed.
class CountingBuffer : public std::streambuf {
public:
    std::size_t count = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize n) override {
        count += static_cast<std::size_t>(n);
        return n;
    }
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) ++count;
        return traits_type::not_eof(c);
    }
};

// Terrain of `sections` cross-sections 100 m apart (from station 20) in the PRV
// layer-boundary text: seven points 8 m apart across, around a base height that
// steps by 0.25 m over thirteen sections. With `perSide` above three, the points are
// as a surveyed terrain has them (as in the sample project): that many on each side,
// about 3.4 m apart at uneven offsets, with full-precision offsets and heights.
inline std::string TerrainPrv(unsigned sections, double baseHeight, int perSide = 3) {
    std::ostringstream prv;
    if (perSide > 3) prv.precision(15);
    for (unsigned i = 0; i < sections; ++i) {
        const double h = baseHeight + (i % 13) * 0.25;
        prv << i * 100.0 + 20.0 << ' ' << perSide << ' ' << perSide << ' ' << h;
        for (int k = -perSide; k <= perSide; ++k) {
            if (k == 0) continue;
            if (perSide <= 3)
                prv << ' ' << k * 8.0 << ' ' << h - k * 0.1;
            else
                prv << ' ' << k * 3.4 + 0.0137 * ((i + k + 20) % 7) - 0.0411 << ' '
                    << h - k * 0.0731 + 0.00917 * ((i * 3 + k + 20) % 11);
        }
        prv << '\n';
    }
    return prv.str();
}

using FileWriter = void (*)(const fs::path& path, std::uint64_t megabytes);

// The file named by the environment variable `env`, or else `name` in the temp
// folder, written there with `write` (call once and keep the path).
inline fs::path GeneratedFile(const char* env, const char* name, std::uint64_t megabytes, FileWriter write) {
    if (const char* given = std::getenv(env)) return fs::path(given);
    const fs::path path = fs::temp_directory_path() / name;
    write(path, megabytes);
    return path;
}

// A private HOME and XDG folders in the temp folder, set in the environment (before
// the application reads HOME): the journal and the settings of a running program go
// there, not into the user's own.
inline fs::path PrivateHome(const char* prefix) {
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    const fs::path home = pattern;
    const auto under = [&](const char* name, const char* variable) {
        fs::create_directories(home / name);
        setenv(variable, (home / name).c_str(), 1);
    };
    setenv("HOME", home.c_str(), 1);
    under(".config", "XDG_CONFIG_HOME");
    under(".local/share", "XDG_DATA_HOME");
    under(".cache", "XDG_CACHE_HOME");
    under("runtime", "XDG_RUNTIME_DIR");
    fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    return home;
}

// Runs the benchmarks the command line selects.
inline int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// `program --write PATH [MB]` only writes the input file (to compare with other
// tools); any other command line runs the benchmarks.
inline int MainWithWrite(int argc, char** argv, FileWriter write, std::uint64_t defaultMegabytes) {
    if (argc >= 3 && std::strcmp(argv[1], "--write") == 0) {
        write(argv[2], argc >= 4 ? std::strtoull(argv[3], nullptr, 10) : defaultMegabytes);
        return 0;
    }
    return RunBenchmarks(argc, argv);
}

}  // namespace benchsupport
