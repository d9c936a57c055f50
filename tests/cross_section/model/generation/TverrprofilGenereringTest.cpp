// The generation of cross-sections along the alignment: the stations of every choice
// (the ends, a fixed distance, centre-line crossings, supplementing, curve points),
// the terrain points across straights and arcs against the map's own operation and
// against heights worked out by hand, the centre height, the skipping of close points
// and of surfaces measured another way, the refusals, the errors and the cancellation
// that leave the station table as it was, and the progress stages.

#include "tests/cross_section/model/support/TverrprofilTestStoette.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/calc/Melding.h"
#include "core/numformat/TallFormat.h"
#include "cross_section/model/generation/TverrprofilGenerering.h"
#include "ground/map/Kart.h"
#include "toolkit/busy/Busy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace cstest;
using namespace CrossSectionGeneration;

namespace {

using tkl::linear_algebra::Dot;
using tkl::linear_algebra::Point;
using tkl::linear_algebra::Point3;
using tkl::linear_algebra::Vector;
using Points = std::vector<Point>;

constexpr double kPi = 3.141592653589793;
constexpr double kTol = 1e-9;
const FeatureCodeRanges kAlle{{0, 0xffffffffu}};

class Stasjonsformat {
public:
    explicit Stasjonsformat(int desimaler) : gammel_(*HentTallFormat(Profilnummer)) {
        TallFormatForvalter::Installed()->SettTallFormat(Profilnummer, {gammel_.Bredde, desimaler});
    }
    ~Stasjonsformat() { TallFormatForvalter::Installed()->SettTallFormat(Profilnummer, gammel_); }

private:
    TallFormat gammel_;
};

std::unique_ptr<Horisontalkurvatur> Linjefoering(std::vector<std::unique_ptr<hkurv::Element>> e) {
    auto h = std::make_unique<Horisontalkurvatur>();
    h->ErstattAlle(std::move(e));
    return h;
}

// East along y = 0 from station `fra` at x = fra to station `til` at x = til.
std::unique_ptr<Horisontalkurvatur> Oest(double fra = 0, double til = 100) {
    std::vector<std::unique_ptr<hkurv::Element>> e;
    e.push_back(std::make_unique<hkurv::Rettlinje>(Point(fra, 0), Point(til, 0), fra, til));
    return Linjefoering(std::move(e));
}

// A straight east from (0, 0) to (100, 0), then a left quarter circle of radius 50
// about (100, 50) to (150, 50): stations 0, 100, 100 + 25 pi.
std::unique_ptr<Horisontalkurvatur> RettOgBue() {
    std::vector<std::unique_ptr<hkurv::Element>> e;
    e.push_back(std::make_unique<hkurv::Rettlinje>(Point(0, 0), Point(100, 0), 0, 100));
    e.push_back(std::make_unique<hkurv::Sirkelbue>(Point(100, 0), Point(150, 50), 100, 100 + 25 * kPi, -50));
    return Linjefoering(std::move(e));
}

// The same with a straight north after the arc: to station 200 + 25 pi.
std::unique_ptr<Horisontalkurvatur> RettBueRett() {
    std::vector<std::unique_ptr<hkurv::Element>> e;
    const double a = 100 + 25 * kPi;
    e.push_back(std::make_unique<hkurv::Rettlinje>(Point(0, 0), Point(100, 0), 0, 100));
    e.push_back(std::make_unique<hkurv::Sirkelbue>(Point(100, 0), Point(150, 50), 100, a, -50));
    e.push_back(std::make_unique<hkurv::Rettlinje>(Point(150, 50), Point(150, 150), a, a + 100));
    return Linjefoering(std::move(e));
}

// The terrain of the hand-worked cases: a plane.
double Plan(double x, double y) { return 100 + 0.1 * x + 0.2 * y; }

// A terrain line along y = c from x = -50 to x = 250, lying in the plane.
std::unique_ptr<Kart::Kurve> Langs(double c, std::uint32_t kode = 1) {
    return std::make_unique<Kart::Terrenglinje>(kode, std::vector<Point3>{{-50, c, Plan(-50, c)}, {250, c, Plan(250, c)}});
}

// A contour at `hoeyde` across y = 0 at x from y = -5 to y = 5.
std::unique_ptr<Kart::Kurve> Tvers(double x, double hoeyde, std::uint32_t kode = 1) {
    return std::make_unique<Kart::Hoeydekurve>(kode, hoeyde, Points{{x, -5}, {x, 5}});
}

// Records the progress messages and percentages; cancels from `stopp` percent on.
class Fremdrift : public tkl::busy::Observer {
public:
    explicit Fremdrift(int stopp = 1000) : stopp_(stopp) {}
    void Started() override {}
    void MessageChanged(std::string tekst) override {
        if (!tekst.empty()) meldinger.push_back({tekst, sist});
    }
    void ProgressChanged(int prosent) override {
        prosenter.push_back(prosent);
        sist = prosent;
        if (prosent >= stopp_) throw tkl::busy::Cancellation();
    }
    void Finished() override { ferdig = true; }

    struct Melding {
        std::string tekst;
        int ved;
    };
    std::vector<Melding> meldinger;
    std::vector<int> prosenter;
    int sist = 0;
    bool ferdig = false;

private:
    int stopp_;
};

// Hears the message codes that reach the channel's components.
class Lytter : public Komponent {
public:
    Lytter() : Komponent(true, false) {}
    ~Lytter() override { Avregistrer(); }
    bool BehandleMelding(const ::Melding& m) override {
        koder.push_back(m.code);
        return false;
    }
    std::vector<int> koder;
};

class Generering : public ::testing::Test {
protected:
    void SetUp() override {
        MeldingskanalImp::Instans().ResetForTests();
        tkl::busy::ResetForTests();
    }
    void TearDown() override {
        tabell.Toem();
        MeldingskanalImp::Instans().ResetForTests();
        tkl::busy::ResetForTests();
    }

    void Generer(Horisontalkurvatur& h, unsigned flagg, double avstand, FeatureCodeRanges terreng = kAlle,
                 FeatureCodeRanges masse = {}, FeatureCodeRanges fjell = {}, double venstre = 10,
                 double hoeyre = 10) {
        GenererTverrprofiler(kart, h, tabell, skaper, std::move(terreng),
                             std::move(masse), std::move(fjell), venstre, hoeyre, flagg, avstand);
    }

