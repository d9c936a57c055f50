#pragma once
// Windows-1252 text and Unicode, without Qt (platform/Text.h adds the crossing into
// Qt's strings).
//
// Every byte 0x00-0xFF maps to one code point; the five bytes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control with the same
// number, so any byte string survives a round trip. Code points that have no
// Windows-1252 byte become '?'.

#include <string>
#include <string_view>

namespace platform {

char32_t cp1252ToUnicode(unsigned char byte);
// '?' when the code point has no Windows-1252 byte.
char unicodeToCp1252(char32_t codePoint);

std::string toUtf8(std::string_view cp1252);
// Malformed UTF-8 sequences become '?'.
std::string fromUtf8(std::string_view utf8);

}  // namespace platform
