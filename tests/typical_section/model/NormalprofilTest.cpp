// The typical-section document: values at stations, value points, lookups by name,
// the construction extent, single changes, the clean-ups and the change messages.

#include "tests/support/Tolerances.h"
#include "tests/typical_section/model/TypicalSectionFixture.h"

#include <cmath>
#include <limits>

using namespace testsupport::tolerance;

namespace {

using namespace typsec_test;

// Exercises the document in memory: how values are found from points and constants, how the extent
// depends on its mode, and how edits and clean-ups are announced. A change travels two ways, as a
// range message on the channel, which the listener records, and as an event to the attached view.
// Tests of announcements drain the listener or clear the view after their setup, since setup sends
// messages too. A start of kOpen with an end of -kOpen is an empty extent, while the range from
// -kOpen to kOpen is unbounded.
constexpr double kOpen = 3.4028234663852886e38;

// The document keeps the address of the station table, so the table is declared first and tests
// can swap its contents while the document lives. The listener hears the channel, the view hears
// this document.
class NormalprofilTest : public ChannelTest {
protected:
    NormalprofilTest() { doc.AttachView(view); }

    Stations stations;
    Normalprofil doc{nullptr, &stations};
    EventView view;
    Listener listener;
};

TEST_F(NormalprofilTest, ValuesAtStationsOnBothSides) {
    // Two points give linear interpolation between them and the end values outside. At station 50
    // the left width is 3.0 + 0.5 * 50 / 100 = 3.25, and at 150 it stays 3.5.
    SetPoints(*doc.GiParameter(16, 0), {{0, 3.0}, {100, 3.5}});
    SetPoints(*doc.GiParameter(16, 1), {{50, 4.0}});
    // Id 19 is shared by the sides, so points set on the left answer for sides 1 and 3 as well. At
    // 7.5 the value is 0.2 + 0.2 * 7.5 / 10 = 0.35.
    SetPoints(*doc.GiParameter(19, 0), {{0, 0.2}, {10, 0.4}});

    struct Case {
        int id;
        int side;
        double x;
        double value;
    };
    const Case cases[] = {
        {16, 0, -10, 3.0},  {16, 0, 0, 3.0},    {16, 0, 50, 3.25}, {16, 0, 100, 3.5}, {16, 0, 150, 3.5},
        {16, 1, -10, 4.0},  {16, 1, 1000, 4.0},                                      // one point
        {17, 0, 50, 3.0},   {17, 1, 50, 3.0},                                        // constants
        {19, 0, 5, 0.3},    {19, 1, 5, 0.3},    {19, 3, 7.5, 0.35},                  // side-independent
        {25, 1, 12.5, 0.5},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(doc.GiParameterVerdi(c.id, c.side, c.x), c.value, kExact)
            << "id " << c.id << " side " << c.side << " at " << c.x;
    }
    // The same pointer comes back for both sides, not merely an equal value.
    EXPECT_EQ(doc.GiParameter(2, 1), doc.GiParameter(2, 0));
}

TEST_F(NormalprofilTest, ValuePointsOfOneParameterAndOfAll) {
    // A parameter without points still yields one record, holding its constant at station 0.
    const auto one = doc.GiParameterpunkter(16, 0);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].profilnummer, 0.0);
    EXPECT_EQ(one[0].verdi, 3.5);
    EXPECT_EQ(one[0].id, 16);
    EXPECT_EQ(one[0].side, 0);

    // A side-independent id asked on the right keeps the side asked for.
    const auto independent = doc.GiParameterpunkter(3, 1);
    ASSERT_EQ(independent.size(), 1u);
    EXPECT_EQ(independent[0].side, 1);
    EXPECT_DOUBLE_EQ(independent[0].verdi, 0.12);

    // Asking for all the parameters returns both sides even though side 0 is passed: 79 ids times
    // two gives 158 records.
    const auto all = doc.GiParameterpunkter(kAlleVegParametre, 0);
    ASSERT_EQ(all.size(), 158u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].profilnummer, 0.0);
        EXPECT_EQ(all[i].id, static_cast<int>(i / 2));
    }
    // Records 6 and 7 are the left and right of id 3, which has a single parameter and so a single
    // value.
    EXPECT_DOUBLE_EQ(all[2 * 3].verdi, all[2 * 3 + 1].verdi);

    // The points are given in falling station order on purpose. Their parameter had one record for
    // its constant and now has two for its points, so 158 - 1 + 2 = 159.
    SetPoints(*doc.GiParameter(25, 1), {{12.5, 0.75}, {-5, 0.6}});
    const auto sorted = doc.GiParameterpunkter(kAlleVegParametre, 0);
    ASSERT_EQ(sorted.size(), 159u);  // the right 25 gives two points instead of one record
    EXPECT_EQ(sorted.front().profilnummer, -5);
    EXPECT_EQ(sorted.front().id, 25);
    EXPECT_EQ(sorted.front().side, 1);
    EXPECT_EQ(sorted.back().profilnummer, 12.5);
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        // The order is by station first and by id within a station. Equal ids are allowed there
        // because the left and right records of one id sit side by side.
        const bool ordered = sorted[i - 1].profilnummer < sorted[i].profilnummer ||
                             (sorted[i - 1].profilnummer == sorted[i].profilnummer && sorted[i - 1].id <= sorted[i].id);
        EXPECT_TRUE(ordered) << i;
    }
}

