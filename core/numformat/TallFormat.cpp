/*
 * Supplies the width and decimals for each kind of number through one installed holder.
 * HentTallFormat asks that holder, so one must be installed first. NumberFormatSettings is a
 * holder that reads its formats from a settings file when constructed, falls back on the built-in
 * defaults for empty entries, and writes each change back. Functions that take a kind check it
 * before indexing and throw out_of_range for an unknown one.
 */
#include "core/numformat/TallFormat.h"

#include "platform/Profile.h"
#include "toolkit/help/SystemError.h"
#include "toolkit/util/LoadString.h"

#include <cctype>
#include <ios>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

// Not owned: nothing here deletes the holder, so whoever installs it must keep it alive while
// formats are asked for.
TallFormatForvalter* installed = nullptr;

// String id of the settings section "Alternativer".
constexpr int kSettingsSectionOptions = 6730;

struct KindInfo {
    int keyId;
    TallFormat defaults;
};

// Indexed directly by kind, so the rows must stay in the order of the kind values. Each row holds
// the settings key's string id, then default width and decimals.
constexpr KindInfo kKinds[kNumberFormatKinds] = {
    {18201, {7, 2}},   // AvstandFormat
    {18202, {7, 2}},   // DybdeFormat
    {18203, {7, 3}},   // HellingFormat
    {18204, {8, 2}},   // HoeydeFormat
    {18205, {8, 3}},   // KlotoideparameterFormat
    {18206, {11, 3}},  // KoordinatFormat
    {18207, {8, 1}},   // MengdeFormat
    {18208, {9, 2}},   // ProfilnummerFormat
    {18209, {8, 2}},   // PromilleFormat
    {18210, {10, 3}},  // RadiusHorisontalFormat
    {18211, {8, 2}},   // RadiusVertikalFormat
    {18212, {8, 4}},   // StigningFormat
    {18213, {6, 1}},   // TverrfallFormat
    {18214, {7, 3}},   // TykkelseFormat
};

void checkKind(unsigned kind, const char* where) {
    if (kind >= kNumberFormatKinds)
        throw std::out_of_range(std::string(where) + ": Ukjent tallformat");
}

// One unsigned decimal number after white space; false when none starts there.
bool readUnsigned(const std::string& text, std::size_t& pos, int& value) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    if (pos >= text.size() || !std::isdigit(static_cast<unsigned char>(text[pos]))) return false;
    long long v = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        v = v * 10 + (text[pos] - '0');
        // Checked after every digit, so v stays far below overflow however long the text is. On
        // failure `value` is left untouched.
        if (v > 1000000) return false;  // no sane width or decimal count
        ++pos;
    }
    value = static_cast<int>(v);
    return true;
}

}  // namespace

TallFormatForvalter::~TallFormatForvalter() = default;

// Returns the former holder so that the caller can put it back; installing null leaves none.
TallFormatForvalter* TallFormatForvalter::Install(TallFormatForvalter* holder) {
    TallFormatForvalter* previous = installed;
    installed = holder;
    return previous;
}

TallFormatForvalter* TallFormatForvalter::Installed() { return installed; }

TallFormat* HentTallFormat(unsigned kind) {
    if (!installed) throw std::logic_error("HentTallFormat: Ingen forvalter av tallformater");
    checkKind(kind, "HentTallFormat");
    return installed->GiTallFormat(kind);
}

std::ostream& SettTallFormat(std::ostream& out, const TallFormat& format) {
    // Fixed notation and precision stay on the stream, but the width applies to the next output
    // only, so call this before each number.
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.width(format.Bredde);
    out.precision(format.Desimaler);
    return out;
}

TallFormat DefaultTallFormat(unsigned kind) {
    checkKind(kind, "DefaultTallFormat");
    return kKinds[kind].defaults;
}

int TallFormatKeyId(unsigned kind) {
    checkKind(kind, "TallFormatKeyId");
    return kKinds[kind].keyId;
}

TallFormat ParseTallFormat(const std::string& value) {
    TallFormat format;
    std::size_t pos = 0;
    // "9 2" gives width 9 and 2 decimals, and "9" gives width 9 and none. A text that does not
    // start with a number gives a default-constructed TallFormat, and anything after the second
    // number is ignored.
    if (!readUnsigned(value, pos, format.Bredde)) return TallFormat{};
    if (!readUnsigned(value, pos, format.Desimaler)) format.Desimaler = 0;
    return format;
}

NumberFormatSettings::NumberFormatSettings(std::filesystem::path settingsFile)
    : file_(std::move(settingsFile)) {
    const platform::Profile profile(tkl::LoadStringA(kSettingsSectionOptions), file_);
    for (unsigned kind = 0; kind < kNumberFormatKinds; ++kind) {
        // An entry that is missing or empty reads as empty here and takes the default of its kind.
        const std::string value = profile.GetString(tkl::LoadStringA(kKinds[kind].keyId));
        formats_[kind] = value.empty() ? kKinds[kind].defaults : ParseTallFormat(value);
    }
}

TallFormat* NumberFormatSettings::GiTallFormat(unsigned kind) {
    checkKind(kind, "NumberFormatSettings::GiTallFormat");
    // Points into this object's own table, so it is valid only while the object lives, and later
    // changes show through it.
    return &formats_[kind];
}

void NumberFormatSettings::SettTallFormat(unsigned kind, const TallFormat& format) {
    checkKind(kind, "NumberFormatSettings::SettTallFormat");
    // The table is changed before the file is written, so if the write fails and throws, the new
    // format still applies in memory.
    formats_[kind] = format;
    const platform::Profile profile(tkl::LoadStringA(kSettingsSectionOptions), file_);
    // Width, space, decimals is the form ParseTallFormat reads back, so the two must change
    // together.
    const std::string text = std::to_string(format.Bredde) + " " + std::to_string(format.Desimaler);
    if (!profile.WriteString(tkl::LoadStringA(kKinds[kind].keyId), text)) tkl::ThrowLastError();
}
