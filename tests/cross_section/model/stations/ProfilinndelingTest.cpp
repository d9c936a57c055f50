// The station table: lookups within the tolerance of the day, the nearest station,
// the terrain line, the station ranges it announces, the view notifications it holds
// back while the channel is held, its stored form with duplicates, and the obsolete
// side shift.

#include "tests/cross_section/model/support/TverrprofilTestStoette.h"
#include "tests/support/RecordingView.h"
#include "tests/support/Tolerances.h"

#include "core/calc/Melding.h"
#include "core/numformat/TallFormat.h"
#include "core/variables/VariabelDoc.h"
#include "cross_section/model/stations/Sideforskyvning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace cstest;
namespace tol = testsupport::tolerance;

namespace {

class Stasjonsformat {
public:
    explicit Stasjonsformat(int desimaler) : gammel_(*HentTallFormat(Profilnummer)) {
        TallFormatForvalter::Installed()->SettTallFormat(Profilnummer, {gammel_.Bredde, desimaler});
    }
    ~Stasjonsformat() { TallFormatForvalter::Installed()->SettTallFormat(Profilnummer, gammel_); }

private:
    TallFormat gammel_;
};

// Hears the longitudinal-profile changes (203).
class Lytter : public Komponent {
public:
    Lytter() : Komponent(true, false) {}
    ~Lytter() override { Avregistrer(); }
    bool BehandleMelding(const Melding& m) override {
        if (m.code == kLongitudinalProfileChanged) {
            const auto& e = static_cast<const LengdeEndring&>(m);
            hoert.emplace_back(e.fra, e.til);
        }
        return false;
    }
    std::vector<std::pair<double, double>> Ta() {
        std::vector<std::pair<double, double>> t;
        t.swap(hoert);
        return t;
    }
    std::vector<std::pair<double, double>> hoert;
};

constexpr double F = kOpenRangeEnd;

class ProfilinndelingTest : public ::testing::Test {
protected:
    bool Legg(double s) {
        std::unique_ptr<Tverrprofil> t = skaper.LagNy(s);
        unsigned at = 0;
        return tabell.Tilfoey(t, at);
    }
    std::vector<double> Stasjoner() const {
        std::vector<double> s;
        for (unsigned i = 0; i < tabell.GiAntall(); ++i) s.push_back(tabell.Element(i).GiProfilnummer());
        return s;
    }
    double Funnet(const Tverrprofil* t) const { return t ? t->GiProfilnummer() : -1.0; }

    Stasjonsformat to{2};
    TestTverrprofilSkaper skaper;
    Profilinndeling tabell{nullptr, &skaper};
};

}  // namespace

TEST_F(ProfilinndelingTest, AnEmptyTable) {
    EXPECT_EQ(tabell.GetTitle(), "Profilinndeling");
    EXPECT_EQ(tabell.FinnTverrprofil(0), nullptr);
    EXPECT_EQ(tabell.FinnNaermeste(0), nullptr);
    const Skillelinje* linje = tabell.GiTerrenglinje();
    ASSERT_NE(linje, nullptr);
    EXPECT_TRUE(linje->GiPunkter().empty());
    EXPECT_EQ(tabell.AntallProfiler(), 0u);
}

TEST_F(ProfilinndelingTest, StationsWithinTheToleranceAreOne) {
    ASSERT_TRUE(Legg(10.000));
    EXPECT_FALSE(Legg(10.004));  // refused: within 0.01
    EXPECT_FALSE(Legg(9.991));
    EXPECT_TRUE(Legg(10.02));
    EXPECT_EQ(Stasjoner(), (std::vector<double>{10.0, 10.02}));
    EXPECT_EQ(Funnet(tabell.FinnTverrprofil(10.004)), 10.0);
    EXPECT_EQ(Funnet(tabell.FinnTverrprofil(9.99)), 10.0);   // both bounds inclusive
    EXPECT_EQ(Funnet(tabell.FinnTverrprofil(10.01)), 10.0);  // the first in station order
    EXPECT_EQ(Funnet(tabell.FinnTverrprofil(10.015)), 10.02);
    EXPECT_EQ(Funnet(tabell.FinnTverrprofil(10.0301)), -1.0);
    EXPECT_EQ(tabell.FinnIndeks(10.004), 0);
    EXPECT_EQ(tabell.FinnIndeks(10.0201), 1);
    EXPECT_EQ(tabell.FinnIndeks(20.0), kNotFound);
    // The tolerance of the day, on every call.
    {
        Stasjonsformat hundre(-2);
        EXPECT_EQ(Funnet(tabell.FinnTverrprofil(110.0)), 10.0);
        EXPECT_FALSE(Legg(105.0));
    }
    EXPECT_EQ(tabell.FinnTverrprofil(11.0), nullptr);
    EXPECT_TRUE(Legg(105.0));
    {
        Stasjonsformat tre(3);
        EXPECT_EQ(tabell.FinnTverrprofil(10.005), nullptr);
        EXPECT_TRUE(Legg(10.005));
    }
    EXPECT_EQ(Stasjoner(), (std::vector<double>{10.0, 10.005, 10.02, 105.0}));
}

