#pragma once
// Text crosses between the program's Windows-1252 strings and Unicode only here and
// in platform/Cp1252.h, which holds the part that needs no Qt (for code such as the
// file readers, which run without it).

#include "platform/Cp1252.h"

#include <QString>

#include <string>
#include <string_view>

namespace platform {

// The marks of letters Windows-1252 lacks that shown text holds (shownText) become
// those letters.
QString toQt(std::string_view cp1252);
std::string fromQt(const QString& text);

// Multi-line text: the program keeps CR LF between lines, a text edit shows line
// feeds. toQtLines drops the CR of each CR LF; fromQtLines puts one before every
// line feed that lacks it.
QString toQtLines(std::string_view cp1252);
std::string fromQtLines(const QString& text);

}  // namespace platform
