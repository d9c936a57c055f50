#include "cross_section/ui/window/TverrprofilVinduEgenskaper.h"

#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"

namespace {

// The offset as a "VKTR" object of two doubles.
const Persistent::Header& VektorHode() {
    static const Persistent::Header header{"VKTR", 1};
    return header;
}

}  // namespace

void TverrprofilVinduEgenskaper::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    GrafiskVindu::Egenskaper::Write(out);
    out << tegner << hoeydejustering;
    out.BeginObject(VektorHode());
    out << forskyvning.x << forskyvning.y;
    out.EndObject(VektorHode());
    out.EndObject(header);
}

void TverrprofilVinduEgenskaper::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int versjon = in.ReadHeader(header);
    TverrprofilVinduEgenskaper ny;
    ny.GrafiskVindu::Egenskaper::Read(in);
    in >> ny.tegner >> ny.hoeydejustering;
    if (versjon >= 2) {
        in.ReadHeader(VektorHode());
        in >> ny.forskyvning.x >> ny.forskyvning.y;
        in.EndObject(VektorHode());
    }
    in.EndObject(header);
    Tverrprofil* vist = tegner.GiTverrprofil();
    *this = ny;
    tegner.SettTverrprofil(vist);
}

std::vector<GrafiskVindu::Egenskaper::Visningsverdi> TverrprofilVinduEgenskaper::FlereVisningsverdier() const {
    // The view's centre less the reference point: x is an offset as the centre's x
    // is, y a height above the reference point as the centre's y is a height.
    return {{PSL::RoadQuantity::Offset, forskyvning.x}, {PSL::RoadQuantity::Height, forskyvning.y}};
}
