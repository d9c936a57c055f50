#include "platform/Profile.h"

#include "platform/Cp1252.h"
#include "platform/InputFile.h"
#include "platform/Paths.h"
#include "platform/ReadBack.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include <sys/stat.h>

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

// Why a character of a file in Unicode (UTF-8, UTF-16) cannot be kept, in words.
std::string lackedCharacter(const char* form, long line, char32_t cp) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(cp));
    return std::string("Den er i ") + form + ", og linje " + std::to_string(line) +
           " har et tegn som ikke finnes i tegnsettet programmet bruker (Windows-1252): U+" + hex +
           ". Ta bort tegnet, eller lagre filen i Windows-1252.";
}

// A file in UTF-16 behind its byte-order mark (`bigEndian` as the mark says) as the
// Windows-1252 text it holds; false with the cause in `refusal` where a character
// has no Windows-1252 byte, or the bytes are no UTF-16 (an odd count, a surrogate
// without its pair).
bool utf16ToWindows1252(std::string& text, bool bigEndian, std::string& refusal) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    const auto unit = [&](std::size_t i) -> char32_t {
        return bigEndian ? char32_t(p[i]) << 8 | p[i + 1] : char32_t(p[i + 1]) << 8 | p[i];
    };
    std::string converted;
    converted.reserve(n / 2);
    long line = 1;
    const auto notUtf16 = [&] {
        refusal = "Den er merket som UTF-16, men linje " + std::to_string(line) + " er ikke UTF-16.";
        return false;
    };
    for (std::size_t i = 2; i < n; i += 2) {
        if (i + 1 >= n) return notUtf16();
        char32_t cp = unit(i);
        if (cp >= 0xDC00 && cp <= 0xDFFF) return notUtf16();
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (i + 3 >= n) return notUtf16();
            const char32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) return notUtf16();
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        if (cp < 0x80) {
            if (cp == '\n') ++line;
            converted += static_cast<char>(cp);
            continue;
        }
        const char c = unicodeToCp1252(cp);
        if (c == '?') {
            refusal = lackedCharacter("UTF-16", line, cp);
            return false;
        }
        converted += c;
    }
    text = std::move(converted);
    return true;
}

// The file's text as the store keeps it: Windows-1252. A file in UTF-16 (behind its
// byte-order mark, in either byte order) or in UTF-8 (one that begins with the
// byte-order mark, or whose bytes beyond ASCII are all whole UTF-8 characters) is
// turned into Windows-1252, which the next write keeps: a file is never left in two
// encodings. Text in Windows-1252 hardly ever reads as UTF-8, so any other file stays
// as it is. A file in Unicode with a character Windows-1252 lacks, or one marked as
// UTF-8 or UTF-16 that is not, is refused: false, with the cause in words in
// `refusal`.
bool toWindows1252(std::string& text, std::string& refusal) {
    if (text.compare(0, 2, "\xFF\xFE") == 0) return utf16ToWindows1252(text, false, refusal);
    if (text.compare(0, 2, "\xFE\xFF") == 0) return utf16ToWindows1252(text, true, refusal);
    const bool marked = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
    const std::size_t start = marked ? 3 : 0;
    // Not UTF-8: Windows-1252 as it is.
    if (!marked && !readsAsUtf8(text)) return true;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    std::string converted;
    converted.reserve(text.size());
    long line = 1;
    for (std::size_t i = start; i < text.size();) {
        char32_t cp = p[i];
        const std::size_t n = p[i] < 0x80 ? 1 : decodeUtf8Char(p + i, text.size() - i, cp);
        if (n == 0) {
            refusal = "Den er merket som UTF-8, men linje " + std::to_string(line) + " er ikke UTF-8.";
            return false;
        }
        if (n > 1) {
            const char c = unicodeToCp1252(cp);
            if (c == '?') {
                refusal = lackedCharacter("UTF-8", line, cp);
                return false;
            }
            converted += c;
        } else {
            if (p[i] == '\n') ++line;
            converted += static_cast<char>(p[i]);
        }
        i += n;
    }
    text = std::move(converted);
    return true;
}

// The file's lines without their '\n' (a '\r' before it stays in the line).
struct IniText {
    std::vector<std::string> lines;
    bool crlf = false;
};

