/*
 * Draws the road bands of a sheet: crossfall, widening, horizontal and vertical curvature and
 * pavement thickness. Each drawing lets the base class draw first, sets a scale whose vertical
 * part is fixed on paper, and clips the band's stations to the extent of the typical section.
 * Parameter points or alignment elements then become lines inside that range, and Bandtekster
 * places the texts. The readers branch on the stored version, so the order of the fields in each
 * Write must agree with the newest branch of its LesObjekt.
 */
#include "printing/bands/bands/VegRubrikker.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/horizontal/elements/Element.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "core/numformat/TallFormat.h"
#include "ground/boundaries/Skillelinje.h"
#include "project/document/Parsell.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "typical_section/model/Normalprofil.h"
#include "typical_section/model/VegParameter.h"
#include "ui/draw/ValgtPenn.h"
#include "ui/world/SynligTekst.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

int Desimaler(unsigned kind) {
    const TallFormat* f = HentTallFormat(kind);
    return f ? f->Desimaler : 2;
}

// Half the height is cut to a whole unit: a band from 0 to 45 has its middle at 22.
int Midt(const platform::Rect& r) { return r.bottom + static_cast<int>(std::abs(r.top - r.bottom) * 0.5); }

// Fetches the typical section ready for use. The stations s and e are set only when a section is
// returned; on nullptr they keep the caller's values.
Normalprofil* BeregnetNormalprofil(Parsell* p, double& s, double& e) {
    Normalprofil* n = p ? p->GiNormalprofil() : nullptr;
    if (!n || !n->HarUtstrekning() || !n->Beregn()) return nullptr;
    s = n->GiStartprofil();
    e = n->GiSluttprofil();
    return n;
}

// A line through the points, flat 10 m beyond both ends; (0, konstant) without any.
std::unique_ptr<Skillelinje> Utvidet(const std::vector<Normalprofil::Parameterpunkt>& punkter,
                                     double (*verdi)(double, double), double nivaa, double konstant) {
    // The first point at a station counts and later ones there are passed over. The function verdi
    // turns a parameter value into a drawn height, with nivaa as its second argument.
    auto linje = std::make_unique<Skillelinje>(true);
    for (const auto& p : punkter)
        if (!linje->HarPunkt({p.profilnummer, 0.0})) linje->TilfoeyPunkt({p.profilnummer, verdi(p.verdi, nivaa)});
    if (linje->GiPunkter().empty()) {
        linje->TilfoeyPunkt({0.0, konstant});
        return linje;
    }
    const auto& pk = linje->GiPunkter();
    // Both end points are copied before anything is added, since adding changes the list they come
    // from. Points at 100 and 200 give a line from 90 to 210.
    const Skillelinje::Punkt a = pk.front();
    const Skillelinje::Punkt b = pk.back();
    linje->TilfoeyPunkt({a.x - 10.0, a.y});
    linje->TilfoeyPunkt({b.x + 10.0, b.y});
    return linje;
}

// A line with one point is the constant case of Utvidet and has that height everywhere. Where the
// line cannot give a height, the result is 0, which is the centre line of the band.
double HoeydePaa(const Skillelinje& linje, double x) {
    const auto& pk = linje.GiPunkter();
    if (pk.size() == 1) return pk.front().y;
    try {
        return linje.GiHoeyde(x);
    } catch (const std::exception&) {
        return 0.0;
    }
}

}  // namespace

// Cuts the line to the band: the heights at x0 and x1 are worked out, and only points strictly
// between are taken over, so no end is doubled. Points at 90, 100, 200 and 210 on a band from 150
// to 205 give corners at 150, 200 and 205.
void KjoerefeltRubrikk::TegnLinje(TWorldDC& w, const Skillelinje& linje, double x0, double x1, const Penn& penn) {
    if (!(x1 > x0)) return;
    std::vector<platform::Point> p;
    p.push_back(w.TilEnhet({x0, HoeydePaa(linje, x0)}));
    for (const auto& q : linje.GiPunkter())
        if (q.x > x0 && q.x < x1) p.push_back(w.TilEnhet(q));
    p.push_back(w.TilEnhet({x1, HoeydePaa(linje, x1)}));
    ValgtPenn valgt(w, penn);
    w.Polyline(p);
}

// ------------------------------------------------------------------ crossfall

