/*
 * Paints the culverts of a table that is sorted by station, inside a station window, and saves and
 * restores the look of the drawing. Painting changes the surface's background mode, brush, pen,
 * font and text alignment, so each change is paired with its return. World positions are converted
 * to device units before the outline is widened and the label is moved down.
 */
#include "pipes/draw/StikkrenneTegner.h"

#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "pipes/culverts/Stikkrenner.h"
#include "ui/draw/ValgtPenn.h"

StikkrenneTegner::StikkrenneTegner(Stikkrenner* stikkrenner)
    : Tegner(1u << kPaaskrift),
      penn(platform::PS_SOLID, platform::RGB(0, 0, 0), 0),
      skrift("Arial", 25, platform::RGB(0, 0, 0), 400, false, false, false),
      stikkrenner_(stikkrenner) {}

void StikkrenneTegner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Tegner::Write(out);
    out << penn << skrift;
    out.EndObject(header);
}

void StikkrenneTegner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int v = in.ReadHeader(header);
    // The copy also carries the culvert table pointer, which is not stored, through the assignment
    // at the end.
    StikkrenneTegner ny(*this);
    ny.Tegner::Read(in);
    in >> ny.penn;
    if (v >= 2) {
        in >> ny.skrift;
    } else {
        int hoeyde = 0;
        in >> hoeyde;
        ny.skrift.SettHoeyde(hoeyde);
        // The copy starts from this drawer's present font, so face and colour must be set here or
        // they would linger from earlier settings.
        ny.skrift.SettNavn("Arial");
        ny.skrift.SettFarge(platform::RGB(0, 0, 0));
    }
    in.EndObject(header);
    *this = ny;
}

std::string StikkrenneTegner::Paaskrift(int dimensjon) { return "ø " + std::to_string(dimensjon); }

void StikkrenneTegner::Tegn(TWorldDC& dc, const WorldBox& R) const {
    if (!stikkrenner_ || stikkrenner_->GiAntall() == 0) return;
    const int forrigeModus = dc.SetBkMode(platform::TRANSPARENT);
    const platform::Brush forrigeBoerste = dc.SelectBrush(platform::Brush::null());
    {
        ValgtPenn valgtPenn(dc, penn);
        ValgtSkrift valgtSkrift(dc, skrift);
        const unsigned forrigeJustering = dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
        // "Lower" on the page: down in the y-up metric modes, up the numbers in MM_TEXT.
        const int ned = dc.GetMapMode() == platform::MM_TEXT ? 10 : -10;
        for (unsigned i = 0; i < stikkrenner_->GiAntall(); ++i) {
            const Stikkrenne& s = stikkrenner_->Element(i);
            const double st = s.GiProfilnummer();
            // Stopping here relies on ascending stations; an unsorted table would lose culverts.
            if (st > R.x1) break;
            if (st < R.x0) continue;
            const double h = s.GiHoeydeInn();
            const double d = s.GiDimensjon() / 1000.0;
            const double r = d / 2.0;
            // Dimension 600 at station 100 and height 5 gives the corners (99.7, 5.6) and (100.3,
            // 5.0), so the circle rests on the inlet height.
            const platform::Point p1 = dc.TilEnhet(TWorldDC::Punkt{st - r, h + d});
            const platform::Point p2 = dc.TilEnhet(TWorldDC::Punkt{st + r, h});
            dc.Ellipse(platform::Rect{p1.x - 2, p1.y, p2.x + 2, p2.y});
            if (Bit(kPaaskrift)) {
                platform::Point p = dc.TilEnhet(TWorldDC::Punkt{st, h});
                p.y += ned;
                dc.SkrivEtikett(p, Paaskrift(s.GiDimensjon()));
            }
        }
        dc.SetTextAlign(forrigeJustering);
    }
    dc.SelectBrush(forrigeBoerste);
    // SetBkMode returns 0 when it fails, and then there is no earlier mode to put back.
    if (forrigeModus != 0) dc.SetBkMode(forrigeModus);
}
