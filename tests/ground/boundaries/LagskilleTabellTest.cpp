// The sorted point tables: the offset interval each change announces, before the
// views hear of it; views held back while the channel is held; refused points; and
// table bodies read all or nothing.

#include "ground/boundaries/LagskilleTabell.h"
#include "tests/ground/boundaries/BoundaryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace boundarytest;
using KartTabell = LagskilleTabellT<KartLagskillePunkt>;
using Entries = std::vector<std::string>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The view gets the same event base, 140, as the table, so the log shows event numbers relative to
// it. The log is declared before the listener and the view, which keep references to it, and the
// table last, so that it goes first.
class LagskilleTabellTest : public ChannelTest {
protected:
    LagskilleTabellTest() : lagskille({}, 120.5), lytter(log), view(log, 140) {}
    void SetUp() override {
        tabell = std::make_unique<KartTabell>(&lagskille, 140, &dokument);
        tabell->AttachView(view);
    }
    void TearDown() override {
        // The table is itself a component on the channel, so it is destroyed before the channel is
        // reset.
        tabell.reset();
        ChannelTest::TearDown();
    }

    // Inserts (x, x / 10); the row it went to, or -1 when refused.
    int Add(double x, double y = 0) {
        auto p = std::make_unique<KartLagskillePunkt>(x, y);
        unsigned rad = 0;
        return tabell->Tilfoey(p, rad) ? static_cast<int>(rad) : -1;
    }
    // Empties the log after filling, so that a test sees just the entries of its own steps.
    void Fill(std::initializer_list<double> offsets) {
        for (double x : offsets) Add(x);
        log.Take();
    }

    platform::Document dokument;
    ProeveLagskille lagskille;
    Log log;
    Lytter lytter;
    LogView view;
    std::unique_ptr<KartTabell> tabell;
};

// The interval runs between the new point's neighbours, since the line can change no further than
// that; a missing neighbour gives an open end. With -5, 0 and 10 in place, offset 4 goes to row 2
// and announces [0, 10].
TEST_F(LagskilleTabellTest, InsertionsAnnounceTheIntervalBetweenTheNeighboursFirst) {
    EXPECT_EQ(Add(0), 0);
    EXPECT_EQ(log.Take(), (Entries{"200 120.5 [-F, F]", "view 0:0"}));
    EXPECT_EQ(lytter.lagskille, &lagskille);
    EXPECT_EQ(Add(10), 1);
    EXPECT_EQ(log.Take(), (Entries{"200 120.5 [0, F]", "view 0:1"}));
    EXPECT_EQ(Add(-5), 0);
    EXPECT_EQ(log.Take(), (Entries{"200 120.5 [-F, 0]", "view 0:0"}));
    EXPECT_EQ(Add(4), 2);
    EXPECT_EQ(log.Take(), (Entries{"200 120.5 [0, 10]", "view 0:2"}));
    EXPECT_TRUE(dokument.IsDirty());
}

TEST_F(LagskilleTabellTest, AChangeAnnouncesFromBeforeItsOldRowToAfterItsNewRow) {
    Fill({0, 1, 2, 3, 4});
    unsigned rad = 1;
    ASSERT_TRUE(tabell->Endre(KartLagskillePunkt(3.5, 7), rad));
    EXPECT_EQ(rad, 3u);
    // Offsets after the change: 0, 2, 3, 3.5, 4.
    EXPECT_EQ(log.Take(), (Entries{"view 3:1", "200 120.5 [0, 4]", "view 4:1>3"}));
    rad = 0;
    ASSERT_TRUE(tabell->Endre(KartLagskillePunkt(0, 9), rad));  // its own offset: allowed
    EXPECT_EQ(log.Take(), (Entries{"view 3:0", "200 120.5 [-F, 2]", "view 4:0>0"}));
    // From last to first: the old row has no right neighbour and the new one no left neighbour, so
    // both ends are open.
    rad = 4;
    ASSERT_TRUE(tabell->Endre(KartLagskillePunkt(-1, 9), rad));
    EXPECT_EQ(rad, 0u);
    EXPECT_EQ(log.Take(), (Entries{"view 3:4", "200 120.5 [-F, F]", "view 4:4>0"}));
}

// A deletion announces the gap between the removed point's neighbours, between the two view
// notifications. Clearing sends a single message for the whole line and one view notification
// instead of one for each row.
TEST_F(LagskilleTabellTest, DeletionsAndClearing) {
    Fill({0, 1, 2});
    ASSERT_TRUE(tabell->Slett(1));
    EXPECT_EQ(log.Take(), (Entries{"view 1:1", "200 120.5 [0, 2]", "view 2:1"}));
    ASSERT_TRUE(tabell->Slett(1));  // the last of several
    EXPECT_EQ(log.Take(), (Entries{"view 1:1", "200 120.5 [0, F]", "view 2:1"}));
    ASSERT_TRUE(tabell->Slett(0));  // the only one
    EXPECT_EQ(log.Take(), (Entries{"view 1:0", "200 120.5 [-F, F]", "view 2:0"}));
    EXPECT_FALSE(tabell->Slett(0));
    EXPECT_TRUE(tabell->Toem());  // already empty: nothing said
    EXPECT_TRUE(log.Take().empty());
    Fill({1, 2});
    EXPECT_TRUE(tabell->Toem());
    EXPECT_EQ(log.Take(), (Entries{"200 120.5 [-F, F]", "view 5:0"}));
}

