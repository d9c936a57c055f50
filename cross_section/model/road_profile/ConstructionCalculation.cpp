/*
 * Sums the quantities of the cross-sections in the construction extent and lays curves through the
 * theme points of their road profiles. BeregnKonstruksjon builds the curves whole, one at a time
 * through BeregnKurve, while the project's run, UtfoerBeregning, works stretch by stretch and
 * reuses unchanged rows. In that run SjekkRader must come first: it fills stasjoner_ and clears
 * the row flags that the quantity loop and BeregnKurverInkrementelt then read. Both ways sample
 * and step alike, so a change to BeregnKurve belongs in Strekningspunkter and BeregnStrekning too.
 */
#include "cross_section/model/road_profile/ConstructionCalculation.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "cross_section/model/road_profile/CrossSectionTable.h"
#include "cross_section/model/road_profile/Vegprofil.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/util/LoadString.h"
#include "typical_section/model/Normalprofil.h"

#include <algorithm>
#include <bit>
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

// Calculates the cross-section before its road profile is fetched, and the profile before theme
// points are read from it. The two texts tell which end of a stretch failed; a cross-section
// without a road profile gives a runtime_error instead of an XError.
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
        // Breaking here relies on the stations rising with the row.
        if (a > slutt) break;
        Vegprofil& vp = BeregnetVegprofil(t, i, "BeregnKurve: Tverrprofil t0", "BeregnKurve: Vegprofil vp0");
        const auto q = vp.GiTemapunkt(kurve.temaindeks, kurve.side);
        kurve.punkter.push_back(Plan(h, a, q.x, q.y));
        if (!kx.fortett || i + 1 >= n) continue;
        const double b = t.GiProfilnummer(i + 1);
        // The last cross-section in the extent gives only its own point: with an extent of 0 to
        // 100 and stations 80 and 120, nothing is interpolated past 80.
        if (!(start < b && b <= slutt)) continue;
        Vegprofil& neste = BeregnetVegprofil(t, i + 1, "BeregnKurve: Tverrprofil t1", "BeregnKurve: Vegprofil vp1");
        // Sampled just inside the stretch, so that a change of curvature exactly at a station is
        // read from this stretch's side of it.
        const double k0 = h.GiKrumning(a + 1e-6);
        const double k1 = h.GiKrumning(b - 1e-6);
        if (k0 == 0 && k1 == 0) continue;
        const double K = std::max(std::fabs(k0), std::fabs(k1));
        const double L = b - a;
        const double steglengde = Steglengde(L, K);
        const auto q1 = neste.GiTemapunkt(kurve.temaindeks, kurve.side);
        // Offset and height run linearly with the station: an offset of 4 at a and 5 at b over L =
        // 20 gives dm = 0.05, so 5 further on it is 4.25.
        const double dm = (q1.x - q.x) / L;
        const double dz = (q1.y - q.y) / L;
        // With L = 20 and K = 0.01 the limit is about 5.24, so L is halved to 10 and then 5, and
        // points come at u = 5, 10 and 15. The point at u = 20 belongs to the next station, and
        // the 0.001 keeps rounding from adding a near duplicate of it.
        for (int j = 1;; ++j) {
            const double u = j * steglengde;
            if (!(u < L - 0.001)) break;
            kurve.punkter.push_back(Plan(h, a + u, q.x + u * dm, q.y + u * dz));
        }
    }
}

void ConstructionCalculation::BeregnKonstruksjon(bool fortett) {
    // This list may be built without densification and does not follow rader_, so the next project
    // run must not write single stretches into it.
    kurverFraRader_ = false;
    const bool ok = tabell_.Beregn() && tabell_.GiAntall() > 0 && kurvatur_.GiAntall() > 0 &&
                    !kurvatur_.HarKlotoide() && kurvatur_.Beregn() && normalprofil_.HarUtstrekning();
    if (!ok) {
        EgneKurver(false);
        throw Beregning::XError("Parsell::BeregnKonstruksjon: Grunnlagsdata er ikke ok.");
    }
    ProgressStep helhet(1, 1);
    EgneKurver(false);
    const Kontekst kx{fortett, kVinkeltoleranse, &tabell_, &kurvatur_, &normalprofil_};
    // Built aside and taken over whole: a failure leaves no partial list behind.
    std::vector<Konstruksjonskurve> nye;
    // The order is the centre line, then theme indices 0 to 22 for side 0 and again for side 1: 1
    // + 2 * 23 = 47. BeregnKurverInkrementelt builds the same order.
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
    EgneKurver(false) = std::move(nye);
}

