// The two-part point tables: the centre row, offsets and positions of the chained
// points, the centimetre check, views told first and then the change announced from
// the inner neighbour out to the open end (also while the channel is held), bodies
// of the current and the older form read all or nothing; and LesTall.

#include "core/persistent/Errors.h"
#include "ground/boundaries/LesTall.h"
#include "ground/boundaries/TodeltLagskilleTabell.h"
#include "tests/ground/boundaries/BoundaryTestSupport.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace boundarytest;
using Entries = std::vector<std::string>;
namespace tol = testsupport::tolerance;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The listener and the view write to one shared log, so a single Take shows both what was told and
// in which order: view entries come before the "200" message. In a message, 40 is the station
// given to the boundary, the brackets hold the stretch of offsets that changed, and -F or F marks
// an open end.
class TodeltTabellTest : public ChannelTest {
protected:
    TodeltTabellTest() : lagskille({}, 40), lytter(log), view(log, WaterstangLagskilleTabell::kHendelsesbase) {
        tabell = std::make_unique<WaterstangLagskilleTabell>(&lagskille, &dokument);
        tabell->AttachView(view);
    }
    // The table goes first, while the view attached to it and the boundary and document it was
    // given still exist.
    ~TodeltTabellTest() override { tabell.reset(); }

    // A refusal comes back as false instead of failing here, so a test can expect it.
    bool Add(unsigned rad, double avstand, double hoeyde = 0) {
        auto p = std::make_unique<WaterstangLagskillePunkt>(avstand, hoeyde);
        return tabell->Tilfoey(p, rad);
    }
    // Left points given outermost first, right points innermost first.
    void Fill(double senter, std::vector<double> venstre, std::vector<double> hoeyre) {
        // Needs a new table, where row 0 is the centre. Left points go in at rows 0, 1, ... and
        // push the centre outward, while right points are appended: {4, 2} and {3, 1} give 4, 2 |
        // centre | 3, 1. A failed ASSERT_TRUE leaves Fill but not the calling test.
        unsigned rad = 0;
        ASSERT_TRUE(tabell->Endre(WaterstangLagskillePunkt::Senter(senter), rad));
        for (std::size_t i = 0; i < venstre.size(); ++i) ASSERT_TRUE(Add(static_cast<unsigned>(i), venstre[i], 0.5));
        for (double a : hoeyre) ASSERT_TRUE(Add(tabell->GiAntall(), a, -0.25));
        // Drops what the filling announced, so a test sees just the entries of its own steps.
        log.Take();
    }

    // Members are built in this order and destroyed in reverse: the log must stand before the
    // listener and the view that take it, and the table comes last because it uses the boundary
    // and the document.
    platform::Document dokument;
    ProeveLagskille lagskille;
    Log log;
    Lytter lytter;
    LogView view;
    std::unique_ptr<WaterstangLagskilleTabell> tabell;
};

