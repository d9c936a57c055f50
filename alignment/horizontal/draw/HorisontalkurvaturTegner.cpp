#include "alignment/horizontal/draw/HorisontalkurvaturTegner.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/psl/RoadRange.h"
#include "ui/draw/ValgtPenn.h"
#include "ui/world/PolylinjeBuffer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

using namespace platform;

namespace {

constexpr double kPi = 3.14159265358979323846;

using Punkt = TWorldDC::Punkt;
using Vektor = TWorldDC::Vektor;

Skrift arial(int hoeyde, int vekt) { return Skrift("Arial", hoeyde, RGB(0, 0, 0), vekt, false, false, false); }

bool innenfor(const Punkt& p, const WorldBox& v) { return p.x >= v.x0 && p.x <= v.x1 && p.y >= v.y0 && p.y <= v.y1; }

// Whether a text written at the escapement vinkel runs against the normal n as it
// is seen on the DC. The labels are laid out by this: a text that runs with n
// leaves its anchor outwards when it is left-aligned, one that runs against it
// when it is right-aligned. The escapement turns counter-clockwise as seen, and
// seen world y grows upwards except in MM_TEXT. A text square to n keeps the
// turn it was given.
bool motNormalen(const TWorldDC& dc, int vinkel, const Vektor& n, bool snudd) {
    const double v = vinkel * kPi / 1800.0;
    const double opp = dc.GetMapMode() == MM_TEXT ? -1.0 : 1.0;
    const double langs = std::cos(v) * n.x + opp * std::sin(v) * n.y;
    if (std::fabs(langs) < 1e-9 * std::hypot(n.x, n.y)) return snudd;
    return langs < 0.0;
}

bool utenfor(const hkurv::Box& b, const WorldBox& v) {
    return b.maxX < v.x0 || b.maxY < v.y0 || b.minX > v.x1 || b.minY > v.y1;
}

bool helt_innenfor(const hkurv::Box& b, const WorldBox& v) {
    return b.minX >= v.x0 && b.maxX <= v.x1 && b.minY >= v.y0 && b.maxY <= v.y1;
}

// Millimetres on paper as world length.
double mmTilVerden(const TWorldDC& dc, double mm) { return mm / 1000.0 / dc.maalestokk.x.verdi; }
// Logical units of the DC as world length (not rounded to whole units).
double enheterTilVerden(const TWorldDC& dc, double enheter) {
    return enheter / (dc.maalestokk.x.verdi * dc.Faktor());
}

// Puts back the text alignment it found.
class Justering {
public:
    Justering(DC& dc, unsigned flagg) : dc_(dc), forrige_(dc.SetTextAlign(flagg)) {}
    ~Justering() { dc_.SetTextAlign(forrige_); }
    Justering(const Justering&) = delete;
    Justering& operator=(const Justering&) = delete;

private:
    DC& dc_;
    unsigned forrige_;
};

// Draws every element into one polyline buffer; joints that meet exactly go on
// in the same polyline.
class ElementTegner : public hkurv::ConstVisitor {
public:
    ElementTegner(TWorldDC& dc, const WorldBox& synlig, const Punkt& start)
        : dc_(dc), synlig_(synlig), buffer_(dc, synlig, start) {}

    void VisitRettlinje(const hkurv::Rettlinje& e) override {
        buffer_.Start(e.startPoint());
        buffer_.LeggTil(e.endPoint());
    }
    void VisitSirkelbue(const hkurv::Sirkelbue& e) override { bue(e, false); }
    void VisitKlotoide(const hkurv::Klotoide& e) override { bue(e, true); }