TverrfallRubrikk::TverrfallRubrikk(int id, Parsell* parsell) : KjoerefeltRubrikk(id, parsell) {
    // The title column shows the left and right pens as a legend, so a change here is seen there
    // too.
    venstrePenn = Penn(platform::PS_DASH, platform::RGB(0, 0, 0), 2);
    hoeyrePenn = Penn(platform::PS_SOLID, platform::RGB(0, 0, 0), 2);
    senterPenn = Penn(platform::PS_DASH, platform::RGB(128, 128, 128), 2);
    symbolPenn = Penn(platform::PS_SOLID, platform::RGB(0, 0, 0), 2);
    skrift = Standardskrift(20);
}

std::string TverrfallRubrikk::GiTittel() const { return tkl::LoadStringA(5904); }

std::string TverrfallRubrikk::Tekst(double verdi) {
    char buf[64];
    // %g drops trailing zeros: 3.0 becomes 3% and 2.5 stays 2.5%.
    std::snprintf(buf, sizeof buf, "%g", verdi);
    return std::string(buf) + "%";
}

// A side without parameter points gets the value at station 0 as a constant line. With points that
// constant is not used.
std::unique_ptr<Skillelinje> TverrfallRubrikk::LagLinje(int side) const {
    Parsell* p = GiDokument();
    Normalprofil* n = p ? p->GiNormalprofil() : nullptr;
    if (!n) return std::make_unique<Skillelinje>(true);
    const auto punkter = n->GiParameterpunkter(vegparameter::KjoerebaneTverrfall, side);
    return Utvidet(
        punkter, [](double v, double) { return v; }, 0.0,
        punkter.empty() ? n->GiParameterVerdi(vegparameter::KjoerebaneTverrfall, side, 0.0) : 0.0);
}

void TverrfallRubrikk::TegnInnhold(platform::DC& dc, const platform::Rect& r, double x,
                                   const XYMaalestokk& maalestokk) {
    AvgrensetRubrikk::TegnInnhold(dc, r, x, maalestokk);
    TWorldDC w(dc);
    // The negative y scale turns the axis round: positive crossfalls lie below the centre line and
    // negative ones above, 1 mm for each per cent.
    w.SettMaalestokk(XYMaalestokk(maalestokk.x.verdi, -0.001));
    SettOrigo(w, {r.left, Midt(r)}, x, 0.0);
    const double f = x + w.LengdeTilVerdenX(r.right - r.left);
    {
        // Drawn before the section is looked up, so the centre line crosses the whole band even
        // outside the road or without a section.
        ValgtPenn penn(dc, senterPenn);
        w.Linje({x, 0.0}, {f, 0.0});
    }
    double s = 0, e = 0;
    // Strict comparisons: a section that merely touches the end of the band draws nothing.
    if (!BeregnetNormalprofil(GiDokument(), s, e) || !(f > s && x < e)) return;
    const double x0 = std::max(x, s);
    const double x1 = std::min(f, e);
    const auto venstre = LagLinje(VegSideVenstre);
    TegnLinje(w, *venstre, x0, x1, venstrePenn);
    const auto hoeyre = LagLinje(VegSideHoeyre);
    TegnLinje(w, *hoeyre, x0, x1, hoeyrePenn);
    // The two sides' texts kept clear of each other.
    Bandtekster tekster(w, r);
    TegnTekster(w, tekster, VegSideVenstre, x0, x1);
    TegnTekster(w, tekster, VegSideHoeyre, x0, x1);
}

// Marks the point with a tick of 0.5 mm and writes the value beside it. The vertical alignment is
// set on the context, the horizontal one passed on to Skriv.
void TverrfallRubrikk::TegnTekst(TWorldDC& w, Bandtekster& tekster, double t, double v, unsigned justering) {
    w.Linje({t, v + 0.25}, {t, v - 0.25});
    // Small values are written on the side away from the centre line, steep ones on the side
    // towards it, which keeps them inside the band. With the axis turned round, 2 hangs below its
    // point and 5 stands above it, while -2 stands above and -5 hangs below.
    const unsigned loddrett = (v < -3.5 || (v > 0 && v < 3.5)) ? platform::TA_TOP : platform::TA_BOTTOM;
    const unsigned forrige = w.SetTextAlign(loddrett);
    tekster.Skriv({t, v}, Tekst(v), justering);
    w.SetTextAlign(forrige);
}