TEST_F(TodeltTabellTest, ANewTableHoldsTheCentreRowWithoutAHeight) {
    EXPECT_EQ(tabell->GiAntall(), 1u);
    EXPECT_EQ(tabell->GiSenterindeks(), 0);
    EXPECT_EQ(tabell->GiAntallHoeyre(), 0u);
    EXPECT_EQ(tabell->GiVenstre(0), nullptr);
    EXPECT_EQ(tabell->GiHoeyre(0), nullptr);
    // A height not given is held as the largest float value, widened to double, and must compare
    // exactly equal.
    EXPECT_EQ(tabell->GiSenterhoeyde(), 3.4028234663852886e38);
    EXPECT_EQ(tabell->Element(0), WaterstangLagskillePunkt(3.4028234663852886e38, 0));
    // A centre without a height gives an empty position, not a point at 3.4e38.
    EXPECT_FALSE(tabell->Position(0).has_value());
    EXPECT_EQ(tabell->GiLagskille(), &lagskille);
    EXPECT_FALSE(tabell->Slett(0));  // the centre row stays
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(TodeltTabellTest, InsertionsGrowASideAndAnnounceToItsOpenEnd) {
    // Inserting at the centre's own row puts the point on the left and moves the centre from 0 to
    // 1. Its inner neighbour is then the centre, at offset 0, so the stretch is [-F, 0].
    ASSERT_TRUE(Add(0, 2));  // innermost left
    EXPECT_EQ(tabell->GiSenterindeks(), 1);
    EXPECT_EQ(log.Take(), (Entries{"view 0:0", "200 40 [-F, 0]"}));
    ASSERT_TRUE(Add(2, 3));  // innermost right
    EXPECT_EQ(tabell->GiSenterindeks(), 1);
    EXPECT_EQ(log.Take(), (Entries{"view 0:2", "200 40 [0, F]"}));
    ASSERT_TRUE(Add(0, 4));  // a new outermost left: from the one inside it
    EXPECT_EQ(tabell->GiSenterindeks(), 2);
    EXPECT_EQ(log.Take(), (Entries{"view 0:0", "200 40 [-F, -2]"}));
    // The rows are 4, 2 | centre | 3, so row 4 is the end of the table. The point inside the new
    // one lies at offset 3, where the change starts.
    ASSERT_TRUE(Add(4, 1));  // a new outermost right
    EXPECT_EQ(log.Take(), (Entries{"view 0:4", "200 40 [3, F]"}));
    ASSERT_TRUE(Add(3, 0.5));  // a new innermost right: from the centre
    EXPECT_EQ(log.Take(), (Entries{"view 0:3", "200 40 [0, F]"}));
    // Six rows stand now, so row 6 would append and row 7 leaves a gap.
    EXPECT_FALSE(Add(7, 1));  // beyond the end
    EXPECT_TRUE(log.Take().empty());
    // Rows: 4, 2 | centre | 0.5, 3, 1.
    EXPECT_EQ(tabell->GiVenstre(0)->Avstand, 2);
    // Sides are counted outward from the centre, so on the left a higher index means a lower row:
    // index 1 is row 0. Past the outermost point the answer is a null pointer.
    EXPECT_EQ(tabell->GiVenstre(1)->Avstand, 4);
    EXPECT_EQ(tabell->GiVenstre(2), nullptr);
    EXPECT_EQ(tabell->GiAntallHoeyre(), 3u);
    EXPECT_EQ(tabell->GiHoeyre(2)->Avstand, 1);
    EXPECT_EQ(tabell->GiHoeyre(3), nullptr);
}

TEST_F(TodeltTabellTest, DeletionsAnnounceFromTheInnerNeighbour) {
    Fill(100, {4, 2}, {3, 1});  // rows 0, 1 | 2 | 3, 4
    // A deletion gives the view two entries, 1 and 2, before the message. Point 2 is left at
    // offset -2, and nothing inside it moves, so the stretch ends there.
    ASSERT_TRUE(tabell->Slett(0));
    EXPECT_EQ(tabell->GiSenterindeks(), 1);
    EXPECT_EQ(log.Take(), (Entries{"view 1:0", "view 2:0", "200 40 [-F, -2]"}));
    ASSERT_TRUE(tabell->Slett(3));  // the outermost right
    EXPECT_EQ(log.Take(), (Entries{"view 1:3", "view 2:3", "200 40 [3, F]"}));
    ASSERT_TRUE(tabell->Slett(2));  // the innermost right
    EXPECT_EQ(log.Take(), (Entries{"view 1:2", "view 2:2", "200 40 [0, F]"}));
    ASSERT_TRUE(tabell->Slett(0));  // the innermost left
    EXPECT_EQ(tabell->GiSenterindeks(), 0);
    EXPECT_EQ(log.Take(), (Entries{"view 1:0", "view 2:0", "200 40 [-F, 0]"}));
    EXPECT_FALSE(tabell->Slett(0));
}

TEST_F(TodeltTabellTest, ChangesKeepTheirRowAndAnnounceEverything) {
    Fill(100, {4}, {3});
    unsigned rad = 2;
    // A change announces the full width, even for an outermost point, unlike insertion and
    // deletion. The row stays 2 because the table keeps the order given and does not sort.
    ASSERT_TRUE(tabell->Endre(WaterstangLagskillePunkt(2.5, 1), rad));
    EXPECT_EQ(rad, 2u);
    EXPECT_EQ(log.Take(), (Entries{"view 3:2", "view 4:2>2", "200 40 [-F, F]"}));
    rad = 1;
    ASSERT_TRUE(tabell->Endre(WaterstangLagskillePunkt::Senter(-7.5), rad));  // any height
    EXPECT_EQ(log.Take(), (Entries{"view 3:1", "view 4:1>1", "200 40 [-F, F]"}));
    ASSERT_TRUE(tabell->Toem());
    EXPECT_EQ(log.Take(), (Entries{"view 5:0", "200 40 [-F, F]"}));
}

TEST_F(TodeltTabellTest, PointsOffTheCentreNeedACentimetreAndEveryValueMustBeFinite) {
    Fill(100, {4}, {3});
    unsigned rad = 2;
    EXPECT_FALSE(tabell->Endre(WaterstangLagskillePunkt(0.0099, 0), rad));
    EXPECT_FALSE(tabell->Endre(WaterstangLagskillePunkt(-3, 0), rad));
    // The limit itself is accepted: 0.01 passes where 0.0099 fails.
    EXPECT_TRUE(tabell->Endre(WaterstangLagskillePunkt(0.01, 0), rad));
    for (const auto& p : {WaterstangLagskillePunkt(kNaN, 0), WaterstangLagskillePunkt(1, kNaN),
                          WaterstangLagskillePunkt(kInf, 0), WaterstangLagskillePunkt(1, -kInf)}) {
        rad = 2;
        EXPECT_FALSE(tabell->Endre(p, rad));
        rad = 1;
        EXPECT_FALSE(tabell->Endre(p, rad));  // the centre row too
        auto ny = std::make_unique<WaterstangLagskillePunkt>(p);
        // Insertion refuses values that are not finite, though it lets short steps through.
        EXPECT_FALSE(tabell->Tilfoey(ny, rad = 0));
    }
    rad = 1;
    EXPECT_TRUE(tabell->Endre(WaterstangLagskillePunkt::Senter(0), rad));
    // The "not given" mark is a huge but finite number, so it passes the check that stops NaN and
    // infinity.
    EXPECT_TRUE(tabell->Endre(WaterstangLagskillePunkt::Senter(kNotGiven), rad));
    log.Take();
    // Insertion does not check the step; the dialogs do.
    EXPECT_TRUE(Add(0, 0.001));
}

// A refused point names its first value as its row takes it: the centre row's as the
// centre-line height, another row's as the length out from the point before; a point
// added is never the centre row.
TEST_F(TodeltTabellTest, ARefusedPointNamesItsFirstValueAsItsRowTakesIt) {
    Fill(100, {4}, {3});
    SkraamaalLagskilleTabell skraa(&lagskille, &dokument);
    auto p = std::make_unique<SkraamaalLagskillePunkt>(5, 0.75);
    unsigned rad = 1;
    ASSERT_TRUE(skraa.Tilfoey(p, rad));
    ASSERT_EQ(skraa.GiSenterindeks(), 0);
    const std::string ikkeTall = " kan ikke brukes, fordi et av tallene er ikke et tall";
    // \xE5 and \xF8 are single Latin-1 bytes. A hex escape takes in every hex digit after it, so a
    // text with a letter from a to f right behind one must be split into two literals.
    const std::string kortSteg =
        " kan ikke brukes, fordi et punkt utenfor senterlinja m\xE5 ligge minst 0.01 fra punktet innenfor";
    // The last argument tells a change of the row (true) from an insertion (false). Row 1 of the
    // rod table is the centre, yet with false the same values are worded as a distance and a
    // height difference.
    const struct {
        const char* hva;
        std::string avvisning;
        std::string ord;
    } tilfeller[] = {
        {"a rod's centre row", tabell->Avvisning(WaterstangLagskillePunkt(20000, kNaN), 1, true),
         "waterstangpunktet i senterlinja med h\xF8yden 20000" + ikkeTall},
        {"a rod's point row", tabell->Avvisning(WaterstangLagskillePunkt(0.005, 0.5), 2, true),
         "waterstangpunktet med avstanden 0.005 og h\xF8ydeforskjellen 0.5" + kortSteg},
        {"a rod's point added", tabell->Avvisning(WaterstangLagskillePunkt(20000, kNaN), 1, false),
         "waterstangpunktet med avstanden 20000 og h\xF8ydeforskjellen nan" + ikkeTall},
        {"a slope's centre row", skraa.Avvisning(SkraamaalLagskillePunkt(20000, kNaN), 0, true),
         "skr\xE5m\xE5lpunktet i senterlinja med h\xF8yden 20000" + ikkeTall},
        {"a slope's point row", skraa.Avvisning(SkraamaalLagskillePunkt(0.005, 0.75), 1, true),
         "skr\xE5m\xE5lpunktet med skr\xE5m\xE5let 0.005 og stigningen 0.75" + kortSteg},
    };
    for (const auto& t : tilfeller) EXPECT_EQ(t.avvisning, t.ord) << t.hva;
}

TEST_F(TodeltTabellTest, SlopeMeasurementsCheckTheSlopeLength) {
    SkraamaalLagskilleTabell skraa(&lagskille, &dokument);
    auto p = std::make_unique<SkraamaalLagskillePunkt>(5, 0.75);
    unsigned rad = 1;
    ASSERT_TRUE(skraa.Tilfoey(p, rad));
    EXPECT_FALSE(skraa.Endre(SkraamaalLagskillePunkt(0.005, 0.75), rad));
    // Slope -4 leaves a horizontal part of 0.01 / sqrt(17), about 0.0024. It still passes, so the
    // centimetre applies to the length along the slope.
    EXPECT_TRUE(skraa.Endre(SkraamaalLagskillePunkt(0.01, -4), rad));
    EXPECT_EQ(SkraamaalLagskilleTabell::kHendelsesbase, 180);
    EXPECT_EQ(WaterstangLagskilleTabell::kHendelsesbase, 170);
}

TEST_F(TodeltTabellTest, OffsetsAndPositionsChainOutFromTheCentre) {
    Fill(100, {4, 2}, {3, 1});  // rises: left 0.5 each, right -0.25 each
    // Each step adds to the one inside it: left 2 then 4 gives -2 and -6, right 3 then 1 gives 3
    // and 4. Heights add up the same way, 100 + 0.5 + 0.5 = 101 at the far left. These values are
    // exact in binary, so plain equality holds.
    const double offsets[] = {-6, -2, 0, 3, 4};
    const double heights[] = {101, 100.5, 100, 99.75, 99.5};
    for (unsigned k = 0; k < 5; ++k) {
        EXPECT_EQ(tabell->GiAvstand(k), offsets[k]) << k;
        const auto p = tabell->Position(k);
        ASSERT_TRUE(p.has_value()) << k;
        EXPECT_EQ(p->x, offsets[k]) << k;
        EXPECT_EQ(p->y, heights[k]) << k;
    }
    EXPECT_EQ(tabell->GiSenterhoeyde(), 100);
    EXPECT_THROW(tabell->GiAvstand(5), std::out_of_range);
    // Without a centre-line height a row has no position (not 3.4e38 plus the rises).
    unsigned rad = 2;
    ASSERT_TRUE(tabell->Endre(WaterstangLagskillePunkt::Senter(kNotGiven), rad));
    EXPECT_FALSE(tabell->Position(0).has_value());
    EXPECT_FALSE(tabell->Position(2).has_value());
    // Offsets do not depend on the centre height.
    EXPECT_EQ(tabell->GiAvstand(0), -6);
}

TEST_F(TodeltTabellTest, SlopeStepsAreTheHorizontalPartOfTheSlopeLength) {
    SkraamaalLagskilleTabell skraa(&lagskille, &dokument);
    auto p = std::make_unique<SkraamaalLagskillePunkt>(5, 0.75);
    unsigned rad = 1;
    ASSERT_TRUE(skraa.Tilfoey(p, rad));
    p = std::make_unique<SkraamaalLagskillePunkt>(2, -1);
    rad = 2;
    ASSERT_TRUE(skraa.Tilfoey(p, rad));
    // The horizontal part is length / sqrt(1 + slope²): 5 / 1.25 = 4, and 2 / sqrt(2) = sqrt(2)
    // for the next point.
    EXPECT_NEAR(skraa.GiAvstand(1), 4, tol::kExact);
    EXPECT_NEAR(skraa.GiAvstand(2), 4 + std::sqrt(2.0), tol::kExact);
    rad = 0;
    ASSERT_TRUE(skraa.Endre(SkraamaalLagskillePunkt::Senter(100), rad));
    // 100 + 4 · 0.75 = 103, then down sqrt(2) at slope -1.
    EXPECT_NEAR(skraa.Position(2)->y, 103 - std::sqrt(2.0), tol::kExact);
}

TEST_F(TodeltTabellTest, FinnFindsTheFirstRowWithBothValuesEqual) {
    // Rows 2 and 3 are equal, so the search must stop at 2. Row 0 has the same distance but
    // another height difference.
    Fill(100, {4}, {4, 4});
    EXPECT_EQ(tabell->Finn(WaterstangLagskillePunkt(4, -0.25)), 2);
    EXPECT_EQ(tabell->Finn(WaterstangLagskillePunkt(4, 0.5)), 0);
    EXPECT_EQ(tabell->Finn(WaterstangLagskillePunkt(4, 0)), kNotFound);
}

TEST_F(TodeltTabellTest, ViewsAreToldAtOnceEvenWhileTheChannelIsHeld) {
    {
        PauseGuard pause(Meldingskanal::Instance());
        ASSERT_TRUE(Add(1, 2));
        EXPECT_EQ(log.Take(), (Entries{"view 0:1", "200 40 [0, F]"}));
    }
    // The pause delivers nothing a second time when it ends.
    EXPECT_TRUE(log.Take().empty());
    {
        StopGuard stop(Meldingskanal::Instance());
        ASSERT_TRUE(Add(0, 2));
        EXPECT_EQ(log.Take(), (Entries{"view 0:0"}));  // the message is dropped
    }
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(TodeltTabellTest, BodiesKeepRowsAndCentre) {
    Fill(100, {4, 2}, {3});
    // The count comes first, then the rows from left to right, then the centre's row number.
    const std::string body = BodyOf(*tabell);
    EXPECT_EQ(body, "4\n4 0.5\n2 0.5\n100 0\n3 -0.25\n2\n");
    WaterstangLagskilleTabell annen(&lagskille, &dokument);
    ASSERT_TRUE(ReadBody(annen, body));
    EXPECT_EQ(annen.GiSenterindeks(), 2);
    EXPECT_EQ(BodyOf(annen), body);
}

TEST_F(TodeltTabellTest, DamagedBodiesChangeNothingAndTellNoOne) {
    Fill(100, {4}, {3});
    const std::string before = BodyOf(*tabell);
    log.Take();
    const char* damaged[] = {
        "0\n0\n",                           // no elements, so no centre
        "2\n1 0\n2 0\n2\n",                 // centre beyond the last row
        "2\n1 0\n2 0\n-1\n",                // negative centre
        "2\n1 0\nnan 0\n0\n",               // not a number
        "2\n1 0\n2 0\n",                    // no centre row
        "3\n1 0\n2 0\n",                    // fewer than counted
    };
    for (const char* body : damaged) {
        // A refusal may come as false or as an exception, and both count.
        bool read = true;
        try {
            read = ReadBody(*tabell, body);
        } catch (const std::runtime_error&) {
            read = false;
        }
        EXPECT_FALSE(read) << body;
        EXPECT_EQ(BodyOf(*tabell), before) << body;
        EXPECT_EQ(tabell->GiSenterindeks(), 1) << body;
        EXPECT_TRUE(log.Take().empty()) << body;
    }
}

TEST_F(TodeltTabellTest, TheOlderBodyIsAnObjectWithTheCentreBeforeTheElements) {
    const std::string old = "WATB 1\n4\n2\n4 0.5\n2 0.5\n100 0\n3 -0.25\n";
    std::istringstream text(old);
    PSL::TIStream_PSL in(text);
    ASSERT_TRUE(tabell->LesGammelForm(in, "WATB"));
    EXPECT_EQ(tabell->GiSenterindeks(), 2);
    EXPECT_EQ(BodyOf(*tabell), "4\n4 0.5\n2 0.5\n100 0\n3 -0.25\n2\n");
    const auto read = [&](const std::string& psl) {
        std::istringstream t(psl);
        PSL::TIStream_PSL s(t);
        return tabell->LesGammelForm(s, "WATB");
    };
    // A wrong class or version throws, while a bad count or centre row returns false.
    EXPECT_THROW(read("SKTB 1\n1\n0\n100 0\n"), Persistent::XType);
    EXPECT_THROW(read("WATB 2\n1\n0\n100 0\n"), Persistent::XVersion);
    EXPECT_FALSE(read("WATB 1\n0\n0\n"));
    EXPECT_FALSE(read("WATB 1\n2\n5\n1 0\n100 0\n"));
    // The four refused reads leave the table from the first read in place.
    EXPECT_EQ(tabell->GiSenterindeks(), 2);
    EXPECT_EQ(tabell->GiAntall(), 4u);
}

// --- LesTall ----------------------------------------------------------------------

TEST(LesTall, ReadsTypedNumbers) {
    const struct {
        const char* tekst;
        int desimaler;
        double verdi;
    } cases[] = {
        {"12,5", 2, 12.5}, {" 3.456 ", 2, 3.46}, {"-0,5", 3, -0.5}, {".5", 1, 0.5},
        {"5.", 0, 5},      {"+7", 0, 7},         {"1e3", 2, 1000},  {"1,005", 2, 1.01},
    };
    // Comma and point both work as decimal mark. The double nearest 1.005 lies just below it, and
    // times 100 it gives 100.49999999999999, so plain scaling and rounding would give 1 instead of
    // 1.01.
    for (const auto& c : cases) {
        const std::optional<double> v = LesTall(c.tekst, c.desimaler);
        ASSERT_TRUE(v.has_value()) << c.tekst;
        EXPECT_EQ(*v, c.verdi) << c.tekst;
    }
    // Blank text is no number but no error either: the result is empty and nothing is thrown.
    EXPECT_FALSE(LesTall("", 2).has_value());
    EXPECT_FALSE(LesTall(" \t ", 2).has_value());
}

TEST(LesTall, RefusesTextThatIsNotANumber) {
    // "1e999" is well formed but too large for a double. "nan" and "inf" are refused too, though
    // the C library's strtod would take them.
    for (const char* tekst : {"abc", "12abc", "1,2,3", "--1", "e5", "1e", ".", "1e999", "nan", "inf", "1 2"}) {
        try {
            LesTall(tekst, 2);
            ADD_FAILURE() << tekst << " was read";
        } catch (const XIkkeTall& e) {
            EXPECT_EQ(std::string(e.what()), "\"" + std::string(tekst) + "\" er ikke et tall");
        }
    }
}

}  // namespace