    void Ferdig() { buffer_.Tegn(); }

private:
    void bue(const hkurv::Element& e, bool klotoide) {
        buffer_.Start(e.startPoint());
        if (e.ErDegenerert()) {
            buffer_.Start(e.endPoint());
            return;
        }
        const hkurv::Box boks = e.GiUtstrekning();
        if (utenfor(boks, synlig_)) {
            buffer_.Start(e.endPoint());
            return;
        }
        const bool klipp = !helt_innenfor(boks, synlig_);
        const double fra = e.fromStation();
        const double til = e.toStation();
        const double lengde = til - fra;
        const double sx = dc_.maalestokk.x.verdi;
        try {
            double steg = HorisontalkurvaturTegner::Kordesteg(lengde, e.GiKrumning(fra), sx);
            for (double g = fra + steg; g < til;) {
                buffer_.LeggTil(e.GiPunkt(g), klipp);
                if (klotoide) steg = HorisontalkurvaturTegner::Kordesteg(lengde, e.GiKrumning(g), sx);
                g += steg;
            }
            buffer_.LeggTil(e.endPoint(), klipp);
        } catch (const hkurv::XElement&) {
            // Ends this element at the last point appended.
        }
    }

    TWorldDC& dc_;
    WorldBox synlig_;
    PolylinjeBuffer buffer_;
};

}  // namespace

HorisontalkurvaturTegner::HorisontalkurvaturTegner(Horisontalkurvatur* hk, double fra, double til)
    : Tegner((1u << kMarkering) | (1u << kKurvepunkt)),
      horisontalkurvatur(hk),
      senterlinjePenn(RGB(0, 0, 0), 5),
      markeringPenn(RGB(0, 0, 0), 1),
      profilnummerSkrift(arial(30, 400)),
      kurvepunktSkrift(arial(30, 700)),
      ledestrekPenn(RGB(128, 128, 128), 1),
      kurvaturSkrift(arial(30, 400)) {
    SettIntervall(fra, til);
}

bool HorisontalkurvaturTegner::SammeInnstillinger(const HorisontalkurvaturTegner& o) const {
    return alternativer == o.alternativer && senterlinjePenn == o.senterlinjePenn &&
           markeringPenn == o.markeringPenn && profilnummerSkrift == o.profilnummerSkrift &&
           profilnummerAvstand == o.profilnummerAvstand && profilnummerIntervall == o.profilnummerIntervall &&
           kurvepunktSkrift == o.kurvepunktSkrift && kurvepunktAvstand == o.kurvepunktAvstand &&
           ledestrekPenn == o.ledestrekPenn && kurvaturSkrift == o.kurvaturSkrift;
}

void HorisontalkurvaturTegner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Tegner::Write(out);
    out << senterlinjePenn << markeringPenn;
    out << profilnummerSkrift << profilnummerAvstand << profilnummerIntervall;
    out << kurvepunktSkrift << kurvepunktAvstand << ledestrekPenn << kurvaturSkrift;
    out.EndObject(header);
}

void HorisontalkurvaturTegner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int v = in.ReadHeader(header);
    HorisontalkurvaturTegner ny;
    ny.Tegner::Read(in);
    in >> ny.senterlinjePenn;
    if (v >= 2) in >> ny.markeringPenn;
    else ny.markeringPenn = Penn(RGB(0, 0, 0), 0);
    // The labels' distances and interval are read with the kinds their fields keep
    // (HKTegnerDlg), so that a value no field takes is refused or repaired on opening.
    using Q = PSL::RoadQuantity;
    if (v >= 5) {
        in >> ny.profilnummerSkrift;
        ny.profilnummerAvstand = PSL::ReadRoadValue(in, kEtikettavstand, PSL::RoadValueRole::Alone);
        ny.profilnummerIntervall = PSL::ReadRoadValue(in, Q::Length, PSL::RoadValueRole::Alone);
    } else if (v == 4) {
        const int h = LesSkrifthoeyde(in);
        ny.profilnummerAvstand = PSL::ReadRoadValue(in, kEtikettavstand, PSL::RoadValueRole::Alone);
        ny.profilnummerIntervall = PSL::ReadRoadValue(in, Q::Length, PSL::RoadValueRole::Alone);
        ny.profilnummerSkrift = arial(h, 400);
    } else if (v == 3) {
        ny.profilnummerIntervall = PSL::ReadRoadValue(in, Q::Length, PSL::RoadValueRole::Alone);
        const int h = LesSkrifthoeyde(in);
        ny.profilnummerSkrift = arial(h, 400);
        ny.profilnummerAvstand = 0.0;
    }
    if (v >= 6) {
        in >> ny.kurvepunktSkrift;
        ny.kurvepunktAvstand = PSL::ReadRoadValue(in, kEtikettavstand, PSL::RoadValueRole::Alone);
        in >> ny.ledestrekPenn;
    }
    if (v >= 7) in >> ny.kurvaturSkrift;
    if (v < 6) {
        ny.SettInnAlternativer(kKurvepunkt, kKurvepunkt);
        ny.SettAlternativ(kKurvepunkt, true);
    }
    in.EndObject(header);
    ny.horisontalkurvatur = horisontalkurvatur;
    ny.intervallFra = intervallFra;
    ny.intervallTil = intervallTil;
    *this = ny;
}

