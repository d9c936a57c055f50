/*
 * Draws one band of the longitudinal profile, a title cell at the left and station-bound content
 * to its right, and stores the settings the bands share. Tegn splits the rectangle and hands the
 * parts to two virtual methods, which derived bands can replace. Bandtekster keeps the boxes of
 * texts already placed, so that a later text gives way to an earlier one. Les turns older stored
 * forms into the present fields and option numbering.
 */
#include "printing/bands/base/Rubrikk.h"

#include "printing/bands/base/BandServices.h"
#include "printing/draw/TittelfeltTegner.h"
#include "project/document/Parsell.h"
#include "typical_section/model/Normalprofil.h"
#include "ui/draw/ValgtPenn.h"
#include "ui/world/SynligTekst.h"

#include <algorithm>
#include <cmath>

namespace {

Skrift StandardTittelskrift() { return Skrift("Arial", 25, platform::RGB(0, 0, 0), 700, false, false, false); }

}  // namespace

Rubrikk::Rubrikk(int id, Parsell* parsell)
    : tittelskrift(StandardTittelskrift()),
      tittelfyll(platform::RGB(255, 255, 255)),
      innholdsfyll(platform::RGB(255, 255, 255)),
      strekpenn(platform::RGB(192, 192, 192), 2),
      parsell_(parsell),
      id_(id) {}

Skrift Rubrikk::Standardskrift(int hoeyde) {
    return Skrift("Arial", hoeyde, platform::RGB(0, 0, 0), 400, false, false, false);
}

int Rubrikk::Rediger(QObject* parent) { return BandServices::Required("Rubrikk::Rediger").BandEditor(parent, *this); }

int Rubrikk::GiHoeyde(int, int) const { return 50; }

// Multiples of the step counted from station 0, not from the start: 120 to 260 by 50 gives 150,
// 200 and 250. A range that holds no multiple gives an empty list.
std::vector<double> Rubrikk::Stasjoner(double fra, double til, double steg) {
    std::vector<double> v;
    // The negated comparison also turns away a NaN step.
    if (!(steg > 0.0) || !std::isfinite(steg) || !std::isfinite(fra) || !std::isfinite(til) || til < fra) return v;
    const double foerste = std::ceil(fra / steg);
    const double siste = std::floor(til / steg);
    // Bounds the list before anything is allocated; written so that a NaN difference, from
    // quotients that overflowed, also ends here.
    if (!(siste - foerste < static_cast<double>(kMaksStasjoner))) return v;
    // Multiplying the index keeps rounding errors from adding up along the road.
    for (double i = foerste; i <= siste; i += 1.0) v.push_back(i * steg);
    return v;
}

// Places the origin so that device point p shows world point (wx, wy). With 2 device units a
// metre, p.x = 200 and wx = 1000 give an origin of 900. The scale must be set on w first, since it
// is the divisor.
void Rubrikk::SettOrigo(TWorldDC& w, platform::Point p, double wx, double wy) {
    const double k = w.Faktor();
    w.origo.x = wx - p.x / (w.maalestokk.x.verdi * k);
    w.origo.y = wy - p.y / (w.maalestokk.y.verdi * k);
}

void Rubrikk::Fyll_(platform::DC& dc, const platform::Rect& r, const Fyll& fyll) {
    ValgtFyll valgt(dc, fyll);
    platform::Pen ingen;
    // Rectangle outlines with the current pen, so a null pen leaves the fill alone.
    ingen.style = platform::PS_NULL;
    const platform::Pen forrige = dc.SelectPen(ingen);
    dc.Rectangle(r);
    dc.SelectPen(forrige);
}

void Rubrikk::Tegn(platform::DC& dc, const platform::Rect& r, double startstasjon, const XYMaalestokk& maalestokk,
                   int tittelbredde) {
    if (tittelbredde > 0) TegnTittelfelt(dc, {r.left, r.top, r.left + tittelbredde, r.bottom});
    TegnInnhold(dc, {r.left + tittelbredde, r.top, r.right, r.bottom}, startstasjon, maalestokk);
}

void Rubrikk::TegnTittelfelt(platform::DC& dc, const platform::Rect& r) {
    // The title's own fill wins when both options are on.
    if (Bit(kBakgrunn) || Bit(kTittelBakgrunn)) Fyll_(dc, r, Bit(kTittelBakgrunn) ? tittelfyll : innholdsfyll);
    const int h = tittelskrift.GiHoeyde();
    // The baseline lies 0.4 of the letter height below the middle, which centres the letters
    // roughly: edges at 150 and 0 with height 25 give 65. The sum is taken in double so that it
    // can't overflow an int.
    const int y = static_cast<int>((static_cast<double>(r.top) + r.bottom) * 0.5) - static_cast<int>(h * 0.4);
    TegnTittel(dc, r, y, GiTittel());
}

