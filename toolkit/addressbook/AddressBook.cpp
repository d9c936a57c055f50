/*
 * Turns a folder of vCard files into a list of named entries, and one chosen file into a flat
 * contact for filling in letters and forms. A file's bytes are read whole, cut down to plain
 * properties if the card is version 3 or later, and handed to the vCard reader; ValueReader then
 * resolves escapes and character set for the fields picked by type. Listing tolerates a card that
 * cannot be read, while reading a single contact reports it as an AddressBook::Error with a code.
 * The picker that lets the user choose is a process-wide pointer, which has to be set before
 * PickContact can give anything but a cancellation.
 */
#include "toolkit/addressbook/AddressBook.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "toolkit/addressbook/AddressBookTexts.h"
#include "toolkit/util/ByteOrderMark.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/Settings.h"
#include "toolkit/vcard/VCard.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <sstream>
#include <string_view>

namespace tkl {
namespace {

namespace fs = std::filesystem;
using vcard::Card;
using vcard::Property;

// A contact card is a few kilobytes; a photo can make it a few hundred. Anything
// this big is no card, and is not read into memory.
constexpr std::uintmax_t kMaxCardBytes = 16u * 1024u * 1024u;

// Not owned: nothing here deletes it, so whoever sets it must keep it alive until it is replaced.
// Null until SetContactPicker is called.
ContactPicker* g_picker = nullptr;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Changes a to z only, whatever the locale, so bytes above 127 pass through untouched in both
// UTF-8 and Windows-1252 text.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upperAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = upper(c);
    return result;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

// The property name of a content line: the text before the first ';' or ':',
// without its group.
std::string lineName(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    const std::size_t end = line.find_first_of(";:", i);
    std::string_view name = line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
    // The group ends at the last dot before the delimiter: "item1.TEL;TYPE=WORK:22" gives "TEL".
    // Dots in parameters or the value are already cut off.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) name.remove_prefix(dot + 1);
    while (!name.empty() && isBlank(name.back())) name.remove_suffix(1);
    return upperAscii(name);
}

// The value of the first VERSION line, as the major version number; 2 when the
// card names none (vCard 2.1 allowed that).
int majorVersion(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Works on raw lines, before any unfolding, since its answer decides whether the card is
        // unfolded at all.
        if (lineName(line) != "VERSION") continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return 2;
        std::size_t i = colon + 1;
        while (i < line.size() && isBlank(line[i])) ++i;
        int major = 0;
        // "4.0" gives 4, as the dot ends the digits. The limit of 100 stops a long run of digits
        // from overflowing: "12345" stops at 123. A value that does not begin with a digit gives
        // 0, which is handled like version 2.
        for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && major < 100; ++i) major = major * 10 + (line[i] - '0');
        return major;
    }
    return 2;
}

// Cards of version 3.0 and 4.0 fold long lines by a line break and one blank that
// are no part of the value, and may hold properties in forms vCard 2.1 lacks
// (Base64 as "ENCODING=b" without the closing empty line). Only the properties a
// contact is made of are kept, unfolded, for the vCard reader.
std::string simplifyModernCard(std::string_view text) {
    static constexpr std::array<std::string_view, 12> kKept = {
        "BEGIN", "VERSION", "END", "FN", "N", "ORG", "TEL", "ADR", "EMAIL", "URL", "KIND", "X-ADDRESSBOOKSERVER-KIND"};
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Unfolding comes before the choice by name, so the continuation lines of a photo join the
        // PHOTO line and are dropped with it. Only one blank is removed; further blanks belong to
        // the value. Joining bytes also mends a UTF-8 character split by the fold, as conversion
        // happens later, in ValueReader.
        if (!line.empty() && isBlank(line.front()) && !lines.empty()) {
            lines.back().append(line.substr(1));
        } else if (!line.empty()) {
            lines.emplace_back(line);
        }
    }
    std::string result;
    for (const std::string& line : lines) {
        const std::string name = lineName(line);
        if (std::find(kKept.begin(), kKept.end(), name) == kKept.end()) continue;
        result += line;
        result += '\n';
    }
    return result;
}

// Fails with kNoContact when the file is missing, is not a regular file or cannot be opened, and
// with kUnreadable when it is too large or its bytes cannot all be read.
std::string readCardBytes(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) throw AddressBook::Error(AddressBook::Error::kNoContact);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AddressBook::Error(AddressBook::Error::kNoContact);
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > kMaxCardBytes) throw AddressBook::Error(AddressBook::Error::kUnreadable);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // A count below the size means the file shrank or the read broke off; a partial card is
    // refused rather than parsed.
    if (in.bad() || static_cast<std::uintmax_t>(in.gcount()) != size) {
        throw AddressBook::Error(AddressBook::Error::kUnreadable);
    }
    return bytes;
}