double HorisontalkurvaturTegner::Kordesteg(double lengde, double krumning, double sx) {
    const double enkelt = lengde + 0.000001;
    if (!(lengde > 0.0) || !std::isfinite(lengde) || krumning == 0.0 || !std::isfinite(krumning) || !(sx > 0.0))
        return enkelt;
    const double r = std::fabs(1.0 / krumning);
    const double t = 0.0002 / sx;
    const double lmax = r > t ? 2.0 * r * std::acos((r - t) / r) : kPi * r;
    if (!(lmax > 0.0) || !std::isfinite(lmax)) return enkelt;
    double n = std::ceil(lengde / lmax);
    if (n < 1.0) n = 1.0;
    // A radius tiny against the length (a damaged or mistyped element) must not
    // make one element cost millions of points.
    if (n > kMaksAntallKorder) n = kMaksAntallKorder;
    return lengde / n + 0.000001;
}

double HorisontalkurvaturTegner::AutomatiskIntervall(double sx) {
    const double n = sx > 0.0 ? 1.0 / sx : 1e300;
    if (n <= 500) return 10;
    if (n <= 1000) return 20;
    if (n <= 2000) return 50;
    if (n <= 4000) return 100;
    if (n <= 8000) return 200;
    if (n <= 16000) return 500;
    return 1000;
}

std::vector<double> HorisontalkurvaturTegner::EtikettProfilnummer(double fra, double til, double b, double sx) {
    std::vector<double> resultat;
    if (!std::isfinite(fra) || !std::isfinite(til)) return resultat;
    const double spenn = til - fra;
    if (!(b > 0.0) || !std::isfinite(b) || spenn / b > kMaksAntallEtiketter) b = AutomatiskIntervall(sx);
    resultat.push_back(std::min(fra, til));
    // Even the automatic interval is bounded: a huge range gives no more labels
    // than a stored interval may.
    for (double d = std::floor(fra / b) * b + b; resultat.size() <= kMaksAntallEtiketter; d += b) {
        if (d >= til) break;
        resultat.push_back(d);
    }
    resultat.push_back(til);
    return resultat;
}

int HorisontalkurvaturTegner::Tekstvinkel(const Vektor& n, bool& snudd) { return TWorldDC::Tekstvinkel(n, snudd); }

std::string HorisontalkurvaturTegner::ProfilnummerTekst(double d) {
    const double avrundet = std::round(d * 100.0) / 100.0;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, avrundet, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
}

std::u16string HorisontalkurvaturTegner::RadiusTekst(double k) {
    std::u16string tekst = u"R = ";
    if (std::fabs(k) < 0.000001) {
        tekst += u'\u221E';
        return tekst;
    }
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, 1.0 / k, std::chars_format::fixed, 0);
    for (const char* p = buf; p != r.ptr; ++p) tekst += static_cast<char16_t>(*p);
    return tekst;
}

