#include "cross_section/model/generation/TverrprofilGenerering.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/calc/Meldingskanal.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "ground/boundaries/KartLagskille.h"
#include "ground/boundaries/SkillelinjeProfil.h"
#include "ground/map/Kart.h"
#include "toolkit/busy/Busy.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using namespace CrossSectionGeneration;
using Punkt = Skillelinje::Punkt;

// A point nearer than this beyond the last point taken into a boundary is left out.
constexpr double kMinsteAvstand = 0.01;

// One surface to take from the map: its codes and, when asked for, the crossings of
// the same map lines with the centre line (station, height).
struct Flate {
    int n;
    FeatureCodeRanges koder;
    Skillelinje lengdeprofil;
    bool harLinjer = false;  // the map holds lines of the codes that give terrain
};

// A cross-section the generation leaves in the table: one it keeps or a new one, and
// per surface the points the map gives it (none: the surface stays as it is).
struct Rad {
    Tverrprofil* tverrprofil = nullptr;
    std::unique_ptr<Tverrprofil> ny;
    std::array<std::optional<Skillelinje>, kAntallFlater> punkter;
    // Per surface: why the map's lines of its codes, where it holds some, tell
    // nothing of the ground here.
    std::array<Kartfunn, kAntallFlater> kartfunn{};
};

// The stations of the cross-sections the table will hold, with the table's own test
// of a new one: refused when it is not a number or another lies within the station
// tolerance of it.
class Stasjoner {
public:
    bool Ledig(double s) const {
        if (std::isnan(s)) return false;
        const double tol = Tverrprofil::Toleranse();
        const auto it = std::partition_point(liste_.begin(), liste_.end(), [&](double t) { return s - t >= tol; });
        return it == liste_.end() || !(std::fabs(*it - s) < tol);
    }
    void Legg(double s) { liste_.insert(std::upper_bound(liste_.begin(), liste_.end(), s), s); }

private:
    std::vector<double> liste_;
};

// Whether the longitudinal line tells the ground at station x: x lies between its
// first and its last point, or within a millimetre of one (which the inverse-distance
// mean counts exactly). Before the first or after the last the map has ended along
// the road, and a height from the line would be made up beyond it.
bool LongitudinalLineReaches(const Skillelinje& lengdeprofil, double x) {
    const std::vector<Punkt>& p = lengdeprofil.GiPunkter();
    if (p.empty()) return false;
    return (p.front().x <= x && x <= p.back().x) || lengdeprofil.GiVektetHoeyde(x).eksakt;
}

// The height at the centre line (offset 0) of the cross-section at station x: the
// longitudinal line's height at x when the cross-section line got no points, else the
// inverse-distance mean of the two longitudinal points around x and the two
// cross-section points around offset 0 (a point within a millimetre counts exactly).
// Not a number where the longitudinal line does not reach x: the section's own
// crossings are then all the map tells of it.
double Senterhoeyde(const Skillelinje& lengdeprofil, const Skillelinje& tverrprofil, double x) {
    if (!LongitudinalLineReaches(lengdeprofil, x)) return std::numeric_limits<double>::quiet_NaN();
    if (tverrprofil.GiPunkter().empty()) return lengdeprofil.GiHoeyde(x);
    VektetHoeyde hoeyde = lengdeprofil.GiVektetHoeyde(x);
    hoeyde.Kombiner(tverrprofil.GiVektetHoeyde(0.0));
    return hoeyde.Value();
}

// Whether a cross-section's own crossings with the map lines tell the ground within
// its widths: one lies within them, or they lie beyond both sides (the ground between
// lies between two map lines). The nearest crossing beyond one side alone is there to
// carry the terrain to that edge; standing for the terrain, it would be that line's
// height carried flat across the whole section, however far off the line lies.
bool ForteltInnenfor(const Skillelinje& linje, double fra, double til) {
    const std::vector<Punkt>& p = linje.GiPunkter();
    return !p.empty() && p.front().x <= til && p.back().x >= fra;
}

// Whether the map holds a line of the codes that can give terrain: two points or more,
// every one with a height.
bool HarLinjer(const Kart& kart, const FeatureCodeRanges& koder) {
    for (std::size_t i = 0; i < kart.GiAntall(); ++i) {
        const Kart::Kurve& kurve = kart.GiKurve(i);
        if (kurve.GiAntallPunkter() >= 2 && Passes(koder, kurve.GiTemakode()) && kurve.HarHoeyder()) return true;
    }
    return false;
}

// Whether the generation fills surface n of t from the map: it has no boundary there
// yet, or a map-taken one.
bool TarFraKart(const EnkeltTverrprofil& t, int n) {
    const KorrigertLagskille* b = t.GiLagskille(n);
    return b == nullptr || dynamic_cast<const KartLagskille*>(b) != nullptr;
}

