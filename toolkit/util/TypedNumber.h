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

}  // namespace tkl