bool HorisontalkurvaturTegner::Fri(const TWorldDC& dc, const Punkt& p, std::size_t tegn, const Skrift& skrift) const {
    if (!etikettflate) return true;
    // Half the height a character wide (the height in tenths of a millimetre).
    const double l = mmTilVerden(dc, static_cast<double>(tegn) * skrift.GiHoeyde() / 20.0);
    const WorldBox& b = *etikettflate;
    return p.x - l >= b.x0 && p.x + l <= b.x1 && p.y - l >= b.y0 && p.y + l <= b.y1;
}

void HorisontalkurvaturTegner::Tegn(TWorldDC& dc, const WorldBox& synlig) {
    if (!horisontalkurvatur || horisontalkurvatur->GiAntall() == 0) return;
    TegnSenterlinje(dc, synlig);
    const bool etiketter = (Bit(kProfilnummer) || Bit(kKurvepunkt)) && !horisontalkurvatur->HarKlotoide() &&
                           horisontalkurvatur->Beregn();
    if (etiketter) {
        try {
            // Labels give way to those placed before them: the main points and
            // their radii first, the regular stations where there is room.
            if (Bit(kKurvepunkt)) TegnKurvepunkter(dc, synlig);
            if (Bit(kProfilnummer)) TegnProfilnummer(dc, synlig);
        } catch (const hkurv::XElement&) {
        }
    }
    if (Bit(kMarkering)) TegnMarkering(dc, synlig);
}

void HorisontalkurvaturTegner::TegnSenterlinje(TWorldDC& dc, const WorldBox& synlig) {
    ValgtPenn penn(dc, senterlinjePenn);
    ElementTegner tegner(dc, synlig, horisontalkurvatur->Element(0).startPoint());
    horisontalkurvatur->Aksepter(static_cast<hkurv::ConstVisitor&>(tegner));
    tegner.Ferdig();
}

void HorisontalkurvaturTegner::TegnProfilnummer(TWorldDC& dc, const WorldBox& synlig) {
    const Horisontalkurvatur& hk = *horisontalkurvatur;
    const double avstand = mmTilVerden(dc, profilnummerAvstand);
    for (double d : EtikettProfilnummer(intervallFra, intervallTil, profilnummerIntervall, dc.maalestokk.x.verdi)) {
        const hkurv::Vector n = hk.GiNormal(d);
        const Punkt q = hk.GiKoordinat(d, 0.0) + n * avstand;
        if (!innenfor(q, synlig)) continue;
        const std::string tekst = ProfilnummerTekst(d);
        if (!Fri(dc, q, tekst.size(), profilnummerSkrift)) continue;
        bool snudd = false;
        const int vinkel = Tekstvinkel(n, snudd);
        snudd = motNormalen(dc, vinkel, n, snudd);
        ValgtSkrift skrift(dc, profilnummerSkrift, vinkel);
        unsigned flagg = TA_CENTER;
        if (profilnummerAvstand != 0.0) flagg = ((profilnummerAvstand > 0.0) != snudd) ? TA_LEFT : TA_RIGHT;
        Justering justering(dc, flagg | TA_BASELINE);
        dc.SkrivEtikett(q, tekst);
    }
}

namespace {

// The places on paper (logical units) the last few main points were drawn at, their
// point and the end of their leader. A main point drawn where one of them was draws
// the same leader and labels over it again, which the labels placed there refuse:
// where a long line's points lie closer than the paper's resolution (a million points
// in a window), it is passed over, so that a drawing costs what it shows and not
// what the line holds.
class Kurvepunktsteder {
public:
    bool Sett(platform::Point p, platform::Point q) {
        for (const auto& [a, b] : steder_)
            if (a.x == p.x && a.y == p.y && b.x == q.x && b.y == q.y) return true;
        steder_[neste_] = {p, q};
        neste_ = (neste_ + 1) % steder_.size();
        return false;
    }

private:
    // A line turning back and forth (a zigzag of points) puts its labels on either
    // side in turn: a few places are kept.
    std::array<std::pair<platform::Point, platform::Point>, 4> steder_{
        {{{INT_MIN, INT_MIN}, {INT_MIN, INT_MIN}}, {{INT_MIN, INT_MIN}, {INT_MIN, INT_MIN}},
         {{INT_MIN, INT_MIN}, {INT_MIN, INT_MIN}}, {{INT_MIN, INT_MIN}, {INT_MIN, INT_MIN}}}};
    std::size_t neste_ = 0;
};

}  // namespace

