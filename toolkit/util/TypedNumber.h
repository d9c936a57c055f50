#pragma once
// A number as a person types it into a field or a cell: a comma counts as the
// decimal point and blanks around the number are allowed; anything else makes the
// text no number (never 0).

#include <optional>
#include <string_view>

namespace tkl {

// The one decimal number the text holds; nothing for a blank text or a text that is
// no number (ParseDecimal after the comma and the blanks).
std::optional<double> ParseTypedDecimal(std::string_view text);

// How many decimals the number typed carries, read from its digits, not from the
// double it becomes: "12.30" has 1, "1.5e-3" has 4, "1200e-2" and "7" have 0. A
// trailing zero adds none. Nothing for a text ParseTypedDecimal takes as no number.
std::optional<long long> TypedDecimals(std::string_view text);

}  // namespace tkl
