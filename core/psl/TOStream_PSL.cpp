#include "core/psl/TOStream_PSL.h"

#include "core/psl/CompactTags.h"

#include <charconv>
#include <cmath>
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
    while (end[-1] == '0' && end - digits > length - 3) --end;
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

}  // namespace

void TOStream_PSL::PutDouble(double value) {
    // printf's %.15g in the "C" locale, whatever locale the target carries:
    // std::to_chars with a precision, or the quicker form of whole thousandths.
    char buffer[64];
    char* end = PutThousandths(buffer, value);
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
