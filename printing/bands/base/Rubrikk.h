#pragma once
// Rubrikk: the base of every band of the printed longitudinal profile. A band is
// one row of the sheet: a title cell in the title column at its left and a content
// area whose x axis is the station axis of the profile. The base holds what all
// bands share (owner project, band id, title font, the two background fills, the
// pen and interval of the vertical tick lines), stores that part as "RUBR" 5 and
// draws the backgrounds, the title, the tick lines and the cell borders.
//
// Page units: tenths of a millimetre, y up; a rectangle has top > bottom.
//
// Option bits of the base: 0 content background, 1 own title-cell background,
// 2 tick lines; bits 3 and up belong to the concrete bands.
//
// AvgrensetRubrikk ("AGRB" 2): the base of the bands whose data exist only within
// the typical section's construction extent; it draws the extent lines with a pen
// the sheet lends it.

#include "core/persistent/ClassDeclaration.h"
#include "core/psl/RoadRange.h"
#include "platform/DC.h"
#include "ui/draw/Penn.h"
#include "ui/draw/Tegner.h"
#include "ui/scale/Maalestokk.h"
#include "ui/world/TWorldDC.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Parsell;
class QObject;

// The kind of a band's distances along the road (the interval of its tick lines, the
// distance between the heights a height band writes): metres, never negative. Their
// fields type them in it and their readers hold a file to it.
inline constexpr PSL::RoadQuantity kRubrikkavstand = PSL::RoadQuantity::Length;

class Rubrikk : public Tegner {
public:
    TAVO_PERSISTENT_CLONE_BY_HAND(Persistent::tags::RUBR, 5)
    enum Valg { kBakgrunn = 0, kTittelBakgrunn = 1, kProfilstrek = 2 };

    Rubrikk(int id = 0, Parsell* parsell = nullptr);
    Rubrikk(const Rubrikk&) = default;
    Rubrikk& operator=(const Rubrikk&) = default;
    ~Rubrikk() override = default;

    // The whole band: the title cell (for a positive title width) and the content.
    virtual void Tegn(platform::DC& dc, const platform::Rect& r, double startstasjon, const XYMaalestokk& maalestokk,
                      int tittelbredde);
    virtual void TegnInnhold(platform::DC& dc, const platform::Rect& r, double startstasjon,
                             const XYMaalestokk& maalestokk);
    virtual void TegnTittelfelt(platform::DC& dc, const platform::Rect& r);
    virtual void TegnRamme(platform::DC& dc, const platform::Rect& r, int tittelbredde, const Penn& penn,
                           bool lukkBunn);
    virtual bool HarInnhold() const { return true; }
    virtual int GiId() const { return id_; }
    virtual std::string GiTittel() const { return {}; }
    virtual int GiHoeyde(int tittelbredde, int tilgjengelig) const;
    // The band's settings, modally (the band services' BandEditor); the dialog's
    // result (1 OK).
    virtual int Rediger(QObject* parent);

    void SettDokument(Parsell* parsell) { parsell_ = parsell; }
    Parsell* GiDokument() const { return parsell_; }
    void SettId(int id) { id_ = id; }

    // The stations of a regular walk from `fra` to `til` with the step: the first
    // is the smallest multiple of the step not below `fra`, the last not above
    // `til`. A step that is 0, negative or no number, or a walk of more than
    // kMaksStasjoner stations, gives none.
    static constexpr std::size_t kMaksStasjoner = 100000;
    static std::vector<double> Stasjoner(double fra, double til, double steg);

    // A world surface with the scales whose world point (wx, wy) lies on the
    // device point p.
    static void SettOrigo(TWorldDC& w, platform::Point p, double wx, double wy);

    // The label font of the bands: "Arial", the height, black, weight 400.
    static Skrift Standardskrift(int hoeyde);

    Skrift tittelskrift;
    Fyll tittelfyll;
    Fyll innholdsfyll;
    Penn strekpenn;
    double strekintervall = 50.0;

protected:
    // The "RUBR" object.
    void Skriv(Persistent::TOStream& out) const;
    void Les(Persistent::TIStream& in);

    // Fills a rectangle without outline.
    static void Fyll_(platform::DC& dc, const platform::Rect& r, const Fyll& fyll);
    // The title in the title font on the baseline y, left in the title column r with
    // half a letter's margin on both sides: a title too wide for the column is drawn
    // smaller, and what still does not fit ends in "...", so that it never runs into
    // the band's cells.
    void TegnTittel(platform::DC& dc, const platform::Rect& r, int y, const std::string& tekst) const;

private:
    Parsell* parsell_ = nullptr;
    int id_ = 0;
};

class AvgrensetRubrikk : public Rubrikk {
public:
    TAVO_PERSISTENT_CLONE_BY_HAND(Persistent::tags::AGRB, 2)

    AvgrensetRubrikk(int id = 0, Parsell* parsell = nullptr) : Rubrikk(id, parsell) {}

    // Base content, then the extent lines.
    void TegnInnhold(platform::DC& dc, const platform::Rect& r, double startstasjon,
                     const XYMaalestokk& maalestokk) override;
    // The extent lines strictly inside the world box, with the lent pen.
    void TegnUtstrekning(TWorldDC& w, const WorldBox& boks) const;

    // The sheet's pen (borrowed; never stored). None: no extent lines.
    void SettUtstrekningspenn(const Penn* penn) { utstrekningspenn_ = penn; }
    const Penn* GiUtstrekningspenn() const { return utstrekningspenn_; }

protected:
    void SkrivAvgrenset(Persistent::TOStream& out) const;
    void LesAvgrenset(Persistent::TIStream& in);
    // The owner's typical section's extent, when it has one (and, asked for, its
    // calculation succeeds).
    bool GiUtstrekning(double& start, double& slutt, bool beregnet) const;

private:
    const Penn* utstrekningspenn_ = nullptr;
};

// The texts of a band's content: each is kept inside the content area (moved in
// from an edge it would reach past) and clear of the texts written before it; a text
// wider than the area, or one that would stand on another, is left out. A short band
// (the last sheet's) so writes fewer texts, never texts on top of each other or past
// its edges.
class Bandtekster {
public:
    // innhold: the band's content area on the page.
    Bandtekster(TWorldDC& w, const platform::Rect& innhold);

    // Writes the text at p in the DC's font and vertical alignment, its horizontal
    // alignment `justering` (TA_LEFT, TA_CENTER or TA_RIGHT) where that keeps it
    // inside; false when it is left out.
    bool Skriv(const TWorldDC::Punkt& p, const std::string& tekst, unsigned justering = platform::TA_CENTER);

private:
    struct Boks {
        int x0, y0, x1, y1;
    };
    TWorldDC& w_;
    int venstre_;
    int hoeyre_;
    std::vector<Boks> tatt_;
};

// Reads a concrete band into a copy of itself and keeps it only when the whole
// object was read.
template <class X>
void LesHelt(X& rubrikk, Persistent::TIStream& in) {
    X ny(rubrikk);
    ny.LesObjekt(in);
    rubrikk = std::move(ny);
}