// Gives surface n of t the points in offset order as a map-taken boundary (its own
// one, emptied, or a new one), leaving out every point less than kMinsteAvstand
// beyond the last one taken and every point the table refuses; a boundary left
// without points is removed from the cross-section. A map-taken boundary is the map's
// and nothing else: where the map (a new one, say) gives nothing, the points an
// earlier map gave go too, and the section is one without that surface.
void Fyll(EnkeltTverrprofil& t, int n, const Skillelinje& linje) {
    KartLagskille* b = nullptr;
    if (KorrigertLagskille* gammel = t.GiLagskille(n)) {
        b = dynamic_cast<KartLagskille*>(gammel);
        if (!b) return;
    } else {
        std::unique_ptr<KorrigertLagskille> ny = t.OpprettLagskille(n, kKart);
        b = static_cast<KartLagskille*>(ny.get());
        t.SettLagskille(n, b);
        ny.release();
    }
    KartLagskille::Tabell& tabell = *b->GiTabell();
    tabell.Toem();
    bool tatt = false;
    double sist = 0.0;
    for (const Punkt& p : linje.GiPunkter()) {
        if (tatt && p.x - sist < kMinsteAvstand) continue;
        auto punkt = std::make_unique<KartLagskillePunkt>(p.x, p.y);
        unsigned indeks = 0;
        if (tabell.Tilfoey(punkt, indeks)) {
            tatt = true;
            sist = p.x;
        }
    }
    if (tabell.GiAntall() == 0) t.SettLagskille(n, nullptr);
}

}  // namespace

