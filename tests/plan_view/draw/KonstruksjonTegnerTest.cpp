// The construction drawer in plan: the pen of a construction line by its theme
// point, the hatching walk's stations and stroke kinds, the strokes of a theme-point
// pair, drawing the sample project's construction, and the stored forms with their
// older versions.

#include "plan_view/draw/KonstruksjonTegner.h"

#include "cross_section/model/road_profile/Vegprofil.h"
#include "tests/plan_view/draw/PlanTestSupport.h"
#include "tests/support/PslText.h"

#include "core/psl/RoadRange.h"
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

using namespace plantest;

namespace {

const platform::Colour kGraa = platform::RGB(128, 128, 128);
const platform::Colour kRoed = platform::RGB(255, 0, 0);
const platform::Colour kBlaa = platform::RGB(0, 0, 255);

TEST(KonstruksjonTegner, NewDrawerDefaults) {
    KonstruksjonTegner t;
    EXPECT_EQ(t.alternativer, 7u);
    EXPECT_TRUE(t.GiTabell().empty());
    EXPECT_EQ(t.GiStandardpenn(), Penn(platform::PS_SOLID, kGraa, 0));
    EXPECT_EQ(t.GiSymbolpenn(), Penn(platform::PS_SOLID, kGraa, 0));
    EXPECT_EQ(t.GiIntervall(), 10.0);
    EXPECT_EQ(t.GiParsell(), nullptr);
}

TEST(KonstruksjonTegner, SettPennInsertsOrOverwrites) {
    KonstruksjonTegner t;
    t.SettPenn(4, Penn(kRoed, 2), true);
    t.SettPenn(4, Penn(kBlaa, 3), false);
    ASSERT_EQ(t.GiTabell().size(), 1u);
    EXPECT_EQ(*t.FinnPost(4), (KonstruksjonTegner::Post{Penn(kBlaa, 3), false}));
    t.FjernPenn(4);
    EXPECT_EQ(t.FinnPost(4), nullptr);
}

// The pen of a line by its entry (none, shown, hidden) under the options 1 and 2.
TEST(KonstruksjonTegner, PenChoice) {
    enum Ventet { Ingen, Standard, Egen };
    struct Tilfelle {
        bool uspesifiserte, egnePenner;
        int temaindeks;  // 4 shown, 6 hidden, 16 without entry
        Ventet ventet;
    };
    const Tilfelle tilfeller[] = {
        {true, true, 16, Standard},  {false, true, 16, Ingen},   {true, false, 16, Standard}, {false, false, 16, Ingen},
        {true, true, 4, Egen},       {false, true, 4, Egen},     {true, false, 4, Standard},  {false, false, 4, Standard},
        {true, true, 6, Ingen},      {false, true, 6, Ingen},    {true, false, 6, Ingen},     {false, false, 6, Ingen},
    };
    for (const Tilfelle& c : tilfeller) {
        KonstruksjonTegner t;
        t.SettAlternativ(KonstruksjonTegner::kUspesifiserte, c.uspesifiserte);
        t.SettAlternativ(KonstruksjonTegner::kEgnePenner, c.egnePenner);
        t.SettPenn(4, Penn(kRoed, 2), true);
        t.SettPenn(6, Penn(kBlaa, 2), false);
        const Penn* p = t.VelgPenn(c.temaindeks);
        SCOPED_TRACE(testing::Message() << c.uspesifiserte << c.egnePenner << " " << c.temaindeks);
        switch (c.ventet) {
            case Ingen: EXPECT_EQ(p, nullptr); break;
            case Standard: EXPECT_EQ(p, &t.GiStandardpenn()); break;
            case Egen: ASSERT_NE(p, nullptr); EXPECT_EQ(*p, Penn(kRoed, 2)); break;
        }
    }
}

// A station table of stations, each computing unless listed otherwise.
class Tabellgang : public KonstruksjonTegner::Gang {
public:
    explicit Tabellgang(std::vector<double> stasjoner, std::vector<bool> beregnet = {})
        : stasjoner_(std::move(stasjoner)), beregnet_(std::move(beregnet)) {}
    int Naermeste(double s) override {
        // A walk that asks about more stations than a hundred per cross-section walks
        // the road in steps, not the cross-sections: it is stopped, not waited for.
        if (++spoersmaal > 100 * static_cast<int>(stasjoner_.size()) + 100)
            throw std::logic_error("the walk steps through the whole road");
        int best = -1;
        for (std::size_t i = 0; i < stasjoner_.size(); ++i)
            if (best < 0 || std::abs(stasjoner_[i] - s) < std::abs(stasjoner_[static_cast<std::size_t>(best)] - s))
                best = static_cast<int>(i);
        return best;
    }
    bool Beregnet(int rad) override {
        return beregnet_.empty() || beregnet_[static_cast<std::size_t>(rad)];
    }
    double Stasjon(int rad) override { return stasjoner_[static_cast<std::size_t>(rad)]; }
    std::optional<double> NesteStasjon(int rad) override {
        if (static_cast<std::size_t>(rad) + 1 >= stasjoner_.size()) return std::nullopt;
        return stasjoner_[static_cast<std::size_t>(rad) + 1];
    }
    void Tegn(int rad, bool lang) override { tegnet.emplace_back(Stasjon(rad), lang); }