// Copies on write by the reference count: DelKurver hands out the same pointer, so a count above
// one means that somebody else still holds the list. It is then replaced here by a copy or an
// empty list; otherwise it is cleared or returned as it stands.
std::vector<Konstruksjonskurve>& ConstructionCalculation::EgneKurver(bool behold) {
    if (kurver_.use_count() > 1) {
        kurver_ = behold ? std::make_shared<std::vector<Konstruksjonskurve>>(*kurver_)
                         : std::make_shared<std::vector<Konstruksjonskurve>>();
    } else if (!behold) {
        kurver_->clear();
    }
    return *kurver_;
}

void ConstructionCalculation::Ugyldiggjoer() {
    UgyldiggjoerResultat();
    altEndret_ = true;
    endret_.clear();
}

// rader_, kurver_ and the marked ranges stay, which lets the next run reuse them. mengderFerdig_
// has to be cleared, as UtfoerBeregning returns at once while it is set.
void ConstructionCalculation::UgyldiggjoerResultat() {
    mengderFerdig_ = false;
    konstruksjonFerdig_ = false;
    SettResultat(false);
}

void ConstructionCalculation::MerkEndret(double fra, double til) {
    if (altEndret_) return;
    // Past a few separate changes, looking each station up costs more than it saves.
    if (endret_.size() >= 64) {
        altEndret_ = true;
        endret_.clear();
        return;
    }
    endret_.emplace_back(std::min(fra, til), std::max(fra, til));
}

bool ConstructionCalculation::ErEndret(double profilnummer) const {
    for (const auto& [fra, til] : endret_)
        if (fra <= profilnummer && profilnummer <= til) return true;
    return false;
}

