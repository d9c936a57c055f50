/*
 * Paints the layers of a cross-section: the fill between two boundaries, the boundary lines, and
 * the extra areas that some kinds of layer have. LagTegner::Tegn paints the fill before the lines,
 * and the derived drawers paint their areas after the plain fill. TverrflateTegner paints one area
 * and is pointed at its surface just before each draw, once that surface has calculated. A layer
 * drawer owns its sub-drawers and clones them when copied, but only points to its layer. The
 * stored form nests one object per class level, and Read leaves the drawer on the layer it had.
 */
#include "cross_section/ui/draw/LagTegner.h"

#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "cross_section/model/areas/Tverrflate.h"
#include "cross_section/model/layers/Lag.h"
#include "ground/boundaries/Lagskille.h"
#include "platform/Region.h"
#include "ui/draw/ValgtPenn.h"

#include <algorithm>
#include <vector>

namespace {

using Punkt = Skillelinje::Punkt;

// The region of a polygon of world points: device points, each equal to the one
// before it dropped; fewer than three give the empty region.
platform::Region Omraade(TWorldDC& dc, const std::vector<Punkt>& punkter) {
    std::vector<platform::Point> enheter;
    enheter.reserve(punkter.size());
    for (const Punkt& p : punkter) {
        const platform::Point e = dc.TilEnhet(p);
        // Comparing after the conversion matters: at a small scale many different world points
        // land on the same device point.
        if (enheter.empty() || !(enheter.back() == e)) enheter.push_back(e);
    }
    if (enheter.size() < 3) return platform::Region();
    return platform::Region::FromPolygon(enheter);
}

// The device rectangle of a world box.
platform::Rect Enhetsrektangel(TWorldDC& dc, const WorldBox& R) {
    // Opposite corners can swap order in device coordinates when an axis runs the other way, so
    // the result is sorted with min and max.
    const platform::Point a = dc.TilEnhet(Punkt{R.x0, R.y0});
    const platform::Point b = dc.TilEnhet(Punkt{R.x1, R.y1});
    return platform::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Null counts as not calculable, so a caller may use the pointer once this has returned true.
bool Beregner(Lagskille* l) { return l && l->Beregn(); }

// Both ends count as inside. TegnFyll asks this before it takes a height at the edge of the view.
bool IOmraadet(const Skillelinje& l, double x) { return l.GiMinX() <= x && x <= l.GiMaxX(); }

std::unique_ptr<SkillelinjeTegner> NyLinjetegner() { return std::make_unique<SkillelinjeTegner>(); }
std::unique_ptr<TverrflateTegner> NyFlatetegner() { return std::make_unique<TverrflateTegner>(); }

}  // namespace

// The clone is made before the old drawer is released, so kilde may even be the drawer that eid
// holds. The caller keeps kilde.
void KopierTverrflateTegner(std::unique_ptr<TverrflateTegner>& eid, const TverrflateTegner& kilde) {
    eid = tegnerstoette::KlonSom<TverrflateTegner>(kilde);
}

// ---------------------------------------------------------------- TverrflateTegner

TverrflateTegner::TverrflateTegner(Tverrflate* flate) : flate_(flate) {}

void TverrflateTegner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Tegner::Write(out);
    // Read takes the values in this same order. The surface pointer is not stored.
    out << fyll << penn;
    out.EndObject(header);
}

void TverrflateTegner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int versjon = in.ReadHeader(header);
    TverrflateTegner ny;
    // The qualified call reads the base part alone; a plain ny.Read(in) would start this method
    // over again.
    ny.Tegner::Read(in);
    in >> ny.fyll;
    // Version 1 has no pen, so ny keeps the one it was constructed with.
    if (versjon >= 2) in >> ny.penn;
    in.EndObject(header);
    // Taken over only after the end of the object is read, so an exception on the way leaves this
    // drawer unchanged. flate_ keeps its value.
    alternativer = ny.alternativer;
    fyll = ny.fyll;
    penn = ny.penn;
}

