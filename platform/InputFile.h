#pragma once
// What the readers of outside files check before they open one: that it is a regular
// file (a FIFO would block the open, a device such as /dev/zero never ends) and that
// it is no larger than any real file of its kind. The limits live here, together, so
// that they can be seen and weighed against each other: each is some hundred times
// the largest file of its kind seen in use.

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

namespace maxsize {
inline constexpr std::uintmax_t kMB = std::uintmax_t(1) << 20;
// tavowin.ini: some tens of kB with many recent lists and presets.
inline constexpr std::uintmax_t kSettings = 4 * kMB;
// A layer-definition file (.lagdef): a few kB.
inline constexpr std::uintmax_t kLayerDefinitions = 1 * kMB;
// A report style sheet (.css), read whole into every HTML report: a few kB.
inline constexpr std::uintmax_t kStyleSheet = 1 * kMB;
// A centre line as a 10-tabell, SOSI or DXF file: a few thousand elements, under
// 100 kB (some MB when it comes in a SOSI map extract or a drawing with other features).
inline constexpr std::uintmax_t kCentreLine = 32 * kMB;
// A project file (.psl), plain or gzip: some MB for a long road.
inline constexpr std::uintmax_t kProject = 1024 * kMB;
// A map (DXF, SOSI): tens of MB for a large map.
inline constexpr std::uintmax_t kDrawing = 2048 * kMB;
// The other text imports (vertical alignment, typical section, pipes, cross-section
// data, command histories, presets, contacts): under 1 MB each.
inline constexpr std::uintmax_t kTextImport = 64 * kMB;
// The longest layer name a layer-definition file may give (a DXF layer name holds
// at most 255 characters).
inline constexpr std::size_t kLayerName = 255;
}  // namespace maxsize

// Why the file cannot be read, as a Windows-1252 message naming it; empty when it can
// be opened: a missing file passes, the caller's open reports it as before.
std::string inputFileRefusal(const std::filesystem::path& file, std::uintmax_t limit);
// Throws std::runtime_error with that message.
void checkInputFile(const std::filesystem::path& file, std::uintmax_t limit);

// A file's name as it is shown in a message, a title or a menu: the path in
// Windows-1252 text, a letter it lacks kept as a mark that what shows the text turns
// back into the letter (shownText).
std::string shownPath(const std::filesystem::path& file);

}  // namespace platform
