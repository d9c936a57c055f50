#include "cross_section/model/road_profile/Massebalanse.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "cross_section/model/areas/Tverrflate.h"
#include "cross_section/model/layers/Lag.h"
#include "cross_section/model/road_profile/AreaSums.h"
#include "cross_section/model/road_profile/CrossSectionTable.h"
#include "cross_section/model/road_profile/Vegprofil.h"
#include "toolkit/util/Laant.h"

#include <algorithm>
#include <stdexcept>

namespace Massebalanse {

Mengder& Mengder::operator+=(const Mengder& andre) {
    for (std::size_t i = 0; i < kAntall; ++i) verdier[i] += andre.verdier[i];
    return *this;
}

ProfilData::ProfilData(unsigned i, CrossSectionTable& t, const Horisontalkurvatur& kurvatur, double fra, double til)
    : indeks(i), tabell(&t), krumning(kurvatur.GiKrumning(t.GiProfilnummer(i))),
      influenslengde(Influenslengde(i, t, fra, til)) {}

double Influenslengde(unsigned i, const CrossSectionTable& tabell, double f, double t) {
    const double s = tabell.GiProfilnummer(i);
    if (s < f || s > t) return 0.0;
    const unsigned n = tabell.GiAntall();
    // With no row before it (none at all, or the previous one before the range) a row
    // stands for everything back to the range's start; likewise forwards.
    const bool ingenForrige = i == 0 || f > tabell.GiProfilnummer(i - 1);
    const bool ingenNeste = i + 1 >= n || t < tabell.GiProfilnummer(i + 1);
    const double venstre = ingenForrige ? s - f : (s - tabell.GiProfilnummer(i - 1)) / 2;
    const double hoeyre = ingenNeste ? t - s : (tabell.GiProfilnummer(i + 1) - s) / 2;
    return venstre + hoeyre;
}

namespace {

// A missing rock surface lies this far below everything else.
constexpr double kIngenFjell = -1.0e6;

struct Linje {
    const Skillelinje* l = nullptr;
    double konstant = 0.0;
    // Outside its own offset range a line with a stand-in takes the stand-in's height
    // (the construction line exists only under the road).
    const Skillelinje* utenfor = nullptr;
    double Y(double x) const {
        if (!l) return konstant;
        if (utenfor && (x < l->GiMinX() || x > l->GiMaxX())) return utenfor->GiHoeyde(x);
        return l->GiHoeyde(x);
    }
};

bool Tom(const Skillelinje* l) { return !l || l->GiPunkter().empty(); }

// The working lists of one cross-section's earthworks. A calculation borrows them from
// a pool kept for the thread and gives them back emptied but with their storage, so
// that the cross-sections of a project calculation grow them once between them.
struct Arbeidslister {
    std::vector<double> xs[5];
    std::vector<const std::vector<double>*> sett;
    std::vector<double> soneGrenser;
    std::vector<double> grov;
    std::vector<double> x;
    std::vector<double> kryss;
};

void Toem(Arbeidslister& l) {
    for (auto& v : l.xs) v.clear();
    l.sett.clear();
    l.soneGrenser.clear();
    l.grov.clear();
    l.x.clear();
    l.kryss.clear();
}

}  // namespace

void BeregnJordarbeider(Vegprofil& vp, CrossSectionGround& grunn, double k, double L, Mengder& m) {
    const Skillelinje& planum = vp.GiPlanum();
    if (planum.GiPunkter().size() < 2) return;
    const Skillelinje* terreng = grunn.GiFlate(FlateTerreng);
    if (Tom(terreng)) return;
    const Skillelinje* mu = grunn.GiFlate(FlateMasseutskiftning);
    if (Tom(mu)) mu = nullptr;
    const Skillelinje* fjell = grunn.GiFlate(FlateFjell);
    if (Tom(fjell)) fjell = nullptr;
    const Skillelinje& konstr = vp.GiKonstruksjonslinje();

    const Linje g{terreng};
    const Linje mb{mu ? mu : terreng};
    const Linje r{fjell, kIngenFjell};
    const Linje f{&planum};
    const Linje c{&konstr, 0.0, &planum};
    const Linje* alle[] = {&g, &mb, &r, &f, &c};

    const double fra = planum.GiMinX();
    const double til = planum.GiMaxX();
    const double flaa = vp.GiFlaasprengningsdybde();
    Laant<Arbeidslister> laant(Toem);
    Arbeidslister& lister = *laant;
    std::vector<const std::vector<double>*>& sett = lister.sett;
    std::size_t antallLinjer = 0;
    for (const Linje* li : alle) {
        if (!li->l) continue;
        std::vector<double>& v = lister.xs[antallLinjer++];
        // Only the points within the range: a binary search for the first.
        const auto& pts = li->l->GiPunkter();
        auto it = std::lower_bound(pts.begin(), pts.end(), fra,
                                   [](const Skillelinje::Punkt& p, double x) { return p.x < x; });
        for (; it != pts.end() && it->x < til; ++it) v.push_back(it->x);
        sett.push_back(&v);
    }
    // Mass replacement is replaced only under the road and its ditches (the
    // formation level's zones 2 and 3, between the points 17); beyond them the ground
    // below a back slope stays.
    const double l17 = vp.GiTemapunkt(17, 0).x;
    const double r17 = vp.GiTemapunkt(17, 1).x;
    lister.soneGrenser.assign({l17, r17});
    sett.push_back(&lister.soneGrenser);
    const std::vector<double>& grov = lister.grov;
    Brytepunkter(sett, fra, til, lister.grov);

    // Between the vertices every line is straight; add the crossings of each pair so
    // that every min, max and clamp below is straight between consecutive offsets.
    std::vector<double>& x = lister.x;
    x.reserve(grov.size() * 2);
    for (std::size_t i = 0; i + 1 < grov.size(); ++i) {
        const double a = grov[i], b = grov[i + 1];
        x.push_back(a);
        // The five lines and the shallow-blasting limit (the construction line raised
        // by the shallow-blasting depth), whose crossing with the rock top ends the
        // shallow part.
        double ya[6], yb[6];
        for (int j = 0; j < 5; ++j) {
            ya[j] = alle[j]->Y(a);
            yb[j] = alle[j]->Y(b);
        }
        ya[5] = ya[4] + flaa;
        yb[5] = yb[4] + flaa;
        std::vector<double>& kryss = lister.kryss;
        kryss.clear();
        for (int p = 0; p < 6; ++p)
            for (int q = p + 1; q < 6; ++q) {
                const double da = ya[p] - ya[q], db = yb[p] - yb[q];
                if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
                    const double t = da / (da - db);
                    kryss.push_back(a + (b - a) * t);
                }
            }
        std::sort(kryss.begin(), kryss.end());
        for (double v : kryss)
            if (v > a && v < b) x.push_back(v);
    }
    x.push_back(grov.back());