void TverrflateTegner::Tegn(TWorldDC& dc, const WorldBox& R) {
    if (!flate_) return;
    const std::vector<Tverrflate::Trapes>& G = flate_->GiGeometri();
    const platform::Rect D = Enhetsrektangel(dc, R);
    auto firkant = [&](const Tverrflate::Trapes& t) {
        return Omraade(dc, std::vector<Punkt>(t.p.begin(), t.p.end()));
    };
    // Bit 0 paints and frames each quadrilateral by itself, so the borders between them show.
    // Without it they merge into one region, painted once and without a frame.
    if (Bit(0)) {
        ValgtFyll valgt(dc, fyll);
        const platform::Brush ramme = platform::Brush::solid(penn.GiFarge());
        const int w = penn.GiBredde();
        for (const Tverrflate::Trapes& t : G) {
            platform::Region r = firkant(t);
            // Cutting to the view first lets quadrilaterals wholly outside it be skipped.
            r.Intersect(D);
            if (r.IsEmpty()) continue;
            dc.PaintRgn(r);
            dc.FrameRgn(r, ramme, w, w);
        }
    } else {
        // Quadrilaterals that share their vertical side join into one polygon (top
        // side left to right, bottom side back): the same union with a fraction of
        // the edges, so a long area paints in one pass at any scale.
        platform::Region samlet;
        // Corners go p[0] top left, p[1] bottom left, p[2] bottom right, p[3] top right. Two
        // quadrilaterals over x 0 to 2 and 2 to 5 with the same side at 2 leave three points in
        // each list, giving one polygon of six points instead of two of four.
        std::vector<Punkt> oevre, nedre;
        // Closes the run in progress and empties both lists for the next. With no run open it does
        // nothing, which also covers an area without quadrilaterals.
        auto avslutt = [&] {
            if (oevre.empty()) return;
            std::vector<Punkt> polygon = oevre;
            polygon.insert(polygon.end(), nedre.rbegin(), nedre.rend());
            samlet.Union(Omraade(dc, polygon));
            oevre.clear();
            nedre.clear();
        };
        for (const Tverrflate::Trapes& t : G) {
            // The corners must match exactly; otherwise a new polygon starts. The empty test comes
            // first because back() is not allowed on an empty vector.
            if (!oevre.empty() && t.p[0] == oevre.back() && t.p[1] == nedre.back()) {
                oevre.push_back(t.p[3]);
                nedre.push_back(t.p[2]);
            } else {
                avslutt();
                oevre = {t.p[0], t.p[3]};
                nedre = {t.p[1], t.p[2]};
            }
        }
        // The loop closes a run only when the next one begins, so the last run would be lost
        // without this call.
        avslutt();
        samlet.Intersect(D);
        if (samlet.IsEmpty()) return;
        ValgtFyll valgt(dc, fyll);
        dc.PaintRgn(samlet);
    }
}

// ---------------------------------------------------------------- LagTegner

LagTegner::LagTegner(Lag* lag)
    : Tegner((1u << 0) | (1u << 1) | (1u << 3)), lag_(lag), oevre_(NyLinjetegner()), nedre_(NyLinjetegner()) {}

// The copy gets line drawers of its own but points to the same layer as the source.
LagTegner::LagTegner(const LagTegner& other)
    : Tegner(other),
      fyll(other.fyll),
      lag_(other.lag_),
      oevre_(tegnerstoette::Klon(other.oevre_)),
      nedre_(tegnerstoette::Klon(other.nedre_)) {}

LagTegner& LagTegner::operator=(const LagTegner& other) {
    if (this != &other) {
        // Both clones are made before anything is changed, so a clone that throws leaves this
        // drawer as it was.
        auto o = tegnerstoette::Klon(other.oevre_);
        auto n = tegnerstoette::Klon(other.nedre_);
        Tegner::operator=(other);
        fyll = other.fyll;
        lag_ = other.lag_;
        oevre_ = std::move(o);
        nedre_ = std::move(n);
    }
    return *this;
}

