#pragma once
// Texts of the string tables with "%s" where a part goes.

#include <initializer_list>
#include <string>

namespace tkl {

// The text with each "%s" in turn replaced by the next part; a part is never searched
// for another "%s", and parts beyond the last "%s" are dropped.
inline std::string FillText(std::string text, std::initializer_list<std::string> parts) {
    std::size_t from = 0;
    for (const std::string& part : parts) {
        const std::size_t at = text.find("%s", from);
        if (at == std::string::npos) break;
        text.replace(at, 2, part);
        from = at + part.size();
    }
    return text;
}

}  // namespace tkl
