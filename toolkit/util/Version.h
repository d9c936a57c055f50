#pragma once
// What the Windows version resource held: product name and version, fixed at build time.

namespace tkl {

const char* ProductName();     // "Tavo Oxa"
const char* ProductVersion();  // "4.12.0"

}  // namespace tkl