// The caller must have obtained a computed section first, for project and section are used here
// without a test. Both ends of the range get their value, even a zero; points between them are
// written where there is room.
void TverrfallRubrikk::TegnTekster(TWorldDC& w, Bandtekster& tekster, int side, double x0, double x1) {
    Normalprofil* n = GiDokument()->GiNormalprofil();
    ValgtSkrift valgt(w, skrift, 0, platform::TRANSPARENT);
    ValgtPenn penn(w, symbolPenn);
    const VegParameterId id = vegparameter::KjoerebaneTverrfall;
    TegnTekst(w, tekster, x0, n->GiParameterVerdi(id, side, x0), platform::TA_LEFT);
    double sist = x0;
    for (const auto& p : n->GiParameterpunkter(id, side)) {
        const double t = p.profilnummer;
        if (t < x0) continue;
        if (t > x1) break;
        if (p.verdi == 0.0) continue;
        // More than 59 units, 5.9 mm, are needed both to the last written text and to the end of
        // the range. With texts wanted at 40, 70 and 100 units on a range of 300, only 70 is
        // written: 40 is too near the start and 100 too near 70. A skipped point does not move
        // sist.
        if (w.LengdeTilEnhetX(t - sist) > 59 && w.LengdeTilEnhetX(x1 - t) > 59) {
            TegnTekst(w, tekster, t, p.verdi, platform::TA_CENTER);
            sist = t;
        }
    }
    TegnTekst(w, tekster, x1, n->GiParameterVerdi(id, side, x1), platform::TA_RIGHT);
}

// Writes the title, the scale note and a legend with a sample line for each side. The background
// has to come first, or it would cover the texts.
void TverrfallRubrikk::TegnTittelfelt(platform::DC& dc, const platform::Rect& r) {
    if (Bit(kTittelBakgrunn)) Fyll_(dc, r, tittelfyll);
    const unsigned forrige = dc.SetTextAlign(platform::TA_BASELINE);
    const int tx = r.left + tittelskrift.GiHoeyde() / 2;
    TegnTittel(dc, r, r.top - 35, GiTittel());
    TegnTittel(dc, r, r.top - 65, "(1% = 1mm)");
    ValgtSkrift valgt(dc, skrift, 0, platform::TRANSPARENT);
    {
        ValgtPenn penn(dc, venstrePenn);
        // The sample line lies 5 units, half a millimetre, under the baseline of its text.
        dc.MoveTo({r.left + 10, r.top - 105});
        dc.LineTo({r.right - 10, r.top - 105});
        dc.TextOut({tx, r.top - 100}, "V.kj.b.k");
    }
    {
        ValgtPenn penn(dc, hoeyrePenn);
        dc.MoveTo({r.left + 10, r.top - 140});
        dc.LineTo({r.right - 10, r.top - 140});
        dc.TextOut({tx, r.top - 135}, "H.kj.b.k");
    }
    dc.SetTextAlign(forrige);
}

void TverrfallRubrikk::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    SkrivAvgrenset(out);
    out << venstrePenn << hoeyrePenn << senterPenn << symbolPenn << skrift;
    out.EndObject(header);
}

void TverrfallRubrikk::LesObjekt(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int v = in.ReadHeader(header);
    LesAvgrenset(in);
    // Version 1 has the centre pen first and a font height instead of a font, and its symbol pen
    // stays as it was. Version 2 has today's order without the symbol pen, which is set to solid
    // black.
    if (v < 2) {
        int h = 0;
        in >> senterPenn >> venstrePenn >> hoeyrePenn >> h;
        skrift = Standardskrift(h);
    } else {
        in >> venstrePenn >> hoeyrePenn >> senterPenn;
        if (v == 2)
            symbolPenn = Penn(platform::PS_SOLID, platform::RGB(0, 0, 0), 2);
        else
            in >> symbolPenn;
        in >> skrift;
    }
    in.EndObject(header);
}

// ------------------------------------------------------------------ widening

BreddeutvidelseRubrikk::BreddeutvidelseRubrikk(int id, Parsell* parsell) : KjoerefeltRubrikk(id, parsell) {
    venstrePenn = Penn(platform::PS_SOLID, platform::RGB(0, 0, 0), 2);
    hoeyrePenn = Penn(platform::PS_SOLID, platform::RGB(0, 0, 0), 2);
    senterPenn = Penn(platform::PS_DASH, platform::RGB(128, 128, 128), 2);
    symbolPenn = Penn(platform::PS_SOLID, platform::RGB(128, 128, 128), 2);
    skrift = Standardskrift(20);
}

std::string BreddeutvidelseRubrikk::GiTittel() const { return tkl::LoadStringA(5903); }

