#pragma once
// File paths crossing into Qt and back. A std::filesystem::path holds the file
// system's bytes; Qt takes a path as a QString decoded as QFile::decodeName does
// and gives it back through QFile::encodeName, so a name keeps its bytes both ways.
// (Text to show goes through platform::toQt; a path is not Windows-1252 text.)

#include <QString>

#include <filesystem>

namespace platform {

QString toQtPath(const std::filesystem::path& path);
std::filesystem::path fromQtPath(const QString& path);

}  // namespace platform
