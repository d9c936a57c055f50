/*
 * Draws a vertical alignment on a world DC in four passes: markers, the line, VPI and radius
 * labels, and gradient labels, each later pass lying over the earlier ones. The line and marker
 * passes have the model compute itself first and draw nothing if that fails. They split the
 * visible stations at the defined interval, while the label passes clip to one range; an option
 * bit decides whether anything appears outside the interval. Options and settings follow a copy,
 * an assignment and the stream, but the model and the interval do not.
 */
#include "alignment/vertical/draw/VertikalkurvaturTegner.h"

#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "core/numformat/TallFormat.h"
#include "toolkit/util/NumberText.h"
#include "platform/DCColours.h"
#include "ui/draw/ValgtPenn.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

using tkl::geometry::Line;
using Pt = tkl::linear_algebra::Point;
using namespace platform;

VertikalkurvaturTegner::Oppsett VertikalkurvaturTegner::Oppsett::StandardOppsett() {
    Oppsett o;
    // The index fixes the use: 0 the line inside the interval, 1 its extrapolation, 2 the VPI
    // circle, 3 the curve-point ticks, 4 the tangents.
    o.penn[0] = Penn(0, RGB(0, 0, 0), 5);
    o.penn[1] = Penn(0, RGB(128, 128, 128), 0);
    o.penn[2] = Penn(0, RGB(0, 0, 0), 0);
    o.penn[3] = Penn(0, RGB(0, 0, 0), 0);
    o.penn[4] = Penn(2, RGB(0, 0, 0), 0);
    o.vinkelpunktTekst = "P = ";
    o.vinkelpunktSkrift = Skrift("Arial", 30, RGB(0, 0, 0), 400, false, false, false);
    o.radiusTekst = "Rv = ";
    o.radiusSkrift = Skrift("Arial", 25, RGB(0, 0, 0), 400, false, false, false);
    o.stigningTekst = "S = ";
    o.stigningSkrift = Skrift("Arial", 30, RGB(0, 0, 0), 400, false, false, false);
    o.tekstfarge = RGB(0, 0, 0);
    return o;
}

// The order of the fields is the stored format, and Les must read them in the same order.
void VertikalkurvaturTegner::Oppsett::Skriv(Persistent::TOStream& out) const {
    for (const Penn& p : penn) out << p;
    out << vinkelpunktTekst << vinkelpunktSkrift << radiusTekst << radiusSkrift << stigningTekst << stigningSkrift;
    out << static_cast<std::int32_t>(tekstfarge.Lagres());
}

void VertikalkurvaturTegner::Oppsett::Les(Persistent::TIStream& in, int versjon) {
    // Everything is read into a copy, so a read that throws halfway leaves these settings as they
    // were.
    Oppsett ny(*this);
    for (Penn& p : ny.penn) in >> p;
    auto lesTekstOgSkrift = [&](std::string& tekst, Skrift& skrift) {
        in >> tekst;
        // Sections below version 3 hold just a height for each font; name and colour are then set
        // here, and the other font properties keep the values they had before the read.
        if (versjon >= 3) {
            in >> skrift;
        } else {
            int hoeyde = 0;
            in >> hoeyde;
            skrift.SettNavn("Arial");
            skrift.SettHoeyde(hoeyde);
            skrift.SettFarge(RGB(0, 0, 0));
        }
    };
    lesTekstOgSkrift(ny.vinkelpunktTekst, ny.vinkelpunktSkrift);
    lesTekstOgSkrift(ny.radiusTekst, ny.radiusSkrift);
    lesTekstOgSkrift(ny.stigningTekst, ny.stigningSkrift);
    std::int32_t farge = 0;
    in >> farge;
    // The colour was written as a signed 32-bit number; the cast back to unsigned restores the
    // same bits.
    ny.tekstfarge = LagretFarge::Lest(static_cast<std::uint32_t>(farge));
    *this = ny;
}

VertikalkurvaturTegner::VertikalkurvaturTegner(Vertikalkurvatur* modell, double fra, double til)
    : Tegner(kStandardAlternativer), modell_(modell), oppsett_(Oppsett::StandardOppsett()) {
    SettIntervall(fra, til);
}

VertikalkurvaturTegner::VertikalkurvaturTegner(const VertikalkurvaturTegner& other)
    : Tegner(other.alternativer), oppsett_(other.oppsett_) {}

