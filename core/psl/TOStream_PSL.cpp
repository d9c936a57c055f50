#include "core/psl/TOStream_PSL.h"

#include <charconv>

namespace PSL {

TOStream_PSL::TOStream_PSL(std::ostream& target) : target_(&target) { target.precision(15); }

bool TOStream_PSL::IsCompactTag(const std::string& tag) {
    if (tag.size() != 4) return false;
    return tag == "PTI2" || tag == "VKTR" || tag == "KAPT" || tag == "BDPT" || tag == "SKPT" ||
           tag == "WAPT" || tag == "PTI3" || tag == "PKT3" || tag == "NIPT";
}

void TOStream_PSL::BeginObject(const Persistent::Header& header) {
    if (IsCompactTag(header.tag)) {
        const bool three = header.tag == "PTI3" || header.tag == "PKT3" || header.tag == "NIPT";
        itemsLeftOnLine_ = three ? 2 : 1;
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

void TOStream_PSL::PutDouble(double value) {
    // std::to_chars with a precision is printf's %.15g in the "C" locale, whatever
    // locale the target carries.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::general, 15);
    EmitValue(buffer, result.ptr);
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
