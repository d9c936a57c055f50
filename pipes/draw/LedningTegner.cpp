/*
 * Draws one pipe and its manholes in plan, in length profile or in the cross-section at a station.
 * Tegn chooses the view and first makes sure that there is a pipe with points, which the drawing
 * methods rely on without testing again. Bit 0 governs manholes in plan and length profile, bit 1
 * the labels, and bits 2 and 3 add diameter and station to the label text. Pens, fill, font and
 * label placement are stored; the pipe itself is not.
 */
#include "pipes/draw/LedningTegner.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "pipes/model/Ledning.h"
#include "pipes/model/Ledninger.h"
#include "pipes/model/Ledningsknekk.h"
#include "ui/draw/ValgtPenn.h"
#include "ui/world/PolylinjeBuffer.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace {

using Punkt = TWorldDC::Punkt;
using Vektor = TWorldDC::Vektor;

// True for an empty string as well. The unsigned char parameter matters, because isspace is
// undefined for negative values other than EOF, which a signed char gives for bytes above 127.
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

bool Inni(const WorldBox& R, const Punkt& p) { return p.x >= R.x0 && p.x <= R.x1 && p.y >= R.y0 && p.y <= R.y1; }

}  // namespace

LedningTegner::LedningTegner(Ledning* ledning) : Tegner((1u << 0) | (1u << 1)), Kontekst(ledning) {}

void LedningTegner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Tegner::Write(out);
    out << Ledningspenn << Kumpenn << Kumfyll << Paaskrift << PaaskriftAvstand << PaaskriftVinkel << Ledestrekpenn;
    out.EndObject(header);
}

void LedningTegner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int v = in.ReadHeader(header);
    // Read into a fresh object, so fields missing from an old record keep their defaults and a
    // failed read leaves this drawer unchanged.
    LedningTegner ny;
    ny.Tegner::Read(in);
    in >> ny.Ledningspenn >> ny.Kumpenn;
    // The tests follow the order in which Write puts the fields, not the order of the version
    // numbers; sorting them would misread the record.
    if (v >= 5) in >> ny.Kumfyll;
    if (v >= 4) {
        in >> ny.Paaskrift;
    } else {
        // Below version 4 the record has only a height here; the rest of the font is filled in as
        // black Arial.
        int hoeyde = 0;
        in >> hoeyde;
        ny.Paaskrift = Skrift("Arial", hoeyde, platform::RGB(0, 0, 0), 400, false, false, false);
    }
    if (v >= 2) in >> ny.PaaskriftAvstand >> ny.PaaskriftVinkel;
    if (v >= 3) in >> ny.Ledestrekpenn;
    in.EndObject(header);
    // The pipe is not in the record, so it is carried over; otherwise the assignment would replace
    // it with whatever ny holds.
    ny.Kontekst = Kontekst;
    *this = ny;
}

std::string LedningTegner::LagKumtekst(const Ledningsknekk& punkt, bool diameter, bool profilnummer) {
    std::string tekst = punkt.GiNummer();
    if (diameter && punkt.GiDiameter() > 0) tekst += " (" + std::to_string(punkt.GiDiameter()) + " mm)";
    if (profilnummer) {
        std::ostringstream s;
        // The classic locale gives a decimal point and no digit grouping whatever the user's
        // settings. The stream's default precision is six significant digits: number "K1" at
        // 1234.567 gives "K1, P=1234.57".
        s.imbue(std::locale::classic());
        s << punkt.GiProfilnummer();
        tekst += ", P=" + s.str();
    }
    return tekst;
}

void LedningTegner::Tegn(TWorldDC& dc, const WorldBox& R, int plan, double profilnummer) {
    // The pipe methods read Element(0) straight away, so an empty pipe must stop here.
    if (!Kontekst || Kontekst->GiAntall() == 0) return;
    // A runtime_error from any step ends the drawing without reaching the caller, including the
    // one thrown for an unknown plan; other exceptions pass through.
    try {
        switch (plan) {
            case 0:
                TegnPlanLedning(dc, R);
                TegnPlanKummer(dc, R);
                break;
            case 1:
                TegnLengdeprofilLedning(dc, R);
                TegnLengdeprofilKummer(dc, R);
                break;
            case 2:
                // What is drawn later lies on top. Here the manhole goes first, so that its filled
                // rectangle does not cover the pipe; in the other views the manholes lie over the
                // line.
                TegnTverrprofilKum(dc, R, profilnummer);
                TegnTverrprofilLedning(dc, R, profilnummer);
                break;
            default: throw std::runtime_error("LedningTegner::Tegn: Ukjent plan!");
        }
    } catch (const std::runtime_error&) {
        // What was drawn stays; the pipe is not drawn further.
    }
}

