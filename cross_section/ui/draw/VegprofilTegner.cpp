/*
 * Paints a road profile in a world window and saves and loads the paint settings. Tegn puts down
 * layer fills, layer boundaries, the construction, kerbs and pipes in that order, so that later
 * items lie over earlier ones, and calls TegnKantstein once for each side. The five layer drawers
 * and the pipe drawer are owned and cloned when the object is copied, while the profile is a plain
 * pointer shared between copies, and without it nothing is drawn. Read fills a separate drawer and
 * assigns it at the end, keeping the profile that was set before.
 */
#include "cross_section/ui/draw/VegprofilTegner.h"

#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "cross_section/model/layers/Lag.h"
#include "cross_section/model/road_profile/Vegprofil.h"
#include "typical_section/model/Normalprofil.h"
#include "typical_section/model/VegParameter.h"
#include "ui/draw/ValgtPenn.h"

#include <algorithm>
#include <vector>

namespace {

using Punkt = TWorldDC::Punkt;

// One kerb kind: its theme element, its four parameters (reveal, height, width,
// chamfer), the theme point it stands at and its direction away from the centre
// line (+1 outwards, -1 inwards).
struct Kantstein {
    int element;
    VegParameterId vis, hoeyde, bredde, avfasing;
    int temapunkt;
    int retning;
};

// The four parameter ids of a kerb must follow one another from its Vis id: +0 reveal, +1 height,
// +2 width, +3 chamfer. If they were renumbered, TegnKantstein would read the wrong measure.
constexpr Kantstein kKantsteiner[] = {
    {1, vegparameter::MidtrabattKantsteinVis, vegparameter::MidtrabattKantsteinVis + 1,
     vegparameter::MidtrabattKantsteinVis + 2, vegparameter::MidtrabattKantsteinVis + 3, 1, -1},
    {8, vegparameter::FortauKantsteinVis, vegparameter::FortauKantsteinVis + 1, vegparameter::FortauKantsteinVis + 2,
     vegparameter::FortauKantsteinVis + 3, 7, +1},
    {11, vegparameter::FortauRabattKantsteinVis, vegparameter::FortauRabattKantsteinVis + 1,
     vegparameter::FortauRabattKantsteinVis + 2, vegparameter::FortauRabattKantsteinVis + 3, 11, -1},
    {15, vegparameter::SidegroeftKantsteinVis, vegparameter::SidegroeftKantsteinVis + 1,
     vegparameter::SidegroeftKantsteinVis + 2, vegparameter::SidegroeftKantsteinVis + 3, 14, +1},
};

// Used by the constructor and also handed to LesSom in Read as the factory for the pipe drawer.
std::unique_ptr<LedningerTegner> NyLedningerTegner() { return std::make_unique<LedningerTegner>(); }

}  // namespace

std::unique_ptr<LagTegner> VegprofilTegner::StandardLagtegner(int k) {
    auto t = std::make_unique<LagTegner>();
    // Assigning the whole mask (1 | 2 | 4 = 7) turns off every option other than these three.
    t->alternativer = (1u << 0) | (1u << 1) | (1u << 2);
    t->fyll = Fyll(k == 0 ? platform::RGB(0, 0, 0) : platform::RGB(128, 128, 128));
    return t;
}

VegprofilTegner::VegprofilTegner(Vegprofil* vegprofil)
    : KonstruksjonsprofilTegner(vegprofil), vegprofil_(vegprofil), ledninger_(NyLedningerTegner()) {
    // Pipes (3) start switched off. Option 0 is not touched here and stays as the base class
    // leaves it.
    SettAlternativ(1, true);
    SettAlternativ(2, true);
    SettAlternativ(3, false);
    SettAlternativ(4, true);
    for (int k = 0; k < kAntallLag; ++k) lag_[static_cast<std::size_t>(k)] = StandardLagtegner(k);
}

VegprofilTegner::VegprofilTegner(const VegprofilTegner& other)
    : KonstruksjonsprofilTegner(other),
      Kantsteinpenn(other.Kantsteinpenn),
      Kantsteinfyll(other.Kantsteinfyll),
      vegprofil_(other.vegprofil_),
      ledninger_(tegnerstoette::Klon(other.ledninger_)) {
    for (std::size_t k = 0; k < lag_.size(); ++k) lag_[k] = tegnerstoette::Klon(other.lag_[k]);
}

