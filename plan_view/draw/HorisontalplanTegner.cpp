/*
 * Draws the plan view of a project in layers, each behind its own option bit: map, cross-section
 * lines, construction, centre line and pipes. The cross-section lines are drawn here and the other
 * layers by member drawers, which Tegn supplies with the project's current documents before it
 * uses them. Write stores the options, pens and member drawers, and Read also accepts older
 * layouts and moves their settings to where they now belong. Further methods mark parts too small
 * to see, give the extent of the centre line and switch the labels of the centre-line and pipe
 * drawers together.
 */
#include "plan_view/draw/HorisontalplanTegner.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "core/psl/RoadRange.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "ground/map/Kart.h"
#include "pipes/model/Ledninger.h"
#include "project/document/Parsell.h"
#include "typical_section/model/Normalprofil.h"
#include "ui/draw/ValgtPenn.h"
#include "ui/world/PolylinjeBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

using Punkt = TWorldDC::Punkt;

namespace {

// The theme points of the ten construction pens of versions 3 and 4, in their order.
constexpr std::array<int, 10> kGamleTemapunkter = {23, 4, 6, 16, 17, 18, 19, 20, 21, 22};

// An alignment the cross-section lines and the pipes can be placed along.
bool Beregnbar(Horisontalkurvatur* h) { return h && h->GiAntall() > 0 && !h->HarKlotoide() && h->Beregn(); }

// Releases a boundary's point list however the drawing of its cross-section ends.
class Punktliste {
public:
    explicit Punktliste(KorrigertLagskille& b) : b_(b), punkter_(b.GiRegistrertePunkter()) {}
    // Runs on every way out of the loop body, the continue statements included, and also when no
    // list was returned. Copying is deleted because a second copy would release the list again.
    ~Punktliste() { b_.FrigiRegistrertePunkter(); }
    Punktliste(const Punktliste&) = delete;
    Punktliste& operator=(const Punktliste&) = delete;
    const std::vector<Skillelinje::Punkt>* operator->() const { return punkter_; }
    explicit operator bool() const { return punkter_ != nullptr; }

private:
    KorrigertLagskille& b_;
    const std::vector<Skillelinje::Punkt>* punkter_;
};

// The edges count as inside.
bool Innenfor(const Punkt& p, const WorldBox& R) { return p.x >= R.x0 && p.x <= R.x1 && p.y >= R.y0 && p.y <= R.y1; }

}  // namespace

// Every layer but the cross-section lines is on from the start. Their pen is light grey with width
// 0.
HorisontalplanTegner::HorisontalplanTegner(Parsell* parsell)
    : Tegner((1u << kKart) | (1u << kSenterlinje) | (1u << kKonstruksjon) | (1u << kLedninger)),
      parsell_(parsell),
      tverrprofilpenn_(platform::PS_SOLID, platform::RGB(192, 192, 192), 0) {}

HorisontalplanTegner::~HorisontalplanTegner() = default;

void HorisontalplanTegner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Tegner::Write(out);
    // This order is the one the last branch of Read expects; changing it needs a new version and a
    // branch for the present one.
    out << kart_ << senterlinje_ << konstruksjon_ << tverrprofilpenn_ << ledninger_;
    out.EndObject(header);
}

