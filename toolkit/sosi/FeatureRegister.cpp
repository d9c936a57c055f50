/*
 * Loads a register of feature names and codes into two maps for lookup both ways, and chooses
 * which register file serves a SOSI version. The constructor parses the whole file; after that the
 * object only answers lookups. codeToName_ holds iterators into nameToCode_, so an entry must go
 * into the name map first and must stay there. get_register_filename works before any register
 * exists: it tries the version's own file, then one of three fallbacks picked by ParseVersion.
 */
#include "toolkit/sosi/FeatureRegister.h"

#include "toolkit/sosi/SosiTexts.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"

#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace tkl::sosi {
namespace {

// Compares plain chars, so the bytes above 0x7F in Windows-1252 names, which can be negative as
// char, need no cast as they would for std::isspace.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

[[noreturn]] void fail(const char* where, int textId) {
    throw std::runtime_error(std::string(where) + ": " + LoadStringA(textId));
}

// The SOSI versions whose names may choose a register file of their own.
constexpr std::array<std::string_view, 12> kKnownVersions = {
    "2.0", "2.1", "2.2", "3.0", "3.1", "3.2", "3.3", "3.4", "4.0", "4.1", "4.5", "5.0"};

}  // namespace

FeatureRegister::FeatureRegister(const std::filesystem::path& path) : fileName_(path) {
    static constexpr const char* kWhere = "tkl::sosi::FeatureRegister::FeatureRegister";
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(kWhere, kTextRegisterOpen);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) fail(kWhere, kTextRegisterRead);

    const char* p = text.data();
    const char* const end = p + text.size();
    auto skipSpace = [&] {
        while (p != end && isSpace(*p)) ++p;
    };
    for (;;) {
        skipSpace();
        if (p == end) break;
        const char* nameStart = p;
        while (p != end && !isSpace(*p)) ++p;
        std::string name(nameStart, p);
        skipSpace();
        // A name without a code at the very end is no entry.
        if (p == end) break;
        // The code: an integer that is the whole of its field. The last entry counts
        // even when the file ends right after its digits.
        const char* codeStart = p;
        while (p != end && !isSpace(*p)) ++p;
        const auto number = ParseFieldInteger(std::string_view(codeStart, static_cast<std::size_t>(p - codeStart)));
        // The range is tested before the cast, so a code too large for int is refused and not
        // wrapped.
        if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
            fail(kWhere, kTextRegisterRead);
        const auto code = static_cast<int>(*number);
        // The first entry wins on both sides, which keeps the maps one to one. From "A 5 B 5 A 6"
        // only A with 5 is kept: B is dropped because 5 is taken, and 6 because A is already
        // there.
        if (codeToName_.count(code) != 0) continue;
        const auto [it, inserted] = nameToCode_.emplace(std::move(name), code);
        if (inserted) codeToName_.emplace(code, it);
    }
}

int FeatureRegister::GetCode(const std::string& name) const {
    const auto it = nameToCode_.find(name);
    return it == nameToCode_.end() ? 0 : it->second;
}

std::string FeatureRegister::GetName(int code) const {
    const auto it = codeToName_.find(code);
    return it == codeToName_.end() ? std::string() : it->second->first;
}

std::string FormatFeatureCode(int code) {
    // Widened before the sign is changed, since the lowest int has no positive counterpart in int.
    std::string digits = std::to_string(code < 0 ? -static_cast<long long>(code) : code);
    std::string sign = code < 0 ? "-" : "";
    const std::size_t width = 4;
    // A negative code keeps its sign in front of the padding ("-012").
    if (sign.size() + digits.size() < width) digits.insert(0, width - sign.size() - digits.size(), '0');
    return sign + digits;
}

std::filesystem::path RegisterFileName(const std::filesystem::path& folder, const std::string& version) {
    return folder / ("Temakoder SOSI " + version + ".txt");
}

std::pair<unsigned, unsigned> ParseVersion(const std::string& version) {
    const char* p = version.data();
    const char* const end = p + version.size();
    auto readNumber = [&](unsigned& value) {
        while (p != end && isSpace(*p)) ++p;
        if (p != end && *p == '+') ++p;
        // from_chars accepts neither leading white space nor a plus sign, hence the skipping
        // above. A number too large for unsigned fails like a missing one and gives 0.
        const auto [next, ec] = std::from_chars(p, end, value);
        if (ec != std::errc()) {
            value = 0;
            return false;
        }
        p = next;
        return true;
    };
    unsigned major = 0;
    unsigned minor = 0;
    if (!readNumber(major)) return {0, 0};
    while (p != end && isSpace(*p)) ++p;
    if (p == end) return {major, 0};
    ++p;  // the separator, whatever character it is
    // The result can be ignored because a failed read sets minor to 0: "4.x" gives {4, 0}.
    readNumber(minor);
    return {major, minor};
}

bool IsKnownVersion(const std::string& version) {
    for (std::string_view known : kKnownVersions) {
        if (known == version) return true;
    }
    return false;
}

std::filesystem::path get_register_filename(const std::filesystem::path& folder, const std::string& version) {
    // With an error code exists does not throw; a path that cannot be examined counts as missing.
    std::error_code ec;
    if (IsKnownVersion(version)) {
        const std::filesystem::path own = RegisterFileName(folder, version);
        if (std::filesystem::exists(own, ec)) return own;
    }
    const auto [major, minor] = ParseVersion(version);
    // "3.9" and unreadable text, which parses as {0, 0}, lead to "3.4"; "4.0" keeps "4.0"; "4.5"
    // or "5.0" without a file of its own leads to "4.1".
    const char* fallback = major < 4 ? "3.4" : (major == 4 && minor == 0 ? "4.0" : "4.1");
    const std::filesystem::path f = RegisterFileName(folder, fallback);
    if (!std::filesystem::exists(f, ec)) {
        fail("tkl::sosi::get_register_filename", kTextRegisterMissing);
    }
    return f;
}

}  // namespace tkl::sosi

namespace tkl::sosi {

// Returns copies in the map's byte order, so the list stays valid after the register is gone.
std::vector<std::string> FeatureRegister::Names() const {
    std::vector<std::string> r;
    r.reserve(nameToCode_.size());
    for (const auto& [navn, kode] : nameToCode_) r.push_back(navn);
    return r;
}

}  // namespace tkl::sosi
