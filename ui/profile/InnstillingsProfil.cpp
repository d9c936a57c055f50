/*
 * Opens sections of the settings file by string id, whose path sits in one function-local static;
 * while that path is empty, each call asks the platform for the default file instead.
 */
#include "ui/profile/InnstillingsProfil.h"

#include "platform/Paths.h"

namespace {

std::filesystem::path& OverriddenFile() {
    static std::filesystem::path file;
    return file;
}

}  // namespace

std::filesystem::path InnstillingsFil() {
    const std::filesystem::path& file = OverriddenFile();
    return file.empty() ? platform::settingsFile() : file;
}

void SettInnstillingsFil(const std::filesystem::path& file) { OverriddenFile() = file; }

owl::TProfile InnstillingsProfil(int sectionId) {
    return tkl::owl::CreateProfile(sectionId, InnstillingsFil());
}

owl::TProfile AlternativerProfil() { return InnstillingsProfil(6730); }
