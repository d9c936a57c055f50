#include "core/psl/TOStream_PSL.h"

#include "core/psl/CompactTags.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace PSL {

TOStream_PSL::TOStream_PSL(std::ostream& target) : target_(&target) { target.precision(15); }

bool TOStream_PSL::IsCompactTag(const std::string& tag) { return CompactValues(tag) != 0; }

void TOStream_PSL::BeginObject(const Persistent::Header& header) {
    if (const int values = CompactValues(header.tag)) {
        itemsLeftOnLine_ = values - 1;
        return;
    }
    Persistent::TOStream::BeginObject(header);
}

std::streampos TOStream_PSL::Tell() { return target_->tellp(); }

void TOStream_PSL::Seek(std::streampos position) { target_->seekp(position); }

void TOStream_PSL::Emit(const char* data, std::size_t size) {
    if (!target_->good()) return;
    std::streambuf* buffer = target_->rdbuf();
    const auto wanted = static_cast<std::streamsize>(size);
    if (!buffer || buffer->sputn(data, wanted) != wanted) target_->setstate(std::ios::badbit);
}

void TOStream_PSL::EmitValue(char* buffer, char* end) {
    if (itemsLeftOnLine_ >= 1) {
        --itemsLeftOnLine_;
        *end++ = ' ';
    } else {
        *end++ = '\n';
    }
    Emit(buffer, static_cast<std::size_t>(end - buffer));
}

void TOStream_PSL::PutHeader(const Persistent::Header& header) {
    std::string line = header.tag;
    if (header.tag != "NULL") {
        char digits[16];
        const auto result = std::to_chars(digits, digits + sizeof digits, header.version);
        line += ' ';
        line.append(digits, result.ptr);
    }
    line += '\n';
    Emit(line.data(), line.size());
}

void TOStream_PSL::PutString(const std::string& text) {
    const char* run = text.data();
    const char* const end = text.data() + text.size();
    for (const char* p = run; p != end; ++p) {
        char escaped;
        switch (*p) {
            case '\0': escaped = '0'; break;
            case '\t': escaped = 't'; break;
            case '\n': escaped = 'n'; break;
            case '\r': escaped = 'r'; break;
            case '\\': escaped = '\\'; break;
            default: continue;
        }
        Emit(run, static_cast<std::size_t>(p - run));
        const char pair[2] = {'\\', escaped};
        Emit(pair, 2);
        run = p + 1;
    }
    Emit(run, static_cast<std::size_t>(end - run));
    Emit("\n", 1);
}

void TOStream_PSL::PutBool(bool value) {
    char buffer[4] = {value ? '1' : '0'};
    EmitValue(buffer, buffer + 1);
}

namespace {

// A value that is a whole number of thousandths below 10^12 (stations, heights and
// coordinates mostly are) as printf's %.15g writes it: its digits with the point put
// in and the zero decimals dropped. That double is the nearest to n/1000, so n/1000
// is the value to 15 significant digits and nothing else can print; writing the
// integer is several times quicker than rounding to 15 digits. Null for any other
// value.
char* PutThousandths(char* out, double value) {
    if (!(std::fabs(value) < 1e12)) return nullptr;
    const auto n = static_cast<long long>(std::nearbyint(value * 1000.0));
    if (static_cast<double>(n) / 1000.0 != value) return nullptr;
    char* o = out;
    if (n == 0) {
        if (std::signbit(value)) *o++ = '-';
        *o++ = '0';
        return o;
    }
    if (n < 0) *o++ = '-';
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, n < 0 ? -n : n).ptr;
    const long length = end - digits;
    while (end - digits > length - 3 && end[-1] == '0') --end;
    const long kept = end - digits;
    if (length <= 3) {
        *o++ = '0';
        *o++ = '.';
        for (long i = length; i < 3; ++i) *o++ = '0';
        std::memcpy(o, digits, static_cast<std::size_t>(kept));
        return o + kept;
    }
    std::memcpy(o, digits, static_cast<std::size_t>(length - 3));
    o += length - 3;
    if (kept > length - 3) {
        *o++ = '.';
        std::memcpy(o, digits + length - 3, static_cast<std::size_t>(kept - (length - 3)));
        o += kept - (length - 3);
    }
    return o;
}

// 10^0 .. 10^19, every one exact in 64 bits.
constexpr std::uint64_t kTens[] = {1ULL,
                                   10ULL,
                                   100ULL,
                                   1000ULL,
                                   10000ULL,
                                   100000ULL,
                                   1000000ULL,
                                   10000000ULL,
                                   100000000ULL,
                                   1000000000ULL,
                                   10000000000ULL,
                                   100000000000ULL,
                                   1000000000000ULL,
                                   10000000000000ULL,
                                   100000000000000ULL,
                                   1000000000000000ULL,
                                   10000000000000000ULL,
                                   100000000000000000ULL,
                                   1000000000000000000ULL,
                                   10000000000000000000ULL};

