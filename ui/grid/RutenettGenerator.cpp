/*
 * Works out the grid spacing for a drawing's scale and steps through the values that fall inside
 * it. GiRutenett calls Steg once for each axis, and an Iterator then walks the resulting interval.
 * A step of 0 is the common sign for an axis without a grid: Steg returns it for unusable input
 * and the Iterator yields nothing for it.
 */
#include "ui/grid/RutenettGenerator.h"


#include <cmath>
#include <stdexcept>
#include <string>

namespace {

bool positivtEndelig(double v) { return std::isfinite(v) && v > 0.0; }

}  // namespace

RutenettGenerator::Iterator::Iterator(const Intervall& intervall) : intervall_(intervall), verdi_(0.0) {
    // With min 12 and step 5 the walk starts at ceil(2.4) * 5 = 15, so the values stay multiples
    // of the step wherever the box begins.
    if (positivtEndelig(intervall_.step)) verdi_ = std::ceil(intervall_.min / intervall_.step) * intervall_.step;
}

bool RutenettGenerator::Iterator::HarNeste() const {
    // A step too small to move the value on would never end.
    return positivtEndelig(intervall_.step) && verdi_ <= intervall_.max && verdi_ + intervall_.step > verdi_;
}

// Does not test the end itself; call HarNeste before each call.
double RutenettGenerator::Iterator::Neste() {
    const double v = verdi_;
    verdi_ += intervall_.step;
    return v;
}

double RutenettGenerator::Steg(double stoerrelse, double maalestokk) const {
    if (modus_ != 1) return positivtEndelig(stoerrelse) ? stoerrelse : 0.0;
    double a = stoerrelse * 0.001 / maalestokk;
    // Zero or infinity would keep one of the scaling loops below running for ever.
    if (!positivtEndelig(a)) return 0.0;
    int e = 0;
    while (a < 0.1) {
        a *= 10.0;
        --e;
    }
    while (a >= 1.0) {
        a *= 0.1;
        ++e;
    }
    static constexpr double T[] = {0.1, 0.2, 0.25, 0.5, 1.0};
    int i = 1;
    while (i < 4 && a > T[i]) ++i;
    // The nearer neighbour wins, the lower one on a tie. Size 10 at scale 0.0003 gives 33.3,
    // scaled to 0.333 with e = 2; that is nearer 0.25 than 0.5, so the step is 25.
    double r = (a - T[i - 1]) > (T[i] - a) ? T[i] : T[i - 1];
    for (; e > 0; --e) r *= 10.0;
    for (; e < 0; ++e) r *= 0.1;
    return r;
}

RutenettGenerator::Rutenett RutenettGenerator::GiRutenett(const WorldBox& boks, const XYMaalestokk& maalestokk) const {
    Rutenett g;
    g.boks = boks;
    g.x = Intervall{boks.x0, boks.x1, Steg(horisontal_, maalestokk.x.verdi)};
    g.y = Intervall{boks.y0, boks.y1, Steg(vertikal_, maalestokk.y.verdi)};
    return g;
}

void RutenettGenerator::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    out << modus_ << horisontal_ << vertikal_;
    out.EndObject(header);
}

void RutenettGenerator::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    int modus = 0;
    double h = 0.0, v = 0.0;
    // A size of zero, below zero or not a number would give no spacing at all (or
    // one that never ends): such a file is damaged, refused at that size.
    const char* const ugyldig = "en rutest\xF8rrelse er st\xF8rre enn 0";
    in >> modus >> h;
    if (!positivtEndelig(h)) in.ThrowInputError(ugyldig);
    in >> v;
    if (!positivtEndelig(v)) in.ThrowInputError(ugyldig);
    in.EndObject(header);
    // Members are set only after the whole object has been read, so an error thrown on the way
    // leaves the old values.
    modus_ = modus;
    horisontal_ = h;
    vertikal_ = v;
}
