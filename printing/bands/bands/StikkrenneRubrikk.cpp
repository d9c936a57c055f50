/*
 * Draws the culverts of the project as upright lines with texts beside them, and stores the band's
 * pen and font. The drawing goes through the culverts once, in station order, and places each text
 * by its distance from the line. Project and culvert collection are looked up at every call, and
 * without them just the base class's part is drawn.
 */
#include "printing/bands/bands/StikkrenneRubrikk.h"

#include "core/numformat/TallFormat.h"
#include "pipes/culverts/Stikkrenner.h"
#include "project/document/Parsell.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "ui/draw/ValgtPenn.h"

namespace {
int Desimaler(unsigned kind) {
    const TallFormat* f = HentTallFormat(kind);
    return f ? f->Desimaler : 2;
}
}  // namespace

StikkrenneRubrikk::StikkrenneRubrikk(int id, Parsell* parsell) : Rubrikk(id, parsell), skrift(Standardskrift(25)) {}

std::string StikkrenneRubrikk::GiTittel() const { return tkl::LoadStringA(5909); }

bool StikkrenneRubrikk::HarInnhold() const {
    Parsell* p = GiDokument();
    Stikkrenner* s = p ? p->GiStikkrenner() : nullptr;
    return s && s->GiAntall() > 0;
}

void StikkrenneRubrikk::TegnInnhold(platform::DC& dc, const platform::Rect& r, double x0,
                                    const XYMaalestokk& maalestokk) {
    Rubrikk::TegnInnhold(dc, r, x0, maalestokk);
    Parsell* p = GiDokument();
    Stikkrenner* renner = p ? p->GiStikkrenner() : nullptr;
    if (!renner) return;
    TWorldDC w(dc);
    // One y unit is 1 mm on paper, independent of the profile's vertical scale.
    w.SettMaalestokk(XYMaalestokk(maalestokk.x.verdi, 0.001));
    SettOrigo(w, {r.left, r.bottom}, x0, 0.0);
    const double x1 = x0 + w.LengdeTilVerdenX(r.right - r.left);
    ValgtPenn penn(dc, hoeydepenn);
    // Upwards reading texts: the inlet height left of the line, the rest right of it.
    ValgtSkrift valgt(dc, skrift, 900, platform::TRANSPARENT);
    const unsigned forrige = dc.SetTextAlign(platform::TA_BASELINE);
    const double d5 = w.LengdeTilVerdenX(5);
    // The texts on the right stand one, two and three font heights from the line. With a height of
    // 25 units that is 2.5, 5 and 7.5 mm, so each has a column to itself.
    const double dh = w.LengdeTilVerdenX(skrift.GiHoeyde());
    for (unsigned i = 0; i < renner->GiAntall(); ++i) {
        const Stikkrenne& s = renner->Element(i);
        const double x = s.GiProfilnummer();
        // Relies on ascending stations. A culvert exactly at either end of the band is drawn, so
        // one at a page joint appears on both pages.
        if (x > x1) break;
        if (x < x0) continue;
        w.Linje({x, 0.0}, {x, 10.0});
        w.SkrivTekst({x - d5, 1.0}, tkl::FormatNumber(s.GiHoeydeInn(), Desimaler(3), true));
        w.SkrivTekst({x + dh, 1.0}, "\xD8" + std::to_string(s.GiDimensjon()));
        // Without a positive length neither length nor slope is written, and their two columns
        // stay empty.
        if (s.GiLengde() > 0) {
            w.SkrivTekst({x + 2 * dh, 1.0}, "L=" + tkl::FormatNumber(s.GiLengde(), Desimaler(0), false));
            w.SkrivTekst({x + 3 * dh, 1.0}, tkl::FormatNumber(s.GiFallPromille(), Desimaler(8), false) + "\x89");
        }
    }
    dc.SetTextAlign(forrige);
}

void StikkrenneRubrikk::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Rubrikk::Skriv(out);
    out << hoeydepenn << skrift;
    out.EndObject(header);
}

void StikkrenneRubrikk::LesObjekt(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int v = in.ReadHeader(header);
    Rubrikk::Les(in);
    in >> hoeydepenn;
    // Version 1 stored the font height alone; the rest comes from the standard font.
    if (v >= 2) {
        in >> skrift;
    } else {
        int h = 0;
        in >> h;
        skrift = Standardskrift(h);
    }
    in.EndObject(header);
}
