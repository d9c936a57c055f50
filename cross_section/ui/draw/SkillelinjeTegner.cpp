/*
 * Draws single boundary lines of a cross-section and keeps the drawers' settings in a stream. A
 * polyline is cut to the view's offset range, turned into device points and drawn in one call;
 * around that step come extensions to the view edges, crosses on measured points, or a second
 * line. The model objects are borrowed pointers that are neither written nor read, so they must be
 * set before drawing, and a null one draws nothing.
 */
#include "cross_section/ui/draw/SkillelinjeTegner.h"

#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "cross_section/model/profile/Konstruksjonsprofil.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "ground/boundaries/Skillelinje.h"
#include "ui/draw/ValgtPenn.h"

#include <vector>

namespace {

using Punkt = Skillelinje::Punkt;

// The point at offset x on the segment p-q (p.x != q.x where it is asked).
Punkt PaaSegment(const Punkt& p, const Punkt& q, double x) {
    // A vertical segment has no single height at x, and the division below would be by zero.
    if (q.x == p.x) throw tkl::geometry::Line::XVertical();
    // For p = (0, 10), q = (10, 20) and x = 4, t is 0.4 and the height is 14.
    const double t = (x - p.x) / (q.x - p.x);
    return Punkt{x, p.y + t * (q.y - p.y)};
}

}  // namespace

// ---------------------------------------------------------------- SkillelinjeTegner

SkillelinjeTegner::SkillelinjeTegner(Skillelinje* linje) : Tegner(1u << 0), linje_(linje) {}

void SkillelinjeTegner::Write(Persistent::TOStream& out) const {
    // Always the "SLTG" object, also as the base part of the classes below.
    const Persistent::Header header{SkillelinjeTegner::StaticTag(), kVersion};
    out.BeginObject(header);
    Tegner::Write(out);
    out << penn;
    out.EndObject(header);
}

void SkillelinjeTegner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{SkillelinjeTegner::StaticTag(), kVersion};
    in.ReadHeader(header);
    // Everything is read into temporaries and taken over only after EndObject, so a read that
    // throws leaves this drawer as it was. linje_ is not in the stream and keeps its value.
    Tegner bits;
    bits.Read(in);
    Penn p;
    in >> p;
    in.EndObject(header);
    alternativer = bits.alternativer;
    penn = p;
}

void SkillelinjeTegner::Tegn(TWorldDC& dc, const WorldBox& R) {
    if (!linje_) return;
    const std::vector<Punkt>& punkter = linje_->GiPunkter();
    if (punkter.empty()) return;
    // A view without width or height has nothing to cut the line to.
    if (R.x1 - R.x0 <= 0 || R.y1 - R.y0 <= 0) return;
    ValgtPenn valgt(dc, penn);
    // The extensions are straight pieces from the line's ends to its height at the view edges.
    // With a view from 0 to 100 and a line from 20 to 60, the pieces are 0-20, the polyline 20-60,
    // and 60-100.
    if (Bit(0) && linje_->ErUendelig()) {
        const Punkt A{R.x0, linje_->GiHoeyde(R.x0)};
        const Punkt B{R.x1, linje_->GiHoeyde(R.x1)};
        const Punkt& P = punkter.front();
        const Punkt& Q = punkter.back();
        // When the whole line lies at or beyond the right edge, A-B spans the view here and the
        // last piece below is skipped.
        if (P.x > R.x0) dc.Linje(A, P.x >= R.x1 ? B : P);
        TegnLinje(dc, R);
        // When the whole line lies at or before the left edge, this piece alone spans the view,
        // from A to B.
        if (Q.x < R.x1) dc.Linje(Q.x > R.x0 ? Q : A, B);
    } else {
        TegnLinje(dc, R);
    }
}

void SkillelinjeTegner::TegnLinje(TWorldDC& dc, const WorldBox& R) {
    if (!linje_) return;
    const std::vector<Punkt>& punkter = linje_->GiPunkter();
    std::vector<platform::Point> ut;
    // Relies on points in order of rising x: the first segment starting beyond the right edge ends
    // the loop. Only offsets are cut; heights pass through as they are. Fewer than two points give
    // no segment and draw nothing.
    for (std::size_t i = 1; i < punkter.size(); ++i) {
        Punkt p = punkter[i - 1];
        Punkt q = punkter[i];
        if (p.x > R.x1) break;
        if (q.x < R.x0) continue;
        // PaaSegment cannot throw in these two cuts, since an end is moved only when the segment's
        // ends lie on different sides of the edge or one lies on it. With a view from 0 to 10,
        // (-5, 0)-(15, 20) becomes (0, 5)-(10, 15).
        if (p.x < R.x0) p = PaaSegment(p, q, R.x0);
        if (q.x > R.x1) q = PaaSegment(p, q, R.x1);
        // Neighbouring segments share a point, so only the first visible one adds its start.
        if (ut.empty()) ut.push_back(dc.TilEnhet(p));
        ut.push_back(dc.TilEnhet(q));
    }
    if (!ut.empty()) dc.Kilde().Polyline(ut);
}

