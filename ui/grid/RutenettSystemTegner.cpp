/*
 * Draws a coordinate grid from three line styles, works out the room its labels take, and stores
 * the whole setting. For each switched-on style the generator makes a grid for the box and scale,
 * which is lent to the style's drawer just for the one drawing call. Drawing labels also changes
 * the style's own label bits, so the first such drawing keeps the earlier bits aside and Write
 * puts them back into what it stores. The label strips are found from the same option bits without
 * drawing anything.
 */
#include "ui/grid/RutenettSystemTegner.h"

#include "ui/draw/ValgtPenn.h"

#include <algorithm>
#include <cmath>

#include <stdexcept>

namespace {

// The bits of a line style that drawing the labels sets from the setting's 3 and 4.
constexpr std::uint32_t kEtikettvalg = (1u << 5) | (1u << 6);

// Sets a line drawer's current grid for as long as it lives.
class GjeldendeRutenett {
public:
    // Keeps the address of g, so g must outlive this object: declare the grid first and this guard
    // after it. The destructor then clears the drawer's pointer while the grid still exists, also
    // when drawing throws.
    GjeldendeRutenett(RutenettTegner& tegner, const RutenettGenerator::Rutenett& g) : tegner_(tegner) {
        tegner_.SettRutenett(&g);
    }
    ~GjeldendeRutenett() { tegner_.SettRutenett(nullptr); }
    GjeldendeRutenett(const GjeldendeRutenett&) = delete;
    GjeldendeRutenett& operator=(const GjeldendeRutenett&) = delete;

private:
    RutenettTegner& tegner_;
};

}  // namespace

RutenettSystemTegner::RutenettSystemTegner() : Tegner(0) {
    // The index ties each style to the setting's option bit of the same number. It is not stored,
    // so Read relies on this constructor to set it in the object it fills.
    for (int i = 0; i < kAntallStreker; ++i) streker_[static_cast<std::size_t>(i)].index = i;
}

RutenettSystemTegner::Strek& RutenettSystemTegner::strek(int i) {
    if (i < 0 || i >= kAntallStreker) throw std::out_of_range("RutenettSystemTegner: Ugyldig strek!");
    return streker_[static_cast<std::size_t>(i)];
}

const RutenettSystemTegner::Strek& RutenettSystemTegner::strek(int i) const {
    if (i < 0 || i >= kAntallStreker) throw std::out_of_range("RutenettSystemTegner: Ugyldig strek!");
    return streker_[static_cast<std::size_t>(i)];
}

RutenettGenerator& RutenettSystemTegner::GiStrekGenerator(int i) { return strek(i).generator; }
const RutenettGenerator& RutenettSystemTegner::GiStrekGenerator(int i) const { return strek(i).generator; }
RutenettTegner& RutenettSystemTegner::GiStrekTegner(int i) { return strek(i).tegner; }
const RutenettTegner& RutenettSystemTegner::GiStrekTegner(int i) const { return strek(i).tegner; }

void RutenettSystemTegner::Tegn(TWorldDC& dc, const WorldBox& boks, const XYMaalestokk& maalestokk) {
    // Lines of all styles come first, so that no style's lines cross the labels of another.
    TegnLinjer(dc, boks, maalestokk);
    TegnPaaskrift(dc, boks, maalestokk);
}

void RutenettSystemTegner::TegnLinjer(TWorldDC& dc, const WorldBox& boks, const XYMaalestokk& maalestokk) {
    for (Strek& s : streker_) {
        if (!Bit(s.index)) continue;
        const RutenettGenerator::Rutenett g = s.generator.GiRutenett(boks, maalestokk);
        GjeldendeRutenett gjeldende(s.tegner, g);
        s.tegner.TegnLinjer(dc);
    }
}

void RutenettSystemTegner::TegnPaaskrift(TWorldDC& dc, const WorldBox& boks, const XYMaalestokk& maalestokk) {
    for (Strek& s : streker_) {
        if (!Bit(s.index)) continue;
        // Saved once only: a second drawing would find the copied bits here and take them for the
        // style's own. A saved 0 still counts as saved, since the optional then holds a value.
        if (!s.lagretEtikettvalg) s.lagretEtikettvalg = s.tegner.alternativer & kEtikettvalg;
        s.tegner.SettAlternativ(5, Bit(3));
        s.tegner.SettAlternativ(6, Bit(4));
        const RutenettGenerator::Rutenett g = s.generator.GiRutenett(boks, maalestokk);
        GjeldendeRutenett gjeldende(s.tegner, g);
        s.tegner.TegnPaaskrift(dc);
    }
}

