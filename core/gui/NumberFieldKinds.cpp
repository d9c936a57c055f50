#include "core/gui/NumberFieldKinds.h"

#include "core/numformat/TallFormat.h"
#include "platform/Text.h"
#include "toolkit/util/NumberText.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

int ShownDecimals(PSL::RoadQuantity quantity) {
    using Q = PSL::RoadQuantity;
    if (PSL::RoadRangeOf(quantity).whole) return 0;
    // A quantity with a number format is shown with the format's decimals, which the
    // user sets (the precision page lets a format show at most 4).
    int decimals = -1;
    for (unsigned format = 0; format < kNumberFormatKinds; ++format) {
        if (PSL::RoadQuantityOfFormat(format) != quantity) continue;
        const TallFormat shown = TallFormatForvalter::Installed() ? *HentTallFormat(format) : DefaultTallFormat(format);
        decimals = std::max(decimals, std::max(shown.Desimaler, DefaultTallFormat(format).Desimaler));
    }
    if (decimals >= 0) return decimals;
    switch (quantity) {
    // A sheet's lengths reach the printer in hundredths of a millimetre, and a pen is
    // as thin as 0.18 mm.
    case Q::PaperLength:
    case Q::PaperOffset: return 2;
    case Q::Price: return 2;
    // Metres to the millimetre.
    case Q::Length:
    case Q::Deviation: return 3;
    case Q::Factor: return 3;
    case Q::Direction: return 4;
    default: return 0;
    }
}

tkl::owl::TFloatEdit::Kind RoadFieldKind(PSL::RoadQuantity quantity) {
    const PSL::RoadRangeRow& row = PSL::RoadRangeOf(quantity);
    tkl::owl::TFloatEdit::Kind kind;
    kind.name = row.one;
    kind.refusal = [quantity](double value, const std::string& typed) {
        return PSL::TypedRoadValueRefusal(quantity, value, typed);
    };
    kind.smallest = row.smallest;
    kind.largest = row.largest;
    kind.unusual = [quantity](double value) -> std::optional<std::string> {
        if (!PSL::InRoadRange(quantity, value) || PSL::InUsualRoadRange(quantity, value)) return std::nullopt;
        return PSL::UnusualRoadValueQuestion(quantity, value);
    };
    kind.whole = row.whole;
    kind.decimals = ShownDecimals(quantity);
    kind.unit = row.unit;
    return kind;
}

tkl::owl::TFloatEdit::Kind RoadFieldKind(unsigned formatKind) {
    const std::optional<PSL::RoadQuantity> quantity = PSL::RoadQuantityOfFormat(formatKind);
    // Every number format kind stands for a quantity; a field of another is a fault
    // of the dialog that made it.
    if (!quantity) throw std::logic_error("RoadFieldKind: number format kind " + std::to_string(formatKind));
    return RoadFieldKind(*quantity);
}

tkl::owl::TFloatEdit::Kind ScaleDenominatorKind(PSL::RoadQuantity scale) {
    tkl::owl::TFloatEdit::Kind kind;
    kind.name = PSL::RoadRangeOf(scale).one;
    kind.refusal = [scale](double n, const std::string& typed) -> std::optional<std::string> {
        // 1/n is written so that 0, a negative n and a NaN are outside too.
        if (n > 0 && PSL::InRoadRange(scale, 1.0 / n)) return std::nullopt;
        return PSL::TypedOutOfRoadRangeText(scale, "1:" + typed);
    };
    // The denominators of the largest and the smallest scale.
    kind.smallest = 1.0 / PSL::RoadRangeOf(scale).largest;
    kind.largest = 1.0 / PSL::RoadRangeOf(scale).smallest;
    // Only a scale in range is asked about: the rest is refused (or, in a dialog that
    // keeps a window's range itself, left to it).
    kind.unusual = [scale](double n) -> std::optional<std::string> {
        if (!(n > 0) || !PSL::InRoadRange(scale, 1.0 / n) || PSL::InUsualRoadRange(scale, 1.0 / n)) return std::nullopt;
        return PSL::UnusualRoadValueQuestion(scale, 1.0 / n);
    };
    return kind;
}

int ScaleDenominatorWidth(PSL::RoadQuantity scale) {
    const double largest = std::round(1.0 / PSL::RoadRangeOf(scale).smallest);
    return static_cast<int>(std::to_string(static_cast<long long>(largest)).size()) - 1;
}

tkl::owl::TFloatEdit* WithKind(tkl::owl::TFloatEdit* field, PSL::RoadQuantity quantity) {
    field->SetKind(RoadFieldKind(quantity));
    return field;
}

tkl::owl::TFloatEdit* WithKind(tkl::owl::TFloatEdit* field, unsigned formatKind) {
    field->SetKind(RoadFieldKind(formatKind));
    return field;
}

std::optional<long long> WholeFieldValue(const tkl::owl::TFloatEdit* field) {
    if (!field) return std::nullopt;
    if (field->Typed())
        if (const std::optional<long long> whole = PSL::ParseWholeNumber(platform::fromQt(field->text()))) return whole;
    const std::optional<double> value = field->Value();
    // Beyond 2^62 a double is no whole number anyone typed to be kept.
    if (!value || !(std::fabs(*value) < 4.6e18)) return std::nullopt;
    return std::llround(*value);
}
