// The alignment document: its checked table, neighbour chain, change messages and
// view notifications, profile queries and stored form.

#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "tests/alignment/vertical/support/VerticalTestSupport.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace testsupport::tolerance;

using namespace verttest;

namespace {

constexpr double kOpen = kOpenRangeEnd;

class VertikalkurvaturTest : public ::testing::Test {
protected:
    void SetUp() override { MeldingskanalImp::Instans().ResetForTests(); }
    void TearDown() override { MeldingskanalImp::Instans().ResetForTests(); }
};

// Every VPI's neighbours are the VPIs beside it in the table.
void ExpectChain(const Vertikalkurvatur& k) {
    for (unsigned i = 0; i < k.GiAntall(); ++i) {
        const Vinkelpunkt& v = k.Element(i);
        EXPECT_EQ(v.GiForrige(), i > 0 ? &k.Element(i - 1) : nullptr) << "VPI " << i;
        EXPECT_EQ(v.GiNeste(), i + 1 < k.GiAntall() ? &k.Element(i + 1) : nullptr) << "VPI " << i;
    }
}

TEST_F(VertikalkurvaturTest, InsertKeepsStationOrderAndRefusesWhatBreaksTheAlignment) {
    Vertikalkurvatur k;
    EXPECT_EQ(k.GiTittel(), "Vertikalkurvatur");
    Fill(k, {{200, 0, 0}, {0, 0, 0}, {100, 2, 1000}});
    EXPECT_EQ(k.Element(0).x, 0.0);
    EXPECT_EQ(k.Element(1).x, 100.0);
    ExpectChain(k);
    EXPECT_FALSE(TryAdd(k, {100, 5, 0}));       // station taken
    EXPECT_FALSE(TryAdd(k, {300, 2, -1}));      // negative radius
    // A curve at 300 with T = 0.02 R that would reach the curve ending at 120.
    Fill(k, {{400, 2, 0}});
    EXPECT_FALSE(TryAdd(k, {300, 0, 10000}));
    EXPECT_TRUE(TryAdd(k, {300, 0, 1000}));
    EXPECT_EQ(k.GiAntall(), 5u);
    ExpectChain(k);
}

// A value that is no number (NaN, infinity) is refused wherever a large one is: it
// compares false with every limit, so that without a check of its own it would pass
// them all, and a project holding it could not be saved.
TEST_F(VertikalkurvaturTest, ValuesThatAreNoNumbersAreRefusedAsLargeOnesAre) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Vertikalkurvatur k;
    Fill(k, {{0, 0, 0}, {100, 2, 1000}, {200, 0, 0}});
    const std::vector<Vp> foer = Values(k);
    const Vp nye[] = {{300, 1e308, 0}, {300, nan, 0}, {300, inf, 0}, {300, -inf, 0},
                      {nan, 1, 0},     {inf, 1, 0},   {300, 1, nan}, {300, 1, inf}};
    for (const Vp& v : nye) {
        SCOPED_TRACE(std::to_string(v.s) + " " + std::to_string(v.h) + " " + std::to_string(v.r));
        EXPECT_FALSE(TryAdd(k, v));
        unsigned i = 1;
        EXPECT_FALSE(k.Endre(Vinkelpunkt(Point(v.s == 300 ? 100 : v.s, v.h), v.r == 0 ? 1000 : v.r), i));
        i = 2;
        EXPECT_FALSE(k.Endre(Vinkelpunkt(Point(v.s == 300 ? 200 : v.s, v.h), v.r), i));
        Vertikalkurvatur tom;
        if (!std::isfinite(v.s) || !std::isfinite(v.h) || !std::isfinite(v.r)) {
            EXPECT_FALSE(TryAdd(tom, v));
        }
    }
    EXPECT_EQ(Values(k).size(), foer.size());
    for (std::size_t i = 0; i < foer.size(); ++i) {
        EXPECT_EQ(Values(k)[i].s, foer[i].s);
        EXPECT_EQ(Values(k)[i].h, foer[i].h);
        EXPECT_EQ(Values(k)[i].r, foer[i].r);
    }
    ExpectChain(k);
}