// The byte order mark goes first: left in place it would become part of the first line's name, and
// simplifyModernCard would drop BEGIN as an unknown property. The reader's runtime errors become
// kBadCard, so callers meet one kind of error for a malformed card.
Card parseCard(std::string bytes) {
    if (std::string_view(bytes).starts_with(tkl::kUtf8ByteOrderMark)) bytes.erase(0, tkl::kUtf8ByteOrderMark.size());
    if (majorVersion(bytes) >= 3) bytes = simplifyModernCard(bytes);
    std::istringstream in(bytes);
    Card card;
    try {
        vcard::Read(in, card);
    } catch (const std::runtime_error&) {
        throw AddressBook::Error(AddressBook::Error::kBadCard);
    }
    return card;
}

Card readCard(const fs::path& file) { return parseCard(readCardBytes(file)); }

// The types of a property: its bare parameters and the values of TYPE, which
// vCard 3.0 and 4.0 may list with commas ("TYPE=WORK,VOICE") and quote.
bool hasType(const Property& property, std::string_view type) {
    for (const auto& [name, value] : property.parameters) {
        if (name.empty()) {
            if (value == type) return true;
        } else if (name == "TYPE") {
            std::string_view list = value;
            while (!list.empty()) {
                const std::size_t comma = list.find(',');
                std::string_view item = list.substr(0, comma);
                while (!item.empty() && (item.front() == '"' || isBlank(item.front()))) item.remove_prefix(1);
                while (!item.empty() && (item.back() == '"' || isBlank(item.back()))) item.remove_suffix(1);
                // The comparison is exact, so the type must be asked for in capitals and matches
                // only a parameter value held in capitals.
                if (item == type) return true;
                if (comma == std::string_view::npos) break;
                list.remove_prefix(comma + 1);
            }
        }
    }
    return false;
}

// The mark may be a type, as in TYPE=WORK,PREF, or a parameter of its own.
bool isPreferred(const Property& property) {
    if (hasType(property, "PREF")) return true;
    for (const auto& parameter : property.parameters) {
        if (parameter.first == "PREF") return true;  // vCard 4.0: PREF=1
    }
    return false;
}

// Of the properties with this name that the test accepts: the first preferred
// one, else the first one.
const Property* choose(const Card& card, std::string_view name, const std::function<bool(const Property&)>& accept) {
    // The result points into the card's property list, so it is valid only while the card lives
    // unchanged. Null means nothing was accepted.
    const Property* first = nullptr;
    for (const Property& property : card.properties) {
        if (property.name != name || !accept(property)) continue;
        if (isPreferred(property)) return &property;
        if (first == nullptr) first = &property;
    }
    return first;
}

// The first of the choices that finds a property.
const Property* chooseWorkFirst(const Card& card, std::string_view name,
                                const std::function<bool(const Property&)>& work,
                                const std::function<bool(const Property&)>& otherwise) {
    // The work test outranks preference: an unmarked work number wins over a preferred number that
    // only the second test accepts.
    const Property* chosen = choose(card, name, work);
    return chosen != nullptr ? chosen : choose(card, name, otherwise);
}

// Reads property values by the rules of the card's version. It keeps only the version flag and no
// reference to the card, so it may outlive it. A null property is allowed and gives empty text or
// no components, which lets the result of choose be passed straight in.
class ValueReader {
public:
    explicit ValueReader(const Card& card) : modern_(card.version >= 3.0f) {}

    // The value as Windows-1252 text, escapes resolved.
    std::string Text(const Property* property) const {
        if (property == nullptr) return {};
        return Unescape(property->value, *property);
    }
    // The components of a structured value (N, ADR, ORG), split at ';' that no
    // backslash escapes.
    std::vector<std::string> Components(const Property* property) const {
        std::vector<std::string> parts;
        if (property == nullptr) return parts;
        std::string part;
        const std::string& value = property->value;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // An escaped pair is copied with its backslash, leaving it for Unescape. Resolving
            // escapes before the split would turn an escaped semicolon into a separator: "a\;b;c"
            // must give "a;b" and "c".
            if (value[i] == '\\' && i + 1 < value.size()) {
                part += value[i];
                part += value[++i];
            } else if (value[i] == ';') {
                parts.push_back(Unescape(part, *property));
                part.clear();
            } else {
                part += value[i];
            }
        }
        // The last component has no semicolon after it, so even an empty value yields one empty
        // part.
        parts.push_back(Unescape(part, *property));
        return parts;
    }

