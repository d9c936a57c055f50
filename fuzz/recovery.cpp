// Fuzzes what a start after a crash or a kill reads: the journal's settings file
// "Gjenoppretting.ini", and the window arrangements ("VARR" with the windows'
// "PMCW" texts) that a project or a preset brings back. Damaged input must end in
// nothing read or an exception, never in a crash, a hang or a huge allocation.
#include "app/shell/Krasjdata.h"
#include "core/psl/TIStream_PSL.h"
#include "project/state/VindusTilstand.h"
#include "project/state/Vindusarrangement.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto d = Krasjdata::Les(text)) {
        if (Krasjdata::Les(d->Skriv()) != d) __builtin_trap();
    }
    try {
        std::istringstream source(text);
        PSL::TIStream_PSL in(source);
        Vindusarrangement arrangement;
        arrangement.Read(in);
        for (const auto& vindu : arrangement.Vinduer()) {
            VindusTilstand tilstand;
            try {
                tilstand.LesTekst(vindu.tekst);
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception&) {
    }
    try {
        VindusTilstand tilstand;
        tilstand.LesTekst(text);
    } catch (const std::exception&) {
    }
    return 0;
}
