#include "tests/support/TestEnvironment.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace tavo::test {
namespace {
std::filesystem::path gHome;
std::filesystem::path gSystemTemp;  // the temporary folder before the run's own
}

const std::filesystem::path& homeDir() { return gHome; }

std::filesystem::path dataDir() { return std::filesystem::path(TAVO_TEST_DATA_DIR); }

std::filesystem::path artifactDir() {
    std::filesystem::path dir;
    if (const char* env = std::getenv("TAVO_TEST_ARTIFACTS")) dir = env;
    else dir = (gSystemTemp.empty() ? std::filesystem::temp_directory_path() : gSystemTemp) / "tavo-test-artifacts";
    std::filesystem::create_directories(dir);
    return dir;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::filesystem::path freshDir(const char* name) {
    const std::filesystem::path dir = homeDir() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void prepareEnvironment() {
    gSystemTemp = std::filesystem::temp_directory_path();
    std::string pattern = (gSystemTemp / "tavo-home-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    gHome = pattern;
    auto sub = [](const char* name) {
        auto p = gHome / name;
        std::filesystem::create_directories(p);
        return p.string();
    };
    setenv("HOME", gHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", sub(".config").c_str(), 1);
    setenv("XDG_DATA_HOME", sub(".local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", sub(".cache").c_str(), 1);
    setenv("XDG_STATE_HOME", sub(".local/state").c_str(), 1);
    const std::string runtime = sub("runtime");
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", sub("Documents").c_str(), 1);
    // A temporary folder of its own, so that test programs running side by side
    // never see each other's temporary files.
    setenv("TMPDIR", sub("tmp").c_str(), 1);
}

void cleanupEnvironment() {
    if (gHome.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(gHome, ec);
}

}  // namespace tavo::test