// The line shows where there is a widening, not how large it is: any positive value is drawn at
// nivaa, others on the centre line. Values 0, 0.5 and 0.5 at stations 100, 120 and 180 with level
// 4 rise from 0 to 4 between 100 and 120 and then run flat.
std::unique_ptr<Skillelinje> BreddeutvidelseRubrikk::LagLinje(int side, double nivaa) const {
    Parsell* p = GiDokument();
    Normalprofil* n = p ? p->GiNormalprofil() : nullptr;
    if (!n) return std::make_unique<Skillelinje>(true);
    return Utvidet(
        n->GiParameterpunkter(vegparameter::Breddeutvidelse, side),
        [](double v, double h) { return v > 0 ? h : 0.0; }, nivaa, 0.0);
}

void BreddeutvidelseRubrikk::TegnInnhold(platform::DC& dc, const platform::Rect& r, double x,
                                         const XYMaalestokk& maalestokk) {
    AvgrensetRubrikk::TegnInnhold(dc, r, x, maalestokk);
    TWorldDC w(dc);
    w.SettMaalestokk(XYMaalestokk(maalestokk.x.verdi, 0.001));
    // With the origin at mid-height the left side uses the half above the centre line, up to 4 mm,
    // and the right side the half below it.
    SettOrigo(w, {r.left, Midt(r)}, x, 0.0);
    const double f = x + w.LengdeTilVerdenX(r.right - r.left);
    {
        ValgtPenn penn(dc, senterPenn);
        w.Linje({x, 0.0}, {f, 0.0});
    }
    double s = 0, e = 0;
    if (!BeregnetNormalprofil(GiDokument(), s, e) || !(f > s && x < e)) return;
    const double x0 = std::max(x, s);
    const double x1 = std::min(f, e);
    Bandtekster tekster(w, r);
    const auto venstre = LagLinje(VegSideVenstre, 4.0);
    TegnLinje(w, *venstre, x0, x1, venstrePenn);
    TegnTekster(w, tekster, VegSideVenstre, 1.0, x0, x1);
    const auto hoeyre = LagLinje(VegSideHoeyre, -4.0);
    TegnLinje(w, *hoeyre, x0, x1, hoeyrePenn);
    TegnTekster(w, tekster, VegSideHoeyre, -1.0, x0, x1);
}

// The sign fortegn mirrors ticks and texts: 1 places them above the centre line, -1 below. Like
// the crossfall texts it needs a section that the caller has already checked.
void BreddeutvidelseRubrikk::TegnTekster(TWorldDC& w, Bandtekster& tekster, int side, double fortegn, double x0,
                                         double x1) {
    Normalprofil* n = GiDokument()->GiNormalprofil();
    ValgtPenn penn(w, symbolPenn);
    ValgtSkrift valgt(w, skrift, 0, platform::TRANSPARENT);
    // Above the centre line the text stands on its point, below it hangs from it, so on both sides
    // it grows away from the line.
    const unsigned loddrett = fortegn > 0 ? platform::TA_BASELINE : platform::TA_TOP;
    const unsigned forrige = w.SetTextAlign(loddrett);
    for (const auto& p : n->GiParameterpunkter(vegparameter::Breddeutvidelse, side)) {
        const double t = p.profilnummer;
        // A widening at either end of the band is on it, its text kept on the band
        // there (a widening from the typical section's first station is shown too).
        if (t < x0 || p.verdi == 0.0) continue;
        if (t > x1) break;
        w.Linje({t, 4.0 * fortegn}, {t, 5.0 * fortegn});
        tekster.Skriv({t, fortegn}, tkl::FormatNumber(p.verdi, Desimaler(0), true),
                  t == x0 ? platform::TA_LEFT : t == x1 ? platform::TA_RIGHT : platform::TA_CENTER);
    }
    w.SetTextAlign(forrige);
}

void BreddeutvidelseRubrikk::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    SkrivAvgrenset(out);
    out << venstrePenn << hoeyrePenn << senterPenn << symbolPenn << skrift;
    out.EndObject(header);
}

void BreddeutvidelseRubrikk::LesObjekt(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int v = in.ReadHeader(header);
    LesAvgrenset(in);
    // Version 1 has a single pen for both sides, copied to each here, and only the height of the
    // font. Its symbol pen is the constructor's grey one.
    if (v >= 2) {
        in >> venstrePenn >> hoeyrePenn >> senterPenn >> symbolPenn >> skrift;
    } else {
        Penn felles;
        int h = 0;
        in >> felles >> senterPenn >> h;
        venstrePenn = felles;
        hoeyrePenn = felles;
        skrift = Standardskrift(h);
        symbolPenn = Penn(platform::PS_SOLID, platform::RGB(128, 128, 128), 2);
    }
    in.EndObject(header);
}

