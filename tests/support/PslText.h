#pragma once
// PSL text of persistent objects for tests: write one, read one back in place.

#include "core/persistent/Persistent.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"

#include <sstream>
#include <string>

namespace testsupport {

// The object written with its own Write, as PSL text.
inline std::string PslOf(const Persistent::Class& object) {
    std::ostringstream text;
    PSL::TOStream_PSL out(text);
    object.Write(out);
    return text.str();
}

// Reads PSL text into an existing object with its own Read.
inline void ReadPslInto(Persistent::Class& object, const std::string& psl) {
    std::istringstream text(psl);
    PSL::TIStream_PSL in(text);
    object.Read(in);
}

}  // namespace testsupport