    EnkeltTverrprofil* Legg(double s) {
        std::unique_ptr<Tverrprofil> t = skaper.LagNy(s);
        auto* p = static_cast<EnkeltTverrprofil*>(t.get());
        unsigned at = 0;
        if (!tabell.Tilfoey(t, at)) throw std::logic_error("refused");
        return p;
    }

    std::vector<double> Stasjoner() const {
        std::vector<double> s;
        for (unsigned i = 0; i < tabell.GiAntall(); ++i) s.push_back(tabell.Element(i).GiProfilnummer());
        return s;
    }

    EnkeltTverrprofil& Ved(double s) {
        auto* t = dynamic_cast<EnkeltTverrprofil*>(tabell.FinnTverrprofil(s));
        if (!t) throw std::logic_error("no cross-section at " + std::to_string(s));
        return *t;
    }

    // The points of surface n's map-taken boundary at station s; empty without one.
    Points Flate(double s, int n = kTerreng) {
        Points p;
        auto* b = dynamic_cast<KartLagskille*>(Ved(s).GiLagskille(n));
        if (!b) return p;
        for (unsigned i = 0; i < b->GiTabell()->GiAntall(); ++i) {
            const KartLagskillePunkt& q = b->GiTabell()->Element(i);
            p.emplace_back(q.Avstand(), q.Hoeyde());
        }
        return p;
    }

