#pragma once
// TWorldDC: the device context drawers draw on in world coordinates (metres of
// terrain, or metres along and up in profiles). It wraps a DC, forwards every
// call to it, and maps world points to that DC's logical units by an origin and
// a scale per axis:
//
//   logical = clamp((world - origo) * maalestokk * k),
//   k = 100000 when the wrapped DC is in MM_HIMETRIC, 10000 otherwise,
//
// so 1 m of paper is 10000 units of 0.1 mm (MM_LOMETRIC) or 100000 of 0.01 mm.
// The map mode is asked at every conversion. No axis is turned: world y grows
// where logical y grows (upwards in the metric modes). clamp: above INT_MAX gives
// INT_MAX, below INT_MIN or NaN gives INT_MIN, anything else is truncated toward
// zero.

#include "platform/DC.h"
#include "toolkit/geometry/LinearAlgebra.h"
#include "ui/scale/Maalestokk.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

// A world area {x0, y0, x1, y1}; x0 <= x1 and y0 <= y1 when it is not empty.
struct WorldBox {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;

    double Width() const { return x1 - x0; }
    double Height() const { return y1 - y0; }
    bool operator==(const WorldBox&) const = default;
};

class TWorldDC : public platform::DC {
public:
    using Punkt = tkl::linear_algebra::Point;
    using Vektor = tkl::linear_algebra::Vector;

    // kilde must outlive the world DC. Scales 0.01, origin (0, 0) until set.
    explicit TWorldDC(platform::DC& kilde) : kilde_(kilde) {}

    platform::DC& Kilde() { return kilde_; }
    const platform::DC& Kilde() const { return kilde_; }

    void SettMaalestokk(const XYMaalestokk& xy) {
        maalestokk.x.verdi = xy.x.verdi;
        maalestokk.y.verdi = xy.y.verdi;
    }

    // k of the conversions for the wrapped DC's present map mode.
    double Faktor() const;

    platform::Point TilEnhet(const Punkt& p) const;
    platform::Point VektorTilEnhet(const Vektor& v) const;
    int LengdeTilEnhetX(double lengde) const;
    int LengdeTilEnhetY(double lengde) const;
    Punkt TilVerden(platform::Point p) const;
    Vektor VektorTilVerden(platform::Point v) const;
    double LengdeTilVerdenX(int n) const;
    double LengdeTilVerdenY(int n) const;
    // {TilVerden(left, bottom), TilVerden(right, top)}: in the y-up modes a
    // rectangle from DPtoLP has top above bottom, so the box comes out ordered.
    WorldBox RektangelTilVerden(const platform::Rect& r) const;

    // Drawing in world coordinates with the selected pen, brush, font and text
    // alignment; each returns whether the DC drew.
    bool Linje(const Punkt& a, const Punkt& b);
    bool Polygon(std::span<const Punkt> punkter);
    bool SkrivTekst(const Punkt& p, std::string_view tekst);

    // ------------------------------------------------------------- labels
    // The escapement (tenths of a degree, counter-clockwise as world y grows
    // upwards) of a label that runs along the world direction `retning` from its
    // point: the direction's own angle, or, where that would read upside down, the
    // angle half a turn round, and then `snudd` is set (the text runs back towards
    // its point). A direction straight up or down reads towards its point; none at
    // all counts as straight up. The plan's labels across the centre line, of its
    // main points and of the pipes' manholes, run so.
    static int Tekstvinkel(const Vektor& retning, bool& snudd);

    // Labels kept apart: a label is written only where its box is clear of the
    // boxes of the labels placed before it on this surface, so the label placed
    // first wins and the drawers place the labels that matter most first. The box
    // is the text's cell (its extent and the selected font's ascent and descent)
    // at the point, placed by the text alignment and turned by the font's
    // escapement, in logical units. A surface starts with none placed.
    struct Etikettboks {
        // Corners in logical units, in turn round the box.
        std::array<tkl::linear_algebra::Point, 4> hjoerner;
    };
    // Writes the label where it is clear and returns whether it did.
    bool SkrivEtikett(platform::Point p, std::string_view tekst);
    bool SkrivEtikett(platform::Point p, std::u16string_view tekst);
    bool SkrivEtikett(const Punkt& p, std::string_view tekst) { return SkrivEtikett(TilEnhet(p), tekst); }
    // The box the text would have at p with the present font and alignment.
    Etikettboks GiEtikettboks(platform::Point p, std::string_view tekst) const;
    // Whether two boxes share more than an edge.
    static bool Overlapper(const Etikettboks& a, const Etikettboks& b);
    const std::vector<Etikettboks>& GiPlasserteEtiketter() const { return etiketter_; }
    // Starts over with none placed: a new page, or labels drawn over the others
    // that are not to give way to them (a preview).
    void GlemEtiketter() {
        etiketter_.clear();
        if (gruppestart_ != kIngenGruppe) gruppestart_ = 0;
    }

    // The texts that one drawer lays out round one point together (a main point's
    // station and radii) are placed as one: while the group lives they give way to
    // the labels placed before it, not to each other.
    class Etikettgruppe {
    public:
        explicit Etikettgruppe(TWorldDC& dc) : dc_(dc), forrige_(dc.gruppestart_) {
            dc.gruppestart_ = dc.etiketter_.size();
        }
        ~Etikettgruppe() {
            dc_.gruppestart_ = forrige_ == kIngenGruppe ? forrige_ : std::min(forrige_, dc_.etiketter_.size());
        }
        Etikettgruppe(const Etikettgruppe&) = delete;
        Etikettgruppe& operator=(const Etikettgruppe&) = delete;