void HorisontalplanTegner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int v = in.ReadHeader(header);
    if (v < 3) throw std::runtime_error("Prerelease-format");
    // Everything is read into a copy, so an error on the way leaves this drawer as it was. Being a
    // copy, it also keeps the project pointer, which is not stored, and any setting an older
    // version lacks.
    HorisontalplanTegner ny(*this);
    ny.Tegner::Read(in);
    // The station-label font and interval, stored apart from the centre-line drawer
    // before version 6.
    auto lesEtikett = [&] {
        // Only the height was stored; typeface, colour and weight are fixed here.
        const int hoeyde = LesSkrifthoeyde(in);
        const double intervall = PSL::ReadRoadValue(in, PSL::RoadQuantity::Length, PSL::RoadValueRole::Alone);
        ny.senterlinje_.profilnummerSkrift = Skrift("Arial", hoeyde, platform::RGB(0, 0, 0), 400, false, false, false);
        ny.senterlinje_.profilnummerIntervall = intervall;
    };
    if (v <= 4) {
        // Versions 3 and 4 had a single map pen. The map drawer is reset first, so that pen, under
        // the standard theme code, is the only setting carried over from the file.
        ny.kart_ = KartTegner();
        Penn kartpenn;
        in >> kartpenn;
        ny.kart_.SettPost(KartTegner::kStandardTemakode, KartTegner::Post{kartpenn, true});
        in >> ny.senterlinje_;
        in >> ny.tverrprofilpenn_;
        in >> ny.konstruksjon_.GiSymbolpenn();
        lesEtikett();
        // Version 3 has no pipe drawer in the stream, so the present one stays.
        if (v == 4) in >> ny.ledninger_;
        // The pens come in the order of the array: the first goes to theme point 23, the second to
        // 4, the last to 22.
        for (int indeks : kGamleTemapunkter) {
            Penn penn;
            in >> penn;
            ny.konstruksjon_.SettPenn(indeks, penn, true);
        }
        ny.konstruksjon_.SettAlternativ(KonstruksjonTegner::kUspesifiserte, true);
        ny.konstruksjon_.SettAlternativ(KonstruksjonTegner::kEgnePenner, true);
        // These options moved from the plan into its member drawers.
        ny.konstruksjon_.SettAlternativ(KonstruksjonTegner::kSymbolikk, ny.Bit(5));
        // Bits 2 and 5 must be handed on before they are removed below, or the old choices would
        // be lost.
        ny.senterlinje_.SettAlternativ(HorisontalkurvaturTegner::kProfilnummer, ny.Bit(2));
        ny.FjernAlternativer(5, 5);
        ny.FjernAlternativer(2, 2);
    } else if (v == 5) {
        in >> ny.kart_ >> ny.senterlinje_;
        // In version 5 the label fields lie between the centre line and the construction drawer,
        // so they have to be read exactly here.
        lesEtikett();
        in >> ny.konstruksjon_ >> ny.tverrprofilpenn_ >> ny.ledninger_;
    } else {
        in >> ny.kart_ >> ny.senterlinje_ >> ny.konstruksjon_ >> ny.tverrprofilpenn_ >> ny.ledninger_;
    }
    in.EndObject(header);
    *this = ny;
}

void HorisontalplanTegner::Tegn(TWorldDC& dc, const WorldBox& R, const WorldBox* helt) {
    if (!parsell_ || !parsell_->IsOpen()) return;
    // The centre line and the pipes get the whole area when the caller gives one; the other layers
    // get only R, the part being drawn.
    const WorldBox& merket = helt ? *helt : R;
    Horisontalkurvatur* h = parsell_->GiHorisontalkurvatur();
    if (Bit(kKart)) {
        if (const Kart* kart = parsell_->GiKart()) {
            kart_.SettKart(kart);
            kart_.Tegn(dc, R);
        }
    }
    // Later layers are painted over earlier ones, so the order of these blocks decides what stays
    // visible: the map lies at the bottom and the pipes on top.
    if (Bit(kTverrprofiler)) TegnTverrprofiler(dc, R);
    if (Bit(kKonstruksjon)) {
        konstruksjon_.SettParsell(parsell_);
        konstruksjon_.Tegn(dc, R);
    }
    if (Bit(kSenterlinje) && h && h->GiAntall() > 0) {
        senterlinje_.horisontalkurvatur = h;
        const Normalprofil* n = parsell_->GiNormalprofil();
        // The typical section limits the drawn centre line when it has an extent; otherwise the
        // alignment is drawn from its own start to its end.
        if (n && n->HarUtstrekning()) senterlinje_.SettIntervall(n->GiStartprofil(), n->GiSluttprofil());
        else senterlinje_.SettIntervall(h->GiStartProfilnummer(), h->GiSluttProfilnummer());
        senterlinje_.Tegn(dc, merket);
    }
    // Pipe points get their position from the alignment, which may throw on a clothoid, so
    // Beregnbar keeps the whole layer out in that case.
    if (Bit(kLedninger) && Beregnbar(h)) {
        if (Ledninger* ledninger = parsell_->GiLedninger()) {
            ledninger_.SettKontekst(ledninger);
            ledninger_.Tegn(dc, merket, 0, 0.0);
        }
    }
}

