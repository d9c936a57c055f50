/*
 * Turns plan directions into clockwise-from-north angles and back, both scaled by one full-circle
 * value per unit, and reads typed numbers after tidying their text.
 */
#include "alignment/horizontal/calculations/Vinkelenhet.h"

#include "toolkit/util/NumberText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace hkurv {


double FullSirkel(int enhet) {
    switch (enhet) {
        case 1: return 400.0;
        case 2: return 2.0 * kPi;
        default: return 360.0;
    }
}

double RetningTilVinkel(const Vector& d, int enhet) {
    const double lengde = std::hypot(d.x, d.y);
    if (lengde == 0.0) return 0.0;
    const double full = FullSirkel(enhet);
    // Rounding could leave the quotient just above 1, where acos gives NaN, hence the min.
    const double a = std::acos(std::min(1.0, d.y / lengde)) * full / (2.0 * kPi);
    // The arccos alone cannot tell east from west: due west (-1, 0) in gon gives 100, and 400 -
    // 100 = 300.
    return d.x < 0.0 ? full - a : a;
}

Vector VinkelTilRetning(double vinkel, int enhet) {
    const double e = kPi / 2.0 - vinkel * 2.0 * kPi / FullSirkel(enhet);
    return {std::cos(e), std::sin(e)};
}

std::optional<double> LesFelt(std::string_view tekst, double tom) {
    if (tkl::IsBlank(tekst)) return tom;
    std::string t(tekst);
    std::replace(t.begin(), t.end(), ',', '.');
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    std::size_t a = 0;
    std::size_t b = t.size();
    while (a < b && blank(t[a])) ++a;
    while (b > a && blank(t[b - 1])) --b;
    return tkl::ParseDecimal(std::string_view(t).substr(a, b - a));
}

}  // namespace hkurv