// The eight decimal digits of v (below 10^8, with leading zeros) as text at out: the
// two halves of four digits, their pairs and the pairs' digits are split side by side
// in the lanes of one 64-bit word, instead of one division after the other.
void EightDigits(char* out, std::uint32_t v) {
    const std::uint64_t fours = (v / 10000) | (static_cast<std::uint64_t>(v % 10000) << 32);
    // x / 100 = x * 10486 >> 20 for every x below 10^4, in each 32-bit lane.
    const std::uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007F0000007FULL;
    const std::uint64_t pairs = hundreds | ((fours - hundreds * 100) << 16);
    // x / 10 = x * 103 >> 10 for every x below 100, in each 16-bit lane.
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000FULL;
    const std::uint64_t text = (tens | ((pairs - tens * 10) << 8)) + 0x3030303030303030ULL;
    static_assert(std::endian::native == std::endian::little, "the first digit goes in the lowest byte");
    std::memcpy(out, &text, 8);
}

// A value of magnitude 10^-4 to 10^15 as printf's %.15g writes it: such a value is
// written without an exponent, rounded to 15 significant digits. The double is
// m * 2^e exactly, so m * 10^k (k = 14 - its decimal exponent) fits 128 bits, and
// shifting it right by -e gives the 15 digits with a remainder that rounds them
// exactly, half to even, as printf does; the zero decimals are then dropped. A
// general rounding to 15 digits costs several times as much. Null for any other value,
// and where the rounding carries the value to 10^15 (printf then writes an exponent).
char* PutFifteenDigits(char* out, double value) {
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-4 && magnitude < 1e15)) return nullptr;
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    // A normal number below 2^53: the shift lies between 3 and 66.
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - biased;
    // floor(log10(2^(biased - 1023))): the decimal exponent, or one below it.
    int exponent = ((biased - 1023) * 78913) >> 18;
    using Wide = unsigned __int128;
    Wide scaled = static_cast<Wide>(m) * kTens[14 - exponent];
    std::uint64_t digits = static_cast<std::uint64_t>(scaled >> shift);
    if (digits >= kTens[15]) {
        if (exponent >= 14) return nullptr;
        ++exponent;
        scaled = static_cast<Wide>(m) * kTens[14 - exponent];
        digits = static_cast<std::uint64_t>(scaled >> shift);
    }
    const Wide rest = scaled - (static_cast<Wide>(digits) << shift);
    const Wide half = static_cast<Wide>(1) << (shift - 1);
    if (rest > half || (rest == half && (digits & 1) != 0)) ++digits;
    if (digits == kTens[15]) {
        digits = kTens[14];
        ++exponent;
    }
    if (exponent >= 15) return nullptr;
    // The 15 digits, after a leading zero.
    char zeroAndText[16];
    EightDigits(zeroAndText, static_cast<std::uint32_t>(digits / 100000000));
    EightDigits(zeroAndText + 8, static_cast<std::uint32_t>(digits % 100000000));
    const char* const text = zeroAndText + 1;
    int kept = 15;
    while (kept > exponent + 1 && text[kept - 1] == '0') --kept;
    char* o = out;
    if (value < 0) *o++ = '-';
    if (exponent >= 0) {
        std::memcpy(o, text, static_cast<std::size_t>(exponent + 1));
        o += exponent + 1;
        if (kept > exponent + 1) {
            *o++ = '.';
            std::memcpy(o, text + exponent + 1, static_cast<std::size_t>(kept - exponent - 1));
            o += kept - exponent - 1;
        }
        return o;
    }
    *o++ = '0';
    *o++ = '.';
    for (int i = exponent + 1; i < 0; ++i) *o++ = '0';
    std::memcpy(o, text, static_cast<std::size_t>(kept));
    return o + kept;
}

}  // namespace

void TOStream_PSL::PutDouble(double value) {
    // printf's %.15g in the "C" locale, whatever locale the target carries:
    // std::to_chars with a precision, or the quicker forms of whole thousandths and of
    // values written without an exponent.
    char buffer[64];
    char* end = PutThousandths(buffer, value);
    if (!end) end = PutFifteenDigits(buffer, value);
    if (!end) end = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::general, 15).ptr;
    EmitValue(buffer, end);
}

void TOStream_PSL::PutFloat(float value) { PutDouble(static_cast<double>(value)); }

template <class T>
void TOStream_PSL::PutInteger(T value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    EmitValue(buffer, result.ptr);
}

void TOStream_PSL::PutUInt64(std::uint64_t value) { PutInteger(value); }
void TOStream_PSL::PutInt64(std::int64_t value) { PutInteger(value); }
void TOStream_PSL::PutUInt32(unsigned int value) { PutInteger(value); }
void TOStream_PSL::PutInt32(int value) { PutInteger(value); }

}  // namespace PSL
