// Layer boundaries: the guarded queries, following a moved cross-section, dropping a
// neighbour that goes away; and the measured boundary base: infinite to both sides,
// the table-view seam, clamping to and meeting the boundary above.

#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "core/registration/ClassTags.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "ground/boundaries/LeseDokument.h"
#include "platform/Document.h"
#include "tests/ground/boundaries/BoundaryTestSupport.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Punkt = Skillelinje::Punkt;
using boundarytest::ProeveLagskille;
namespace tol = testsupport::tolerance;

// A component that sends messages and records what it hears.
class Lytter : public Komponent {
public:
    // Both flags are passed on to Komponent. The tests rely on the result being able to send
    // messages as well as hear them.
    Lytter() : Komponent(true, true) {}
    ~Lytter() override { Avregistrer(); }
    bool BehandleMelding(const Melding& melding) override {
        // Only the code is kept, so the tests compare the sequence of message codes and not what
        // the messages carry.
        koder.push_back(melding.code);
        return false;
    }
    std::vector<int> koder;
};

// The message channel is one shared instance, so it is reset on both sides of each test. What one
// test leaves in it would otherwise reach the next.
class LagskilleTest : public ::testing::Test {
protected:
    void SetUp() override { MeldingskanalImp::Instans().ResetForTests(); }
    void TearDown() override { MeldingskanalImp::Instans().ResetForTests(); }
};

TEST_F(LagskilleTest, GuardedQueriesRefuseWithoutPoints) {
    Lagskille lagskille(0, 100, true, false);
    // Runs one query and expects XOK with the query's qualified name in front of the fixed text.
    // FAIL returns from the lambda only, so the queries after a failed one are still tried.
    // Another type of exception escapes and fails the whole test.
    const auto expectRefused = [](auto query, const std::string& name) {
        try {
            query();
            FAIL() << name << " answered";
        } catch (const Beregning::XOK& e) {
            EXPECT_EQ(std::string(e.what()), name + ": Tjenesten er ikke tilgjengelig (!ok)");
        }
    };
    expectRefused([&] { lagskille.GiHoeyde(0); }, "Lagskille::GiHoeyde");
    expectRefused([&] { lagskille.GiUtstrekningY(0, 1); }, "Lagskille::GiUtstrekningY");
    expectRefused([&] { lagskille.GiMinX(); }, "Lagskille::GiMinX");
    expectRefused([&] { lagskille.GiMaxX(); }, "Lagskille::GiMaxX");
    expectRefused([&] { lagskille.GiSkjaeringspunkt(tkl::geometry::Line()); }, "Lagskille::GiSkjaeringspunkt");
    EXPECT_TRUE(lagskille.GiPunkter().empty());  // not guarded
}

TEST_F(LagskilleTest, GuardedQueriesAnswerAsThePolyline) {
    // The first argument comes back from GiFlate as 2. The third and fourth are both false here,
    // unlike in the other tests of this class.
    Lagskille lagskille(2, 100, false, false);
    // Inserted from the right: a point goes before those at its offset.
    lagskille.TilfoeyPunkt(Punkt(10, 5));
    // After the three insertions the order is (0, 0), (0, 5), (10, 5): each new point at offset 0
    // lands before the one already there. The height at 0 is therefore that of the second point,
    // 5.
    lagskille.TilfoeyPunkt(Punkt(0, 5));
    lagskille.TilfoeyPunkt(Punkt(0, 0));
    EXPECT_EQ(lagskille.GiHoeyde(0), 5);  // the walk stops at the second point
    EXPECT_EQ(lagskille.GiHoeyde(5), 5);
    EXPECT_EQ(lagskille.GiMinX(), 0);
    EXPECT_EQ(lagskille.GiMaxX(), 10);
    // The asked range -1 to 20 reaches past both ends, so only the stored points count: heights 0,
    // 5 and 5 give (0, 5).
    EXPECT_EQ(lagskille.GiUtstrekningY(-1, 20), std::make_pair(0.0, 5.0));
    // A vertical step met while interpolating is the geometry's error, not a refusal.
    EXPECT_THROW(lagskille.GiHoeyde(-3), tkl::geometry::Line::XVertical);
    EXPECT_EQ(lagskille.GiFlate(), 2);
}

