#pragma once
// The side shift of old project files ("SIDF"): an object that only exists so that
// such files can still be read. Reading version 1 hands its stored variable (the
// points and, from that variable's version 2 on, a constant) to the side-shift
// variable that owns it; writing stores an empty object of version 2, which reads
// back as nothing.

#include "core/persistent/ClassDeclaration.h"

#include <memory>
#include <string>

class VariabelDoc;

class Sideforskyvning : public Persistent::Class {
public:
    // The registered creator's object has no owner and cannot be read.
    Sideforskyvning() = default;
    explicit Sideforskyvning(VariabelDoc* eier) : eier_(eier) {}

    VariabelDoc* GiEier() const { return eier_; }

    TAVO_PERSISTENT(Persistent::tags::SIDF, 2)
    // The header and its end.
    void Write(Persistent::TOStream& out) const override;
    // Version 1: "SIDF" around an "IVAR" object around a "VARI" object (the text form
    // stores neither of the two inner headers): the owner's points, then (VARI
    // version 2 and later) its constant. "Lesefeil" (std::runtime_error) when the
    // points cannot be read or there is no owner. Version 2: nothing.
    void Read(Persistent::TIStream& in) override;

private:
    VariabelDoc* eier_ = nullptr;
};
