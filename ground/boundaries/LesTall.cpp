#include "ground/boundaries/LesTall.h"

#include "toolkit/util/NumberText.h"

#include <cctype>
#include <cmath>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number: an optional sign, digits with at most one decimal sign ('.' or
// ','; digits on at least one side), and an optional exponent.
bool IsNumber(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponent = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++exponent;
        if (exponent == 0) return false;
    }
    return i == s.size();
}

std::string_view Trimmed(std::string_view s) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

XIkkeTall::XIkkeTall(const std::string& tekst) : std::runtime_error("\"" + tekst + "\" er ikke et tall") {}

std::optional<double> LesTall(std::string_view tekst, int desimaler) {
    const std::string_view tall = Trimmed(tekst);
    if (tall.empty()) return std::nullopt;
    if (!IsNumber(tall)) throw XIkkeTall(std::string(tekst));
    // A value too large for a double is no number (ParseDouble would give 0 for it).
    const std::optional<double> lest = tkl::ParseLeadingDouble(tall);
    if (!lest || !std::isfinite(*lest)) throw XIkkeTall(std::string(tekst));
    return tkl::Round(*lest, desimaler);
}
