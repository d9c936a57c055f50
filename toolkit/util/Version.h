#pragma once
// What the Windows version resource held: product name and version, fixed at build
// time, with the file version and the fixed file flags the page stamp reads.

namespace tkl {

// Flags of the fixed file information.
constexpr unsigned VS_FF_DEBUG = 0x1;
constexpr unsigned VS_FF_PRERELEASE = 0x2;
constexpr unsigned VS_FF_PATCHED = 0x4;

const char* ProductName();     // "Tavo Oxa"
const char* ProductVersion();  // "4.12.0"
const char* FileVersion();     // "4.12.0.0"
// Which flags are valid, and which of those are set.
unsigned FileFlagsMask();
unsigned FileFlags();

}  // namespace tkl
