#pragma once
// The station-bounded bands of the road's own data, all drawn within the typical
// section's construction extent:
//   TverrfallRubrikk ("TFRB" 3, band 8): the crossfall of the left and right
//     carriageway, 1 mm a percent about a centre line, values at the ends and at
//     every change; its title cell has the scale note and the lane legend.
//   BreddeutvidelseRubrikk ("BURB" 2, band 9): the widening of each side as a line
//     4 mm from the centre line where it is positive, values at every change.
//   HorisontalkurvaturRubrikk ("HKRB" 2, band 10): the curvature diagram of the
//     horizontal alignment, "R = " for arcs, "A = " for clothoids.
//   VertikalkurvaturRubrikk ("VKRB" 2, band 11): the tangents with their gradient
//     in per mille and the vertical curves as brackets with "Rv = ".
//   OverbygningRubrikk ("OBRB" 2, band 5): intervals of equal pavement thickness
//     with the total in " cm".

#include "core/persistent/ClassDeclaration.h"
#include "printing/bands/base/Rubrikk.h"

#include <memory>

class Skillelinje;

// The five pens-and-font fields that the crossfall and widening bands share.
class KjoerefeltRubrikk : public AvgrensetRubrikk {
public:
    KjoerefeltRubrikk(int id, Parsell* parsell) : AvgrensetRubrikk(id, parsell) {}

    Penn venstrePenn;
    Penn hoeyrePenn;
    Penn senterPenn;
    Penn symbolPenn;
    Skrift skrift;

protected:
    // Draws the part of the line between x0 and x1 with the pen.
    static void TegnLinje(TWorldDC& w, const Skillelinje& linje, double x0, double x1, const Penn& penn);
};

class TverrfallRubrikk : public KjoerefeltRubrikk {
public:
    TAVO_PERSISTENT(Persistent::tags::TFRB, 3)

    TverrfallRubrikk(int id = 0, Parsell* parsell = nullptr);

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override { LesHelt(*this, in); }

    void TegnInnhold(platform::DC& dc, const platform::Rect& r, double startstasjon,
                     const XYMaalestokk& maalestokk) override;
    void TegnTittelfelt(platform::DC& dc, const platform::Rect& r) override;
    std::string GiTittel() const override;
    int GiHoeyde(int, int) const override { return 150; }

    // The parameter's values on one side, running flat 10 m beyond its ends.
    virtual std::unique_ptr<Skillelinje> LagLinje(int side) const;
    // "3%", "-2.5%": the value in the shortest form of up to six digits.
    static std::string Tekst(double verdi);

    void LesObjekt(Persistent::TIStream& in);

private:
    void TegnTekster(TWorldDC& w, Bandtekster& tekster, int side, double x0, double x1);
    void TegnTekst(TWorldDC& w, Bandtekster& tekster, double t, double v, unsigned justering);
};

class BreddeutvidelseRubrikk : public KjoerefeltRubrikk {
public:
    TAVO_PERSISTENT(Persistent::tags::BURB, 2)

    BreddeutvidelseRubrikk(int id = 0, Parsell* parsell = nullptr);

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override { LesHelt(*this, in); }

    void TegnInnhold(platform::DC& dc, const platform::Rect& r, double startstasjon,
                     const XYMaalestokk& maalestokk) override;
    std::string GiTittel() const override;
    int GiHoeyde(int, int) const override { return 100; }

    // At the level where the side's widening is positive, 0 elsewhere.
    virtual std::unique_ptr<Skillelinje> LagLinje(int side, double nivaa) const;

    void LesObjekt(Persistent::TIStream& in);

private:
    void TegnTekster(TWorldDC& w, Bandtekster& tekster, int side, double fortegn, double x0, double x1);
};

// The pen and font of the two curvature bands.
class KurvaturRubrikk : public AvgrensetRubrikk {
public:
    KurvaturRubrikk(int id, Parsell* parsell);

    Penn kurvepenn;
    Skrift skrift;

protected:
    void SkrivKurvatur(Persistent::TOStream& out) const;
    void LesKurvatur(Persistent::TIStream& in);
    // The world surface about the band's middle and the extent's range [a, b] in
    // the band; false when nothing is to be drawn.
    bool Start(TWorldDC& w, const platform::Rect& r, double x, const XYMaalestokk& maalestokk, double& a,
               double& b) const;
};

class HorisontalkurvaturRubrikk : public KurvaturRubrikk {
public:
    TAVO_PERSISTENT(Persistent::tags::HKRB, 2)

    HorisontalkurvaturRubrikk(int id = 0, Parsell* parsell = nullptr) : KurvaturRubrikk(id, parsell) {}

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override { LesHelt(*this, in); }

    void TegnInnhold(platform::DC& dc, const platform::Rect& r, double startstasjon,
                     const XYMaalestokk& maalestokk) override;
    std::string GiTittel() const override;

    // One element (or part) of the diagram over [a, b]; its text among the band's
    // texts when they are given (else where the element's middle is).
    void TegnElement(TWorldDC& w, double a, double b, double p, double q, double k1, double k2,
                     const std::string& tekst, Bandtekster* tekster = nullptr) const;

    void LesObjekt(Persistent::TIStream& in);
};

class VertikalkurvaturRubrikk : public KurvaturRubrikk {
public:
    TAVO_PERSISTENT(Persistent::tags::VKRB, 2)

    VertikalkurvaturRubrikk(int id = 0, Parsell* parsell = nullptr) : KurvaturRubrikk(id, parsell) {}

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override { LesHelt(*this, in); }

    void TegnInnhold(platform::DC& dc, const platform::Rect& r, double startstasjon,
                     const XYMaalestokk& maalestokk) override;
    std::string GiTittel() const override;
    int GiHoeyde(int, int) const override { return 70; }

    void LesObjekt(Persistent::TIStream& in);
};

class OverbygningRubrikk : public AvgrensetRubrikk {
public:
    TAVO_PERSISTENT(Persistent::tags::OBRB, 2)

    OverbygningRubrikk(int id = 0, Parsell* parsell = nullptr);

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override { LesHelt(*this, in); }

    void TegnInnhold(platform::DC& dc, const platform::Rect& r, double startstasjon,
                     const XYMaalestokk& maalestokk) override;
    std::string GiTittel() const override;

    // "52 cm", "52-60 cm".
    static std::string Tekst(double t1, double t2);

    void LesObjekt(Persistent::TIStream& in);

    Penn intervallpenn;
    Skrift skrift;
};