TEST_F(LagskilleTest, FollowsItsCrossSectionToANewStation) {
    Lytter sender;
    // One move of a cross-section from `fra` to `til`, the station the boundary should have
    // `after` it, and whether its result should be lost.
    struct Case {
        double fra;
        double til;
        double after;
        bool affected;
    };
    // The boundary stands at 100. Moving 100 to 120 takes it along; 100 to 100 changes nothing and
    // keeps the result; 90 to 120 concerns another station, so the boundary stays where it is and
    // stays calculated.
    for (const Case c : {Case{100, 120, 120, true}, Case{100, 100, 100, false}, Case{90, 120, 100, false}}) {
        ProeveLagskille lagskille({{0, 1}});
        // Calculated first, since a boundary that was never calculated would pass the invalidation
        // check without having reacted to the message.
        ASSERT_TRUE(lagskille.Beregn());
        TverrprofilEndring endring(c.fra, c.til, nullptr);
        sender.Send(endring);
        EXPECT_EQ(lagskille.GiProfilnummer(), c.after) << c.fra << " -> " << c.til;
        EXPECT_EQ(lagskille.IsCalculated(), !c.affected) << c.fra << " -> " << c.til;
    }
}

TEST_F(LagskilleTest, ANeighbourGoingAwayIsDroppedAndInvalidates) {
    Lagskille lagskille(0, 100, true, false);
    lagskille.TilfoeyPunkt(Punkt(0, 0));
    {
        // Both neighbours live in the inner block and are destroyed at its end, while the boundary
        // that points to them lives on.
        Lagskille under(1, 100, true, false);
        Lagskille over(2, 100, true, false);
        lagskille.SettUnderliggende(&under);
        lagskille.SettOverliggende(&over);
        // Calculated after the links are set, because setting a neighbour itself clears the
        // result. What clears it later can then only be the neighbours going away.
        ASSERT_TRUE(lagskille.Beregn());
        EXPECT_EQ(lagskille.GiOverliggende(), &over);
    }
    // Pointers kept here would refer to destroyed objects, so both links must be null and the
    // result that was built with them must be gone.
    EXPECT_EQ(lagskille.GiUnderliggende(), nullptr);
    EXPECT_EQ(lagskille.GiOverliggende(), nullptr);
    EXPECT_FALSE(lagskille.IsCalculated());
}

TEST_F(LagskilleTest, SettersInvalidateAndSendNothing) {
    Lytter lytter;
    Lagskille lagskille(0, 100, true, false);
    Lagskille annen(0, 100, true, false);
    lagskille.TilfoeyPunkt(Punkt(0, 0));
    // The unary plus turns each captureless lambda into a plain function pointer, which gives the
    // three a common type for the list.
    for (auto set : {+[](Lagskille& l, Lagskille* a) { l.SettOverliggende(a); },
                     +[](Lagskille& l, Lagskille* a) { l.SettUnderliggende(a); },
                     +[](Lagskille& l, Lagskille*) { l.SettProfilnummer(120); }}) {
        // Calculated again in every round, so that each setter has to clear the result on its own.
        ASSERT_TRUE(lagskille.Beregn());
        set(lagskille, &annen);
        EXPECT_FALSE(lagskille.IsCalculated());
    }
    EXPECT_EQ(lagskille.GiProfilnummer(), 120);
    // Checked while both boundaries still live: their destruction sends a message, which would end
    // up in this list.
    EXPECT_TRUE(lytter.koder.empty());
    // `annen` is declared after `lagskille` and so is destroyed first. The links to it are cleared
    // while it still exists.
    lagskille.SettOverliggende(nullptr);
    lagskille.SettUnderliggende(nullptr);
}

TEST_F(LagskilleTest, DestructionAnnouncesTheBoundaryGoingAway) {
    Lytter lytter;
    { Lagskille lagskille(0, 100, true, false); }
    // Exactly one message is expected, so construction must be silent too.
    EXPECT_EQ(lytter.koder, std::vector<int>{kComponentGoingAway});
}

