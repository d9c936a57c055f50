#pragma once
// Control characters in what a text file brings in: no line of a text file holds one
// but the tab (and the carriage return of a line end), so a name or a value with one
// is damage, refused on its line by every reader of outside files rather than kept
// (a NUL cuts a name where it is shown, a line feed breaks the files it is written
// to).

#include <string_view>

namespace tkl {

// Whether the byte is such a control character: below 0x20 and not a tab.
constexpr bool IsControlCharacter(char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; }

// The place of the first control character of `text`, or std::string_view::npos.
constexpr std::size_t FirstControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (IsControlCharacter(text[i])) return i;
    return std::string_view::npos;
}

}  // namespace tkl
