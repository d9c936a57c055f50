/*
 * Draws a band of heights along the road, as a short vertical line at each chosen station with the
 * height written beside it. TegnInnhold picks the stations and the side for each text, TegnHoeyde
 * draws one of them, and GiHoeydetekst supplies the text. The terrain class takes its heights from
 * the ground line and the design class from the vertical alignment; where they have none they
 * return an empty text, which leaves out the line too. Pen, font and spacing are stored by the
 * shared SkrivHoeyde and LesHoeyde, inside each class's own object.
 */
#include "printing/bands/bands/HoeydeRubrikk.h"

#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "core/numformat/Stasjon.h"
#include "core/numformat/TallFormat.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "ground/boundaries/Skillelinje.h"
#include "project/document/Parsell.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "typical_section/model/Normalprofil.h"
#include "ui/draw/ValgtPenn.h"

#include <algorithm>
#include <limits>

namespace {
// Stands for an end that does not exist. With a drawn stretch from 0 to 100, neither 0 <=
// -kUtenfor nor kUtenfor <= 100 holds, so no end height is drawn.
constexpr double kUtenfor = 3.4028234663852886e38;

// Falls back to two decimals when no number format is found for the kind.
int Desimaler(unsigned kind) {
    const TallFormat* f = HentTallFormat(kind);
    return f ? f->Desimaler : 2;
}
}  // namespace

HoeydeRubrikk::HoeydeRubrikk(int id, Parsell* parsell)
    : Rubrikk(id, parsell),
      hoeydepenn(platform::PS_SOLID, platform::RGB(128, 128, 128), 2),
      skrift(Standardskrift(25)) {}

std::string HoeydeRubrikk::FormaterHoeyde(double h) { return tkl::FormatNumber(h, Desimaler(3), true); }

// The base version writes the station value itself, formatted as a height.
std::string HoeydeRubrikk::GiHoeydetekst(double stasjon) const { return FormaterHoeyde(stasjon); }

void HoeydeRubrikk::TegnInnhold(platform::DC& dc, const platform::Rect& r, double x, const XYMaalestokk& maalestokk) {
    Rubrikk::TegnInnhold(dc, r, x, maalestokk);
    TWorldDC w(dc);
    // The horizontal scale follows the drawing but the vertical one is fixed, so the heights 0, 1
    // and 10 used in TegnHoeyde are distances on the paper whatever vertical scale the caller has.
    w.SettMaalestokk(XYMaalestokk(maalestokk.x.verdi, 0.001));
    SettOrigo(w, {r.left, r.bottom}, x, 0.0);
    // The station at the band's right edge; x is the one at the left.
    const double c = x + w.LengdeTilVerdenX(r.right - r.left);
    double s = -kUtenfor, e = kUtenfor;
    if (Parsell* p = GiDokument()) {
        if (Normalprofil* n = p->GiNormalprofil(); n && n->HarUtstrekning()) {
            s = n->GiStartprofil();
            e = n->GiSluttprofil();
        }
    }
    // The texts read upwards: the band's geometry puts them left of their line
    // from 1 mm above the band's lower edge.
    ValgtSkrift valgt(dc, skrift, 900, platform::TRANSPARENT);
    // A text goes on the side of its line asked for where it stays inside the band,
    // else on the other side, else it is left out (the line is drawn).
    const platform::TextMetrics m = dc.GetTextMetrics();
    // Sorted, so the room tests below also hold for a rectangle whose left and right are swapped.
    const int venstreKant = std::min(r.left, r.right);
    const int hoeyreKant = std::max(r.left, r.right);
    // Takes the wanted side and changes it only when that side lacks room. With the line at 10, an
    // ascent of 20 and the left edge at 0, the text would reach 10 - 5 - 20 = -15, so it moves
    // behind the line if it fits there. The offsets 5 and the font height must agree with those in
    // TegnHoeyde.
    const auto skriv = [&](double v, bool foerStreken) {
        const int streken = w.TilEnhet({v, 0.0}).x;
        const bool foerPlass = streken - 5 - m.ascent >= venstreKant;
        const bool etterPlass = streken + skrift.GiHoeyde() + m.descent <= hoeyreKant;
        if (foerStreken ? !foerPlass : !etterPlass) foerStreken = !foerStreken;
        TegnHoeyde(w, v, foerPlass || etterPlass, foerStreken);
    };
    double sist = -kUtenfor;
    if (x <= s && s <= c) {
        skriv(s, true);
        sist = s;
    }
    // The gap at the extent's end is measured from the last station written. A
    // station of the walk at either end of the extent is that end's height, written
    // once.
    for (double v : Stasjoner(x, c, avstand)) {
        if (SammeStasjon(v, s) || SammeStasjon(v, e)) continue;
        skriv(v, true);
        // A station without a text leaves no mark in the band, so it does not count as the end's
        // neighbour.
        if (!GiHoeydetekst(v).empty()) sist = v;
    }
    if (x <= e && e <= c && !SammeStasjon(e, s)) {
        // With a font height of 25, a gap of 30 units lets the end's text stand before its line,
        // while a gap of 20 asks for the far side, away from the last station's line.
        const int g = w.LengdeTilEnhetX(e - sist);
        skriv(e, g > skrift.GiHoeyde());
    }
}