    Stasjonsformat format{2};
    Kart kart;
    TestTverrprofilSkaper skaper;
    Profilinndeling tabell{nullptr, &skaper};
};

void ForventPunkter(const Points& faktisk, const Points& forventet, const std::string& hvor) {
    ASSERT_EQ(faktisk.size(), forventet.size()) << hvor;
    for (std::size_t i = 0; i < faktisk.size(); ++i) {
        EXPECT_NEAR(faktisk[i].x, forventet[i].x, kTol) << hvor << " point " << i;
        EXPECT_NEAR(faktisk[i].y, forventet[i].y, kTol) << hvor << " point " << i;
    }
}

// --- stations ------------------------------------------------------------------------------

struct StasjonsTilfelle {
    const char* navn;
    int linjefoering;  // 0 east 0..100, 1 east 10..100, 2 east 0..100.004, 3 straight-arc-straight
    unsigned flagg;
    double avstand;
    std::vector<double> fra;  // the table before
    FeatureCodeRanges terreng;
    FeatureCodeRanges fjell;
    std::vector<double> etter;
};

TEST_F(Generering, StationsOfEveryChoice) {
    const double a = 100 + 25 * kPi;
    const std::vector<StasjonsTilfelle> tilfeller = {
        {"the ends alone", 0, 0, 0, {}, kAlle, {}, {0, 100}},
        {"every 20 m: 100 comes from the end", 0, kFixedDistance, 20, {}, kAlle, {}, {0, 20, 40, 60, 80, 100}},
        {"from 10: the first multiple after the start", 1, kFixedDistance, 20, {}, kAlle, {}, {10, 20, 40, 60, 80, 100}},
        {"every 40 m", 0, kFixedDistance, 40, {}, kAlle, {}, {0, 40, 80, 100}},
        {"a distance of the whole length", 0, kFixedDistance, 100, {}, kAlle, {}, {0, 100}},
        {"a distance beyond the end", 0, kFixedDistance, 150, {}, kAlle, {}, {0, 100}},
        {"100 lies within the tolerance of the end 100.004", 2, kFixedDistance, 20, {}, kAlle, {},
         {0, 20, 40, 60, 80, 100.004}},
        {"without supplementing the table is emptied", 0, kFixedDistance, 50, {5, 33}, kAlle, {}, {0, 50, 100}},
        {"supplementing keeps 0, 20 and 33", 0, kFixedDistance | kSupplement, 20, {0, 20, 33}, kAlle, {},
         {0, 20, 33, 40, 60, 80, 100}},
        {"supplementing with nothing new", 0, kSupplement, 0, {0, 50, 100}, kAlle, {}, {0, 50, 100}},
        {"a distance is ignored without its choice", 0, 0, std::numeric_limits<double>::quiet_NaN(), {}, kAlle, {},
         {0, 100}},
        {"centre-line crossings strictly inside", 0, kCentreLineCrossings, 0, {}, kAlle, {}, {0, 40, 70.5, 100}},
        {"crossings of each kind: terrain 40, rock 70.5", 0, kCentreLineCrossings, 0, {}, {{1, 1}}, {{2, 2}},
         {0, 40, 70.5, 100}},
        {"crossings of the terrain alone", 0, kCentreLineCrossings, 0, {}, {{1, 1}}, {}, {0, 40, 100}},
        {"centre height alone adds no station", 0, kInterpolateCentreHeight, 0, {}, kAlle, {}, {0, 100}},
        {"crossings with a distance", 0, kCentreLineCrossings | kFixedDistance, 35, {}, kAlle, {},
         {0, 35, 40, 70, 70.5, 100}},
        {"curve points", 3, kCurvePoints, 0, {}, kAlle, {}, {0, 100, a, a + 100}},
        {"curve points and every 50 m", 3, kCurvePoints | kFixedDistance, 50, {}, kAlle, {},
         {0, 50, 100, 150, a, 200, 250, a + 100}},
        {"every choice", 3, 31, 50, {7}, kAlle, {}, {0, 7, 40, 50, 70.5, 100, 150, a, 200, 250, a + 100}},
    };
    // Contours across the straight at 40 (code 1) and 70.5 (code 2), and one beyond
    // the start that only the continuation meets.
    kart.TilfoeyKurve(Tvers(40, 50, 1));
    kart.TilfoeyKurve(Tvers(70.5, 60, 2));
    kart.TilfoeyKurve(Tvers(-20, 70, 1));
    for (const StasjonsTilfelle& t : tilfeller) {
        tabell.Toem();
        for (double s : t.fra) Legg(s);
        std::unique_ptr<Horisontalkurvatur> h = t.linjefoering == 0   ? Oest()
                                                : t.linjefoering == 1 ? Oest(10, 100)
                                                : t.linjefoering == 2 ? Oest(0, 100.004)
                                                                      : RettBueRett();
        Generer(*h, t.flagg, t.avstand, t.terreng, {}, t.fjell);
        const std::vector<double> s = Stasjoner();
        ASSERT_EQ(s.size(), t.etter.size()) << t.navn;
        for (std::size_t i = 0; i < s.size(); ++i) EXPECT_NEAR(s[i], t.etter[i], kTol) << t.navn << " row " << i;
    }
}

// Supplementing keeps the very cross-sections there were, with their boundaries; the
// new one at 20 is refused and dropped.
TEST_F(Generering, SupplementingKeepsTheCrossSectionsThereAre) {
    EnkeltTverrprofil* null = Legg(0);
    EnkeltTverrprofil* tjue = Legg(20);
    auto fjell = KartLinje({{-1, 50}, {1, 51}});
    KartLagskille* fjellb = fjell.get();
    tjue->SettLagskille(kFjelltopp, fjell.release());
    const auto h = Oest();
    Generer(*h, kFixedDistance | kSupplement, 20, {});
    EXPECT_EQ(tabell.FinnTverrprofil(0), null);
    EXPECT_EQ(tabell.FinnTverrprofil(20), tjue);
    EXPECT_EQ(tjue->GiLagskille(kFjelltopp), fjellb);
    EXPECT_EQ(Flate(20, kFjelltopp), (Points{{-1, 50}, {1, 51}}));
    EXPECT_EQ(tabell.GiAntall(), 6u);
}

// --- terrain points --------------------------------------------------------------------------

// Lines of the plane along y = c; cross-sections every 25 m on a straight and an arc.
// Every terrain boundary holds what the map gives across its line, the nearest
// crossing beyond a width too, and at 50 (on the straight) and 150 (on the arc) the
// points worked out by hand.
TEST_F(Generering, TerrainAcrossTheStraightAndTheArc) {
    const double cs[] = {-30, -12, -4, 3, 9, 25, 27, 40};
    for (double c : cs) kart.TilfoeyKurve(Langs(c));
    const auto h = RettOgBue();
    Generer(*h, kFixedDistance, 25, kAlle, {}, {}, 10, 10);
    EXPECT_EQ(Stasjoner().size(), 9u);  // 0 .. 175 and 100 + 25 pi

    // A section's own crossings are its terrain where they tell the ground within its
    // widths. At 175 the only one lies 91 m off to the right: the section gets
    // nothing, as the arc's end, whose line crosses none; both lie outside the map.
    for (double s : Stasjoner()) {
        PointProfile direkte;
        kart.BeregnTverrprofil(direkte, kAlle, h->GiKoordinat(s), h->GiNormal(s), -10, 10);
        const Points& p = direkte.Points();
        const bool utenfor = s == 175 || s == 100 + 25 * kPi;
        EXPECT_EQ(Flate(s), utenfor ? Points() : p) << "station " << s;
        EXPECT_EQ(Ved(s).UtenforKartet(kTerreng), utenfor) << "station " << s;
    }
    EXPECT_EQ(Ved(100 + 25 * kPi).GiLagskille(kTerreng), nullptr);
    EXPECT_EQ(Ved(175).GiLagskille(kTerreng), nullptr);
    {
        PointProfile direkte;
        kart.BeregnTverrprofil(direkte, kAlle, h->GiKoordinat(175), h->GiNormal(175), -10, 10);
        ASSERT_EQ(direkte.Points().size(), 1u);
        EXPECT_GT(direkte.Points()[0].x, 90);
    }

    // On the straight at 50 the line runs south (the right-hand normal): the line y = c
    // lies at offset -c; -25 and 12 are the nearest beyond the limits.
    ForventPunkter(Flate(50), {{-25, Plan(50, 25)}, {-9, Plan(50, 9)}, {-3, Plan(50, 3)}, {4, Plan(50, -4)},
                               {12, Plan(50, -12)}},
                   "straight");

    // On the arc at 150, one radian round: the line runs outwards from the centre
    // (100, 50) through P = C + 50 (sin 1, -cos 1); the line y = c lies at offset
    // (50 - c) / cos 1 - 50.
    const Vector n(std::sin(1.0), -std::cos(1.0));
    const Point p(100 + 50 * n.x, 50 + 50 * n.y);
    const auto punkt = [&](double c) {
        const double o = (50 - c) / std::cos(1.0) - 50;
        return Point(o, Plan(p.x + o * n.x, p.y + o * n.y));
    };
    ForventPunkter(Flate(150), {punkt(40), punkt(27), punkt(25), punkt(9)}, "arc");
}

// The three surfaces from three code lists, each its own boundary.
TEST_F(Generering, MassReplacementAndRockFromTheirCodes) {
    kart.TilfoeyKurve(Langs(3, 1));
    kart.TilfoeyKurve(Langs(-4, 1));
    kart.TilfoeyKurve(Langs(2, 2));
    kart.TilfoeyKurve(Langs(-5, 3));
    const auto h = Oest();
    Generer(*h, 0, 0, {{1, 1}}, {{2, 2}}, {{3, 3}});
    ForventPunkter(Flate(0, kTerreng), {{-3, Plan(0, 3)}, {4, Plan(0, -4)}}, "terrain");
    ForventPunkter(Flate(0, kMasseutskiftningsbunn), {{-2, Plan(0, 2)}}, "mass replacement");
    ForventPunkter(Flate(100, kFjelltopp), {{5, Plan(100, -5)}}, "rock");
}

// Two crossings 0.005 apart: the first in offset order stays.
TEST_F(Generering, PointsNearerThanACentimetreAreSkipped) {
    kart.TilfoeyKurve(Langs(3));
    kart.TilfoeyKurve(Langs(3.005));
    kart.TilfoeyKurve(Langs(-4));
    kart.TilfoeyKurve(Langs(-4.02));
    const auto h = Oest();
    Generer(*h, 0, 0);
    ForventPunkter(Flate(0), {{-3.005, Plan(0, 3.005)}, {4, Plan(0, -4)}, {4.02, Plan(0, -4.02)}}, "start");
}

// Without crossings a cross-section gets no terrain: a new one none, and one that had
// a map-taken terrain, with points or without, loses it; the map is all it comes from.
TEST_F(Generering, ABoundaryTheMapGivesNothingIsRemoved) {
    EnkeltTverrprofil* femti = Legg(50);
    femti->SettLagskille(kTerreng, KartLinje({{-1, 5}, {1, 6}}).release());
    EnkeltTverrprofil* seksti = Legg(60);
    seksti->SettLagskille(kTerreng, KartLinje({}).release());
    kart.TilfoeyKurve(Langs(3, 7));
    const auto h = Oest();
    Generer(*h, kSupplement, 0, {{1, 1}});
    for (double s : {0.0, 50.0, 60.0, 100.0}) EXPECT_EQ(Ved(s).GiLagskille(kTerreng), nullptr) << "at " << s;
}

// A map replaced by one that covers only the middle of the road, lying 20 m higher,
// and the sections made again on it, supplementing those there are: every section
// the new map reaches has its terrain, every other has none; no point of the old
// map is left anywhere. Each point, the centre height too, lies on the new plane.
TEST_F(Generering, ANewMapLeavesNoOldTerrain) {
    const auto h = Oest(0, 200);
    const unsigned flagg = kFixedDistance | kSupplement | kInterpolateCentreHeight;
    // The old map: lines of the plane along the whole road, 3 m left and 4 m right.
    for (double c : {3.0, -4.0}) kart.TilfoeyKurve(Langs(c));
    Generer(*h, flagg, 20, kAlle, {}, {}, 10, 10);
    ASSERT_EQ(Stasjoner().size(), 11u);
    for (double s : Stasjoner()) ASSERT_EQ(Flate(s).size(), 2u) << "old map at " << s;

    // The new map: the plane 20 m higher, in contours every metre crossing the centre
    // line at x0 = 55, 65, ..., 135, each along the plane's level line (direction
    // (2, -1)) 8 m to either side of it in x. The section at s (running south)
    // crosses the one at x0 when |s - x0| <= 8, at offset (s - x0) / 2.
    const auto ny = [](double x, double y) { return Plan(x, y) + 20; };
    kart.Toem();
    for (double x0 = 55; x0 <= 135; x0 += 10)
        kart.TilfoeyKurve(std::make_unique<Kart::Hoeydekurve>(1, ny(x0, 0), Points{{x0 - 8, 4}, {x0 + 8, -4}}));
    Generer(*h, flagg, 20, kAlle, {}, {}, 10, 10);
    ASSERT_EQ(Stasjoner().size(), 11u);
    for (double s : Stasjoner()) {
        const Points p = Flate(s);
        std::vector<double> forventet;  // the offsets
        for (double x0 = 55; x0 <= 135; x0 += 10)
            if (std::fabs(s - x0) <= 8) forventet.push_back((s - x0) / 2);
        // The centre height where the centre line's crossings lie on both sides.
        if (55 < s && s < 135) forventet.push_back(0);
        std::sort(forventet.begin(), forventet.end());
        if (forventet.empty()) {
            EXPECT_EQ(Ved(s).GiLagskille(kTerreng), nullptr) << "at " << s;
            continue;
        }
        ASSERT_EQ(p.size(), forventet.size()) << "at " << s;
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_NEAR(p[i].x, forventet[i], kTol) << "at " << s;
            // Offset o lies at (s, -o).
            EXPECT_NEAR(p[i].y, ny(s, -p[i].x), 1e-9) << "at " << s << " offset " << p[i].x;
        }
    }
    // The map reaches 60 to 140; 140 has only its own crossing, 2.5 m to the right.
    for (double s : {0.0, 20.0, 40.0, 160.0, 180.0, 200.0}) EXPECT_TRUE(Flate(s).empty()) << "at " << s;
    EXPECT_EQ(Flate(140).size(), 1u);
}

