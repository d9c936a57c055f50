#pragma once
// A plane vector stored as a small tagged object ("VKTR", version 1: x, y). In the
// PSL form it is one line "x y" without a header line, so it can only be read where
// the reader asks for it (LesVerdi), never through ReadObject.

#include "core/persistent/ClassDeclaration.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "toolkit/geometry/LinearAlgebra.h"

class PersistentVektor : public Persistent::Class, public tkl::linear_algebra::Vector {
public:
    PersistentVektor() = default;
    explicit PersistentVektor(const tkl::linear_algebra::Vector& v) : tkl::linear_algebra::Vector(v) {}

    TAVO_PERSISTENT(Persistent::tags::VKTR, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    static Persistent::TOStream& SkrivVerdi(Persistent::TOStream& out, const tkl::linear_algebra::Vector& v);
    static Persistent::TIStream& LesVerdi(Persistent::TIStream& in, tkl::linear_algebra::Vector& v);
};
