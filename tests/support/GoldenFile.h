#pragma once
// Golden files: output compared byte for byte with a file kept in the source tree,
// usually tests/data/<folder>/<name>. With TAVO_UPDATE_GOLDEN=1 in the environment
// the file is written from the output instead (then look at the diff before
// committing it). A difference is reported at its first byte, with the line on
// both sides, and the output is left in the test artefacts to look at.

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tavo::test {

// True when TAVO_UPDATE_GOLDEN=1: golden files are written, not compared.
inline bool updatingGolden() {
    const char* update = std::getenv("TAVO_UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

// The line of `bytes` around `at`, at most 120 bytes, with control bytes and bytes
// above 126 written as \xNN so that binary and Windows-1252 text print plainly.
inline std::string goldenLineAround(const std::string& bytes, std::size_t at) {
    std::size_t start = bytes.rfind('\n', at == 0 ? 0 : at - 1);
    start = (start == std::string::npos || at == 0) ? 0 : start + 1;
    if (at > start + 60) start = at - 60;
    std::string line;
    for (std::size_t i = start; i < bytes.size() && i < start + 120 && bytes[i] != '\n'; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x20 && b < 0x7F) {
            line += bytes[i];
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            line += hex;
        }
    }
    return line;
}

// Where `got` first differs from `want`: the byte, the line and both lines.
inline std::string describeFirstDifference(const std::string& got, const std::string& want) {
    const auto end = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
    const auto at = static_cast<std::size_t>(end.first - got.begin());
    const auto line = 1 + std::count(got.begin(), end.first, '\n');
    std::string text = "first difference at byte " + std::to_string(at) + " (line " + std::to_string(line) + ")";
    if (at == got.size()) text += ": the output ends there, the golden file has " + std::to_string(want.size()) + " bytes";
    if (at == want.size()) text += ": the golden file ends there, the output has " + std::to_string(got.size()) + " bytes";
    return text + "\n  got:      \"" + goldenLineAround(got, at) + "\"\n  expected: \"" + goldenLineAround(want, at) + "\"";
}

// Compares `actual` with the golden file at `golden`.
inline ::testing::AssertionResult MatchesGoldenFile(const std::string& actual, const std::filesystem::path& golden) {
    if (updatingGolden()) {
        std::filesystem::create_directories(golden.parent_path());
        writeFile(golden, actual);
        return ::testing::AssertionSuccess() << "golden file written";
    }
    if (!std::filesystem::exists(golden))
        return ::testing::AssertionFailure() << "no golden file " << golden << " (run with TAVO_UPDATE_GOLDEN=1)";
    const std::string want = readFile(golden);
    if (want == actual) return ::testing::AssertionSuccess();
    const auto output = artifactDir() / golden.filename();
    writeFile(output, actual);
    return ::testing::AssertionFailure() << golden.string() << " differs from the output (left in " << output.string()
                                         << "): " << describeFirstDifference(actual, want);
}

// Compares `actual` with tests/data/<folder>/<name>.
inline ::testing::AssertionResult MatchesGoldenFile(const std::string& actual, const std::string& folder,
                                                    const std::string& name) {
    return MatchesGoldenFile(actual, dataDir() / folder / name);
}

// The bytes of tests/data/<folder>/<name>, for tests that compare in their own way
// (pictures with a tolerance); with TAVO_UPDATE_GOLDEN=1 it is written from `actual`
// first.
inline std::string readGolden(const std::string& actual, const std::string& folder, const std::string& name) {
    const auto golden = dataDir() / folder / name;
    if (updatingGolden()) {
        std::filesystem::create_directories(golden.parent_path());
        writeFile(golden, actual);
    }
    return readFile(golden);
}

}  // namespace tavo::test