// ------------------------------------------------------------------ curvature

KurvaturRubrikk::KurvaturRubrikk(int id, Parsell* parsell)
    : AvgrensetRubrikk(id, parsell), kurvepenn(platform::PS_SOLID, platform::RGB(0, 0, 0), 2), skrift(Standardskrift(20)) {}

// Writes the common fields without a header; the derived band puts its own header and end round
// them.
void KurvaturRubrikk::SkrivKurvatur(Persistent::TOStream& out) const {
    SkrivAvgrenset(out);
    out << kurvepenn << skrift;
}

// The font is left unread, so LesKurvaturskrift must follow at once, or the stream is out of step.
void KurvaturRubrikk::LesKurvatur(Persistent::TIStream& in) {
    // The caller has read its header; the version decides the font.
    LesAvgrenset(in);
    in >> kurvepenn;
}

// Sets scale and origin in every case, but a and b only when it returns true. They are the part of
// the band that the typical section covers. A true result also means that the project exists,
// which the callers rely on.
bool KurvaturRubrikk::Start(TWorldDC& w, const platform::Rect& r, double x, const XYMaalestokk& maalestokk,
                            double& a, double& b) const {
    w.SettMaalestokk(XYMaalestokk(maalestokk.x.verdi, 0.001));
    SettOrigo(w, {r.left, Midt(r)}, x, 0.0);
    const double x1 = x + w.LengdeTilVerdenX(r.right - r.left);
    double s = 0, e = 0;
    if (!BeregnetNormalprofil(GiDokument(), s, e) || !(x1 > s && x < e)) return false;
    a = std::max(x, s);
    b = std::min(x1, e);
    return true;
}

namespace {

// Version 1 stored the height alone, later ones the whole font.
void LesKurvaturskrift(Persistent::TIStream& in, int v, Skrift& skrift) {
    if (v < 2) {
        int h = 0;
        in >> h;
        skrift = Rubrikk::Standardskrift(h);
    } else {
        in >> skrift;
    }
}

}  // namespace

std::string HorisontalkurvaturRubrikk::GiTittel() const { return tkl::LoadStringA(5902); }

// Draws the curvature of one element, from k1 at station p to k2 at q, as an outline on the centre
// line, cut to the range a to b.
void HorisontalkurvaturRubrikk::TegnElement(TWorldDC& w, double a, double b, double p, double q, double k1,
                                            double k2, const std::string& tekst, Bandtekster* tekster) const {
    // Opposite signs mean that the curvature passes zero inside the element, which is then drawn
    // as two parts meeting there. From 0.002 at 100 to -0.001 at 160 the zero lies at 140. The
    // part before it is drawn by a recursive call, the rest by the code below. As each part has a
    // zero at one end, neither is split again.
    if (k1 * k2 < -1e-15) {
        const double z = p - (q - p) * k1 / (k2 - k1);
        if (a < z) TegnElement(w, a, b, p, z, k1, 0.0, tekst, tekster);
        if (z >= b) return;
        p = z;
        k1 = 0.0;
    }
    if (!(q > p)) return;
    auto H = [&](double u) {
        // Without curvature the divisor m below would be zero.
        if (k1 == 0.0 && k2 == 0.0) return 0.0;
        // The larger end is always 2 mm high, so the heights show side and shape but cannot be
        // compared between elements. From 0 to 0.004 the outline rises from 0 to 2; a constant
        // -0.01 lies at -2 all along.
        const double m = std::max(std::fabs(k1), std::fabs(k2)) / 2.0;
        return (k2 / m - k1 / m) * (u - p) / (q - p) + k1 / m;
    };
    // The height is taken at the clipped stations but computed from the whole element, so a spiral
    // split between two pages continues at the same height.
    const double g = std::max(a, p);
    const double f = std::min(b, q);
    if (f < g) return;
    w.MoveTo(w.TilEnhet({g, 0.0}));
    // The upright sides are drawn only where the outline is off the centre line; a straight is
    // thus a single line.
    if (H(g) != 0.0) w.LineTo(w.TilEnhet({g, H(g)}));
    w.LineTo(w.TilEnhet({f, H(f)}));
    if (H(f) != 0.0) w.LineTo(w.TilEnhet({f, 0.0}));
    if (tekst.empty()) return;
    // The font height is in tenths of a millimetre and y in millimetres, so 0.05 is half the
    // height: 20 gives a baseline 1 mm below the centre line.
    const TWorldDC::Punkt midt{(g + f) / 2.0, -0.05 * skrift.GiHoeyde()};
    if (tekster) tekster->Skriv(midt, tekst);
    else w.SkrivTekst(midt, tekst);
}