TEST_F(VertikalkurvaturTest, DeleteRefusedWhenTheMergedTangentMakesCurvesOverlap) {
    Vertikalkurvatur k;
    Fill(k, {{0, 0, 0}, {100, 2, 9000}, {150, 3, 0}, {250, 0, 1000}, {350, 2, 0}});
    EXPECT_FALSE(k.Slett(2));
    EXPECT_EQ(k.GiAntall(), 5u);
    ExpectChain(k);
    EXPECT_NEAR(k.GiHoeyde(150), 3.0, kExact);
    EXPECT_TRUE(k.Slett(4));
    EXPECT_FALSE(k.Slett(7));
    ExpectChain(k);
}

TEST_F(VertikalkurvaturTest, ChangeMayNotPassANeighbour) {
    Vertikalkurvatur k;
    Fill(k, {{0, 0, 0}, {100, 2, 1000}, {200, 0, 1000}, {300, 2, 0}});
    unsigned i = 1;
    EXPECT_FALSE(k.Endre(Vinkelpunkt(Point(250, 2), 0), i));
    EXPECT_FALSE(k.Endre(Vinkelpunkt(Point(200, 2), 0), i));  // another VPI's station
    EXPECT_TRUE(k.Endre(Vinkelpunkt(Point(110, 2.5), 1200), i));
    EXPECT_EQ(i, 1u);
    EXPECT_EQ(k.Element(1).GiRadius(), 1200.0);
    ExpectChain(k);
}

TEST_F(VertikalkurvaturTest, ChangeMessagesCarryTheNarrowestRange) {
    Vertikalkurvatur k;
    Listener listener;
    Fill(k, {{0, 0, 0}});
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].fra, -kOpen);
    EXPECT_EQ(listener.heard[0].til, kOpen);
    EXPECT_EQ(listener.heard[0].art, 0);
    Fill(k, {{100, 2, 1000}, {200, 0, 1000}, {400, 2, 1000}, {500, 0, 1000}, {600, 2, 0}});
    listener.heard.clear();
    // Between 200 and 400: two VPIs before end their curves at 100 + 20 = 120,
    // two after starts its curve at 500 - 20 = 480.
    Fill(k, {{300, 0.5, 0}});
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].indeks, 3);
    EXPECT_NEAR(listener.heard[0].fra, k.Element(1).GiKurveslutt().x, kExact);
    EXPECT_NEAR(listener.heard[0].til, k.Element(5).GiKurvestart().x, kExact);

    listener.heard.clear();
    ASSERT_TRUE(k.Slett(3));
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].art, 1);
    EXPECT_NEAR(listener.heard[0].fra, k.Element(1).GiKurveslutt().x, kExact);
    EXPECT_NEAR(listener.heard[0].til, k.Element(4).GiKurvestart().x, kExact);

    listener.heard.clear();
    unsigned i = 0;
    ASSERT_TRUE(k.Endre(Vinkelpunkt(Point(0, 0.5), 0), i));
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].art, 2);
    EXPECT_EQ(listener.heard[0].fra, -kOpen);
    EXPECT_NEAR(listener.heard[0].til, k.Element(2).GiKurvestart().x, kExact);

    listener.heard.clear();
    k.Toem();
    k.Toem();  // emptying an empty table sends nothing
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].art, 3);

    // A scratch alignment announces nothing.
    Vertikalkurvatur scratch(nullptr, false, 8);
    Fill(scratch, {{0, 0, 0}, {10, 1, 0}});
    EXPECT_EQ(listener.heard.size(), 1u);
}