    AreaSums fyll, muSkj, muUtsk, jord, fj, dyp, flaaflate;
    struct Verdier {
        double fyll, muSkj, muUtsk, jord, fj, dyp;
    };
    auto verdier = [&](double xi) {
        const double gy = g.Y(xi);
        const double my = std::min(mb.Y(xi), gy);
        const double ry = std::min(r.Y(xi), my);
        const double fy = f.Y(xi);
        const double cy = std::min(c.Y(xi), fy);
        Verdier v;
        v.fyll = std::max(0.0, fy - gy);
        v.muSkj = std::max(0.0, gy - std::max(my, fy));
        v.muUtsk = std::max(0.0, std::min(gy, fy) - my);
        v.jord = std::max(0.0, my - std::max(ry, fy));
        v.fj = std::max(0.0, ry - fy);
        v.dyp = std::max(0.0, std::min(fy, ry) - cy);
        return v;
    };
    Verdier va = verdier(x.front());
    for (std::size_t i = 1; i < x.size(); ++i) {
        const Verdier vb = verdier(x[i]);
        fyll.LeggTil(x[i - 1], va.fyll, x[i], vb.fyll);
        muSkj.LeggTil(x[i - 1], va.muSkj, x[i], vb.muSkj);
        const double xm = (x[i - 1] + x[i]) / 2;
        if (l17 <= xm && xm <= r17) muUtsk.LeggTil(x[i - 1], va.muUtsk, x[i], vb.muUtsk);
        jord.LeggTil(x[i - 1], va.jord, x[i], vb.jord);
        fj.LeggTil(x[i - 1], va.fj, x[i], vb.fj);
        dyp.LeggTil(x[i - 1], va.dyp, x[i], vb.dyp);
        // Shallow blasting of the whole rock: where the rock above the construction
        // line (the formation level outside it) is thinner than the shallow-blasting
        // depth.
        if (fjell) {
            const double x0 = x[i - 1], x1 = x[i];
            const auto tykkelse = [&](double xi) {
                return std::min({r.Y(xi), mb.Y(xi), g.Y(xi)}) - c.Y(xi);
            };
            const double tm = tykkelse(xm);
            if (tm >= 0 && tm <= flaa)
                flaaflate.LeggTil(x0, std::max(0.0, tykkelse(x0)), x1, std::max(0.0, tykkelse(x1)));
        }
        va = vb;
    }
    m[0] = fyll.Volum(k, L) + muUtsk.Volum(k, L);
    m[1] = muSkj.Volum(k, L) + muUtsk.Volum(k, L);
    m[2] = jord.Volum(k, L);
    m[3] = fj.Volum(k, L);
    m[4] = dyp.Volum(k, L);
    m[5] = flaaflate.Volum(k, L);
    if (fjell) m[6] = flaaflate.Planareal(k, L);
}