TEST_F(NormalprofilTest, FindsParametersByExactNameAndSideName) {
    struct Case {
        const char* name;
        const char* side;
        Normalprofil::Parameter* expected;
    };
    // The parameter name must match to the letter, including case and trailing spaces. The side is
    // looser: anything but "Venstre" means the right, so "venstre" and an empty text both find the
    // right parameter. A parameter that has no right side is returned for either.
    const Case cases[] = {
        {"Skulder, bredde", "Venstre", doc.GiParameter(25, 0)},
        {"Skulder, bredde", "Høyre", doc.GiParameter(25, 1)},
        {"Skulder, bredde", "venstre", doc.GiParameter(25, 1)},
        {"Skulder, bredde", "", doc.GiParameter(25, 1)},
        {"Skulder, bredde ", "Venstre", nullptr},
        {"skulder, bredde", "Venstre", nullptr},
        {"Sideforskyvning", "Høyre", doc.GiParameter(78, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(doc.FinnParameter(c.name, c.side), c.expected) << c.name << "/" << c.side;
    EXPECT_EQ(doc.GiParameterNavn(16), "Kjørebane, bredde");
    EXPECT_EQ(doc.GiParameterEnhet(65), "m/m");
}

TEST_F(NormalprofilTest, SidewalkFollowsWidthConstantOrAnyPositivePoint) {
    // The sidewalk width, id 47, is 0 in a new section, so there is none to begin with.
    EXPECT_FALSE(doc.HarFortau(0));
    doc.GiParameter(47, 1)->SettVerdi(1.5);
    EXPECT_TRUE(doc.HarFortau(1));
    // One positive point is enough, even though the first point is 0.
    SetPoints(*doc.GiParameter(47, 0), {{0, 0}, {10, 0.5}});
    EXPECT_TRUE(doc.HarFortau(0));
    // The constant on this side is still 1.5. The single zero point overrules it, so clearing a
    // sidewalk through points works without touching the constant.
    SetPoints(*doc.GiParameter(47, 1), {{0, 0}});
    EXPECT_FALSE(doc.HarFortau(1)) << "with points the constant is not looked at";
}

TEST_F(NormalprofilTest, ExtentByMode) {
    struct Case {
        int mode;
        std::vector<double> sections;
        double start, end;
        double expectStart, expectEnd;
        bool has;
        std::vector<std::pair<double, bool>> within;
    };
    // Mode 0 takes the first and last station of the table, mode 1 the stored pair, and mode 2
    // gives no extent. An extent exists when start does not exceed end: 100 to 100 counts, 200 to
    // 100 does not. The ends have a small tolerance, so 60.0008 is still inside 20 to 60 while
    // 60.002 is outside.
    const Case cases[] = {
        {0, {}, 5, 10, kOpen, -kOpen, false, {{0, false}, {7, false}}},
        // Both ends included as stations: within the station tolerance of an end is at it.
        {0, {20, 40, 60}, 5, 10, 20, 60, true,
         {{20, true}, {60, true}, {19.9995, true}, {60.0008, true}, {19.998, false}, {60.002, false}}},
        {1, {20, 40}, 100, 100, 100, 100, true, {{100, true}, {100.0005, true}, {99.9995, true}, {100.002, false}}},
        {1, {}, 200, 100, 200, 100, false, {{150, false}}},
        {2, {20, 40}, 0, 1000, kOpen, -kOpen, false, {{30, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        // The table is changed behind the document's back, without a message, so the extent in
        // mode 0 has to be read from the table when asked for.
        stations.stations = c.sections;
        doc.SettUtstrekningsmodus(c.mode);
        doc.SettUtstrekning(c.start, c.end);
        EXPECT_EQ(doc.GiStartprofil(), c.expectStart);
        EXPECT_EQ(doc.GiSluttprofil(), c.expectEnd);
        EXPECT_EQ(doc.HarUtstrekning(), c.has);
        EXPECT_EQ(doc.GiUtstrekningsmodus(), c.mode);
        // The stored pair comes back as given in every mode, also where the effective extent
        // ignores it. Switching modes thus loses nothing.
        EXPECT_EQ(doc.GiLagretStartprofil(), c.start);
        EXPECT_EQ(doc.GiLagretSluttprofil(), c.end);
        for (const auto& [x, inside] : c.within) EXPECT_EQ(doc.InnenforUtstrekning(x), inside) << x;
    }
}

TEST_F(NormalprofilTest, StoringAnExtentOutsideModeOneSendsNothingThenTheModeReportsBothStretches) {
    stations.stations = {0, 150, 300};
    listener.Take();
    view.events.clear();
    // The document is in mode 0, where the extent comes from the stations, so the stored pair has
    // no effect yet and nobody needs to hear of it.
    doc.SettUtstrekning(10, 20);
    EXPECT_TRUE(listener.Take().empty());
    EXPECT_TRUE(view.events.empty());
    EXPECT_FALSE(doc.IsDirty());

    doc.SettUtstrekningsmodus(UtstrekningAvgrenset);
    const auto ranges = listener.Take();
    // The extent goes from 0-300 to 10-20. The two stretches that fell out, 0-10 and 20-300, are
    // what listeners must redo; the part in between is unaffected.
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].code, 202);
    EXPECT_EQ(ranges[0].from, 0);
    EXPECT_EQ(ranges[0].to, 10);
    EXPECT_EQ(ranges[1].from, 20);
    EXPECT_EQ(ranges[1].to, 300);
    // The view gets one event for the mode change, not one per stretch.
    EXPECT_EQ(view.Count(Normalprofil::kEndretHendelse), 1);
    EXPECT_TRUE(doc.IsDirty());

    // Growing the end only: a zero-length stretch at the unchanged start.
    doc.SettUtstrekning(10, 50);
    const auto grown = listener.Take();
    ASSERT_EQ(grown.size(), 2u);
    EXPECT_EQ(grown[0].from, 10);
    EXPECT_EQ(grown[0].to, 10);
    EXPECT_EQ(grown[1].from, 20);
    EXPECT_EQ(grown[1].to, 50);

    // From or to an empty extent: the whole range.
    doc.SettUtstrekningsmodus(UtstrekningIngen);
    const auto none = listener.Take();
    // The earlier extent was 10-50 and the new one is empty. There are no ends to compare, so a
    // single unbounded range is sent.
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].from, -kOpen);
    EXPECT_EQ(none[0].to, kOpen);
}

TEST_F(NormalprofilTest, SettingAValueTwiceAtOneStationChangesTheSamePoint) {
    view.events.clear();
    doc.SettParameterVerdi(16, 1, 120, 3.75);
    doc.SettParameterVerdi(16, 1, 120, 4.0);
    EXPECT_EQ(Points(*doc.GiParameter(16, 1)), (std::vector<std::pair<double, double>>{{120, 4.0}}));
    doc.SettParameterVerdi(16, 1, 80, 3.0);
    EXPECT_EQ(Points(*doc.GiParameter(16, 1)), (std::vector<std::pair<double, double>>{{80, 3.0}, {120, 4.0}}));
    // Three calls to SettParameterVerdi, with two events each, make six. A change in how often
    // messages are sent shows up here.
    EXPECT_EQ(view.Count(Normalprofil::kEndretHendelse), 3 + 3) << "one own event and one per message heard";
    EXPECT_TRUE(doc.HarParameterpunkt(16, 1, 80));
    // The station must match exactly. The tolerance used at the ends of the extent does not apply
    // to points.
    EXPECT_FALSE(doc.HarParameterpunkt(16, 1, 80.0001));
    EXPECT_FALSE(doc.HarParameterpunkt(16, 0, 80));

    doc.SlettParameterpunkt(16, 1, 80);
    doc.SlettParameterpunkt(16, 1, 81);  // no point there: nothing
    EXPECT_EQ(Points(*doc.GiParameter(16, 1)), (std::vector<std::pair<double, double>>{{120, 4.0}}));
}

TEST_F(NormalprofilTest, ParameterHooksSendTheRangeTheChangeCanAffect) {
    Normalprofil::Parameter& p = *doc.GiParameter(25, 0);
    listener.Take();
    doc.SettParameterVerdi(25, 0, 100, 1);  // into an empty table
    doc.SettParameterVerdi(25, 0, 200, 1);  // after the last
    doc.SettParameterVerdi(25, 0, 150, 1);  // between two
    doc.SettParameterVerdi(25, 0, 150, 2);  // change in place
    doc.SlettParameterpunkt(25, 0, 200);    // the last of three
    doc.SlettParameterpunkt(25, 0, 100);    // the first of two
    p.Toem();
    const auto ranges = listener.Take();
    // A change reaches as far as the neighbouring points, since values are interpolated between
    // them, and is open where there is no neighbour. Inserting 150 between 100 and 200 gives 100
    // to 200. Removing 200 leaves 150 as the last point, so everything from 150 on changes.
    // Removing 100 then leaves 150 as the first, so everything up to 150 does.
    const std::vector<std::pair<double, double>> expected = {
        {-kOpen, kOpen}, {100, kOpen}, {100, 200}, {100, 200}, {150, kOpen}, {-kOpen, 150}, {-kOpen, kOpen},
    };
    // Must hold before the loop, which uses the same index in both lists.
    ASSERT_EQ(ranges.size(), expected.size());
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        EXPECT_EQ(ranges[i].code, 202);
        EXPECT_EQ(ranges[i].from, expected[i].first) << i;
        EXPECT_EQ(ranges[i].to, expected[i].second) << i;
    }
}

TEST_F(NormalprofilTest, MovingAPointReportsFromBeforeTheLowerToAfterTheHigherIndex) {
    Normalprofil::Parameter& p = *doc.GiParameter(16, 0);
    SetPoints(p, {{0, 1}, {10, 2}, {20, 3}, {30, 4}});
    listener.Take();
    unsigned index = 1;
    // Moving station 10 to 25 puts the point behind the one at 20, and the index is updated to its
    // new place. The range runs from the point before the old place, at 0, to the one after the
    // new place, at 30, because both gaps changed shape.
    ASSERT_TRUE(p.Endre(VariabelPunkt{25, 2}, index));  // index 1 -> 2
    EXPECT_EQ(index, 2u);
    const auto ranges = listener.Take();
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].from, 0);
    EXPECT_EQ(ranges[0].to, 30);
}