LagTegner::~LagTegner() = default;

void LagTegner::SkrivLag(Persistent::TOStream& out) const {
    // StaticTag, not Tag: derived drawers also call this to write their inner part, which must
    // carry the tag of this level for LesLag to recognise it.
    const Persistent::Header header{LagTegner::StaticTag(), LagTegner::kVersion};
    out.BeginObject(header);
    Tegner::Write(out);
    out << fyll;
    Persistent::WritePointer(out, oevre_.get());
    Persistent::WritePointer(out, nedre_.get());
    out.EndObject(header);
}

void LagTegner::LesLag(Persistent::TIStream& in) {
    const Persistent::Header header{LagTegner::StaticTag(), LagTegner::kVersion};
    in.ReadHeader(header);
    // A plain Tegner receives the option bits, so this drawer is untouched until the whole object
    // has been read.
    Tegner bits;
    bits.Read(in);
    Fyll f;
    in >> f;
    auto o = tegnerstoette::LesSom<SkillelinjeTegner>(in, NyLinjetegner);
    auto n = tegnerstoette::LesSom<SkillelinjeTegner>(in, NyLinjetegner);
    in.EndObject(header);
    alternativer = bits.alternativer;
    fyll = f;
    oevre_ = std::move(o);
    nedre_ = std::move(n);
}

void LagTegner::Write(Persistent::TOStream& out) const { SkrivLag(out); }

void LagTegner::Read(Persistent::TIStream& in) {
    LagTegner ny;
    ny.LesLag(in);
    // The assignment also copies lag_ from ny, which was never attached to this drawer's layer, so
    // the pointer is saved and put back.
    Lag* lag = lag_;
    *this = ny;
    lag_ = lag;
}

void LagTegner::Tegn(TWorldDC& dc, const WorldBox& R) {
    if (!lag_) return;
    // The order matters: a fill painted after the lines would cover them.
    if (Bit(0)) TegnFyll(dc, R);
    if (Bit(1)) TegnSkiller(dc, R);
}

// Narrows the view to the x range of the layer; y is unchanged. A view from 0 to 10 with a layer
// from 4 to 20 gives 4 to 10. A layer wholly outside gives zero width at the nearer edge: 15 to 20
// gives 10 to 10, and -10 to -5 gives 0 to 0. x0 never exceeds x1.
WorldBox LagTegner::GiOmraade(const WorldBox& R) const {
    WorldBox r = R;
    if (!lag_) return r;
    r.x0 = std::max(R.x0, std::min(lag_->GiMinX(), R.x1));
    r.x1 = std::max(r.x0, std::min(lag_->GiMaxX(), R.x1));
    return r;
}

