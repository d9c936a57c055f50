/*
 * Gives a measured boundary its default answers, a registry of table-view makers, and two
 * operations that fit its polyline to the boundary above. The defaults suit a kind with no table,
 * and a kind overrides those it supports. Both fitting operations first bring the two calculations
 * up to date, build the new points in separate lists and replace the own points last, so an early
 * return replaces nothing.
 */
#include "ground/boundaries/KorrigertLagskille.h"

#include "platform/Document.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <map>

namespace {
// The map is made on first use, so makers can be registered from other files' static initialisers
// whatever order these run in.
std::map<std::string, KorrigertLagskille::TableViewMaker>& Makers() {
    static std::map<std::string, KorrigertLagskille::TableViewMaker> makers;
    return makers;
}

bool OffsetLess(const Skillelinje::Punkt& a, const Skillelinje::Punkt& b) { return a.x < b.x; }
}  // namespace

KorrigertLagskille::KorrigertLagskille(int flate, double profilnummer)
    : Lagskille(flate, profilnummer, true, true) {}

KorrigertLagskille::~KorrigertLagskille() = default;

bool KorrigertLagskille::HarPunkter() const { return false; }

void KorrigertLagskille::SkrivRapport(const std::string&, Report::ITable&) const {}

platform::Document* KorrigertLagskille::GiDokument() { return nullptr; }

std::unique_ptr<platform::View> KorrigertLagskille::LagTabellView() {
    const auto it = Makers().find(Tag());
    if (it == Makers().end() || !it->second) return nullptr;
    return it->second(*this);
}

bool KorrigertLagskille::ErEnkeltverdi() const { return false; }

bool KorrigertLagskille::SettVerdiISenter(double) { return false; }

const std::vector<Skillelinje::Punkt>* KorrigertLagskille::GiRegistrertePunkter() { return nullptr; }

void KorrigertLagskille::FrigiRegistrertePunkter() {}

bool KorrigertLagskille::JusterMotOverliggende() {
    Lagskille* over = GiOverliggende();
    if (!over || !Beregn() || !over->Beregn()) return false;
    const std::vector<Punkt>& egne = GiPunkter();
    std::vector<Punkt> senket;
    std::vector<Punkt> lagtTil;
    try {
        senket.reserve(egne.size());
        for (const Punkt& p : egne) {
            const double h = over->GiHoeyde(p.x);
            // Where the upper line has height 10, an own point (5, 12) becomes (5, 10), while (5,
            // 9) stays.
            senket.push_back(p.y > h ? Punkt(p.x, h) : p);
        }
        for (const Punkt& q : over->GiPunkter()) {
            // The unguarded query is enough, since Beregn has succeeded, and it measures against
            // the own line before lowering. Points both lines share are skipped, or they would
            // come twice.
            if (!HarPunkt(q) && q.y < Skillelinje::GiHoeyde(q.x)) lagtTil.push_back(q);
        }
    } catch (const std::exception&) {
        // A vertical step where a height was needed: leave the line as it is.
        return false;
    }
    // Of equal offsets the own point comes first, and points of the line above keep
    // their order (a vertical step stays a step).
    std::vector<Punkt> alle;
    alle.reserve(senket.size() + lagtTil.size());
    // Merging needs both lists sorted by offset: lowering changes only heights, and the added
    // points keep the upper line's order.
    std::merge(senket.begin(), senket.end(), lagtTil.begin(), lagtTil.end(), std::back_inserter(alle),
               OffsetLess);
    SettPunkter(std::move(alle));
    return true;
}

bool KorrigertLagskille::ForlengTilOverliggende(int ende) {
    if (ende != 0 && ende != 1) return false;
    Lagskille* over = GiOverliggende();
    if (!over || !Beregn() || !over->Beregn()) return false;
    const std::vector<Punkt>& egne = GiPunkter();
    const std::size_t n = egne.size();
    const Punkt& endepunkt = ende == 1 ? egne[n - 1] : egne[0];
    tkl::linear_algebra::Vector retning = ende == 1 ? tkl::linear_algebra::Vector(1, 0)
                                                    : tkl::linear_algebra::Vector(-1, 0);
    // The direction points outwards: last points (8, 2) and (10, 3) give (2, 1), which meets a
    // level line at height 5 in (14, 5). A single point keeps the horizontal direction.
    if (n >= 2) retning = ende == 1 ? egne[n - 1] - egne[n - 2] : egne[0] - egne[1];
    Intersection treff;
    try {
        treff = over->GiSkjaeringspunkt(tkl::geometry::Line(endepunkt, retning));
    } catch (const std::exception&) {
        return false;
    }
    if (!treff.funnet) return false;
    const Punkt moete(treff.x, treff.y);
    std::vector<Punkt> alle;
    const std::vector<Punkt>& oevre = over->GiPunkter();
    if (ende == 1) {
        alle = egne;
        alle.push_back(moete);
        for (const Punkt& q : oevre) {
            // Strictly beyond the meeting point, so an upper point at that same offset is not
            // added after it.
            if (q.x > moete.x) alle.push_back(q);
        }
    } else {
        // For the left end the upper points go first, then the meeting point, then the own ones,
        // which keeps the offsets rising.
        for (const Punkt& q : oevre) {
            if (q.x < moete.x) alle.push_back(q);
        }
        alle.push_back(moete);
        alle.insert(alle.end(), egne.begin(), egne.end());
    }
    SettPunkter(std::move(alle));
    return true;
}

void KorrigertLagskille::Write(Persistent::TOStream&) const {}

void KorrigertLagskille::Read(Persistent::TIStream&) {}

bool KorrigertLagskille::KomponentFjernet(Komponent*) { return false; }

bool KorrigertLagskille::UtfoerBeregning() { return Lagskille::UtfoerBeregning(); }

void KorrigertLagskille::SetTableViewMaker(const std::string& tag, TableViewMaker maker) {
    if (maker)
        Makers()[tag] = std::move(maker);
    else
        Makers().erase(tag);
}
