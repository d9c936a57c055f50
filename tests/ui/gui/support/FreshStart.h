#pragma once
// Each test starts with the presets and the settings of a fresh start of the
// program, as it does when ctest runs it alone. A test program run as one process
// would otherwise hand one test's saved state to the next: a properties dialog
// closed with OK saves the window's standard preset, which every window opened
// later reads; a property sheet opens on the page last confirmed with OK, kept in
// the settings file; and a test that points the presets or the settings at files of
// its own leaves them pointed there. The scripts of dialogs that never showed end
// with their test, instead of acting on a later test's dialog.

#include "tests/support/TestEnvironment.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/util/Paths.h"
#include "ui/presets/Oppsett.h"
#include "ui/profile/InnstillingsProfil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace tavo::test {

class FreshStart : public ::testing::EmptyTestEventListener {
public:
    // The settings file the program's set-up chose.
    FreshStart() : settings_(InnstillingsFil()) {}

private:
    static bool inHome(const std::filesystem::path& path) {
        const std::filesystem::path inside = path.lexically_relative(homeDir());
        return !inside.empty() && *inside.begin() != "..";
    }
    void OnTestStart(const ::testing::TestInfo&) override {
        std::error_code ignored;
        const std::filesystem::path presets = tkl::GetAppDataFolder() / "Oppsett";
        if (inHome(presets)) std::filesystem::remove_all(presets, ignored);
        Oppsett::SettMapper(tkl::GetModuleFolder() / "Oppsett", presets);
        SettInnstillingsFil(settings_);
        if (inHome(settings_)) std::filesystem::remove(settings_, ignored);
    }
    // A script may stand guard for a dialog that must not show; it ends with its test.
    void OnTestEnd(const ::testing::TestInfo&) override { modaltest::GlemVentende(); }

    std::filesystem::path settings_;
};

// Called at the end of a test program's TavoTestSetup().
inline void StartEachTestAfresh() { ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStart); }

}  // namespace tavo::test
