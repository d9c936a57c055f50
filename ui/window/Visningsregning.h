#pragma once
// The arithmetic of a graphic window's view, apart from the widget so that it can
// be checked without one: the valid scales, fitting a world box, the scroll bars
// (range 0 to 1000 over the scroll box), the centre a scroll request asks for,
// the zoom factors of the wheel and of a zoom drag, and moves by whole pixels.
//
// Paper lengths: one paper metre is `faktor` logical units of the window's world
// DC (TWorldDC::Faktor: 10000 in MM_LOMETRIC, 100000 in MM_HIMETRIC), so fitting
// and pixel moves hold in every metric map mode.

#include "core/psl/RoadRange.h"
#include "ui/window/Visning.h"
#include "ui/world/TWorldDC.h"

namespace GrafiskVindu {

// The range of a window's scales (1:100000000000 to 2:1, the window scale kind's):
// far enough out that a fit shows all of any content a project can hold.
constexpr double kMinMaalestokk = PSL::kSmallestWindowScale;
constexpr double kMaksMaalestokk = PSL::kLargestScale;

// Both axes within [kMinMaalestokk, kMaksMaalestokk], bounds included (NaN is not).
bool GyldigMaalestokk(const XYMaalestokk& s);

// What a fit shows of a box: its width times x and its height times y, so a margin
// of 10 % of the width and 25 % of the height on each side.
struct Tilpassingsmargin {
    double x;
    double y;
};
inline constexpr Tilpassingsmargin kTilpassingsmargin{1.2, 1.5};

// The scale that fits box into a client area of bredde x hoeyde paper metres,
// keeping the x to y ratio of naa: 20 % margin in x, 50 % in y (kTilpassingsmargin). An empty box (no
// width and no height) gives naa and leaves *senter alone; otherwise *senter (when
// given) becomes the middle of the box. A fit beyond the valid scales gives the
// nearest valid one (Gyldiggjoer): a box too small for 2:1 is shown at 2:1 round its
// middle, not left where the view was.
XYMaalestokk BeregnTilpassing(const WorldBox& boks, const XYMaalestokk& naa, double bredde, double hoeyde,
                              Punkt* senter);
// The same fit with each axis scaled apart, for a window whose two scales are
// independent (a longitudinal profile: stations across, heights up): the box's
// width fills the width and its height the height, with the same margins. An axis
// the box has no extent in keeps the x to y ratio of naa to the other. An axis whose
// fit lies beyond the valid scales is held at the end it passed.
XYMaalestokk BeregnTilpassingHverAkse(const WorldBox& boks, const XYMaalestokk& naa, double bredde, double hoeyde,
                                      Punkt* senter);
// The valid scale nearest s: both axes moved by one factor where that keeps their
// ratio within the range, else each axis held at the end it passed.
XYMaalestokk Gyldiggjoer(const XYMaalestokk& s);

// One scroll bar: range [minimum, maksimum], page and thumb position.
struct RullefeltInfo {
    int minimum = 0;
    int maksimum = 0;
    int side = 0;
    int posisjon = 0;
    bool operator==(const RullefeltInfo&) const = default;
};
// The horizontal (loddrett false) or vertical bar for the scroll box E, the visible
// box V and the centre c. The vertical bar runs downwards while world y grows up.
RullefeltInfo BeregnRullefelt(bool loddrett, const WorldBox& E, const WorldBox& V, const Punkt& c);

// Scroll codes of the bars, as the window's scroll handling numbers them.
enum Rullekode : int {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
};
// The centre a scroll request asks for (bar 0 horizontal, 1 vertical): thumb
// tracking places it in the scroll box E; lines move 10 % and pages 50 % of the
// visible box V (up and left for codes 0 and 2). Other codes change nothing.
Punkt BeregnRullesenter(const Punkt& senter, int felt, int kode, int posisjon, const WorldBox& E, const WorldBox& V);

// The scale factor of a wheel turn: the fourth root of 2 per notch of 120.
double HjulFaktor(int delta);
// The centre that keeps world point p under the pointer when the scale goes from
// s to nyS.
Punkt HjulSenter(const Punkt& c, const Punkt& p, const XYMaalestokk& s, const XYMaalestokk& nyS);
// The scale factor of a zoom drag by dy pixels (down enlarges, towards at most 2).
double DraZoomFaktor(int dy);
// s times f on both axes.
XYMaalestokk Skaler(const XYMaalestokk& s, double f);

// A centre move d cut to whole pixels: ex and ey are paper metres per pixel
// (negative along an axis whose pixels run against the world), s the scale. piksler
// gets the move in pixels (truncated toward zero); the result is the world move
// that corresponds to them.
Vektor PikselFlytt(const Vektor& d, const XYMaalestokk& s, double ex, double ey, int* pikslerX, int* pikslerY);

// The centre of an animation step t (0.25 to 1).
Punkt Interpoler(const Punkt& a, const Punkt& b, double t);
XYMaalestokk Interpoler(const XYMaalestokk& a, const XYMaalestokk& b, double t);

}  // namespace GrafiskVindu
