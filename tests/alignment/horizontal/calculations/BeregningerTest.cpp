// The alignment calculations: data control, the arc between two straights,
// re-stationing, coordinates from lengths and the build from the old
// station-to-radius table. The calculations that change elements are all or nothing.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "tests/alignment/horizontal/support/AlignmentTestSupport.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <typeinfo>

using namespace testsupport::tolerance;

using namespace aligntest;

namespace {

constexpr double kPi = 3.14159265358979323846;

// typeid compares the exact dynamic type, so an object of a class derived from Rettlinje would not
// count as a straight here.
bool IsStraight(const hkurv::Element& e) { return typeid(e) == typeid(hkurv::Rettlinje); }
bool IsArc(const hkurv::Element& e) { return typeid(e) == typeid(hkurv::Sirkelbue); }

// Turns the outcome of a call into text that can be compared. A call that does not throw gives
// "(no error)", so a missing exception shows up as a readable mismatch. Something thrown that is
// not a std::exception passes through to the test framework.
std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

// --- data control ------------------------------------------------------------

TEST(Datakontroll, EmptyAlignment) {
    Horisontalkurvatur h;
    EXPECT_THROW(h.Datakontroll(false), Horisontalkurvatur::XTom);
    EXPECT_EQ(MessageOf([&] { h.Datakontroll(true); }), "Ingen element");
}

TEST(Datakontroll, LengthToleranceOfAStraight) {
    struct Case {
        double to;
        bool passes;
    };
    // The straight is 100 long, so each case is a deviation of the station length: 6 mm passes and
    // 8 mm fails, with both signs, since the stations may be too long or too short.
    for (const Case c : {Case{100.006, true}, {100.008, false}, {99.994, true}, {99.992, false}}) {
        Horisontalkurvatur h;
        Add(h, Straight({0, 0}, {100, 0}, 0, c.to));
        if (c.passes) {
            EXPECT_NO_THROW(h.Datakontroll(true)) << c.to;
        } else {
            EXPECT_THROW(h.Datakontroll(false), hkurv::XLengde) << c.to;
        }
    }
}

// An element of 1 mm (its ends 0.00099999999998 apart at 1000 m), or less, has ends
// the program cannot tell apart: the control
// says it is too short, not that its length does not match. One just longer passes.
TEST(Datakontroll, AnElementOfAMillimetreIsTooShort) {
    // The stations of the second straight are set to its geometric length, so the length
    // comparison has nothing to report and the shortness alone must cause the failure.
    for (const double lengde : {0.001, 0.0009, 0.0}) {
        SCOPED_TRACE(lengde);
        Horisontalkurvatur h;
        Add(h, Straight({0, 0}, {1000, 0}, 0, 1000));
        Add(h, Straight({1000, 0}, {1000 + lengde, 0}, 1000, 1000 + lengde));
        try {
            h.Datakontroll(true);
            ADD_FAILURE() << "passed";
        } catch (const hkurv::XForKort& e) {
            EXPECT_STREQ(e.what(), "Elementet er for kort");
            // The start point identifies the offending element: (1000, 0) is where the short
            // second straight begins, while the first begins at (0, 0).
            EXPECT_TRUE(Near(e.startPoint(), {1000, 0}, 0));
        }
    }
    Horisontalkurvatur h;
    Add(h, Straight({0, 0}, {1000, 0}, 0, 1000));
    Add(h, Straight({1000, 0}, {1000.0011, 0}, 1000, 1000.0011));
    EXPECT_NO_THROW(h.Datakontroll(true));
}

TEST(Datakontroll, LengthsBeforeJointsBeforeDirections) {
    // A right angle: joints pass, the direction test names the first of the pair.
    Horisontalkurvatur h;
    Add(h, Straight({0, 0}, {100, 0}, 0, 100));
    Add(h, Straight({100, 0}, {100, 100}, 100, 200));
    // With false the control stops before directions, so the right angle is accepted; with true
    // the same alignment fails.
    EXPECT_NO_THROW(h.Datakontroll(false));
    try {
        h.Datakontroll(true);
        ADD_FAILURE() << "no direction break found";
    } catch (const hkurv::XRetning& e) {
        // The exception carries the start of the first straight of the pair, not the corner. The
        // corner has to be read from Knekkpunkt.
        EXPECT_TRUE(Near(e.startPoint(), {0, 0}, 0));
        // Its words name the corner, where the two meet.
        EXPECT_TRUE(Near(e.Knekkpunkt(), {100, 0}, 0));
        EXPECT_STREQ(e.what(), "Retningsknekk");
    }
    // A gap of 0.002 is a broken joint, reported for the first element.
    Horisontalkurvatur gap;
    Add(gap, Straight({0, 0}, {100, 0}, 0, 100));
    // The stations run 99.998, exactly the distance from 100.002 to 200, so the length test passes
    // and the 2 mm gap is left as the one error.
    Add(gap, Straight({100.002, 0}, {200, 0}, 100, 199.998));
    EXPECT_THROW(gap.Datakontroll(false), hkurv::XSammenheng);
    // A wrong length further on is found before the gap.
    Add(gap, Straight({200, 0}, {300, 0}, 200, 350));
    try {
        gap.Datakontroll(false);
        ADD_FAILURE();
    } catch (const hkurv::XLengde& e) {
        // The third straight is 100 long but has stations for 150. The gap between the first two
        // is still there, so getting (200, 0) shows that lengths are tested along the whole
        // alignment before any joint is.
        EXPECT_TRUE(Near(e.startPoint(), {200, 0}, 0));
    }
}

TEST(Datakontroll, ClothoidInTheDirectionTest) {
    Horisontalkurvatur h;
    Add(h, Straight({0, 0}, {100, 0}, 0, 100));
    // The chord from (100, 0) to (150, 1) is about 50.01, in line with the stations, and the joint
    // meets exactly. What remains to fail is the direction test, which refuses a clothoid.
    Add(h, Clothoid({100, 0}, {150, 1}, 100, 150.01, 0, 300, 150));
    EXPECT_NO_THROW(h.Datakontroll(false));
    EXPECT_THROW(h.Datakontroll(true), hkurv::XKlotoide);
}

// --- arc between two straights ------------------------------------------------

void Corner(Horisontalkurvatur& h) {
    // A left-hand right angle at (100, 0) with 100 m on each side. At 90 degrees the tangent
    // length equals the radius, since tan 45 is 1, so a fitted arc needs a radius below 100.
    Add(h, Straight({0, 0}, {100, 0}, 0, 100));
    Add(h, Straight({100, 0}, {100, 100}, 100, 200));
}

TEST(BeregnSirkelbue, ReferenceCornerWithRadius50) {
    Horisontalkurvatur h;
    Corner(h);
    RecordingView view;
    Listener listener;
    h.AttachView(view);
    // The index names the second element of the pair: 1 fits the arc between elements 0 and 1, and
    // the new arc then takes index 1.
    h.BeregnSirkelbue(1, 50);
    // Two straights are cut and an arc is inserted, yet the view and the listener get one notice
    // each. A notice per changed element would break these two expectations.
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"5:0"}));
    EXPECT_EQ(listener.heard.size(), 1u);
    ASSERT_EQ(h.GiAntall(), 3u);
    const auto& l1 = h.Element(0);
    const auto& arc = h.Element(1);
    const auto& l2 = h.Element(2);
    ASSERT_TRUE(IsStraight(l1) && IsArc(arc) && IsStraight(l2));
    // Radius 50 gives the tangent length 50, so the first straight ends 50 before the corner, at
    // (50, 0), and the second begins 50 after it, at (100, 50).
    EXPECT_TRUE(Near(l1.endPoint(), {50, 0}, kTight));
    EXPECT_NEAR(l1.fromStation(), 0, kTight);
    EXPECT_NEAR(l1.toStation(), 50, kTight);
    EXPECT_TRUE(Near(arc.startPoint(), {50, 0}, kTight));
    EXPECT_TRUE(Near(arc.endPoint(), {100, 50}, kTight));
    // The sign carries the turning side: a left turn has a negative radius, although the caller
    // gave plain 50.
    EXPECT_EQ(static_cast<const hkurv::Sirkelbue&>(arc).radius(), -50.0);
    EXPECT_NEAR(arc.fromStation(), 50, kTight);
    // A quarter of a circle with radius 50 is 78.54 long. The arc therefore runs from 50 to
    // 128.54, and the 50 left of the last straight brings the end to 178.54.
    EXPECT_NEAR(arc.toStation(), 50 + 0.25 * 2 * kPi * 50, kTight);
    EXPECT_NEAR(arc.toStation() - arc.fromStation(), 78.54, 0.005);
    EXPECT_TRUE(Near(l2.startPoint(), {100, 50}, kTight));
    EXPECT_NEAR(l2.fromStation(), 128.54, 0.005);
    EXPECT_NEAR(l2.toStation(), 178.54, 0.005);
    EXPECT_NO_THROW(h.Datakontroll(true));
    // The arc lies where a circle about (50, 50) says.
    for (double s = 50; s <= 128.5; s += 7) {
        const Point p = h.GiKoordinat(s);
        EXPECT_NEAR(std::hypot(p.x - 50, p.y - 50), 50, kTight) << s;
    }
    // The view is declared after the alignment and so is destroyed first. It is detached here so
    // that the alignment does not outlive a view still attached to it.
    h.DetachView(view);
}