TEST_F(NormalprofilTest, AssignmentTakesPointsAndConstantButKeepsTexts) {
    Normalprofil::Parameter& a = *doc.GiParameter(16, 0);
    Normalprofil::Parameter& b = *doc.GiParameter(25, 1);
    SetPoints(a, {{0, 3}, {50, 3.5}});
    a.SettVerdi(7);
    listener.Take();
    // The target keeps its own name and side text: a parameter's identity belongs to its place in
    // the table, and the assignment copies values alone.
    b = a;
    EXPECT_EQ(Points(b), Points(a));
    EXPECT_EQ(b.GiKonstant(), 7);
    EXPECT_EQ(b.GiNavn(), "Skulder, bredde");
    EXPECT_EQ(b.GiTillegg(), "Høyre");
    const auto ranges = listener.Take();
    // One assignment sends two messages, both unbounded, so a listener must cope with hearing the
    // whole range twice.
    ASSERT_EQ(ranges.size(), 2u);
    for (const Range& r : ranges) {
        EXPECT_EQ(r.from, -kOpen);
        EXPECT_EQ(r.to, kOpen);
    }
    b = b;  // self-assignment: nothing
    EXPECT_TRUE(listener.Take().empty());
}

TEST_F(NormalprofilTest, RemovingSuperfluousVariations) {
    struct Case {
        std::vector<std::pair<double, double>> before;
        std::vector<std::pair<double, double>> after;
    };
    // A point is superfluous when the curve is the same without it. In the first case 0 goes
    // because the value before 50 is held at 3 anyway, and 150 and 200 go for the same reason
    // after 100. In the middle of a curve the outer points of a level stretch stay, here 10 and
    // 40, because the slopes end there. A lone point is kept, and 1 and 1.0004 count as equal.
    const Case cases[] = {
        {{{0, 3}, {50, 3}, {100, 3.5}, {150, 3.5}, {200, 3.5}}, {{50, 3}, {100, 3.5}}},
        {{{0, 3}, {100, 3}}, {}},
        {{{0, 3}}, {{0, 3}}},
        {{{0, 1}, {10, 2}, {20, 3}}, {{0, 1}, {10, 2}, {20, 3}}},
        {{{0, 1}, {10, 2}, {20, 2}, {30, 2}, {40, 2}, {50, 1}}, {{0, 1}, {10, 2}, {40, 2}, {50, 1}}},
        {{{0, 1}, {10, 1.0004}, {20, 2}}, {{10, 1.0004}, {20, 2}}},
    };
    for (const Case& c : cases) {
        Normalprofil::Parameter& p = *doc.GiParameter(16, 0);
        // Empties the parameter that the previous case left filled, since the points below are
        // added one at a time.
        SetPoints(p, {});
        for (const auto& [s, v] : c.before) doc.SettParameterVerdi(16, 0, s, v);
        doc.FjernOverfloedigeVariasjoner();
        EXPECT_EQ(Points(p), c.after) << "from " << c.before.size() << " points";
    }
}