void Rubrikk::TegnTittel(platform::DC& dc, const platform::Rect& r, int y, const std::string& tekst) const {
    const std::string synlig(synligtekst::Synlig(tekst));
    if (synlig.empty()) return;
    const int h = tittelskrift.GiHoeyde();
    // Half a letter height is kept free at each side, and the width never falls below 1, even in a
    // cell narrower than that margin.
    const TittelfeltTegner::Felt felt{r.left + h / 2, y, false, std::max(1, r.right - r.left - h)};
    const TittelfeltTegner::Plassering p = TittelfeltTegner::Tilpass(dc, tittelskrift, felt, synlig);
    Skrift skrift = tittelskrift;
    // The fitted height goes into a copy, leaving the band's stored font unchanged.
    skrift.SettHoeyde(p.hoeyde);
    ValgtSkrift valgt(dc, skrift, 0, platform::TRANSPARENT);
    const unsigned forrige = dc.SetTextAlign(platform::TA_BASELINE);
    for (const auto& [punkt, linje] : p.linjer) dc.TextOut(punkt, linje);
    dc.SetTextAlign(forrige);
}

void Rubrikk::TegnInnhold(platform::DC& dc, const platform::Rect& r, double startstasjon,
                          const XYMaalestokk& maalestokk) {
    // The background has to come first, or it would cover the profile lines.
    if (Bit(kBakgrunn)) Fyll_(dc, r, innholdsfyll);
    if (!Bit(kProfilstrek)) return;
    TWorldDC w(dc);
    w.SettMaalestokk(maalestokk);
    SettOrigo(w, {r.left, r.bottom}, startstasjon, 0.0);
    const TWorldDC::Punkt hj = w.TilVerden({r.right, r.top});
    ValgtPenn penn(dc, strekpenn);
    for (double v : Stasjoner(startstasjon, hj.x, strekintervall)) w.Linje({v, 0.0}, {v, hj.y});
}

void Rubrikk::TegnRamme(platform::DC& dc, const platform::Rect& r, int tittelbredde, const Penn& penn,
                        bool lukkBunn) {
    ValgtPenn valgt(dc, penn);
    // The path starts at the lower left so that the bottom edge comes last and can be left out.
    dc.MoveTo({r.left, r.bottom});
    dc.LineTo({r.left, r.top});
    dc.LineTo({r.right, r.top});
    dc.LineTo({r.right, r.bottom});
    if (lukkBunn) dc.LineTo({r.left, r.bottom});
    if (tittelbredde > 0) {
        dc.MoveTo({r.left + tittelbredde, r.top});
        dc.LineTo({r.left + tittelbredde, r.bottom});
    }
}

void Rubrikk::Skriv(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    Tegner::Write(out);
    // Les reads these in the same order; a change here needs a new version and a branch there.
    out << id_ << tittelskrift << tittelfyll << innholdsfyll << strekpenn << strekintervall;
    out.EndObject(header);
}

void Rubrikk::Les(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    const int v = in.ReadHeader(header);
    Tegner::Read(in);
    // These two only take up values that older versions stored, to move the stream past them.
    std::string tekst;
    Penn penn;
    if (v >= 4) {
        in >> id_ >> tittelskrift >> tittelfyll >> innholdsfyll;
    } else if (v == 3) {
        in >> id_ >> tekst >> tittelskrift >> tittelfyll >> innholdsfyll >> penn;
    } else {
        in >> tekst >> id_ >> innholdsfyll >> tittelfyll >> penn;
        tittelskrift = StandardTittelskrift();
    }
    if (v >= 5) {
        in >> strekpenn;
        strekintervall = PSL::ReadRoadValue(in, kRubrikkavstand, PSL::RoadValueRole::Alone);
    } else {
        strekpenn = Penn(platform::RGB(192, 192, 192), 2);
        strekintervall = 50.0;
    }
    // The three option steps build on each other: version 1 runs through them all, version 3
    // through the last two, version 4 through the last alone. Each works on the numbering left by
    // the one before, so their order must stay.
    if (v < 2) {
        SettInnAlternativer(2, 3);
        SettAlternativ(2, false);
        SettAlternativ(3, false);
    }
    if (v < 4) FjernAlternativer(0, 1);
    if (v < 5) {
        SettInnAlternativer(2, 2);
        SettAlternativ(2, false);
    }
    in.EndObject(header);
}

// ----------------------------------------------------------------- Bandtekster

Bandtekster::Bandtekster(TWorldDC& w, const platform::Rect& innhold)
    : w_(w), venstre_(std::min(innhold.left, innhold.right)), hoeyre_(std::max(innhold.left, innhold.right)) {}