TEST(BeregnSirkelbue, RightTurnAndReplacingAnExistingArc) {
    Horisontalkurvatur h;
    // East and then south is a right turn, so the fitted arc must have a positive radius whatever
    // sign is passed in.
    Add(h, Straight({0, 100}, {100, 100}, 0, 100));
    Add(h, Straight({100, 100}, {100, 0}, 100, 200));
    h.BeregnSirkelbue(1, -30);  // the sign of the given radius does not matter
    ASSERT_EQ(h.GiAntall(), 3u);
    EXPECT_EQ(static_cast<const hkurv::Sirkelbue&>(h.Element(1)).radius(), 30.0);
    // Fit again on the arc itself with another radius: the arc is replaced.
    h.BeregnSirkelbue(1, 60);
    ASSERT_EQ(h.GiAntall(), 3u);
    const auto& arc = static_cast<const hkurv::Sirkelbue&>(h.Element(1));
    EXPECT_EQ(arc.radius(), 60.0);
    // After radius 30 the straights ended 30 from the corner. The second fit measures from the
    // corner (100, 100) again, not from those shortened ends: 60 back gives (40, 100) and (100,
    // 40).
    EXPECT_TRUE(Near(arc.startPoint(), {40, 100}, kTight));
    EXPECT_TRUE(Near(arc.endPoint(), {100, 40}, kTight));
    // The straights keep 40 each and the quarter arc is 94.25 long, so the alignment ends at about
    // 174.25.
    EXPECT_NEAR(h.Element(2).toStation(), 40 + 0.5 * kPi * 60 + 40, kTight);
    EXPECT_NO_THROW(h.Datakontroll(true));
}

