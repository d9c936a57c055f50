/*
 * Converts text between Windows-1252 and UTF-8, one code point at a time, and tests whether bytes
 * are UTF-8. Both directions meet in the table for 0x80-0x9F, which is indexed one way and
 * searched the other. Converting puts '?' for what it cannot express and carries on, so
 * exactFromUtf8 finds a loss by converting back and comparing.
 */
#include "platform/Cp1252.h"

#include <array>

namespace platform {
namespace {

// 0x80-0x9F; the undefined positions keep their own value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The size of the code point decides the number of bytes; each byte after the first carries six
// bits. 0x20AC takes the three-byte branch and becomes 0xE2 0x82 0xAC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

char32_t cp1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
    return byte;
}

char unicodeToCp1252(char32_t cp) {
    // Code points 0x80-0x9F are kept out of this shortcut because they must go through the table:
    // 0x81 is found there and keeps its number, while 0x80 is not and ends as '?'.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
    }
    return '?';
}

std::string toUtf8(std::string_view cp1252) {
    std::string out;
    // The extra eighth is only an estimate of the growth; the string still grows by itself when
    // more is needed.
    out.reserve(cp1252.size() + cp1252.size() / 8);
    for (unsigned char c : cp1252) appendUtf8(out, cp1252ToUnicode(c));
    return out;
}

std::string fromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            // A continuation byte without a lead, or a byte from 0xF8 up, cannot start a character
            // and costs one '?' of its own.
            out += '?';
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= n) {
                ok = false;
                break;
            }
            const auto cc = static_cast<unsigned char>(utf8[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out += '?';
            // Only the lead byte is passed over, so the bytes after it are examined afresh: 0xC3
            // followed by 'A' gives "?A", and the letter is not lost.
            ++i;
            continue;
        }
        out += unicodeToCp1252(cp);
        i += extra + 1;
    }
    return out;
}

std::optional<std::string> exactFromUtf8(std::string_view utf8) {
    std::string text = fromUtf8(utf8);
    // A '?' put in for something else comes back as the single byte 0x3F and differs from the
    // input, whereas a '?' that was there from the start compares equal.
    if (toUtf8(text) != utf8) return std::nullopt;
    return text;
}

std::size_t decodeUtf8Char(const unsigned char* p, std::size_t avail, char32_t& cp) {
    if (avail == 0) return 0;
    const unsigned char c = p[0];
    std::size_t extra = 0;
    // The smallest code point that needs this many bytes. 0xC0 0x80 decodes to 0, which is below
    // 0x80, and is refused as overlong.
    char32_t least = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
        least = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
        least = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    // This must come before the loop, which reads up to p[extra]. By now cp may already be
    // overwritten, so a caller has to go by the returned length alone.
    if (avail <= extra) return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        if ((p[k] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return extra + 1;
}

bool readsAsUtf8(std::string_view bytes) {
    bool beyondAscii = false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < bytes.size();) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t length = decodeUtf8Char(p + i, bytes.size() - i, cp);
        if (length == 0) return false;
        beyondAscii = true;
        i += length;
    }
    // Empty and purely ASCII input ends here with false, as it gives no evidence for either
    // character set.
    return beyondAscii;
}

}  // namespace platform
