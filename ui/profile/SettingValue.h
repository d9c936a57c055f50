#pragma once
// The one way a number is read from the settings file ("tavowin.ini"). Every number
// the program keeps there has a kind: the range its dialog field keeps (a road
// quantity's, core/psl/RoadRange.h), or for a choice or a switch its few whole
// values. A value the file holds outside its kind's range, cut short, with text
// after it or no number at all is never taken in part: the default is taken instead,
// and the value is reported once, in the words the start uses for the settings it
// reads ("[Seksjon] Nøkkel=tekst (område): standardverdien 0.1 er brukt.").

#include "core/psl/RoadRange.h"
#include "platform/Profile.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a setting may hold.
struct SettingKind {
    double smallest = 0.0;
    double largest = 0.0;
    bool whole = false;
    // The range in words, as a report names it: "avvik fra 0 til 10000 m",
    // "et helt tall fra 0 til 2", "0 for av eller 1 for på".
    std::string words;

    // The kind of the dialog field that shows the value.
    static SettingKind Of(PSL::RoadQuantity quantity);
    // The kind of a field shown in a number format kind (TallFormatType).
    static SettingKind OfFormat(unsigned formatKind);
    // A whole number from `from` to `to`: a choice among a list, a bit set, a place.
    static SettingKind Whole(long long from, long long to);
    // A switch: 0 for off, 1 for on.
    static SettingKind Switch();

    bool Holds(double value) const;
};

// The value of `key` in the profile's section when it keeps its kind; the default for
// a missing or empty key (without a word) and for anything else (reported once). A
// whole kind takes the text as one whole number only ("12abc", "1.5" and "1e3" are
// none); any other kind takes one decimal number, '.' or ',' as the point, and
// nothing after it. With `collected`, a value refused is added there (the start
// gathers its reports and says them together) rather than reported alone.
double ReadSetting(const platform::Profile& profile, std::string_view key, const SettingKind& kind, double fallback,
                   std::vector<std::string>* collected = nullptr);
// The same for a key given by its string id.
double ReadSetting(const platform::Profile& profile, int keyId, const SettingKind& kind, double fallback,
                   std::vector<std::string>* collected = nullptr);
// ReadSetting of a whole kind, as the int the program keeps.
int ReadWholeSetting(const platform::Profile& profile, std::string_view key, const SettingKind& kind, int fallback,
                     std::vector<std::string>* collected = nullptr);
int ReadWholeSetting(const platform::Profile& profile, int keyId, const SettingKind& kind, int fallback,
                     std::vector<std::string>* collected = nullptr);
// ReadSetting of a switch.
bool ReadSwitchSetting(const platform::Profile& profile, std::string_view key, bool fallback,
                       std::vector<std::string>* collected = nullptr);
bool ReadSwitchSetting(const platform::Profile& profile, int keyId, bool fallback,
                       std::vector<std::string>* collected = nullptr);

// The number a setting's text holds when it keeps its kind (the reading ReadSetting
// does); nothing for anything else. For a value the file holds in parts (a number
// format's "<width> <decimals>"), each part read alike.
std::optional<double> ReadSettingNumber(std::string_view text, const SettingKind& kind);
// A value the file holds that its kind refuses, said as ReadSetting says it: added to
// `collected` (and marked as said) when given, else reported once. `range` and
// `fallback` as the report writes them.
void RefuseSetting(const platform::Profile& profile, std::string_view key, std::string_view text,
                   std::string_view range, std::string_view fallback, std::vector<std::string>* collected);

// The report line of a value the file holds that its kind refuses; `fallback` as the
// report writes it. Shared by every reader of a setting, so that each says it alike.
std::string RefusedSettingLine(const platform::Profile& profile, std::string_view key, std::string_view text,
                               std::string_view range, std::string_view fallback);
// Hands a report line to whoever hears them, once for the file: a line already
// reported (or gathered by the start) is not reported again.
void ReportRefusedSetting(const std::string& line);
// Marks a line as said (the start says the lines it gathers itself).
void MarkSettingReported(const std::string& line);

// Who hears the refused settings while an object of this class lives (the
// application shows them in a message box; tests note them). Lines reported while
// nobody listens wait for the next listener.
class SettingReportListener {
public:
    explicit SettingReportListener(std::function<void(const std::string&)> listener);
    ~SettingReportListener();
    SettingReportListener(const SettingReportListener&) = delete;
    SettingReportListener& operator=(const SettingReportListener&) = delete;

private:
    std::function<void(const std::string&)> previous_;
};

// Forgets which lines were said, so that each is reported anew (a new settings file;
// tests).
void ForgetReportedSettings();
