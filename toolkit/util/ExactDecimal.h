#pragma once
// A decimal number computed from its digits without a general conversion, where the
// answer is certain to be the correctly rounded one (the one std::from_chars and the
// C library give). The readers of project text, DXF and SOSI files take most of their
// numbers this way and leave the rest to the general conversion.

#include <cstdint>

namespace tkl {

// The powers of ten that a double holds exactly.
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value of mantissa * 10^power when it can be computed exactly here: with a mantissa
// of at most 2^53 and a power of ten up to 10^22 both factors are exact doubles, so one
// multiplication or division rounds the result correctly, to the very double a
// correctly rounding conversion gives. False when it cannot.
[[gnu::always_inline]] inline bool ExactDecimal(std::uint64_t mantissa, int power, bool negative, double& value) {
    double result = 0.0;
    if (mantissa != 0) {
        if (mantissa > (std::uint64_t{1} << 53) || power < -22 || power > 22) return false;
        const auto m = static_cast<double>(mantissa);
        result = power < 0 ? m / kExactPowersOfTen[-power] : m * kExactPowersOfTen[power];
    }
    value = negative ? -result : result;
    return true;
}

}  // namespace tkl
