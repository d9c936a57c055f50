/*
 * Keeps the one process-wide reference implementation; installing another hands back the previous
 * pointer, which ScopedMaster needs to restore it.
 */
#include "core/persistent/PersistentReference.h"

namespace PersistentReference {

namespace {
Master<std::string>* gMaster = nullptr;
}

Object::~Object() = default;

Master<std::string>* GiMaster() { return gMaster; }

Master<std::string>* InstallMaster(Master<std::string>* master) {
    Master<std::string>* previous = gMaster;
    gMaster = master;
    return previous;
}

}  // namespace PersistentReference
