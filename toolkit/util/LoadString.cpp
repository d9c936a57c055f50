#include "toolkit/util/LoadString.h"

#include "platform/StringTable.h"
#include "toolkit/help/SystemError.h"

#include <cerrno>

namespace tkl {

std::string LoadStringA(int id, ModuleHandle /*module*/) {
    // String ids are 16-bit values; anything else names no string.
    if (id >= 0 && id <= 0xFFFF) {
        if (auto text = platform::StringTable::instance().find(static_cast<unsigned>(id)))
            return std::move(*text);
    }
    errno = ENOMSG;
    throw LastError();
}

std::string LoadStringOrEmpty(int id) {
    if (id == 0) return {};
    return LoadStringA(id);
}

}  // namespace tkl
