#include "project/state/ProsjektTilstand.h"

#include "core/persistent/Persistent.h"
#include "core/registration/ClassTags.h"

const std::string& ProsjektTilstand::StaticTag() {
    static const std::string tag(Persistent::tags::EKST);
    return tag;
}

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
    arrangement_ = std::move(lest);
}

std::unique_ptr<Persistent::Class> ProsjektTilstand::Clone() const {
    return std::make_unique<ProsjektTilstand>(*this);
}