void HorisontalkurvaturRubrikk::TegnInnhold(platform::DC& dc, const platform::Rect& r, double x,
                                            const XYMaalestokk& maalestokk) {
    AvgrensetRubrikk::TegnInnhold(dc, r, x, maalestokk);
    TWorldDC w(dc);
    double a = 0, b = 0;
    if (!Start(w, r, x, maalestokk, a, b)) return;
    Horisontalkurvatur* hk = GiDokument()->GiHorisontalkurvatur();
    if (!hk) return;
    ValgtPenn penn(dc, kurvepenn);
    ValgtSkrift valgt(dc, skrift, 0, platform::TRANSPARENT);
    const unsigned forrige = dc.SetTextAlign(platform::TA_BASELINE | platform::TA_CENTER);
    Bandtekster tekster(w, r);

    // Chooses the text by the type of the element: radius for an arc, parameter for a spiral. A
    // straight gets an empty text, which TegnElement does not write.
    struct Tekster : hkurv::ConstVisitor {
        std::string tekst;
        void VisitRettlinje(const hkurv::Rettlinje&) override { tekst.clear(); }
        void VisitSirkelbue(const hkurv::Sirkelbue& e) override {
            tekst = "R = " + tkl::FormatNumber(e.radius(), Desimaler(9), false);
        }
        void VisitKlotoide(const hkurv::Klotoide& e) override {
            tekst = "A = " + tkl::FormatNumber(e.parameter(), Desimaler(4), false);
        }
    };
    for (unsigned i = 0; i < hk->GiAntall(); ++i) {
        const hkurv::Element& e = hk->Element(i);
        // Elements that only touch the range are left out. The break requires them to come in
        // station order.
        if (e.toStation() <= a) continue;
        if (e.fromStation() >= b) break;
        Tekster t;
        e.Aksepter(t);
        const double p = e.fromStation();
        const double q = e.toStation();
        // The curvatures are those at the element's own ends; TegnElement does the clipping.
        TegnElement(w, a, b, p, q, e.GiKrumning(p), e.GiKrumning(q), t.tekst, &tekster);
    }
    dc.SetTextAlign(forrige);
}

void HorisontalkurvaturRubrikk::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    SkrivKurvatur(out);
    out.EndObject(header);
}

void HorisontalkurvaturRubrikk::LesObjekt(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int v = in.ReadHeader(header);
    LesKurvatur(in);
    LesKurvaturskrift(in, v, skrift);
    in.EndObject(header);
}

std::string VertikalkurvaturRubrikk::GiTittel() const { return tkl::LoadStringA(5901); }

