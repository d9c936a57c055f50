/*
 * Reads DXF elements, each a group code and its value, from text and from binary input.
 * TextElement keeps the value as text and converts it when a number is asked for; BinaryElement
 * decodes it at once, by the type that belongs to the code. Both can read from a std::istream,
 * where a short read shows in the stream's state, or from a ByteReader, where failures go to
 * StreamFailed or are thrown. ReadFrom reads the code and hands it to ReadValueFrom, which can
 * also be given a code that has already been read.
 */
#include "toolkit/dxf/Element.h"

#include "toolkit/dxf/Error.h"
#include "toolkit/dxf/ParserImpl.h"
#include "toolkit/dxf/PlainNumbers.h"
#include "toolkit/util/NumberText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <istream>

namespace tkl::dxf {

ValueType GroupCodeTypes::Of(int groupCode) { return detail::KindOfCode(groupCode); }

namespace {

// Low byte first: 0x2F 0x04 gives 1071. The step through uint16_t lets the top bit become the
// sign, so 0xFF 0xFF gives -1.
std::int16_t Int16Le(const unsigned char* b) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | (b[1] << 8)));
}

// Reads one line through the stream's buffer with the same rules as the parser's own
// reader: a carriage return before the line feed is dropped, and a line longer than
// maxLength (0: no limit) fails the stream.
void ReadStreamLine(std::istream& in, std::string& out, std::size_t maxLength) {
    out.clear();
    // The argument true keeps leading white space. Otherwise an empty value line would be skipped
    // and the next group code taken for the value.
    const std::istream::sentry ok(in, true);
    if (!ok) return;
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // A last line without a line feed still counts as read and sets only eofbit; an end
            // before any character also sets failbit.
            in.setstate(any ? std::ios_base::eofbit : std::ios_base::eofbit | std::ios_base::failbit);
            break;
        }
        any = true;
        if (c == '\n') break;
        if (c == '\0') {  // no text file holds one: damage, not read on
            in.setstate(std::ios_base::failbit);
            return;
        }
        out.push_back(static_cast<char>(c));
        // The extra one leaves room for a carriage return. With a limit of 4, "1000" and its
        // carriage return make 5 characters and pass, while a sixth fails. Testing inside the loop
        // keeps a long run without line feeds from filling the memory.
        if (maxLength != 0 && out.size() > maxLength + 1) {
            in.setstate(std::ios_base::failbit);
            return;
        }
    }
    if (!out.empty() && out.back() == '\r') out.pop_back();
    // Catches the line one character over the limit that had no carriage return to drop.
    if (maxLength != 0 && out.size() > maxLength) in.setstate(std::ios_base::failbit);
}

}  // namespace

// --- TextElement ---

int TextElement::IntValue() const { return detail::TextToInt(value_, line_ > 0 ? line_ + 1 : 0); }

// The value stands on the line after its code, hence the + 1; 0, for no known line, is passed on
// as 0.
double TextElement::DoubleValue() const { return detail::TextToDouble(value_, line_ > 0 ? line_ + 1 : 0); }

// The code line has a length limit, the value line has none. After a failure code_ may already be
// the new one, so test the stream before using the element.
std::istream& TextElement::Read(std::istream& in) {
    std::string line;
    ReadStreamLine(in, line, detail::kMaxGroupCodeLine);
    if (!in) return in;
    if (!detail::ParseGroupCode(line.data(), line.data() + line.size(), code_)) {
        in.setstate(std::ios_base::failbit);
        return in;
    }
    ReadStreamLine(in, value_, 0);
    return in;
}

void TextElement::ReadFrom(detail::ByteReader& reader) { ReadValueFrom(reader, detail::ReadGroupCodeLine(reader)); }

void TextElement::ReadValueFrom(detail::ByteReader& reader, std::int16_t code) {
    code_ = code;
    detail::ReadValueLine(reader, value_);
}

