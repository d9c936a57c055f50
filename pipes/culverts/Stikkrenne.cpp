#include "pipes/culverts/Stikkrenne.h"

#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"

#include <cmath>

bool Stikkrenne::operator==(const Stikkrenne& o) const {
    return profilnummer_ == o.profilnummer_ && hoeydeInn_ == o.hoeydeInn_ && lengde_ == o.lengde_ &&
           dimensjon_ == o.dimensjon_ && fall_ == o.fall_;
}

void Stikkrenne::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    out << profilnummer_ << hoeydeInn_ << lengde_ << dimensjon_ << fall_;
    out.EndObject(header);
}

void Stikkrenne::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int versjon = in.ReadHeader(header);
    Stikkrenne lest;
    in >> lest.profilnummer_ >> lest.hoeydeInn_ >> lest.lengde_ >> lest.dimensjon_;
    if (versjon >= 2) in >> lest.fall_;
    if (!std::isfinite(lest.profilnummer_)) in.ThrowInputError();
    in.EndObject(header);
    *this = lest;
}