TEST_F(VertikalkurvaturTest, ViewsHearEachChangeOrOneRefreshAfterAPause) {
    Vertikalkurvatur k;
    RecordingView view;
    k.AttachView(view);
    Fill(k, {{0, 0, 0}, {100, 1, 0}});
    unsigned i = 1;
    ASSERT_TRUE(k.Endre(Vinkelpunkt(Point(100, 2), 0), i));
    EXPECT_EQ(view.log, (std::vector<std::string>{"0:0", "0:1", "3:1", "4:1>1"}));
    EXPECT_TRUE(k.IsDirty());
    view.log.clear();
    {
        PauseGuard pause(Meldingskanal::Instance());
        Fill(k, {{200, 0, 0}, {300, 0, 0}});
        EXPECT_TRUE(view.log.empty());
    }
    EXPECT_EQ(view.log, (std::vector<std::string>{"5:0"}));
    // Invalidating everything, and the end of a stop, redraw the views once.
    view.log.clear();
    MeldingskanalImp::Instans().SendInvalider();
    EXPECT_EQ(view.log, (std::vector<std::string>{"5:0"}));
    view.log.clear();
    {
        StopGuard stop(Meldingskanal::Instance());
        Fill(k, {{400, 0, 0}});
    }
    EXPECT_EQ(view.log, (std::vector<std::string>{"5:0"}));
    k.DetachView(view);
}

// Records every vertical-alignment message whole, the changes of a merged one too.
class WholeListener : public Komponent {
public:
    WholeListener() : Komponent(true, false) {}
    ~WholeListener() override { Avregistrer(); }
    bool BehandleMelding(const Melding& m) override {
        if (const auto* v = dynamic_cast<const VertikalkurvaturEndring*>(&m)) heard.push_back(*v);
        return false;
    }
    std::vector<VertikalkurvaturEndring> heard;
};

// The edits of a tool or an undo: a row deleted from the front, VPIs added in station
// order (each affects every station beyond the VPI two places back), one changed.
void Edits(Vertikalkurvatur& k) {
    ASSERT_TRUE(k.Slett(0));
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(TryAdd(k, {1000.0 + 10.0 * i, 0.1 * (i % 3), i % 2 ? 0.0 : 100.0}));
    unsigned i = 1;
    ASSERT_TRUE(k.Endre(Vinkelpunkt(Point(400, 1), 0), i));
}

TEST_F(VertikalkurvaturTest, ChangesWhilePausedGoOutMergedWhenThePauseEnds) {
    Vertikalkurvatur eachAlone;
    Vertikalkurvatur paused;
    Fill(eachAlone, {{0, 0, 0}, {100, 1, 0}, {400, 0, 0}, {500, 2, 0}});
    Fill(paused, {{0, 0, 0}, {100, 1, 0}, {400, 0, 0}, {500, 2, 0}});
    WholeListener listener;
    Edits(eachAlone);
    const std::vector<VertikalkurvaturEndring> alone = listener.heard;
    ASSERT_EQ(alone.size(), 42u);
    listener.heard.clear();
    {
        PauseGuard pause(Meldingskanal::Instance());
        Edits(paused);
        EXPECT_TRUE(listener.heard.empty());
    }
    // The deletion at the front reaches up to the second VPI, the first addition on
    // to the end of the alignment: every range overlaps the run's, so one message
    // covers them all and names each change in the order made.
    ASSERT_EQ(listener.heard.size(), 1u);
    const VertikalkurvaturEndring& samlet = listener.heard[0];
    EXPECT_EQ(samlet.art, VertikalkurvaturEndring::kSamlet);
    EXPECT_EQ(samlet.code, kTypicalSectionChanged);
    ASSERT_EQ(samlet.deler.size(), alone.size());
    double fra = alone[0].fra;
    double til = alone[0].til;
    for (std::size_t i = 0; i < alone.size(); ++i) {
        EXPECT_EQ(samlet.deler[i].indeks, alone[i].indeks) << i;
        EXPECT_EQ(samlet.deler[i].art, alone[i].art) << i;
        fra = std::min(fra, alone[i].fra);
        til = std::max(til, alone[i].til);
    }
    EXPECT_EQ(samlet.fra, fra);
    EXPECT_EQ(samlet.til, til);

    // One change, and changes apart from one another, go as their own messages.
    Vertikalkurvatur k;
    Fill(k, {{0, 0, 0}, {100, 1, 0}, {200, 0, 0}, {300, 1, 0}, {400, 0, 0}, {500, 1, 0}, {600, 0, 0}, {700, 1, 0}});
    listener.heard.clear();
    unsigned i = 1;
    ASSERT_TRUE(k.Endre(Vinkelpunkt(Point(100, 2), 0), i));
    i = 6;
    ASSERT_TRUE(k.Endre(Vinkelpunkt(Point(600, 2), 0), i));
    const std::vector<VertikalkurvaturEndring> apart = listener.heard;
    ASSERT_EQ(apart.size(), 2u);
    ASSERT_LT(apart[0].til, apart[1].fra);
    listener.heard.clear();
    {
        PauseGuard pause(Meldingskanal::Instance());
        i = 1;
        ASSERT_TRUE(k.Endre(Vinkelpunkt(Point(100, 1), 0), i));
        i = 6;
        ASSERT_TRUE(k.Endre(Vinkelpunkt(Point(600, 0), 0), i));
    }
    ASSERT_EQ(listener.heard.size(), 2u);
    for (std::size_t j = 0; j < 2; ++j) {
        EXPECT_EQ(listener.heard[j].fra, apart[j].fra);
        EXPECT_EQ(listener.heard[j].til, apart[j].til);
        EXPECT_EQ(listener.heard[j].indeks, apart[j].indeks);
        EXPECT_EQ(listener.heard[j].art, VertikalkurvaturEndring::kChanged);
        EXPECT_TRUE(listener.heard[j].deler.empty());
    }
    listener.heard.clear();
    {
        PauseGuard pause(Meldingskanal::Instance());
        i = 6;
        ASSERT_TRUE(k.Endre(Vinkelpunkt(Point(600, 2), 0), i));
    }
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].art, VertikalkurvaturEndring::kChanged);
    EXPECT_EQ(listener.heard[0].indeks, 6);
}