// False means nothing was drawn: no visible text, a text wider than the content, or a collision.
// Callers should therefore place the most important texts first.
bool Bandtekster::Skriv(const TWorldDC::Punkt& p, const std::string& helTekst, unsigned justering) {
    const std::string_view tekst = synligtekst::Synlig(helTekst);
    if (tekst.empty()) return false;
    const int bredde = w_.GetTextExtent(tekst).cx;
    if (bredde > hoeyre_ - venstre_) return false;
    const platform::Point e = w_.TilEnhet(p);
    int oensket = e.x;
    if (justering == platform::TA_RIGHT) oensket = e.x - bredde;
    else if (justering == platform::TA_CENTER) oensket = e.x - bredde / 2;
    // The width test above guarantees a valid range for clamp. In content from 0 to 500, a text 80
    // wide centred on 490 wants to start at 450 and is moved to 420.
    const int venstre = std::clamp(oensket, venstre_, hoeyre_ - bredde);
    // The letters' height about the reference point, as the vertical alignment puts
    // them; the page's y runs up, a screen's down.
    const unsigned forrige = w_.GetTextAlign();
    const platform::TextMetrics m = w_.GetTextMetrics();
    const int opp = w_.GetMapMode() == platform::MM_TEXT ? -1 : 1;
    const unsigned loddrett = forrige & platform::TA_BASELINE;  // TA_BOTTOM is part of it
    // The part above the reference point. With y running up, height 20, ascent 16 and a baseline
    // at 100, the box runs from 96 to 116.
    const int over = loddrett == platform::TA_BASELINE ? m.ascent : loddrett == platform::TA_BOTTOM ? m.height : 0;
    const int under = m.height - over;
    const int ya = e.y - opp * under, yb = e.y + opp * over;
    const Boks boks{venstre, std::min(ya, yb), venstre + bredde, std::max(ya, yb)};
    // Half a letter's height between two texts.
    const int luft = std::max(1, m.height / 2);
    // The gap applies sideways only; boxes that just touch vertically are accepted. With a gap of
    // 10, a box ending at 300 blocks one starting at 309 but not at 310.
    for (const Boks& b : tatt_)
        if (boks.x0 < b.x1 + luft && b.x0 < boks.x1 + luft && boks.y0 < b.y1 && b.y0 < boks.y1) return false;
    tatt_.push_back(boks);
    const unsigned vannrett = platform::TA_LEFT | platform::TA_RIGHT | platform::TA_CENTER;
    // Only the horizontal bits change; the caller's vertical alignment was used for the box and
    // must hold for the drawing too.
    w_.SetTextAlign((forrige & ~vannrett) | justering);
    // Moved in by as much as it would reach past the edge.
    const double flytt = venstre == oensket ? 0.0 : w_.LengdeTilVerdenX(venstre - oensket);
    // The justification still applies, so the reference point itself is shifted, not the text's
    // left edge.
    w_.SkrivTekst({p.x + flytt, p.y}, tekst);
    w_.SetTextAlign(forrige);
    return true;
}

// ----------------------------------------------------------------- AvgrensetRubrikk

bool AvgrensetRubrikk::GiUtstrekning(double& start, double& slutt, bool beregnet) const {
    // On false the caller's start and slutt are left as they were. With beregnet the section must
    // also calculate successfully before its ends are read.
    Parsell* p = GiDokument();
    Normalprofil* n = p ? p->GiNormalprofil() : nullptr;
    if (!n || !n->HarUtstrekning()) return false;
    if (beregnet && !n->Beregn()) return false;
    start = n->GiStartprofil();
    slutt = n->GiSluttprofil();
    return true;
}

void AvgrensetRubrikk::TegnInnhold(platform::DC& dc, const platform::Rect& r, double startstasjon,
                                   const XYMaalestokk& maalestokk) {
    Rubrikk::TegnInnhold(dc, r, startstasjon, maalestokk);
    TWorldDC w(dc);
    w.SettMaalestokk(maalestokk);
    SettOrigo(w, {r.left, r.bottom}, startstasjon, 0.0);
    // Top minus bottom is the height here because the page's y runs up.
    const WorldBox boks{startstasjon, 0.0, startstasjon + w.LengdeTilVerdenX(r.right - r.left),
                        w.LengdeTilVerdenY(r.top - r.bottom)};
    TegnUtstrekning(w, boks);
}

void AvgrensetRubrikk::TegnUtstrekning(TWorldDC& w, const WorldBox& boks) const {
    if (!utstrekningspenn_) return;
    ValgtPenn penn(w, *utstrekningspenn_);
    double s = 0, e = 0;
    if (!GiUtstrekning(s, e, false)) return;
    // The strict comparisons leave out an end that falls exactly on the box's edge.
    if (boks.x0 < s && s < boks.x1) w.Linje({s, boks.y1}, {s, boks.y0});
    if (boks.x0 < e && e < boks.x1) w.Linje({e, boks.y1}, {e, boks.y0});
}

void AvgrensetRubrikk::SkrivAvgrenset(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    // The base part lies inside this class's own header, so the two versions can change
    // independently.
    Rubrikk::Skriv(out);
    out.EndObject(header);
}

void AvgrensetRubrikk::LesAvgrenset(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    const int v = in.ReadHeader(header);
    Rubrikk::Les(in);
    // Version 1 stored a pen after the base part; it is read past and dropped.
    if (v == 1) {
        Penn ubrukt;
        in >> ubrukt;
    }
    in.EndObject(header);
}