void LagTegner::TegnFyll(TWorldDC& dc, const WorldBox& R) {
    if (!lag_) return;
    Lagskille* U = lag_->GiOevreLagskille();
    Lagskille* L = lag_->GiNedreLagskille();
    // A boundary that exists but cannot be calculated stops the fill. A missing one does not: the
    // edge of the view then takes its place.
    if (U && !U->Beregn()) return;
    if (L && !L->Beregn()) return;
    const WorldBox r = GiOmraade(R);
    std::vector<Punkt> punkter;
    if (U) {
        // The ring runs along the upper boundary from left to right and back along the lower one.
        // Heights at the view edges are added so that the fill reaches them even when no boundary
        // point lies there.
        if (IOmraadet(*U, r.x0)) punkter.push_back(Punkt{r.x0, U->GiHoeyde(r.x0)});
        // Strictly between the edges, since the points on the edges are added separately.
        for (const Punkt& p : U->GiPunkter())
            if (r.x0 < p.x && p.x < r.x1) punkter.push_back(p);
        if (IOmraadet(*U, r.x1)) punkter.push_back(Punkt{r.x1, U->GiHoeyde(r.x1)});
    } else {
        punkter.push_back(Punkt{r.x0, R.y1});
        punkter.push_back(Punkt{r.x1, R.y1});
    }
    // The lower boundary is walked from right to left; taken in the same direction as the upper
    // one, the polygon would cross itself.
    if (L) {
        if (IOmraadet(*L, r.x1)) punkter.push_back(Punkt{r.x1, L->GiHoeyde(r.x1)});
        const std::vector<Punkt>& lp = L->GiPunkter();
        for (auto it = lp.rbegin(); it != lp.rend(); ++it)
            if (r.x0 < it->x && it->x < r.x1) punkter.push_back(*it);
        if (IOmraadet(*L, r.x0)) punkter.push_back(Punkt{r.x0, L->GiHoeyde(r.x0)});
    } else {
        punkter.push_back(Punkt{r.x1, R.y0});
        punkter.push_back(Punkt{r.x0, R.y0});
    }
    const platform::Region omraade = Omraade(dc, punkter);
    if (omraade.IsEmpty()) return;
    ValgtFyll valgt(dc, fyll);
    dc.PaintRgn(omraade);
}

void LagTegner::TegnSkiller(TWorldDC& dc, const WorldBox& R) {
    if (!lag_) return;
    const WorldBox r = GiOmraade(R);
    Lagskille* U = lag_->GiOevreLagskille();
    Lagskille* L = lag_->GiNedreLagskille();
    // Bit 1 has already let both lines through; bits 2 and 3 choose the upper and the lower one.
    // The constructor sets bit 3 but not bit 2, so a new drawer shows only the lower line.
    if (Bit(2) && Beregner(U)) {
        oevre_->SettSkillelinje(U);
        oevre_->Tegn(dc, r);
    }
    if (Bit(3) && Beregner(L)) {
        nedre_->SettSkillelinje(L);
        nedre_->Tegn(dc, r);
    }
}

// ---------------------------------------------------------------- KonstruertLagTegner

KonstruertLagTegner::KonstruertLagTegner(KonstruertLag* lag)
    : LagTegner(lag), skjaering_(NyFlatetegner()), utskiftning_(NyFlatetegner()) {
    // Added to the bits set by the LagTegner constructor: both areas of this level are shown from
    // the start.
    SettAlternativ(4, true);
    SettAlternativ(5, true);
}

KonstruertLagTegner::KonstruertLagTegner(const KonstruertLagTegner& other)
    : LagTegner(other),
      skjaering_(tegnerstoette::Klon(other.skjaering_)),
      utskiftning_(tegnerstoette::Klon(other.utskiftning_)) {}

KonstruertLagTegner& KonstruertLagTegner::operator=(const KonstruertLagTegner& other) {
    if (this != &other) {
        // Same order as in LagTegner: clone first, then let the base assign, then take over the
        // clones.
        auto s = tegnerstoette::Klon(other.skjaering_);
        auto u = tegnerstoette::Klon(other.utskiftning_);
        LagTegner::operator=(other);
        skjaering_ = std::move(s);
        utskiftning_ = std::move(u);
    }
    return *this;
}

KonstruertLagTegner::~KonstruertLagTegner() = default;

void KonstruertLagTegner::SettSkjaeringstegner(const TverrflateTegner& kilde) {
    KopierTverrflateTegner(skjaering_, kilde);
}

void KonstruertLagTegner::SettUtskiftningstegner(const TverrflateTegner& kilde) {
    KopierTverrflateTegner(utskiftning_, kilde);
}