void LedningTegner::TegnPlanLedning(TWorldDC& dc, const WorldBox& R) {
    const Ledning& l = *Kontekst;
    ValgtPenn penn(dc, Ledningspenn);
    PolylinjeBuffer buffer(dc, R, Punkt(l.Element(0).GiPunkt()));
    for (unsigned i = 1; i < l.GiAntall(); ++i) {
        const Punkt p(l.Element(i).GiPunkt());
        // Whether a stretch is drawn depends on the point before it. Without a following pipe
        // there, the line starts afresh at p and leaves a gap.
        if (l.Element(i - 1).HarPaafoelgendeLedning())
            buffer.LeggTil(p);
        else
            buffer.Start(p);
    }
}

void LedningTegner::TegnPlanKummer(TWorldDC& dc, const WorldBox& R) {
    if (!Bit(0)) return;
    const Ledning& l = *Kontekst;
    const Horisontalkurvatur* kurvatur = l.GiHorisontalkurvatur();
    ValgtBoerste hul(dc, platform::Brush::null());
    for (unsigned i = 0; i < l.GiAntall(); ++i) {
        const Ledningsknekk& k = l.Element(i);
        // In plan a manhole without a diameter gets neither circle nor label.
        if (!k.ErKum() || k.GiDiameter() <= 0) continue;
        const Punkt P(k.GiPunkt());
        if (!Inni(R, P)) continue;
        const double d = k.GiDiameter() / 1000.0;
        const platform::Point s = dc.VektorTilEnhet(Vektor(d, d));
        // The diameter is converted from mm to m and then to device units, with at least 20 units
        // each way so that the circle stays visible when zoomed out: 12 becomes 20.
        const int w = std::max(std::abs(s.x), 20);
        const int h = std::max(std::abs(s.y), 20);
        const platform::Point e = dc.TilEnhet(P);
        {
            ValgtPenn penn(dc, Kumpenn);
            ValgtFyll fyll(dc, Kumfyll);
            // Adding the full w to the left edge keeps an odd width: 21 runs from e.x - 10 to e.x
            // + 11, where halves on both sides would give 20.
            dc.Ellipse(platform::Rect{e.x - w / 2, e.y - h / 2, e.x - w / 2 + w, e.y - h / 2 + h});
        }
        if (!Bit(1) || Blank(k.GiNummer())) continue;
        Vektor n(0, 0);
        // Without an alignment n stays zero, and so does u below; the label is then anchored at
        // the manhole's centre.
        if (kurvatur) n = Vektor(kurvatur->GiNormal(k.GiProfilnummer()));
        const double a = PaaskriftVinkel * 3.141592653589793 / 180.0;
        // The normal turned by PaaskriftVinkel: at 90 degrees (0, 1) becomes (-1, 0).
        const Vektor dir(n.x * std::cos(a) - n.y * std::sin(a), n.x * std::sin(a) + n.y * std::cos(a));
        const double lengde = std::hypot(dir.x, dir.y);
        // The label runs out along its direction, as the centre line's do.
        bool snudd = false;
        const int esc = TWorldDC::Tekstvinkel(dir, snudd);
        // Distance from centre to label in device units, never less than the larger side of the
        // circle, so the anchor clears it. For a circle of 20, a PaaskriftAvstand of 1 gives 20
        // and 5 gives 50.
        const double D = std::max(static_cast<double>(std::max(w, h)), 10.0 * std::abs(PaaskriftAvstand));
        const Vektor u = lengde > 0 ? Vektor(dir.x / lengde, dir.y / lengde) : Vektor(0, 0);
        const Punkt T(P + dc.VektorTilVerden(platform::Point{static_cast<int>(D * u.x), static_cast<int>(D * u.y)}));
        if (!Inni(R, T)) continue;
        bool skrevet = false;
        {
            ValgtSkrift skrift(dc, Paaskrift, esc);
            // With snudd set, T is the right end of the text instead of the left.
            const unsigned forrige =
                dc.SetTextAlign(platform::TA_BASELINE | (snudd ? platform::TA_RIGHT : platform::TA_LEFT));
            skrevet = dc.SkrivEtikett(dc.TilEnhet(T), LagKumtekst(k, Bit(2), Bit(3)));
            dc.SetTextAlign(forrige);
        }
        // A label that gave way to one placed before it takes its leader along:
        // a leader to nothing would point at the other label.
        if (!skrevet) continue;
        ValgtPenn strek(dc, Ledestrekpenn);
        const int halv = w / 2;
        // The leader starts at the edge of the ellipse, so the y part is scaled by h / w: w 20, h
        // 40 and u (0, 1) give 20, half the height. Multiplying before dividing keeps the ratio
        // from being cut to a whole number.
        const Punkt fra(P + dc.VektorTilVerden(platform::Point{static_cast<int>(halv * u.x),
                                                                h * static_cast<int>(halv * u.y) / std::max(w, 1)}));
        const int hoeyde = std::abs(paperLengthToLogical(dc, Paaskrift.GiHoeyde()));
        // The leader's end relative to T, as if the label ran along the x axis: 10 units back and
        // a third of the text height across, on the other side when snudd is set.
        const Vektor uv = dc.VektorTilVerden(platform::Point{-10, static_cast<int>(0.33 * hoeyde) * (snudd ? -1 : 1)});
        // Turns that offset into the label's direction; with u (1, 0) it is unchanged.
        const Punkt til(T + Vektor(uv.x * u.x - uv.y * u.y, uv.x * u.y + uv.y * u.x));
        dc.Linje(fra, til);
    }
}