// A surface measured another way (drill depths, levelling, slope measurements, the
// water-level rod) stays as it is; the cross-sections after it still get the surface
// from the map, and its other surfaces too.
TEST_F(Generering, ASurfaceMeasuredAnotherWayIsSkipped) {
    kart.TilfoeyKurve(Langs(3, 1));
    kart.TilfoeyKurve(Langs(-6, 3));
    const auto h = Oest();
    for (int kode : {kBordybde, kNivellement, kSkraamaal, kWaterstang}) {
        tabell.Toem();
        EnkeltTverrprofil* tjue = Legg(20);
        std::unique_ptr<KorrigertLagskille> annen = tjue->OpprettLagskille(kTerreng, kode);
        KorrigertLagskille* b = annen.get();
        tjue->SettLagskille(kTerreng, annen.release());
        Generer(*h, kFixedDistance | kSupplement, 20, {{1, 1}}, {}, {{3, 3}});
        EXPECT_EQ(tjue->GiLagskille(kTerreng), b) << kode;
        ForventPunkter(Flate(20, kFjelltopp), {{6, Plan(20, -6)}}, "rock at 20, kind " + std::to_string(kode));
        for (double s : {0.0, 40.0, 60.0, 80.0, 100.0}) {
            ForventPunkter(Flate(s), {{-3, Plan(s, 3)}}, "terrain at " + std::to_string(s));
        }
    }
}

// --- centre height ------------------------------------------------------------------------

// Terrain lines along the cross-section lines at 40 and 80 cross the centre line there
// (heights 15 and 35) but not the cross-section lines (parallel). At 40 the centre
// height is that point's; at 60 the inverse-distance mean of the two longitudinal
// points and the two cross-section points around the centre. Before 40 and after 80
// the longitudinal line gives nothing: the sections keep their own points alone.
TEST_F(Generering, CentreHeightFromTheLongitudinalLine) {
    kart.TilfoeyKurve(Langs(3));
    kart.TilfoeyKurve(Langs(-4));
    kart.TilfoeyKurve(std::make_unique<Kart::Terrenglinje>(1, std::vector<Point3>{{40, -10, 10}, {40, 10, 20}}));
    kart.TilfoeyKurve(std::make_unique<Kart::Terrenglinje>(1, std::vector<Point3>{{80, -10, 30}, {80, 10, 40}}));
    const auto h = Oest();
    Generer(*h, kFixedDistance | kCentreLineCrossings | kInterpolateCentreHeight, 20);
    ForventPunkter(Flate(40), {{-3, Plan(40, 3)}, {0, 15}, {4, Plan(40, -4)}}, "at 40");
    ForventPunkter(Flate(80), {{-3, Plan(80, 3)}, {0, 35}, {4, Plan(80, -4)}}, "at 80");
    const double z = (15 / 20.0 + 35 / 20.0 + Plan(60, 3) / 3 + Plan(60, -4) / 4) / (2 / 20.0 + 1 / 3.0 + 1 / 4.0);
    ForventPunkter(Flate(60), {{-3, Plan(60, 3)}, {0, z}, {4, Plan(60, -4)}}, "at 60");
    for (double s : {0.0, 20.0, 100.0})
        ForventPunkter(Flate(s), {{-3, Plan(s, 3)}, {4, Plan(s, -4)}}, "at " + std::to_string(s));
    // Without the choice no centre point.
    Generer(*h, kFixedDistance, 20);
    ForventPunkter(Flate(40), {{-3, Plan(40, 3)}, {4, Plan(40, -4)}}, "without");
}