TEST_F(VertikalkurvaturTest, ProfileQueries) {
    Vertikalkurvatur k;
    EXPECT_THROW(k.GiHoeyde(0), Beregning::XOK);
    EXPECT_FALSE(k.Beregn());
    Fill(k, {{50, 7, 1000}});
    EXPECT_EQ(k.GiHoeyde(-100), 7.0);
    EXPECT_EQ(k.GiHoeyde(1e6), 7.0);
    EXPECT_EQ(k.GiKrumning(50), 0.0);
    // Two VPIs: one straight grade, extended both ways; radii have no effect.
    Fill(k, {{150, 9, 5000}});
    EXPECT_NEAR(k.GiHoeyde(0), 6.0, kExact);
    EXPECT_NEAR(k.GiHoeyde(250), 11.0, kExact);
    const double g = 0.02;
    EXPECT_NEAR(k.GiSkraalengde(120), 120 * std::sqrt(1 + g * g), kTight);
    EXPECT_NEAR(k.GiSkraalengde(-30), -30 * std::sqrt(1 + g * g), kTight);
    EXPECT_EQ(k.GiSkraalengde(0), 0.0);

    Vertikalkurvatur c;
    Fill(c, {{0, 0, 0}, {100, 2, 2000}, {200, 1, 1000}, {300, 3, 0}});
    EXPECT_TRUE(c.Beregn());
    // Each station is answered by the VPI whose stretch it lies on.
    for (double s : {-20.0, 0.0, 69.0, 70.0, 100.0, 129.99, 130.0, 170.0, 185.0, 200.0, 215.0, 300.0, 400.0}) {
        const double expected = s <= 150 ? c.Element(1).GiHoeyde(s) : c.Element(2).GiHoeyde(s);
        EXPECT_NEAR(c.GiHoeyde(s), expected, kExact) << s;
    }
    EXPECT_NEAR(c.GiHoeyde(100), 1.775, kExact);
    EXPECT_LT(c.GiKrumning(100), 0);
    EXPECT_GT(c.GiKrumning(200), 0);
    // Slope length is the sum of the VPIs' stretches.
    const double whole = c.GiSkraalengde(300);
    const double stretches = c.Element(1).GiSkraalengde(0, c.Element(2).GiKurvestart().x) +
                          c.Element(2).GiSkraalengde(c.Element(2).GiKurvestart().x, 300);
    EXPECT_NEAR(whole, stretches, kTight);
    EXPECT_GT(whole, 300.0);

    const ProfilOmraade o = c.GiOmraade(50, 250);
    EXPECT_EQ(o.minStasjon, 50.0);
    EXPECT_EQ(o.maksStasjon, 250.0);
    EXPECT_NEAR(o.minHoeyde, 1.0, kExact);
    EXPECT_NEAR(o.maksHoeyde, 2.0, kExact);
    const ProfilOmraade u = c.GiUtstrekning();
    EXPECT_EQ(u.minStasjon, 0.0);
    EXPECT_EQ(u.maksHoeyde, 3.0);
    EXPECT_EQ(Vertikalkurvatur().GiUtstrekning().maksStasjon, 0.0);
}