namespace detail {

// Overwrites reader.scratch, so nothing kept there survives the call. The flag endAtElement is set
// before the failure is raised: it tells an end between two elements from an end within one.
std::int16_t ReadGroupCodeLineSlowly(ByteReader& reader) {
    std::string& text = reader.scratch;
    switch (reader.ReadLine(text, kMaxGroupCodeLine)) {
        case ByteReader::LineResult::Ok: break;
        case ByteReader::LineResult::End:
            reader.endAtElement = true;
            StreamFailed(reader.Stream(), std::ios_base::eofbit | std::ios_base::failbit);
        case ByteReader::LineResult::TooLong: throw GroupCodeError(text.substr(0, kMaxGroupCodeLine) + "...");
        case ByteReader::LineResult::Control: throw GroupCodeError(text, kControlCharacter);
    }
    std::int16_t code = 0;
    if (!ParseGroupCode(text.data(), text.data() + text.size(), code)) throw GroupCodeError(text);
    return code;
}

bool ParseGroupCode(const char* begin, const char* end, std::int16_t& code) {
    // No sign: "-0" or "+10" is no code any writer writes, but damage.
    const auto value = tkl::ParseFieldInteger(std::string_view(begin, static_cast<std::size_t>(end - begin)), false);
    // 32767 passes and 32768 does not. No lower bound is needed, as a sign is not accepted. On
    // failure code keeps its old value.
    if (!value || *value > INT16_MAX) return false;
    code = static_cast<std::int16_t>(*value);
    return true;
}

// An end here leaves a code without its value, so endAtElement is not set.
void ReadValueLineSlowly(ByteReader& reader, std::string& out) {
    switch (reader.ReadLine(out)) {
        case ByteReader::LineResult::Ok: return;
        case ByteReader::LineResult::Control: throw ValueError(kControlCharacter, out);
        case ByteReader::LineResult::End:
        case ByteReader::LineResult::TooLong: break;
    }
    StreamFailed(reader.Stream(), std::ios_base::eofbit | std::ios_base::failbit);
}

// Two steps: the quick scan counts only if it stops exactly at the end of the text; anything else
// goes to the full parser, which decides whether the text is a number.
int TextToInt(const std::string& text, long long line) {
    int value = 0;
    // The quick scan stops at the string's terminating NUL at the latest.
    if (ScanPlainInt(text.c_str(), value) == text.data() + text.size()) return value;
    const auto number = tkl::ParseFieldInteger(text);
    // The parsed number can be wider than int, so the range is tested before the cast, which would
    // otherwise change the value.
    if (!number || *number < INT_MIN || *number > INT_MAX) throw ValueError(kValueNotNumber, text, line);
    return static_cast<int>(*number);
}

// Works like TextToInt, but without a range test, as the full parser already yields a double.
double TextToDouble(const std::string& text, long long line) {
    double value = 0.0;
    if (ScanPlainDecimal(text.c_str(), value) == text.data() + text.size()) return value;
    const auto number = tkl::ParseFieldDecimal(text);
    if (!number) throw ValueError(kValueNotNumber, text, line);
    return *number;
}

std::int16_t ReadBinaryGroupCode(ByteReader& reader) {
    unsigned char bytes[2];
    // Tested before any byte is taken, so that an end between elements can be told from a code cut
    // in half.
    if (reader.Available() == 0) {
        reader.endAtElement = true;
        StreamFailed(reader.Stream(), std::ios_base::eofbit | std::ios_base::failbit);
    }
    // In this form a code is one byte, and 255 announces a two-byte code after it: the byte 10 is
    // code 10, while 255, 0x2F, 0x04 is code 1071.
    if (reader.oneByteCodes) {
        if (!reader.ReadBytes(bytes, 1)) StreamFailed(reader.Stream(), std::ios_base::eofbit | std::ios_base::failbit);
        if (bytes[0] != 255) return bytes[0];
    }
    if (!reader.ReadBytes(bytes, 2)) StreamFailed(reader.Stream(), std::ios_base::eofbit | std::ios_base::failbit);
    return Int16Le(bytes);
}

}  // namespace detail

// --- BinaryElement ---

namespace {

// The bytes are widened to unsigned before the shift, as a high byte of 128 or more shifted by 24
// in an int would run into the sign bit.
std::int32_t Int32Le(const unsigned char* b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                     (static_cast<std::uint32_t>(b[2]) << 16) |
                                     (static_cast<std::uint32_t>(b[3]) << 24));
}

std::uint64_t Uint64Le(const unsigned char* b) {
    std::uint64_t bits = 0;
    // Goes from the highest byte down, pushing the earlier ones up: the bytes 2, 1 and six zeros
    // give 0x0102, which is 258.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[i];
    return bits;
}