void LedningTegner::TegnLengdeprofilLedning(TWorldDC& dc, const WorldBox& R) {
    const Ledning& l = *Kontekst;
    ValgtPenn penn(dc, Ledningspenn);
    const Ledningsknekk& f = l.Element(0);
    PolylinjeBuffer buffer(dc, R, Punkt(f.GiProfilnummer(), f.GiRoerhoeydePaafoelgende()));
    for (unsigned i = 1; i < l.GiAntall(); ++i) {
        const Ledningsknekk& q = l.Element(i);
        if (l.Element(i - 1).HarPaafoelgendeLedning()) {
            buffer.LeggTil(Punkt(q.GiProfilnummer(), q.GiRoerhoeydeForegaaende()));
            // A point has one height for the arriving pipe and one for the leaving pipe. When they
            // are equal the line runs on; when they differ, say 10.0 in and 9.5 out, it ends at
            // 10.0 and a new one starts at 9.5, with no vertical stroke between.
            if (q.GiRoerhoeydePaafoelgende() == q.GiRoerhoeydeForegaaende()) continue;
        }
        buffer.Start(Punkt(q.GiProfilnummer(), q.GiRoerhoeydePaafoelgende()));
    }
}

// Shared by the length profile, where x is the station, and the cross-section, where x is the
// distance from the centre line. Without alltidRektangel, a manhole whose top is not above its
// bottom loses its rectangle but can still get its label.
void LedningTegner::TegnProfilKum(TWorldDC& dc, const Ledningsknekk& k, double x, bool alltidRektangel) {
    const Punkt topp(x, k.GiHoeydeTopp());
    const Punkt bunn(x, k.GiHoeydeBunn());
    if (alltidRektangel || k.GiHoeydeTopp() > k.GiHoeydeBunn()) {
        const int bredde = std::max(std::abs(dc.LengdeTilEnhetX(k.GiDiameter() / 1000.0)), 10);
        const int halv = bredde / 2;
        const platform::Point a = dc.TilEnhet(topp);
        const platform::Point b = dc.TilEnhet(bunn);
        ValgtPenn penn(dc, Kumpenn);
        ValgtFyll fyll(dc, Kumfyll);
        dc.Rectangle(platform::Rect{a.x - halv, a.y, b.x + halv, b.y});
    }
    if (!Bit(1) || Blank(k.GiNummer())) return;
    const double a = PaaskriftVinkel * 3.141592653589793 / 180.0;
    // The angle picks the end the label belongs to: up to 90 degrees either way from zero it is
    // tied to the top, beyond that to the bottom.
    const bool opp = std::cos(a) >= 0;
    // Ten device units for each unit of PaaskriftAvstand: at angle 0 a distance of 5 gives (0,
    // 50), at 180 degrees (0, -50).
    const Vektor forskyvning = dc.VektorTilVerden(
        platform::Point{static_cast<int>(-std::sin(a) * 10 * PaaskriftAvstand),
                        static_cast<int>(std::cos(a) * 10 * PaaskriftAvstand)});
    ValgtSkrift skrift(dc, Paaskrift, -900);
    const unsigned forrige = dc.SetTextAlign(platform::TA_BASELINE | (opp ? platform::TA_LEFT : platform::TA_RIGHT));
    const Punkt base = opp ? topp : bunn;
    const Punkt anker(base + forskyvning);
    {
        ValgtBoerste hul(dc, platform::Brush::null());
        platform::Point e = dc.TilEnhet(anker);
        // Only the text is moved sideways, by two fifths of its height (100 gives 40); the leader
        // still aims at anker.
        e.x += 2 * std::abs(paperLengthToLogical(dc, Paaskrift.GiHoeyde())) / 5;
        // Without its label (it gave way to one placed before it) the leader and
        // its circle would point at nothing.
        if (dc.SkrivEtikett(e, LagKumtekst(k, Bit(2), Bit(3)))) {
            const double kk = dc.LengdeTilVerdenY(20);
            const double s = opp ? 1.0 : -1.0;
            // The leader runs straight up or down from the manhole for 40 percent of the height,
            // then slants to the label, with a gap of kk at each end. For a top at 10, anker at 15
            // and kk 0.2, P0 lies at 10.2, P1 at 12.04 and P2 at 14.8.
            const Punkt P0(base.x, base.y + kk * s);
            const Punkt P2(anker.x, anker.y - kk * s);
            const Punkt P1(base.x, P0.y + 0.4 * (P2.y - P0.y));
            ValgtPenn strek(dc, Ledestrekpenn);
            dc.Linje(P0, P1);
            dc.Linje(P1, P2);
            // The circle is filled with white and drawn last, so it covers the end of the leader.
            ValgtBoerste hvit(dc, platform::Brush::solid(platform::RGB(255, 255, 255)));
            const platform::Point c = dc.TilEnhet(P2);
            dc.Ellipse(platform::Rect{c.x - 6, c.y - 6, c.x + 6, c.y + 6});
        }
    }
    // The early return comes before the alignment is changed, so this restores it whether or not
    // the label was written.
    dc.SetTextAlign(forrige);
}

