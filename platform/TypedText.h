#pragma once
// Text a user typed, on its way from Qt into the model (platform/Text.h): fromQt keeps
// '?' for a character Windows-1252 has no byte for, so a typed text is checked first
// and refused in words where it was typed, never changed on its way in.

#include <QString>

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// Whether the code point has a Windows-1252 byte (so that fromQt keeps it).
bool hasCp1252Byte(char32_t codePoint);
// How a message names a character: "U+1F600".
std::string codePointName(char32_t codePoint);

// A character of the text that Windows-1252 cannot hold, and its place (counted in
// characters from 1, as the user sees them); nothing when the text holds none.
struct OutsideCharacter {
    char32_t codePoint;
    std::size_t place;
};
std::optional<OutsideCharacter> firstOutsideCp1252(const QString& text);

}  // namespace platform
