/*
 * Works in two stages: Hent runs the model's calculations and copies the results into plain Profil
 * values, and the two writers turn those into ".prv" or DXF text without touching the model.
 * Terrain goes only to the ".prv" text and the lines only to the drawing. A line can be present
 * without points to draw, so that its layer is still declared.
 */
#include "project/export/TverrprofilEksport.h"

#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/layers/Lag.h"
#include "cross_section/model/road_profile/Vegprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "ground/boundaries/Lagskille.h"
#include "project/export/DXFEksport.h"
#include "toolkit/busy/Busy.h"

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <map>
#include <ostream>
#include <set>

namespace tverrprofil {

namespace {

// Makes the progress update callable from the writers' loops.
class Fremdrift : public tkl::busy::Section {
public:
    using Section::Section;
    void Steg(int del, int helhet) { Update(del, helhet); }
};

std::vector<Punkt> Punkter(const Skillelinje& l) {
    std::vector<Punkt> r;
    for (const auto& p : l.GiPunkter()) r.push_back(Punkt{p.x, p.y});
    return r;
}

// The points of a boundary after its calculation; none when it does not calculate.
std::vector<Punkt> Beregnet(Lagskille& l) {
    // An empty result can mean a failed calculation or a boundary without points; callers treat
    // both alike.
    if (!l.Beregn()) return {};
    return Punkter(l);
}

}  // namespace

std::vector<Profil> Hent(Profilinndeling& tabell, bool linjer) {
    std::vector<Profil> r;
    const unsigned n = tabell.GiAntall();
    r.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        // The calculations below run on the table's own cross-sections, not on copies, which is
        // why the const is cast away.
        Tverrprofil& t = const_cast<Tverrprofil&>(tabell.Element(i));
        Profil p;
        p.profilnummer = t.GiProfilnummer();
        // Other kinds of cross-section keep an empty terrain, and SkrivPrv then skips them.
        if (auto* e = dynamic_cast<EnkeltTverrprofil*>(&t)) {
            if (KorrigertLagskille* terreng = e->GiLagskille(0)) {
                p.terreng = Beregnet(*terreng);
                // The height is asked for only after the calculation has given points; otherwise
                // it stays 0.
                if (!p.terreng.empty()) p.terrenghoeyde = terreng->GiHoeyde(0.0);
            }
        }
        if (linjer) {
            for (unsigned k = 0; k < t.GiAntall(); ++k)
                if (Lagskille* oevre = t.GiLag(k).GiOevreLagskille())
                    p.linjer.push_back(Linje{oevre->GiFlate(), true, Beregnet(*oevre)});
            if (auto* vp = dynamic_cast<Vegprofil*>(t.GiKonstruksjonsprofil())) {
                // Adds an entry even when the line is null or has no points: finnes is then false,
                // and SkrivDxf writes the layer but no polyline.
                auto vei = [&](Lagskille* l, int kode) {
                    const bool finnes = l && !Beregnet(*l).empty();
                    p.linjer.push_back(Linje{kode, finnes, finnes ? Beregnet(*l) : std::vector<Punkt>{}});
                };
                // The road profile is calculated before its planum, construction line and pavement
                // lines are fetched.
                vp->Beregn();
                vei(&vp->GiPlanum(), 10);
                vei(&vp->GiKonstruksjonslinje(), 11);
                // A missing pavement line is skipped entirely and gets no layer. One of kind 3
                // gets code 23.
                for (int j = 0; j < 5; ++j)
                    if (Lagskille* o = vp->GiOverbygningslinje(j)) vei(o, 20 + o->GiFlate());
            }
        }
        r.push_back(std::move(p));
    }
    return r;
}

void SkrivPrv(std::ostream& ut, const std::vector<Profil>& profiler) {
    ut << std::fixed << std::setprecision(2);
    Fremdrift f(1, 1);
    int k = 0;
    for (const Profil& p : profiler) {
        // Stands before the skip, so cross-sections without terrain also move the progress on.
        f.Steg(k++, static_cast<int>(profiler.size()));
        if (p.terreng.empty()) continue;
        int venstre = 0, hoeyre = 0;
        for (const Punkt& q : p.terreng) {
            // A point at offset 0 is in neither count and is not listed below; the centre is given
            // by the height in the heading line. Offsets -5, 0 and 4 give the counts 1 and 1 and
            // two point lines.
            if (q.x < 0) ++venstre;
            if (q.x > 0) ++hoeyre;
        }
        ut << p.profilnummer << " " << venstre << " " << hoeyre << " " << p.terrenghoeyde << "\n";
        for (const Punkt& q : p.terreng)
            if (q.x != 0) ut << " " << q.x << " " << q.y << "\n";
    }
}

std::string Lagnavn(double profilnummer, int kode, int bredde, int desimaler) {
    const double faktor = std::pow(10.0, desimaler);
    // The cast cuts towards zero. Station 125.5 with 2 decimals, width 8 and code 10 becomes 12550
    // and then "00012550_10". The width is a minimum, so longer numbers are not shortened.
    const long long heltall = static_cast<long long>(profilnummer * faktor);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%0*lld_%d", bredde, heltall, kode);
    return buf;
}

void SkrivDxf(std::ostream& ut, const std::vector<Profil>& profiler, int bredde, int desimaler) {
    // Built from all lines, including those not drawn, before any output, because the LAYER table
    // precedes the entities. The map sorts the layers by station, then code.
    std::map<std::pair<double, int>, std::string> lag;
    for (const Profil& p : profiler)
        for (const Linje& l : p.linjer)
            lag[{p.profilnummer, l.kode}] = Lagnavn(p.profilnummer, l.kode, bredde, desimaler);
    ut << std::fixed << std::setprecision(3);
    ut << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1006\n9\n$CLAYER\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\n"
          "TABLE\n2\nLAYER\n";
    std::set<std::string> skrevet;
    for (const auto& [noekkel, navn] : lag)
        if (skrevet.insert(navn).second) DXFEksport::SkrivLag(ut, navn, "", 7);
    DXFEksport::SkrivEntitetStart(ut);
    Fremdrift f(1, 1);
    int k = 0;
    for (const Profil& p : profiler) {
        f.Steg(k++, static_cast<int>(profiler.size()));
        const double z = -p.profilnummer;
        for (const Linje& l : p.linjer) {
            if (!l.finnes) continue;
            std::vector<DXFEksport::Punkt> v;
            v.reserve(l.punkter.size());
            for (const Punkt& q : l.punkter) v.push_back({q.x, q.y, z});
            const auto it = lag.find({p.profilnummer, l.kode});
            DXFEksport::SkrivPolylinje(ut, v, it == lag.end() ? std::string("0") : it->second);
        }
    }
    DXFEksport::SkrivSlutt(ut);
}

}  // namespace tverrprofil
