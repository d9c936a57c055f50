/*
 * Writes the window arrangement as an object nested within the state's own and reads it back the
 * same way.
 */
#include "project/state/ProsjektTilstand.h"

#include "core/persistent/Persistent.h"

void ProsjektTilstand::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    arrangement_.Write(out);
    out.EndObject(header);
}

void ProsjektTilstand::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    Vindusarrangement lest;
    lest.Read(in);
    in.EndObject(header);
    // Replaced last, so a failure anywhere above keeps the arrangement already held.
    arrangement_ = std::move(lest);
}