TEST(BeregnSirkelbue, FailuresLeaveTheAlignmentAsItWas) {
    struct Case {
        const char* what;
        std::function<void(Horisontalkurvatur&)> fill;
        int index;
        double r;
        const char* message;
    };
    // The fillers below build on one another: Corner gives indexes 0 and 1, so an element added
    // after it has index 2, the index the clothoid and end-arc cases ask for.
    const auto corner = [](Horisontalkurvatur& h) { Corner(h); };
    const auto withClothoid = [](Horisontalkurvatur& h) {
        Corner(h);
        Add(h, Clothoid({100, 100}, {100, 150}, 200, 250, 0, 300, 150));
    };
    const auto arcAtEnd = [](Horisontalkurvatur& h) {
        Corner(h);
        Add(h, Arc({100, 100}, {110, 110}, 200, 215.70796, -10));
    };
    const auto collinear = [](Horisontalkurvatur& h) {
        Add(h, Straight({0, 0}, {100, 0}, 0, 100));
        Add(h, Straight({100, 0}, {200, 0}, 100, 200));
    };
    // The second straight runs back along the first. Its direction is opposite rather than equal,
    // which must still count as parallel because the two lines have no single crossing point.
    const auto reversing = [](Horisontalkurvatur& h) {
        Add(h, Straight({0, 0}, {100, 0}, 0, 100));
        Add(h, Straight({100, 0}, {50, 0.0}, 100, 150));
    };
    const char* const between = "Horisontalkurvatur::BeregnSirkelbue: Kan bare beregne bue mellom to rettlinjer!";
    // The numbers in the first two messages follow from the right angle. Radius 150 needs a
    // tangent of 150 where 100 is available. Radius 0.0005 gives an arc of 0.0005 times pi/2, or
    // 0.785 mm, and the 1 mm limit divided by pi/2 gives the smallest radius, 0.000637 m.
    const Case cases[] = {
        // The refusal names the radius, what the straights leave room for and the limit.
        {"radius too large", corner, 1, 150,
         "For stor radius: radien 150 m gir tangentlengden 150 m, men rettlinjene gir bare plass til 100 m. Radien "
         "m\xE5 v\xE6re mindre enn 100 m."},
        // An arc shorter than the point tolerance (here 0.785 mm) would be no element.
        {"radius too small", corner, 1, 0.0005,
         "For liten radius: radien 0.0005 m gir en bue p\xE5 0.785 mm, kortere enn punkttoleransen p\xE5 1 mm. "
         "Radien m\xE5 v\xE6re minst 0.000637 m."},
        {"first element", corner, 0, 50, between},
        {"clothoid", withClothoid, 2, 50, between},
        {"arc at the end", arcAtEnd, 2, 50, between},
        {"index past the end", corner, 2,  50,
         "Horisontalkurvatur::BeregnSirkelbue: Endring eller tilføying av element mislyktes!"},
        {"negative index", corner, -1, 50,
         "Horisontalkurvatur::BeregnSirkelbue: Endring eller tilføying av element mislyktes!"},
        {"zero radius", corner, 1, 0, "BeregnSirkelbue: Radius er null!"},
        {"collinear straights", collinear, 1, 50, "BeregnSirkelbue: Rettlinjene er parallelle!"},
        {"straights that turn back", reversing, 1, 50, "BeregnSirkelbue: Rettlinjene er parallelle!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Horisontalkurvatur h;
        c.fill(h);
        const std::string before = Psl(h);
        RecordingView view;
        // The view is attached and the dirty flag cleared after the alignment is filled, so that
        // notices and changes from the filling cannot be mistaken for effects of the failed
        // calculation.
        h.AttachView(view);
        h.SetDirty(false);
        EXPECT_EQ(MessageOf([&] { h.BeregnSirkelbue(c.index, c.r); }), c.message);
        // Comparing the whole written form catches a half-finished change, such as a straight
        // already shortened when the calculation gave up.
        EXPECT_EQ(Psl(h), before);
        EXPECT_TRUE(view.Take().empty());
        EXPECT_FALSE(h.IsDirty());
        h.DetachView(view);
    }
}

// --- re-stationing --------------------------------------------------------------

TEST(BeregnProfilnummer, ReversedElementsInReverseOrderBecomeOneForwardChain) {
    // The chain (0,0) -> (100,0) -> arc -> (150,50) -> (150,150), given backwards and
    // with every element reversed.
    Horisontalkurvatur h;
    // The stored stations are not even continuous, with a jump from 178.54 to 200. They do not
    // matter, because the chain is ordered by end points and stationed anew.
    Add(h, Straight({150, 150}, {150, 50}, 0, 100));
    Add(h, Arc({150, 50}, {100, 0}, 100, 178.54, 50));  // reversed left turn
    Add(h, Straight({100, 0}, {0, 0}, 200, 300));
    // The start point is 0.5 from (0, 0), the end of the last straight given. That is near enough
    // for this straight to be turned round and become the first element.
    h.BeregnProfilnummer(1000, {0, 0.5});
    ASSERT_EQ(h.GiAntall(), 3u);
    EXPECT_TRUE(IsStraight(h.Element(0)));
    EXPECT_TRUE(Near(h.Element(0).startPoint(), {0, 0}, 0));
    EXPECT_TRUE(Near(h.Element(0).endPoint(), {100, 0}, 0));
    EXPECT_TRUE(IsArc(h.Element(1)));
    // Turning an arc round swaps its ends and also its turning side, so the stored 50 becomes -50.
    EXPECT_EQ(static_cast<const hkurv::Sirkelbue&>(h.Element(1)).radius(), -50.0);
    EXPECT_TRUE(Near(h.Element(2).endPoint(), {150, 150}, 0));
    EXPECT_NEAR(h.Element(0).fromStation(), 1000, kExact);
    EXPECT_NEAR(h.Element(1).fromStation(), 1100, kTight);
    // The quarter arc is 25 pi, about 78.54, so the chain has the stations 1000, 1100, 1178.54 and
    // 1278.54.
    EXPECT_NEAR(h.Element(1).toStation(), 1100 + 25 * kPi, kTight);
    EXPECT_NEAR(h.Element(2).toStation(), 1200 + 25 * kPi, kTight);
    EXPECT_NO_THROW(h.Datakontroll(true));
}

TEST(BeregnProfilnummer, LargeArcIsChosenWhereItIsTangent) {
    // Straight east, then three quarters of a circle turning right about (100, -10),
    // then straight north. The stored station length of the arc is wrong on purpose
    // and nearer to the short arc.
    Horisontalkurvatur h;
    Add(h, Straight({0, 0}, {100, 0}, 0, 100));
    // Two right-turning arcs of radius 10 join these points: a quarter about (90, 0), 15.71 long,
    // and three quarters about (100, -10), 47.12 long. Only the longer one leaves heading east and
    // arrives heading north, so the neighbours' directions must decide.
    Add(h, Arc({100, 0}, {90, -10}, 100, 110, 10));
    Add(h, Straight({90, -10}, {90, 100}, 110, 220));
    h.BeregnProfilnummer(0, {0, 0});
    EXPECT_NEAR(h.Element(1).toStation() - h.Element(1).fromStation(), 1.5 * kPi * 10, kTight);
    EXPECT_NO_THROW(h.Datakontroll(true));
}

TEST(BeregnProfilnummer, FarStartPointKeepsTheFirstElement) {
    Horisontalkurvatur h;
    Add(h, Straight({100, 0}, {200, 0}, 0, 100));
    Add(h, Straight({0, 0}, {100, 0}, 100, 200));
    // Both straights are far outside the start tolerance from (500, 500), so neither is picked or
    // turned as the first. The element at index 0 seeds the chain, and the other one, which ends
    // at its start, is put in front.
    h.BeregnProfilnummer(0, {500, 500});
    // The first element stays; the other joins at the chain's start.
    EXPECT_TRUE(Near(h.Element(0).startPoint(), {0, 0}, 0));
    EXPECT_TRUE(Near(h.Element(1).startPoint(), {100, 0}, 0));
    EXPECT_NEAR(h.Element(1).toStation(), 200, kExact);
}

TEST(BeregnProfilnummer, ClothoidFailsAndChangesNothing) {
    Horisontalkurvatur h;
    // The stations begin at 5 while the calculation is asked to begin at 0, so re-stationing just
    // this straight before failing on the clothoid would show in the comparison.
    Add(h, Straight({0, 0}, {100, 0}, 5, 105));
    Add(h, Clothoid({100, 0}, {150, 1}, 105, 155, 0, 300, 150));
    const std::string before = Psl(h);
    EXPECT_THROW(h.BeregnProfilnummer(0, {0, 0}), hkurv::XKlotoide);
    EXPECT_EQ(Psl(h), before);
    Horisontalkurvatur empty;
    RecordingView view;
    empty.AttachView(view);
    // An alignment without elements is accepted quietly: no exception, and no notice to the view.
    empty.BeregnProfilnummer(0, {0, 0});
    EXPECT_TRUE(view.Take().empty());
    empty.DetachView(view);
}

TEST(BeregnProfilnummer, ArcTooSmallForItsChordFailsAndChangesNothing) {
    // Chord 20 on radius 5: there is no such arc, and its lengths would not be numbers.
    Horisontalkurvatur h;
    Add(h, Straight({-10, 0}, {0, 0}, 0, 10));
    Add(h, Arc({0, 0}, {20, 0}, 10, 40, 5));
    const std::string before = Psl(h);
    EXPECT_EQ(MessageOf([&] { h.BeregnProfilnummer(0, {-10, 0}); }), "Radius er for liten");
    EXPECT_EQ(Psl(h), before);
}

// --- coordinates from lengths ---------------------------------------------------

TEST(BeregnKoordinater, ZeroDirectionHeadsAlongTheSecondAxis) {
    Horisontalkurvatur h;
    // The coordinates are placeholders. The station length 10 is the input here, and the end point
    // is computed from it, the start point and the direction.
    Add(h, Straight({0, 0}, {0, 0}, 0, 10));
    h.BeregnKoordinater({0, 0}, {0, 0});
    EXPECT_TRUE(Near(h.Element(0).endPoint(), {0, 10}, kExact));
}

TEST(BeregnKoordinater, ArcTurnsToTheSideOfItsSign) {
    Horisontalkurvatur h;
    Add(h, Straight({0, 0}, {0, 0}, 0, 10));
    // With radius 10 the full circle is 20 pi, so the station length 5 pi is a quarter turn and
    // the 10 pi of the next arc a half turn.
    Add(h, Arc({0, 0}, {0, 0}, 10, 10 + 5 * kPi, 10));   // right half-quarter... a quarter
    Add(h, Arc({0, 0}, {0, 0}, 10 + 5 * kPi, 10 + 15 * kPi, -10));  // left half circle
    h.BeregnKoordinater({1000, 2000}, {1, 0});
    // Heading east from (1000, 2000), the straight adds 10 to x. The right quarter moves 10 east
    // and 10 south to (1020, 1990), and the left half circle then ends one diameter, 20, further
    // east.
    EXPECT_TRUE(Near(h.Element(0).endPoint(), {1010, 2000}, kTight));
    EXPECT_TRUE(Near(h.Element(1).endPoint(), {1020, 1990}, kTight));  // now heading south
    EXPECT_TRUE(Near(h.Element(2).endPoint(), {1040, 1990}, kTight));  // back north
    EXPECT_NO_THROW(h.Datakontroll(true));
}

TEST(BeregnKoordinater, FailuresChangeNothing) {
    struct Case {
        const char* what;
        std::function<void(Horisontalkurvatur&)> fill;
    };
    // Each case begins with a usable straight at (0, 0). As the calculation starts from (5, 5),
    // storing that element before the second one fails would alter the written form.
    const Case cases[] = {
        {"zero station length", [](Horisontalkurvatur& h) {
             Add(h, Straight({0, 0}, {1, 0}, 0, 1));
             Add(h, Straight({1, 0}, {1, 0}, 1, 1));
         }},
        {"zero arc length", [](Horisontalkurvatur& h) {
             Add(h, Straight({0, 0}, {1, 0}, 0, 1));
             Add(h, Arc({1, 0}, {1, 0}, 1, 1, 20));
         }},
        {"clothoid", [](Horisontalkurvatur& h) {
             Add(h, Straight({0, 0}, {1, 0}, 0, 1));
             Add(h, Clothoid({1, 0}, {2, 0}, 1, 2, 0, 300, 150));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Horisontalkurvatur h;
        c.fill(h);
        const std::string before = Psl(h);
        // EXPECT_THROW also accepts derived types, so the three cases may throw different
        // exceptions as long as XElement is their base.
        EXPECT_THROW(h.BeregnKoordinater({5, 5}, {0, 1}), hkurv::XElement);
        EXPECT_EQ(Psl(h), before);
    }
}

// --- build from the station-to-radius table ---------------------------------------

void AddPoint(FlatVariabelDoc& v, double s, double r) {
    auto p = std::make_unique<VariabelPunkt>(VariabelPunkt{s, r});
    unsigned index = 0;
    // A failed ASSERT in a helper returns from the helper alone. The calling test is marked as
    // failed but goes on with an incomplete table.
    ASSERT_TRUE(v.Tilfoey(p, index));
}

TEST(OpprettFraKrumning, StraightArcStraight) {
    Horisontalkurvatur h;
    // The table is a step function: a radius holds from its station until the next point, and 0
    // stands for a straight. These points give a straight to 40, radius 250 to 70 and a straight
    // from there on.
    AddPoint(h.GiKrumningsvariabel(), 0, 0);
    AddPoint(h.GiKrumningsvariabel(), 40, 250);
    AddPoint(h.GiKrumningsvariabel(), 70, 0);
    h.OpprettFraKrumning(0, 100, {0, 0}, {0, 1});
    ASSERT_EQ(h.GiAntall(), 3u);
    EXPECT_TRUE(IsStraight(h.Element(0)));
    EXPECT_TRUE(IsArc(h.Element(1)));
    EXPECT_TRUE(IsStraight(h.Element(2)));
    EXPECT_EQ(h.Element(0).fromStation(), 0.0);
    EXPECT_EQ(h.Element(0).toStation(), 40.0);
    EXPECT_EQ(h.Element(1).fromStation(), 40.0);
    EXPECT_EQ(h.Element(1).toStation(), 70.0);
    EXPECT_EQ(static_cast<const hkurv::Sirkelbue&>(h.Element(1)).radius(), 250.0);
    EXPECT_EQ(h.Element(2).fromStation(), 70.0);
    EXPECT_EQ(h.Element(2).toStation(), 100.0);
    EXPECT_TRUE(Near(h.Element(0).endPoint(), {0, 40}, kExact));
    EXPECT_NO_THROW(h.Datakontroll(true));
    // A break point was added at 100; the step function is unchanged.
    EXPECT_EQ(h.GiKrumningsvariabel().GiAntall(), 4u);
    // Station 85 lies between the old last point at 70 and the added one at 100, and 50 lies
    // inside the arc, so both read the values they had before the build.
    EXPECT_EQ(h.GiKrumningsvariabel().GiVerdi(85), 0.0);
    EXPECT_EQ(h.GiKrumningsvariabel().GiVerdi(50), 250.0);
}

TEST(OpprettFraKrumning, RangeInsideTheTableAndEmptyRange) {
    Horisontalkurvatur h;
    AddPoint(h.GiKrumningsvariabel(), 0, 0);
    AddPoint(h.GiKrumningsvariabel(), 100, -400);
    // A range whose ends are equal is not an error; it creates no elements.
    h.OpprettFraKrumning(50, 50, {0, 0}, {0, 1});
    EXPECT_EQ(h.GiAntall(), 0u);
    // The range begins between two table points and ends beyond the last one. The first element is
    // therefore cut to 50-100, and the last radius, -400, is carried on to 150.
    h.OpprettFraKrumning(50, 150, {0, 0}, {1, 0});
    ASSERT_EQ(h.GiAntall(), 2u);
    EXPECT_EQ(h.Element(0).fromStation(), 50.0);
    EXPECT_EQ(h.Element(0).toStation(), 100.0);
    EXPECT_EQ(h.Element(1).toStation(), 150.0);
    EXPECT_EQ(static_cast<const hkurv::Sirkelbue&>(h.Element(1)).radius(), -400.0);
    EXPECT_TRUE(Near(h.Element(0).endPoint(), {50, 0}, kExact));
    EXPECT_NO_THROW(h.Datakontroll(true));
}

}  // namespace