// A plane map of contours every metre running across a straight road that climbs it
// (the road's direction turned by `dreining` from the plane's steepest direction),
// reaching 100 m to either side; the road runs on 50 m beyond the map at each end.
// The section lines run along the contours, or nearly: most cross none within the
// map, some cross one far beyond a width. Every section between the centre line's
// first and last crossing has terrain, with the centre height on the plane; its own
// crossings lie on the plane; a section beyond the map along the road has none.
TEST_F(Generering, ContoursAcrossTheRoadGiveEverySectionInsideTheMapItsTerrain) {
    struct Tilfelle {
        const char* navn;
        double dreining;  // degrees
        double stigning;  // the plane's gradient
    };
    const Tilfelle tilfeller[] = {
        {"section lines along the contours", 0, 0.07},
        {"contours 40 m apart", 0, 0.025},
        {"contours turned 1 degree off the section lines", 1, 0.07},
        {"contours turned 3 degrees the other way", -3, 0.07},
    };
    // The road: from O north-east at 30 degrees, stations 0 to 300.
    const Point o(1000, 2000);
    const Vector d(std::cos(kPi / 6), std::sin(kPi / 6));
    const Vector n(d.y, -d.x);  // the right-hand normal, the section lines' direction
    std::vector<std::unique_ptr<hkurv::Element>> e;
    e.push_back(std::make_unique<hkurv::Rettlinje>(o, o + d * 300.0, 0, 300));
    const auto h = Linjefoering(std::move(e));
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        const double v = t.dreining * kPi / 180;
        // The plane's steepest direction and its level lines.
        const Vector g(d.x * std::cos(v) - d.y * std::sin(v), d.x * std::sin(v) + d.y * std::cos(v));
        const Vector l(g.y, -g.x);
        const auto plan = [&](const Point& p) { return 100.3 + t.stigning * Dot(p - o, g); };
        // The contours whose foot lies 50 to 250 m from O along g.
        kart.Toem();
        std::vector<double> fot;  // the contours' distances from O along g
        for (int z = 101; z < 200; ++z) {
            const double a = (z - 100.3) / t.stigning;
            if (a < 50 || a > 250) continue;
            fot.push_back(a);
            const Point m = o + g * a;
            kart.TilfoeyKurve(std::make_unique<Kart::Hoeydekurve>(1, z, Points{m - l * 100.0, m + l * 100.0}));
        }
        ASSERT_GE(fot.size(), 5u);
        // The centre line meets the contour at a at station a / cos v.
        const double foerst = fot.front() / std::cos(v), sist = fot.back() / std::cos(v);

        tabell.Toem();
        Generer(*h, kFixedDistance | kSupplement | kInterpolateCentreHeight, 20, kAlle, {}, {}, 30, 30);
        ASSERT_EQ(Stasjoner().size(), 16u);
        unsigned inne = 0, fjerne = 0;
        for (double s : Stasjoner()) {
            const Point p = o + d * s;
            // The section line's own crossings: where p + k n meets a contour within its
            // 100 m, every one within the 30 m and the nearest beyond each side.
            std::vector<double> egne;
            for (double a : fot) {
                const double nv = Dot(n, g);
                if (nv == 0) continue;
                const double k = (a - Dot(p - o, g)) / nv;
                if (std::fabs(Dot(p + n * k - (o + g * a), l)) <= 100) egne.push_back(k);
            }
            std::sort(egne.begin(), egne.end());
            std::vector<double> forventet;
            for (std::size_t i = 0; i < egne.size(); ++i) {
                const bool innenfor = -30 < egne[i] && egne[i] < 30;
                const bool naermestVenstre = egne[i] <= -30 && (i + 1 == egne.size() || egne[i + 1] > -30);
                const bool naermestHoeyre = egne[i] >= 30 && (i == 0 || egne[i - 1] < 30);
                if (innenfor || naermestVenstre || naermestHoeyre) forventet.push_back(egne[i]);
            }
            // The centre height where the centre line meets contours on both sides of
            // s: along the road that is the plane's height; with crossings of its own
            // the inverse-distance mean of the centre line's two around s and the
            // section's two around the centre.
            const bool senter = foerst <= s && s <= sist;
            double senterhoeyde = plan(p);
            if (senter && !forventet.empty()) {
                double sum = 0, vekt = 0;
                const auto legg = [&](double avstand, double z) {
                    sum += z / avstand;
                    vekt += 1 / avstand;
                };
                const auto etter = std::upper_bound(fot.begin(), fot.end(), s * std::cos(v));
                ASSERT_TRUE(etter != fot.begin() && etter != fot.end()) << "at " << s;
                for (const double a : {*(etter - 1), *etter}) legg(std::fabs(a / std::cos(v) - s), 100.3 + t.stigning * a);
                const auto hoeyre = std::upper_bound(forventet.begin(), forventet.end(), 0.0);
                if (hoeyre != forventet.begin()) legg(-*(hoeyre - 1), plan(p + n * *(hoeyre - 1)));
                if (hoeyre != forventet.end()) legg(*hoeyre, plan(p + n * *hoeyre));
                senterhoeyde = sum / vekt;
            }
            // Without a centre height its own crossings must tell the ground within
            // the widths: one within them, or some beyond both sides.
            if (!senter && !forventet.empty() && (forventet.front() >= 30 || forventet.back() <= -30))
                forventet.clear();
            inne += senter;
            // Inside the map with crossings beyond one width only: the case of lines
            // running nearly along the contours.
            if (senter && !forventet.empty() &&
                std::all_of(forventet.begin(), forventet.end(), [](double k) { return k <= -30; }))
                ++fjerne;
            if (senter && !forventet.empty() &&
                std::all_of(forventet.begin(), forventet.end(), [](double k) { return k >= 30; }))
                ++fjerne;
            if (senter) forventet.push_back(0);
            std::sort(forventet.begin(), forventet.end());
            const Points punkter = Flate(s);
            ASSERT_EQ(punkter.size(), forventet.size()) << "at " << s;
            for (std::size_t i = 0; i < punkter.size(); ++i) {
                EXPECT_NEAR(punkter[i].x, forventet[i], 1e-6) << "at " << s;
                const double z = punkter[i].x == 0 ? senterhoeyde : plan(p + n * punkter[i].x);
                EXPECT_NEAR(punkter[i].y, z, 1e-9) << "at " << s << " offset " << punkter[i].x;
            }
        }
        // The map reaches the stations 60 to 220 along the road, or more; the turned
        // contours meet some of those sections only far beyond a width.
        EXPECT_GE(inne, 8u);
        EXPECT_EQ(fjerne > 0, t.dreining != 0);
    }
}