// Relies on the caller having selected the font. An empty text draws nothing at all, whereas
// skrivTekst false still draws the line.
void HoeydeRubrikk::TegnHoeyde(TWorldDC& w, double v, bool skrivTekst, bool foerStreken) {
    const std::string t = GiHoeydetekst(v);
    if (t.empty()) return;
    {
        ValgtPenn penn(w, hoeydepenn);
        w.Linje({v, 0.0}, {v, 10.0});
    }
    if (!skrivTekst) return;
    const unsigned forrige = w.SetTextAlign(platform::TA_BASELINE);
    const double dx = foerStreken ? -w.LengdeTilVerdenX(5) : w.LengdeTilVerdenX(skrift.GiHoeyde());
    w.SkrivTekst({v + dx, 1.0}, t);
    w.SetTextAlign(forrige);
}

void HoeydeRubrikk::SkrivHoeyde(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    Rubrikk::Skriv(out);
    out << hoeydepenn << skrift << avstand;
    out.EndObject(header);
}

// Reads in the order SkrivHoeyde writes, and must be changed together with it.
void HoeydeRubrikk::LesHoeyde(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    const int v = in.ReadHeader(header);
    Rubrikk::Les(in);
    in >> hoeydepenn;
    // Below version 2 the stream holds only a height for the font, from which the standard font is
    // made.
    if (v < 2) {
        int h = 0;
        in >> h;
        skrift = Standardskrift(h);
    } else {
        in >> skrift;
    }
    // Below version 3 no spacing is stored, so it is set to 10.
    if (v < 3)
        avstand = 10.0;
    else
        avstand = PSL::ReadRoadValue(in, kRubrikkavstand, PSL::RoadValueRole::Alone);
    in.EndObject(header);
}

// ------------------------------------------------------------------- terrain

std::string TerrengHoeydeRubrikk::GiTittel() const { return tkl::LoadStringA(5906); }

// Any missing link on the way to the ground line, a line without points or a station beyond its
// ends gives an empty text.
std::string TerrengHoeydeRubrikk::GiHoeydetekst(double v) const {
    Parsell* p = GiDokument();
    Profilinndeling* pi = p ? p->GiProfilinndeling() : nullptr;
    const Skillelinje* linje = pi ? pi->GiTerrenglinje() : nullptr;
    if (!linje || linje->GiPunkter().empty()) return {};
    if (!StasjonInnenfor(v, linje->GiMinX(), linje->GiMaxX())) return {};
    try {
        // An exception from the height lookup drops this one station instead of breaking off the
        // whole drawing.
        return FormaterHoeyde(linje->GiHoeyde(v));
    } catch (const std::exception&) {
        return {};
    }
}

void TerrengHoeydeRubrikk::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    SkrivHoeyde(out);
    out.EndObject(header);
}

void TerrengHoeydeRubrikk::LesObjekt(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    // The version returned here is not used; LesHoeyde goes by the version in its own inner
    // header.
    in.ReadHeader(header);
    LesHoeyde(in);
    in.EndObject(header);
}

// ------------------------------------------------------------------- design

std::string KonstruksjonHoeydeRubrikk::GiTittel() const { return tkl::LoadStringA(5905); }

std::string KonstruksjonHoeydeRubrikk::GiHoeydetekst(double v) const {
    Parsell* p = GiDokument();
    if (!p) return {};
    Vertikalkurvatur* vk = p->GiVertikalkurvatur();
    Normalprofil* n = p->GiNormalprofil();
    // The null tests must precede the calls, and both calculations have to succeed before a height
    // is asked for.
    if (!vk || !n || !vk->Beregn() || !n->HarUtstrekning() || !n->Beregn()) return {};
    // The limit is the typical section's extent, the same one TegnInnhold takes its end stations
    // from.
    if (!StasjonInnenfor(v, n->GiStartprofil(), n->GiSluttprofil())) return {};
    try {
        return FormaterHoeyde(vk->GiHoeyde(v));
    } catch (const std::exception&) {
        return {};
    }
}

void KonstruksjonHoeydeRubrikk::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    SkrivHoeyde(out);
    out.EndObject(header);
}

void KonstruksjonHoeydeRubrikk::LesObjekt(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    LesHoeyde(in);
    in.EndObject(header);
}
