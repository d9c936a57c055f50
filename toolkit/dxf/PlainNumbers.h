#pragma once
// Quick conversions of the plain numbers that fill nearly every value line of a DXF
// file. Internal to the reader.
//
// They answer only where their answer is certain to be the one the general
// conversions give (tkl::ParseFieldInteger, tkl::ParseFieldDecimal: a number is the
// whole of its field, correctly rounded); for anything else they give up and the
// caller asks the general conversion. So they never accept a text the general
// conversions would refuse or read differently.

#include "toolkit/util/ExactDecimal.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace tkl::dxf::detail {

inline bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// The first byte below 0x20 other than a tab at or after p, eight bytes at a time: the
// line feed (or the carriage return before it) that ends a sound line, or a control
// character that makes it damage. A line feed must come, and the eight bytes from any
// position up to it must be readable.
inline const char* FindLineEnd(const char* p) {
    for (;; p += 8) {
        std::uint64_t bytes;
        std::memcpy(&bytes, p, 8);
        // The bytes below 0x20. Wrong flags only ever come above a true one (a borrow
        // runs upwards), so the lowest flagged byte is a true one.
        std::uint64_t found = (bytes - 0x2020202020202020u) & ~bytes & 0x8080808080808080u;
        while (found != 0) {
            const int i = std::countr_zero(found) / 8;
            if (p[i] != '\t') return p + i;
            // Past the tab: flags above it may be wrong, so the rest of the eight are
            // looked at one by one.
            for (int j = i + 1; j < 8; ++j) {
                const auto c = static_cast<unsigned char>(p[j]);
                if (c < 0x20 && c != '\t') return p + j;
            }
            found = 0;
        }
    }
}

// The group-code line that AutoCAD and most programs write: three characters, the code
// right-aligned with blanks before it, and a line feed. Returns the character after the
// line feed, or null when the line is of another form. The four bytes at p must be
// readable.
[[gnu::always_inline]] inline const char* ScanUsualCodeLine(const char* p, int& code) {
    std::uint32_t bytes;
    std::memcpy(&bytes, p, 4);
    // Little-endian: the first character is the lowest byte. Digits become 0 to 9,
    // blanks 0x10, the line feed 0.
    const std::uint32_t t = bytes ^ 0x0A303030u;
    const unsigned c0 = t & 0xFFu;
    const unsigned c1 = (t >> 8) & 0xFFu;
    const unsigned c2 = (t >> 16) & 0xFFu;
    if ((t >> 24) != 0 || c2 > 9) return nullptr;
    if (c1 > 9) {
        if (c1 != 0x10 || c0 != 0x10) return nullptr;
        code = static_cast<int>(c2);
    } else if (c0 > 9) {
        if (c0 != 0x10) return nullptr;
        code = static_cast<int>(c1 * 10 + c2);
    } else {
        code = static_cast<int>(c0 * 100 + c1 * 10 + c2);
    }
    return p + 4;
}

// Reads blanks, an optional '-' and one to nine digits at p. Returns the first
// character after them, or null when there is no digit or more than nine.
// The text must end in a character that is no digit (the parser's line feed after its
// buffer, or a string's NUL).
inline const char* ScanPlainInt(const char* p, int& value) {
    while (*p == ' ') ++p;
    const bool negative = *p == '-';
    p += negative ? 1 : 0;
    const char* const digits = p;
    int v = 0;
    while (IsDigit(*p) && p - digits < 9) {
        v = v * 10 + (*p - '0');
        ++p;
    }
    if (p == digits || IsDigit(*p)) return nullptr;
    value = negative ? -v : v;
    return p;
}

using tkl::ExactDecimal;
using tkl::kExactPowersOfTen;

// Reads the optional exponent at p (e or E, an optional sign, one to four digits).
// Null when an exponent begins but is not of that form.
inline const char* ScanExponent(const char* p, int& exponent) {
    exponent = 0;
    if (*p != 'e' && *p != 'E') return p;
    ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    const char* const digits = p;
    while (IsDigit(*p) && p - digits < 4) {
        exponent = exponent * 10 + (*p - '0');
        ++p;
    }
    if (p == digits || IsDigit(*p)) return nullptr;
    if (negative) exponent = -exponent;
    return p;
}

// Reads blanks, an optional '-', digits with an optional decimal point, and an optional
// exponent (see ScanExponent) at p. Returns the first character after the number, or
// null when there is no such number or when its value cannot be computed exactly here
// (more than 19 significant digits, or see ExactDecimal).
// The text must end in a character that cannot be part of a number (see ScanPlainInt).
inline const char* ScanPlainDecimal(const char* p, double& value) {
    while (*p == ' ') ++p;
    const bool negative = *p == '-';
    p += negative ? 1 : 0;
    const char* const begin = p;
    std::uint64_t mantissa = 0;
    int significant = 0;  // digits from the first non-zero one on
    while (IsDigit(*p)) {
        mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
        significant += mantissa != 0 ? 1 : 0;
        ++p;
    }
    int fractionDigits = 0;
    if (*p == '.') {
        const char* const fraction = ++p;
        while (IsDigit(*p)) {
            mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
            significant += mantissa != 0 ? 1 : 0;
            ++p;
        }
        fractionDigits = static_cast<int>(p - fraction);
        if (p - begin == 1) return nullptr;  // a point without digits
    } else if (p == begin) {
        return nullptr;
    }
    // Beyond 19 digits the mantissa may have wrapped; it is not used then.
    if (significant > 19) return nullptr;
    int exponent = 0;
    p = ScanExponent(p, exponent);
    if (p == nullptr || !ExactDecimal(mantissa, exponent - fractionDigits, negative, value)) return nullptr;
    return p;
}

