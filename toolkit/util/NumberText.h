#pragma once
// The one rule by which the program rounds, shows and reads numbers that people
// type or see in dialogs, tables and reports. Always '.' on output, whatever the
// locale; ',' is accepted for '.' on input.

#include <optional>
#include <string>
#include <string_view>

namespace tkl {

// Rounds half away from zero at `decimals` digits after the point (negative
// decimals round to tens, hundreds...). Values up to 1e-9 below a half, in units
// of the last digit, count as a half, so 1.005 rounds to 1.01 although 1.005*100
// is 100.49999999999999 in binary. Never returns negative zero.
double Round(double x, int decimals);

// Rounds with Round and writes the value: with `fixed`, exactly `decimals` digits
// after the point; without, the shortest form up to 15 significant digits. A
// positive `width` pads with blanks on the left (a longer text is not cut).
std::string FormatNumber(double x, int decimals, bool fixed = true, int width = 0);

// Reads a number as typed: every ',' counts as '.', leading white space is
// skipped, reading stops at the first character that cannot continue the number,
// and text without a number gives 0. The result is Round(value, decimals).
double ParseDouble(std::string_view text, int decimals);

// The number at the start of a text, read the same way as ParseDouble but not
// rounded; nothing when the text does not start with a number.
std::optional<double> ParseLeadingDouble(std::string_view text);

// True when the text is empty or holds only white space (blank, tab, line feed,
// vertical tab, form feed, carriage return).
bool IsBlank(std::string_view text);

}  // namespace tkl