void KonstruertLagTegner::SkrivKonstruertLag(Persistent::TOStream& out) const {
    const Persistent::Header header{KonstruertLagTegner::StaticTag(), KonstruertLagTegner::kVersion};
    out.BeginObject(header);
    // The complete LagTegner object lies inside this one, ahead of the two area drawers, and
    // LesKonstruertLag reads in that order.
    SkrivLag(out);
    Persistent::WritePointer(out, skjaering_.get());
    Persistent::WritePointer(out, utskiftning_.get());
    out.EndObject(header);
}

void KonstruertLagTegner::LesKonstruertLag(Persistent::TIStream& in) {
    const Persistent::Header header{KonstruertLagTegner::StaticTag(), KonstruertLagTegner::kVersion};
    in.ReadHeader(header);
    LesLag(in);
    auto s = tegnerstoette::LesSom<TverrflateTegner>(in, NyFlatetegner);
    auto u = tegnerstoette::LesSom<TverrflateTegner>(in, NyFlatetegner);
    in.EndObject(header);
    // The base part has already been taken over by LesLag at this point. Read therefore calls this
    // on a temporary object, so a failure halfway does not reach the real drawer.
    skjaering_ = std::move(s);
    utskiftning_ = std::move(u);
}

void KonstruertLagTegner::Write(Persistent::TOStream& out) const { SkrivKonstruertLag(out); }

void KonstruertLagTegner::Read(Persistent::TIStream& in) {
    KonstruertLagTegner ny;
    ny.LesKonstruertLag(in);
    Lag* lag = lag_;
    *this = ny;
    lag_ = lag;
}

// A layer of another kind gives null, and Tegn then paints nothing.
void KonstruertLagTegner::SettLag(Lag* lag) { lag_ = dynamic_cast<KonstruertLag*>(lag); }

void KonstruertLagTegner::TegnFyll(TWorldDC& dc, const WorldBox& R) {
    // The areas lie on top of the plain fill and would be hidden by it in the opposite order.
    LagTegner::TegnFyll(dc, R);
    TegnFlater(dc, R);
}

void KonstruertLagTegner::TegnFlater(TWorldDC& dc, const WorldBox& R) {
    if (!dynamic_cast<KonstruertLag*>(lag_)) return;
    // The two kinds are tested independently, each with its own option bit, and a layer that is
    // neither gets no area here.
    if (auto* s = dynamic_cast<SkjaeringLag*>(lag_); s && Bit(4)) {
        Tverrflate& flate = s->GiSkjaeringsflate();
        if (flate.Beregn()) {
            // Set on every draw, because the drawer keeps a bare pointer and the layer may have
            // been changed by SettLag since the last time.
            skjaering_->SettTverrflate(&flate);
            skjaering_->Tegn(dc, R);
        }
    }
    if (auto* u = dynamic_cast<UtskiftningLag*>(lag_); u && Bit(5)) {
        Tverrflate& flate = u->GiUtskiftningsflate();
        if (flate.Beregn()) {
            utskiftning_->SettTverrflate(&flate);
            utskiftning_->Tegn(dc, R);
        }
    }
}

// ---------------------------------------------------------------- FjellLagTegner

std::unique_ptr<TverrflateTegner> FjellLagTegner::EldreFlaategner2() {
    // Used by Read for version 1 objects, which store only two of the three area drawers of this
    // level.
    auto t = std::make_unique<TverrflateTegner>();
    t->fyll = Fyll(platform::HS_DIAGCROSS, platform::RGB(255, 0, 0), platform::RGB(192, 192, 192));
    return t;
}

FjellLagTegner::FjellLagTegner(FjellLag* lag)
    : KonstruertLagTegner(lag), flaa1_(NyFlatetegner()), dyp_(NyFlatetegner()), flaa2_(NyFlatetegner()) {
    // A new drawer shows the area of dyp_ but neither of the two areas that depend on bit 6.
    SettAlternativ(6, false);
    SettAlternativ(7, true);
}

