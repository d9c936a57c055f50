/*
 * Compares culverts and moves them to and from their stored form, five values in an order that
 * Write and Read must share. Read fills a fresh object and assigns it after the record has ended,
 * so a throw on the way changes nothing.
 */
#include "pipes/culverts/Stikkrenne.h"

#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "core/psl/RoadRange.h"

#include <cmath>

// Exact on doubles: a difference in the last bit counts, and a NaN field makes a culvert unequal
// to itself.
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
    using Q = PSL::RoadQuantity;
    Stikkrenne lest;
    lest.profilnummer_ = PSL::ReadRoadValue(in, Q::Station, PSL::RoadValueRole::RowKey);
    lest.hoeydeInn_ = PSL::ReadRoadValue(in, Q::Height, PSL::RoadValueRole::Alone);
    lest.lengde_ = PSL::ReadRoadValue(in, Q::Length, PSL::RoadValueRole::Alone);
    lest.dimensjon_ = PSL::ReadRoadWhole(in, Q::PipeDimension, PSL::RoadValueRole::Alone);
    // The record holds the ratio; the factor relates it to per mille, so 0.025 counts as 25.
    if (versjon >= 2) lest.fall_ = PSL::ReadRoadValueIn(in, Q::PerMille, kPromillePerFall, PSL::RoadValueRole::Alone);
    in.EndObject(header);
    *this = lest;
}