// Puts a circle with a cross over the map or the centre line when it is drawn so small that it
// could be overlooked.
void HorisontalplanTegner::MerkSmaaDeler(TWorldDC& dc) {
    if (!parsell_ || !parsell_->IsOpen()) return;
    const auto merk = [&](const WorldBox& b, const Penn& penn) {
        std::array<platform::Point, 3> p{dc.TilEnhet(Punkt{b.x0, b.y0}), dc.TilEnhet(Punkt{b.x1, b.y1}),
                                         dc.TilEnhet(Punkt{0.5 * (b.x0 + b.x1), 0.5 * (b.y0 + b.y1)})};
        // The size is judged in device units, so the same part gains or loses its mark as the
        // scale changes.
        dc.LPtoDP(p);
        // One side of at least kMerke is enough to go without a mark, so a long, thin part gets
        // none.
        if (std::abs(p[1].x - p[0].x) >= kMerke || std::abs(p[1].y - p[0].y) >= kMerke) return;
        const platform::Point c = p[2];
        // The first two points are the corners of the circle's box and the other four the ends of
        // the cross. Were kMerke 4, the circle would be 8 units wide and each line of the cross 16
        // long.
        std::array<platform::Point, 6> d{{{c.x - kMerke, c.y - kMerke},
                                          {c.x + kMerke, c.y + kMerke},
                                          {c.x - 2 * kMerke, c.y},
                                          {c.x + 2 * kMerke, c.y},
                                          {c.x, c.y - 2 * kMerke},
                                          {c.x, c.y + 2 * kMerke}}};
        dc.DPtoLP(d);
        ValgtPenn valgt(dc, penn);
        // The null brush keeps the circle hollow, so what lies under it stays visible; the former
        // brush is put back afterwards.
        const platform::Brush forrige = dc.SelectBrush(platform::Brush::null());
        dc.Ellipse(platform::Rect{d[0].x, d[0].y, d[1].x, d[1].y});
        for (std::size_t i = 2; i < d.size(); i += 2) {
            dc.MoveTo(d[i]);
            dc.LineTo(d[i + 1]);
        }
        dc.SelectBrush(forrige);
    };
    if (Bit(kKart))
        if (const Kart* kart = parsell_->GiKart(); kart && kart->GiAntall() > 0) {
            const Kart::Omraade o = kart->GiUtstrekning();
            merk(WorldBox{o.minX, o.minY, o.maxX, o.maxY}, kart_.GiStandardpenn());
        }
    // The centre line lies within its length of its start: a walk along every element
    // for its box at every paint would cost a long line more than it draws.
    Horisontalkurvatur* h = parsell_->GiHorisontalkurvatur();
    if (Bit(kSenterlinje) && h && h->GiAntall() > 0 && h->Beregn()) {
        // A line of length 200 starting at (1000, 5000) gets the box 800 to 1200 by 4800 to 5200.
        // The box may be larger than the line but not smaller, so a mark means that the line
        // really is small.
        const double lengde = h->GiSluttProfilnummer() - h->GiStartProfilnummer();
        hkurv::Point a;
        try {
            a = h->GiKoordinat(h->GiStartProfilnummer(), 0.0);
        } catch (const std::exception&) {
            // Without a start point there is no box, so the centre line simply goes unmarked.
            return;
        }
        merk(WorldBox{a.x - lengde, a.y - lengde, a.x + lengde, a.y + lengde}, senterlinje_.senterlinjePenn);
    }
}