TEST_F(VertikalkurvaturTest, SlopeLengthsOfATableAreEachStationsOwnToTheBit) {
    // Stations before, on and after the curves, exactly at curve starts and ends,
    // repeated, then falling back, negative, zero and not a number.
    const auto sjekk = [](const Vertikalkurvatur& k, const std::vector<double>& stasjoner) {
        Vertikalkurvatur::Skraalengder gang(k);
        for (double s : stasjoner) {
            const double ventet = k.GiSkraalengde(s);
            const double fikk = gang.Gi(s);
            if (std::isnan(ventet)) EXPECT_TRUE(std::isnan(fikk)) << s;
            else EXPECT_EQ(fikk, ventet) << s;
        }
    };
    Vertikalkurvatur c;
    Fill(c, {{-50, 1, 0}, {100, 2, 2000}, {200, 1, 1000}, {300, 3, 3000}, {420, 0, 0}});
    ASSERT_TRUE(c.Beregn());
    std::vector<double> stasjoner{0.0, 1e-9, 12.5, 12.5, 69.0, 70.0, c.Element(1).GiKurveslutt().x,
                                  c.Element(2).GiKurvestart().x, 185.0, 200.0, 299.99, 300.0, 419.0, 420.0, 900.0,
                                  150.0, 151.0, -30.0, 0.0, std::nan(""), 5.0};
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> x(0.0, 500.0);
    std::vector<double> stigende(400);
    for (double& s : stigende) s = x(rng);
    std::sort(stigende.begin(), stigende.end());
    stasjoner.insert(stasjoner.end(), stigende.begin(), stigende.end());
    sjekk(c, stasjoner);
    // One VPI, and none: the error of the whole walk.
    Vertikalkurvatur en;
    Fill(en, {{400, 2, 0}});
    ASSERT_TRUE(en.Beregn());
    sjekk(en, {10.0, 400.0, 800.0});
    Vertikalkurvatur tom;
    Vertikalkurvatur::Skraalengder ingen(tom);
    EXPECT_THROW(ingen.Gi(10.0), Beregning::XOK);
}

TEST_F(VertikalkurvaturTest, HeightShiftMovesEveryVpiAndAnnouncesOnce) {
    Vertikalkurvatur k;
    Fill(k, {{0, 0, 0}, {100, 2, 2000}, {200, 1, 0}});
    Listener listener;
    RecordingView view;
    k.AttachView(view);
    k.SetDirty(false);
    EXPECT_TRUE(k.Hoeydeforskyv(1.5));
    EXPECT_NEAR(k.GiHoeyde(100), 1.775 + 1.5, kExact);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].art, 3);
    EXPECT_EQ(view.log, (std::vector<std::string>{"5:0"}));
    EXPECT_TRUE(k.IsDirty());
    k.DetachView(view);
}

