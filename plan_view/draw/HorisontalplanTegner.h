#pragma once
// HorisontalplanTegner: draws the horizontal plan of one project into a world
// rectangle, a layer per option bit, in this order: the background map (bit 0), the
// measured cross-sections as lines across the centre line with a mark at each point
// (bit 2), the constructed road (bit 3), the centre line (bit 1) and the pipes
// (bit 4). Bit 5 (culverts in plan) is kept as read and never drawn.
//
// The plan window and the horizontal-plan sheet each hold one and set its project
// before every drawing. A layer whose data is missing or does not compute is left out;
// errors of the member drawers pass to the caller, the layers drawn before staying.
//
// Stored as "HPTG" 6: the Tegner part, the map drawer, the centre-line drawer, the
// construction drawer, the cross-section pen and the pipes drawer. Versions 3 to 5
// are converted; older ones are refused ("Prerelease-format"). Reading is all or
// nothing.

#include "alignment/horizontal/draw/HorisontalkurvaturTegner.h"
#include "core/persistent/ClassDeclaration.h"
#include "ground/map/KartTegner.h"
#include "pipes/draw/LedningerTegner.h"
#include "plan_view/draw/KonstruksjonTegner.h"
#include "ui/draw/Penn.h"
#include "ui/draw/Tegner.h"
#include "ui/world/TWorldDC.h"

#include <optional>
#include <string>

class Parsell;

class HorisontalplanTegner : public Tegner {
public:
    TAVO_PERSISTENT(Persistent::tags::HPTG, 6)

    enum Lag { kKart = 0, kSenterlinje = 1, kTverrprofiler = 2, kKonstruksjon = 3, kLedninger = 4, kStikkrenner = 5 };
    // The half size of a cross-section point mark, in device units.
    static constexpr int kMerke = 8;

    // Bits 0, 1, 3 and 4, new member drawers, the light grey cross-section pen.
    explicit HorisontalplanTegner(Parsell* parsell = nullptr);
    HorisontalplanTegner(const HorisontalplanTegner&) = default;
    HorisontalplanTegner& operator=(const HorisontalplanTegner&) = default;
    ~HorisontalplanTegner() override;

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    void SettParsell(Parsell* parsell) { parsell_ = parsell; }
    Parsell* GiParsell() const { return parsell_; }

    // Draws the switched-on layers over the world rectangle; nothing unless a project
    // is set and open. Where R is only the part of a window drawn again, `helt` is the
    // whole window: the centre line and the pipes, whose labels and leaders reach
    // beyond the points they belong to, are drawn over it, so that a label standing
    // across the edge of the part is drawn in the part as well (the surface clips it),
    // and the labels keep clear of each other as in a drawing of the whole. They are
    // few lines and points, so this costs little beyond R.
    void Tegn(TWorldDC& dc, const WorldBox& R, const WorldBox* helt = nullptr);

    // Marks where the map and the centre line lie (when their layers are on) where
    // either is too small at the scale drawn to be seen: a part that spans less than
    // kMerke device units both ways (a road thousands of kilometres from its map,
    // shown together) gets a circle of kMerke round its middle (the centre line's:
    // its start) and a cross, in its layer's pen, so that a view of all the content
    // never hides a part of it.
    void MerkSmaaDeler(TWorldDC& dc);

    // The centre line's box in the plan; none while it is missing, empty, does not
    // compute, or holds a clothoid (which has no box of points).
    static std::optional<WorldBox> Senterlinjeomfang(Horisontalkurvatur* h);

    // Whether any labels of the plan are on: the centre line's (bit 1 and its label
    // bits 1 or 2), else the pipes' (pipes with points, bit 4 and a category drawer
    // with labels).
    bool HarPaaskrift(Parsell* parsell) const;
    // The labels switch: every label of the plan becomes the opposite of HarPaaskrift
    // (the pipes' only when they are shown and have points).
    void VekslePaaskrift(Parsell* parsell);

    KartTegner& GiKartTegner() { return kart_; }
    const KartTegner& GiKartTegner() const { return kart_; }
    HorisontalkurvaturTegner& GiSenterlinjeTegner() { return senterlinje_; }
    const HorisontalkurvaturTegner& GiSenterlinjeTegner() const { return senterlinje_; }
    KonstruksjonTegner& GiKonstruksjonTegner() { return konstruksjon_; }
    const KonstruksjonTegner& GiKonstruksjonTegner() const { return konstruksjon_; }
    LedningerTegner& GiLedningerTegner() { return ledninger_; }
    const LedningerTegner& GiLedningerTegner() const { return ledninger_; }
    Penn& GiTverrprofilpenn() { return tverrprofilpenn_; }
    const Penn& GiTverrprofilpenn() const { return tverrprofilpenn_; }

private:
    void TegnTverrprofiler(TWorldDC& dc, const WorldBox& R);

    Parsell* parsell_ = nullptr;
    KartTegner kart_;
    HorisontalkurvaturTegner senterlinje_;
    KonstruksjonTegner konstruksjon_;
    LedningerTegner ledninger_;
    Penn tverrprofilpenn_;
};
