/*
 * Turns the raw bytes of values into quoted-printable and Base64 text and back. The two readers
 * find the end of a value in the stream themselves: quoted-printable at the first line end without
 * a '=' before it, Base64 at a blank line. ReadBase64 only gathers lines and leaves the decoding
 * to DecodeBase64, which also takes text already in memory. When the input runs out, both readers
 * leave just eofbit set, so a caller can tell the end of the input from a failed stream.
 */
#include "toolkit/vcard/Encodings.h"

#include "toolkit/util/LoadString.h"
#include "toolkit/vcard/VCard.h"
#include "toolkit/vcard/VCardTexts.h"

#include <array>
#include <istream>
#include <stdexcept>

namespace tkl {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int upper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// The value of a hexadecimal digit; other characters give some value, not an error.
int hexValue(int c) { return c < 'A' ? c - 48 : c - 55; }

}  // namespace

std::string ReadQuotedPrintable(std::istream& in) {
    std::string value;
    for (;;) {
        const int c = in.get();
        if (c == std::char_traits<char>::eof()) break;
        // Of a carriage return and line feed pair only the first is taken here. The line feed
        // stays in the stream, so the caller has to skip white space before the next property.
        if (c == '\r' || c == '\n') return value;
        if (c != '=') {
            value += static_cast<char>(c);
            continue;
        }
        const int first = in.get();
        if (first == std::char_traits<char>::eof()) break;
        if (first == '\r') {
            if (in.peek() == '\n') in.get();
            continue;
        }
        if (first == '\n') continue;
        const int second = in.get();
        if (second == std::char_traits<char>::eof()) break;
        // "=e5" gives 14 * 16 + 5 = 229. The mask keeps the result within one byte when a
        // character is no hexadecimal digit.
        value += static_cast<char>((hexValue(upper(first)) * 16 + hexValue(upper(second))) & 0xFF);
    }
    // The end of the input ends the value without error; the stream stays at its end.
    in.clear(std::ios::eofbit);
    return value;
}

std::string EncodeQuotedPrintable(std::string_view text, int column) {
    std::string out;
    out.reserve(text.size() + text.size() / 4 + 8);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Tested before each byte: at column 68 an "=XX" still fits and ends at 71, and the '=' of
        // a break makes 72.
        if (column > 68) {
            out += "=\r\n";
            column = 0;
        }
        if (c < 32 || c > 126 || c == '=') {
            out += '=';
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 0x0F];
            column += 3;
        } else {
            out += ch;
            column += 1;
        }
    }
    return out;
}

}  // namespace tkl

namespace tkl::vcard {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// One entry for each character from '+' (43) to 'z' (122); 255 for a character that
// is not in the alphabet.
constexpr std::array<unsigned char, 80> makeDecodeTable() {
    std::array<unsigned char, 80> table{};
    // Zero is the value of 'A', so places outside the alphabet need a mark of their own.
    for (auto& entry : table) entry = 255;
    for (unsigned char i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i]) - '+'] = i;
    return table;
}

constexpr std::array<unsigned char, 80> kDecodeTable = makeDecodeTable();

bool isBlankLine(const std::string& line) {
    for (const char c : line) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') return false;
    }
    return true;
}

}  // namespace

std::string ReadBase64(std::istream& in) {
    in >> std::ws;
    std::string data;
    std::string line;
    while (!in.eof() && std::getline(in, line)) {
        if (isBlankLine(line)) break;
        data += line;
    }
    // A last line with a line end makes getline fail at the end of the input, which is normal;
    // failing without eofbit is a real error.
    if (in.bad() || (in.fail() && !in.eof())) {
        const auto position = in.tellg();
        throw XError(LoadStringA(kTextBase64Input), static_cast<std::int64_t>(position));
    }
    if (in.eof()) in.clear(std::ios::eofbit);
    return DecodeBase64(data);
}

std::string DecodeBase64(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3 + 3);
    unsigned group[4] = {0, 0, 0, 0};
    int count = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '=') {
            if (count == 2 || count == 3) break;
            continue;
        }
        // Keeps the index within the 80 entries; blanks and line ends drop out here too.
        if (c < '+' || c > 'z') continue;
        const unsigned char v = kDecodeTable[c - '+'];
        if (v == 255) continue;
        group[count++] = v;
        if (count == 4) {
            // "TWFu" has the values 19, 22, 5 and 46, which give the bytes 77, 97 and 110 ("Man").
            out += static_cast<char>((group[0] << 2) | (group[1] >> 4));
            out += static_cast<char>(((group[1] & 0x0F) << 4) | (group[2] >> 2));
            out += static_cast<char>(((group[2] & 0x03) << 6) | group[3]);
            count = 0;
        }
    }
    // One character holds only 6 bits, too few for a byte. Two left over give one byte and three
    // give two, with or without '=' after them.
    if (count == 1) throw std::runtime_error(LoadStringA(kTextBase64Incomplete));
    if (count >= 2) out += static_cast<char>((group[0] << 2) | (group[1] >> 4));
    if (count == 3) out += static_cast<char>(((group[1] & 0x0F) << 4) | (group[2] >> 2));
    return out;
}

std::string EncodeBase64(std::string_view data) {
    std::string out = " ";
    out.reserve(data.size() / 3 * 4 + data.size() / 54 * 3 + 8);
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    const std::size_t n = data.size();
    for (std::size_t i = 0; i < n; i += 3) {
        // 54 bytes make 18 groups, so the break falls between groups; testing i > 0 avoids an
        // empty first line.
        if (i > 0 && i % 54 == 0) out += "\r\n ";
        const unsigned b0 = p[i];
        const unsigned b1 = i + 1 < n ? p[i + 1] : 0;
        const unsigned b2 = i + 2 < n ? p[i + 2] : 0;
        out += kAlphabet[b0 >> 2];
        out += kAlphabet[((b0 & 0x03) << 4) | (b1 >> 4)];
        out += i + 1 < n ? kAlphabet[((b1 & 0x0F) << 2) | (b2 >> 6)] : '=';
        out += i + 2 < n ? kAlphabet[b2 & 0x3F] : '=';
    }
    return out;
}

}  // namespace tkl::vcard