namespace {

// The volume (or plan area) of an area; 0 when it cannot be calculated.
double Volum(Tverrflate& flate, double k, double L) {
    try {
        return flate.GiAreal(k, L);
    } catch (const Beregning::XError&) {
        return 0.0;
    }
}

double Planareal(Tverrflate& flate, double k, double L) {
    try {
        return flate.GiHorisontalBredde(k, L);
    } catch (const Beregning::XError&) {
        return 0.0;
    }
}

template <class T>
T* Beregnet(Lag* lag) {
    T* t = dynamic_cast<T*>(lag);
    return t && t->Beregn() ? t : nullptr;
}

}  // namespace

void BeregnJordarbeiderFraLag(CrossSectionTable& t, unsigned i, double k, double L, Mengder& m) {
    if (auto* luft = Beregnet<UtskiftningLag>(t.GiLag(i, kLuft))) m[0] += Volum(luft->GiUtskiftningsflate(), k, L);
    if (auto* masse = Beregnet<SkjaeringOgUtskiftningLag>(t.GiLag(i, kMasseutskiftning))) {
        const double utskiftning = Volum(masse->GiUtskiftningsflate(), k, L);
        m[0] += utskiftning;
        m[1] = Volum(masse->GiSkjaeringsflate(), k, L) + utskiftning;
    }
    if (auto* jord = Beregnet<SkjaeringLag>(t.GiLag(i, kJord))) m[2] = Volum(jord->GiSkjaeringsflate(), k, L);
    if (auto* fjell = Beregnet<FjellLag>(t.GiLag(i, kFjell))) {
        m[3] = Volum(fjell->GiSkjaeringsflate(), k, L);
        m[4] = Volum(fjell->GiDypflate(), k, L);
        m[5] = Volum(fjell->GiFlaaflate11(), k, L);
        m[6] = Planareal(fjell->GiFlaaflate11(), k, L);
    }
}

Mengder BeregnMengderIProfil(const ProfilData& data) {
    Mengder m;
    CrossSectionTable& t = *data.tabell;
    const double L = data.influenslengde;
    const double k = data.krumning;
    if (!t.BeregnTverrprofil(data.indeks) || L == 0) return m;
    Vegprofil* vp = t.GiVegprofil(data.indeks);
    CrossSectionGround* grunn = t.GiGrunn(data.indeks);
    bool harLag = false;
    for (int type = kLuft; type <= kFjell; ++type) harLag = harLag || t.GiLag(data.indeks, type);
    if (harLag)
        BeregnJordarbeiderFraLag(t, data.indeks, k, L, m);
    else if (vp && grunn && vp->Beregn())
        BeregnJordarbeider(*vp, *grunn, k, L, m);
    if (!vp) throw std::runtime_error("Massebalanse::BeregnMengderIProfil: tverrprofilet har ikke noe vegprofil");
    auto del = [&](int d) {
        for (int r = 0; r < Vegprofil::kAntallLag; ++r) {
            AvgrensetLag* lag = vp->GiAvgrensetLag(d, r);
            if (!lag)
                throw std::runtime_error("Massebalanse::BeregnMengderIProfil: vegprofilet mangler et overbygningslag");
            const bool ok = lag->Beregn();
            m[Mengder::Overbygning(d, r)] = ok ? lag->GiTverrflate().GiAreal(k, L) : 0.0;
            m[Mengder::Overbygning(d, r) + 1] = ok ? lag->GiTverrflate().GiHorisontalBredde(k, L) : 0.0;
        }
    };
    del(0);
    if (vp->HarTemapunkt(12, 0)) del(1);
    if (vp->HarTemapunkt(12, 1)) del(2);
    return m;
}

}  // namespace Massebalanse
