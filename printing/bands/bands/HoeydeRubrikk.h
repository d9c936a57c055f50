#pragma once
// The height bands: at every written station a 10 mm height line and the height as
// a text reading upwards beside it. The stations are the start of the construction
// extent, every multiple of the distance in the band and the end of the extent.
//
// HoeydeRubrikk ("H\xD8RB" 3) holds the pen, the font and the distance;
// TerrengHoeydeRubrikk ("THRB" 1, band 6) writes the terrain height along the
// centre line, KonstruksjonHoeydeRubrikk ("SHRB" 1, band 7) the design height
// within the construction extent.

#include "core/persistent/ClassDeclaration.h"
#include "printing/bands/base/Rubrikk.h"

class HoeydeRubrikk : public Rubrikk {
public:
    TAVO_PERSISTENT_CLONE_BY_HAND(Persistent::tags::HOERB, 3)

    HoeydeRubrikk(int id = 0, Parsell* parsell = nullptr);

    void TegnInnhold(platform::DC& dc, const platform::Rect& r, double startstasjon,
                     const XYMaalestokk& maalestokk) override;
    int GiHoeyde(int, int) const override { return 100; }

    // The height line and text of one station; nothing where the text is empty.
    virtual void TegnHoeyde(TWorldDC& w, double stasjon, bool skrivTekst, bool foerStreken);
    // The height text at a station; empty where the band has no height.
    virtual std::string GiHoeydetekst(double stasjon) const;

    Penn hoeydepenn;
    Skrift skrift;
    double avstand = 10.0;

protected:
    void SkrivHoeyde(Persistent::TOStream& out) const;
    void LesHoeyde(Persistent::TIStream& in);
    // A height with the decimals of the height format, fixed.
    static std::string FormaterHoeyde(double h);
};

class TerrengHoeydeRubrikk : public HoeydeRubrikk {
public:
    TAVO_PERSISTENT(Persistent::tags::THRB, 1)

    TerrengHoeydeRubrikk(int id = 0, Parsell* parsell = nullptr) : HoeydeRubrikk(id, parsell) {}

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override { LesHelt(*this, in); }
    std::string GiTittel() const override;
    std::string GiHoeydetekst(double stasjon) const override;

    void LesObjekt(Persistent::TIStream& in);
};

class KonstruksjonHoeydeRubrikk : public HoeydeRubrikk {
public:
    TAVO_PERSISTENT(Persistent::tags::SHRB, 1)

    KonstruksjonHoeydeRubrikk(int id = 0, Parsell* parsell = nullptr) : HoeydeRubrikk(id, parsell) {}

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override { LesHelt(*this, in); }
    std::string GiTittel() const override;
    std::string GiHoeydetekst(double stasjon) const override;

    void LesObjekt(Persistent::TIStream& in);
};