// The smallest case: a terrain line across the road at 40 (height 15 on the centre
// line) and a contour at 80 (35), both along the section lines, so that no section
// line crosses them. The sections between get the centre height along the road;
// those before 40 and after 80 get nothing.
TEST_F(Generering, CentreHeightAlongTheRoadBetweenItsCrossings) {
    kart.TilfoeyKurve(std::make_unique<Kart::Terrenglinje>(1, std::vector<Point3>{{40, -10, 10}, {40, 10, 20}}));
    kart.TilfoeyKurve(Tvers(80, 35));
    const auto h = Oest();
    Generer(*h, kFixedDistance | kCentreLineCrossings | kInterpolateCentreHeight, 20);
    EXPECT_EQ(Stasjoner(), (std::vector<double>{0, 20, 40, 60, 80, 100}));
    for (double s : {0.0, 20.0, 100.0}) EXPECT_EQ(Ved(s).GiLagskille(kTerreng), nullptr) << "at " << s;
    ForventPunkter(Flate(40), {{0, 15}}, "at 40");
    ForventPunkter(Flate(60), {{0, 25}}, "at 60");
    ForventPunkter(Flate(80), {{0, 35}}, "at 80");
    // Without the centre height nothing: the section lines cross no map line.
    Generer(*h, kFixedDistance, 20);
    for (double s : Stasjoner()) EXPECT_EQ(Ved(s).GiLagskille(kTerreng), nullptr) << "at " << s;
}

// A map whose contours cover only the first half of the road, at 45 degrees: the
// sections there take the terrain across their lines; those beyond the centre line's
// last crossing whose lines meet a contour only far to the left, and those whose lines
// the contours do not reach, get nothing and lie outside the map.
TEST_F(Generering, SectionsBeyondTheMapGetNothingFromAContourBeyondOneSide) {
    // Contours crossing the centre line at 10, 30 and 50, reaching 100 m to either
    // side; the section at s meets the one crossing at x at offset x - s when
    // |x - s| <= 100.
    for (const auto& [x, z] : std::map<double, double>{{10, 101}, {30, 102}, {50, 103}})
        kart.TilfoeyKurve(std::make_unique<Kart::Hoeydekurve>(1, z, Points{{x - 100, -100}, {x + 100, 100}}));
    const auto h = Oest(0, 200);
    for (unsigned flagg : {kFixedDistance, kFixedDistance | kInterpolateCentreHeight}) {
        SCOPED_TRACE(flagg);
        Generer(*h, flagg, 20, kAlle, {}, {}, 15, 15);
        ASSERT_EQ(Stasjoner().size(), 11u);
        for (double s : Stasjoner()) {
            PointProfile direkte;
            kart.BeregnTverrprofil(direkte, kAlle, h->GiKoordinat(s), h->GiNormal(s), -15, 15);
            Points p = direkte.Points();
            if ((flagg & kInterpolateCentreHeight) && 10 <= s && s <= 50) {
                EXPECT_EQ(Flate(s).size(), p.size() + 1) << "at " << s;
                continue;
            }
            EXPECT_EQ(Flate(s), s <= 60 ? p : Points()) << "at " << s;
            EXPECT_EQ(Ved(s).UtenforKartet(kTerreng), s > 60) << "at " << s;
        }
        // At 80 the nearest crossing lies 30 m off to the left, at 140 90 m: their own
        // line gives them nothing; from 160 on it meets none.
        PointProfile ved80;
        kart.BeregnTverrprofil(ved80, kAlle, h->GiKoordinat(80), h->GiNormal(80), -15, 15);
        EXPECT_EQ(ved80.Points(), (Points{{-30, 103}}));
        for (double s : {80.0, 140.0, 160.0, 180.0, 200.0})
            EXPECT_EQ(Ved(s).GiLagskille(kTerreng), nullptr) << "at " << s;
    }
}

// A plane map of contours made from a grid, each with a vertex exactly on the straight
// road (drawn from either side, in turn): every contour crosses the centre line once,
// so there is a section at each, and every section between the first and the last
// has the plane's height at its centre and nothing else (the section lines run along
// the contours).
TEST_F(Generering, ContoursWithAVertexOnTheRoadAreCrossedOnce) {
    const auto plan = [](double x) { return 100 + 0.1 * x; };
    bool opp = true;
    for (double x = 20; x <= 280; x += 10, opp = !opp) {
        Points p{{x, -100}, {x, 0}, {x, 100}};
        if (!opp) std::reverse(p.begin(), p.end());
        kart.TilfoeyKurve(std::make_unique<Kart::Hoeydekurve>(1, plan(x), std::move(p)));
    }
    const auto h = Oest(0, 300);
    Generer(*h, kFixedDistance | kCentreLineCrossings | kInterpolateCentreHeight, 20, kAlle, {}, {}, 30, 30);
    std::vector<double> forventet{0};
    for (double x = 20; x <= 280; x += 10) forventet.push_back(x);
    forventet.push_back(300);
    EXPECT_EQ(Stasjoner(), forventet);
    for (double s : Stasjoner()) {
        if (s < 20 || s > 280) {
            EXPECT_EQ(Ved(s).GiLagskille(kTerreng), nullptr) << "at " << s;
            EXPECT_TRUE(Ved(s).UtenforKartet(kTerreng)) << "at " << s;
            continue;
        }
        ForventPunkter(Flate(s), {{0, plan(s)}}, "at " + std::to_string(s));
    }
}

