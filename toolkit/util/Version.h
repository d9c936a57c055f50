#pragma once
// What the Windows version resource held: product name and version, fixed at build
// time, with the file version and the fixed file flags the page stamp reads.

namespace tkl {

// Flags of the fixed file information.
constexpr unsigned VS_FF_DEBUG = 0x1;
constexpr unsigned VS_FF_PRERELEASE = 0x2;
constexpr unsigned VS_FF_PATCHED = 0x4;
constexpr unsigned VS_FF_PRIVATEBUILD = 0x8;
constexpr unsigned VS_FF_SPECIALBUILD = 0x20;

const char* ProductName();     // "Tavo Oxa"
const char* ProductVersion();  // "4.12.0"
const char* FileVersion();     // "4.12.0.0"
// Which flags are valid, and which of those are set.
unsigned FileFlagsMask();
unsigned FileFlags();
// The legal notice, and the text of a special build (empty for an ordinary one).
const char* LegalCopyright();
const char* SpecialBuild();

}  // namespace tkl
