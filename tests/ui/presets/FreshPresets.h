#pragma once
// Each test starts with the presets a fresh start of the program has. A test program
// run as one process would otherwise hand one test's saved presets to the next: a
// properties dialog closed with OK saves the window's standard preset, which every
// window opened later reads, and a test that points the presets at folders of its
// own leaves them pointed there.

#include "tests/support/TestEnvironment.h"
#include "toolkit/util/Paths.h"
#include "ui/presets/Oppsett.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace tavo::test {

class FreshPresets : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        const std::filesystem::path user = tkl::GetAppDataFolder() / "Oppsett";
        // Only ever the run's own HOME.
        const std::filesystem::path inside = user.lexically_relative(homeDir());
        if (inside.empty() || *inside.begin() == "..") return;
        std::error_code ignored;
        std::filesystem::remove_all(user, ignored);
        Oppsett::SettMapper(tkl::GetModuleFolder() / "Oppsett", user);
    }
};

// Called from a test program's TavoTestSetup().
inline void StartEachTestWithFreshPresets() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshPresets);
}

}  // namespace tavo::test
