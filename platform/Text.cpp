/*
 * Converts text between Windows-1252 and Qt strings, and finds typed characters the code page
 * cannot hold. The line variants add only the handling of line ends around the plain conversions.
 */
#include "platform/Text.h"
#include "platform/TypedText.h"

#include <QList>

#include <cstdio>

namespace platform {

QString toQt(std::string_view cp1252) {
    QString s;
    s.reserve(static_cast<qsizetype>(cp1252.size()));
    for (const unsigned char c : cp1252) {
        if (c == 0x81) {
            // A mark of a letter Windows-1252 lacks (shownText) may stand here.
            const std::u32string letters = shownLetters(cp1252);
            // The whole text is converted anew from its start, so what s has gathered so far is
            // dropped.
            return QString::fromUcs4(letters.data(), static_cast<qsizetype>(letters.size()));
        }
        s.append(QChar(static_cast<char16_t>(cp1252ToUnicode(c))));
    }
    return s;
}

std::string fromQt(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    // Whole code points, not UTF-16 halves, so a character such as U+1F600 becomes one '?' and not
    // two.
    const auto ucs4 = text.toUcs4();
    for (char32_t cp : ucs4) out += unicodeToCp1252(cp);
    return out;
}

bool hasCp1252Byte(char32_t cp) { return cp == U'?' || unicodeToCp1252(cp) != '?'; }

std::string codePointName(char32_t cp) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
    return buffer;
}

std::optional<OutsideCharacter> firstOutsideCp1252(const QString& text) {
    std::size_t place = 0;
    for (char32_t cp : text.toUcs4()) {
        ++place;
        if (!hasCp1252Byte(cp)) return OutsideCharacter{cp, place};
    }
    return std::nullopt;
}

QString toQtLines(std::string_view cp1252) {
    std::string s;
    s.reserve(cp1252.size());
    for (std::size_t i = 0; i < cp1252.size(); ++i)
        if (!(cp1252[i] == '\r' && i + 1 < cp1252.size() && cp1252[i + 1] == '\n')) s += cp1252[i];
    return toQt(s);
}

std::string fromQtLines(const QString& text) {
    const std::string s = fromQt(text);
    std::string ut;
    ut.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The test for i == 0 comes first because a leading line feed has no character before it.
        if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) ut += '\r';
        ut += s[i];
    }
    return ut;
}

}  // namespace platform
