#include "project/state/VindusTilstand.h"

#include "core/persistent/Persistent.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "core/registration/ClassTags.h"

#include <sstream>

const std::string& VindusTilstand::StaticTag() {
    static const std::string tag(Persistent::tags::PMCW);
    return tag;
}

void VindusTilstand::Skriv(Persistent::TOStream& out, const Persistent::Class* grafisk,
                           const Persistent::Class* tverrprofil) const {
    const Persistent::Header header{StaticTag(), kVersjon};
    out.BeginObject(header);
    out << visning << minX << minY << maksX << maksY << venstre << hoeyre << topp << bunn;
    if (grafisk) out << *grafisk;
    if (tverrprofil) out << *tverrprofil;
    out.EndObject(header);
}

void VindusTilstand::Les(Persistent::TIStream& in, Persistent::Class* grafisk, Persistent::Class* tverrprofil) {
    const Persistent::Header header{StaticTag(), kVersjon};
    in.ReadHeader(header);
    VindusTilstand lest;
    in >> lest.visning >> lest.minX >> lest.minY >> lest.maksX >> lest.maksY >> lest.venstre >> lest.hoeyre >>
        lest.topp >> lest.bunn;
    if (grafisk) grafisk->Read(in);
    if (tverrprofil) tverrprofil->Read(in);
    in.EndObject(header);
    *this = lest;
}

std::string VindusTilstand::SomTekst(const Persistent::Class* grafisk, const Persistent::Class* tverrprofil) const {
    std::ostringstream tekst;
    PSL::TOStream_PSL out(tekst);
    Skriv(out, grafisk, tverrprofil);
    return tekst.str();
}

void VindusTilstand::LesTekst(const std::string& tekst, Persistent::Class* grafisk, Persistent::Class* tverrprofil) {
    std::istringstream kilde(tekst);
    PSL::TIStream_PSL in(kilde);
    Les(in, grafisk, tverrprofil);
}