// Eight bytes at p, each turned into its distance from '0' (0 to 9 for a digit).
[[gnu::always_inline]] inline std::uint64_t EightFromZero(const char* p) {
    std::uint64_t bytes;
    std::memcpy(&bytes, p, 8);  // little-endian: the first character is the lowest byte
    return bytes ^ 0x3030303030303030u;
}

// The number of leading digits of EightFromZero's bytes (8 when all are digits).
[[gnu::always_inline]] inline int LeadingDigits(std::uint64_t t) {
    // The high bit of each byte that is not 0 to 9; no carry crosses a byte.
    const std::uint64_t other = (((t & 0x7F7F7F7F7F7F7F7Fu) + 0x7676767676767676u) | t) & 0x8080808080808080u;
    return other == 0 ? 8 : std::countr_zero(other) / 8;
}

// The value of the first `count` (1 to 8) digits of EightFromZero's bytes.
[[gnu::always_inline]] inline std::uint64_t DigitsValue(std::uint64_t t, int count) {
    // The digits to the top, zero bytes (leading zeros) below them; then the usual
    // conversion of eight digits in three multiplications.
    std::uint64_t v = t << (64 - 8 * count);
    v = v * 10 + (v >> 8);
    return (((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
            (((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
           32;
}

// Adds the digits at p to mantissa, eight at a time; returns the first character after
// them. Beyond 19 digits the mantissa wraps (the caller does not use it then).
inline const char* AddDigits(const char* p, std::uint64_t& mantissa) {
    static constexpr std::uint64_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    for (;;) {
        const std::uint64_t t = EightFromZero(p);
        const int count = LeadingDigits(t);
        if (count == 0) return p;
        mantissa = mantissa * kPowers[count] + DigitsValue(t, count);
        p += count;
        if (count < 8) return p;
    }
}

// ScanPlainDecimalInBuffer for numbers of eight or more digits on either side of the
// point.
inline const char* ScanLongDecimalInBuffer(const char* const start, double& value) {
    const bool negative = *start == '-';
    const char* const begin = start + (negative ? 1 : 0);
    std::uint64_t mantissa = 0;
    const char* p = AddDigits(begin, mantissa);
    int digits = static_cast<int>(p - begin);
    int fractionDigits = 0;
    if (*p == '.') {
        const char* const fraction = p + 1;
        p = AddDigits(fraction, mantissa);
        fractionDigits = static_cast<int>(p - fraction);
        digits += fractionDigits;
    }
    // Digits that may have wrapped the mantissa (some may be leading zeros), or an
    // exponent: the careful scan decides.
    if (digits > 19 || *p == 'e' || *p == 'E') return ScanPlainDecimal(start, value);
    if (!ExactDecimal(mantissa, -fractionDigits, negative, value)) return nullptr;
    return p;
}

// ScanPlainDecimal for text in the reader's buffer, where at least eight bytes after the
// end of the number can be read: the same answers, quicker. The usual number, up to
// seven digits before the point and seven after it, is read in two steps of eight bytes.
// Blanks before the number and exponents are left to ScanPlainDecimal.
[[gnu::always_inline]] inline const char* ScanPlainDecimalInBuffer(const char* const start, double& value) {
    static constexpr std::uint64_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
    const bool negative = *start == '-';
    const char* p = start + (negative ? 1 : 0);
    const std::uint64_t whole = EightFromZero(p);
    const int wholeDigits = LeadingDigits(whole);
    if (wholeDigits == 8) return ScanLongDecimalInBuffer(start, value);
    std::uint64_t mantissa = wholeDigits == 0 ? 0 : DigitsValue(whole, wholeDigits);
    p += wholeDigits;
    int fractionDigits = 0;
    if (*p == '.') {
        const std::uint64_t fraction = EightFromZero(p + 1);
        fractionDigits = LeadingDigits(fraction);
        if (fractionDigits == 8) return ScanLongDecimalInBuffer(start, value);
        if (wholeDigits + fractionDigits == 0) return nullptr;  // a point without digits
        if (fractionDigits != 0) mantissa = mantissa * kPowers[fractionDigits] + DigitsValue(fraction, fractionDigits);
        p += 1 + fractionDigits;
    } else if (wholeDigits == 0) {
        return ScanPlainDecimal(start, value);  // blanks first, or no number
    }
    if (*p == 'e' || *p == 'E') return ScanPlainDecimal(start, value);
    // At most 14 digits and a power of ten down to 10^-7: always exact (see ExactDecimal).
    const double result = static_cast<double>(mantissa) / kExactPowersOfTen[fractionDigits];
    value = negative ? -result : result;
    return p;
}

}  // namespace tkl::dxf::detail
