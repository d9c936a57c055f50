/*
 * Reads a number as typed and counts the decimals it carries. TypedDecimals lets ParseTypedDecimal
 * judge the text first, then walks the same characters again without checking their form.
 */
#include "toolkit/util/TypedNumber.h"

#include "toolkit/util/NumberText.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tkl {

std::optional<double> ParseTypedDecimal(std::string_view text) {
    constexpr std::string_view kBlank = " \t\n\v\f\r";
    const auto start = text.find_first_not_of(kBlank);
    if (start == std::string_view::npos) return std::nullopt;
    const auto end = text.find_last_not_of(kBlank);
    std::string number(text.substr(start, end - start + 1));
    // "1,234.5" becomes "1.234.5", which is no number.
    for (char& c : number)
        if (c == ',') c = '.';
    return ParseDecimal(number);
}

std::optional<long long> TypedDecimals(std::string_view text) {
    // Past this test the text has a non-blank character and at least one digit, so `p` below is a
    // valid position.
    if (!ParseTypedDecimal(text)) return std::nullopt;
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    std::size_t p = text.find_first_not_of(" \t\n\v\f\r");
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
    // The digits of the number and how many of them stand after the point.
    std::string digits;
    long long after = 0;
    for (; p < text.size() && digit(text[p]); ++p) digits += text[p];
    if (p < text.size() && (text[p] == '.' || text[p] == ',')) {
        for (++p; p < text.size() && digit(text[p]); ++p, ++after) digits += text[p];
    }
    // The exponent, held within a bound far beyond any field's decimals.
    long long exponent = 0;
    if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
        ++p;
        bool negative = false;
        if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
        // A text like "1e-99999999999" passes as 0, so the exponent can be of any length; the cap
        // keeps it from overflowing.
        for (; p < text.size() && digit(text[p]); ++p) exponent = std::min(exponent * 10 + (text[p] - '0'), 1000000000LL);
        if (negative) exponent = -exponent;
    }
    const std::size_t last = digits.find_last_not_of('0');
    if (last == std::string::npos) return 0;  // zero has no decimals
    const long long zeros = static_cast<long long>(digits.size() - 1 - last);
    // A negative exponent adds decimals and trailing zeros take them away. "12.30" gives 2 - 0 - 1
    // = 1 and "1.5e-3" gives 1 + 3 - 0 = 4; "1200" gives -2, raised to 0.
    return std::max(0LL, after - exponent - zeros);
}

}  // namespace tkl
