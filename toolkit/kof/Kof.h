#pragma once
// KOF, the Norwegian line-oriented survey coordinate format: one class a record type,
// each written as one line of fixed columns (without the line end, which the caller
// writes). Text is Windows-1252, one byte a column.
//
// Columns from 1: a blank, the record code in two digits, a blank, then the body.

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>

namespace tkl::kof {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Line {
public:
    virtual ~Line() = default;
    virtual std::ostream& Write(std::ostream& out) const = 0;
    virtual void Read(std::istream& in) = 0;
};

class Record : public Line {
public:
    // The header and the body. The caller tests the stream afterwards.
    std::ostream& Write(std::ostream& out) const override;
    // Checks the header of a record of this type (throws Error); reads no body.
    void Read(std::istream& in) override;

    virtual int RecordCode() const = 0;

protected:
    virtual void WriteBody(std::ostream& out) const = 0;
    virtual void ReadBody(std::istream& in);
};

// Record 00: a comment of 64 characters.
class Comment : public Record {
public:
    explicit Comment(std::string text = {}) : text(std::move(text)) {}
    int RecordCode() const override { return 0; }

    std::string text;

protected:
    void WriteBody(std::ostream& out) const override;
};

// Record 05: a named point with a code, north, east, optional height, an optional
// two-digit number and a short text.
class Coordinate : public Record {
public:
    Coordinate() = default;
    Coordinate(std::string name, std::string code, double north, double east, std::optional<double> height,
               std::optional<int> number, std::string text);
    int RecordCode() const override { return 5; }

    std::string name;
    std::string code;
    double north = 0.0;
    double east = 0.0;
    std::optional<double> height;
    std::optional<int> number;
    std::string text;

protected:
    void WriteBody(std::ostream& out) const override;
};

// Record 09: the program code with two texts (a start or end record).
class Program : public Record {
public:
    Program() = default;
    Program(int programCode, std::string first, std::string second);
    int RecordCode() const override { return 9; }

    int programCode = 0;
    std::string first;
    std::string second;

protected:
    void WriteBody(std::ostream& out) const override;
};

// Record 08: a property code and a value with three decimals.
class Property : public Record {
public:
    explicit Property(double value = 0.0) : value(value) {}
    int RecordCode() const override { return 8; }
    virtual int PropertyCode() const = 0;

    double value;

protected:
    void WriteBody(std::ostream& out) const override;
    virtual void WriteValue(std::ostream& out) const;
    virtual void ReadValue(std::istream& in);
};

// Property 141: a signed circle radius.
class Radius : public Property {
public:
    using Property::Property;
    int PropertyCode() const override { return 141; }
};

// Property 142: a clothoid parameter.
class ClothoidParameter : public Property {
public:
    using Property::Property;
    int PropertyCode() const override { return 142; }
};

// The first `width` characters of the text, left-aligned, padded with the stream's
// fill character.
void WriteText(std::ostream& out, const std::string& text, int width);
// Right-aligned in `width`: fixed with `decimals` digits when decimals >= 1, else the
// general notation with `width` significant digits. Always with '.' as the point.
void WriteNumber(std::ostream& out, double value, int width, int decimals);

}  // namespace tkl::kof