TEST_F(ProfilinndelingTest, NearestIsTheWalksAnswer) {
    EXPECT_EQ(tabell.FinnNaermeste(3.0), nullptr);
    EXPECT_EQ(tabell.FinnNaermesteRad(3.0), kNotFound);
    for (double s : {0.0, 10.0, 20.0, 35.5}) ASSERT_TRUE(Legg(s));
    EXPECT_EQ(Funnet(tabell.FinnNaermeste(5.0)), 0.0);  // half way: the earlier one
    EXPECT_EQ(Funnet(tabell.FinnNaermeste(-100.0)), 0.0);
    EXPECT_EQ(Funnet(tabell.FinnNaermeste(1000.0)), 35.5);
    // Against a plain walk from the first row.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> x(-20.0, 60.0);
    for (int i = 0; i < 2000; ++i) {
        const double v = i % 4 == 0 ? std::round(x(rng) * 2.0) / 2.0 : x(rng);
        const Tverrprofil* walk = nullptr;
        int walkRow = kNotFound;
        double best = 3.4028234663852886e38;
        for (unsigned r = 0; r < tabell.GiAntall(); ++r) {
            const double d = std::fabs(tabell.Element(r).GiProfilnummer() - v);
            if (!(d < best)) break;
            best = d;
            walk = &tabell.Element(r);
            walkRow = static_cast<int>(r);
        }
        ASSERT_EQ(tabell.FinnNaermeste(v), walk) << v;
        // The row is that cross-section's own.
        ASSERT_EQ(tabell.FinnNaermesteRad(v), walkRow) << v;
    }
}

TEST_F(ProfilinndelingTest, RowsFromAStationAndUpToOne) {
    EXPECT_EQ(tabell.FoersteRadFra(5.0), 0u);
    EXPECT_EQ(tabell.RadEtterSisteTil(5.0), 0u);
    for (double s : {0.0, 10.0, 20.0, 35.5}) ASSERT_TRUE(Legg(s));
    const double nan = std::nan("");
    const struct {
        double x;
        std::size_t fra, til;
    } tilfeller[] = {
        {-1.0, 0, 0}, {0.0, 0, 1}, {5.0, 1, 1}, {10.0, 1, 2}, {35.5, 3, 4}, {40.0, 4, 4}, {nan, 0, 4},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.x);
        EXPECT_EQ(tabell.FoersteRadFra(t.x), t.fra);
        EXPECT_EQ(tabell.RadEtterSisteTil(t.x), t.til);
    }
}

TEST_F(ProfilinndelingTest, TerrainLine) {
    for (double s : {30.0, 10.0, 20.0}) ASSERT_TRUE(Legg(s));
    dynamic_cast<EnkeltTverrprofil&>(tabell.Element(0)).SettHoeyde(0, "5");
    dynamic_cast<EnkeltTverrprofil&>(tabell.Element(2)).SettLagskille(0, KartLinje({{-2, 7}, {2, 9}}).release());
    // The one at 20 has a terrain that cannot be calculated.
    dynamic_cast<EnkeltTverrprofil&>(tabell.Element(1)).SettLagskille(0, KartLinje({}).release());
    const Skillelinje* linje = tabell.GiTerrenglinje();
    ASSERT_NE(linje, nullptr);
    EXPECT_EQ(linje->GiPunkter(), (std::vector<Punkt>{{10, 5}, {30, 8}}));
    // A change of a boundary reaches the line through the messages.
    dynamic_cast<EnkeltTverrprofil&>(tabell.Element(0)).SettHoeyde(0, "6");
    EXPECT_EQ(tabell.GiTerrenglinje()->GiPunkter(), (std::vector<Punkt>{{10, 6}, {30, 8}}));
    ASSERT_TRUE(tabell.Slett(2));
    EXPECT_EQ(tabell.GiTerrenglinje()->GiPunkter(), (std::vector<Punkt>{{10, 6}}));
}