private:
    // Versions 3 and 4 are read as UTF-8 throughout; an older card only where the property itself
    // says so, and otherwise its bytes are kept as they are.
    bool Utf8(const Property& property) const {
        return modern_ || equalsNoCase(property.ParameterValue("CHARSET"), "UTF-8");
    }

    // Versions before 3 know only the escaped semicolon here, so in "C:\new" the backslash and the
    // n both stay. A backslash that starts no known escape, or ends the text, is kept as well.
    std::string Unescape(const std::string& raw, const Property& property) const {
        std::string text;
        text.reserve(raw.size());
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const char c = raw[i];
            if (c != '\\' || i + 1 == raw.size()) {
                text += c;
                continue;
            }
            const char next = raw[i + 1];
            if (next == ';') {
                text += ';';
                ++i;
            } else if (modern_ && (next == ',' || next == '\\')) {
                text += next;
                ++i;
            } else if (modern_ && (next == 'n' || next == 'N')) {
                text += "\r\n";
                ++i;
            } else {
                text += c;
            }
        }
        // Converting last is sound because no byte of a multi-byte UTF-8 character can equal a
        // backslash or another ASCII character.
        return Utf8(property) ? platform::fromUtf8(text) : text;
    }

    bool modern_;
};

// Cards often leave out trailing components; a missing one reads as empty.
std::string component(const std::vector<std::string>& parts, std::size_t index) {
    return index < parts.size() ? parts[index] : std::string();
}

// "tel:+47 22 33 44 55" of vCard 4.0 is the number itself.
std::string withoutTelScheme(std::string number) {
    if (number.size() >= 4 && equalsNoCase(std::string_view(number).substr(0, 4), "tel:")) number.erase(0, 4);
    return number;
}

bool isGroup(const Card& card) {
    for (const Property& property : card.properties) {
        if ((property.name == "KIND" || property.name == "X-ADDRESSBOOKSERVER-KIND") &&
            equalsNoCase(property.value, "group")) {
            return true;
        }
    }
    return false;
}

std::string displayName(const Card& card, const ValueReader& values) {
    std::string name = values.Text(choose(card, "FN", [](const Property&) { return true; }));
    if (!name.empty()) return name;
    // N: family; given; additional; prefixes; suffixes.
    const auto parts = values.Components(choose(card, "N", [](const Property&) { return true; }));
    // Puts the parts in spoken order: "Family;Given;;Dr.;" becomes "Dr. Given Family". Empty parts
    // add no space, and a card without any name gives an empty string.
    for (std::size_t index : {3u, 1u, 2u, 0u, 4u}) {
        const std::string part = component(parts, index);
        if (part.empty()) continue;
        if (!name.empty()) name += ' ';
        name += part;
    }
    return name;
}

}  // namespace

// The message is the same for every code, so a handler has to look at the code to tell the causes
// apart.
AddressBook::Error::Error(int code) : std::runtime_error("tkl::AddressBook::Error::Error"), code_(code) {}

AddressBook::AddressBook() : AddressBook(ConfiguredFolder()) {}

AddressBook::AddressBook(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::error_code ec;
    if (folder_.empty() || !fs::is_directory(folder_, ec)) {
        // A path that is empty, absent or not a folder means there is no book; any other failure
        // to examine it means the book cannot be opened.
        throw Error(ec && ec != std::errc::no_such_file_or_directory ? Error::kCannotOpen : Error::kNoBook);
    }
    // Opened only to learn now whether the folder may be listed, so that the constructor fails
    // instead of a later call.
    fs::directory_iterator probe(folder_, ec);
    if (ec) throw Error(Error::kCannotOpen);
}

AddressBook::~AddressBook() = default;

std::filesystem::path AddressBook::DefaultFolder() { return platform::appDataFolder() / "Adressebok"; }

std::filesystem::path AddressBook::ConfiguredFolder() {
    const auto profile = owl::CreateProfile(kTextSettingsSection, platform::settingsFile());
    const fs::path folder = profile.GetPath(LoadStringA(kTextSettingsFolderKey));
    return folder.empty() ? DefaultFolder() : folder;
}