void GenererTverrprofiler(const Kart& kart, Horisontalkurvatur& kurvatur, Profilinndeling& profilinndeling,
                          ElementSkaperT<Tverrprofil>& skaper, FeatureCodeRanges terrengkoder,
                          FeatureCodeRanges masseutskiftningskoder, FeatureCodeRanges fjellkoder, double breddeVenstre,
                          double breddeHoeyre, unsigned flagg, double avstand) {
    if ((flagg & kFixedDistance) && !(std::isfinite(avstand) && avstand > 0))
        throw std::invalid_argument("Avstanden mellom tverrprofilene må være et tall større enn 0");

    StopGuard stopp(Meldingskanal::Instance());

    std::vector<Flate> flater;
    const std::pair<int, FeatureCodeRanges*> koder[] = {
        {kTerreng, &terrengkoder}, {kMasseutskiftningsbunn, &masseutskiftningskoder}, {kFjelltopp, &fjellkoder}};
    for (const auto& [n, liste] : koder) {
        if (!liste->empty()) {
            const bool harLinjer = HarLinjer(kart, *liste);
            flater.push_back(Flate{n, std::move(*liste), Skillelinje(), harLinjer});
        }
    }
    const int antallFlater = static_cast<int>(flater.size());
    const bool medLengdeprofil = (flagg & (kCentreLineCrossings | kInterpolateCentreHeight)) != 0;
    const int helhet = medLengdeprofil ? 7 : 5;

    tkl::busy::Section hele(100, 100);
    const double start = kurvatur.GiStartProfilnummer();
    const double slutt = kurvatur.GiSluttProfilnummer();

    if (medLengdeprofil) {
        tkl::busy::Section trinn("lengdeprofil", 2, helhet);
        for (Flate& flate : flater) {
            tkl::busy::Section del(1, antallFlater);
            SkillelinjeProfil ut(flate.lengdeprofil);
            kart.BeregnLengdeprofil(ut, flate.koder, kurvatur);
        }
    }

    // The stations. Nothing is put into the table yet: the new cross-sections wait
    // in `nye` until the points of every surface have been found.
    const bool supplering = (flagg & kSupplement) != 0;
    std::vector<std::unique_ptr<Tverrprofil>> nye;
    {
        tkl::busy::Section trinn("profilinndeling", 1, helhet);
        Stasjoner stasjoner;
        if (supplering) {
            for (unsigned i = 0; i < profilinndeling.GiAntall(); ++i) stasjoner.Legg(profilinndeling.Profilnummer(i));
        }
        const auto leggTil = [&](double s) {
            if (!stasjoner.Ledig(s)) return;
            std::unique_ptr<Tverrprofil> t = skaper.Ny();
            if (!t) return;
            t->SettProfilnummer(s);
            stasjoner.Legg(s);
            nye.push_back(std::move(t));
        };
        leggTil(start);
        leggTil(slutt);
        if (flagg & kFixedDistance) {
            double h = std::floor((start + avstand) / avstand) * avstand;
            const double steg = std::floor((slutt - h) / avstand) + 1;
            const int antallSteg = steg < 1 ? 1 : steg > INT_MAX ? INT_MAX : static_cast<int>(steg);
            while (h < slutt) {
                tkl::busy::Section del(1, antallSteg);
                leggTil(h);
                // A distance too small to move h any further ends the walk.
                const double neste = h + avstand;
                if (!(neste > h)) break;
                h = neste;
            }
        }
        if (flagg & kCentreLineCrossings) {
            for (const Flate& flate : flater) {
                for (const Punkt& p : flate.lengdeprofil.GiPunkter()) {
                    if (start < p.x && p.x < slutt) leggTil(p.x);
                }
            }
        }
        if (flagg & kCurvePoints) {
            kurvatur.Beregn();
            for (unsigned i = 0; i < kurvatur.GiAntall(); ++i) {
                const hkurv::Element& element = kurvatur.Element(i);
                if (i == 0) leggTil(element.fromStation());
                leggTil(element.toStation());
            }
        }
    }

    // The cross-sections the table will hold, in station order.
    std::vector<Rad> rader;
    if (supplering) {
        for (unsigned i = 0; i < profilinndeling.GiAntall(); ++i) rader.push_back(Rad{&profilinndeling.Element(i), {}, {}});
    }
    for (std::unique_ptr<Tverrprofil>& t : nye) {
        Tverrprofil* p = t.get();
        rader.push_back(Rad{p, std::move(t), {}});
    }
    std::stable_sort(rader.begin(), rader.end(), [](const Rad& a, const Rad& b) {
        return a.tverrprofil->GiProfilnummer() < b.tverrprofil->GiProfilnummer();
    });

    {
        tkl::busy::Section trinn("skjæringsberegning", 4, helhet);
        const bool senterhoeyde = (flagg & kInterpolateCentreHeight) != 0;
        const int antallRader = static_cast<int>(rader.size());
        for (const Flate& flate : flater) {
            tkl::busy::Section del(1, antallFlater);
            // Why a section gets nothing of the surface: it lies beyond the map lines
            // that cross the road (outside the map), or between two of them, where
            // none crosses its widths. The crossings along the road tell which, made
            // for this where the choices did not make them already.
            Skillelinje egenLangs;
            const Skillelinje* langs = medLengdeprofil ? &flate.lengdeprofil : nullptr;
            const auto hvorforIngenting = [&](double x) {
                if (!langs) {
                    SkillelinjeProfil ut(egenLangs);
                    kart.BeregnLengdeprofil(ut, flate.koder, kurvatur);
                    langs = &egenLangs;
                }
                return LongitudinalLineReaches(*langs, x) ? Kartfunn::IngenKartlinjeInnenfor : Kartfunn::UtenforKartet;
            };
            for (Rad& rad : rader) {
                tkl::busy::Section steg(1, antallRader);
                const auto* enkelt = dynamic_cast<const EnkeltTverrprofil*>(rad.tverrprofil);
                if (!enkelt || !TarFraKart(*enkelt, flate.n)) continue;
                const double x = rad.tverrprofil->GiProfilnummer();
                Skillelinje linje;
                SkillelinjeProfil ut(linje);
                kart.BeregnTverrprofil(ut, flate.koder, kurvatur.GiKoordinat(x), kurvatur.GiNormal(x), -breddeVenstre,
                                       breddeHoeyre);
                double h = std::numeric_limits<double>::quiet_NaN();
                if (senterhoeyde && !flate.lengdeprofil.GiPunkter().empty())
                    h = Senterhoeyde(flate.lengdeprofil, linje, x);
                // Without a centre height the section's own crossings are all the map
                // tells of it, and they must tell the ground within its widths.
                if (!std::isfinite(h) && !ForteltInnenfor(linje, -breddeVenstre, breddeHoeyre)) linje.Toem();
                if (std::isfinite(h)) linje.TilfoeyPunkt(Punkt(0.0, h));
                const auto n = static_cast<std::size_t>(flate.n);
                rad.kartfunn[n] =
                    linje.GiPunkter().empty() && flate.harLinjer ? hvorforIngenting(x) : Kartfunn::Ingen;
                rad.punkter[n] = std::move(linje);
            }
        }

        // Everything is known: the table changes now, with no progress step (and so
        // no cancellation) in between.
        if (!supplering) profilinndeling.Toem();
        for (Rad& rad : rader) {
            if (!rad.ny) continue;
            unsigned indeks = 0;
            // A refused one (it cannot be, the stations were tested) is dropped.
            if (!profilinndeling.Tilfoey(rad.ny, indeks)) rad.tverrprofil = nullptr;
        }
        for (const Flate& flate : flater) {
            StopGuard flatestopp(Meldingskanal::Instance());
            for (Rad& rad : rader) {
                const std::optional<Skillelinje>& punkter = rad.punkter[static_cast<std::size_t>(flate.n)];
                if (!rad.tverrprofil || !punkter) continue;
                auto& t = static_cast<EnkeltTverrprofil&>(*rad.tverrprofil);
                Fyll(t, flate.n, *punkter);
                t.SettKartfunn(flate.n, rad.kartfunn[static_cast<std::size_t>(flate.n)]);
            }
        }
    }
}