// ---------------------------------------------------------------- KorrigertLagskilleTegner

KorrigertLagskilleTegner::KorrigertLagskilleTegner(KorrigertLagskille* lagskille) : SkillelinjeTegner(lagskille) {
    // Comes on top of bit 0 from the base constructor, so a new drawer both extends the line and
    // marks its points.
    SettAlternativ(1, true);
}

void KorrigertLagskilleTegner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    SkillelinjeTegner::Write(out);
    out << merkepenn;
    out.EndObject(header);
}

void KorrigertLagskilleTegner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    // The base part is read into a second drawer, by a qualified call that keeps virtual dispatch
    // from coming back here. Only the settings are then copied, so linje_ stays.
    KorrigertLagskilleTegner ny;
    ny.SkillelinjeTegner::Read(in);
    in >> ny.merkepenn;
    in.EndObject(header);
    alternativer = ny.alternativer;
    penn = ny.penn;
    merkepenn = ny.merkepenn;
}

void KorrigertLagskilleTegner::Tegn(TWorldDC& dc, const WorldBox& R) {
    SkillelinjeTegner::Tegn(dc, R);
    TegnPunktmerker(dc, R);
}

void KorrigertLagskilleTegner::TegnPunktmerker(TWorldDC& dc, const WorldBox& R) {
    if (!Bit(1)) return;
    // SettSkillelinje accepts any boundary, and only this kind has registered points.
    auto* lagskille = dynamic_cast<KorrigertLagskille*>(linje_);
    if (!lagskille) return;
    // The arm lengths are converted for each axis on its own, so the cross keeps its size in the
    // view when the two scales differ.
    const double a = dc.LengdeTilVerdenX(10);
    const double b = dc.LengdeTilVerdenY(10);
    ValgtPenn valgt(dc, merkepenn);
    const std::vector<Punkt>* punkter = lagskille->GiRegistrertePunkter();
    if (punkter) {
        // A cross on the same device point as the one before it would draw the same
        // pixels again: dense measurements seen from afar draw each place once.
        bool foerste = true;
        // Holds the device point of the last cross drawn; foerste keeps it from being compared
        // before there is one. Only neighbours in the list are compared.
        platform::Point forrige;
        for (const Punkt& p : *punkter) {
            // The points are taken in order of rising x, so the first one past the right edge ends
            // the loop.
            if (p.x < R.x0) continue;
            if (p.x > R.x1) break;
            const platform::Point e = dc.TilEnhet(p);
            if (!foerste && e == forrige) continue;
            foerste = false;
            forrige = e;
            dc.Linje(Punkt{p.x - a, p.y - b}, Punkt{p.x + a, p.y + b});
            dc.Linje(Punkt{p.x - a, p.y + b}, Punkt{p.x + a, p.y - b});
        }
    }
    // Released also when the list was null; punkter must not be used after this.
    lagskille->FrigiRegistrertePunkter();
}

// ---------------------------------------------------------------- PlanumTegner

PlanumTegner::PlanumTegner(Planum* planum) : SkillelinjeTegner(planum) {}

// Adds no fields of its own; the outer object only gives the base data this class's tag.
void PlanumTegner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    SkillelinjeTegner::Write(out);
    out.EndObject(header);
}

void PlanumTegner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    SkillelinjeTegner::Read(in);
    in.EndObject(header);
}

// Goes straight to TegnLinje, past the base Tegn, so bit 0 has no effect here. TegnLinje handles a
// null line.
void PlanumTegner::Tegn(TWorldDC& dc, const WorldBox& R) {
    ValgtPenn valgt(dc, penn);
    TegnLinje(dc, R);
}

void PlanumTegner::SettPlanum(Skillelinje* linje) { linje_ = dynamic_cast<Planum*>(linje); }

// ---------------------------------------------------------------- KonstruksjonsprofilTegner