std::vector<AddressBook::Entry> AddressBook::Entries() const {
    std::error_code ec;
    fs::directory_iterator it(folder_, ec);
    if (ec) throw Error(Error::kCannotOpen);
    std::vector<Entry> entries;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) throw Error(Error::kCannotOpen);
        const fs::path& file = it->path();
        const std::string fileName = file.filename().string();
        if (fileName.empty() || fileName.front() == '.') continue;  // tools' own state files
        if (!equalsNoCase(file.extension().string(), ".vcf")) continue;
        // A separate error code: an entry whose type cannot be found out is skipped without ending
        // the listing.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        Entry entry{file, {}};
        try {
            const Card card = readCard(file);
            // A card that fails to read is still listed, under its file name, and the error shows
            // up only if the user picks it. Groups are listed too; ReadContact refuses them.
            entry.displayName = displayName(card, ValueReader(card));
        } catch (const Error&) {
        }
        if (entry.displayName.empty()) entry.displayName = platform::fromUtf8(file.stem().string());
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const std::string ka = upperAscii(a.displayName);
        const std::string kb = upperAscii(b.displayName);
        // Equal names are ordered by path, so the list does not depend on the order in which the
        // folder returns its files.
        return ka != kb ? ka < kb : a.file < b.file;
    });
    return entries;
}

AddressBook::Contact AddressBook::PickContact(QObject* parent, const std::string& caption,
                                              const std::string& newEntryTitle) const {
    const std::vector<Entry> entries = Entries();
    ContactPicker* picker = GetContactPicker();
    const std::optional<std::size_t> choice =
        picker != nullptr ? picker->Pick(parent, entries, caption, newEntryTitle) : std::nullopt;
    // No picker, no choice and an index outside the list all count as cancelled.
    if (!choice || *choice >= entries.size()) throw Error(Error::kCancelled);
    // The file is read anew, so a card removed or changed since the listing gives its present
    // contents or an error.
    return ReadContact(entries[*choice].file);
}

AddressBook::Contact AddressBook::ReadContact(const std::filesystem::path& file) {
    const Card card = readCard(file);
    if (isGroup(card)) throw Error(Error::kNoContact);
    return ContactOf(card);
}

AddressBook::Contact AddressBook::ContactOf(const vcard::Card& card) {
    const ValueReader values(card);
    const auto any = [](const Property&) { return true; };
    const auto work = [](const Property& p) { return hasType(p, "WORK"); };
    const auto notHome = [](const Property& p) { return !hasType(p, "HOME"); };
    const auto isPhone = [](const Property& p) {
        return !hasType(p, "FAX") && !hasType(p, "HOME") && !hasType(p, "CELL") && !hasType(p, "PAGER");
    };

    Contact contact;
    contact.name = displayName(card, values);
    contact.company = component(values.Components(choose(card, "ORG", any)), 0);
    // A work number that is no fax comes first, even a work mobile. Failing that, a number not
    // marked as fax, home, mobile or pager; a card with only a home number leaves the field empty.
    contact.telephone = withoutTelScheme(values.Text(chooseWorkFirst(
        card, "TEL", [](const Property& p) { return hasType(p, "WORK") && !hasType(p, "FAX"); }, isPhone)));
    contact.fax = withoutTelScheme(values.Text(chooseWorkFirst(
        card, "TEL", [](const Property& p) { return hasType(p, "WORK") && hasType(p, "FAX"); },
        [](const Property& p) { return hasType(p, "FAX") && !hasType(p, "HOME"); })));
    contact.email = values.Text(choose(card, "EMAIL", any));
    contact.homePage = values.Text(chooseWorkFirst(card, "URL", work, notHome));
    // ADR: post office box; extended address; street; place; region; postal code; country.
    const auto address = values.Components(chooseWorkFirst(card, "ADR", work, notHome));
    contact.address = FormatAddress(component(address, 2), component(address, 5), component(address, 3),
                                    component(address, 6));
    return contact;
}

// Returns the picker it replaces, so that a caller can put it back afterwards. Null removes the
// picker.
ContactPicker* SetContactPicker(ContactPicker* picker) {
    ContactPicker* previous = g_picker;
    g_picker = picker;
    return previous;
}

ContactPicker* GetContactPicker() { return g_picker; }

// Gives "Street 1", a line break, then "0150 Oslo, Norway". Separators are written only between
// parts that exist: without a postal code the second line is "Oslo, Norway", and with neither code
// nor place it is "Norway".
std::string FormatAddress(const std::string& street, const std::string& postalCode, const std::string& place,
                          const std::string& country) {
    std::string address;
    if (!street.empty()) address += street + "\r\n";
    address += postalCode;
    if (!place.empty()) {
        if (!postalCode.empty()) address += ' ';
        address += place;
    }
    if (!country.empty()) {
        if (!postalCode.empty() || !place.empty()) address += ", ";
        address += country;
    }
    return address;
}

}  // namespace tkl
