// Fuzzes the readers of the typical section: the ".npd" import (today's parameter
// set and the old layout that begins with the document of version 0 or 1) and the
// document's own stored form of every version, then asks the queries and the
// clean-ups of whatever was read. The first byte chooses the reader. Damage must end
// in an exception, never in a crash, a hang or a huge allocation.
#include "core/numformat/TallFormat.h"
#include "core/psl/TIStream_PSL.h"
#include "core/registration/CoreRegistration.h"
#include "typical_section/model/Normalprofil.h"
#include "typical_section/model/NormalprofilParameter.h"
#include "typical_section/registration/TypicalSectionRegistration.h"
#include "fuzz/fuzz_common.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

using tavo::fuzz::Try;

bool setUp() {
    Persistent::StartUp({RegisterCoreClasses, RegisterVariableClasses, RegisterTypicalSectionClasses});
    return true;
}

void Exercise(Normalprofil& doc) {
    for (int id = 0; id < kAntallVegParametre; ++id) {
        for (int side = 0; side <= 1; ++side) {
            Try([&] { doc.GiParameterVerdi(id, side, 12.5); });
        }
    }
    Try([&] { doc.GiParameterpunkter(kAlleVegParametre, 0); });
    Try([&] { doc.HarUtstrekning(); });
    Try([&] { doc.FjernOverfloedigeVariasjoner(); });
    Try([&] { doc.SamleFasteVerdier(50); });
    Try([&] { doc.FjernAlleVariasjoner(25); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = setUp();
    (void)ready;
    if (size < 1) return 0;
    const int choice = data[0] % 2;
    std::istringstream source(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    Normalprofil doc;
    if (choice == 0) {
        Try([&] { doc.Importer(source); });
    } else {
        Try([&] {
            PSL::TIStream_PSL in(source);
            doc.Read(in);
        });
    }
    Exercise(doc);
    return 0;
}
