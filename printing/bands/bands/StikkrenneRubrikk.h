#pragma once
// StikkrenneRubrikk ("SRRB" 2, band 13): a 10 mm line at every culvert's station
// with its inlet height left of the line and, reading upwards right of it, "Ø"
// and the dimension and, for a culvert with a length, "L=" with the length and
// the slope in per mille.

#include "core/persistent/ClassDeclaration.h"
#include "printing/bands/base/Rubrikk.h"

class StikkrenneRubrikk : public Rubrikk {
public:
    TAVO_PERSISTENT(Persistent::tags::SRRB, 2)

    StikkrenneRubrikk(int id = 0, Parsell* parsell = nullptr);

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override { LesHelt(*this, in); }

    void TegnInnhold(platform::DC& dc, const platform::Rect& r, double startstasjon,
                     const XYMaalestokk& maalestokk) override;
    bool HarInnhold() const override;
    std::string GiTittel() const override;
    int GiHoeyde(int, int) const override { return 100; }

    void LesObjekt(Persistent::TIStream& in);

    Penn hoeydepenn;
    Skrift skrift;
};
