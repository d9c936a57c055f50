#pragma once
// Text crosses between the program's Windows-1252 strings and Unicode only here.
//
// Every byte 0x00-0xFF maps to one code point; the five bytes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control with the same
// number, so any byte string survives a round trip. Code points that have no
// Windows-1252 byte become '?'.

#include <QString>

#include <string>
#include <string_view>

namespace platform {

char32_t cp1252ToUnicode(unsigned char byte);
// '?' when the code point has no Windows-1252 byte.
char unicodeToCp1252(char32_t codePoint);

std::string toUtf8(std::string_view cp1252);
// Malformed UTF-8 sequences become '?'.
std::string fromUtf8(std::string_view utf8);

QString toQt(std::string_view cp1252);
std::string fromQt(const QString& text);

// Multi-line text: the program keeps CR LF between lines, a text edit shows line
// feeds. toQtLines drops the CR of each CR LF; fromQtLines puts one before every
// line feed that lacks it.
QString toQtLines(std::string_view cp1252);
std::string fromQtLines(const QString& text);

}  // namespace platform
