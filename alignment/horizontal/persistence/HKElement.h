#pragma once
// The element record of alignments stored in document version 1 ("ELEM"): stations,
// points and both radii and the clothoid parameter of every element, whatever its
// kind. Only read, and turned into an element of the kind its radii give
// (hkurv::makeElement).

#include "alignment/horizontal/elements/Element.h"
#include "core/persistent/ClassDeclaration.h"

#include <memory>

class HKElement : public Persistent::Class {
public:
    double fra = 0.0;
    double til = 0.0;
    hkurv::Point start{0, 0};
    hkurv::Point slutt{0, 0};
    double r1 = 0.0;
    double r2 = 0.0;
    double a = 0.0;

    TAVO_PERSISTENT(Persistent::tags::ELEM, 2)
    void Write(Persistent::TOStream& out) const override;
    // Version 1 has no clothoid parameter (0).
    void Read(Persistent::TIStream& in) override;
};
