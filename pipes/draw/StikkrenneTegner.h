#pragma once
// StikkrenneTegner: draws the culverts in the longitudinal profile (x station,
// y height) as a circle of the culvert's diameter standing on its inlet height,
// stretched by the profile's vertical scale and at least 4 units wide, with the
// label "ø <dimension>" under it while option bit 0 is set (left out where it would
// cover a label already on the surface). The owner sets the culvert table just
// before drawing.
//
// Stored as "SRTG" 2: the Tegner part, the outline pen and the label font.
// Version 1 stored only the font's height (face Arial, black).

#include "core/persistent/ClassDeclaration.h"
#include "ui/draw/Penn.h"
#include "ui/draw/Tegner.h"
#include "ui/world/TWorldDC.h"

#include <string>

class Stikkrenner;

class StikkrenneTegner : public Tegner {
public:
    TAVO_PERSISTENT(Persistent::tags::SRTG, 2)
    enum Valg { kPaaskrift = 0 };

    // Labels on, black width-0 solid pen, Arial 2.5 mm black.
    explicit StikkrenneTegner(Stikkrenner* stikkrenner = nullptr);
    StikkrenneTegner(const StikkrenneTegner&) = default;
    StikkrenneTegner& operator=(const StikkrenneTegner&) = default;
    ~StikkrenneTegner() override = default;

    void Write(Persistent::TOStream& out) const override;
    // Reads into a copy; this drawer changes only when the whole object was read.
    void Read(Persistent::TIStream& in) override;

    // The culverts whose station lies in [R.x0, R.x1].
    virtual void Tegn(TWorldDC& dc, const WorldBox& R) const;
    virtual void SettStikkrenner(Stikkrenner* stikkrenner) { stikkrenner_ = stikkrenner; }
    Stikkrenner* GiStikkrenner() const { return stikkrenner_; }

    // The label of a culvert of that dimension (mm): "ø 600".
    static std::string Paaskrift(int dimensjon);

    Penn penn;
    Skrift skrift;

private:
    Stikkrenner* stikkrenner_ = nullptr;
};