// Walks along the profile from a to b, alternating between the tangent up to a point and the curve
// at that point.
void VertikalkurvaturRubrikk::TegnInnhold(platform::DC& dc, const platform::Rect& r, double x,
                                          const XYMaalestokk& maalestokk) {
    AvgrensetRubrikk::TegnInnhold(dc, r, x, maalestokk);
    Parsell* p = GiDokument();
    Vertikalkurvatur* vk = p ? p->GiVertikalkurvatur() : nullptr;
    if (!vk || !vk->Beregn()) return;
    TWorldDC w(dc);
    double a = 0, b = 0;
    if (!Start(w, r, x, maalestokk, a, b)) return;
    const unsigned n = vk->GiAntall();
    if (n == 0) return;
    ValgtSkrift valgt(dc, skrift, 0, platform::TRANSPARENT);
    const unsigned forrige = dc.SetTextAlign(platform::TA_BASELINE | platform::TA_CENTER);
    // The gradients above the line and the curves' radii below it, kept readable on
    // a short band.
    Bandtekster tekster(w, r);

    // Draws the stretch from fra to til and writes the gradient of the tangent that leads to V.
    // The gradient comes from the points themselves, so clipping does not change it.
    auto tangent = [&](Vinkelpunkt& V, double fra, double til) {
        {
            ValgtPenn penn(dc, kurvepenn);
            w.Linje({fra, 0.0}, {til, 0.0});
        }
        double px = 0, py = 0;
        if (Vinkelpunkt* f = V.GiForrige()) {
            px = f->x;
            py = f->y;
        } else {
            // The only point of a profile has none before it, so the gradient is measured over the
            // 100 m ahead of it. If there is no height there, the line stands without a text.
            px = V.x - 100.0;
            try {
                py = V.GiHoeyde(px);
            } catch (const std::exception&) {
                return;
            }
        }
        const double d = V.x - px;
        // Two points at one station: that tangent has no gradient to write.
        if (d == 0.0) return;
        // The sign is kept: from 10.0 at station 100 to 12.5 at 200 gives 25 per mille, and a
        // falling tangent is negative.
        const double g = (V.y - py) / d * 1000.0;
        tekster.Skriv({(fra + til) / 2.0, 1.0}, tkl::FormatNumber(g, 2, false) + "\x89");
    };
    auto kurve = [&](Vinkelpunkt& V, double fra, double til) {
        // A sag curve is drawn as a box 2 mm below the centre line, a crest curve as one above it.
        const double c = V.ErLavbrekk() ? -2.0 : 2.0;
        {
            ValgtPenn penn(dc, kurvepenn);
            const platform::Point pk[4] = {w.TilEnhet({fra, 0.0}), w.TilEnhet({fra, c}), w.TilEnhet({til, c}),
                                           w.TilEnhet({til, 0.0})};
            w.Polyline(pk);
        }
        tekster.Skriv({(fra + til) / 2.0, -0.05 * skrift.GiHoeyde()},
                      "Rv = " + tkl::FormatNumber(V.GiRadius(), 1, false));
    };

    // i is the next point to fetch, d the station reached so far and V the point whose tangent or
    // curve is being drawn. With points at 0, 100 and 200 and a curve from 80 to 120, the rounds
    // pass the first point, then draw the tangent 0 to 80, the curve 80 to 120 and the tangent 120
    // to 200.
    unsigned i = 0;
    double d = a;
    bool iTangent = true;
    Vinkelpunkt* V = nullptr;
    // Every round moves on a point or switches to its curve; the walk ends after at
    // most two rounds a point.
    for (unsigned runde = 0; d < b && runde < 2 * n + 2; ++runde) {
        double e = b;
        if (iTangent) {
            if (i >= n) {
                e = b;
            } else {
                V = &vk->Element(i);
                ++i;
                // Only a point with neighbours on both sides has a curve, and its tangent ends
                // where that curve starts.
                if (V->GiForrige() && V->GiNeste()) {
                    e = V->GiKurvestart().x;
                } else if (i < n) {
                    // The first point of several has no tangent before it. The walk goes on to the
                    // next point and stays in tangent mode, since the switch at the end of the
                    // loop is skipped.
                    continue;
                } else {
                    e = b;
                }
            }
        } else {
            e = V->GiKurveslutt().x;
        }
        // A piece that ends before the range is not drawn, but still counts as passed, so tangent
        // and curve keep alternating correctly.
        if (a >= e) {
            d = e;
        } else {
            const double fra = std::max(a, d);
            const double til = std::min(b, e);
            d = til;
            if (iTangent)
                tangent(*V, fra, til);
            else
                kurve(*V, fra, til);
        }
        iTangent = !iTangent;
    }
    dc.SetTextAlign(forrige);
}

void VertikalkurvaturRubrikk::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    SkrivKurvatur(out);
    out.EndObject(header);
}

void VertikalkurvaturRubrikk::LesObjekt(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int v = in.ReadHeader(header);
    LesKurvatur(in);
    LesKurvaturskrift(in, v, skrift);
    in.EndObject(header);
}

// ------------------------------------------------------------------ pavement

OverbygningRubrikk::OverbygningRubrikk(int id, Parsell* parsell)
    : AvgrensetRubrikk(id, parsell),
      intervallpenn(platform::PS_SOLID, platform::RGB(0, 0, 0), 2),
      skrift(Standardskrift(25)) {}

std::string OverbygningRubrikk::GiTittel() const { return tkl::LoadStringA(5907); }

// Takes metres and writes centimetres. The second value is added only from a difference of 1 cm:
// 0.45 and 0.60 give a range from 45 to 60, while 0.450 and 0.455 give the first value alone.
std::string OverbygningRubrikk::Tekst(double t1, double t2) {
    std::string s = tkl::FormatNumber(t1 * 100.0, 1, false);
    if (std::fabs(t1 - t2) >= 0.01) s += "-" + tkl::FormatNumber(t2 * 100.0, 1, false);
    return s + " cm";
}

