// libFuzzer target: damaged GISLINE application files (".gla"): the recorded path
// is read and every attribute rewritten; the rewrite holds exactly the replacement
// where the attributes were and reads back as the new path.
#include "project/gisline/Gisline.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string tekst(reinterpret_cast<const char*>(data), size);
    bool har = true;
    try {
        gisline::FinnProgramsti(tekst);
    } catch (const gisline::Feil&) {
        har = false;
    }
    const std::string sti = "C:\\$1\\$&\\tavo.exe";
    bool funnet = false;
    const std::string ny = gisline::ErstattProgramsti(tekst, sti, &funnet);
    if (funnet != har) __builtin_trap();
    if (!funnet && ny != tekst) __builtin_trap();
    if (funnet && gisline::FinnProgramsti(ny) != sti) __builtin_trap();
    // Growth is bounded by the replacements.
    if (ny.size() > tekst.size() + (tekst.size() / 10 + 1) * sti.size()) __builtin_trap();
    return 0;
}
