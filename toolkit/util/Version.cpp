#include "toolkit/util/Version.h"

namespace tkl {

const char* ProductName() { return "Tavo Oxa"; }
const char* ProductVersion() { return TAVO_VERSION; }

}  // namespace tkl
