/*
 * Turns the text of a settings key into a number its kind accepts, or into the caller's default
 * with a report of the refusal. A read takes the profile's text through NumberOf and Holds; the
 * whole-number, switch and string-id readers only adapt their arguments and end in the same
 * ReadSetting. A refusal becomes one line of text, and that text is itself what repeats are
 * recognised by. The lines said, the lines waiting and the current listener are shared by the
 * whole process under one mutex.
 */
#include "ui/profile/SettingValue.h"

#include "core/psl/RoadRange.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>

namespace {

// `lock` guards the other three members. A line enters `said` before it is queued, so `waiting`
// holds it once at most.
struct Reports {
    std::mutex lock;
    std::set<std::string> said;
    std::vector<std::string> waiting;
    std::function<void(const std::string&)> listener;
};

Reports& TheReports() {
    static Reports r;
    return r;
}

// The number a setting's text holds (the text as the profile reads it: blanks around
// it and one pair of quotes removed); nothing when it holds none or more than one.
std::optional<double> NumberOf(std::string_view text, bool whole) {
    if (whole) {
        const std::optional<long long> w = PSL::ParseWholeNumber(text);
        if (!w) return std::nullopt;
        return static_cast<double>(*w);
    }
    // A comma is the point a Norwegian user writes by hand.
    std::string t(text);
    // "2,5" becomes "2.5". Text with a point already, or with two commas such as "1,234,5", is
    // left as it stands; without a comma both searches give npos, which the inner test catches.
    if (t.find('.') == std::string::npos && t.find(',') == t.rfind(','))
        if (const std::size_t komma = t.find(','); komma != std::string::npos) t[komma] = '.';
    return tkl::ParseDecimal(t);
}

std::string ValueWords(const SettingKind& kind, double value) {
    if (kind.whole) return std::to_string(static_cast<long long>(value));
    return tkl::FormatNumber(value, 15, false);
}

}  // namespace

SettingKind SettingKind::Of(PSL::RoadQuantity quantity) {
    const PSL::RoadRangeRow& row = PSL::RoadRangeOf(quantity);
    SettingKind kind;
    kind.smallest = row.smallest;
    kind.largest = row.largest;
    kind.whole = row.whole;
    // "(avvik fra 0 til 10000 m)" without its brackets.
    const std::string words = PSL::RoadRangeText(quantity);
    kind.words = words.size() >= 2 ? words.substr(1, words.size() - 2) : words;
    return kind;
}

SettingKind SettingKind::OfFormat(unsigned formatKind) {
    const std::optional<PSL::RoadQuantity> quantity = PSL::RoadQuantityOfFormat(formatKind);
    // A format kind without a road quantity has no range to check against, so it throws instead of
    // returning a kind that holds only 0.
    if (!quantity) throw std::logic_error("SettingKind::OfFormat: number format kind " + std::to_string(formatKind));
    return Of(*quantity);
}

SettingKind SettingKind::Whole(long long from, long long to) {
    SettingKind kind;
    kind.smallest = static_cast<double>(from);
    kind.largest = static_cast<double>(to);
    kind.whole = true;
    kind.words = "et helt tall fra " + std::to_string(from) + " til " + std::to_string(to);
    return kind;
}

SettingKind SettingKind::Switch() {
    SettingKind kind = Whole(0, 1);
    kind.words = "0 for av eller 1 for p\xE5";
    return kind;
}

bool SettingKind::Holds(double value) const {
    // NaN compares false with both bounds and would pass them, hence the finite test first. Both
    // bounds belong to the range: Whole(0, 2) holds 0, 1 and 2, but not 1.5.
    if (!std::isfinite(value) || value < smallest || value > largest) return false;
    return !whole || value == std::floor(value);
}

std::string RefusedSettingLine(const platform::Profile& profile, std::string_view key, std::string_view text,
                               std::string_view range, std::string_view fallback) {
    return "[" + profile.section() + "] " + std::string(key) + "=" + std::string(text) + " (" + std::string(range) +
           "): standardverdien " + std::string(fallback) + " er brukt.";
}

void MarkSettingReported(const std::string& line) {
    Reports& r = TheReports();
    const std::lock_guard<std::mutex> l(r.lock);
    r.said.insert(line);
}