TEST_F(LagskilleTest, MeasuredBoundaryIsInfiniteAndKeepsItsNeighbours) {
    ProeveLagskille lagskille({{-5, 1}, {5, 2}});
    // The ends are the fixed limits of an infinite line and not the measured offsets -5 and 5.
    EXPECT_EQ(lagskille.GiMinX(), -3.4028234663852886e38);
    EXPECT_EQ(lagskille.GiMaxX(), 3.4028234663852886e38);
    // The last segment is extended beyond its end: slope (2 - 1) / 10 = 0.1, so the height at 15
    // is 2 + 0.1 * 10 = 3.
    EXPECT_NEAR(lagskille.GiHoeyde(15), 3, tol::kExact);
    // The base writes and reports nothing and has no table.
    EXPECT_FALSE(lagskille.HarPunkter());
    EXPECT_EQ(lagskille.GiDokument(), nullptr);
    EXPECT_FALSE(lagskille.ErEnkeltverdi());
    EXPECT_EQ(lagskille.GiRegistrertePunkter(), nullptr);
    // The cross-section relinks its boundaries; one going away is not dropped here.
    ProeveLagskille over({{0, 9}});
    lagskille.SettOverliggende(&over);
    ASSERT_TRUE(lagskille.Beregn());
    // Called directly, as if `over` had gone away. Unlike a plain Lagskille, the measured one
    // answers false and keeps both its link and its result.
    EXPECT_FALSE(lagskille.KomponentFjernet(&over));
    EXPECT_EQ(lagskille.GiOverliggende(), &over);
    EXPECT_TRUE(lagskille.IsCalculated());
}

TEST_F(LagskilleTest, TableViewsComeFromTheMakerOfTheKind) {
    ProeveLagskille lagskille({{0, 1}});
    EXPECT_EQ(lagskille.LagTabellView(), nullptr);
    struct View : platform::View {
        bool Notify(int, platform::NotifyItem) override { return true; }
    };
    KorrigertLagskille* asked = nullptr;
    // The maker is registered for the class tag and not for one object, so it stays in place after
    // this boundary is gone. It is handed the boundary that asks for a view, which `asked`
    // verifies.
    KorrigertLagskille::SetTableViewMaker(ProeveLagskille::StaticTag(), [&](KorrigertLagskille& l) {
        asked = &l;
        return std::make_unique<View>();
    });
    EXPECT_NE(lagskille.LagTabellView(), nullptr);
    EXPECT_EQ(asked, &lagskille);
    // A null maker takes the registration away. Left in place, the lambda would hold a reference
    // to the local `asked` after the test has ended.
    KorrigertLagskille::SetTableViewMaker(ProeveLagskille::StaticTag(), nullptr);
    EXPECT_EQ(lagskille.LagTabellView(), nullptr);
}

std::vector<Punkt> Etter(KorrigertLagskille& l) { return l.GiPunkter(); }

TEST_F(LagskilleTest, ClampsToTheBoundaryAbove) {
    ProeveLagskille lagskille({{0, 5}, {10, 5}});
    ProeveLagskille over({{-5, 10}, {0, 4}, {5, 3}, {10, 8}});
    EXPECT_FALSE(lagskille.JusterMotOverliggende());  // none above
    lagskille.SettOverliggende(&over);
    ASSERT_TRUE(lagskille.Beregn());
    ASSERT_TRUE(lagskille.JusterMotOverliggende());
    // At each offset the lower height wins: min(5, 4) at 0, 3 at 5 and min(5, 8) at 10. The point
    // at -5 lies outside the boundary's own offsets and is left out. The lines also cross at
    // offset 7, which gets no point of its own.
    const std::vector<Punkt> expected{{0, 4}, {5, 3}, {10, 5}};
    EXPECT_EQ(Etter(lagskille), expected);
    // One above that cannot be calculated: nothing changes.
    ProeveLagskille tom;
    lagskille.SettOverliggende(&tom);
    // Recalculation starts from the measured points again, so the heights are back at 5 and the
    // earlier clamping does not linger.
    ASSERT_TRUE(lagskille.Beregn());
    EXPECT_FALSE(lagskille.JusterMotOverliggende());
    EXPECT_EQ(Etter(lagskille), (std::vector<Punkt>{{0, 5}, {10, 5}}));
}