// The target keeps its own model and interval. Read depends on this when it assigns its finished
// copy back.
VertikalkurvaturTegner& VertikalkurvaturTegner::operator=(const VertikalkurvaturTegner& other) {
    alternativer = other.alternativer;
    oppsett_ = other.oppsett_;
    return *this;
}

void VertikalkurvaturTegner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Tegner::Write(out);
    oppsett_.Skriv(out);
    out.EndObject(header);
}

void VertikalkurvaturTegner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int versjon = in.ReadHeader(header);
    // The result is assigned only after EndObject has succeeded, so a failed read changes nothing.
    VertikalkurvaturTegner ny(*this);
    ny.Tegner::Read(in);
    ny.oppsett_.Les(in, versjon);
    in.EndObject(header);
    *this = ny;
}

std::unique_ptr<VertikalkurvaturTegner> VertikalkurvaturTegner::Klon() const {
    return std::make_unique<VertikalkurvaturTegner>(*this);
}

// ------------------------------------------------------------------ drawing

int VertikalkurvaturTegner::AntallSteg(double lengde, double krumning, double vertikalMaalestokk) {
    // A chord of horizontal length d on a parabola of second derivative c lies at
    // most c d^2 / 8 off it, vertically; on paper that is times the vertical scale.
    const double c = std::fabs(krumning) * std::fabs(vertikalMaalestokk);
    // The comparisons are negated so that a value that is not a number also ends here. A piece
    // without length or curvature needs no more than the minimum of 2 steps.
    if (!(lengde > 0.0) || !(c > 0.0) || !std::isfinite(c)) return 2;
    // Solves c d^2 / 8 = kKordeAvvik for the chord length d. Four times the curvature therefore
    // halves d and doubles the number of steps.
    const double d = std::sqrt(8.0 * kKordeAvvik / c);
    const double n = std::ceil(lengde / d);
    // Tested before the cast, since converting a double too large for an int is undefined.
    if (!(n < kMaksSteg)) return kMaksSteg;
    return std::max(2, static_cast<int>(n));
}

// Splits a..b at the defined interval and calls f for each piece, the outer ones first so that the
// defined one is drawn last. For 0..100 with the interval 20..60 the calls are (0, 20, false),
// (60, 100, false) and (20, 60, true).
template <class F>
void VertikalkurvaturTegner::DelOpp(double a, double b, F f) const {
    const double fra = intervallFra;
    const double til = intervallTil;
    if (fra > a) {
        const double slutt = std::min(b, fra);
        // Without the extrapolation bit the outer piece is dropped, but a must still move past it.
        if (Bit(kEkstrapolering)) f(a, slutt, false);
        a = slutt;
    }
    if (b > til) {
        const double start = std::max(a, til);
        if (Bit(kEkstrapolering)) f(start, b, false);
        b = start;
    }
    // What is left may have shrunk to a point; one outside the defined range
    // (an interval that lies wholly out of view) is not drawn.
    if (a <= til && b >= fra) f(a, b, true);
}

void VertikalkurvaturTegner::Tegn(TWorldDC& dc, const WorldBox& rect) const {
    TegnMarkering(dc, rect);
    TegnLinje(dc, rect);
    TegnPaaskrift(dc, rect);
    TegnStigning(dc, rect);
}

void VertikalkurvaturTegner::TegnLinje(TWorldDC& dc, const WorldBox& rect) const {
    if (!modell_ || !modell_->Beregn()) return;
    DelOpp(rect.x0, rect.x1, [&](double a, double b, bool innenfor) {
        TegnStrekning(dc, a, b, innenfor ? oppsett_.penn[0] : oppsett_.penn[1]);
    });
}

void VertikalkurvaturTegner::TegnStrekning(TWorldDC& dc, double a, double b, const Penn& penn) const {
    ValgtPenn valgt(dc, penn);
    std::vector<platform::Point> punkter;
    // The two end points and the curve samples make up the whole polyline. Straight stretches need
    // no points of their own, as they appear where the last sample of one curve is joined to the
    // first of the next.
    punkter.push_back(dc.TilEnhet(Pt(a, modell_->GiHoeyde(a))));
    for (unsigned i = 0; i < modell_->GiAntall(); ++i) {
        Vinkelpunkt& vp = modell_->Element(i);
        if (vp.GiKurveslutt().x <= a) continue;
        // Stopping here relies on the VPIs being in station order.
        if (vp.GiKurvestart().x >= b) break;
        LeggTilKurvepunkter(dc, vp, a, b, punkter);
    }
    punkter.push_back(dc.TilEnhet(Pt(b, modell_->GiHoeyde(b))));
    dc.Polyline(punkter);
}