    std::vector<std::pair<double, bool>> tegnet;
    int spoersmaal = 0;

private:
    std::vector<double> stasjoner_;
    std::vector<bool> beregnet_;
};

using Tegnet = std::vector<std::pair<double, bool>>;

TEST(KonstruksjonTegnerGang, WorkedExample) {
    // Walk stations 0, 10, 20, 30: 12 is nearest to 10 and gets the short strokes.
    Tabellgang g({0, 5, 12, 20, 30});
    KonstruksjonTegner::Gaa(g, 0, 30, 10);
    EXPECT_EQ(g.tegnet, (Tegnet{{0, true}, {12, false}, {20, true}, {30, true}}));
    EXPECT_EQ(g.spoersmaal, 4);
}

TEST(KonstruksjonTegnerGang, Cases) {
    struct Tilfelle {
        const char* navn;
        std::vector<double> stasjoner;
        std::vector<bool> beregnet;
        double intervall;
        Tegnet ventet;
    };
    const Tilfelle tilfeller[] = {
        // Nearest to two walk stations in a row: drawn once, and the kind switches once.
        {"drawn once", {0, 100, 200}, {}, 10, {{0, true}, {100, false}, {200, true}}},
        // A walk station that does not fall on the grid: the next one does.
        {"off the grid", {3, 14, 25}, {}, 10, {{3, true}, {14, false}, {25, true}}},
        // One that does not compute is passed over without switching the kind.
        {"uncomputed", {0, 10, 20, 30}, {true, false, true, true}, 10, {{0, true}, {20, false}, {30, true}}},
        // An interval of 0 walks in steps of 0.01; the tie goes to the earlier one.
        {"interval 0", {0, 0.02}, {}, 0, {{0, true}, {0.02, true}}},
        {"one cross-section", {7}, {}, 10, {{7, true}}},
    };
    for (const Tilfelle& c : tilfeller) {
        Tabellgang g(c.stasjoner, c.beregnet);
        KonstruksjonTegner::Gaa(g, c.stasjoner.front(), c.stasjoner.back(), c.intervall);
        EXPECT_EQ(g.tegnet, c.ventet) << c.navn;
    }
}

// Cross-sections far apart, or far from zero, are drawn as the walk draws any others,
// in a few questions for each: the walk leaps over the stations between them.
TEST(KonstruksjonTegnerGang, FarStationsTakeAFewStepsEach) {
    struct Tilfelle {
        const char* navn;
        std::vector<double> stasjoner;
        double intervall;
        Tegnet ventet;
    };
    const Tilfelle tilfeller[] = {
        // The last is met half-way to it, before the end of the walk: its strokes are
        // of the kind whose turn it is.
        {"1e15 after a road", {0, 12, 20, 1e15}, 10, {{0, true}, {12, false}, {20, true}, {1e15, false}}},
        {"two at 1e15", {1e15, 1e15 + 50, 1e15 + 100}, 10, {{1e15, true}, {1e15 + 50, false}, {1e15 + 100, true}}},
        {"1e30 in steps of 0.01", {0, 1e30}, 0, {{0, true}, {1e30, true}}},
        {"from -1e30 to 1e30", {-1e30, 1e30}, 10, {{-1e30, true}, {1e30, true}}},
        {"from -1e15 to 1e15", {-1e15, 0, 1e15}, 10, {{-1e15, true}, {0, false}, {1e15, true}}},
    };
    for (const Tilfelle& c : tilfeller) {
        Tabellgang g(c.stasjoner);
        EXPECT_NO_THROW(KonstruksjonTegner::Gaa(g, c.stasjoner.front(), c.stasjoner.back(), c.intervall)) << c.navn;
        EXPECT_EQ(g.tegnet, c.ventet) << c.navn;
        EXPECT_LE(g.spoersmaal, 5 * static_cast<int>(c.stasjoner.size())) << c.navn;
    }
}

TEST(KonstruksjonTegnerGang, NoCrossSectionStopsTheWalk) {
    Tabellgang g({});
    try {
        KonstruksjonTegner::Gaa(g, 0, 10, 10);
        FAIL() << "the walk went on without cross-sections";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ForTverrprofilIntervaller");
    }
}

// The strokes between two theme points: long ones whole, short ones from the higher
// point to the middle; none for coinciding points, no short one for level points.
TEST(KonstruksjonTegnerStrek, Table) {
    using P = TWorldDC::Punkt;
    struct Tilfelle {
        P p;
        double hp;
        P q;
        double hq;
        bool lang;
        std::optional<std::pair<P, P>> ventet;
    };
    const P a{0, 0}, b{4, 2};
    const Tilfelle tilfeller[] = {
        {a, 10, b, 8, true, std::pair{a, b}},
        {a, 10, b, 8, false, std::pair{a, P{2, 1}}},
        {a, 8, b, 10, false, std::pair{b, P{2, 1}}},
        {a, 9, b, 9, true, std::pair{a, b}},
        {a, 9, b, 9, false, std::nullopt},
        {a, 9, a, 9, true, std::nullopt},
        {a, 9, a, 7, true, std::pair{a, a}},  // a vertical face: a stroke of length 0
    };
    for (const Tilfelle& c : tilfeller) {
        const auto s = KonstruksjonTegner::LagStrek(c.p, c.hp, c.q, c.hq, c.lang);
        ASSERT_EQ(s.has_value(), c.ventet.has_value()) << c.hp << " " << c.hq << " " << c.lang;
        if (!s) continue;
        EXPECT_EQ(s->fra.x, c.ventet->first.x);
        EXPECT_EQ(s->fra.y, c.ventet->first.y);
        EXPECT_EQ(s->til.x, c.ventet->second.x);
        EXPECT_EQ(s->til.y, c.ventet->second.y);
    }
}

TEST(KonstruksjonTegnerTegn, NothingWithoutAComputedConstruction) {
    Verden v;
    KonstruksjonTegner t;
    t.Tegn(v.dc, WorldBox{-1000, -1000, 1000, 1000});
    Parsell tom;
    t.SettParsell(&tom);
    t.Tegn(v.dc, WorldBox{-1000, -1000, 1000, 1000});
    ASSERT_TRUE(tom.Open());
    t.Tegn(v.dc, WorldBox{-1000, -1000, 1000, 1000});
    EXPECT_TRUE(v.rec.callsOf(Kind::Polyline).empty()) << v.rec.describeAll();
}

// The sample project: every shown line in its pen, each clipped to the box, and the
// hatching in its own pen at the eleven cross-sections.
TEST(KonstruksjonTegnerTegn, SampleProject) {
    Parsell p;
    ASSERT_TRUE(p.Open(Eksempelfil())) << p.GiFeilmelding();
    ASSERT_TRUE(p.ErBeregnet());
    KonstruksjonTegner t(&p);
    t.SettAlternativ(KonstruksjonTegner::kSymbolikk, false);
    t.SettAlternativ(KonstruksjonTegner::kUspesifiserte, false);
    t.SettPenn(Vegprofil::kSenterlinje, Penn(kRoed, 0), true);
    t.SettPenn(4, Penn(kBlaa, 0), true);
    {
        Verden v;
        t.Tegn(v.dc, WorldBox{-1000, -1000, 2000, 2000});
        // The centre line and the two carriageway edges.
        std::map<platform::Colour, int> linjer;
        for (const auto& c : v.rec.callsOf(Kind::Polyline)) ++linjer[c.pen.colour];
        EXPECT_EQ(linjer, (std::map<platform::Colour, int>{{kRoed, 1}, {kBlaa, 2}})) << v.rec.describeAll();
    }
    {
        // Only the first 100 m of the straight north: the lines end at the box.
        Verden v;
        t.Tegn(v.dc, WorldBox{-50, 0, 50, 100});
        for (const auto& c : v.rec.callsOf(Kind::Polyline))
            for (const auto& q : c.points) {
                EXPECT_GE(q.y, v.P(0, 0).y - 1);
                EXPECT_LE(q.y, v.P(0, 100).y + 1);
            }
    }
    // The hatching: the grey pen, strokes at every cross-section once.
    t.SettAlternativ(KonstruksjonTegner::kSymbolikk, true);
    t.GiSymbolpenn() = Penn(platform::RGB(0, 128, 0), 0);
    t.SettPenn(Vegprofil::kSenterlinje, Penn(kRoed, 0), false);
    t.SettPenn(4, Penn(kBlaa, 0), false);
    Verden v;
    t.Tegn(v.dc, WorldBox{-1000, -1000, 2000, 2000});
    const auto streker = v.rec.callsOf(Kind::Polyline);
    ASSERT_FALSE(streker.empty());
    for (const auto& c : streker) EXPECT_EQ(c.pen.colour, platform::RGB(0, 128, 0));
    // The first cross-section (station 0) has long strokes: from the centre line at
    // (0, 0) straight across the carriageway.
    const auto& foerste = streker.front().points;
    ASSERT_EQ(foerste.size(), 2u);
    EXPECT_EQ(foerste[0], v.P(0, 0));
    EXPECT_GT(std::abs(foerste[1].x - foerste[0].x), 0);
    EXPECT_EQ(foerste[1].y, foerste[0].y);
    // The walk alternates: station 100 gets short strokes, from the centre line (the
    // higher point) to the middle of the carriageway: half as long as at station 0.
    const double lang = std::abs(foerste[1].x - foerste[0].x);
    std::vector<double> kort;
    for (const auto& c : streker) {
        const auto& q = c.points;
        if (q.size() == 2 && q[0] == v.P(0, 100) && q[1].y == q[0].y) kort.push_back(std::abs(q[1].x - q[0].x));
    }
    ASSERT_EQ(kort.size(), 2u) << v.rec.describeAll();  // one a side
    for (double k : kort) EXPECT_NEAR(k, lang / 2, 1.0);
    // Station 1000, the last, has long strokes again: at the end of the last
    // straight, heading east, they run north-south from the centre line.
    const platform::Point slutt = v.P(300 + (1000.0 - (400.0 + 3.141592653589793 / 2 * 300.0)), 700);
    int fraSlutt = 0;
    for (const auto& c : streker) {
        const auto& q = c.points;
        if (q.size() == 2 && q[0] == slutt && q[1].x == q[0].x && std::abs(std::abs(q[1].y - q[0].y) - lang) <= 1)
            ++fraSlutt;
    }
    EXPECT_EQ(fraSlutt, 2);
}

// --- stored forms ---------------------------------------------------------------

KonstruksjonTegner Eksempeltegner() {
    KonstruksjonTegner t;
    t.alternativer = 5;
    t.SettPenn(23, Penn(kRoed, 2), true);
    t.SettPenn(17, Penn(2, kBlaa, 0), false);
    t.GiStandardpenn() = Penn(kBlaa, 1);
    t.GiSymbolpenn() = Penn(kRoed, 4);
    t.SettIntervall(12.5);
    return t;
}

TEST(KonstruksjonTegnerStream, RoundTripAndGoldenText) {
    const KonstruksjonTegner t = Eksempeltegner();
    const std::string tekst = testsupport::PslOf(t);
    using testsupport::PslOf;
    EXPECT_EQ(tekst, "KOTG 5\n" + PslOf(Tegner(5)) + "2\n" + std::to_string(Vegprofil::TemakodeNummer(17)) + "\n" +
                         PslOf(Penn(2, kBlaa, 0)) + "0\n0\n" + PslOf(Penn(kRoed, 2)) + "1\n" + PslOf(Penn(kBlaa, 1)) +
                         PslOf(Penn(kRoed, 4)) + "12.5\n");
    KonstruksjonTegner les;
    testsupport::ReadPslInto(les, tekst);
    EXPECT_EQ(testsupport::PslOf(les), tekst);
    EXPECT_EQ(les.GiTabell(), t.GiTabell());
    EXPECT_EQ(les.alternativer, 5u);
    const auto kopi = t.Clone();
    EXPECT_EQ(testsupport::PslOf(*kopi), tekst);
}

// An interval its field does not take (metres along the road, never below 0)
// refuses the reading in the words of its kind; the drawer stays as it was.
TEST(KonstruksjonTegnerStream, AnIntervalItsFieldDoesNotTakeIsRefused) {
    for (const double intervall : {-5.0, 1e7}) {
        KonstruksjonTegner skadet = Eksempeltegner();
        skadet.SettIntervall(intervall);
        KonstruksjonTegner t = Eksempeltegner();
        const std::string foer = testsupport::PslOf(t);
        try {
            testsupport::ReadPslInto(t, testsupport::PslOf(skadet));
            ADD_FAILURE() << intervall;
        } catch (const PSL::XOutOfRoadRange& e) {
            EXPECT_EQ(e.Quantity(), PSL::RoadQuantity::Length);
        }
        EXPECT_EQ(testsupport::PslOf(t), foer);
    }
}

TEST(KonstruksjonTegnerStream, Version1) {
    // Bits 0 and 1 stored: bit 1 moves to 3, two bits open at 1; bit 1 is cleared
    // and 2 set, and then bit 1 is inverted as for every version below 5.
    const std::string tekst = Psl("KOTG", 1, [](Persistent::TOStream& out) {
        Tegner(3).Write(out);
        for (int i = 0; i < 10; ++i) out << Penn(platform::RGB(i, 0, 0), i);
        out << Penn(kBlaa, 7);
    });
    KonstruksjonTegner t = Eksempeltegner();
    testsupport::ReadPslInto(t, tekst);
    EXPECT_EQ(t.alternativer, 1u | 2u | 4u | 8u);
    const int punkter[] = {23, 4, 6, 16, 17, 18, 19, 20, 21, 22};
    ASSERT_EQ(t.GiTabell().size(), 11u);
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(t.FinnPost(punkter[i]), nullptr) << punkter[i];
        EXPECT_EQ(*t.FinnPost(punkter[i]), (KonstruksjonTegner::Post{Penn(platform::RGB(i, 0, 0), i), true}));
    }
    EXPECT_EQ(*t.FinnPost(12), (KonstruksjonTegner::Post{Penn(platform::RGB(2, 0, 0), 2), true}));
    EXPECT_EQ(t.GiStandardpenn(), Penn(platform::PS_SOLID, kGraa, 0));
    EXPECT_EQ(t.GiSymbolpenn(), Penn(kBlaa, 7));
    EXPECT_EQ(t.GiIntervall(), 10.0);
}