VegprofilTegner& VegprofilTegner::operator=(const VegprofilTegner& other) {
    if (this != &other) {
        // All clones are made before any member changes, so a clone that throws leaves this drawer
        // as it was.
        std::array<std::unique_ptr<LagTegner>, kAntallLag> lag;
        for (std::size_t k = 0; k < lag.size(); ++k) lag[k] = tegnerstoette::Klon(other.lag_[k]);
        auto ledninger = tegnerstoette::Klon(other.ledninger_);
        KonstruksjonsprofilTegner::operator=(other);
        Kantsteinpenn = other.Kantsteinpenn;
        Kantsteinfyll = other.Kantsteinfyll;
        vegprofil_ = other.vegprofil_;
        lag_ = std::move(lag);
        ledninger_ = std::move(ledninger);
    }
    return *this;
}

VegprofilTegner::~VegprofilTegner() = default;

void VegprofilTegner::SettKonstruksjonsprofil(Konstruksjonsprofil* profil) {
    // A profile of another kind gives null here, and Tegn then draws nothing at all, not even the
    // base class's construction line.
    vegprofil_ = dynamic_cast<Vegprofil*>(profil);
    KonstruksjonsprofilTegner::SettKonstruksjonsprofil(profil);
}

void VegprofilTegner::SettLagtegner(int k, const LagTegner& kilde) {
    // An index outside 0 to 4 throws std::out_of_range. The source is cloned, so later changes to
    // it do not reach this drawer.
    lag_.at(static_cast<std::size_t>(k)) = tegnerstoette::KlonSom<LagTegner>(kilde);
}

void VegprofilTegner::SettLedningerTegner(const LedningerTegner& kilde) {
    ledninger_ = tegnerstoette::KlonSom<LedningerTegner>(kilde);
}

void VegprofilTegner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    // Read takes the parts back in exactly this order: base class, five layer drawers, pipe
    // drawer, kerb pen, kerb fill. A change here needs a new version number and a branch in Read.
    KonstruksjonsprofilTegner::Write(out);
    for (const auto& t : lag_) Persistent::WritePointer(out, t.get());
    Persistent::WritePointer(out, ledninger_.get());
    out << Kantsteinpenn << Kantsteinfyll;
    out.EndObject(header);
}

void VegprofilTegner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int v = in.ReadHeader(header);
    // Reading goes into a separate object, so an exception halfway through leaves the present
    // settings untouched.
    VegprofilTegner ny;
    ny.KonstruksjonsprofilTegner::Read(in);
    auto les = [&](int k) {
        ny.lag_[static_cast<std::size_t>(k)] =
            tegnerstoette::LesSom<LagTegner>(in, [k] { return StandardLagtegner(k); });
    };
    les(0);
    les(1);
    // Before version 4 the stream holds three layer drawers, which belong at indexes 0, 1 and 3.
    // Reading 2 or 4 from such a stream would shift everything after it.
    if (v > 3) les(2);
    les(3);
    if (v > 3) les(4);
    if (v < 4) {
        ny.lag_[2] = StandardLagtegner(2);
        ny.lag_[4] = StandardLagtegner(4);
    }
    for (int k : {2, 4}) {
        ny.lag_[static_cast<std::size_t>(k)]->SettAlternativ(2, true);
        ny.lag_[static_cast<std::size_t>(k)]->SettAlternativ(3, false);
    }
    if (v >= 2) ny.ledninger_ = tegnerstoette::LesSom<LedningerTegner>(in, NyLedningerTegner);
    if (v >= 3) {
        in >> ny.Kantsteinpenn >> ny.Kantsteinfyll;
    } else {
        // Kerbs came with version 3.
        ny.SettInnAlternativer(4, 4);
        ny.SettAlternativ(4, true);
    }
    in.EndObject(header);
    // The new drawer has no profile, so the assignment clears the pointer. It is saved first and
    // set again through SettKonstruksjonsprofil, which also tells the base class.
    Vegprofil* profil = vegprofil_;
    *this = ny;
    SettKonstruksjonsprofil(profil);
}