FjellLagTegner::FjellLagTegner(const FjellLagTegner& other)
    : KonstruertLagTegner(other),
      flaa1_(tegnerstoette::Klon(other.flaa1_)),
      dyp_(tegnerstoette::Klon(other.dyp_)),
      flaa2_(tegnerstoette::Klon(other.flaa2_)) {}

FjellLagTegner& FjellLagTegner::operator=(const FjellLagTegner& other) {
    if (this != &other) {
        auto f1 = tegnerstoette::Klon(other.flaa1_);
        auto d = tegnerstoette::Klon(other.dyp_);
        auto f2 = tegnerstoette::Klon(other.flaa2_);
        KonstruertLagTegner::operator=(other);
        flaa1_ = std::move(f1);
        dyp_ = std::move(d);
        flaa2_ = std::move(f2);
    }
    return *this;
}

FjellLagTegner::~FjellLagTegner() = default;

void FjellLagTegner::SettFlaategner1(const TverrflateTegner& kilde) { KopierTverrflateTegner(flaa1_, kilde); }
void FjellLagTegner::SettDyptegner(const TverrflateTegner& kilde) { KopierTverrflateTegner(dyp_, kilde); }
void FjellLagTegner::SettFlaategner2(const TverrflateTegner& kilde) { KopierTverrflateTegner(flaa2_, kilde); }

void FjellLagTegner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    // Three levels are nested here: this object holds the KonstruertLagTegner object, which holds
    // the LagTegner object. The three area drawers follow after the inner object has ended.
    SkrivKonstruertLag(out);
    Persistent::WritePointer(out, flaa1_.get());
    Persistent::WritePointer(out, dyp_.get());
    Persistent::WritePointer(out, flaa2_.get());
    out.EndObject(header);
}

void FjellLagTegner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int versjon = in.ReadHeader(header);
    FjellLagTegner ny;
    // Everything is read into ny, and this drawer changes only after EndObject, so a failed read
    // leaves it as it was.
    ny.LesKonstruertLag(in);
    ny.flaa1_ = tegnerstoette::LesSom<TverrflateTegner>(in, NyFlatetegner);
    ny.dyp_ = tegnerstoette::LesSom<TverrflateTegner>(in, NyFlatetegner);
    ny.flaa2_ = versjon >= 2 ? tegnerstoette::LesSom<TverrflateTegner>(in, NyFlatetegner) : EldreFlaategner2();
    in.EndObject(header);
    Lag* lag = lag_;
    *this = ny;
    lag_ = lag;
}

void FjellLagTegner::SettLag(Lag* lag) { lag_ = dynamic_cast<FjellLag*>(lag); }

void FjellLagTegner::TegnFlater(TWorldDC& dc, const WorldBox& R) {
    KonstruertLagTegner::TegnFlater(dc, R);
    auto* fjell = dynamic_cast<FjellLag*>(lag_);
    // Bit 4 also governs the area of skjaering_ in the base method, so switching it off removes
    // these three areas too.
    if (!fjell || !Bit(4)) return;
    if (Bit(6)) {
        Tverrflate& f = fjell->GiFlaaflate10();
        if (f.Beregn()) {
            flaa1_->SettTverrflate(&f);
            flaa1_->Tegn(dc, R);
        }
    }
    // From here on everything depends on bit 7. With bit 6 alone, only the area of flaa1_ is
    // painted.
    if (!Bit(7)) return;
    Tverrflate& d = fjell->GiDypflate();
    if (!d.Beregn()) return;
    dyp_->SettTverrflate(&d);
    dyp_->Tegn(dc, R);
    // Painted last, so it lies over the area of dyp_. It needs bits 4, 6 and 7, and is left out as
    // well when the surface of dyp_ cannot be calculated.
    if (Bit(6)) {
        Tverrflate& f = fjell->GiFlaaflate01();
        if (f.Beregn()) {
            flaa2_->SettTverrflate(&f);
            flaa2_->Tegn(dc, R);
        }
    }
}
