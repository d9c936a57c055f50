#pragma once
// One group-code/value pair of a DXF file, in its text or binary encoding.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace tkl::dxf {

namespace detail {
class ByteReader;
}

// The kind of value a group code carries in a binary DXF file.
enum class ValueType : int {
    None = 0,  // the code has no kind: a binary file with it cannot be read
    Int8 = 1,
    Int16 = 2,
    Int32 = 3,
    Double = 4,
    String = 5,
    Binary = 6,
    // Codes that AutoCAD 2004 and later write (160-169): read as 8 bytes, and handed
    // out as int clamped to its range.
    Int64 = 7,
};

// The table from group code to value kind of the binary encoding (built once, shared).
// Besides the codes of older files it knows those that AutoCAD 2004 and later write in
// every file (64-bit integers 160-169, true colours 420-429, transparency 440-449, ...),
// so that binary files of newer versions can be read.
class GroupCodeTypes {
public:
    static ValueType Of(int groupCode);
};

class Element {
public:
    virtual ~Element() = default;

    virtual std::int16_t GroupCode() const = 0;
    virtual int IntValue() const = 0;
    virtual double DoubleValue() const = 0;
    virtual const std::string& StringValue() const = 0;
    virtual std::istream& Read(std::istream& in) = 0;
};

// Two lines: the group code and the value as text. Numbers are converted on demand.
class TextElement final : public Element {
public:
    std::int16_t GroupCode() const override { return code_; }
    // The value as a number that is the whole of the line (blanks around it allowed:
    // tkl::ParseFieldInteger, tkl::ParseFieldDecimal); anything else, and an integer
    // beyond int, throws ValueError with the value's line.
    int IntValue() const override;
    double DoubleValue() const override;
    const std::string& StringValue() const override { return value_; }
    // Reads one element; a group-code line of more than 15 characters, one that is no
    // group code and a NUL byte in either line fail the stream.
    std::istream& Read(std::istream& in) override;

    // The line of the group code in the file (0: not known); the parse sets it.
    void SetLine(long long line) { line_ = line; }

    // The fast path used by the parser; fails the reader's stream at the end of input.
    void ReadFrom(detail::ByteReader& reader);
    // The same when the group-code line has been read already.
    void ReadValueFrom(detail::ByteReader& reader, std::int16_t code);
    std::string& MutableValue() { return value_; }

private:
    std::int16_t code_ = 0;
    long long line_ = 0;
    std::string value_;
};

// A little-endian 16-bit group code followed by a value of the kind the code implies.
// Only the field of the element's kind is set by a read; the others keep their values.
class BinaryElement final : public Element {
public:
    std::int16_t GroupCode() const override { return code_; }
    int IntValue() const override { return int_; }
    // Throws Error 17503 for an infinite or NaN value.
    double DoubleValue() const override;
    const std::string& StringValue() const override { return text_; }
    // Reads one element; a group code without a kind raises Error 17500.
    std::istream& Read(std::istream& in) override;

    ValueType Kind() const { return kind_; }
    const std::vector<unsigned char>& BinaryValue() const { return chunk_; }

    // The fast path used by the parser; fails the reader's stream at the end of input.
    void ReadFrom(detail::ByteReader& reader);
    // The same when the group code has been read already.
    void ReadValueFrom(detail::ByteReader& reader, std::int16_t code);
    std::string& MutableValue() { return text_; }

private:
    std::int16_t code_ = 0;
    ValueType kind_ = ValueType::None;
    std::int32_t int_ = 0;
    double double_ = 0.0;
    std::string text_;
    std::vector<unsigned char> chunk_;
};

}  // namespace tkl::dxf