void VegprofilTegner::Tegn(TWorldDC& dc, const WorldBox& R) {
    if (R.x1 - R.x0 <= 0 || R.y1 - R.y0 <= 0) return;
    if (!vegprofil_) return;
    Vegprofil& V = *vegprofil_;
    const double s = V.GiProfilnummer();
    Normalprofil* normalprofil = V.GiNormalprofil();
    Vertikalkurvatur* vertikal = V.GiVertikalkurvatur();
    // The null tests come before the calls that use the pointers. TegnKantstein relies on this
    // test, since it dereferences the Normalprofil without checking.
    if (normalprofil && normalprofil->InnenforUtstrekning(s) && vertikal && vertikal->Beregn() && V.GiGrunn()) {
        if (Bit(1)) {
            // Layers go from index 4 up to 0, so the wearing course is painted last and lies on
            // top. One drawer serves the same layer in all parts and must be given the part's
            // layer just before each call.
            for (int del = 0; del < Vegprofil::kAntallDeler; ++del)
                for (int k = kAntallLag - 1; k >= 0; --k) {
                    LagTegner& t = *lag_[static_cast<std::size_t>(k)];
                    t.SettLag(V.GiAvgrensetLag(del, k));
                    t.TegnFyll(dc, R);
                }
        }
        // A second pass, made when all fills are down, because a fill painted later would cover
        // the boundaries of its neighbours.
        if (Bit(2)) {
            for (int del = 0; del < Vegprofil::kAntallDeler; ++del)
                for (int k = kAntallLag - 1; k >= 0; --k) {
                    LagTegner& t = *lag_[static_cast<std::size_t>(k)];
                    t.SettLag(V.GiAvgrensetLag(del, k));
                    t.TegnSkiller(dc, R);
                }
        }
        KonstruksjonsprofilTegner::Tegn(dc, R);
        if (Bit(4)) {
            TegnKantstein(dc, V, 0);
            TegnKantstein(dc, V, 1);
        }
    }
    // Outside the test above, so pipes are drawn even when the construction cannot be calculated
    // at this station.
    if (Ledninger* ledninger = V.GiLedninger(); ledninger && Bit(3)) {
        ledninger_->SettKontekst(ledninger);
        ledninger_->Tegn(dc, R, 2, s);
    }
}

// Draws the kerbs of one side (0 has negative x direction, 1 positive) as five-cornered polygons.
// Kerbs whose theme element is missing, or whose reveal or width is not above zero, are skipped.
void VegprofilTegner::TegnKantstein(TWorldDC& dc, Vegprofil& V, int side) {
    if (!V.Beregn()) return;
    const double s = V.GiProfilnummer();
    const Normalprofil& np = *V.GiNormalprofil();
    const double e = side == 0 ? -1.0 : 1.0;
    for (const Kantstein& k : kKantsteiner) {
        if (!V.HarTemapunkt(k.element, side)) continue;
        const double r = np.GiParameterVerdi(k.vis, side, s);
        const double h = np.GiParameterVerdi(k.hoeyde, side, s);
        const double w = np.GiParameterVerdi(k.bredde, side, s);
        const double c = np.GiParameterVerdi(k.avfasing, side, s);
        if (r <= 0 || w <= 0) continue;
        // The kerb is at least as high as its reveal. With reveal 0.12 and height 0.25 the foot
        // lies 0.13 below the theme point and the top 0.12 above it; with height 0.10 the height
        // becomes 0.12 and the foot lies at the theme point.
        const double H = std::max(h, r);
        const auto P = V.GiTemapunkt(k.temapunkt, side);
        const Punkt F(P.x, P.y - (H - r));
        // Table direction times side sign: an inward kerb (-1) on side 0 (-1) gives +1 and extends
        // towards larger x.
        const double d = k.retning * e;
        const double cc = std::min(H, c);
        // The chamfer cuts the top corner at the theme point. With width 0.15, height 0.25 and
        // chamfer 0.02 the last two corners are (0.02, 0.25) and (0, 0.23). The limits keep an
        // oversized chamfer inside the kerb's own width and height.
        const double lokal[5][2] = {{0, 0}, {w, 0}, {w, H}, {std::min(cc, w), H}, {0, std::max(H - cc, 0.0)}};
        std::vector<Punkt> punkter;
        for (const auto& uv : lokal) punkter.emplace_back(F.x + d * uv[0], F.y + uv[1]);
        ValgtPenn penn(dc, Kantsteinpenn);
        if (Bit(1)) {
            ValgtFyll fyll(dc, Kantsteinfyll);
            dc.Polygon(std::span<const Punkt>(punkter));
        } else {
            // With fill switched off the polygon gets a null brush, so only its outline is drawn.
            ValgtBoerste hul(dc, platform::Brush::null());
            dc.Polygon(std::span<const Punkt>(punkter));
        }
    }
}
