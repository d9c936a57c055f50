#pragma once
// PSL text of persistent objects for the ui tests: write one, read one back.

#include "core/persistent/Persistent.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"

#include <sstream>
#include <string>

namespace uitest {

inline std::string PslOf(const Persistent::Class& object) {
    std::ostringstream text;
    PSL::TOStream_PSL out(text);
    out << object;
    return text.str();
}

template <class T>
T ReadPsl(const std::string& psl) {
    std::istringstream text(psl);
    PSL::TIStream_PSL in(text);
    T object;
    in >> object;
    return object;
}

// Reads into an existing object (to see what a reader keeps).
inline void ReadPslInto(Persistent::Class& object, const std::string& psl) {
    std::istringstream text(psl);
    PSL::TIStream_PSL in(text);
    in >> object;
}

}  // namespace uitest
