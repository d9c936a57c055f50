/*
 * Resolves string-table ids to section and key names and hands them to the INI profile. Integers
 * and strings go straight through, while doubles are kept as text and converted here. The double
 * functions taking an id look up the name and forward to those taking a name.
 */
#include "toolkit/util/Settings.h"

#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace tkl::owl {

TProfile CreateProfile(int sectionId, const std::filesystem::path& file) {
    return TProfile(LoadStringA(sectionId), file);
}

int ReadProfileInt(const TProfile& profile, int key, int defaultValue) {
    return profile.GetInt(LoadStringA(key), defaultValue);
}

std::string ReadProfileString(const TProfile& profile, int key, std::string_view defaultValue) {
    return profile.GetString(LoadStringA(key), defaultValue);
}

// The empty fallback text holds no number, so a missing entry ends in `defaultValue` just as a
// non-numeric one does.
double ReadProfileDouble(const TProfile& profile, std::string_view key, double defaultValue) {
    // Read like every other number: "1,5" is 1.5, not 1.
    return ParseLeadingDouble(profile.GetString(key, "")).value_or(defaultValue);
}

double ReadProfileDouble(const TProfile& profile, int key, double defaultValue) {
    return ReadProfileDouble(profile, LoadStringA(key), defaultValue);
}

bool WriteProfileInt(const TProfile& profile, int key, int value) {
    return profile.WriteInt(LoadStringA(key), value);
}

bool WriteProfileString(const TProfile& profile, int key, std::string_view text) {
    return profile.WriteString(LoadStringA(key), text);
}

// The classic locale keeps the '.' and adds no digit grouping. Fifteen digits hide binary noise:
// 0.1 + 0.2 is stored as 0.3.
bool WriteProfileDouble(const TProfile& profile, std::string_view key, double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::setprecision(15) << value;
    return profile.WriteString(key, out.str());
}

bool WriteProfileDouble(const TProfile& profile, int key, double value) {
    return WriteProfileDouble(profile, LoadStringA(key), value);
}

}  // namespace tkl::owl