TEST_F(VertikalkurvaturTest, StoredFormRoundTripAndOlderVersions) {
    Vertikalkurvatur k;
    Fill(k, {{0, 10, 0}, {100, 12.5, 2000}, {200, 11, 0}});
    const std::string text = Psl(k);
    Vertikalkurvatur back;
    ReadPsl(back, text);
    EXPECT_TRUE(SameVps(Values(back), Values(k), 0));
    EXPECT_EQ(Psl(back), text);
    EXPECT_EQ(back.GiLestVersjon(), 3);
    ExpectChain(back);

    // Version 1: two numbers after the header and VPIs without their own header.
    const std::string v1 = "VKRV 1\n4.5\n6.5\n2\n0 10\n0\n100 12\n0\n";
    Vertikalkurvatur old;
    ReadPsl(old, v1);
    EXPECT_EQ(old.GiLestVersjon(), 1);
    EXPECT_TRUE(SameVps(Values(old), {{0, 10, 0}, {100, 12, 0}}, 0));
}

TEST_F(VertikalkurvaturTest, ADamagedStreamLeavesTheAlignmentAsItWas) {
    Vertikalkurvatur k;
    Fill(k, {{0, 10, 0}, {100, 12.5, 0}});
    // The second VPI repeats the first one's station.
    const std::string bad = "VKRV 3\n2\nVVPT 1\n5 1\n0\nVVPT 1\n5 2\n0\n";
    try {
        ReadPsl(k, bad);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Lesefeil");
    }
    EXPECT_TRUE(SameVps(Values(k), {{0, 10, 0}, {100, 12.5, 0}}, 0));
    ExpectChain(k);
    EXPECT_THROW(ReadPsl(k, "VKRV 3\n2\nVVPT 1\n5 1\n"), std::runtime_error);
    EXPECT_TRUE(SameVps(Values(k), {{0, 10, 0}, {100, 12.5, 0}}, 0));
}

}  // namespace

namespace {

// The profile of random alignments against an evaluation written out here: on the
// tangent polygon outside the curves, and inside a curve the incoming tangent plus
// (gout - gin) (s - start)^2 / (2 L).
double Expected(const std::vector<Vp>& v, double s) {
    const std::size_t n = v.size();
    if (n == 1) return v[0].h;
    auto grade = [&](std::size_t i) { return (v[i + 1].h - v[i].h) / (v[i + 1].s - v[i].s); };
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double gin = grade(i - 1);
        const double gout = grade(i);
        if (v[i].r < 0.01 || std::fabs(gout - gin) < 0.001) continue;
        const double length = v[i].r * std::fabs(gout - gin);
        const double start = v[i].s - length / 2;
        if (s > start && s < start + length) {
            const double t = s - start;
            return v[i].h + gin * (s - v[i].s) + (gout - gin) * t * t / (2 * length);
        }
    }
    std::size_t i = 0;
    while (i + 2 < n && s > v[i + 1].s) ++i;
    return v[i].h + grade(i) * (s - v[i].s);
}

TEST_F(VertikalkurvaturTest, RandomAlignmentsAgreeWithAnIndependentProfile) {
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> step(20, 300);
    std::uniform_real_distribution<double> gradient(-0.08, 0.08);
    std::uniform_real_distribution<double> radius(0, 6000);
    int curves = 0;
    for (int round = 0; round < 30; ++round) {
        Vertikalkurvatur k;
        double s = -200;
        double h = 50;
        for (int i = 0; i < 25; ++i) {
            TryAdd(k, {s, h, radius(random) < 600 ? 0.0 : radius(random)});
            s += step(random);
            h += gradient(random) * 100;
        }
        const std::vector<Vp> v = Values(k);
        ASSERT_GE(v.size(), 2u);
        ASSERT_TRUE(k.Beregn());
        for (unsigned i = 0; i < k.GiAntall(); ++i) {
            if (k.Element(i).GiKurveslutt().x > k.Element(i).x) ++curves;
        }
        for (double x = v.front().s - 100; x < v.back().s + 100; x += 1.7) {
            ASSERT_NEAR(k.GiHoeyde(x), Expected(v, x), kFine) << "round " << round << ", station " << x;
        }
    }
    EXPECT_GT(curves, 100);
}

}  // namespace