TEST_F(LagskilleTest, ClampingKeepsAVerticalStepOfTheBoundaryAbove) {
    ProeveLagskille lagskille({{0, 5}, {10, 5}});
    ProeveLagskille over({{0, 6}, {4, 1}, {4, 2}, {10, 6}});
    lagskille.SettOverliggende(&over);
    ASSERT_TRUE(lagskille.JusterMotOverliggende());
    // Both points at offset 4 lie below 5 and are kept in their order, 1 before 2. At the ends the
    // line above is at 6, so the boundary keeps its own 5.
    EXPECT_EQ(Etter(lagskille), (std::vector<Punkt>{{0, 5}, {4, 1}, {4, 2}, {10, 5}}));
}

TEST_F(LagskilleTest, ExtendsAnEndToTheBoundaryAbove) {
    ProeveLagskille over({{-30, 10}, {0, 10}, {30, 10}, {40, 30}});
    {
        ProeveLagskille lagskille({{0, 0}, {10, 5}});
        lagskille.SettOverliggende(&over);
        ASSERT_TRUE(lagskille.ForlengTilOverliggende(1));
        // The last segment rises 0.5 per metre, so from (10, 5) it reaches height 10 at offset 20.
        // From there the boundary follows the one above through its remaining points, (30, 10) and
        // (40, 30).
        EXPECT_EQ(Etter(lagskille), (std::vector<Punkt>{{0, 0}, {10, 5}, {20, 10}, {30, 10}, {40, 30}}));
        // The first end slopes down and away: it never meets the boundary above.
        lagskille.SettResultat(false);
        ASSERT_TRUE(lagskille.Beregn());
        EXPECT_FALSE(lagskille.ForlengTilOverliggende(0));
        EXPECT_EQ(Etter(lagskille), (std::vector<Punkt>{{0, 0}, {10, 5}}));
        // 0 names the first end and 1 the last; another number is refused.
        EXPECT_FALSE(lagskille.ForlengTilOverliggende(2));
    }
    {
        ProeveLagskille lagskille({{0, 0}, {10, -5}});
        lagskille.SettOverliggende(&over);
        ASSERT_TRUE(lagskille.ForlengTilOverliggende(0));
        // Going left from (0, 0) the line rises 0.5 per metre and meets height 10 at -20. The
        // remaining point above, (-30, 10), goes in front, so the offsets stay ascending.
        EXPECT_EQ(Etter(lagskille), (std::vector<Punkt>{{-30, 10}, {-20, 10}, {0, 0}, {10, -5}}));
    }
    {
        // A single point goes out horizontally.
        ProeveLagskille lagskille({{0, 10}});
        ProeveLagskille skraa({{0, 12}, {10, 8}});
        lagskille.SettOverliggende(&skraa);
        ASSERT_TRUE(lagskille.ForlengTilOverliggende(1));
        // The line above falls 0.4 per metre from 12 and is down at 10 at offset 5, where the
        // horizontal extension meets it.
        EXPECT_EQ(Etter(lagskille), (std::vector<Punkt>{{0, 10}, {5, 10}, {10, 8}}));
    }
}

TEST(ReadingDocument, IsSetForAScopeAndRestoredOnEveryWayOut) {
    platform::Document a;
    platform::Document b;
    ASSERT_EQ(CurrentReadingDocument(), nullptr);
    {
        ReadingDocumentScope outer(&a);
        EXPECT_EQ(CurrentReadingDocument(), &a);
        try {
            ReadingDocumentScope inner(&b);
            EXPECT_EQ(CurrentReadingDocument(), &b);
            // Leaves the inner scope by an exception, so only the destructor of the scope can put
            // `a` back.
            throw std::runtime_error("Lesefeil");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(CurrentReadingDocument(), &a);
    }
    EXPECT_EQ(CurrentReadingDocument(), nullptr);
}

}  // namespace