namespace {

// Compares bits rather than values, so a NaN with unchanged bits does not make its row look moved
// in every run, while 0.0 and -0.0 count as different.
bool Lik(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// The points of the stretch from station a towards the next cross-section at b: the
// point at a, and where the alignment curves at either end (`kurvet`), those
// densified at the step `steglengde` over the length L (both set only then).
std::size_t Strekningspunkter(const Horisontalkurvatur& h, double a, double b, double& L, double& steglengde,
                              bool& kurvet) {
    const double k0 = h.GiKrumning(a + 1e-6);
    const double k1 = h.GiKrumning(b - 1e-6);
    kurvet = !(k0 == 0 && k1 == 0);
    if (!kurvet) return 1;
    const double K = std::max(std::fabs(k0), std::fabs(k1));
    L = b - a;
    steglengde = ConstructionCalculation::Steglengde(L, K);
    std::size_t antall = 1;
    for (int j = 1;; ++j) {
        const double u = j * steglengde;
        if (!(u < L - 0.001)) break;
        ++antall;
    }
    return antall;
}

}  // namespace

// Compares each row with what the last run stored for it and clears the flags of results that no
// longer hold. It computes no results itself and leaves start and antall alone.
void ConstructionCalculation::SjekkRader(unsigned n, double fra, double til) {
    const bool alt = altEndret_;
    if (rader_.size() != n) {
        rader_.resize(n);
        kurverFraRader_ = false;
    }
    stasjoner_.resize(n);
    for (unsigned i = 0; i < n; ++i) stasjoner_[i] = tabell_.GiProfilnummer(i);
    for (unsigned i = 0; i < n; ++i) {
        Rad& r = rader_[i];
        const Vegprofil* vp = tabell_.GiVegprofil(i);
        const double s = stasjoner_[i];
        const bool harForrige = i > 0;
        const bool harNeste = i + 1 < n;
        const double forrige = harForrige ? stasjoner_[i - 1] : 0.0;
        const double neste = harNeste ? stasjoner_[i + 1] : 0.0;
        // The neighbours and the extent count as part of the row's place: shifting the station at
        // row 5 a little makes rows 4, 5 and 6 fail this test, though only one cross-section was
        // touched.
        const bool plass = r.vegprofil == vp && Lik(r.profilnummer, s) && r.harForrige == harForrige &&
                           Lik(r.forrige, forrige) && r.harNeste == harNeste && Lik(r.neste, neste) &&
                           Lik(r.fra, fra) && Lik(r.til, til);
        const bool endret = alt || !plass || ErEndret(s);
        if (!plass) {
            // Its place in the curves may have moved: they are built again whole.
            kurverFraRader_ = false;
            r.vegprofil = vp;
            r.profilnummer = s;
            r.harForrige = harForrige;
            r.forrige = forrige;
            r.harNeste = harNeste;
            r.neste = neste;
            r.fra = fra;
            r.til = til;
        }
        if (endret) {
            r.mengderGyldig = false;
            r.kurveGyldig = false;
            // The stretch before it leads to its points.
            if (harForrige) rader_[i - 1].kurveGyldig = false;
        }
    }
    // The marks now live on in the rows' flags. A row outside the extent, or one that a stopped
    // run did not reach, keeps its cleared flag until it is computed.
    altEndret_ = false;
    endret_.clear();
}

// Needs stasjoner_ as SjekkRader filled it. The number of points depends on the alignment and the
// stations and not on the curve, which is why one start and one antall per row are enough for the
// whole list.
std::size_t ConstructionCalculation::BeregnStrekning(unsigned i, bool paaPlass) {
    CrossSectionTable& t = tabell_;
    const Horisontalkurvatur& h = kurvatur_;
    const double start = normalprofil_.GiStartprofil();
    const double slutt = normalprofil_.GiSluttprofil();
    const unsigned n = t.GiAntall();
    const double a = stasjoner_[i];
    Vegprofil& vp = BeregnetVegprofil(t, i, "BeregnKurve: Tverrprofil t0", "BeregnKurve: Vegprofil vp0");
    // As BeregnKurve: the point at the station, then, where the alignment curves, the
    // points towards the next cross-section in the extent.
    Vegprofil* neste = nullptr;
    double L = 0.0;
    double steglengde = 0.0;
    std::size_t antall = 1;
    if (i + 1 < n) {
        const double b = stasjoner_[i + 1];
        if (start < b && b <= slutt) {
            neste = &BeregnetVegprofil(t, i + 1, "BeregnKurve: Tverrprofil t1", "BeregnKurve: Vegprofil vp1");
            bool kurvet = false;
            antall = Strekningspunkter(h, a, b, L, steglengde, kurvet);
            // On a straight stretch L is still 0, and the null pointer keeps the loop below from
            // dividing by it.
            if (!kurvet) neste = nullptr;
        }
    }
    Rad& r = rader_[i];
    // Left before anything is written: a longer stretch would run into the points of the next row.
    // The caller sees the differing number and builds the curves whole.
    if (paaPlass && antall != r.antall) return antall;
    for (Konstruksjonskurve& kurve : EgneKurver(true)) {
        const auto q = vp.GiTemapunkt(kurve.temaindeks, kurve.side);
        CurvePoint* ut = nullptr;
        if (paaPlass) {
            ut = kurve.punkter.data() + r.start;
        } else {
            kurve.punkter.resize(kurve.punkter.size() + antall);
            ut = kurve.punkter.data() + kurve.punkter.size() - antall;
        }
        ut[0] = Plan(h, a, q.x, q.y);
        if (!neste) continue;
        const auto q1 = neste->GiTemapunkt(kurve.temaindeks, kurve.side);
        const double dm = (q1.x - q.x) / L;
        const double dz = (q1.y - q.y) / L;
        for (std::size_t j = 1; j < antall; ++j) {
            const double u = static_cast<int>(j) * steglengde;
            ut[j] = Plan(h, a + u, q.x + u * dm, q.y + u * dz);
        }
    }
    return antall;
}

void ConstructionCalculation::BeregnKurverInkrementelt() {
    const bool ok = tabell_.Beregn() && tabell_.GiAntall() > 0 && kurvatur_.GiAntall() > 0 &&
                    !kurvatur_.HarKlotoide() && kurvatur_.Beregn() && normalprofil_.HarUtstrekning();
    if (!ok) throw Beregning::XError("Parsell::BeregnKonstruksjon: Grunnlagsdata er ikke ok.");
    const double start = normalprofil_.GiStartprofil();
    const double slutt = normalprofil_.GiSluttprofil();
    const unsigned n = tabell_.GiAntall();
    ProgressStep steg(1, 1);
    if (kurverFraRader_ && kurver_->size() == static_cast<std::size_t>(kAntallKurver)) {
        // Only the stretches that lead to a changed cross-section, written where they
        // stand; a stretch that would change its length sends us to a whole build.
        bool hel = true;
        for (unsigned i = 0; i < n && hel; ++i) {
            const double a = stasjoner_[i];
            if (a < start) continue;
            if (a > slutt) break;
            Rad& r = rader_[i];
            if (r.kurveGyldig) continue;
            steg.Oppdater(static_cast<int>(i), static_cast<int>(n));
            // Earlier stretches may already be overwritten when the length differs; they are
            // discarded, as the whole build below starts from an empty list.
            if (BeregnStrekning(i, true) != r.antall) {
                hel = false;
                break;
            }
            r.kurveGyldig = true;
        }
        if (hel) return;
    }
    // Stays false until every stretch is in place, so an error on the way forces a whole build the
    // next time.
    kurverFraRader_ = false;
    std::vector<Konstruksjonskurve>& kurver = EgneKurver(false);
    kurver.reserve(kAntallKurver);
    kurver.push_back(Konstruksjonskurve{23, 0, {}});
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i <= 22; ++i) kurver.push_back(Konstruksjonskurve{i, side, {}});
    // Every curve gets as many points as the stretches give together: counted first,
    // so that each curve is allocated once.
    std::size_t totalt = 0;
    for (unsigned i = 0; i < n; ++i) {
        const double a = stasjoner_[i];
        if (a < start) continue;
        if (a > slutt) break;
        std::size_t antall = 1;
        if (i + 1 < n) {
            const double b = stasjoner_[i + 1];
            double L = 0.0;
            double steglengde = 0.0;
            bool kurvet = false;
            if (start < b && b <= slutt) antall = Strekningspunkter(kurvatur_, a, b, L, steglengde, kurvet);
        }
        totalt += antall;
    }
    for (Konstruksjonskurve& kurve : kurver) kurve.punkter.reserve(totalt);
    std::size_t punkter = 0;
    for (unsigned i = 0; i < n; ++i) {
        Rad& r = rader_[i];
        r.kurveGyldig = false;
        r.antall = 0;
        // Index of the row's first point, equal in every curve: stretches of 4, 1 and 4 points
        // start at 0, 4 and 5.
        r.start = punkter;
        const double a = stasjoner_[i];
        if (a < start) continue;
        if (a > slutt) {
            // The loop ends here, so the rows after this one must lose their flags separately;
            // they have no points in the curves.
            for (unsigned k = i + 1; k < n; ++k) rader_[k].kurveGyldig = false;
            break;
        }
        steg.Oppdater(static_cast<int>(i), static_cast<int>(n));
        r.antall = BeregnStrekning(i, false);
        r.kurveGyldig = true;
        punkter += r.antall;
    }
    kurverFraRader_ = true;
}

