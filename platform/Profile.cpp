#include "platform/Profile.h"

#include "platform/Paths.h"

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace platform {
namespace {

unsigned char foldCase(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
    switch (c) {
        case 0x9A: return 0x8A;  // š
        case 0x9C: return 0x8C;  // œ
        case 0x9E: return 0x8E;  // ž
        case 0xFF: return 0x9F;  // ÿ
        default: return c;
    }
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view trim(std::string_view s) {
    s = trimLeft(s);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The file's lines without their '\n' (a '\r' before it stays in the line).
struct IniText {
    std::vector<std::string> lines;
    bool crlf = false;
};

// Reads the file; nothing when it cannot be read (errno set), empty when it does not exist.
std::optional<IniText> readIni(const std::filesystem::path& file) {
    IniText ini;
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (errno == ENOENT || !std::filesystem::exists(file)) return ini;
        if (errno == 0) errno = EIO;
        return std::nullopt;
    }
    // Read in blocks straight into the text: a file with one line of many MB
    // costs what copying it costs.
    std::string text;
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0) text.append(block, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        errno = EIO;
        return std::nullopt;
    }
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        ini.lines.emplace_back(text, pos, end - pos);
        pos = end + 1;
    }
    ini.crlf = !ini.lines.empty() && !ini.lines.front().empty() && ini.lines.front().back() == '\r';
    return ini;
}

// The name of a section header line, or nothing for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trimLeft(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    const std::size_t close = line.find(']');
    if (close != std::string_view::npos) line = line.substr(0, close);
    return trim(line);
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// A "key=value" line (or a bare key); nothing for blank and comment lines.
std::optional<KeyLine> keyLine(std::string_view line) {
    line = trimLeft(line);
    if (line.empty() || line.front() == ';' || line.front() == '[') return std::nullopt;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return KeyLine{trim(line), {}};
    return KeyLine{trim(line.substr(0, eq)), trim(line.substr(eq + 1))};
}

struct Place {
    std::size_t header = 0;  // index of the section's header line
    std::size_t end = 0;     // index of the next section's header, or the line count
    std::optional<std::size_t> keyLine;
};

// The first section of that name and the first line of the key in it.
std::optional<Place> find(const IniText& ini, std::string_view section, std::string_view key) {
    const std::size_t n = ini.lines.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto name = sectionName(ini.lines[i]);
        if (!name || !profileNamesEqual(*name, section)) continue;
        Place place;
        place.header = i;
        place.end = n;
        for (std::size_t j = i + 1; j < n; ++j) {
            if (sectionName(ini.lines[j])) {
                place.end = j;
                break;
            }
            if (!place.keyLine) {
                const auto k = keyLine(ini.lines[j]);
                if (k && profileNamesEqual(k->key, key)) place.keyLine = j;
            }
        }
        return place;
    }
    return std::nullopt;
}

std::optional<std::string> readValue(const std::filesystem::path& file, std::string_view section,
                                     std::string_view key) {
    const int savedErrno = errno;
    const auto ini = readIni(file);
    errno = savedErrno;  // reads never fail, so they leave errno alone
    if (!ini) return std::nullopt;
    const auto place = find(*ini, section, key);
    if (!place || !place->keyLine) return std::nullopt;
    std::string_view value = keyLine(ini->lines[*place->keyLine])->value;
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

bool hasLineBreak(std::string_view s) {
    return s.find('\n') != std::string_view::npos || s.find('\r') != std::string_view::npos;
}

// A key that the reader would not find again as the same key.
bool isBadKey(std::string_view key) {
    const std::string_view t = trim(key);
    return t.empty() || t.front() == ';' || t.front() == '[' || key.find('=') != std::string_view::npos ||
           hasLineBreak(key);
}

}  // namespace

bool profileNamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldCase(static_cast<unsigned char>(a[i])) != foldCase(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

Profile::Profile(std::string section, std::filesystem::path file)
    : section_(std::move(section)), file_(std::move(file)) {}

std::string Profile::GetString(std::string_view key, std::string_view defaultValue) const {
    if (auto value = readValue(file_, section_, key)) return std::move(*value);
    while (!defaultValue.empty() && defaultValue.back() == ' ') defaultValue.remove_suffix(1);
    return std::string(defaultValue);
}

int Profile::GetInt(std::string_view key, int defaultValue) const {
    const auto value = readValue(file_, section_, key);
    if (!value || value->empty()) return defaultValue;
    std::string_view s = trimLeft(*value);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    unsigned base = 10;
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    std::uint32_t result = 0;  // wraps like the 32-bit Windows conversion
    for (char c : s) {
        unsigned digit;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        else break;
        result = result * base + digit;
    }
    if (negative) result = 0u - result;
    return static_cast<int>(result);
}

bool Profile::WriteString(std::string_view key, std::string_view value) const {
    if (isBadKey(key) || section_.find(']') != std::string::npos || hasLineBreak(section_) || hasLineBreak(value)) {
        errno = EINVAL;
        return false;
    }
    if (isReadOnlyFile(file_)) {
        errno = EACCES;
        return false;
    }
    auto ini = readIni(file_);
    if (!ini) return false;  // never replace a file we could not read
    const std::string eol = ini->crlf ? "\r" : "";
    const std::string entry = std::string(key) + "=" + std::string(value) + eol;
    auto& lines = ini->lines;
    if (const auto place = find(*ini, section_, key)) {
        if (place->keyLine) {
            // Keep the key's spelling in the file; replace its value.
            const std::string_view line = lines[*place->keyLine];
            const std::string_view stored = keyLine(line)->key;
            lines[*place->keyLine] = std::string(stored) + "=" + std::string(value) + eol;
        } else {
            // After the section's last non-blank line, before blank lines that separate sections.
            std::size_t at = place->end;
            while (at > place->header + 1 && trim(lines[at - 1]).empty()) --at;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
        }
    } else {
        lines.push_back("[" + section_ + "]" + eol);
        lines.push_back(entry);
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return writeFileAtomically(file_, text);
}

bool Profile::WriteInt(std::string_view key, int value) const {
    return WriteString(key, std::to_string(value));
}

}  // namespace platform