// The same values are tried as insertions and as changes of row 0. Offset 5 belongs to row 1, so
// it is taken in both cases. A refusal must come before the first notification, because a view
// told of a coming change would otherwise wait for one that never happens.
TEST_F(LagskilleTabellTest, RefusedPointsChangeAndAnnounceNothing) {
    Fill({0, 5});
    const double refused[][2] = {{5, 1}, {kNaN, 1}, {1, kNaN}, {kInf, 1}, {1, -kInf}};
    for (const auto& p : refused) {
        EXPECT_EQ(Add(p[0], p[1]), -1) << p[0] << " " << p[1];
        unsigned rad = 0;
        EXPECT_FALSE(tabell->Endre(KartLagskillePunkt(p[0], p[1]), rad)) << p[0] << " " << p[1];
    }
    unsigned rad = 0;
    EXPECT_FALSE(tabell->Endre(KartLagskillePunkt(1, 1), rad = 2));  // no such row
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(tabell->GiAntall(), 2u);
    // The "not given" value is a number like any other.
    EXPECT_EQ(Add(1, kNotGiven), 1);
    // The search goes by offset alone: height 123 does not matter. The point is in row 2 since
    // offset 1 was added before it.
    EXPECT_EQ(tabell->Finn(KartLagskillePunkt(5, 123)), 2);
    EXPECT_EQ(tabell->Finn(KartLagskillePunkt(6, 0)), kNotFound);
}

// Calculations must not work with outdated results, so messages and the document's changed mark
// are not delayed. The two insertions reach the view as one event 5, the same as after clearing,
// when the guard ends.
TEST_F(LagskilleTabellTest, WhileThePauseLastsMessagesGoAtOnceAndViewsHearOnceAfter) {
    {
        PauseGuard pause(Meldingskanal::Instance());
        Add(1);
        Add(2);
        EXPECT_EQ(log.Take(), (Entries{"200 120.5 [-F, F]", "200 120.5 [1, F]"}));
        EXPECT_TRUE(dokument.IsDirty());
    }
    EXPECT_EQ(log.Take(), (Entries{"view 5:0"}));
    Add(3);
    EXPECT_EQ(log.Take(), (Entries{"200 120.5 [2, F]", "view 0:2"}));
}

// In contrast to a pause, the layer-boundary messages do not get through, and they are not sent
// later either. Three changes leave a single notification for the view.
TEST_F(LagskilleTabellTest, WhileStoppedMessagesAreDroppedAndViewsHearOnceAfter) {
    {
        StopGuard stop(Meldingskanal::Instance());
        Add(1);
        Add(2);
        unsigned rad = 0;
        tabell->Endre(KartLagskillePunkt(1, 5), rad);
        EXPECT_TRUE(log.Take().empty());
    }
    EXPECT_EQ(log.Take(), (Entries{"view 5:0"}));
}

TEST_F(LagskilleTabellTest, OffsetsOfTheRows) {
    Fill({-2.5, 0, 7});
    EXPECT_EQ(tabell->GiAvstand(0), -2.5);
    EXPECT_EQ(tabell->GiAvstand(2), 7);
    EXPECT_THROW(tabell->GiAvstand(3), std::out_of_range);
    EXPECT_EQ(tabell->GiLagskille(), &lagskille);
}

// A body is the number of points followed by one line with offset and height for each. Reading
// must finish and check the whole body before it replaces the old points, as the damage may come
// in the last one.
TEST_F(LagskilleTabellTest, BodiesAreReadAllOrNothing) {
    Fill({0, 5});
    const std::string before = BodyOf(*tabell);
    EXPECT_EQ(before, "2\n0 0\n5 0\n");
    const char* damaged[] = {
        "2\n1 1\n1 2\n",       // two points at one offset
        "2\n1 1\nnan 2\n",     // not a number
        "2\n1 1\n2 inf\n",     // not finite
        "3\n1 1\n2 2\n",       // fewer points than counted
        "2\n1 1\n2\n",         // a point cut short
        "x\n",                 // no count
    };
    // A damaged body may be reported by false or by an exception; both count as refused, and both
    // must leave the points and the log untouched.
    for (const char* body : damaged) {
        bool read = true;
        try {
            read = ReadBody(*tabell, body);
        } catch (const std::runtime_error&) {
            read = false;  // the stream's own error: the count does not fit the input
        }
        EXPECT_FALSE(read) << body;
        EXPECT_EQ(BodyOf(*tabell), before) << body;
        EXPECT_TRUE(log.Take().empty()) << body;
    }
    // A good body replaces the points: sorted again as they arrive.
    ASSERT_TRUE(ReadBody(*tabell, "3\n4 1\n-1 2\n2.5 3\n"));
    EXPECT_EQ(BodyOf(*tabell), "3\n-1 2\n2.5 3\n4 1\n");
}

// Depth 0 is the limit and is allowed. The rule holds for insertion, change and reading alike: in
// the last body the first point is valid, yet it is not kept, because the second has depth -1.
TEST_F(LagskilleTabellTest, DrillDepthTablesRefuseNegativeDepths) {
    BordybdeLagskilleTabell dybder(&lagskille, &dokument);
    auto p = std::make_unique<BordybdeLagskillePunkt>(1, -0.01);
    unsigned rad = 0;
    EXPECT_FALSE(dybder.Tilfoey(p, rad));
    p = std::make_unique<BordybdeLagskillePunkt>(1, 0);
    EXPECT_TRUE(dybder.Tilfoey(p, rad));
    EXPECT_FALSE(dybder.Endre(BordybdeLagskillePunkt(1, -2), rad));
    EXPECT_TRUE(dybder.Endre(BordybdeLagskillePunkt(2, 2), rad));
    EXPECT_FALSE(ReadBody(dybder, "2\n1 1\n2 -1\n"));
    EXPECT_EQ(BodyOf(dybder), "1\n2 2\n");
}

}  // namespace