void VertikalkurvaturTegner::LeggTilKurvepunkter(TWorldDC& dc, Vinkelpunkt& vp, double a, double b,
                                                 std::vector<platform::Point>& punkter) const {
    // The first and last VPI have no curve between two tangents and add no point.
    if (!vp.Beregn() || !vp.GiForrige() || !vp.GiNeste()) return;
    const double s0 = std::max(vp.GiKurvestart().x, a);
    const double s1 = std::min(vp.GiKurveslutt().x, b);
    const double lengde = s1 - s0;
    if (lengde > 0.001) {
        // The second derivative of the parabola is one over the radius: 5000 m gives 0.0002 per
        // metre.
        const double krumning = vp.GiRadius() > 0.0 ? 1.0 / vp.GiRadius() : 0.0;
        const int n = AntallSteg(lengde, krumning, dc.maalestokk.y.verdi);
        const double steg = lengde / n;
        // The loop stops short of the end, which is added once below from s1 itself, free of
        // rounding in k * steg. From 100 to 130 in 3 steps it adds 100, 110 and 120, and then 130
        // follows.
        for (int k = 0; k < n; ++k) {
            const double t = s0 + k * steg;
            punkter.push_back(dc.TilEnhet(Pt(t, vp.GiHoeyde(t))));
        }
    }
    punkter.push_back(dc.TilEnhet(Pt(s1, vp.GiHoeyde(s1))));
}

void VertikalkurvaturTegner::TegnMarkering(TWorldDC& dc, const WorldBox& rect) const {
    if (!Bit(kMarkering) || !(Bit(kMarkerVinkelpunkt) || Bit(kMarkerKurvepunkt) || Bit(kMarkerTangent))) return;
    if (!modell_ || !modell_->Beregn()) return;
    DelOpp(rect.x0, rect.x1, [&](double a, double b, bool) { MarkerStrekning(dc, a, b); });
}

void VertikalkurvaturTegner::MarkerStrekning(TWorldDC& dc, double a, double b) const {
    for (unsigned i = 0; i < modell_->GiAntall(); ++i) {
        Vinkelpunkt& vp = modell_->Element(i);
        // Strict comparisons here, unlike in TegnStrekning: a VPI whose curve merely touches the
        // edge of the piece is still marked.
        if (vp.GiKurveslutt().x < a) continue;
        if (vp.GiKurvestart().x > b) break;
        MarkerVinkelpunkt(dc, vp, a, b);
    }
}

void VertikalkurvaturTegner::MarkerVinkelpunkt(TWorldDC& dc, Vinkelpunkt& vp, double a, double b) const {
    // The destructor puts the background mode back however the function is left.
    struct Bakgrunn {
        TWorldDC& dc;
        int forrige;
        ~Bakgrunn() { dc.SetBkMode(forrige); }
    } bakgrunn{dc, dc.SetBkMode(TRANSPARENT)};
    const Pt v = vp.GiPunkt();
    if (vp.GiForrige() && vp.GiNeste() && vp.GiRadius() > 0.0) {
        Pt p0 = vp.GiKurvestart();
        Pt p1 = vp.GiKurveslutt();
        // The tick's half length is fixed on paper and converted to world height, so it keeps its
        // size when the vertical scale changes.
        const double d = dc.LengdeTilVerdenY(paperLengthToLogical(dc, 10));
        ValgtPenn penn(dc, oppsett_.penn[3]);
        const bool strek = Bit(kMarkerKurvepunkt);
        // A curve start outside the piece gets no tick, and p0 slides along the tangent to the
        // edge. With a curve from 100 to 140 and its VPI at 120, a = 110 moves p0 to station 110;
        // a = 130 leaves p0 alone, because the left tangent is then not drawn at all.
        if (a > p0.x) {
            if (a < v.x) p0 = Pt(a, Line::Through(p0, v).Y(a));
        } else if (strek) {
            dc.Linje(Pt(p0.x, p0.y - d), Pt(p0.x, p0.y + d));
        }
        if (b < p1.x) {
            if (b > v.x) p1 = Pt(b, Line::Through(v, p1).Y(b));
        } else if (strek) {
            dc.Linje(Pt(p1.x, p1.y - d), Pt(p1.x, p1.y + d));
        }
        if (Bit(kMarkerTangent)) {
            ValgtPenn tangentpenn(dc, oppsett_.penn[4]);
            if (a < v.x) {
                const Pt slutt = b < v.x ? Pt(b, Line::Through(p0, v).Y(b)) : v;
                dc.Linje(p0, slutt);
            }
            if (b > v.x) {
                // When the piece begins beyond the VPI, the right tangent starts at the edge a, so
                // neither tangent reaches outside a..b.
                const Pt start = a > v.x ? Pt(a, Line::Through(v, p1).Y(a)) : v;
                dc.Linje(start, p1);
            }
        }
    }
    if (Bit(kMarkerVinkelpunkt) && a <= v.x && v.x <= b) {
        ValgtPenn penn(dc, oppsett_.penn[2]);
        // The white fill hides the tangent ends meeting under the circle; the alignment itself is
        // drawn in a later pass and runs across it. The earlier brush is selected again
        // afterwards.
        const Brush forrige = dc.SelectBrush(Brush::solid(RGB(255, 255, 255)));
        const platform::Point p = dc.TilEnhet(v);
        const int r = paperLengthToLogical(dc, 7);
        dc.Ellipse(Rect{p.x - r, p.y - r, p.x + r, p.y + r});
        dc.SelectBrush(forrige);
    }
}

