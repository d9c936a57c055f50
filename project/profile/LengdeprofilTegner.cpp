/*
 * Draws the longitudinal profile of a Parsell: the terrain line with the ground-condition lines,
 * then the vertical alignment, the pipes and the stikkrenner. Tegn fetches the data from the model
 * at each drawing and hands it to the part drawers, so Write stores pens and drawers but not the
 * model. TegnGrunnforhold makes its lines from at most one point per cross-section. Read relies on
 * the copy constructor and the assignment, which therefore have to cover the members that Write
 * stores.
 */
#include "project/profile/LengdeprofilTegner.h"

#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "cross_section/model/layers/Lag.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "pipes/model/LedningskategoriKatalog.h"
#include "project/document/Parsell.h"
#include "ui/draw/ValgtPenn.h"
#include "ui/world/PolylinjeBuffer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <stdexcept>

using Punkt = tkl::linear_algebra::Point;

LengdeprofilTegner::LengdeprofilTegner(Parsell* modell)
    : Tegner(kStandardAlternativer),
      masseutskiftningPenn(platform::PS_DOT, platform::RGB(0, 255, 0), 0),
      fjellPenn(platform::PS_DASH, platform::RGB(128, 128, 128), 0),
      modell_(modell) {
    terrengTegner_.penn = Penn(platform::PS_SOLID, platform::RGB(0, 128, 0), 1);
    terrengTegner_.SettAlternativ(0, false);
}

// Copies share the model pointer, and of the base class just the options are passed on. A new
// member has to be added here and in operator=, or Read would lose it on the way back.
LengdeprofilTegner::LengdeprofilTegner(const LengdeprofilTegner& other)
    : Tegner(other.alternativer),
      masseutskiftningPenn(other.masseutskiftningPenn),
      fjellPenn(other.fjellPenn),
      modell_(other.modell_),
      terrengTegner_(other.terrengTegner_),
      vertikalTegner_(other.vertikalTegner_),
      ledningerTegner_(other.ledningerTegner_),
      stikkrenneTegner_(other.stikkrenneTegner_) {}

LengdeprofilTegner& LengdeprofilTegner::operator=(const LengdeprofilTegner& other) {
    if (this == &other) return *this;
    alternativer = other.alternativer;
    modell_ = other.modell_;
    terrengTegner_ = other.terrengTegner_;
    masseutskiftningPenn = other.masseutskiftningPenn;
    fjellPenn = other.fjellPenn;
    vertikalTegner_ = other.vertikalTegner_;
    ledningerTegner_ = other.ledningerTegner_;
    stikkrenneTegner_ = other.stikkrenneTegner_;
    return *this;
}

LengdeprofilTegner::~LengdeprofilTegner() = default;

void LengdeprofilTegner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Tegner::Write(out);
    // This order is the file format and Read repeats it; a further field needs a higher version
    // and a branch there.
    out << terrengTegner_ << masseutskiftningPenn << fjellPenn << vertikalTegner_ << ledningerTegner_
        << stikkrenneTegner_;
    out.EndObject(header);
}

void LengdeprofilTegner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int v = in.ReadHeader(header);
    // Reading goes into a copy that is assigned back after EndObject, so an exception midway
    // leaves this drawer as it was. The pens and stikkrenner that older versions lack keep the
    // values they had before.
    LengdeprofilTegner ny(*this);
    ny.Tegner::Read(in);
    in >> ny.terrengTegner_;
    if (v >= 3) in >> ny.masseutskiftningPenn >> ny.fjellPenn;
    in >> ny.vertikalTegner_;
    if (v >= 4) {
        in >> ny.ledningerTegner_;
    } else {
        const auto& kategorier = LedningskategoriKatalog::Standardkategorier();
        // Versions before 4 hold four single drawers in place of the collection. Each has to be
        // read even when there is no category for it, or the stream would be out of step for what
        // follows.
        for (std::size_t i = 0; i < 4; ++i) {
            LedningTegner t;
            in >> t;
            if (i < kategorier.size()) ny.ledningerTegner_.SettTegner(kategorier[i], t);
        }
    }
    if (v >= 2) in >> ny.stikkrenneTegner_;
    in.EndObject(header);
    *this = ny;
}

