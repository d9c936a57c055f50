/*
 * Serves the program's texts from string files embedded in it. The first lookup parses them all
 * into one map per language, which later lookups only read. Lines that are empty, start with '#',
 * lack a tab or have a malformed id are skipped silently. The current language belongs to the
 * single StringTable instance and only selects the map, so changing it parses nothing again.
 */
#include "platform/StringTable.h"

#include "platform/StringData.h"
#include "platform/Cp1252.h"

#include <charconv>
#include <map>
#include <string_view>

namespace platform {
namespace {

struct Tables {
    std::map<int, std::map<unsigned, std::string>> byLanguage;
    std::string duplicates;
};

// A backslash before any other character yields that character, which is how a doubled one becomes
// single. A lone backslash at the end of the text is kept.
std::string unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char e = s[++i];
            if (e == 'n') out += '\n';
            else if (e == 't') out += '\t';
            else if (e == 'r') out += '\r';
            else out += e;
        } else {
            out += s[i];
        }
    }
    return out;
}

const Tables& tables() {
    static const Tables t = [] {
        Tables result;
        // The array ends at the entry whose language is 0.
        for (const EmbeddedStringFile* f = kEmbeddedStringFiles; f->language != 0; ++f) {
            std::string_view all(reinterpret_cast<const char*>(f->bytes), f->size);
            // Files of the same language share one map, so an id repeated across them counts as a
            // duplicate too.
            auto& table = result.byLanguage[f->language];
            std::size_t pos = 0;
            while (pos < all.size()) {
                std::size_t end = all.find('\n', pos);
                if (end == std::string_view::npos) end = all.size();
                std::string_view line = all.substr(pos, end - pos);
                pos = end + 1;
                if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
                if (line.empty() || line.front() == '#') continue;
                const std::size_t tab = line.find('\t');
                if (tab == std::string_view::npos) continue;
                unsigned id = 0;
                const auto [p, ec] = std::from_chars(line.data(), line.data() + tab, id);
                // The number must fill everything before the tab: "12a" stops at the 'a' and the
                // line is skipped.
                if (ec != std::errc() || p != line.data() + tab) continue;
                std::string text = fromUtf8(unescape(line.substr(tab + 1)));
                // emplace leaves an existing entry alone, so the first text of an id wins and the
                // later one is only reported.
                if (!table.emplace(id, std::move(text)).second) {
                    result.duplicates += std::string(f->name) + ": " + std::to_string(id) + "\n";
                }
            }
        }
        return result;
    }();
    return t;
}

}  // namespace

StringTable::StringTable() = default;

StringTable& StringTable::instance() {
    static StringTable table;
    return table;
}

std::optional<std::string> StringTable::find(unsigned id, int language) const {
    const auto& all = tables().byLanguage;
    auto lookup = [&](int lang) -> std::optional<std::string> {
        auto t = all.find(lang);
        if (t == all.end()) return std::nullopt;
        auto s = t->second.find(id);
        if (s == t->second.end()) return std::nullopt;
        return s->second;
    };
    if (auto s = lookup(language)) return s;
    // The fallback goes one way and one step; a text missing in Norwegian or English is simply not
    // found.
    if (language == kFaroese) return lookup(kNorwegian);
    return std::nullopt;
}

std::optional<std::string> StringTable::find(unsigned id) const { return find(id, language_); }

std::string StringTable::duplicates() const { return tables().duplicates; }

}  // namespace platform
