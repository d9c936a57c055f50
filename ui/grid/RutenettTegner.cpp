#include "ui/grid/RutenettTegner.h"


#include "toolkit/util/NumberText.h"
#include "ui/draw/ValgtPenn.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace platform;

namespace {

constexpr std::uint32_t kStandardAlternativer = (1u << 0) | (1u << 3) | (1u << 4) | (1u << 7);

std::string tekst(double v) { return tkl::FormatNumber(v, 3, false); }

// h x (number of characters) x 0.5, truncated.
int tekstbredde(int h, const std::string& t) { return static_cast<int>(h * static_cast<double>(t.size()) * 0.5); }

// How many grid steps apart labels must stand to have `plass` between their
// centres when the grid steps `steg` (both in world units): 1, 2, 5, 10, 20, 50...,
// so that the labelled values stay round. 0 when no step is far enough (or there
// is no step).
long Tynning(double plass, double steg) {
    plass = std::fabs(plass);
    steg = std::fabs(steg);
    if (!(steg > 0.0) || !std::isfinite(steg) || !std::isfinite(plass)) return 0;
    for (long n = 1; n <= 1000000000L; n *= 10)
        for (long m : {1L, 2L, 5L})
            if (static_cast<double>(m * n) * steg >= plass) return m * n;
    return 0;
}

// The grid values of an axis that get a label: every n-th, counted from zero, so
// the same values keep their labels as the view moves.
RutenettGenerator::Intervall Hver(const RutenettGenerator::Intervall& i, long n) {
    RutenettGenerator::Intervall t = i;
    t.step = i.step * static_cast<double>(n);
    return t;
}

// The widest label of an axis: its first and last value (a sign or more digits
// make a label wider, and the ends have the most of both), measured on the DC
// and by the rule of half the height a character, whichever is wider.
int StoerstTekstbredde(const DC& dc, int h, const RutenettGenerator::Intervall& i) {
    int b = 0;
    if (!(i.step > 0.0) || !std::isfinite(i.step)) return b;
    for (double v : {std::ceil(i.min / i.step) * i.step, std::floor(i.max / i.step) * i.step})
        b = std::max(b, std::abs(dc.GetTextExtent(tekst(v)).cx));
    return std::max(b, RutenettTegner::StoerstePaaskrift(h, i));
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

}  // namespace

RutenettTegner::RutenettTegner()
    : Tegner(kStandardAlternativer),
      skrift_("Arial", 30, RGB(128, 128, 128), 400, false, false, false),
      penn_(RGB(192, 192, 192), 0) {}

RutenettTegner::RutenettTegner(const RutenettTegner& other)
    : Tegner(other), skrift_(other.skrift_), penn_(other.penn_), rutenett_(nullptr) {}

RutenettTegner& RutenettTegner::operator=(const RutenettTegner& other) {
    if (this != &other) {
        Tegner::operator=(other);
        skrift_ = other.skrift_;
        penn_ = other.penn_;
    }
    return *this;
}

// A Penn is exactly its colour, width, style and dash pattern.
void RutenettTegner::SettPenn(const Penn& penn) { penn_ = penn; }

void RutenettTegner::SettSkrift(const Skrift& skrift) { skrift_ = skrift; }

int RutenettTegner::StoerstePaaskrift(int h, const RutenettGenerator::Intervall& i) {
    int b = 0;
    if (!(i.step > 0.0) || !std::isfinite(i.step)) return b;
    for (double v : {std::ceil(i.min / i.step) * i.step, std::floor(i.max / i.step) * i.step})
        b = std::max(b, tekstbredde(h, tekst(v)));
    return b;
}

void RutenettTegner::Tegn(TWorldDC& dc) {
    TegnLinjer(dc);
    TegnPaaskrift(dc);
}

void RutenettTegner::TegnLinjer(TWorldDC& dc) {
    if (!rutenett_) return;
    const RutenettGenerator::Rutenett& g = *rutenett_;
    const WorldBox& b = g.boks;
    ValgtPenn penn(dc, penn_);
    const int forrigeModus = dc.SetBkMode(TRANSPARENT);
    const int minsteAvstand = paperLengthToLogical(dc, 10);
    if (Bit(4) && dc.LengdeTilEnhetX(g.x.step) >= minsteAvstand) {
        for (RutenettGenerator::Iterator it(g.x); it.HarNeste();) {
            const double v = it.Neste();
            dc.Linje(TWorldDC::Punkt{v, b.y0}, TWorldDC::Punkt{v, b.y1});
        }
    }
    if (Bit(3) && dc.LengdeTilEnhetY(g.y.step) >= minsteAvstand) {
        for (RutenettGenerator::Iterator it(g.y); it.HarNeste();) {
            const double v = it.Neste();
            dc.Linje(TWorldDC::Punkt{b.x0, v}, TWorldDC::Punkt{b.x1, v});
        }
    }
    if (forrigeModus != 0) dc.SetBkMode(forrigeModus);
}

void RutenettTegner::TegnPaaskrift(TWorldDC& dc) {
    if (!rutenett_ || !Bit(0)) return;
    const RutenettGenerator::Rutenett& g = *rutenett_;
    const WorldBox& b = g.boks;
    const int h = paperLengthToLogical(dc, skrift_.GiHoeyde());
    const int marg = paperLengthToLogical(dc, kEtikettmarg);
    const double mx = dc.LengdeTilVerdenX(marg);
    const double my = dc.LengdeTilVerdenY(marg);
    const int bakgrunn = Bit(7) ? TRANSPARENT : OPAQUE;
    // Labels closer than their height are left out; a font height of 0 read from
    // a file still needs labels at least one unit apart, or a far zoomed-out
    // view would write one label per grid value on the same spot. Side by side,
    // x labels (and turned y labels) need their width and half a height more:
    // where the grid is denser, only every second, fifth, tenth... value is
    // labelled, so that the labels never run together.
    const int minsteLabelavstand = std::max(h, 1);

    // The row of the x labels along their edge, when they are written: from the edge
    // to the margin and a label height beyond it.
    bool xPaaskrift = false;
    const double xRad = std::fabs(dc.LengdeTilVerdenY(marg + h));
    if (Bit(4)) {
        ValgtSkrift skrift(dc, skrift_, 0, bakgrunn);
        const double y = Bit(1) ? b.y1 - my : b.y0 + my;
        const unsigned flagg = Bit(1) ? (TA_TOP | TA_CENTER) : (TA_BASELINE | TA_CENTER);
        // Room kept free at the left edge for the y labels.
        const int w = Bit(5) ? h : tekstbredde(h, tekst(b.y0));
        const double gx = dc.LengdeTilVerdenX(w);
        const int plass = std::max(minsteLabelavstand, StoerstTekstbredde(dc, h, g.x) + h / 2);
        const long n = Tynning(dc.LengdeTilVerdenX(plass), g.x.step);
        xPaaskrift = dc.LengdeTilEnhetX(g.x.step) >= minsteLabelavstand && n > 0;
        if (xPaaskrift) {
            Justering justering(dc, flagg);
            for (RutenettGenerator::Iterator it(Hver(g.x, n)); it.HarNeste();) {
                const double v = it.Neste();
                const std::string t = tekst(v);
                if (Bit(6)) {
                    const double c = dc.LengdeTilVerdenX(tekstbredde(h, t));
                    if (v < b.x0 + gx + c / 2 || v > b.x1 - c / 2) continue;
                }
                dc.SkrivTekst(TWorldDC::Punkt{v, y}, t);
            }
        }
    }

    if (Bit(3)) {
        ValgtSkrift skrift(dc, skrift_, Bit(5) ? -900 : 0, bakgrunn);
        double x = 0.0;
        unsigned flagg = 0;
        if (Bit(2)) {
            x = b.x1 - mx;
            flagg = Bit(5) ? (TA_TOP | TA_CENTER) : (TA_TOP | TA_RIGHT);
        } else {
            x = b.x0 + mx;
            flagg = Bit(5) ? (TA_TOP | TA_CENTER) : (TA_TOP | TA_LEFT);
        }
        const double o = Bit(5) ? 0.0 : dc.LengdeTilVerdenY((3 * h) / 5);
        const int plass =
            Bit(5) ? std::max(minsteLabelavstand, StoerstTekstbredde(dc, h, g.y) + h / 2) : minsteLabelavstand;
        const long n = Tynning(dc.LengdeTilVerdenY(plass), g.y.step);
        if (dc.LengdeTilEnhetY(g.y.step) >= minsteLabelavstand && n > 0) {
            Justering justering(dc, flagg);
            for (RutenettGenerator::Iterator it(Hver(g.y, n)); it.HarNeste();) {
                const double v = it.Neste();
                const std::string t = tekst(v);
                if (Bit(6)) {
                    const int w = Bit(5) ? tekstbredde(h, t) : h;
                    const double c = dc.LengdeTilVerdenY(w);
                    if (v < b.y0 + c / 2 || v > b.y1 - c / 2) continue;
                }
                // A y label in the x labels' row would stand among them, as if it
                // were one of them: it is left out.
                if (xPaaskrift) {
                    const double hw = std::fabs(dc.LengdeTilVerdenY(Bit(5) ? tekstbredde(h, t) : h));
                    const double topp = Bit(5) ? v + hw / 2 : v + o;
                    const double bunn = topp - hw;
                    if (Bit(1) ? topp > b.y1 - xRad : bunn < b.y0 + xRad) continue;
                }
                dc.SkrivTekst(TWorldDC::Punkt{x, v + o}, t);
            }
        }
    }
}

void RutenettTegner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Tegner::Write(out);
    out << skrift_ << penn_;
    out.EndObject(header);
}

void RutenettTegner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int versjon = in.ReadHeader(header);
    RutenettTegner ny;
    ny.Tegner::Read(in);
    if (versjon < 3) {
        int hoeyde = 0;
        in >> hoeyde;
        ny.skrift_.SettNavn("Arial");
        ny.skrift_.SettHoeyde(hoeyde);
        ny.skrift_.SettFarge(RGB(0, 0, 0));
    } else {
        in >> ny.skrift_;
    }
    in >> ny.penn_;
    if (versjon < 2) {
        ny.SettInnAlternativer(6, 6);
        ny.SettAlternativ(6, false);
    }
    if (versjon < 4) {
        ny.SettInnAlternativer(7, 7);
        ny.SettAlternativ(7, true);
    }
    in.EndObject(header);
    alternativer = ny.alternativer;
    skrift_ = ny.skrift_;
    penn_ = ny.penn_;
}