    private:
        TWorldDC& dc_;
        std::size_t forrige_;
    };

    // The clamp of the conversions.
    static int Klem(double v);

    XYMaalestokk maalestokk{0.01, 0.01};
    Punkt origo{0.0, 0.0};

    // ------------------------------------------------ forwarded to the wrapped DC
    int SaveDC() override { return kilde_.SaveDC(); }
    bool RestoreDC(int level) override { return kilde_.RestoreDC(level); }
    int GetDeviceCaps(int index) const override { return kilde_.GetDeviceCaps(index); }
    int SetMapMode(int mode) override { return kilde_.SetMapMode(mode); }
    int GetMapMode() const override { return kilde_.GetMapMode(); }
    platform::Point SetWindowOrg(platform::Point o) override { return kilde_.SetWindowOrg(o); }
    platform::Point GetWindowOrg() const override { return kilde_.GetWindowOrg(); }
    platform::Point SetViewportOrg(platform::Point o) override { return kilde_.SetViewportOrg(o); }
    platform::Point OffsetViewportOrg(platform::Point d) override { return kilde_.OffsetViewportOrg(d); }
    platform::Point GetViewportOrg() const override { return kilde_.GetViewportOrg(); }
    platform::Size GetWindowExt() const override { return kilde_.GetWindowExt(); }
    platform::Size GetViewportExt() const override { return kilde_.GetViewportExt(); }
    void DPtoLP(std::span<platform::Point> p) const override { kilde_.DPtoLP(p); }
    void LPtoDP(std::span<platform::Point> p) const override { kilde_.LPtoDP(p); }
    platform::Pen SelectPen(const platform::Pen& pen) override { return kilde_.SelectPen(pen); }
    platform::Brush SelectBrush(const platform::Brush& b) override { return kilde_.SelectBrush(b); }
    platform::Font SelectFont(const platform::Font& f) override { return kilde_.SelectFont(f); }
    const platform::Pen& GetPen() const override { return kilde_.GetPen(); }
    const platform::Brush& GetBrush() const override { return kilde_.GetBrush(); }
    const platform::Font& GetFont() const override { return kilde_.GetFont(); }
    platform::Colour SetTextColor(platform::Colour c) override { return kilde_.SetTextColor(c); }
    platform::Colour GetTextColor() const override { return kilde_.GetTextColor(); }
    platform::Colour SetBkColor(platform::Colour c) override { return kilde_.SetBkColor(c); }
    platform::Colour GetBkColor() const override { return kilde_.GetBkColor(); }
    int SetBkMode(int mode) override { return kilde_.SetBkMode(mode); }
    int GetBkMode() const override { return kilde_.GetBkMode(); }
    unsigned SetTextAlign(unsigned flags) override { return kilde_.SetTextAlign(flags); }
    unsigned GetTextAlign() const override { return kilde_.GetTextAlign(); }
    int SetROP2(int rop) override { return kilde_.SetROP2(rop); }
    int GetROP2() const override { return kilde_.GetROP2(); }
    int SetPolyFillMode(int mode) override { return kilde_.SetPolyFillMode(mode); }
    int GetPolyFillMode() const override { return kilde_.GetPolyFillMode(); }
    void IntersectClipRect(const platform::Rect& r) override { kilde_.IntersectClipRect(r); }
    void SelectClipRect(const platform::Rect* r) override { kilde_.SelectClipRect(r); }
    platform::Rect GetClipBox() const override { return kilde_.GetClipBox(); }
    platform::Point MoveTo(platform::Point p) override { return kilde_.MoveTo(p); }
    platform::Point GetCurrentPosition() const override { return kilde_.GetCurrentPosition(); }
    bool LineTo(platform::Point p) override { return kilde_.LineTo(p); }
    bool Polyline(std::span<const platform::Point> p) override { return kilde_.Polyline(p); }
    bool Polygon(std::span<const platform::Point> p) override { return kilde_.Polygon(p); }
    bool Rectangle(const platform::Rect& r) override { return kilde_.Rectangle(r); }
    bool Ellipse(const platform::Rect& r) override { return kilde_.Ellipse(r); }
    bool FillRect(const platform::Rect& r, const platform::Brush& b) override { return kilde_.FillRect(r, b); }
    bool PaintRgn(const platform::Region& r) override { return kilde_.PaintRgn(r); }
    bool FrameRgn(const platform::Region& r, const platform::Brush& b, int w, int h) override {
        return kilde_.FrameRgn(r, b, w, h);
    }
    bool TextOut(platform::Point p, std::string_view t) override { return kilde_.TextOut(p, t); }
    bool TextOutW(platform::Point p, std::u16string_view t) override { return kilde_.TextOutW(p, t); }
    platform::Size GetTextExtent(std::string_view t) const override { return kilde_.GetTextExtent(t); }
    platform::TextMetrics GetTextMetrics() const override { return kilde_.GetTextMetrics(); }

private:
    static constexpr std::size_t kIngenGruppe = static_cast<std::size_t>(-1);
    // Places the box unless it covers one placed before (outside the open group).
    bool Plasser(const Etikettboks& boks);

    platform::DC& kilde_;
    std::vector<Etikettboks> etiketter_;
    // The first box of the open group: the boxes from there on are not checked.
    std::size_t gruppestart_ = kIngenGruppe;
};