TEST_F(ProfilinndelingTest, StationRangesOfTheChanges) {
    Lytter lytter;
    ASSERT_TRUE(Legg(20));
    EXPECT_EQ(lytter.Ta(), (std::vector<std::pair<double, double>>{{-F, F}}));
    ASSERT_TRUE(Legg(10));
    ASSERT_TRUE(Legg(40));
    ASSERT_TRUE(Legg(30));
    EXPECT_EQ(lytter.Ta(), (std::vector<std::pair<double, double>>{{-F, 20}, {20, F}, {20, 40}}));
    // Moved from row 1 (20) to row 3 (45): from before row 1 to after row 3.
    unsigned i = 1;
    auto ny = skaper.LagNy(45);
    ASSERT_TRUE(tabell.Endre(*ny, i));
    EXPECT_EQ(i, 3u);
    EXPECT_EQ(Stasjoner(), (std::vector<double>{10, 30, 40, 45}));
    EXPECT_EQ(lytter.Ta(), (std::vector<std::pair<double, double>>{{10, F}}));
    i = 2;
    ny = skaper.LagNy(41);
    ASSERT_TRUE(tabell.Endre(*ny, i));
    EXPECT_EQ(lytter.Ta(), (std::vector<std::pair<double, double>>{{30, 45}}));
    // A change to a station another holds is refused and says nothing.
    ny = skaper.LagNy(30.001);
    i = 2;
    EXPECT_FALSE(tabell.Endre(*ny, i));
    EXPECT_TRUE(lytter.Ta().empty());
    ASSERT_TRUE(tabell.Slett(1));
    EXPECT_EQ(lytter.Ta(), (std::vector<std::pair<double, double>>{{10, 41}}));
    ASSERT_TRUE(tabell.Slett(2));
    EXPECT_EQ(lytter.Ta(), (std::vector<std::pair<double, double>>{{41, F}}));
    ASSERT_TRUE(tabell.Slett(0));
    ASSERT_TRUE(tabell.Slett(0));  // the only one: the whole range
    EXPECT_EQ(lytter.Ta(), (std::vector<std::pair<double, double>>{{-F, 41}, {-F, F}}));
    ASSERT_TRUE(Legg(1));
    ASSERT_TRUE(tabell.Toem());
    EXPECT_EQ(lytter.Ta(), (std::vector<std::pair<double, double>>{{-F, F}, {-F, F}}));
}

