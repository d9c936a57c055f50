#pragma once
// The program's string tables: user-visible texts by numeric id and language.
//
// The tables are UTF-8 files in resources/strings ("id<TAB>text" lines, '#' starts
// a comment line, "\n", "\t" and "\\" escapes), compiled into the program and handed
// out as Windows-1252. A Faroese text that is missing falls back to Norwegian.

#include <optional>
#include <string>

namespace platform {

enum Language : int {
    kNorwegian = 1044,
    kFaroese = 1080,
    kEnglish = 2057,
};

class StringTable {
public:
    static StringTable& instance();

    // The text of an id in the current language, or nothing when no table has it.
    std::optional<std::string> find(unsigned id) const;
    std::optional<std::string> find(unsigned id, int language) const;

    int language() const { return language_; }
    void setLanguage(int language) { language_ = language; }

    // Ids that appear twice in one language (a build mistake); empty when all is well.
    std::string duplicates() const;

private:
    StringTable();
    int language_ = kNorwegian;
};

}  // namespace platform