std::unique_ptr<SkillelinjeTegner> KonstruksjonsprofilTegner::StandardKonstruksjonslinjetegner() {
    // The new drawer has bit 0 set by its constructor, so an open construction line runs on to the
    // view edges.
    auto t = std::make_unique<SkillelinjeTegner>();
    t->penn = Penn(platform::PS_DOT, platform::RGB(128, 128, 128), 0);
    return t;
}

KonstruksjonsprofilTegner::KonstruksjonsprofilTegner(Konstruksjonsprofil* profil)
    : Tegner(1u << 0),
      profil_(profil),
      planumtegner_(std::make_unique<PlanumTegner>()),
      linjetegner_(StandardKonstruksjonslinjetegner()) {}

// The copy shares the model profile but gets its own clones of the sub-drawers.
KonstruksjonsprofilTegner::KonstruksjonsprofilTegner(const KonstruksjonsprofilTegner& other)
    : Tegner(other),
      profil_(other.profil_),
      planumtegner_(tegnerstoette::Klon(other.planumtegner_)),
      linjetegner_(tegnerstoette::Klon(other.linjetegner_)) {}

KonstruksjonsprofilTegner& KonstruksjonsprofilTegner::operator=(const KonstruksjonsprofilTegner& other) {
    if (this != &other) {
        // Both clones are made before any member changes, so a clone that throws leaves this
        // drawer whole.
        auto planum = tegnerstoette::Klon(other.planumtegner_);
        auto linje = tegnerstoette::Klon(other.linjetegner_);
        Tegner::operator=(other);
        profil_ = other.profil_;
        planumtegner_ = std::move(planum);
        linjetegner_ = std::move(linje);
    }
    return *this;
}

KonstruksjonsprofilTegner::~KonstruksjonsprofilTegner() = default;

void KonstruksjonsprofilTegner::SettPlanumtegner(const SkillelinjeTegner& kilde) {
    // The source must be a PlanumTegner; another class throws before the owned drawer is replaced.
    KopierSkillelinjeTegner(planumtegner_, kilde);
}

void KonstruksjonsprofilTegner::SettKonstruksjonslinjetegner(const SkillelinjeTegner& kilde) {
    KopierSkillelinjeTegner(linjetegner_, kilde);
}

void KonstruksjonsprofilTegner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Tegner::Write(out);
    Persistent::WritePointer(out, planumtegner_.get());
    Persistent::WritePointer(out, linjetegner_.get());
    out.EndObject(header);
}

void KonstruksjonsprofilTegner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    // The version found in the stream decides below whether a second drawer follows.
    const int versjon = in.ReadHeader(header);
    Tegner bits;
    bits.Read(in);
    // A null pointer in the stream gives a fresh drawer, since Tegn uses planumtegner_ without a
    // test.
    auto planum = tegnerstoette::LesSom<PlanumTegner>(in, [] { return std::make_unique<PlanumTegner>(); });
    std::unique_ptr<SkillelinjeTegner> linje;
    if (versjon < 2) {
        // Bit 0 (draw the construction line) came with version 2.
        bits.SettInnAlternativer(0, 0);
        // A version 1 object holds no construction-line drawer, so none is read; the line is
        // turned on with the standard look.
        bits.SettAlternativ(0, true);
        linje = StandardKonstruksjonslinjetegner();
    } else {
        linje = tegnerstoette::LesSom<SkillelinjeTegner>(in, [] { return StandardKonstruksjonslinjetegner(); });
    }
    in.EndObject(header);
    alternativer = bits.alternativer;
    planumtegner_ = std::move(planum);
    linjetegner_ = std::move(linje);
}

void KonstruksjonsprofilTegner::Tegn(TWorldDC& dc, const WorldBox& R) {
    if (!profil_) return;
    Planum& planum = profil_->GiPlanum();
    // The sub-drawers get their lines at each draw, so a changed profile cannot leave them with an
    // old line.
    planumtegner_->SettPlanum(&planum);
    planumtegner_->Tegn(dc, R);
    if (Bit(0)) {
        Lagskille& linje = profil_->GiKonstruksjonslinje();
        // The profile may give its formation level as its construction line too; it is then drawn
        // once. Both are cast to the common base so that the addresses can be compared.
        if (static_cast<Skillelinje*>(&linje) != static_cast<Skillelinje*>(&planum)) {
            linjetegner_->SettSkillelinje(&linje);
            linjetegner_->Tegn(dc, R);
        }
    }
}