WorldBox RutenettSystemTegner::Etikettfri(const TWorldDC& dc, const WorldBox& boks,
                                          const XYMaalestokk& maalestokk) const {
    WorldBox fri = boks;
    const int marg = paperLengthToLogical(dc, RutenettTegner::kEtikettmarg);
    for (const Strek& s : streker_) {
        // Reads the style's bits, while Bit reads the setting's own. The protected Bit of a
        // RutenettTegner cannot be called from this class.
        const auto bit = [&s](int i) { return ((s.tegner.alternativer >> i) & 1u) != 0; };
        if (!Bit(s.index) || !bit(0)) continue;
        const int h = paperLengthToLogical(dc, s.tegner.GiSkrift().GiHoeyde());
        if (bit(4)) {
            // The length is taken without its sign, so the strip always cuts into the box. Each
            // strip is measured from boks rather than from fri: styles that label the same edge
            // share the room, and the widest strip decides.
            const double d = std::fabs(dc.LengdeTilVerdenY(RutenettTegner::XEtikettrad(h, marg)));
            if (bit(1)) fri.y1 = std::min(fri.y1, boks.y1 - d);
            else fri.y0 = std::max(fri.y0, boks.y0 + d);
        }
        if (bit(3)) {
            // Turned labels are a height wide, level ones as wide as their text.
            const int bredde =
                Bit(3) ? h : RutenettTegner::StoerstePaaskrift(h, s.generator.GiRutenett(boks, maalestokk).y);
            // With turned labels and h = 30 the strip is the margin + 30 + 15 logical units. The
            // setting's bit 3 decides the turning, because the style's bit 5 only follows it once
            // labels have been drawn.
            const double d = std::fabs(dc.LengdeTilVerdenX(marg + bredde + h / 2));
            if (bit(2)) fri.x1 = std::min(fri.x1, boks.x1 - d);
            else fri.x0 = std::max(fri.x0, boks.x0 + d);
        }
    }
    return fri;
}

RutenettSystemTegner::XEtikettstriper RutenettSystemTegner::GiXEtikettstriper() const {
    XEtikettstriper striper;
    for (const Strek& s : streker_) {
        const auto bit = [&s](int i) { return ((s.tegner.alternativer >> i) & 1u) != 0; };
        if (!Bit(s.index) || !bit(0) || !bit(4)) continue;
        // Height and margin go in unconverted, unlike in Etikettfri, so the row comes out in
        // tenths of a millimetre and needs no device context.
        const int rad = RutenettTegner::XEtikettrad(s.tegner.GiSkrift().GiHoeyde(), RutenettTegner::kEtikettmarg);
        int& stripe = bit(1) ? striper.topp : striper.bunn;
        stripe = std::max(stripe, rad);
    }
    return striper;
}

void RutenettSystemTegner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Tegner::Write(out);
    for (const Strek& s : streker_) {
        out << s.generator;
        if (s.lagretEtikettvalg && (s.tegner.alternativer & kEtikettvalg) != *s.lagretEtikettvalg) {
            // The saved bits go into a copy, so the style keeps those of the last drawing in
            // memory.
            RutenettTegner lagret = s.tegner;
            lagret.alternativer = (lagret.alternativer & ~kEtikettvalg) | *s.lagretEtikettvalg;
            out << lagret;
        } else {
            out << s.tegner;
        }
    }
    out.EndObject(header);
}

void RutenettSystemTegner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int versjon = in.ReadHeader(header);
    // Everything is read into a fresh setting that replaces this one at the end, so a failed read
    // changes nothing here. The replacement also empties the saved label bits, and the bits just
    // read become the ones to keep.
    RutenettSystemTegner ny;
    ny.Tegner::Read(in);
    for (Strek& s : ny.streker_) in >> s.generator >> s.tegner;
    if (versjon < 2) {
        // Version 1 had no bit 4. Stored bits 10011 become 100011: bits 0 to 3 stay, the old bit 4
        // moves to 5, and the new option starts switched off.
        ny.SettInnAlternativer(4, 4);
        ny.SettAlternativ(4, false);
    }
    in.EndObject(header);
    *this = ny;
}
