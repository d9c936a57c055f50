/*
 * Fills the marks in one pass from left to right, each search starting behind the value just
 * inserted.
 */
#include "toolkit/util/Placeholders.h"

namespace tkl {

std::string FillPlaceholders(std::string text, std::initializer_list<std::string> values) {
    std::size_t from = 0;
    for (const std::string& value : values) {
        const std::size_t at = text.find("%s", from);
        if (at == std::string::npos) break;
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

}  // namespace tkl