TEST_F(NormalprofilTest, RemovingAllVariationsKeepsTheValueAtTheStation) {
    Normalprofil::Parameter& width = *doc.GiParameter(16, 0);
    width.SettVerdi(3);
    SetPoints(width, {{0, 3}, {100, 4}});
    Normalprofil::Parameter& shoulder = *doc.GiParameter(25, 1);
    SetPoints(shoulder, {{0, 0.5}, {100, 0.5002}});  // 0.5001 at 50: equal to the constant

    // The width at 50 is halfway between 3 and 4. That differs from the constant 3, so a single
    // point with 3.5 is left to hold it. The shoulder comes to 0.5001, close enough to its
    // constant of 0.5 that no point is needed.
    doc.FjernAlleVariasjoner(50);
    EXPECT_EQ(Points(width), (std::vector<std::pair<double, double>>{{50, 3.5}}));
    EXPECT_TRUE(Points(shoulder).empty());
    EXPECT_EQ(shoulder.GiKonstant(), 0.5);
}

TEST_F(NormalprofilTest, CollectingFixedValuesMovesSinglePointsOnly) {
    Normalprofil::Parameter& single = *doc.GiParameter(72, 1);
    Normalprofil::Parameter& two = *doc.GiParameter(72, 0);
    SetPoints(single, {{10, 0.6}});
    SetPoints(two, {{10, 0.6}, {20, 0.7}});
    // The lone point moves from 10 to 75 with its value unchanged, which does not alter the curve,
    // as one point gives the same value everywhere. With two points a move would alter it, so
    // those are left alone.
    doc.SamleFasteVerdier(75);
    EXPECT_EQ(Points(single), (std::vector<std::pair<double, double>>{{75, 0.6}}));
    EXPECT_EQ(Points(two), (std::vector<std::pair<double, double>>{{10, 0.6}, {20, 0.7}}));
}