std::unique_ptr<LengdeprofilTegner> LengdeprofilTegner::Klon() const {
    return std::make_unique<LengdeprofilTegner>(*this);
}

namespace {

// Runs one part of the drawing; a part that fails ends there and the drawing goes
// on with the next one.
template <class F>
void Del(F f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}

}  // namespace

void LengdeprofilTegner::Tegn(TWorldDC& dc, const WorldBox& R, const WorldBox* helt) {
    if (!modell_ || !modell_->IsOpen()) return;
    // helt replaces R for the last three parts; the terrain and ground lines keep to R.
    const WorldBox& merket = helt ? *helt : R;
    Parsell& p = *modell_;
    Del([&] {
        Profilinndeling* inndeling = p.GiProfilinndeling();
        const Skillelinje* terreng = inndeling ? inndeling->GiTerrenglinje() : nullptr;
        // Leaves just this lambda: without a terrain line the ground conditions are left out too,
        // but the parts below are still drawn.
        if (!terreng || terreng->GiPunkter().empty()) return;
        // Drawn before the terrain, which therefore lies on top where the two coincide. Depth 0.0
        // lets a cross-section without this layer follow the underside of the air, while FLT_MAX
        // below turns that fallback off and leaves a gap.
        if (Bit(kGrunnforhold))
            Del([&] { TegnGrunnforhold(dc, R, kMasseutskiftning, 0.0, masseutskiftningPenn); });
        Del([&] {
            // The drawer only reads the line it is given.
            terrengTegner_.SettSkillelinje(const_cast<Skillelinje*>(terreng));
            terrengTegner_.Tegn(dc, R);
            terrengTegner_.SettSkillelinje(nullptr);
        });
        if (Bit(kGrunnforhold)) Del([&] { TegnGrunnforhold(dc, R, kJord, FLT_MAX, fjellPenn); });
    });
    if (Bit(kVertikalkurvatur)) {
        Del([&] {
            vertikalTegner_.SettModell(p.GiVertikalkurvatur());
            const Normalprofil* n = p.GiNormalprofil();
            if (n && n->HarUtstrekning()) vertikalTegner_.SettIntervall(n->GiStartprofil(), n->GiSluttprofil());
            else vertikalTegner_.SettIntervall(kUtenUtstrekning, kUtenUtstrekning);
            vertikalTegner_.Tegn(dc, merket);
        });
    }
    if (Bit(kLedninger)) {
        Del([&] {
            ledningerTegner_.SettKontekst(p.GiLedninger());
            ledningerTegner_.Tegn(dc, merket, 1, 0.0);
        });
    }
    if (Bit(kStikkrenner)) {
        Del([&] {
            stikkrenneTegner_.SettStikkrenner(p.GiStikkrenner());
            stikkrenneTegner_.Tegn(dc, merket);
        });
    }
}

