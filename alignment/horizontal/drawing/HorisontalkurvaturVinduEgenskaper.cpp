/*
 * Gives the window's properties their tag, their writing and reading in the fixed order of base
 * part then drawer, and their cloning through the persistent base type.
 */
#include "alignment/horizontal/drawing/HorisontalkurvaturVinduEgenskaper.h"

#include "core/registration/ClassTags.h"

const std::string& HorisontalkurvaturVinduEgenskaper::StaticTag() {
    static const std::string tag(Persistent::tags::HKES);
    return tag;
}

void HorisontalkurvaturVinduEgenskaper::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    GrafiskVindu::Egenskaper::Write(out);
    out << tegner;
    out.EndObject(header);
}

void HorisontalkurvaturVinduEgenskaper::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    in.ReadHeader(header);
    // Starting from a copy keeps whatever the two reads leave unset, and an exception from either
    // leaves this object untouched.
    HorisontalkurvaturVinduEgenskaper ny(*this);
    ny.GrafiskVindu::Egenskaper::Read(in);
    in >> ny.tegner;
    in.EndObject(header);
    *this = ny;
}

std::unique_ptr<Persistent::Class> HorisontalkurvaturVinduEgenskaper::Clone() const {
    return std::make_unique<HorisontalkurvaturVinduEgenskaper>(*this);
}