void OverbygningRubrikk::TegnInnhold(platform::DC& dc, const platform::Rect& r, double x,
                                     const XYMaalestokk& maalestokk) {
    AvgrensetRubrikk::TegnInnhold(dc, r, x, maalestokk);
    Parsell* p = GiDokument();
    Normalprofil* n = p ? p->GiNormalprofil() : nullptr;
    if (!n) return;
    TWorldDC w(dc);
    // Here one y unit is a tenth of a millimetre, the unit of band and font heights, so these can
    // be used as y values directly.
    w.SettMaalestokk(XYMaalestokk(maalestokk.x.verdi, 0.0001));
    SettOrigo(w, {r.left, r.bottom}, x, 0.0);
    const double x1 = x + w.LengdeTilVerdenX(r.right - r.left);
    const double s = n->GiStartprofil();
    const double e = n->GiSluttprofil();
    if (!(x < e && x1 > s)) return;
    const double a = std::max(x, s);
    const double b = std::min(x1, e);
    static constexpr VegParameterId kLag[] = {
        vegparameter::KjoerebaneDekkeTykkelse, vegparameter::KjoerebaneBaerelag1Tykkelse,
        vegparameter::KjoerebaneBaerelag2Tykkelse, vegparameter::KjoerebaneForsterkningslag1Tykkelse,
        vegparameter::KjoerebaneForsterkningslag2Tykkelse};
    // The total thickness at a station is the sum of the five layers, taken from the left side
    // only.
    auto T = [&](double t) {
        double sum = 0.0;
        for (VegParameterId id : kLag) sum += n->GiParameterVerdi(id, VegSideVenstre, t);
        return sum;
    };
    // Collects the stations where any layer has a parameter point, each once, with the total
    // thickness as its y. As T sums all layers, it makes no difference which of them brings a
    // station in. The layers come one after the other, so the line itself must keep its points in
    // station order.
    Skillelinje linje(true);
    for (VegParameterId id : kLag) {
        for (const auto& pp : n->GiParameterpunkter(id, VegSideVenstre)) {
            const double t = pp.profilnummer;
            if (t < a) continue;
            if (t > b) break;
            if (!linje.HarPunkt({t, 0.0})) linje.TilfoeyPunkt({t, T(t)});
        }
    }
    // The ends of the range close the first and last intervals unless a layer already has a point
    // there.
    if (!linje.HarPunkt({a, 0.0})) linje.TilfoeyPunkt({a, T(a)});
    if (!linje.HarPunkt({b, 0.0})) linje.TilfoeyPunkt({b, T(b)});
    const auto& pk = linje.GiPunkter();
    {
        ValgtPenn penn(dc, intervallpenn);
        const double h = GiHoeyde(0, 1000);
        for (const auto& q : pk) w.Linje({q.x, 0.0}, {q.x, h});
    }
    ValgtSkrift valgt(dc, skrift, 0, platform::TRANSPARENT);
    const unsigned forrige = dc.SetTextAlign(platform::TA_BASELINE | platform::TA_CENTER);
    // Centres the text about 25 units above the bottom: a font height of 25 puts the baseline at
    // 12.5.
    const double grunnlinje = 25.0 - 0.5 * skrift.GiHoeyde();
    Bandtekster tekster(w, r);
    for (std::size_t i = 0; i + 1 < pk.size(); ++i) {
        // Intervals under 10 mm on paper keep their dividing lines but get no text.
        if (w.LengdeTilEnhetX(pk[i + 1].x - pk[i].x) < 100) continue;
        tekster.Skriv({(pk[i].x + pk[i + 1].x) / 2.0, grunnlinje}, Tekst(pk[i].y, pk[i + 1].y));
    }
    dc.SetTextAlign(forrige);
}

void OverbygningRubrikk::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    SkrivAvgrenset(out);
    out << intervallpenn << skrift;
    out.EndObject(header);
}

void OverbygningRubrikk::LesObjekt(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int v = in.ReadHeader(header);
    LesAvgrenset(in);
    // Version 1 stored neither pen nor font; both are set to the constructor's values, so nothing
    // from before the reading remains.
    if (v > 1) {
        in >> intervallpenn >> skrift;
    } else {
        intervallpenn = Penn(platform::PS_SOLID, platform::RGB(0, 0, 0), 2);
        skrift = Standardskrift(25);
    }
    in.EndObject(header);
}
