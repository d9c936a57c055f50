#include "toolkit/util/NumberText.h"

#include "toolkit/util/ExactDecimal.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <locale>
#include <sstream>

#include <locale.h>

namespace tkl {
namespace {

// strtod in the "C" locale, whatever the process locale is.
double cStrtod(const char* text, char** end) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(text, end, cLocale);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<DecimalNumber> ReadDecimal(std::string_view text) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '+' || *p == '-')) ++p;
    // The digits as one whole number while there are at most 19 of them, and how
    // many of them stand after the point.
    std::uint64_t whole = 0;
    int count = 0;
    int decimals = 0;
    while (p != end && IsDigit(*p)) {
        whole = whole * 10 + static_cast<unsigned>(*p - '0');
        ++count;
        ++p;
    }
    if (p != end && *p == '.') {
        ++p;
        while (p != end && IsDigit(*p)) {
            whole = whole * 10 + static_cast<unsigned>(*p - '0');
            ++count;
            ++decimals;
            ++p;
        }
    }
    if (count == 0) return std::nullopt;
    bool exponent = false;
    if (p != end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != end && (*q == '+' || *q == '-')) ++q;
        if (q != end && IsDigit(*q)) {
            while (q != end && IsDigit(*q)) ++q;
            p = q;
            exponent = true;
        }
    }
    const auto length = static_cast<std::size_t>(p - begin);
    // Most numbers are such a whole number of at most 2^53 over an exact power of
    // ten: ExactDecimal rounds it exactly as from_chars does, in a fraction of its time.
    double value = 0.0;
    if (!exponent && count <= 19 && ExactDecimal(whole, -decimals, negative, value))
        return DecimalNumber{value, length};
    // from_chars reads no '+'; the form has been checked above, so it sees only
    // plain decimal text and cannot meet "inf", "nan" or hexadecimal.
    const char* first = *begin == '+' ? begin + 1 : begin;
    const auto [next, ec] = std::from_chars(first, p, value, std::chars_format::general);
    if (ec == std::errc() && next == p) return DecimalNumber{value, length};
    if (ec != std::errc::result_out_of_range) return std::nullopt;
    // Out of range: too small (which reads as 0 or a subnormal, as strtod gives
    // it) or too large (no number).
    const std::string copy(first, p);
    value = cStrtod(copy.c_str(), nullptr);
    if (!std::isfinite(value)) return std::nullopt;
    return DecimalNumber{value, length};
}

std::optional<double> ParseDecimal(std::string_view text) {
    const auto number = ReadDecimal(text);
    if (!number || number->length != text.size()) return std::nullopt;
    return number->value;
}

std::string_view TrimField(std::string_view field) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!field.empty() && blank(field.front())) field.remove_prefix(1);
    while (!field.empty() && blank(field.back())) field.remove_suffix(1);
    return field;
}

std::optional<double> ParseFieldDecimal(std::string_view field) { return ParseDecimal(TrimField(field)); }

std::optional<long long> ParseFieldInteger(std::string_view field, bool signAllowed) {
    field = TrimField(field);
    if (field.empty()) return std::nullopt;
    const bool sign = field.front() == '+' || field.front() == '-';
    if (sign && !signAllowed) return std::nullopt;
    // from_chars takes '-' but not '+'; "+-1" is no number.
    if (field.front() == '+') {
        field.remove_prefix(1);
        if (field.empty() || field.front() == '-') return std::nullopt;
    }
    long long value = 0;
    const auto [next, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc() || next != field.data() + field.size()) return std::nullopt;
    return value;
}

std::optional<unsigned long long> ParseFieldUnsigned(std::string_view field) {
    field = TrimField(field);
    // from_chars takes no sign at all for an unsigned type.
    if (field.empty()) return std::nullopt;
    unsigned long long value = 0;
    const auto [next, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc() || next != field.data() + field.size()) return std::nullopt;
    return value;
}

double Round(double x, int decimals) {
    if (x == 0) return 0.0;
    const double scale = decimals == 2 ? 100.0 : std::pow(10.0, decimals);
    // A value so large that scaling it leaves the range of double has no digits
    // left to round at `decimals`; it stays as it is rather than become infinite.
    if (!std::isfinite(x * scale)) return x;
    const double r = x > 0 ? std::floor(x * scale + 0.500000001) / scale
                           : std::ceil(x * scale - 0.500000001) / scale;
    // -0.004 rounds to -0.0; adding +0.0 turns that into +0.0 so it never shows as "-0".
    return r + 0.0;
}

namespace {

// Writes doubles in fixed notation rounded by the program's rule first; every other
// form, and every other type, as the "C" locale does.
class RoundingNumPut : public std::num_put<char> {
protected:
    iter_type do_put(iter_type out, std::ios_base& stream, char_type fill, double value) const override {
        const std::streamsize precision = stream.precision();
        if ((stream.flags() & std::ios_base::floatfield) == std::ios_base::fixed && precision >= 0 &&
            precision <= 20 && std::isfinite(value))
            value = Round(value, static_cast<int>(precision));
        return std::num_put<char>::do_put(out, stream, fill, value);
    }
    iter_type do_put(iter_type out, std::ios_base& stream, char_type fill, long double value) const override {
        return do_put(out, stream, fill, static_cast<double>(value));
    }
};

}  // namespace

const std::locale& ExportLocale() {
    static const std::locale locale(std::locale::classic(), new RoundingNumPut);
    return locale;
}

std::string FormatNumber(double x, int decimals, bool fixed, int width) {
    const double value = Round(x, decimals);
    // The text a stream in the classic locale writes (printf's "%.*f" and "%.15g",
    // exactly rounded), without making a stream for every number: reports and
    // exports write hundreds of thousands of them.
    char buffer[512];
    const auto [end, ec] = fixed ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                                 decimals > 0 ? decimals : 0)
                                 : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text;
    if (ec == std::errc()) {
        text.assign(buffer, end);
    } else {
        // Beyond the buffer (hundreds of digits): the stream's own way.
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << std::fixed << std::setprecision(decimals > 0 ? decimals : 0) << value;
        text = out.str();
    }
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::optional<double> ParseLeadingDouble(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || (text[start] >= '\t' && text[start] <= '\r'))) ++start;
    std::string s(text.substr(start));
    for (char& c : s)
        if (c == ',') c = '.';
    const auto number = ReadDecimal(s);
    if (!number) return std::nullopt;
    return number->value;
}

double ParseDouble(std::string_view text, int decimals) {
    return Round(ParseLeadingDouble(text).value_or(0.0), decimals);
}

bool IsBlank(std::string_view text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r') return false;
    }
    return true;
}

namespace {

// Characters of a number of the magnitude written with `decimals` decimals.
int CharactersOf(double magnitude, int decimals) {
    int digits = 1;
    // Rounded as it is written: 1999999.9999999998 takes the seven digits of 2000000.
    for (double m = std::floor(magnitude + 0.5); m >= 10.0 && digits < 400; m = std::floor(m / 10.0)) ++digits;
    return digits + (decimals > 0 ? 1 + decimals : 0);
}

}  // namespace

int WidestNumberText(double smallest, double largest, int decimals) {
    return std::max(CharactersOf(std::fabs(smallest), decimals) + (smallest < 0 ? 1 : 0),
                    CharactersOf(std::fabs(largest), decimals) + (largest < 0 ? 1 : 0));
}

}  // namespace tkl