// A plane map whose contours cross the road from 100 to 200 and reach 20 m to either
// side, and one contour along the road 340 m to its left. Every section's line meets
// that one, far beyond its width; before 100 and after 200 it is all the line meets.
// There the section gets nothing, with or without the centre height (the centre line's
// crossings do not reach it), and lies outside the map; between, the centre height
// stands for the terrain and the far contour carries it to the left edge, and without
// the centre height it gets nothing but lies inside the map, where no line crosses
// its widths.
TEST_F(Generering, ASectionBeforeOrAfterTheMapTakesNoTerrainFromAContourFarToOneSide) {
    const auto plan = [](double x, double y) { return 100 + 0.01 * x + 0.001 * y; };
    for (double x = 100; x <= 200; x += 20)
        kart.TilfoeyKurve(std::make_unique<Kart::Terrenglinje>(
            1, std::vector<Point3>{{x, -20, plan(x, -20)}, {x, 20, plan(x, 20)}}));
    kart.TilfoeyKurve(std::make_unique<Kart::Hoeydekurve>(1, plan(150, 340), Points{{-500, 340}, {800, 340}}));
    const auto h = Oest(0, 300);
    for (unsigned flagg : {kFixedDistance, kFixedDistance | kInterpolateCentreHeight}) {
        SCOPED_TRACE(flagg);
        Generer(*h, flagg, 20, kAlle, {}, {}, 30, 30);
        ASSERT_EQ(Stasjoner().size(), 16u);
        for (double s : Stasjoner()) {
            const bool inne = 100 <= s && s <= 200;
            EXPECT_EQ(Ved(s).UtenforKartet(kTerreng), !inne) << "at " << s;
            EXPECT_EQ(Ved(s).GiKartfunn(kTerreng) == Kartfunn::IngenKartlinjeInnenfor,
                      inne && !(flagg & kInterpolateCentreHeight))
                << "at " << s;
            if (!inne || !(flagg & kInterpolateCentreHeight)) {
                EXPECT_EQ(Ved(s).GiLagskille(kTerreng), nullptr) << "at " << s;
                continue;
            }
            ForventPunkter(Flate(s), {{-340, plan(150, 340)}, {0, plan(s, 0)}}, "at " + std::to_string(s));
        }
    }
    // A map of the contour alone: nothing anywhere, every section outside the map. A
    // map without lines of the codes: nothing, and nothing said of the map.
    kart.Toem();
    kart.TilfoeyKurve(std::make_unique<Kart::Hoeydekurve>(1, 150, Points{{-500, 340}, {800, 340}}));
    Generer(*h, kFixedDistance | kInterpolateCentreHeight, 20, kAlle, {}, {}, 30, 30);
    for (double s : Stasjoner()) {
        EXPECT_EQ(Ved(s).GiLagskille(kTerreng), nullptr) << "at " << s;
        EXPECT_TRUE(Ved(s).UtenforKartet(kTerreng)) << "at " << s;
    }
    Generer(*h, kFixedDistance | kInterpolateCentreHeight, 20, {{2, 2}}, {}, {}, 30, 30);
    for (double s : Stasjoner()) EXPECT_FALSE(Ved(s).UtenforKartet(kTerreng)) << "at " << s;
}

// Two contours along the road, one beyond each side of the sections: the ground
// within the widths lies between them, so every section takes both as its terrain,
// though none lies within its widths and the centre line crosses neither. The one on
// the left alone tells nothing within the widths: no terrain, outside the map.
TEST_F(Generering, ASectionBetweenContoursBeyondBothSidesTakesThemAsItsTerrain) {
    const auto h = Oest(0, 300);
    kart.TilfoeyKurve(std::make_unique<Kart::Hoeydekurve>(1, 101, Points{{-500, 40}, {800, 40}}));
    kart.TilfoeyKurve(std::make_unique<Kart::Hoeydekurve>(1, 98, Points{{-500, -50}, {800, -50}}));
    Generer(*h, kFixedDistance | kInterpolateCentreHeight, 20, kAlle, {}, {}, 30, 30);
    ASSERT_EQ(Stasjoner().size(), 16u);
    for (double s : Stasjoner()) {
        ForventPunkter(Flate(s), {{-40, 101}, {50, 98}}, "at " + std::to_string(s));
        EXPECT_FALSE(Ved(s).UtenforKartet(kTerreng)) << "at " << s;
    }
    kart.Toem();
    kart.TilfoeyKurve(std::make_unique<Kart::Hoeydekurve>(1, 101, Points{{-500, 40}, {800, 40}}));
    Generer(*h, kFixedDistance | kInterpolateCentreHeight, 20, kAlle, {}, {}, 30, 30);
    for (double s : Stasjoner()) {
        EXPECT_EQ(Ved(s).GiLagskille(kTerreng), nullptr) << "at " << s;
        EXPECT_TRUE(Ved(s).UtenforKartet(kTerreng)) << "at " << s;
    }
}

// --- refusals, errors, cancellation ----------------------------------------------------------

// What a cross-section holds, to tell that nothing changed.
struct Bilde {
    std::vector<const Tverrprofil*> rader;
    std::vector<double> stasjoner;
    std::vector<const Lagskille*> flater;
    std::vector<Points> punkter;
    friend bool operator==(const Bilde&, const Bilde&) = default;
};

class GenereringUendret : public Generering {
protected:
    void SetUp() override {
        Generering::SetUp();
        Legg(10)->SettLagskille(kTerreng, KartLinje({{-2, 1}, {2, 3}}).release());
        EnkeltTverrprofil* t = Legg(30);
        t->SettLagskille(kTerreng, t->OpprettLagskille(kTerreng, kNivellement).release());
        t->SettLagskille(kFjelltopp, KartLinje({{-2, -8}, {2, -7}}).release());
        Legg(55);
        for (double c : {-30.0, -12.0, -4.0, 3.0, 9.0, 25.0}) kart.TilfoeyKurve(Langs(c));
        kart.TilfoeyKurve(Tvers(45, 110));
        foer = Ta();
    }

    Bilde Ta() {
        Bilde b;
        for (unsigned i = 0; i < tabell.GiAntall(); ++i) {
            const auto& t = static_cast<const EnkeltTverrprofil&>(tabell.Element(i));
            b.rader.push_back(&t);
            b.stasjoner.push_back(t.GiProfilnummer());
            for (int n = 0; n < kAntallFlater; ++n) {
                b.flater.push_back(t.GiLagskille(n));
                b.punkter.push_back(Flate(t.GiProfilnummer(), n));
            }
        }
        return b;
    }

    Bilde foer;
};