TEST(KonstruksjonTegnerStream, Versions2To4) {
    struct Tilfelle {
        int versjon;
        std::uint32_t lagret, ventet;
        double intervall;
    };
    const Tilfelle tilfeller[] = {{2, 2, 0, 10.0}, {3, 0, 2, 3.5}, {4, 6, 4, 3.5}, {4, 2, 0, 3.5}, {5, 2, 2, 3.5}};
    for (const Tilfelle& c : tilfeller) {
        const std::string tekst = Psl("KOTG", c.versjon, [&](Persistent::TOStream& out) {
            Tegner(c.lagret).Write(out);
            out << std::uint64_t{3};
            if (c.versjon <= 3) {
                out << Vegprofil::TemakodeNavn(4) << Penn(kRoed, 1) << true;
                out << std::string("Ukjent tema") << Penn(kRoed, 2) << true;
                out << Vegprofil::TemakodeNavn(23) << Penn(kRoed, 3) << false;
            } else {
                out << Vegprofil::TemakodeNummer(4) << Penn(kRoed, 1) << true;
                out << 987654 << Penn(kRoed, 2) << true;
                out << Vegprofil::TemakodeNummer(23) << Penn(kRoed, 3) << false;
            }
            out << Penn(kBlaa, 1) << Penn(kBlaa, 2);
            if (c.versjon >= 3) out << 3.5;
        });
        KonstruksjonTegner t = Eksempeltegner();
        SCOPED_TRACE(c.versjon);
        testsupport::ReadPslInto(t, tekst);
        EXPECT_EQ(t.alternativer, c.ventet);
        EXPECT_EQ(t.GiTabell(), (KonstruksjonTegner::Tabell{{4, {Penn(kRoed, 1), true}}, {23, {Penn(kRoed, 3), false}}}));
        EXPECT_EQ(t.GiStandardpenn(), Penn(kBlaa, 1));
        EXPECT_EQ(t.GiSymbolpenn(), Penn(kBlaa, 2));
        EXPECT_EQ(t.GiIntervall(), c.intervall);
    }
}

