#pragma once
// The transfer encodings of vCard values: quoted-printable (RFC 2045) and Base64
// (the standard alphabet of RFC 4648), with the line rules of vCard 2.1.

#include <iosfwd>
#include <string>
#include <string_view>

namespace tkl {

// Decodes a quoted-printable value up to the end of its line (a carriage return or
// line feed, taken but not part of the value) or of the input. "=" at the end of a
// line continues the value on the next line.
std::string ReadQuotedPrintable(std::istream& in);

// Encodes a value that starts at `column` of its line: bytes below 32, above 126
// and '=' as "=XX"; before a character that would start past column 68 the line is
// broken with "=", a carriage return and a line feed, so no line exceeds 72
// characters.
std::string EncodeQuotedPrintable(std::string_view text, int column);

}  // namespace tkl

namespace tkl::vcard {

// Reads Base64 lines (starting after any white space) up to an empty or blank line
// or the end of the input and decodes them. Throws XError when reading fails before
// the end of the input, std::runtime_error "base64: Incomplete data" when the data
// ends with a single character of a group.
std::string ReadBase64(std::istream& in);

// Decodes Base64 text: characters outside the alphabet are skipped, '=' after two or
// three characters of a group ends the data.
std::string DecodeBase64(std::string_view text);

// Encodes as a blank and groups of four characters; after every 54 bytes (72
// characters), when more follow, a carriage return, a line feed and a blank.
std::string EncodeBase64(std::string_view data);

}  // namespace tkl::vcard