// Values outside int stop at its limits instead of wrapping: 3000000000 gives 2147483647. A caller
// cannot tell this from a stored 2147483647.
int Int64LeClamped(const unsigned char* b) {
    const auto value = static_cast<std::int64_t>(Uint64Le(b));
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

double DoubleLe(const unsigned char* b) {
    const std::uint64_t bits = Uint64Le(b);
    double value;
    // Copying the bytes carries over the bit pattern without breaking the aliasing rules, as a
    // pointer cast would.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

double BinaryElement::DoubleValue() const {
    // Infinity or NaN is refused like a damaged file, as in the text encoding: no
    // number of a drawing can be either. Checked when the value is asked for, so a
    // group nobody reads does not matter.
    if (!std::isfinite(double_)) throw Error(kUnknownFileFormat);
    return double_;
}

// Group codes are taken as two bytes here, without the one-byte form ReadBinaryGroupCode knows. A
// code without a value type throws, while a short read of a number only fails the stream and
// leaves the previous number in place, so the stream must be tested first.
std::istream& BinaryElement::Read(std::istream& in) {
    unsigned char bytes[8];
    if (!in.read(reinterpret_cast<char*>(bytes), 2)) return in;
    code_ = Int16Le(bytes);
    kind_ = GroupCodeTypes::Of(code_);
    switch (kind_) {
        case ValueType::None: throw Error(kUnknownValueType);
        case ValueType::Int8:
            if (in.read(reinterpret_cast<char*>(bytes), 1)) int_ = static_cast<signed char>(bytes[0]);
            break;
        case ValueType::Int16:
            if (in.read(reinterpret_cast<char*>(bytes), 2)) int_ = Int16Le(bytes);
            break;
        case ValueType::Int32:
            if (in.read(reinterpret_cast<char*>(bytes), 4)) int_ = Int32Le(bytes);
            break;
        case ValueType::Int64:
            if (in.read(reinterpret_cast<char*>(bytes), 8)) int_ = Int64LeClamped(bytes);
            break;
        case ValueType::Double:
            if (in.read(reinterpret_cast<char*>(bytes), 8)) double_ = DoubleLe(bytes);
            break;
        case ValueType::String: std::getline(in, text_, '\0'); break;
        // One length byte comes first, so a chunk holds at most 255 bytes; length 0 is valid and
        // leaves it empty.
        case ValueType::Binary: {
            if (!in.read(reinterpret_cast<char*>(bytes), 1)) break;
            chunk_.resize(bytes[0]);
            if (!chunk_.empty()) in.read(reinterpret_cast<char*>(chunk_.data()), static_cast<std::streamsize>(chunk_.size()));
            break;
        }
    }
    return in;
}

void BinaryElement::ReadFrom(detail::ByteReader& reader) { ReadValueFrom(reader, detail::ReadBinaryGroupCode(reader)); }

void BinaryElement::ReadValueFrom(detail::ByteReader& reader, std::int16_t code) {
    unsigned char bytes[8];
    // Fills the shared buffer of 8 bytes, so n must not be larger than 8.
    const auto need = [&reader, &bytes](std::size_t n) {
        if (!reader.ReadBytes(bytes, n)) {
            detail::StreamFailed(reader.Stream(), std::ios_base::eofbit | std::ios_base::failbit);
        }
    };
    code_ = code;
    kind_ = GroupCodeTypes::Of(code_);
    // In a part of the file nobody reads, a code the reference does not know is taken
    // for a string, as other readers take it; where values are read it is damage.
    if (kind_ == ValueType::None && reader.unknownCodesAreText) kind_ = ValueType::String;
    switch (kind_) {
        case ValueType::None: throw Error(kUnknownValueType);
        case ValueType::Int8:
            need(1);
            int_ = static_cast<signed char>(bytes[0]);
            break;
        case ValueType::Int16:
            need(2);
            int_ = Int16Le(bytes);
            break;
        case ValueType::Int32:
            need(4);
            int_ = Int32Le(bytes);
            break;
        case ValueType::Int64:
            need(8);
            int_ = Int64LeClamped(bytes);
            break;
        case ValueType::Double:
            need(8);
            double_ = DoubleLe(bytes);
            break;
        case ValueType::String:
            if (!reader.ReadUntilNul(text_)) {
                detail::StreamFailed(reader.Stream(), std::ios_base::eofbit | std::ios_base::failbit);
            }
            break;
        case ValueType::Binary:
            need(1);
            // Resizing also drops what the previous element left, so a zero length gives an empty
            // chunk.
            chunk_.resize(bytes[0]);
            if (!chunk_.empty() && !reader.ReadBytes(chunk_.data(), chunk_.size())) {
                detail::StreamFailed(reader.Stream(), std::ios_base::eofbit | std::ios_base::failbit);
            }
            break;
    }
}

}  // namespace tkl::dxf