void LedningTegner::TegnLengdeprofilKummer(TWorldDC& dc, const WorldBox& R) {
    if (!Bit(0)) return;
    const Ledning& l = *Kontekst;
    for (unsigned i = 0; i < l.GiAntall(); ++i) {
        const Ledningsknekk& k = l.Element(i);
        // Stopping here counts on the points lying in rising station order; those before the left
        // edge are merely skipped.
        if (k.GiProfilnummer() > R.x1) break;
        if (k.GiProfilnummer() < R.x0 || !k.ErKum()) continue;
        TegnProfilKum(dc, k, k.GiProfilnummer(), false);
    }
}

void LedningTegner::TegnTverrprofilKum(TWorldDC& dc, const WorldBox&, double profilnummer) {
    const Ledningsknekk* k = Kontekst->FinnKnekk(profilnummer);
    if (!k || !k->ErKum()) return;
    TegnProfilKum(dc, *k, k->GiAvstand(), true);
}

void LedningTegner::TegnTverrprofilLedning(TWorldDC& dc, const WorldBox&, double profilnummer) {
    const Ledning& l = *Kontekst;
    if (!l.HarLedning(profilnummer)) return;
    Horisontalkurvatur* kurvatur = l.GiHorisontalkurvatur();
    // Nothing is drawn unless the alignment can be computed and has elements; this is settled
    // before the crossing is asked for.
    if (!kurvatur || !kurvatur->Beregn() || kurvatur->GiAntall() == 0) return;
    ValgtPenn penn(dc, Ledningspenn);
    ValgtBoerste hul(dc, platform::Brush::null());
    const Snittpunkt snitt = l.GiSnittSkjaering(profilnummer);
    const double d = l.GiVerdi(profilnummer) / 1000.0;
    // For a pressure pipe the crossing height is the top of the pipe, otherwise the bottom. With
    // height 10 and diameter 200 mm, a pressure pipe spans 9.8 to 10 and another 10 to 10.2.
    const double bunn = l.ErTrykkledning() ? snitt.hoeyde - d : snitt.hoeyde;
    const platform::Point a = dc.TilEnhet(Punkt(snitt.avstand - d / 2, bunn + d));
    const platform::Point b = dc.TilEnhet(Punkt(snitt.avstand + d / 2, bunn));
    dc.Ellipse(platform::Rect{a.x, a.y, b.x, b.y});
}
