#pragma once
// Number and name texts shared by the exchange writers.

#include <algorithm>
#include <charconv>
#include <string>

namespace hkurv::detail {

// Fixed notation with `desimaler` decimals and '.' as the point, whatever the locale.
inline std::string Fast(double v, int desimaler) {
    char tall[400];
    const auto r = std::to_chars(tall, tall + sizeof tall, v, std::chars_format::fixed, desimaler);
    return std::string(tall, r.ptr);
}

// A name that would end its line early and write lines of its own.
inline bool HarKontrolltegn(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

}  // namespace hkurv::detail
