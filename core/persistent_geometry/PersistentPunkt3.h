#pragma once
// A space point stored as a small tagged object ("PKT3", version 1: x, y, z). In the
// PSL form it is one line "x y z" without a header line.

#include "core/persistent/ClassDeclaration.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "toolkit/geometry/LinearAlgebra.h"

class PersistentPunkt3 : public Persistent::Class, public tkl::linear_algebra::Point3 {
public:
    PersistentPunkt3() = default;  // (0, 0, 0)
    explicit PersistentPunkt3(const tkl::linear_algebra::Point3& p) : tkl::linear_algebra::Point3(p) {}

    TAVO_PERSISTENT(Persistent::tags::PKT3, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    static Persistent::TIStream& LesVerdi(Persistent::TIStream& in, tkl::linear_algebra::Point3& p);
};