TEST_F(NormalprofilTest, CleanUpsTellEachComponentOnce) {
    SetPoints(*doc.GiParameter(16, 0), {{0, 3}, {100, 4}});
    SetPoints(*doc.GiParameter(17, 1), {{0, 3}, {100, 4}});
    // Calculated first, so that the later check on IsCalculated can see the clean-up reset it.
    doc.Beregn();
    view.events.clear();
    doc.FjernAlleVariasjoner(50);
    // Two parameters change, yet the view hears one event. The pause count checked below must be
    // back at zero, or the channel would still be held.
    EXPECT_EQ(view.Count(Normalprofil::kEndretHendelse), 1);
    EXPECT_FALSE(doc.IsCalculated());
    EXPECT_EQ(MeldingskanalImp::Instans().PauseTeller(), 0);
}

TEST_F(NormalprofilTest, InitialisingRemovesEveryPointAndKeepsConstants) {
    SetPoints(*doc.GiParameter(16, 0), {{0, 3}, {100, 4}});
    SetPoints(*doc.GiParameter(3, 1), {{0, 0.3}});
    doc.GiParameter(25, 1)->SettVerdi(0.75);
    doc.Initialiser();
    // Covers both sides and the shared parameters, including id 3, whose point was set by way of
    // the right side.
    for (Normalprofil::Parameter* p : doc.GiParametre().AlleParametre()) EXPECT_EQ(p->GiAntall(), 0u);
    EXPECT_EQ(doc.GiParameter(25, 1)->GiKonstant(), 0.75);
}