namespace {

// The height of a boundary at the centre line, when it calculates.
std::optional<double> hoeyde(Lagskille* l) {
    // No line, a false Beregn and an exception from GiHoeyde give the same answer, no height, and
    // the caller goes on to its fallback.
    if (!l || !l->Beregn()) return std::nullopt;
    try {
        return l->GiHoeyde(0.0);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The point of one cross-section on the ground-condition line.
std::optional<double> grunnforholdspunkt(const Tverrprofil& t, int lagType, double dybde) {
    // The layer's own lower boundary comes first; if the layer is absent or has no height, the
    // lower boundary of the air less the depth is used: 102.5 with depth 0.5 gives 102.0.
    const unsigned i = t.FinnLag(lagType);
    if (i != static_cast<unsigned>(kNotFound) && i < t.GiAntall())
        if (auto h = hoeyde(t.GiLag(i).GiNedreLagskille())) return h;
    const unsigned luft = t.FinnLag(kLuft);
    if (luft == static_cast<unsigned>(kNotFound) || luft >= t.GiAntall()) return std::nullopt;
    if (dybde == FLT_MAX) return std::nullopt;
    if (auto h = hoeyde(t.GiLag(luft).GiNedreLagskille())) return *h - dybde;
    return std::nullopt;
}

}  // namespace

void LengdeprofilTegner::TegnGrunnforhold(TWorldDC& dc, const WorldBox& R, int lagType, double dybde,
                                          const Penn& penn) {
    if (!modell_ || !modell_->IsOpen()) return;
    Profilinndeling* inndeling = modell_->GiProfilinndeling();
    if (!inndeling) return;
    // Only the cross-sections from the last one before the box to the first one after
    // it can draw in the box (the stations rise down the table): a page of a long
    // road's profile asks for a few of its thousands.
    const double fra = std::min(R.x0, R.x1);
    const double til = std::max(R.x0, R.x1);
    auto i = static_cast<unsigned>(inndeling->FoersteRadFra(fra));
    // One row back, so that the segment entering the box is drawn. With stations 0, 10, 20, 30, 40
    // and a box from 12 to 25 the rows used are 10, 20 and 30; the second loop stops before 40
    // because 30 is already beyond 25.
    if (i > 0) --i;
    const unsigned n = inndeling->GiAntall();
    std::optional<double> h;
    for (; i < n && !h; ++i) {
        h = grunnforholdspunkt(inndeling->Element(i), lagType, dybde);
        // No point up to one beyond the box: nothing reaches it.
        if (!h && inndeling->Element(i).GiProfilnummer() > til) return;
    }
    if (!h) return;
    ValgtPenn valgt(dc, penn);
    // The first loop has already stepped past the row it found, so the point belongs to i - 1 and
    // the next loop starts at i.
    PolylinjeBuffer buffer(dc, R, Punkt{inndeling->Element(i - 1).GiProfilnummer(), *h});
    bool gap = false;
    // The cross-section before this one lay beyond the box: the rest lie further.
    for (; i < n && !(inndeling->Element(i - 1).GiProfilnummer() > til); ++i) {
        const Tverrprofil& t = inndeling->Element(i);
        const std::optional<double> y = grunnforholdspunkt(t, lagType, dybde);
        if (!y) {
            gap = true;
            continue;
        }
        const Punkt q{t.GiProfilnummer(), *y};
        if (gap) {
            // Start keeps the polyline going when q is the current point.
            buffer.Start(q);
            gap = false;
        } else {
            buffer.LeggTil(q);
        }
    }
    buffer.Tegn();
}

WorldBox LengdeprofilTegner::Innholdsomfang(const ProfilOmraade& o) {
    const bool endelig = std::isfinite(o.minStasjon) && std::isfinite(o.maksStasjon) && std::isfinite(o.minHoeyde) &&
                         std::isfinite(o.maksHoeyde);
    const bool lengde = endelig && o.maksStasjon > o.minStasjon;
    const bool hoeyde = endelig && o.maksHoeyde > o.minHoeyde;
    // Reached also when a limit is not finite, since endelig then makes both extents unusable;
    // below this line the four limits are finite.
    if (!lengde && !hoeyde) return WorldBox{0.0, 0.0, 1000.0, 100.0};
    WorldBox b{o.minStasjon, o.minHoeyde, o.maksStasjon, o.maksHoeyde};
    if (!lengde) {
        // A length of zero gets 1000 around its middle: 200 to 200 becomes -300 to 700. Limits in
        // reversed order have no middle, and 0.0 is used.
        const double m = o.minStasjon <= o.maksStasjon ? (o.minStasjon + o.maksStasjon) / 2 : 0.0;
        b.x0 = m - 500.0;
        b.x1 = m + 500.0;
    }
    if (!hoeyde) {
        // The same for the height, with 20 in total: 85 to 85 becomes 75 to 95.
        const double m = o.minHoeyde <= o.maksHoeyde ? (o.minHoeyde + o.maksHoeyde) / 2 : 0.0;
        b.y0 = m - 10.0;
        b.y1 = m + 10.0;
    }
    return b;
}