TEST(KonstruksjonTegnerStream, DamagedInputChangesNothing) {
    KonstruksjonTegner t = Eksempeltegner();
    const std::string foer = testsupport::PslOf(t);
    const std::string bits = testsupport::PslOf(Tegner(3));
    const std::string damaged[] = {
        "KOTG 5\n" + bits + "2\n0\n",            // truncated entry
        "KOTG 5\n" + bits + "99999999\n",        // more entries than the text holds
        "KOTG 6\n" + bits + "0\n",               // newer version
        "KOTX 5\n" + bits,                       // wrong tag
        foer.substr(0, foer.size() - 6),         // cut in the interval
        "KOTG 1\n" + bits + testsupport::PslOf(Penn()),  // too few old pens
    };
    for (const std::string& d : damaged) {
        EXPECT_ANY_THROW(testsupport::ReadPslInto(t, d)) << d;
        EXPECT_EQ(testsupport::PslOf(t), foer) << d;
    }
}

TEST(KonstruksjonTegnerStream, ReadThroughTheRegistry) {
    const KonstruksjonTegner t = Eksempeltegner();
    std::istringstream tekst(testsupport::PslOf(t));
    PSL::TIStream_PSL in(tekst);
    auto objekt = Persistent::ReadObject(in);
    ASSERT_NE(dynamic_cast<KonstruksjonTegner*>(objekt.get()), nullptr);
    EXPECT_EQ(testsupport::PslOf(*objekt), testsupport::PslOf(t));
}

}  // namespace