// Reads the file; nothing when it cannot be read (errno set), empty when it does not exist.
std::optional<IniText> readIni(const std::filesystem::path& file) {
    IniText ini;
    // Not a regular file (a FIFO would block the open, /dev/zero never ends) or far
    // larger than any real INI file: unreadable, so reads give the defaults and no
    // write replaces it.
    if (!inputFileRefusal(file, maxsize::kSettings).empty()) {
        errno = EINVAL;
        return std::nullopt;
    }
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        const int cause = errno;
        // Missing is empty; any other failure (a link that loops, no permission) is
        // unreadable, and never an exception: the settings are read at every start.
        std::error_code ec;
        if (cause == ENOENT || std::filesystem::status(file, ec).type() == std::filesystem::file_type::not_found)
            return ini;
        errno = cause != 0 ? cause : EIO;
        return std::nullopt;
    }
    // Read in blocks straight into the text: a file with one line of many MB
    // costs what copying it costs.
    std::string text;
    // One allocation of the whole size: growing by doubling touches twice the memory.
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(file, sizeError);
    if (!sizeError && size < (std::uintmax_t{1} << 31)) text.reserve(static_cast<std::size_t>(size));
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0) text.append(block, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        errno = EIO;
        return std::nullopt;
    }
    // Unreadable as well: a file in Unicode this store cannot hold (profileTextRefusal).
    if (std::string refusal; !toWindows1252(text, refusal)) {
        errno = EILSEQ;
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

// What tells one state of a file from another: a write through a temporary file
// gives a new inode, a write in place a new size or modification time.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

std::optional<FileStamp> stampOf(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// Files whose text was read, so that reading key after key of one file does not
// read the whole file each time. A text is used again only while the file's stamp
// is unchanged, and it is kept only when the file was last changed well before it
// was read: a file system stamps a change with a clock of coarse steps, so a second
// change within the same step could leave the stamp as it was. Every write through
// this store forgets the file's text.
class TextCache {
public:
    std::shared_ptr<const IniText> find(const std::filesystem::path& file, const FileStamp& stamp) {
        const std::lock_guard lock(mutex_);
        for (const Entry& e : entries_)
            if (e.file == file && e.stamp == stamp) return e.text;
        return nullptr;
    }

    void keep(const std::filesystem::path& file, const FileStamp& stamp, std::shared_ptr<const IniText> text,
              const timespec& readStart) {
        constexpr time_t kSettleSeconds = 1;
        const timespec& m = stamp.modified;
        if (m.tv_sec > readStart.tv_sec - kSettleSeconds ||
            (m.tv_sec == readStart.tv_sec - kSettleSeconds && m.tv_nsec >= readStart.tv_nsec))
            return;
        const std::lock_guard lock(mutex_);
        forgetLocked(file);
        entries_.push_front(Entry{file, stamp, std::move(text)});
        if (entries_.size() > kEntries) entries_.pop_back();
    }

    void forget(const std::filesystem::path& file) {
        const std::lock_guard lock(mutex_);
        forgetLocked(file);
    }

private:
    struct Entry {
        std::filesystem::path file;
        FileStamp stamp;
        std::shared_ptr<const IniText> text;
    };
    static constexpr std::size_t kEntries = 4;

    void forgetLocked(const std::filesystem::path& file) {
        entries_.remove_if([&](const Entry& e) { return e.file == file; });
    }

    std::mutex mutex_;
    std::list<Entry> entries_;
};

TextCache& textCache() {
    static TextCache cache;
    return cache;
}

// The file's text, from the cache while the file is unchanged; nothing when it
// cannot be read.
std::shared_ptr<const IniText> readIniCached(const std::filesystem::path& file) {
    const std::optional<FileStamp> before = stampOf(file);
    if (before) {
        if (auto text = textCache().find(file, *before)) return text;
    }
    timespec readStart{};
    ::clock_gettime(CLOCK_REALTIME, &readStart);
    auto ini = readIni(file);
    if (!ini) return nullptr;
    auto text = std::make_shared<const IniText>(std::move(*ini));
    // Kept only when the file stayed the same while it was read.
    if (before && stampOf(file) == before) textCache().keep(file, *before, text, readStart);
    return text;
}

// A value as a read gives it: one pair of matching surrounding quotes taken off.
std::string_view unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

// A value as the file must hold it for a read to give it back whole: a read trims
// white space and takes off one pair of matching quotes, so a value that either would
// change (a path ending in a blank, a text in quotes) goes inside a pair of quotes.
std::string storedForm(std::string_view value) {
    if (trim(value).size() != value.size() || unquoted(value).size() != value.size())
        return "\"" + std::string(value) + "\"";
    return std::string(value);
}

std::optional<std::string> readValue(const std::filesystem::path& file, std::string_view section,
                                     std::string_view key) {
    const int savedErrno = errno;
    const auto ini = readIniCached(file);
    errno = savedErrno;  // reads never fail, so they leave errno alone
    if (!ini) return std::nullopt;
    const auto place = find(*ini, section, key);
    if (!place || !place->keyLine) return std::nullopt;
    return std::string(unquoted(keyLine(ini->lines[*place->keyLine])->value));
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

constexpr std::string_view kFileUri = "file://";

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string profilePathText(const std::filesystem::path& path) {
    const std::string& bytes = path.native();
    if (std::optional<std::string> text = exactFromUtf8(bytes); text && text->rfind(kFileUri, 0) != 0)
        return std::move(*text);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri(kFileUri);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b > 0x20 && b < 0x7F && b != '%') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[b >> 4];
            uri += kHex[b & 0x0F];
        }
    }
    return uri;
}

