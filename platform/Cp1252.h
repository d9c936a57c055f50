#pragma once
// Windows-1252 text and Unicode, without Qt (platform/Text.h adds the crossing into
// Qt's strings).
//
// Every byte 0x00-0xFF maps to one code point; the five bytes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control with the same
// number, so any byte string survives a round trip. Code points that have no
// Windows-1252 byte become '?'.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

char32_t cp1252ToUnicode(unsigned char byte);
// '?' when the code point has no Windows-1252 byte.
char unicodeToCp1252(char32_t codePoint);

std::string toUtf8(std::string_view cp1252);
// Malformed UTF-8 sequences become '?'.
std::string fromUtf8(std::string_view utf8);
// The Windows-1252 text of UTF-8 bytes (a path's name) where that text holds every
// character of them, so that it turns back into the same bytes; none where one has
// no Windows-1252 byte or the bytes are no UTF-8. Whether a path can be kept as
// Windows-1252 text is asked here and nowhere else.
std::optional<std::string> exactFromUtf8(std::string_view utf8);

// One UTF-8 character beyond ASCII at `p`, of the `avail` bytes there: its length in
// bytes with its code point in `cp`, or 0 when the bytes are no such character (an
// ASCII byte, a stray continuation byte, a sequence cut short, an overlong form, a
// surrogate or a code point beyond Unicode).
std::size_t decodeUtf8Char(const unsigned char* p, std::size_t avail, char32_t& cp);

// Whether bytes of a file that does not say its character set read as UTF-8: every
// byte beyond ASCII is part of a whole UTF-8 character, and there is one at least.
// Text in the 8-bit sets hardly ever does: their letters Æ, Ø and Å are
// UTF-8 lead bytes that want a continuation byte after them.
bool readsAsUtf8(std::string_view bytes);

}  // namespace platform
