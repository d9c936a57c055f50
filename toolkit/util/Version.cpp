#include "toolkit/util/Version.h"

namespace tkl {

const char* ProductName() { return "Tavo Oxa"; }
const char* ProductVersion() { return TAVO_VERSION; }
const char* FileVersion() { return TAVO_VERSION ".0"; }
// A release build: the pre-release and patched flags are valid and clear.
unsigned FileFlagsMask() { return VS_FF_DEBUG | VS_FF_PRERELEASE | VS_FF_PATCHED; }
unsigned FileFlags() { return 0; }
const char* LegalCopyright() { return "Copyright © Tavo-utviklerne. Alle rettigheter forbeholdt."; }
const char* SpecialBuild() { return ""; }

}  // namespace tkl
