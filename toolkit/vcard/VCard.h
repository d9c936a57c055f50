#pragma once
// Contact cards in the vCard 2.1 text format.
//
// Values are Windows-1252 bytes, decoded from their transfer encoding, which the
// ENCODING parameter names: 7BIT (the default), 8BIT, QUOTED-PRINTABLE or BASE64.
// Group, property and parameter names are upper-cased when read. Lines may end in
// a line feed or a carriage return and a line feed.

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tkl::vcard {

class Property {
public:
    using Parameter = std::pair<std::string, std::string>;  // name (empty when bare), value

    Property() = default;
    // `parameterText` such as "WORK;ENCODING=QUOTED-PRINTABLE" is parsed into
    // parameters (upper-cased); it may be empty. Throws XError when it is malformed.
    Property(std::string group, std::string name, const std::string& parameterText, std::string value);
    Property(std::string group, std::string name, std::string value);

    // True when any parameter has exactly this value ("WORK;VOICE" has WORK and VOICE).
    bool HasParameter(const std::string& value) const;
    // The value of the first parameter with this name, or empty.
    std::string ParameterValue(const std::string& name) const;
    // The value of the parameter named "ENCODING", or "7BIT".
    std::string Encoding() const;

    std::string group;
    std::string name;
    std::vector<Parameter> parameters;
    std::string value;
};

class Card {
public:
    void Add(Property property) { properties.push_back(std::move(property)); }

    float version = 0.0f;  // from VERSION when read; 0 when the card had none
    std::vector<Property> properties;  // without BEGIN, VERSION and END
};

// A format error of reading or writing, with the stream position (the read position
// when reading, the write position when writing; -1 when the stream had failed).
class XError : public std::runtime_error {
public:
    XError(const std::string& message, std::int64_t position);
    std::int64_t Position() const { return position_; }

private:
    std::int64_t position_;
};

// Replaces the card's properties with those of the next card of the stream and
// stops after its END line. Throws XError, or std::runtime_error for Base64 data
// that ends in the middle of a byte; the card then holds what was read so far.
void Read(std::istream& in, Card& card);
// Writes the card as version 2.1; every line ends in a carriage return and a line
// feed, as vCard 2.1 has it, whatever the stream's mode. Throws XError for an empty
// name, an empty parameter value or an unknown encoding.
void Write(std::ostream& out, const Card& card);

// The steps of reading and writing, for the tests and the address book.
Property ReadProperty(std::istream& in);
Property::Parameter ReadParameter(std::istream& in);
std::string ReadToken(std::istream& in);
void WriteProperty(std::ostream& out, const Property& property);

}  // namespace tkl::vcard
