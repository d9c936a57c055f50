#pragma once
// LengdeprofilTegner: draws the project's longitudinal profile (x station, y
// elevation): the terrain line along the cross-sections, the two ground-condition
// surfaces (bottom of the mass replacement, top of the rock), the vertical
// alignment, the pipes and the culverts. It owns the drawers of those parts; the
// owner (the profile window's properties, the print band) sets the project just
// before it draws.
//
// Option bits: 0 the vertical alignment, 1 the pipes, 2 the culverts, 3 the
// ground conditions, 4 set by default and not used here. The terrain line has no
// bit: it is drawn whenever the project has one.
//
// Stored as "LPTG" 4: the Tegner part, the terrain drawer, the two surface pens,
// the alignment, pipes and culverts drawers. Versions 1 to 3 are read: before 3
// without the pens, before 4 with four pipe drawers for the standard categories
// in place of the pipes drawer, before 2 without the culverts drawer.

#include "alignment/vertical/draw/VertikalkurvaturTegner.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "core/persistent/ClassDeclaration.h"
#include "cross_section/ui/draw/SkillelinjeTegner.h"
#include "pipes/draw/LedningerTegner.h"
#include "pipes/draw/StikkrenneTegner.h"
#include "ui/draw/Penn.h"
#include "ui/draw/Tegner.h"
#include "ui/world/TWorldDC.h"

#include <string>

class Parsell;

class LengdeprofilTegner : public Tegner {
public:
    TAVO_PERSISTENT(Persistent::tags::LPTG, 4)

    enum Valg { kVertikalkurvatur = 0, kLedninger = 1, kStikkrenner = 2, kGrunnforhold = 3 };
    static constexpr std::uint32_t kStandardAlternativer = 0x1f;
    // The station interval of the alignment when the typical section has no
    // construction extent.
    static constexpr double kUtenUtstrekning = -10000.0;

    explicit LengdeprofilTegner(Parsell* modell = nullptr);
    LengdeprofilTegner(const LengdeprofilTegner& other);
    LengdeprofilTegner& operator=(const LengdeprofilTegner& other);
    ~LengdeprofilTegner() override;

    void Write(Persistent::TOStream& out) const override;
    // Reads into a copy; this drawer changes only when the whole object was read.
    void Read(Persistent::TIStream& in) override;
    std::unique_ptr<LengdeprofilTegner> Klon() const;

    void SettModell(Parsell* modell) { modell_ = modell; }
    Parsell* GiModell() const { return modell_; }

    // Draws the parts in the box R (minimum station, minimum elevation, maximum
    // station, maximum elevation): mass replacement, terrain, rock, alignment,
    // pipes, culverts. A part whose drawing fails ends there; the others are drawn.
    // Where R is only the part of a window drawn again, `helt` is the whole window:
    // the alignment, the pipes and the culverts, whose labels stand beside and above
    // their points, are drawn over it, so that a label standing across the edge of the
    // part is drawn in the part as well (the surface clips it), and the labels keep
    // clear of each other as in a drawing of the whole. They are few lines and points,
    // so this costs little beyond R; the ground lines keep to R.
    void Tegn(TWorldDC& dc, const WorldBox& R, const WorldBox* helt = nullptr);
    // The line along the project of the lower boundary of the layer of the kind
    // (1 mass replacement, 2 soil: the top of the rock), clipped to R; where a
    // cross-section lacks the layer its terrain lies `dybde` below (no point
    // at all for FLT_MAX), and where it has neither the line has a gap.
    void TegnGrunnforhold(TWorldDC& dc, const WorldBox& R, int lagType, double dybde, const Penn& penn);

    // The content box of a profile window from the project's profile extent. An
    // extent without length or height (a new project) or one that is inverted or
    // not finite gives a usable box: stations 0 to 1000 and heights 0 to 100, or
    // the missing side spread round what there is.
    static WorldBox Innholdsomfang(const ProfilOmraade& o);

    SkillelinjeTegner& GiTerrengTegner() { return terrengTegner_; }
    const SkillelinjeTegner& GiTerrengTegner() const { return terrengTegner_; }
    VertikalkurvaturTegner& GiVertikalkurvaturTegner() { return vertikalTegner_; }
    const VertikalkurvaturTegner& GiVertikalkurvaturTegner() const { return vertikalTegner_; }
    LedningerTegner& GiLedningerTegner() { return ledningerTegner_; }
    const LedningerTegner& GiLedningerTegner() const { return ledningerTegner_; }
    StikkrenneTegner& GiStikkrenneTegner() { return stikkrenneTegner_; }
    const StikkrenneTegner& GiStikkrenneTegner() const { return stikkrenneTegner_; }
    void SettVertikalkurvaturTegner(const VertikalkurvaturTegner& t) { vertikalTegner_ = t; }
    void SettLedningerTegner(const LedningerTegner& t) { ledningerTegner_ = t; }
    void SettStikkrenneTegner(const StikkrenneTegner& t) { stikkrenneTegner_ = t; }

    Penn masseutskiftningPenn;
    Penn fjellPenn;

private:
    Parsell* modell_ = nullptr;
    SkillelinjeTegner terrengTegner_;
    VertikalkurvaturTegner vertikalTegner_;
    LedningerTegner ledningerTegner_;
    StikkrenneTegner stikkrenneTegner_;
};