// Gives the label passes their station range. It may come out empty: a view of 70..100 with the
// interval 20..60 gives a = 70 and b = 60, and the loops then draw nothing.
void VertikalkurvaturTegner::Omraade(const WorldBox& rect, double& a, double& b) const {
    a = rect.x0;
    b = rect.x1;
    if (!Bit(kEkstrapolering)) {
        a = std::max(a, intervallFra);
        b = std::min(b, intervallTil);
    }
}

namespace {

// Restores the text alignment and colour of a DC at the end of a label pass.
struct TekstTilstand {
    TWorldDC& dc;
    unsigned justering;
    Colour farge;
    // Reads the old alignment and swaps in the new colour, keeping the colour that SetTextColor
    // returns for the destructor.
    TekstTilstand(TWorldDC& dc, Colour ny) : dc(dc), justering(dc.GetTextAlign()), farge(dc.SetTextColor(ny)) {}
    ~TekstTilstand() {
        dc.SetTextAlign(justering);
        dc.SetTextColor(farge);
    }
};

int Desimaler(unsigned art) { return HentTallFormat(art)->Desimaler; }

}  // namespace

void VertikalkurvaturTegner::TegnPaaskrift(TWorldDC& dc, const WorldBox& rect) const {
    if (!Bit(kPaaskrift) || !(Bit(kPaaskriftVinkelpunkt) || Bit(kPaaskriftRadius))) return;
    if (!modell_) return;
    TekstTilstand tilstand(dc, resolveColour(oppsett_.tekstfarge.Tegnes()));
    double a = 0.0;
    double b = 0.0;
    Omraade(rect, a, b);
    const int u15 = paperLengthToLogical(dc, 15);
    const int u30 = paperLengthToLogical(dc, 30);
    for (unsigned i = 0; i < modell_->GiAntall(); ++i) {
        Vinkelpunkt& vp = modell_->Element(i);
        const double s = vp.x;
        if (s < a) continue;
        if (s > b) break;
        const bool midt = vp.GiForrige() && vp.GiNeste();
        if (Bit(kPaaskriftVinkelpunkt)) {
            std::string tekst = Bit(kLedetekstVinkelpunkt) ? oppsett_.vinkelpunktTekst : std::string();
            tekst += tkl::FormatNumber(s, Desimaler(Profilnummer), true);
            unsigned justering = TA_CENTER | TA_BASELINE;
            int dy = u15;
            if (midt) {
                // The label stands on the VPI's side of the curve: above a crest, which is the
                // default set above, and below a sag.
                if (vp.ErLavbrekk()) {
                    justering = TA_CENTER | TA_TOP;
                    dy = -u15;
                }
            } else if (!vp.GiForrige()) {
                // The text ends at the first VPI and lies clear of the tangent's extension to the
                // left. With g = 0.02 the extension falls away to the left, so the label goes
                // above; with a falling tangent it goes below. A lone VPI takes this branch too.
                const double g = vp.GiStigning();
                justering = g >= 0 ? TA_RIGHT | TA_BASELINE : TA_RIGHT | TA_TOP;
                dy = g >= 0 ? u15 : -u15;
            } else {
                // The mirror image for the last VPI: the extension runs to the right, so a falling
                // tangent puts the label above and a rising or level one below.
                const double g = vp.GiStigning();
                justering = g < 0 ? TA_LEFT | TA_BASELINE : TA_LEFT | TA_TOP;
                dy = g < 0 ? u15 : -u15;
            }
            platform::Point p = dc.TilEnhet(vp.GiPunkt());
            // Added after the conversion to device units, so the gap is a paper distance that does
            // not depend on the world scale.
            p.y += dy;
            ValgtSkrift skrift(dc, oppsett_.vinkelpunktSkrift, 0, TRANSPARENT);
            dc.SetTextAlign(justering);
            dc.SkrivEtikett(p, tekst);
        }
        if (Bit(kPaaskriftRadius) && midt) {
            std::string tekst = Bit(kLedetekstRadius) ? oppsett_.radiusTekst : std::string();
            tekst += tkl::FormatNumber(vp.GiRadius(), Desimaler(RadiusVertikal), false);
            const bool lavbrekk = vp.ErLavbrekk();
            // Anchored on the curve at the VPI's station, not on the VPI, and offset to the
            // opposite side from the VPI label so that the two do not collide.
            platform::Point p = dc.TilEnhet(Pt(s, modell_->GiHoeyde(s)));
            p.y += lavbrekk ? u30 : -u30;
            ValgtSkrift skrift(dc, oppsett_.radiusSkrift, 0, TRANSPARENT);
            dc.SetTextAlign(lavbrekk ? TA_CENTER | TA_BASELINE : TA_CENTER | TA_TOP);
            dc.SkrivEtikett(p, tekst);
        }
    }
}