TEST_F(ProfilinndelingTest, HeldBackNotifications) {
    for (double s : {10.0, 20.0, 30.0}) ASSERT_TRUE(Legg(s));
    testsupport::RecordingViewOf<Profilinndeling> view;
    tabell.AttachView(view);
    // While the channel is open the views hear every change at once.
    ASSERT_TRUE(Legg(40));
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"0:3"}));
    const auto endre = [&](unsigned i, double s) {
        auto ny = skaper.LagNy(s);
        ASSERT_TRUE(tabell.Endre(*ny, i));
    };
    const auto markerLag = [&](unsigned i) {
        // A point of a boundary of row i changed (200 on the channel).
        dynamic_cast<EnkeltTverrprofil&>(tabell.Element(i)).SettHoeyde(0, std::to_string(i + 1));
    };
    struct Tilfelle {
        const char* navn;
        std::function<void()> endringer;
        std::vector<std::string> levert;
    };
    const std::vector<Tilfelle> tilfeller{
        {"one insert", [&] { ASSERT_TRUE(Legg(50)); }, {"0:4"}},
        {"one delete", [&] { ASSERT_TRUE(tabell.Slett(4)); }, {"2:4"}},
        {"one change", [&] { endre(1, 25); }, {"4:1>1"}},
        {"the same change twice", [&] { endre(1, 21); endre(1, 22); }, {"4:1>1"}},
        {"a move", [&] { endre(0, 35); }, {"4:0>2"}},
        {"two inserts", [&] { ASSERT_TRUE(Legg(60)); ASSERT_TRUE(Legg(70)); }, {"5:0"}},
        {"an insert and a change of another row", [&] { ASSERT_TRUE(Legg(80)); endre(0, 21); }, {"5:0"}},
        {"a boundary of one row", [&] { markerLag(2); }, {"4:2>2"}},
        {"a boundary, twice", [&] { markerLag(2); markerLag(2); }, {"4:2>2"}},
        {"boundaries of two rows", [&] { markerLag(1); markerLag(2); }, {"5:0"}},
        // The inserted row is read anew by the view: its insertion says it all.
        {"an insert and its boundary", [&] { ASSERT_TRUE(Legg(90)); markerLag(static_cast<unsigned>(tabell.FinnIndeks(90))); },
         {"0:7"}},
        // A deleted row's neighbour moved into its place: the deletion is not enough.
        {"a delete and a boundary of the row that took its place", [&] { ASSERT_TRUE(tabell.Slett(1)); markerLag(1); },
         {"5:0"}},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        {
            PauseGuard pause(Meldingskanal::Instance());
            t.endringer();
            EXPECT_TRUE(view.Take().empty());
            EXPECT_GT(tabell.GiVenterAntall(), 0);
        }
        EXPECT_EQ(view.Take(), t.levert);
        EXPECT_EQ(tabell.GiVenterAntall(), 0);
    }
    // While the channel is stopped: everything changed when it starts again.
    {
        StopGuard stopp(Meldingskanal::Instance());
        ASSERT_TRUE(Legg(100));
    }
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"5:0"}));
}

TEST_F(ProfilinndelingTest, StoredFormAndDuplicates) {
    for (double s : {20.0, 10.0}) ASSERT_TRUE(Legg(s));
    dynamic_cast<EnkeltTverrprofil&>(tabell.Element(0)).SettHoeyde(0, "5");
    const std::string tekst = Psl(tabell);
    EXPECT_EQ(tekst,
              "PRIN 1\n2\n"
              "LTPR 3\nTVPR 1\n10\nKALD 1\n1\n0 5\nNULL\nNULL\n"
              "LTPR 3\nTVPR 1\n20\nNULL\nNULL\nNULL\n");
    Profilinndeling lest(nullptr, &skaper);
    testsupport::ReadPslInto(lest, tekst);
    EXPECT_EQ(Psl(lest), tekst);
    EXPECT_FALSE(lest.ErLasting());

    // Two at exactly the same station: the first read stays. Stations within the
    // tolerance of one another are not duplicates: reading keeps them, in order.
    const std::string dupl =
        "PRIN 1\n5\n"
        "LTPR 3\nTVPR 1\n20\nNULL\nNULL\nNULL\n"
        "LTPR 3\nTVPR 1\n10\nKALD 1\n1\n0 5\nNULL\nNULL\n"
        "LTPR 3\nTVPR 1\n10\nKALD 1\n1\n0 7\nNULL\nNULL\n"
        "LTPR 3\nTVPR 1\n10.004\nNULL\nNULL\nNULL\n"
        "LTPR 3\nTVPR 1\n20\nNULL\nNULL\nNULL\n";
    testsupport::ReadPslInto(lest, dupl);
    EXPECT_EQ(Psl(lest),
              "PRIN 1\n3\n"
              "LTPR 3\nTVPR 1\n10\nKALD 1\n1\n0 5\nNULL\nNULL\n"
              "LTPR 3\nTVPR 1\n10.004\nNULL\nNULL\nNULL\n"
              "LTPR 3\nTVPR 1\n20\nNULL\nNULL\nNULL\n");
    // The station format does not change what is read.
    {
        Stasjonsformat hundre(-2);
        Profilinndeling grov(nullptr, &skaper);
        testsupport::ReadPslInto(grov, dupl);
        EXPECT_EQ(grov.GiAntall(), 3u);
    }
}