void HorisontalkurvaturTegner::TegnKurvepunkter(TWorldDC& dc, const WorldBox& synlig) {
    const Horisontalkurvatur& hk = *horisontalkurvatur;
    const unsigned antall = hk.GiAntall();
    Kurvepunktsteder sett;
    // The element that governs each main point is found from the one before it: a
    // line of a million points is labelled in one pass along the table.
    unsigned styrende = 0;
    for (unsigned i = 0; i <= antall; ++i) {
        const hkurv::Element* foer = i > 0 ? &hk.Element(i - 1) : nullptr;
        const hkurv::Element* etter = i < antall ? &hk.Element(i) : nullptr;
        const double a = foer ? foer->toStation() : etter->fromStation();
        styrende = hk.FinnElementIndeks(a, styrende);
        const hkurv::Element& element = hk.Element(styrende);
        const hkurv::Vector n = element.GiNormal(a);
        double delta = kurvepunktAvstand;
        if ((foer && foer->GiKrumning(a) > 0.0) || (etter && etter->GiKrumning(a) > 0.0)) delta = -delta;
        const Punkt p = element.GiKoordinat(a, 0.0);
        if (!innenfor(p, synlig)) continue;
        // A main point drawn where one was is known by its point and the end of the
        // leader on its own side, before anything of its label is laid out.
        if (sett.Sett(dc.TilEnhet(p), dc.TilEnhet(p + n * mmTilVerden(dc, delta)))) continue;
        bool snudd = false;
        const int vinkel = Tekstvinkel(n, snudd);
        // The station stands beyond the leader's end and the radii along it, on
        // either side, whichever way the text runs.
        snudd = motNormalen(dc, vinkel, n, snudd);
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, 2);
        const std::size_t tegn = static_cast<std::size_t>(r.ptr - buf);
        const std::u16string radiusFoer = foer ? RadiusTekst(foer->GiKrumning(a)) : std::u16string();
        const std::u16string radiusEtter = etter ? RadiusTekst(etter->GiKrumning(a)) : std::u16string();
        // Where the leader ends and the texts stand for a leader of d millimetres
        // (its sign the side of the line).
        struct Plass {
            Punkt q, stasjon, foer, etter;
        };
        const Vektor t{-n.y, n.x};
        const auto plass = [&](double d) {
            Plass e;
            e.q = p + n * mmTilVerden(dc, d);
            const double ox = d > 0.0 ? 10.0 : d < 0.0 ? -10.0 : 0.0;
            const double oy = 0.33 * kurvepunktSkrift.GiHoeyde() * (snudd ? 1.0 : -1.0);
            const double vx = enheterTilVerden(dc, ox);
            const double vy = enheterTilVerden(dc, oy);
            e.stasjon = e.q + Vektor{vx * n.x - vy * n.y, vx * n.y + vy * n.x};
            // The radius of the element before behind the main point, the one after
            // ahead of it.
            const double h = kurvaturSkrift.GiHoeyde();
            const double k = h / 100.0;
            const double l1 = h / 10.0 * (d == 0.0 ? 1.5 : 1.0) + k;
            const double l2 = -k - (d == 0.0 ? h / 20.0 : 1.0);
            const auto langs = [&](double o) {
                const Vektor v = t * mmTilVerden(dc, o);
                return snudd ? e.q + v : e.q - v;
            };
            e.foer = langs(snudd ? l2 : l1);
            e.etter = langs(snudd ? l1 : l2);
            return e;
        };
        // A label that would not stand whole in the label box on its own side of the
        // line (outside the curve) stands on the other where it would: a main point
        // near the edge of a window keeps its label in view, turned inwards.
        const auto hel = [&](const Plass& e) {
            return Fri(dc, e.stasjon, tegn, kurvepunktSkrift) &&
                   (!foer || Fri(dc, e.foer, radiusFoer.size(), kurvaturSkrift)) &&
                   (!etter || Fri(dc, e.etter, radiusEtter.size(), kurvaturSkrift));
        };
        Plass sted = plass(delta);
        if (etikettflate && delta != 0.0 && !hel(sted)) {
            if (const Plass motsatt = plass(-delta); hel(motsatt)) {
                delta = -delta;
                sted = motsatt;
            }
        }
        const Punkt& q = sted.q;
        if (!innenfor(q, synlig)) continue;

        if (std::fabs(delta) >= 5.0) {
            ValgtPenn penn(dc, ledestrekPenn);
            dc.Linje(p + n * mmTilVerden(dc, delta > 0.0 ? 1.0 : -1.0), q);
        }
        // The station and the radii are laid out round the point together.
        TWorldDC::Etikettgruppe gruppe(dc);
        {
            ValgtSkrift skrift(dc, kurvepunktSkrift, vinkel);
            unsigned flagg = TA_CENTER;
            if (delta > 0.0) flagg = snudd ? TA_RIGHT : TA_LEFT;
            else if (delta < 0.0) flagg = snudd ? TA_LEFT : TA_RIGHT;
            Justering justering(dc, flagg | TA_BASELINE);
            if (Fri(dc, sted.stasjon, tegn, kurvepunktSkrift)) dc.SkrivEtikett(sted.stasjon, std::string_view(buf, tegn));
        }
        ValgtSkrift skrift(dc, kurvaturSkrift, vinkel);
        unsigned flagg = TA_CENTER;
        if (delta > 0.0) flagg = snudd ? TA_LEFT : TA_RIGHT;
        else if (delta < 0.0) flagg = snudd ? TA_RIGHT : TA_LEFT;
        Justering justering(dc, flagg | TA_BASELINE);
        auto skriv = [&](const Punkt& s, const std::u16string& tekst) {
            if (Fri(dc, s, tekst.size(), kurvaturSkrift)) dc.SkrivEtikett(dc.TilEnhet(s), std::u16string_view(tekst));
        };
        if (foer) skriv(sted.foer, radiusFoer);
        if (etter) skriv(sted.etter, radiusEtter);
    }
}

void HorisontalkurvaturTegner::TegnMarkering(TWorldDC& dc, const WorldBox& synlig) {
    ValgtPenn penn(dc, markeringPenn);
    const Horisontalkurvatur& hk = *horisontalkurvatur;
    // Where an element starts at the end of the one before, their shared main point
    // gets one marker, not the same one twice.
    std::optional<Punkt> forrige;
    // Nor a marker where the one before was drawn, on paper: the same circle again.
    std::optional<platform::Point> tegnet;
    for (unsigned i = 0; i < hk.GiAntall(); ++i) {
        try {
            const hkurv::Element& e = hk.Element(i);
            for (const Punkt& p : {e.startPoint(), e.endPoint()}) {
                if (forrige && *forrige == p) continue;
                forrige = p;
                if (!innenfor(p, synlig)) continue;
                const platform::Point c = dc.TilEnhet(p);
                if (tegnet && tegnet->x == c.x && tegnet->y == c.y) continue;
                tegnet = c;
                dc.Ellipse(platform::Rect{c.x - 8, c.y - 8, c.x + 8, c.y + 8});
            }
        } catch (const hkurv::XElement&) {
        }
    }
}
