#pragma once
// The one rule by which the program rounds, shows and reads numbers that people
// type or see in dialogs, tables and reports. Always '.' on output, whatever the
// locale; ',' is accepted for '.' on input.

#include <cstddef>
#include <locale>
#include <optional>
#include <string>
#include <string_view>

namespace tkl {

// Rounds half away from zero at `decimals` digits after the point (negative
// decimals round to tens, hundreds...). Values up to 1e-9 below a half, in units
// of the last digit, count as a half, so 1.005 rounds to 1.01 although 1.005*100
// is 100.49999999999999 in binary. Never returns negative zero.
double Round(double x, int decimals);

// The "C" locale in which a stream writes a fixed-point number rounded with Round at
// its precision, as FormatNumber writes it: every file the program exports writes its
// numbers in it, so that one value shows the same digits in every format and on the
// screen (a stream otherwise rounds the exact binary value, ties to even, and 108.3125
// would be 108.312 in one file and 108.313 in another).
const std::locale& ExportLocale();

// Rounds with Round and writes the value: with `fixed`, exactly `decimals` digits
// after the point; without, the shortest form up to 15 significant digits. A
// positive `width` pads with blanks on the left (a longer text is not cut).
std::string FormatNumber(double x, int decimals, bool fixed = true, int width = 0);

// A number as people and files write it, and the only form the program reads: an
// optional sign, digits with an optional '.' and decimals (at least one digit in
// all), and an optional exponent ('e' or 'E', an optional sign, digits). "nan",
// "inf", "infinity", hexadecimal ("0x1p3") and the like are no number, and neither
// is a value beyond the range of double: nothing read from outside may hold NaN or
// infinity. `length` is the count of characters the number takes.
struct DecimalNumber {
    double value;
    std::size_t length;
};

// The longest such number at the very start of `text` (no white space skipped);
// nothing when the text does not start with one, or when its value is not finite.
std::optional<DecimalNumber> ReadDecimal(std::string_view text);

// The whole text is one such number, and nothing else.
std::optional<double> ParseDecimal(std::string_view text);

// A number that is the whole of a field of a file the program reads: blanks, tabs
// and a carriage return around it are allowed, anything else makes the field no
// number ("400,5", "400.0000x", "6612,161.82" and "nan" are none). Every reader of
// outside text (DXF, SOSI, 10-tabell, NYLP, VIPS, cross-section and project
// imports) takes its numbers through these two, so the rule cannot drift.
std::optional<double> ParseFieldDecimal(std::string_view field);

// An integer that is the whole of its field, by the same rule: digits with an
// optional sign ('-' always, '+' too when `signAllowed`), nothing else; a field
// that holds a sign when none is allowed, or a value beyond long long, is none.
std::optional<long long> ParseFieldInteger(std::string_view field, bool signAllowed = true);

// An integer without a sign that is the whole of its field, by the same rule, up to
// the largest unsigned long long: the form of the counts and versions a writer gives.
std::optional<unsigned long long> ParseFieldUnsigned(std::string_view field);

// The characters the widest number from `smallest` to `largest` takes written with
// `decimals` decimals (sign, digits, point and decimals): how much text a field of
// numbers in that range must hold.
int WidestNumberText(double smallest, double largest, int decimals);

// The field without the blanks, tabs and carriage returns around it.
std::string_view TrimField(std::string_view field);

// Reads a number as typed: every ',' counts as '.', leading white space is
// skipped, reading stops at the first character that cannot continue the number,
// and text without a number gives 0 (so do "nan", "inf", hexadecimal and values
// too large for a double, which are no number here). The result is
// Round(value, decimals).
double ParseDouble(std::string_view text, int decimals);

// The number at the start of a text, read the same way as ParseDouble but not
// rounded; nothing when the text does not start with a number.
std::optional<double> ParseLeadingDouble(std::string_view text);

// True when the text is empty or holds only white space (blank, tab, line feed,
// vertical tab, form feed, carriage return).
bool IsBlank(std::string_view text);

}  // namespace tkl