TEST_F(ProfilinndelingTest, DamagedInputLeavesTheTableAsItWas) {
    for (double s : {20.0, 10.0}) ASSERT_TRUE(Legg(s));
    const std::string foer = Psl(tabell);
    for (const char* skadet : {"PRIN 2\n0\n", "PRIN 1\n2\nLTPR 3\nTVPR 1\n1\nNULL\nNULL\nNULL\n",
                               "PRIN 1\n1\nLTPR 3\nTVPR 1\n1\nKALD 1\n1\n", "PRIN 1\nmange\n",
                               "PRIN 1\n1\nTVPR 1\n", "PRIN 1\n99999999999\n"}) {
        SCOPED_TRACE(skadet);
        EXPECT_ANY_THROW(testsupport::ReadPslInto(tabell, skadet));
        EXPECT_EQ(Psl(tabell), foer);
        EXPECT_FALSE(tabell.ErLasting());
    }
    // Another part where an element stands: the persistence layer's refusal, which
    // names the header as written.
    EXPECT_EQ(Feil([&] { testsupport::ReadPslInto(tabell, "PRIN 1\n1\nTVPR 1\n"); }),
              "Persistent class \"TVPR\" occured where class \"LTPR\" was expected.");
    // Without the project's element creator the table reads and writes only while
    // empty.
    Profilinndeling uten;
    EXPECT_EQ(Psl(uten), "PRIN 1\n0\n");
    testsupport::ReadPslInto(uten, "PRIN 1\n0\n");
    EXPECT_EQ(Feil([&] { testsupport::ReadPslInto(uten, foer); }), "Lesefeil");
    std::unique_ptr<Tverrprofil> t = skaper.LagNy(5.0);
    unsigned at = 0;
    ASSERT_TRUE(uten.Tilfoey(t, at));
    EXPECT_EQ(Feil([&] { Psl(uten); }), "Skrivefeil");
}

TEST_F(ProfilinndelingTest, StationsForTheTypicalSection) {
    for (double s : {30.0, 10.0}) ASSERT_TRUE(Legg(s));
    const CrossSectionStations& stasjoner = tabell;
    ASSERT_EQ(stasjoner.AntallProfiler(), 2u);
    EXPECT_EQ(stasjoner.Profilnummer(0), 10.0);
    EXPECT_EQ(stasjoner.Profilnummer(1), 30.0);
}

TEST(SideforskyvningTest, OldFilesGiveTheirPointsToTheOwner) {
    // Version 1 (the text form has no inner headers): the points of the variable.
    InterpolertVariabelDoc eier;
    eier.SettVerdi(0.5);
    Sideforskyvning sidf(&eier);
    testsupport::ReadPslInto(sidf, "SIDF 1\n2\n10 1\n20 2\n");
    ASSERT_EQ(eier.GiAntall(), 2u);
    EXPECT_EQ(eier.Element(1).Profilnummer, 20.0);
    EXPECT_EQ(eier.Element(1).Verdi, 2.0);
    EXPECT_EQ(eier.GiKonstant(), 0.5);
    // Written it is an empty object of version 2, which reads back as nothing.
    EXPECT_EQ(Psl(sidf), "SIDF 2\n");
    testsupport::ReadPslInto(sidf, "SIDF 2\n");
    EXPECT_EQ(eier.GiAntall(), 2u);
    Sideforskyvning utenEier;
    testsupport::ReadPslInto(utenEier, "SIDF 2\n");
    // Damaged: "Lesefeil", the owner keeps its points.
    for (const char* skadet : {"SIDF 1\n2\n10 1\n10 2\n", "SIDF 1\n3\n10 1\n20 2\n", "SIDF 1\nx\n"}) {
        SCOPED_TRACE(skadet);
        EXPECT_ANY_THROW(testsupport::ReadPslInto(sidf, skadet));
        EXPECT_EQ(eier.GiAntall(), 2u);
        EXPECT_EQ(eier.Element(0).Profilnummer, 10.0);
    }
    EXPECT_EQ(Feil([&] { testsupport::ReadPslInto(sidf, "SIDF 1\n2\n10 1\n10 2\n"); }), "Lesefeil");
    EXPECT_EQ(Feil([&] { testsupport::ReadPslInto(utenEier, "SIDF 1\n0\n"); }), "Lesefeil");
}
