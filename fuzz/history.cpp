// Fuzzes the reading of command-history files ("CHST") and the replay of what was
// read: table commands on a small sorted table and a table of pointers, with a
// reference register that names both. Damaged histories and commands that name
// missing tables, positions outside them or unreadable elements must end in an
// exception (or a refused command), never in a crash, a hang or a huge allocation.
#include "core/action/History.h"
#include "core/persistent/Persistent.h"
#include "core/psl/TIStream_PSL.h"
#include "core/registration/CoreRegistration.h"
#include "core/services/ReferanseRegister.h"
#include "core/tables/TDTabellDoc.h"
#include "core/tables/TITabellDoc.h"
#include "core/tables/TabellHandling.h"
#include "platform/Document.h"
#include "tests/core/tables/TableCommandSupport.h"

#include <cstddef>
#include <cstdint>
#include <sstream>

namespace {

using namespace tabletest;

bool Setup() {
    StartUpCore();
    RegisterTableCommands();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = Setup();
    (void)ready;
    static DefaultSkaper<Punkt> creator;
    platform::Document project;
    TDSTabellDocT<Punkt> sorted(&project, 100);
    TITabellDocT<Punkt> pointers(&project, 110, 0, &creator, true);
    for (int i = 0; i < 4; ++i) {
        auto a = std::make_unique<Punkt>(Punkt{i * 10.0, 1.0});
        auto b = std::make_unique<Punkt>(Punkt{i * 10.0, 2.0});
        unsigned at = static_cast<unsigned>(i);
        sorted.Tilfoey(a, at);
        pointers.Tilfoey(b, at);
    }
    ReferanseRegister registry;
    registry.Registrer(&sorted, "TABELL sortert");
    registry.Registrer(&pointers, "TABELL pekere");
    PersistentReference::ScopedMaster installed(registry);

    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream source(text);
    PSL::TIStream_PSL in(source);
    Action::History history;
    try {
        in >> history;
    } catch (const std::exception&) {
        return 0;
    }
    // Replay as opening a history file does, then walk back and forth.
    try {
        for (std::size_t i = 0; i < history.Position(); ++i) history.At(i).Do();
    } catch (const std::exception&) {
    }
    try {
        history.Undo(static_cast<unsigned>(history.Size()));
    } catch (const std::exception&) {
    }
    try {
        history.Redo(static_cast<unsigned>(history.Size()));
    } catch (const std::exception&) {
    }
    for (std::size_t i = 0; i < history.Size(); ++i) (void)history.At(i).Description();
    return 0;
}