bool ConstructionCalculation::ErBeregnet() { return Beregn() && konstruksjonFerdig_; }

bool ConstructionCalculation::UtfoerBeregning() {
    if (mengderFerdig_) return true;
    konstruksjonFerdig_ = false;
    mengder_ = Massebalanse::Mengder();
    if (!tabell_.Beregn() || tabell_.GiAntall() == 0 || !kurvatur_.Beregn()) return false;

    ProgressStep beregning(tkl::LoadStringA(kStrBeregning), 1, 1);
    const unsigned n = tabell_.GiAntall();
    const bool utstrekning = normalprofil_.HarUtstrekning();
    // Without an extent both ends are 0 and no quantities are summed. BeregnKurverInkrementelt
    // then throws, so the run still returns true, with zero totals and no construction.
    const double fra = utstrekning ? normalprofil_.GiStartprofil() : 0.0;
    const double til = utstrekning ? normalprofil_.GiSluttprofil() : 0.0;
    SjekkRader(n, fra, til);
    {
        ProgressStep s(tkl::LoadStringA(kStrMengder), 1, 2);
        // Summed aside: a cancel or an error leaves no partial totals behind. The
        // quantities of a cross-section that nothing changed are those of the last
        // run, added in the same order, so the totals come out the same to the bit.
        Massebalanse::Mengder sum;
        antallBeregnet_ = 0;
        if (utstrekning) {
            for (unsigned i = 0; i < n; ++i) {
                s.Oppdater(static_cast<int>(i), static_cast<int>(n));
                const double st = stasjoner_[i];
                if (st < fra) continue;
                if (st > til) break;
                Rad& r = rader_[i];
                if (!r.mengderGyldig) {
                    ++antallBeregnet_;
                    r.mengder =
                        Massebalanse::BeregnMengderIProfil(Massebalanse::ProfilData(i, tabell_, kurvatur_, fra, til));
                    // A cross-section that does not calculate gives zeros; it is asked again next time.
                    r.mengderGyldig = tabell_.BeregnTverrprofil(i);
                }
                sum += r.mengder;
            }
        }
        mengder_ = sum;
        // Set before the curves are tried, so a failed construction does not make the quantities
        // run again; the construction then stays missing until the results are invalidated.
        mengderFerdig_ = true;
    }
    {
        ProgressStep s(tkl::LoadStringA(kStrKonstruksjon), 1, 2);
        try {
            BeregnKurverInkrementelt();
            konstruksjonFerdig_ = true;
        } catch (...) {
            // The quantities stay valid; the construction is missing.
            EgneKurver(false);
            kurverFraRader_ = false;
        }
    }
    return true;
}
