#include "toolkit/util/NumberText.h"

#include <clocale>
#include <cmath>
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

}  // namespace

double Round(double x, int decimals) {
    if (x == 0) return 0.0;
    const double scale = decimals == 2 ? 100.0 : std::pow(10.0, decimals);
    const double r = x > 0 ? std::floor(x * scale + 0.500000001) / scale
                           : std::ceil(x * scale - 0.500000001) / scale;
    // -0.004 rounds to -0.0; adding +0.0 turns that into +0.0 so it never shows as "-0".
    return r + 0.0;
}

std::string FormatNumber(double x, int decimals, bool fixed, int width) {
    const double value = Round(x, decimals);
    std::ostringstream out;
    out.imbue(std::locale::classic());
    if (fixed) {
        out << std::fixed << std::setprecision(decimals > 0 ? decimals : 0);
    } else {
        out << std::setprecision(15);
    }
    if (width > 0) out << std::setw(width);
    out << value;
    return out.str();
}

std::optional<double> ParseLeadingDouble(std::string_view text) {
    std::string s(text);  // also gives the terminating zero strtod needs
    for (char& c : s)
        if (c == ',') c = '.';
    char* end = nullptr;
    const double value = cStrtod(s.c_str(), &end);
    if (end == s.c_str()) return std::nullopt;
    return value;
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

}  // namespace tkl
