/*
 * Reads and writes cards as lines of the form group.name;parameters:value. Read checks the BEGIN
 * line, then calls ReadProperty until END; ReadProperty builds on ReadToken and ReadParameter, and
 * both leave the delimiter that ended a token in the stream, where the next peek decides what
 * follows. The parameters come before the value because ENCODING decides how the value is read and
 * where it ends. WriteProperty runs the same path backwards and counts columns on the way, since
 * quoted-printable needs to know where its value starts.
 */
#include "toolkit/vcard/VCard.h"

#include "toolkit/util/ByteOrderMark.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/vcard/Encodings.h"
#include "toolkit/vcard/VCardTexts.h"

#include <istream>
#include <locale>
#include <ostream>
#include <sstream>

namespace tkl::vcard {
namespace {

constexpr int kEof = std::char_traits<char>::eof();
// vCard 2.1 ends its lines with a carriage return and a line feed.
constexpr const char* kLineEnd = "\r\n";

bool isDelimiter(int c) { return c == '.' || c == '=' || c == ';' || c == ':'; }

bool isSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool isLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Gives -1 once the stream has failed, because tellg does.
std::int64_t readPosition(std::istream& in) { return static_cast<std::int64_t>(in.tellg()); }

std::int64_t writePosition(std::ostream& out) { return static_cast<std::int64_t>(out.tellp()); }

// Marked noreturn so that callers can end a branch with it and need no return value after it.
[[noreturn]] void throwRead(std::istream& in, int textId) { throw XError(LoadStringA(textId), readPosition(in)); }

[[noreturn]] void throwWrite(std::ostream& out, int textId) { throw XError(LoadStringA(textId), writePosition(out)); }

// The rest of the line without its line end (a carriage return before the line
// feed is dropped too: files are read as they lie, whatever system wrote them).
void readLine(std::istream& in, std::string& line) {
    // getline fails only when there is nothing left to take: an empty line passes, and so does a
    // last line without a line end.
    if (!std::getline(in, line)) throwRead(in, kTextUnexpectedEnd);
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

XError::XError(const std::string& message, std::int64_t position)
    : std::runtime_error(message), position_(position) {}

Property::Property(std::string group_, std::string name_, const std::string& parameterText, std::string value_)
    : group(std::move(group_)), name(std::move(name_)), value(std::move(value_)) {
    if (parameterText.empty()) return;
    // ReadToken throws when the input ends before a delimiter, so the text gets the ':' it would
    // have in a card. "WORK;ENCODING=BASE64" becomes the pairs ("", "WORK") and ("ENCODING",
    // "BASE64"); "WORK;" throws, as no letter follows the ';'.
    std::istringstream in(parameterText + ":");
    for (;;) {
        in >> std::ws;
        parameters.push_back(ReadParameter(in));
        in >> std::ws;
        if (in.peek() != ';') break;
        in.get();
    }
}

Property::Property(std::string group_, std::string name_, std::string value_)
    : group(std::move(group_)), name(std::move(name_)), value(std::move(value_)) {}

// Looks at values only, so "BASE64" also matches ENCODING=BASE64. The comparison is exact, which
// suits parameters read from text, as those are in capitals.
bool Property::HasParameter(const std::string& wanted) const {
    for (const auto& parameter : parameters) {
        if (parameter.second == wanted) return true;
    }
    return false;
}

// An absent parameter and one with an empty value give the same result. An empty name finds the
// first bare parameter.
std::string Property::ParameterValue(const std::string& wanted) const {
    for (const auto& parameter : parameters) {
        if (parameter.first == wanted) return parameter.second;
    }
    return {};
}

std::string Property::Encoding() const {
    for (const auto& parameter : parameters) {
        if (parameter.first == "ENCODING") return parameter.second;
    }
    return "7BIT";
}

// Takes the first character whatever it is, then everything up to the next delimiter, which it
// leaves unread. Blanks before the delimiter are cut off, so "tel ;" gives "TEL". Leading white
// space is for the caller to skip.
std::string ReadToken(std::istream& in) {
    int c = in.get();
    if (c == kEof) throwRead(in, kTextUnexpectedEnd);
    std::string token(1, static_cast<char>(c));
    for (;;) {
        c = in.peek();
        if (c == kEof) throwRead(in, kTextUnexpectedEnd);
        if (isDelimiter(c)) break;
        token += static_cast<char>(in.get());
    }
    while (!token.empty() && isSpace(static_cast<unsigned char>(token.back()))) token.pop_back();
    // Changes the letters a to z only, so bytes above 127 stay as they are in every locale.
    for (char& ch : token) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
    return token;
}

Property::Parameter ReadParameter(std::istream& in) {
    if (!isLetter(in.peek())) throwRead(in, kTextParameterExpected);
    std::string first = ReadToken(in);
    // Without '=' the token was a bare value, not a name, so it goes into the second half of the
    // pair.
    if (in.peek() != '=') return {std::string(), std::move(first)};
    in.get();
    in >> std::ws;
    return {std::move(first), ReadToken(in)};
}

Property ReadProperty(std::istream& in) {
    Property property;
    std::string token = ReadToken(in);
    // Only the delimiter tells whether the first token was a group or already the name:
    // "HOME.TEL:1" has the group HOME, "TEL:1" has none.
    if (in.peek() == '.') {
        in.get();
        property.group = std::move(token);
        property.name = ReadToken(in);
    } else {
        property.name = std::move(token);
    }
    while (in.peek() == ';') {
        in.get();
        in >> std::ws;
        property.parameters.push_back(ReadParameter(in));
        in >> std::ws;
    }
    const std::string encoding = property.Encoding();
    if (in.peek() != ':') {
        std::ostringstream text;
        text << LoadStringA(kTextExpected) << ':' << '\'';
        throw XError(text.str(), readPosition(in));
    }
    in.get();
    if (encoding == "7BIT" || encoding == "8BIT") {
        readLine(in, property.value);
        std::string more;
        // A line that starts with a blank or tab continues the value: "ab" followed by the line "
        // cd" gives "ab cd".
        for (int c = in.peek(); c == ' ' || c == '\t'; c = in.peek()) {
            // A folded line: the folding blank stays part of the value.
            property.value += static_cast<char>(in.get());
            readLine(in, more);
            property.value += more;
        }
        // Looking for a folded line is no reading: a card whose last line ends with
        // a line end still lacks its END line.
        if (in.eof() && !in.fail()) in.clear();
    } else if (encoding == "QUOTED-PRINTABLE") {
        property.value = ReadQuotedPrintable(in);
    } else if (encoding == "BASE64") {
        property.value = ReadBase64(in);
    } else {
        throwRead(in, kTextUnknownEncoding);
    }
    return property;
}

void Read(std::istream& in, Card& card) {
    // Cleared before anything is read, so after an error the card holds no properties of its
    // former content.
    card.properties.clear();
    // A mark an editor put before the card is no part of it, as for every text the
    // program reads.
    tkl::SkipUtf8ByteOrderMark(in);
    in >> std::ws;
    Property property = ReadProperty(in);
    if (property.name != "BEGIN" || property.value != "VCARD") throwRead(in, kTextCorruptFormat);

    in >> std::ws;
    property = ReadProperty(in);
    // Only the property right after BEGIN is tested for VERSION; one further down is stored like
    // any other property.
    if (property.name == "VERSION") {
        std::istringstream number(property.value);
        // The classic locale reads "2.1" with its point. A locale with a decimal comma would stop
        // after the 2.
        number.imbue(std::locale::classic());
        float version = 0.0f;
        card.version = number >> version ? version : 0.0f;
    } else {
        card.version = 0.0f;
        // A card that ends right after BEGIN is empty, not unterminated.
        if (property.name == "END" && property.value == "VCARD") return;
        card.Add(std::move(property));
    }
    // A value that ran into the end of the input leaves eofbit set and ends the card here without
    // END. After a complete plain line the bit is cleared, so ReadProperty runs again and throws.
    while (!in.eof()) {
        in >> std::ws;
        property = ReadProperty(in);
        if (property.name == "END" && property.value == "VCARD") return;
        card.Add(std::move(property));
    }
}

// Checks as it goes, so when it throws, the start of the line is already in the stream.
void WriteProperty(std::ostream& out, const Property& property) {
    // The column of the value decides where quoted-printable lines break.
    std::size_t column = 0;
    if (!property.group.empty()) {
        out << property.group << '.';
        column += property.group.size() + 1;
    }
    if (property.name.empty()) throwWrite(out, kTextEmptyName);
    out << property.name;
    column += property.name.size();
    for (const auto& [name, value] : property.parameters) {
        out << ';';
        ++column;
        if (!name.empty()) {
            out << name << '=';
            column += name.size() + 1;
        }
        // An empty value could not be read back: ReadParameter wants a letter for a bare one, and
        // after '=' ReadToken would take the next delimiter as part of the value.
        if (value.empty()) throwWrite(out, kTextEmptyParameterValue);
        out << value;
        column += value.size();
    }
    const std::string encoding = property.Encoding();
    if (encoding != "7BIT" && encoding != "8BIT" && encoding != "QUOTED-PRINTABLE" && encoding != "BASE64") {
        throwWrite(out, kTextUnknownEncoding);
    }
    out << ':';
    ++column;
    if (encoding == "QUOTED-PRINTABLE") {
        // After "NOTE;ENCODING=QUOTED-PRINTABLE:" the column is 4 + 1 + 9 + 16 + 1 = 31, so 38
        // plain characters fit before the first break.
        out << tkl::EncodeQuotedPrintable(property.value, static_cast<int>(column)) << kLineEnd;
    } else if (encoding == "BASE64") {
        // The data starts on a line of its own, and the second line end makes the empty line at
        // which ReadBase64 stops.
        out << kLineEnd << EncodeBase64(property.value) << kLineEnd << kLineEnd;
    } else {
        out << property.value << kLineEnd;
    }
}

// The version line is fixed; card.version plays no part in what is written.
void Write(std::ostream& out, const Card& card) {
    out << "BEGIN:VCARD" << kLineEnd << "VERSION:2.1" << kLineEnd;
    for (const auto& property : card.properties) WriteProperty(out, property);
    out << "END:VCARD" << kLineEnd;
}

}  // namespace tkl::vcard