TEST_F(NormalprofilTest, CrossSectionMessagesMatterInAutomaticModeOutsideTheStoredRange) {
    // Stored while the mode is still 0. The pair then does not define the extent, but it does
    // decide which cross-section messages are accepted.
    doc.SettUtstrekning(0, 100);
    Komponent sender(false, true);
    struct Case {
        int mode;
        double newStation;
        bool accepted;
    };
    // The old station is 10 in each case and the new one varies. In mode 0, station 50 lies within
    // the stored 0 to 100 and is ignored, while 150 and -1 lie outside and are accepted. In modes
    // 1 and 2 even 150 is ignored.
    const Case cases[] = {{0, 50, false}, {0, 150, true}, {0, -1, true}, {1, 150, false}, {2, 150, false}};
    for (const Case& c : cases) {
        doc.SettUtstrekningsmodus(c.mode);
        // Comes after the mode change, which may itself leave the document uncalculated, so that
        // the message alone decides the result.
        doc.Beregn();
        view.events.clear();
        TverrprofilEndring melding(10, c.newStation, nullptr);
        sender.Send(melding);
        EXPECT_EQ(!doc.IsCalculated(), c.accepted) << c.mode << " " << c.newStation;
        EXPECT_EQ(view.Count(Normalprofil::kEndretHendelse), c.accepted ? 1 : 0);
    }

    // The document is still in mode 2 from the last case, where cross-section messages are
    // ignored. The longitudinal-profile message gets through all the same.
    doc.Beregn();
    LengdeprofilEndring profil(0, 10);
    sender.Send(profil);
    EXPECT_FALSE(doc.IsCalculated());
}

TEST_F(NormalprofilTest, TitleAndOwnershipOfTheParameters) {
    EXPECT_EQ(doc.GiTittel(), "Normalprofil");
    // 79 parameters on the left plus 66 on the right; the 13 shared ones are counted once.
    EXPECT_EQ(doc.ChildDocuments().size(), 145u);
    EXPECT_EQ(doc.GiParameter(16, 0)->GetParentDoc(), &doc);
}

}  // namespace