void ReportRefusedSetting(const std::string& line) {
    Reports& r = TheReports();
    std::function<void(const std::string&)> listener;
    {
        const std::lock_guard<std::mutex> l(r.lock);
        // The insert both tests and marks: a line already in the set gives false and ends here,
        // whether it was delivered, queued or only marked.
        if (!r.said.insert(line).second) return;
        if (!r.listener) {
            r.waiting.push_back(line);
            return;
        }
        // Copied under the lock but called after it is released: a listener that itself reads a
        // setting may come back here, and the mutex cannot be locked twice by one thread.
        listener = r.listener;
    }
    listener(line);
}

SettingReportListener::SettingReportListener(std::function<void(const std::string&)> listener) {
    Reports& r = TheReports();
    std::vector<std::string> waiting;
    {
        const std::lock_guard<std::mutex> l(r.lock);
        previous_ = std::move(r.listener);
        r.listener = listener;
        // An empty listener leaves the queue for a later one. Otherwise the lines are taken out
        // under the lock and delivered after it, for the same reason as in ReportRefusedSetting.
        if (listener) waiting.swap(r.waiting);
    }
    for (const std::string& line : waiting) listener(line);
}

// Puts back the listener that was current at construction, so nested listeners must end in the
// reverse order of their making.
SettingReportListener::~SettingReportListener() {
    Reports& r = TheReports();
    const std::lock_guard<std::mutex> l(r.lock);
    r.listener = std::move(previous_);
}

void ForgetReportedSettings() {
    Reports& r = TheReports();
    const std::lock_guard<std::mutex> l(r.lock);
    r.said.clear();
    // Lines not yet heard are dropped too; the listener stays in place.
    r.waiting.clear();
}

std::optional<double> ReadSettingNumber(std::string_view text, const SettingKind& kind) {
    const std::optional<double> value = NumberOf(text, kind.whole);
    if (!value || !kind.Holds(*value)) return std::nullopt;
    return value;
}

void RefuseSetting(const platform::Profile& profile, std::string_view key, std::string_view text,
                   std::string_view range, std::string_view fallback, std::vector<std::string>* collected) {
    const std::string line = RefusedSettingLine(profile, key, text, range, fallback);
    if (collected) {
        // Added even when the line was said before. Marking it keeps a later read of the same bad
        // value, made without `collected`, from reporting it again.
        collected->push_back(line);
        MarkSettingReported(line);
    } else {
        ReportRefusedSetting(line);
    }
}

double ReadSetting(const platform::Profile& profile, std::string_view key, const SettingKind& kind, double fallback,
                   std::vector<std::string>* collected) {
    const std::string text = profile.GetString(key, "");
    // A missing or empty key takes its default without a word.
    if (text.empty()) return fallback;
    if (const std::optional<double> value = ReadSettingNumber(text, kind)) return *value;
    // The fallback is returned as given, without being held against the kind.
    RefuseSetting(profile, key, text, kind.words, ValueWords(kind, fallback), collected);
    return fallback;
}

double ReadSetting(const platform::Profile& profile, int keyId, const SettingKind& kind, double fallback,
                   std::vector<std::string>* collected) {
    return ReadSetting(profile, tkl::LoadStringA(keyId), kind, fallback, collected);
}

int ReadWholeSetting(const platform::Profile& profile, std::string_view key, const SettingKind& kind, int fallback,
                     std::vector<std::string>* collected) {
    SettingKind held = kind;
    // The int the program keeps bounds every whole kind, so that the value read always
    // converts to it.
    held.whole = true;
    // Converting a double beyond int's range is undefined, so the bounds are narrowed first. With
    // Whole(0, 5000000000) the largest becomes 2147483647, and "3000000000" is refused and gives
    // the fallback. The words of the range stay the caller's.
    held.smallest = std::max(held.smallest, static_cast<double>(std::numeric_limits<int>::min()));
    held.largest = std::min(held.largest, static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(ReadSetting(profile, key, held, fallback, collected));
}

int ReadWholeSetting(const platform::Profile& profile, int keyId, const SettingKind& kind, int fallback,
                     std::vector<std::string>* collected) {
    return ReadWholeSetting(profile, tkl::LoadStringA(keyId), kind, fallback, collected);
}

bool ReadSwitchSetting(const platform::Profile& profile, std::string_view key, bool fallback,
                       std::vector<std::string>* collected) {
    // The kind admits only 0 and 1, so the comparison with 0.0 is exact; "2" is refused and gives
    // the fallback.
    return ReadSetting(profile, key, SettingKind::Switch(), fallback ? 1.0 : 0.0, collected) != 0.0;
}

bool ReadSwitchSetting(const platform::Profile& profile, int keyId, bool fallback, std::vector<std::string>* collected) {
    return ReadSwitchSetting(profile, tkl::LoadStringA(keyId), fallback, collected);
}