std::filesystem::path pathFromProfileText(std::string_view text) {
    if (text.rfind(kFileUri, 0) != 0) return std::filesystem::path(toUtf8(text));
    text.remove_prefix(kFileUri.size());
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            bytes += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return std::filesystem::path(bytes);
}

bool profileNamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldCase(static_cast<unsigned char>(a[i])) != foldCase(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string profileTextRefusal(const std::filesystem::path& file) {
    if (!inputFileRefusal(file, maxsize::kSettings).empty()) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string refusal;
    toWindows1252(text, refusal);
    return refusal;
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
    if (const int cause = readOnlyCause(file_)) {
        errno = cause;
        return false;
    }
    // Read from the file itself, never from the cache, and forget what the cache
    // holds whether the write succeeds or not.
    textCache().forget(file_);
    auto ini = readIni(file_);
    if (!ini) return false;  // never replace a file we could not read
    const std::string eol = ini->crlf ? "\r" : "";
    const std::string stored = storedForm(value);
    const std::string entry = std::string(key) + "=" + stored + eol;
    auto& lines = ini->lines;
    if (const auto place = find(*ini, section_, key)) {
        if (place->keyLine) {
            // Keep the key's spelling in the file; replace its value.
            const std::string_view line = lines[*place->keyLine];
            const std::string_view spelt = keyLine(line)->key;
            std::string replaced = std::string(spelt) + "=" + stored + eol;
            // The file holds the value as it would be written: nothing to replace, and
            // no flush to disk for it (the program writes settings it only read back,
            // such as the recent files at every opening).
            if (replaced == line) return true;
            lines[*place->keyLine] = std::move(replaced);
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
    // Read back as every read reads it before it replaces the file: what a read would
    // not give back as written (the key not found again, its value changed, a file the
    // reader refuses as too large) is refused, and the old file stays.
    bool written = false;
    try {
        writeFileReadBack(file_, text, [&](const std::filesystem::path& skrevet) {
            const auto back = readIni(skrevet);
            const auto place = back ? find(*back, section_, key) : std::nullopt;
            if (!place || !place->keyLine || unquoted(keyLine(back->lines[*place->keyLine])->value) != value)
                throw std::system_error(EINVAL, std::generic_category());
        });
        written = true;
    } catch (const std::system_error& e) {
        errno = e.code().value() != 0 ? e.code().value() : EIO;
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
    }
    const int savedErrno = errno;
    textCache().forget(file_);
    errno = savedErrno;
    return written;
}

bool Profile::WriteInt(std::string_view key, int value) const {
    return WriteString(key, std::to_string(value));
}

std::filesystem::path Profile::GetPath(std::string_view key, const std::filesystem::path& defaultValue) const {
    if (auto value = readValue(file_, section_, key)) return pathFromProfileText(*value);
    return defaultValue;
}

bool Profile::WritePath(std::string_view key, const std::filesystem::path& path) const {
    return WriteString(key, profilePathText(path));
}

}  // namespace platform