TEST_F(GenereringUendret, ASpacingThatIsNoPositiveNumberIsRefused) {
    const auto h = RettOgBue();
    for (double d : {0.0, -0.0, -20.0, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        Lytter lytter;
        Fremdrift fremdrift;
        EXPECT_THROW(Generer(*h, kFixedDistance | kCentreLineCrossings, d, kAlle, kAlle, kAlle), std::invalid_argument)
            << d;
        EXPECT_EQ(Ta(), foer) << d;
        EXPECT_TRUE(lytter.koder.empty()) << d;
        EXPECT_TRUE(fremdrift.prosenter.empty()) << d;
        EXPECT_EQ(MeldingskanalImp::Instans().StoppTeller(), 0);
    }
}

TEST_F(GenereringUendret, AnEmptyAlignmentChangesNothing) {
    Horisontalkurvatur tom;
    EXPECT_ANY_THROW(Generer(tom, kFixedDistance, 20));
    EXPECT_EQ(Ta(), foer);
    EXPECT_EQ(MeldingskanalImp::Instans().StoppTeller(), 0);
}

// An alignment with a clothoid cannot be crossed: the longitudinal line fails with the
// map's error, and the table stays as it was. Ending on the clothoid, the alignment's
// own error at its end station passes through, the table again unchanged.
TEST_F(GenereringUendret, AMapErrorChangesNothing) {
    kart.TilfoeyKurve(Tvers(75, 120));
    for (bool rettEtter : {true, false}) {
        std::vector<std::unique_ptr<hkurv::Element>> e;
        e.push_back(std::make_unique<hkurv::Rettlinje>(Point(0, 0), Point(50, 0), 0, 50));
        e.push_back(std::make_unique<hkurv::Klotoide>(Point(50, 0), Point(100, 1), 50, 100, 0, 100, 70));
        if (rettEtter) e.push_back(std::make_unique<hkurv::Rettlinje>(Point(100, 1), Point(200, 5), 100, 200));
        const auto h = Linjefoering(std::move(e));
        if (rettEtter)
            EXPECT_THROW(Generer(*h, kFixedDistance | kCentreLineCrossings, 20), Kart::XLengdeprofil);
        else
            EXPECT_THROW(Generer(*h, kFixedDistance | kCentreLineCrossings, 20), hkurv::XKlotoide);
        EXPECT_EQ(Ta(), foer) << rettEtter;
        EXPECT_EQ(MeldingskanalImp::Instans().StoppTeller(), 0);
    }
}

// A cancel at any point of the work leaves the table as it was, with or without
// supplementing, and the channel open again.
TEST_F(GenereringUendret, CancellingChangesNothing) {
    const auto h = RettOgBue();
    for (unsigned flagg : {31u, 31u & ~kSupplement, unsigned{kFixedDistance}}) {
        for (int prosent : {0, 1, 10, 25, 29, 35, 50, 75, 90, 99}) {
            tkl::busy::ResetForTests();
            Fremdrift fremdrift(prosent);
            EXPECT_THROW(Generer(*h, flagg, 5, kAlle, kAlle, kAlle), tkl::busy::Cancellation)
                << flagg << " at " << prosent;
            EXPECT_EQ(Ta(), foer) << flagg << " at " << prosent;
            EXPECT_EQ(MeldingskanalImp::Instans().StoppTeller(), 0);
        }
    }
    // Uncancelled, the same work changes the table.
    tkl::busy::ResetForTests();
    Generer(*h, 31, 5, kAlle, kAlle, kAlle);
    EXPECT_NE(Ta(), foer);
}

// --- progress and messages -------------------------------------------------------------------

TEST_F(Generering, ProgressInThreeWeightedStages) {
    kart.TilfoeyKurve(Langs(3));
    kart.TilfoeyKurve(Tvers(40, 50));
    const auto h = Oest();
    {
        Fremdrift f;
        Generer(*h, kFixedDistance | kCentreLineCrossings, 10, kAlle, kAlle);
        ASSERT_EQ(f.meldinger.size(), 3u);
        EXPECT_EQ(f.meldinger[0].tekst, "lengdeprofil");
        EXPECT_EQ(f.meldinger[0].ved, 0);
        EXPECT_EQ(f.meldinger[1].tekst, "profilinndeling");
        EXPECT_EQ(f.meldinger[1].ved, 28);  // 2 of 7
        EXPECT_EQ(f.meldinger[2].tekst, "skjæringsberegning");
        EXPECT_EQ(f.meldinger[2].ved, 42);  // 3 of 7
        EXPECT_EQ(f.prosenter.back(), 100);
        EXPECT_TRUE(std::is_sorted(f.prosenter.begin(), f.prosenter.end()));
        EXPECT_TRUE(f.ferdig);
    }
    tkl::busy::ResetForTests();
    {
        Fremdrift f;
        Generer(*h, kFixedDistance, 10);
        ASSERT_EQ(f.meldinger.size(), 2u);
        EXPECT_EQ(f.meldinger[0].tekst, "profilinndeling");
        EXPECT_EQ(f.meldinger[1].tekst, "skjæringsberegning");
        EXPECT_EQ(f.meldinger[1].ved, 20);  // 1 of 5
        EXPECT_EQ(f.prosenter.back(), 100);
        EXPECT_TRUE(std::is_sorted(f.prosenter.begin(), f.prosenter.end()));
    }
}

// Change messages are stopped during the work; when the channel starts again it sends
// invalidate all. Before it only the notices of components gone (the cross-section
// the emptied table deleted) have reached the others.
TEST_F(Generering, MessagesAreStoppedDuringTheWork) {
    Legg(50)->SettLagskille(kTerreng, KartLinje({{-1, 5}, {1, 6}}).release());
    kart.TilfoeyKurve(Langs(3));
    const auto h = Oest();
    Lytter lytter;
    Generer(*h, kFixedDistance, 25);
    ASSERT_FALSE(lytter.koder.empty());
    EXPECT_EQ(lytter.koder.back(), kInvalidateAll);
    for (std::size_t i = 0; i + 1 < lytter.koder.size(); ++i) EXPECT_EQ(lytter.koder[i], kComponentGoingAway) << i;
    EXPECT_EQ(MeldingskanalImp::Instans().StoppTeller(), 0);
    EXPECT_EQ(Stasjoner(), (std::vector<double>{0, 25, 50, 75, 100}));
}

}  // namespace
