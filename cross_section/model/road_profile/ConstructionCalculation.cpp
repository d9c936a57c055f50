#include "cross_section/model/road_profile/ConstructionCalculation.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "cross_section/model/road_profile/CrossSectionTable.h"
#include "cross_section/model/road_profile/Vegprofil.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/util/LoadString.h"
#include "typical_section/model/Normalprofil.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// A progress section whose steps the calculation reports.
class ProgressStep : public tkl::busy::Section {
public:
    using Section::Section;
    void Oppdater(int del, int helhet) { Update(del, helhet); }
};

constexpr int kStrBeregning = 7170;
constexpr int kStrMengder = 7171;
constexpr int kStrKonstruksjon = 7172;

Vegprofil& BeregnetVegprofil(CrossSectionTable& t, unsigned i, const char* tverrprofilFeil, const char* vegprofilFeil) {
    if (!t.BeregnTverrprofil(i)) throw Beregning::XError(tverrprofilFeil);
    Vegprofil* vp = t.GiVegprofil(i);
    if (!vp) throw std::runtime_error("Parsell::BeregnKonstruksjon::BeregnKurve: tverrprofilet har ikke noe vegprofil");
    if (!vp->Beregn()) throw Beregning::XError(vegprofilFeil);
    return *vp;
}

CurvePoint Plan(const Horisontalkurvatur& h, double profilnummer, double sideavstand, double z) {
    const auto p = h.GiKoordinat(profilnummer, sideavstand);
    return CurvePoint{p.x, p.y, z, profilnummer, sideavstand};
}

}  // namespace

void ConstructionCalculation::BeregnKurve(const Kontekst& kx, Konstruksjonskurve& kurve) {
    CrossSectionTable& t = *kx.tabell;
    const Horisontalkurvatur& h = *kx.kurvatur;
    const double start = kx.normalprofil->GiStartprofil();
    const double slutt = kx.normalprofil->GiSluttprofil();
    const unsigned n = t.GiAntall();
    ProgressStep steg(1, 1);
    for (unsigned i = 0; i < n; ++i) {
        steg.Oppdater(static_cast<int>(i), static_cast<int>(n));
        const double a = t.GiProfilnummer(i);
        if (a < start) continue;
        if (a > slutt) break;
        Vegprofil& vp = BeregnetVegprofil(t, i, "BeregnKurve: Tverrprofil t0", "BeregnKurve: Vegprofil vp0");
        const auto q = vp.GiTemapunkt(kurve.temaindeks, kurve.side);
        kurve.punkter.push_back(Plan(h, a, q.x, q.y));
        if (!kx.fortett || i + 1 >= n) continue;
        const double b = t.GiProfilnummer(i + 1);
        if (!(start < b && b <= slutt)) continue;
        Vegprofil& neste = BeregnetVegprofil(t, i + 1, "BeregnKurve: Tverrprofil t1", "BeregnKurve: Vegprofil vp1");
        const double k0 = h.GiKrumning(a + 1e-6);
        const double k1 = h.GiKrumning(b - 1e-6);
        if (k0 == 0 && k1 == 0) continue;
        const double K = std::max(std::fabs(k0), std::fabs(k1));
        const double L = b - a;
        double steglengde = L;
        while (steglengde > kx.vinkeltoleranse / K) steglengde /= 2;
        const auto q1 = neste.GiTemapunkt(kurve.temaindeks, kurve.side);
        const double dm = (q1.x - q.x) / L;
        const double dz = (q1.y - q.y) / L;
        for (int j = 1;; ++j) {
            const double u = j * steglengde;
            if (!(u < L - 0.001)) break;
            kurve.punkter.push_back(Plan(h, a + u, q.x + u * dm, q.y + u * dz));
        }
    }
}

void ConstructionCalculation::BeregnKonstruksjon(bool fortett) {
    const bool ok = tabell_.Beregn() && tabell_.GiAntall() > 0 && kurvatur_.GiAntall() > 0 &&
                    !kurvatur_.HarKlotoide() && kurvatur_.Beregn() && normalprofil_.HarUtstrekning();
    if (!ok) {
        kurver_.clear();
        throw Beregning::XError("Parsell::BeregnKonstruksjon: Grunnlagsdata er ikke ok.");
    }
    ProgressStep helhet(1, 1);
    kurver_.clear();
    const Kontekst kx{fortett, kVinkeltoleranse, &tabell_, &kurvatur_, &normalprofil_};
    // Built aside and taken over whole: a failure leaves no partial list behind.
    std::vector<Konstruksjonskurve> nye;
    nye.reserve(kAntallKurver);
    {
        ProgressStep s(1, 15);
        Konstruksjonskurve k{23, 0, {}};
        BeregnKurve(kx, k);
        nye.push_back(std::move(k));
    }
    for (int side = 0; side < 2; ++side) {
        ProgressStep s(7, 15);
        for (int i = 0; i <= 22; ++i) {
            ProgressStep e(1, 23);
            Konstruksjonskurve k{i, side, {}};
            BeregnKurve(kx, k);
            nye.push_back(std::move(k));
        }
    }
    kurver_ = std::move(nye);
}

void ConstructionCalculation::Ugyldiggjoer() {
    mengderFerdig_ = false;
    konstruksjonFerdig_ = false;
    SettResultat(false);
}

bool ConstructionCalculation::ErBeregnet() { return Beregn() && konstruksjonFerdig_; }

bool ConstructionCalculation::UtfoerBeregning() {
    if (mengderFerdig_) return true;
    konstruksjonFerdig_ = false;
    mengder_ = Massebalanse::Mengder();
    if (!tabell_.Beregn() || tabell_.GiAntall() == 0 || !kurvatur_.Beregn()) return false;

    ProgressStep beregning(tkl::LoadStringA(kStrBeregning), 1, 1);
    {
        ProgressStep s(tkl::LoadStringA(kStrMengder), 1, 2);
        // Summed aside: a cancel or an error leaves no partial totals behind.
        Massebalanse::Mengder sum;
        if (normalprofil_.HarUtstrekning()) {
            const double fra = normalprofil_.GiStartprofil();
            const double til = normalprofil_.GiSluttprofil();
            const unsigned n = tabell_.GiAntall();
            for (unsigned i = 0; i < n; ++i) {
                s.Oppdater(static_cast<int>(i), static_cast<int>(n));
                const double st = tabell_.GiProfilnummer(i);
                if (st < fra) continue;
                if (st > til) break;
                sum += Massebalanse::BeregnMengderIProfil(Massebalanse::ProfilData(i, tabell_, kurvatur_, fra, til));
            }
        }
        mengder_ = sum;
        mengderFerdig_ = true;
    }
    {
        ProgressStep s(tkl::LoadStringA(kStrKonstruksjon), 1, 2);
        try {
            BeregnKonstruksjon(true);
            konstruksjonFerdig_ = true;
        } catch (...) {
            // The quantities stay valid; the construction is missing.
            kurver_.clear();
        }
    }
    return true;
}
