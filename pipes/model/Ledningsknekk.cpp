/*
 * Implements one point of a pipe: exact comparison, the heights that computations use, the plan
 * position and the stored form. Flags decide which values count, and several setters raise the
 * flag that belongs to their value. The plan position goes through the owner to the alignment, so
 * a point without an owner falls back on its own station and offset.
 */
#include "pipes/model/Ledningsknekk.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "core/psl/RoadRange.h"
#include "pipes/model/Ledning.h"
#include "pipes/model/Ledninger.h"

#include <cmath>

// The doubles are compared exactly, and values whose flag is off count too, so two points that
// look alike in use can still differ.
bool Ledningsknekk::operator==(const Ledningsknekk& o) const {
    return profilnummer_ == o.profilnummer_ && avstand_ == o.avstand_ &&
           harRoerhoeydeForegaaende_ == o.harRoerhoeydeForegaaende_ &&
           roerhoeydeForegaaende_ == o.roerhoeydeForegaaende_ &&
           harRoerhoeydePaafoelgende_ == o.harRoerhoeydePaafoelgende_ &&
           roerhoeydePaafoelgende_ == o.roerhoeydePaafoelgende_ && kum_ == o.kum_ && nummer_ == o.nummer_ &&
           diameter_ == o.diameter_ && hoeydeTopp_ == o.hoeydeTopp_ && hoeydeBunn_ == o.hoeydeBunn_ &&
           paafoelgendeLedning_ == o.paafoelgendeLedning_ && dimensjon_ == o.dimensjon_ &&
           materiell_ == o.materiell_;
}

// With only the outgoing height given as 12.5, both effective heights are 12.5. With neither
// given, a manhole with its bottom at 10.2 gives 10.2 for both.
double Ledningsknekk::GiRoerhoeydeForegaaende() const {
    if (harRoerhoeydeForegaaende_) return roerhoeydeForegaaende_;
    if (harRoerhoeydePaafoelgende_) return roerhoeydePaafoelgende_;
    if (kum_) return hoeydeBunn_;
    return 0.0;
}

double Ledningsknekk::GiRoerhoeydePaafoelgende() const {
    if (harRoerhoeydePaafoelgende_) return roerhoeydePaafoelgende_;
    if (harRoerhoeydeForegaaende_) return roerhoeydeForegaaende_;
    if (kum_) return hoeydeBunn_;
    return 0.0;
}

tkl::linear_algebra::Point Ledningsknekk::GiPunkt() const {
    const Horisontalkurvatur* kurvatur = eier_ ? eier_->GiHorisontalkurvatur() : nullptr;
    if (kurvatur && kurvatur->GiAntall() > 0) return kurvatur->GiKoordinat(profilnummer_, avstand_);
    return tkl::linear_algebra::Point(avstand_, profilnummer_);
}

void Ledningsknekk::SettRoerhoeydeForegaaende(double hoeyde) {
    roerhoeydeForegaaende_ = hoeyde;
    harRoerhoeydeForegaaende_ = true;
}

void Ledningsknekk::SettRoerhoeydePaafoelgende(double hoeyde) {
    roerhoeydePaafoelgende_ = hoeyde;
    harRoerhoeydePaafoelgende_ = true;
}

void Ledningsknekk::SettHoeydeTopp(double hoeyde) {
    // The flag rises whatever the value, 0 included, so SettKum(false) must come after the manhole
    // setters to have effect.
    hoeydeTopp_ = hoeyde;
    kum_ = true;
}

void Ledningsknekk::SettHoeydeBunn(double hoeyde) {
    hoeydeBunn_ = hoeyde;
    kum_ = true;
}

void Ledningsknekk::SettDiameter(int diameter) {
    diameter_ = diameter;
    kum_ = true;
}

void Ledningsknekk::SettNummer(const std::string& nummer) {
    nummer_ = nummer;
    kum_ = true;
}

void Ledningsknekk::SettDimensjon(int dimensjon) {
    dimensjon_ = dimensjon;
    paafoelgendeLedning_ = true;
}

void Ledningsknekk::SettMateriell(const std::string& materiell) {
    materiell_ = materiell;
    paafoelgendeLedning_ = true;
}

void Ledningsknekk::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    // Read takes the fields in this same order; a change here needs a new version and a branch
    // there.
    out << profilnummer_ << avstand_ << harRoerhoeydeForegaaende_ << roerhoeydeForegaaende_
        << harRoerhoeydePaafoelgende_ << roerhoeydePaafoelgende_ << kum_ << nummer_ << diameter_ << hoeydeTopp_
        << hoeydeBunn_ << paafoelgendeLedning_ << dimensjon_ << materiell_;
    out.EndObject(header);
}

void Ledningsknekk::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int versjon = in.ReadHeader(header);
    // Read into a copy, so that a damaged object leaves this one as it was.
    using Q = PSL::RoadQuantity;
    // Starts with the present owner because the assignment at the end copies the owner too;
    // without it the point would lose its way to the alignment.
    Ledningsknekk lest(eier_);
    lest.profilnummer_ = PSL::ReadRoadValue(in, Q::Station, PSL::RoadValueRole::RowKey);
    // Version 1 has no such field: reading it anyway would take the next flag for the offset and
    // shift everything after it.
    if (versjon >= 2) lest.avstand_ = PSL::ReadRoadValue(in, Q::Offset, PSL::RoadValueRole::Geometry);
    in >> lest.harRoerhoeydeForegaaende_;
    lest.roerhoeydeForegaaende_ = PSL::ReadRoadValue(in, Q::Height, PSL::RoadValueRole::Alone);
    in >> lest.harRoerhoeydePaafoelgende_;
    lest.roerhoeydePaafoelgende_ = PSL::ReadRoadValue(in, Q::Height, PSL::RoadValueRole::Alone);
    in >> lest.kum_ >> lest.nummer_;
    if (versjon >= 2) lest.diameter_ = PSL::ReadRoadWhole(in, Q::PipeDimension, PSL::RoadValueRole::Alone);
    lest.hoeydeTopp_ = PSL::ReadRoadValue(in, Q::Height, PSL::RoadValueRole::Alone);
    lest.hoeydeBunn_ = PSL::ReadRoadValue(in, Q::Height, PSL::RoadValueRole::Alone);
    in >> lest.paafoelgendeLedning_;
    lest.dimensjon_ = PSL::ReadRoadWhole(in, Q::PipeDimension, PSL::RoadValueRole::Alone);
    in >> lest.materiell_;
    // Checked before the assignment, so an object that ends wrongly also changes nothing.
    in.EndObject(header);
    *this = std::move(lest);
}