void VertikalkurvaturTegner::TegnStigning(TWorldDC& dc, const WorldBox& rect) const {
    if (!Bit(kPaaskrift) || !Bit(kPaaskriftStigning) || !modell_ || modell_->GiAntall() == 0) return;
    TekstTilstand tilstand(dc, resolveColour(oppsett_.tekstfarge.Tegnes()));
    // Set after tilstand has saved the old alignment, which its destructor restores; it holds for
    // every label in the loop.
    dc.SetTextAlign(TA_CENTER | TA_BASELINE);
    double a = 0.0;
    double b = 0.0;
    Omraade(rect, a, b);
    const int u15 = paperLengthToLogical(dc, 15);
    const double h = dc.maalestokk.x.verdi;
    const double v = dc.maalestokk.y.verdi;
    for (unsigned i = 0; i + 1 < modell_->GiAntall(); ++i) {
        Vinkelpunkt& p = modell_->Element(i);
        Vinkelpunkt& q = modell_->Element(i + 1);
        // The middle of the straight part between the two curves, not of the two VPIs: a curve
        // ending at 120 and the next starting at 180 give 150.
        const double g = (p.GiKurveslutt().x + q.GiKurvestart().x) / 2.0;
        if (g < a) continue;
        if (g > b) break;
        // This slope places and turns the label; the number printed comes from GiStigning.
        const double m = Line::Through(p.GiPunkt(), q.GiPunkt()).Slope();
        platform::Point anker = dc.TilEnhet(Pt(g, p.y + m * (g - p.x)));
        anker.y += u15;
        // The label runs along the tangent as it is seen on paper: positive
        // escapement turns text counter-clockwise as seen, so a rising tangent
        // gets a positive angle.
        const int vinkel = static_cast<int>(std::trunc(std::atan(m * v / h) * 900.0 / (std::numbers::pi / 2.0)));
        const double gp = p.GiStigning();
        std::string tall;
        std::string enhet;
        // Degrees win when both unit bits are set, and m/m is used when neither is. A gradient of
        // 0.02 reads as 1.15 degrees, or as 20 per mille.
        if (Bit(kGrader)) {
            tall = tkl::FormatNumber(std::atan(gp) * 180.0 / std::numbers::pi, 2, false);
            enhet = " °";
        } else if (Bit(kPromille)) {
            tall = tkl::FormatNumber(gp * 1000.0, Desimaler(::Promille), false);
            enhet = " ‰";
        } else {
            tall = tkl::FormatNumber(gp, Desimaler(Stigning), false);
            enhet = " m/m";
        }
        std::string tekst = Bit(kLedetekstStigning) ? oppsett_.stigningTekst : std::string();
        tekst += tall;
        if (Bit(kBenevning)) tekst += enhet;
        // The font is selected anew for each label because the angle differs from tangent to
        // tangent.
        ValgtSkrift skrift(dc, oppsett_.stigningSkrift, vinkel, TRANSPARENT);
        dc.SkrivEtikett(anker, tekst);
    }
}
