#pragma once
// Settings in an INI-file section whose section and key names are string-table
// ids, loaded on every call (a missing string raises tkl::LastError).
//
// Reads never fail: a missing file, section or key gives the default. Writes go
// to the file at once and return false when they fail (errno tells why; callers
// then use tkl::ThrowLastError).

#include "platform/Profile.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace owl {
// The window framework's INI section object, as the settings code knows it.
using TProfile = ::platform::Profile;
}  // namespace owl

namespace tkl::owl {

using ::owl::TProfile;

// The section named by string `sectionId` in the INI file `file`.
TProfile CreateProfile(int sectionId, const std::filesystem::path& file);

int ReadProfileInt(const TProfile& profile, int key, int defaultValue);
std::string ReadProfileString(const TProfile& profile, int key, std::string_view defaultValue);

// The leading number of the entry, with ',' read as '.'; the default for a missing,
// empty or non-numeric entry.
double ReadProfileDouble(const TProfile& profile, int key, double defaultValue);
double ReadProfileDouble(const TProfile& profile, std::string_view key, double defaultValue);

bool WriteProfileInt(const TProfile& profile, int key, int value);
bool WriteProfileString(const TProfile& profile, int key, std::string_view text);

// Writes the value with up to 15 significant digits ("0.1", "0.333333333333333",
// "1e+20"), '.' as the decimal point.
bool WriteProfileDouble(const TProfile& profile, int key, double value);
bool WriteProfileDouble(const TProfile& profile, std::string_view key, double value);

}  // namespace tkl::owl