// No value means that there is no alignment, that it has no elements, that it cannot be computed
// or that it threw while its area was found; callers must handle that case.
std::optional<WorldBox> HorisontalplanTegner::Senterlinjeomfang(Horisontalkurvatur* h) {
    if (!h || h->GiAntall() == 0 || !h->Beregn()) return std::nullopt;
    try {
        // Every station: the stored files' largest number.
        const double stor = std::numeric_limits<float>::max();
        const hkurv::Box b = h->GiOmraade(-stor, stor);
        return WorldBox{b.minX, b.minY, b.maxX, b.maxY};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void HorisontalplanTegner::TegnTverrprofiler(TWorldDC& dc, const WorldBox& R) {
    Profilinndeling* tabell = parsell_->GiProfilinndeling();
    if (!tabell || !tabell->Beregn() || tabell->GiAntall() == 0) return;
    Horisontalkurvatur* h = parsell_->GiHorisontalkurvatur();
    if (!Beregnbar(h)) return;
    ValgtPenn valgt(dc, tverrprofilpenn_);
    // Turns a station and a sideways distance from the centre line into a point in the plan.
    auto plan = [&](double s, double sideavstand) {
        const auto k = h->GiKoordinat(s, sideavstand);
        return Punkt{k.x, k.y};
    };
    // A mark reaches kMerke device units round its point, so one whose point lies that
    // little outside R still shows in it: left out, a part of the window drawn again
    // would cut it off at the part's edge.
    std::array<platform::Point, 2> ut{{{0, 0}, {kMerke, kMerke}}};
    // Two points are converted and subtracted, so a shifted origin cancels out and only the length
    // remains. The absolute values below allow for axes that run the other way. Were kMerke 4 and
    // a device unit 0.5 in the world, R would grow by 2 on each side.
    dc.DPtoLP(ut);
    const TWorldDC::Vektor m = dc.VektorTilVerden(platform::Point{ut[1].x - ut[0].x, ut[1].y - ut[0].y});
    const WorldBox merkeR{R.x0 - std::fabs(m.x), R.y0 - std::fabs(m.y), R.x1 + std::fabs(m.x), R.y1 + std::fabs(m.y)};
    for (unsigned i = 0; i < tabell->GiAntall(); ++i) {
        auto* t = dynamic_cast<EnkeltTverrprofil*>(&const_cast<Tverrprofil&>(tabell->Element(i)));
        if (!t) continue;
        KorrigertLagskille* terreng = t->GiLagskille(0);
        if (!terreng) continue;
        Punktliste punkter(*terreng);
        if (!punkter) continue;
        const double s = t->GiProfilnummer();
        // The line runs straight from the first to the last ground point; a single point gets a
        // mark but no line.
        if (punkter->size() >= 2) {
            const Punkt P1 = plan(s, punkter->front().x);
            const Punkt P2 = plan(s, punkter->back().x);
            // Compares only the box round the line, so a slanting line that passes a corner of B
            // may still count as inside. That costs some drawing but drops nothing visible.
            const auto utenfor = [&](const WorldBox& B) {
                return std::max(P1.x, P2.x) < B.x0 || std::min(P1.x, P2.x) > B.x1 || std::max(P1.y, P2.y) < B.y0 ||
                       std::min(P1.y, P2.y) > B.y1;
            };
            // Skips the marks too, which rests on the other points lying between the first and the
            // last.
            if (utenfor(merkeR)) continue;
            // A line just outside R is not drawn, but its marks may still reach in, so the loop
            // below runs all the same.
            if (!utenfor(R)) {
                PolylinjeBuffer linje(dc, R, P1);
                linje.LeggTil(P2, true);
                linje.Tegn();
            }
        }
        for (const auto& q : *punkter.operator->()) {
            const Punkt p = plan(s, q.x);
            if (!Innenfor(p, merkeR)) continue;
            std::array<platform::Point, 1> sentrum{dc.TilEnhet(p)};
            dc.LPtoDP(sentrum);
            // The corners are set in device units round the centre and converted back for drawing,
            // which keeps the mark equally large at every scale.
            std::array<platform::Point, 2> hjoerner{
                {{sentrum[0].x - kMerke, sentrum[0].y - kMerke}, {sentrum[0].x + kMerke, sentrum[0].y + kMerke}}};
            dc.DPtoLP(hjoerner);
            dc.Ellipse(platform::Rect{hjoerner[0].x, hjoerner[0].y, hjoerner[1].x, hjoerner[1].y});
        }
    }
}

// Labels count only where their layer is shown, and for pipes only when some pipe has points.
// Without a project the centre line alone decides.
bool HorisontalplanTegner::HarPaaskrift(Parsell* parsell) const {
    if (Bit(kSenterlinje) && (senterlinje_.alternativer & ((1u << HorisontalkurvaturTegner::kProfilnummer) |
                                                           (1u << HorisontalkurvaturTegner::kKurvepunkt))))
        return true;
    Ledninger* ledninger = parsell ? parsell->GiLedninger() : nullptr;
    if (!ledninger || !ledninger->HarPunkter() || !Bit(kLedninger)) return false;
    // The mask 2 is option 1, the same one VekslePaaskrift sets in each category's drawer.
    return std::any_of(ledninger_.Tegnere.begin(), ledninger_.Tegnere.end(),
                       [](const auto& e) { return (e.second.tegner.alternativer & 2u) != 0; });
}

void HorisontalplanTegner::VekslePaaskrift(Parsell* parsell) {
    // Found before anything is changed, since the changes below alter the answer. A mixed state is
    // switched off first: with station labels on and curve points off, both end up off, and the
    // next call turns both on.
    const bool paa = !HarPaaskrift(parsell);
    Ledninger* ledninger = parsell ? parsell->GiLedninger() : nullptr;
    if (ledninger && ledninger->HarPunkter() && Bit(kLedninger))
        for (auto& [kategori, oppfoering] : ledninger_.Tegnere) oppfoering.tegner.SettAlternativ(1, paa);
    // Set even while the centre line is hidden, so the choice applies once it is shown again.
    senterlinje_.SettAlternativ(HorisontalkurvaturTegner::kProfilnummer, paa);
    senterlinje_.SettAlternativ(HorisontalkurvaturTegner::kKurvepunkt, paa);
}
