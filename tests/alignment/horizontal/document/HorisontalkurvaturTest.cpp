// The alignment document: its table behaviour, notifications and messages, and its
// station queries, the last checked against a layout computed by the test itself on
// random chains of straights and arcs.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "tests/alignment/horizontal/support/AlignmentTestSupport.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <typeinfo>

#include "core/persistent/Errors.h"

using namespace testsupport::tolerance;

using namespace aligntest;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Elements 0-100, 100-250, 250-300 along the first axis.
void ThreeStraights(Horisontalkurvatur& h) {
    Add(h, Straight({0, 0}, {100, 0}, 0, 100));
    Add(h, Straight({100, 0}, {250, 0}, 100, 250));
    Add(h, Straight({250, 0}, {300, 0}, 250, 300));
}

// The governing element is the last one whose from-station is not above s, so a shared boundary
// belongs to the element that starts there: 100 gives index 1, not 0. Stations before the table or
// NaN give the first element, stations beyond it the last, and an empty table throws.
TEST(Horisontalkurvatur, GoverningElementOfAStation) {
    Horisontalkurvatur h;
    EXPECT_THROW(h.FinnElement(0), std::out_of_range);
    ThreeStraights(h);
    struct Case {
        double s;
        unsigned index;
    };
    for (const Case c : {Case{-50, 0}, {0, 0}, {99.999, 0}, {100, 1}, {249.99, 1}, {250, 2}, {1000, 2},
                         {std::nan(""), 0}}) {
        EXPECT_EQ(h.FinnElementIndeks(c.s), c.index) << "s = " << c.s;
        EXPECT_EQ(&h.FinnElement(c.s), &h.Element(c.index));
    }
    // Among elements with one from-station the last governs.
    Add(h, Straight({100, 0}, {100, 50}, 100, 150));
    // The new element goes in ahead of the old 100-250, which moves from index 1 to index 2 and
    // still governs station 100.
    EXPECT_EQ(h.FinnElementIndeks(100), 2u);
    EXPECT_EQ(h.GiStartProfilnummer(), 0.0);
    EXPECT_EQ(h.GiSluttProfilnummer(), 300.0);
}

// The element found from a starting index is the one the search finds, from any
// start: ahead of the answer, at it, behind it, past the table's end, and among
// elements that share a from-station (the last governs).
TEST(Horisontalkurvatur, GoverningElementFoundFromAnIndex) {
    Horisontalkurvatur h;
    EXPECT_THROW(h.FinnElementIndeks(0, 0), std::out_of_range);
    ThreeStraights(h);
    Add(h, Straight({100, 0}, {100, 50}, 100, 150));
    Add(h, Straight({300, 0}, {400, 0}, 300, 400));
    // With five elements the starting index runs to 6, which is beyond the table. NaN is tried as
    // well, since every ordered comparison with it is false and a stepwise search must still end
    // at index 0.
    for (const double s : {-50.0, 0.0, 50.0, 99.999, 100.0, 120.0, 249.99, 250.0, 300.0, 350.0, 1000.0,
                           std::nan("")})
        for (unsigned fra = 0; fra <= h.GiAntall() + 1; ++fra)
            EXPECT_EQ(h.FinnElementIndeks(s, fra), h.FinnElementIndeks(s)) << "s = " << s << ", from " << fra;
}

// A positive offset lies to the right of the direction of travel. The normal points the same way,
// so station 50 with offset 2 is (50, 0) + 2 * (0, -1) = (50, -2).
TEST(Horisontalkurvatur, CoordinateWithLateralOffset) {
    Horisontalkurvatur h;
    Add(h, Straight({0, 0}, {100, 0}, 0, 100));
    EXPECT_TRUE(Near(h.GiKoordinat(50, 2), {50, -2}, kExact));   // right of an eastward line
    EXPECT_TRUE(Near(h.GiKoordinat(50, -2), {50, 2}, kExact));
    EXPECT_TRUE(Near(h.GiKoordinat(150), {150, 0}, kExact));     // extended past the end
    EXPECT_TRUE(Near(Point(h.GiNormal(10)), {0, -1}, kLastBits));
    EXPECT_EQ(h.GiKrumning(10), 0.0);
    // Curvature of an empty alignment is 0, whereas looking up its governing element throws.
    EXPECT_EQ(Horisontalkurvatur().GiKrumning(10), 0.0);
}

TEST(Horisontalkurvatur, StationOfAPointAndIntersections) {
    Horisontalkurvatur h;
    EXPECT_EQ(h.FinnProfilnummer({1, 1}), Horisontalkurvatur::kIngenProfilnummer);
    ThreeStraights(h);
    EXPECT_NEAR(h.FinnProfilnummer({120, 0}), 120, kExact);
    // The point lies 3 beside the line and so has no station. The answer is written out as a
    // number here, which fixes the value itself and not just the name of a constant.
    EXPECT_EQ(h.FinnProfilnummer({120, 3}), -3.4028234663852886e38);
    std::vector<Point> points;
    // The second pair is a direction with length, not an end point: from (150, -5) the line
    // reaches (150, 5) and crosses the alignment at (150, 0). The later one starts at y = 1 and
    // runs upwards, so it never meets y = 0 within its extent.
    EXPECT_TRUE(h.FinnSkjaeringer(points, tkl::geometry::Line({150, -5}, {0, 10})));
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(Near(points[0], {150, 0}, kExact));
    points.clear();
    EXPECT_FALSE(h.FinnSkjaeringer(points, tkl::geometry::Line({150, 1}, {0, 10})));
}

TEST(Horisontalkurvatur, BoxOfAStationRange) {
    Horisontalkurvatur h;
    EXPECT_EQ(h.GiOmraade(-1e38, 1e38), hkurv::Box{});
    Add(h, Straight({0, 0}, {100, 0}, 0, 100));
    // A quarter of a circle of radius 10 is 10 * pi / 2 = 15.708 long, which gives the to-station
    // 115.708.
    Add(h, Arc({100, 0}, {110, 10}, 100, 115.707963267949, -10));  // left quarter, centre (100, 10)
    const hkurv::Box all = h.GiOmraade(-3.4028234663852886e38, 3.4028234663852886e38);
    EXPECT_NEAR(all.minX, 0, kTight);
    EXPECT_NEAR(all.minY, 0, kTight);
    EXPECT_NEAR(all.maxX, 110, kTight);
    EXPECT_NEAR(all.maxY, 10, kTight);
    // Touching the line in a single point gives nothing.
    EXPECT_EQ(h.GiOmraade(-50, 0), hkurv::Box{});
    // Only the part of the alignment inside the range counts: 20 to 60 lies within the first
    // straight, so the arc adds nothing to the box.
    const hkurv::Box part = h.GiOmraade(20, 60);
    EXPECT_NEAR(part.minX, 20, kTight);
    EXPECT_NEAR(part.maxX, 60, kTight);
}

TEST(Horisontalkurvatur, InsertionChangeAndDeletionNotifyAndSendMessages) {
    Horisontalkurvatur h;
    RecordingView view;
    Listener listener;
    h.AttachView(view);
    ThreeStraights(h);
    // A recorded notice is its kind, a colon and the row: 0 for an insertion, 1 then 2 for a
    // deletion, 3 then 4 for a change with the new row after ">", and 5 for the whole table.
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"0:0", "0:1", "0:2"}));
    ASSERT_EQ(listener.heard.size(), 3u);
    // Each insertion sends its own message, and the range in it is open at both ends, not limited
    // to the stations of the new element.
    for (const auto& m : listener.heard) {
        EXPECT_EQ(m.sender, static_cast<Komponent*>(&h));
        EXPECT_EQ(m.fra, -kOpenRangeEnd);
        EXPECT_EQ(m.til, kOpenRangeEnd);
    }
    listener.heard.clear();

    // A new element with an existing from-station goes first.
    auto first = Straight({100, 0}, {100, 9}, 100, 109);
    // Taken before the move, so that the later checks can show that the table holds this very
    // object and not a copy.
    const hkurv::Element* raw = first.get();
    Add(h, std::move(first));
    EXPECT_EQ(&h.Element(1), raw);
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"0:1"}));

    // A changed from-station moves the element.
    hkurv::Rettlinje moved({100, 0}, {100, 9}, 260, 269);
    // The index goes in as the row to change and comes out as the row where the element ended up.
    // From-station 260 sorts after 0, 100 and 250, so row 1 becomes row 3. The values are written
    // into the existing object, which is why its address is unchanged.
    unsigned index = 1;
    EXPECT_TRUE(h.Endre(moved, index));
    EXPECT_EQ(index, 3u);
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"3:1", "4:1>3"}));
    EXPECT_EQ(&h.Element(3), raw);

    // Another kind is refused before anything is said.
    h.SetDirty(false);
    listener.heard.clear();
    hkurv::Sirkelbue arc({0, 0}, {1, 1}, 0, 2, 5);
    index = 0;
    EXPECT_FALSE(h.Endre(arc, index));
    // A row outside the table is refused in the same way as a wrong kind: the answer is false,
    // with no exception and no notice.
    index = 9;
    EXPECT_FALSE(h.Endre(moved, index));
    EXPECT_TRUE(view.Take().empty());
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_FALSE(h.IsDirty());
    EXPECT_TRUE(typeid(h.Element(0)) == typeid(hkurv::Rettlinje));

    // Four elements are in the table, so row 4 is one past the end. The refused deletion sends
    // nothing, which leaves a single message for the two calls.
    EXPECT_FALSE(h.Slett(4));
    EXPECT_TRUE(h.Slett(3));
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"1:3", "2:3"}));
    EXPECT_TRUE(h.IsDirty());
    EXPECT_EQ(listener.heard.size(), 1u);
    EXPECT_TRUE(h.Toem());
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"5:0"}));
    // With the table empty, each of these calls must throw, and with the same text, so the text is
    // part of what callers can rely on.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { h.Element(0); }, [&] { h.GiStartProfilnummer(); }, [&] { h.GiSluttProfilnummer(); },
             [&] { h.FinnElement(5); }}) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "invalid vector<T> subscript");
        }
    }
    // The view is declared after the alignment and therefore destroyed before it, so it has to be
    // detached while both exist.
    h.DetachView(view);
}

TEST(Horisontalkurvatur, HeldChannelDefersTheViewsToOneWholeTableNotice) {
    Horisontalkurvatur h;
    RecordingView view;
    h.AttachView(view);
    {
        // The guard pauses the channel when it is made and resumes it at the closing brace. The
        // alignment changes at once and becomes dirty, but the three row notices are dropped and a
        // single whole-table notice comes on resuming.
        ScopeGuard<&Meldingskanal::Pause, &Meldingskanal::Fortsett> pause(Meldingskanal::Instance());
        ThreeStraights(h);
        EXPECT_TRUE(h.IsDirty());
        EXPECT_TRUE(view.Take().empty());
    }
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"5:0"}));
    {
        // Stopping the channel has the same effect on the views as pausing it: even one deletion
        // is reported as a whole-table notice after the restart.
        ScopeGuard<&Meldingskanal::Stopp, &Meldingskanal::Start> stop(Meldingskanal::Instance());
        h.Slett(0);
        EXPECT_TRUE(view.Take().empty());
    }
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"5:0"}));
    // Nothing pending: a later message brings no extra notice.
    Meldingskanal::Instance()->SendInvalider();
    EXPECT_TRUE(view.Take().empty());
    h.DetachView(view);
}

TEST(Horisontalkurvatur, ValidityFollowsLengthsAndJoints) {
    Horisontalkurvatur h;
    EXPECT_TRUE(h.Beregn());  // an empty alignment is valid
    Add(h, Straight({0, 0}, {100, 0}, 0, 100));
    EXPECT_TRUE(h.Beregn());
    // The start is 0.002 away from the previous end, and the length of 99.998 is 0.002 short of
    // the 100 between the stations. That is enough to make the alignment invalid.
    Add(h, Straight({100.002, 0}, {200, 0}, 100, 200));
    EXPECT_FALSE(h.Beregn());
    unsigned index = 1;
    hkurv::Rettlinje joined({100, 0}, {200, 0}, 100, 200);
    EXPECT_TRUE(h.Endre(joined, index));
    EXPECT_TRUE(h.Beregn());
    // A direction break does not make it invalid.
    Add(h, Straight({200, 0}, {200, 50}, 200, 250));
    EXPECT_TRUE(h.Beregn());
}

TEST(Horisontalkurvatur, ClothoidsAreDetectedAndHaveNoGeometry) {
    Horisontalkurvatur h;
    Add(h, Straight({0, 0}, {100, 0}, 0, 100));
    EXPECT_FALSE(h.HarKlotoide());
    Add(h, Clothoid({100, 0}, {150, 5}, 100, 150, 0, 300, 150));
    EXPECT_TRUE(h.HarKlotoide());
    // Coordinates on a clothoid are refused with and without an offset, but its curvature can
    // still be read, and elements of other kinds in the same table keep their coordinates.
    EXPECT_THROW(h.GiKoordinat(120), hkurv::XKlotoide);
    EXPECT_THROW(h.GiKoordinat(120, 1.0), hkurv::XKlotoide);
    // Curvature changes linearly along the clothoid, from 0 at station 100 to 1/300 at 150.
    // Station 125 is halfway, hence 0.5 / 300.
    EXPECT_NEAR(h.GiKrumning(125), 0.5 / 300, kLastBits);
    EXPECT_TRUE(Near(h.GiKoordinat(50, 1), {50, -1}, kExact));
}

TEST(HKElementSkaper, ReadsCopiesAndAssignsOnlyWithinAKind) {
    HKElementSkaper& skaper = HKElementSkaper::Instance();
    EXPECT_EQ(skaper.Ny(), nullptr);
    {
        std::istringstream text("NULL\n");
        PSL::TIStream_PSL in(text);
        // A stored NULL is a valid answer and gives a null pointer, so a caller of Les has to be
        // ready for one. A tag that is not an element kind throws instead.
        EXPECT_EQ(skaper.Les(in), nullptr);
    }
    {
        std::istringstream text("LINJ 1\n0 0\n1 0\n");
        PSL::TIStream_PSL in(text);
        try {
            skaper.Les(in);
            ADD_FAILURE() << "a line read as an element";
        } catch (const Persistent::XType& e) {
            EXPECT_EQ(e.found(), "LINJ");
            EXPECT_EQ(e.expected(), "");
        }
    }
    hkurv::Klotoide target({0, 0}, {1, 1}, 0, 1, 0, 0, 0);
    const hkurv::Klotoide source({2, 3}, {4, 5}, 6, 7, 8, 9, 10);
    // Source and target differ in every field, so equal stored forms afterwards mean that all of
    // them were copied.
    EXPECT_TRUE(skaper.Tilordne(target, source));
    EXPECT_EQ(Psl(target), Psl(source));
    const hkurv::Sirkelbue arc({2, 3}, {4, 5}, 6, 7, 8);
    // A different kind throws here, while Endre on the alignment answers false for the same
    // mismatch.
    EXPECT_THROW(skaper.Tilordne(target, arc), std::bad_cast);
    auto copy = skaper.Kopier(arc);
    EXPECT_EQ(Psl(*copy), Psl(arc));
}

TEST(Horisontalkurvatur, VisitsElementsInTableOrder) {
    struct Kinds : hkurv::ConstVisitor {
        std::string seen;
        void VisitRettlinje(const hkurv::Rettlinje&) override { seen += "R"; }
        void VisitSirkelbue(const hkurv::Sirkelbue&) override { seen += "S"; }
        void VisitKlotoide(const hkurv::Klotoide&) override { seen += "K"; }
    } kinds;
    Horisontalkurvatur h;
    // Inserted in the order clothoid, straight, arc, but with from-stations 20, 0 and 10, so the
    // sorted table gives straight, arc, clothoid.
    Add(h, Clothoid({0, 0}, {1, 0}, 20, 30, 0, 100, 50));
    Add(h, Straight({0, 0}, {1, 0}, 0, 10));
    Add(h, Arc({0, 0}, {1, 1}, 10, 20, 10));
    const Horisontalkurvatur& view = h;
    view.Aksepter(kinds);
    EXPECT_EQ(kinds.seen, "RSK");
}

// Counts its destructions, to see that removed elements are freed.
int g_destroyed = 0;
class CountedStraight : public hkurv::Rettlinje {
public:
    using hkurv::Rettlinje::Rettlinje;
    ~CountedStraight() override { ++g_destroyed; }
};

TEST(Horisontalkurvatur, OwnsAndFreesItsElements) {
    // The counter is global and would otherwise carry its value over when the test is repeated in
    // one process.
    g_destroyed = 0;
    {
        Horisontalkurvatur h;
        for (int i = 0; i < 4; ++i)
            Add(h, std::make_unique<CountedStraight>(Point(i, 0), Point(i + 1, 0), i, i + 1));
        h.Slett(0);
        EXPECT_EQ(g_destroyed, 1);
        // The deletion took away the straight from 0 to 1, so the remaining chain begins at (1,
        // 0), the point given here. Replacing the three elements left brings the count from 1 to
        // 4.
        h.BeregnProfilnummer(0, {1, 0});  // replaces the table by computed copies
        EXPECT_EQ(g_destroyed, 4);
    }
    // The computed copies are not of the counting type, so destroying the alignment with them adds
    // nothing.
    EXPECT_EQ(g_destroyed, 4);
}

// --- random chains against the test's own layout -----------------------------

struct Piece {
    // For a straight, r still holds a random number, but no code here reads it.
    bool arc;
    double r;       // signed, negative turns left
    double length;
};

// Lays out a chain from scratch: heading angle and position, turning by length / |r|.
struct Layout {
    Point origin;
    double heading0;
    double station0;
    std::vector<Piece> pieces;
    // Holds one point more than there are pieces: piece i runs from starts[i] to starts[i + 1].
    // The headings have one entry for each piece.
    std::vector<Point> starts;
    std::vector<double> headings;

    // Appends to starts and headings, so it must run once, after the pieces are complete. Each
    // piece begins with the position and heading the previous one ended with, which makes the
    // chain continuous in direction as well.
    void Build() {
        Point p = origin;
        double h = heading0;
        for (const Piece& piece : pieces) {
            starts.push_back(p);
            headings.push_back(h);
            p = At(p, h, piece, piece.length, 0);
            h = HeadingAt(h, piece, piece.length);
        }
        starts.push_back(p);
    }
    static double HeadingAt(double h, const Piece& piece, double t) {
        if (!piece.arc) return h;
        // A left turn has negative r and increases the heading: r = -10 and t = 5 pi add pi / 2.
        return piece.r < 0 ? h + t / -piece.r : h - t / piece.r;
    }
    static Point At(const Point& p, double h, const Piece& piece, double t, double offset) {
        Point q = p;
        if (!piece.arc) {
            q = Point(p.x + t * std::cos(h), p.y + t * std::sin(h));
        } else {
            const double r = std::fabs(piece.r);
            const double side = piece.r < 0 ? 1.0 : -1.0;  // centre left or right
            // The centre lies |r| to the side of the heading, on the left for negative r. From
            // (100, 0) with heading 0 and r = -10 it is (100, 10); the start is seen from there at
            // -pi / 2, and t = 5 pi turns that to 0, giving the point (110, 10).
            const Point c(p.x - side * r * std::sin(h), p.y + side * r * std::cos(h));
            const double a0 = std::atan2(p.y - c.y, p.x - c.x);
            const double a = a0 + side * t / r;
            q = Point(c.x + r * std::cos(a), c.y + r * std::sin(a));
        }
        // The offset is measured across the heading at the point itself, not at the start of the
        // piece; (sin, -cos) points to the right, the positive side.
        const double hh = HeadingAt(h, piece, t);
        return Point(q.x + offset * std::sin(hh), q.y - offset * std::cos(hh));
    }
    double From(std::size_t i) const {
        double s = station0;
        for (std::size_t k = 0; k < i; ++k) s += pieces[k].length;
        return s;
    }
};

// The chain depends on the sequence of draws, so adding, removing or moving one gives other chains
// for the same seeds.
Layout RandomLayout(std::mt19937& rng) {
    std::uniform_real_distribution<double> u(0, 1);
    Layout l;
    l.origin = Point(u(rng) * 1e5 - 5e4, u(rng) * 1e5 - 5e4);
    l.heading0 = u(rng) * 2 * kPi;
    l.station0 = u(rng) * 1000;
    const int n = 3 + static_cast<int>(u(rng) * 8);
    for (int i = 0; i < n; ++i) {
        Piece p;
        // Pieces with an odd index are always arcs and draw no number here; the others are arcs
        // three times in ten. Two straights therefore never follow each other.
        p.arc = i % 2 == 1 || u(rng) < 0.3;
        const bool big = u(rng) < 0.5;
        p.r = (big ? 300 + u(rng) * 3000 : 5 + u(rng) * 40) * (u(rng) < 0.5 ? -1 : 1);
        // A quarter of the sweeps lie between 1.05 pi and 1.95 pi, more than half a circle, and
        // the rest between 0.05 pi and 0.95 pi. Sweeps close to nothing, to half a circle and to a
        // full circle are thereby left out.
        const double sweep = u(rng) < 0.25 ? kPi * (1.05 + 0.9 * u(rng)) : kPi * (0.05 + 0.9 * u(rng));
        p.length = p.arc ? std::fabs(p.r) * sweep : 10 + u(rng) * 400;
        l.pieces.push_back(p);
    }
    l.Build();
    return l;
}

// With zeroPoints the end points are all (0, 0), and only the stations and signed radii describe
// the shape, so correct coordinates afterwards can only come from a calculation.
void Fill(Horisontalkurvatur& h, const Layout& l, bool zeroPoints) {
    for (std::size_t i = 0; i < l.pieces.size(); ++i) {
        const Point a = zeroPoints ? Point(0, 0) : l.starts[i];
        const Point b = zeroPoints ? Point(0, 0) : l.starts[i + 1];
        const double from = l.From(i);
        const double to = from + l.pieces[i].length;
        if (l.pieces[i].arc)
            Add(h, Arc(a, b, from, to, l.pieces[i].r));
        else
            Add(h, Straight(a, b, from, to));
    }
}

class RandomChains : public ::testing::TestWithParam<int> {};

TEST_P(RandomChains, CoordinatesNormalsCurvatureAndStations) {
    // A fixed seed for each parameter makes a failing round repeatable.
    std::mt19937 rng(7100u + GetParam());
    std::uniform_real_distribution<double> u(0, 1);
    for (int round = 0; round < 20; ++round) {
        const Layout l = RandomLayout(rng);
        Horisontalkurvatur h;
        Fill(h, l, false);
        EXPECT_NO_THROW(h.Datakontroll(true));
        for (int k = 0; k < 60; ++k) {
            // The factor is below 1, so the index stays below the number of pieces.
            const std::size_t i = static_cast<std::size_t>(u(rng) * l.pieces.size());
            const double t = u(rng) * l.pieces[i].length;
            const double s = l.From(i) + t;
            const double offset = u(rng) * 40 - 20;
            const Point expected = Layout::At(l.starts[i], l.headings[i], l.pieces[i], t, offset);
            ASSERT_TRUE(Near(h.GiKoordinat(s, offset), expected, kMicro)) << "round " << round << " s " << s;
            const double hh = Layout::HeadingAt(l.headings[i], l.pieces[i], t);
            const Vector n = h.GiNormal(s);
            EXPECT_NEAR(n.x, std::sin(hh), kTight);
            EXPECT_NEAR(n.y, -std::cos(hh), kTight);
            EXPECT_NEAR(h.GiKrumning(s), l.pieces[i].arc ? 1 / l.pieces[i].r : 0.0, kLastBits);
            // The station of a point on the line leads back to the point.
            const Point on = h.GiKoordinat(s);
            // Long arcs can make a chain cross itself, and a point on a crossing has more than one
            // station. The points are therefore compared, not found with s.
            const double found = h.FinnProfilnummer(on);
            ASSERT_NE(found, Horisontalkurvatur::kIngenProfilnummer) << "s " << s;
            EXPECT_TRUE(Near(h.GiKoordinat(found), on, 1e-5)) << "s " << s << " found " << found;
        }
    }
}

TEST_P(RandomChains, CoordinatesFromLengthsMatchTheLayout) {
    std::mt19937 rng(9300u + GetParam());
    for (int round = 0; round < 20; ++round) {
        const Layout l = RandomLayout(rng);
        Horisontalkurvatur h;
        Fill(h, l, true);
        // The direction has length 3 on purpose of the check: only its heading may count, and
        // using it unnormalised would stretch or shift the chain.
        h.BeregnKoordinater(l.origin, Vector(std::cos(l.heading0), std::sin(l.heading0)) * 3.0);
        for (std::size_t i = 0; i < l.pieces.size(); ++i) {
            EXPECT_TRUE(Near(h.Element(i).startPoint(), l.starts[i], kMicro)) << "round " << round << " i " << i;
            EXPECT_TRUE(Near(h.Element(i).endPoint(), l.starts[i + 1], kMicro)) << "round " << round << " i " << i;
        }
        EXPECT_NO_THROW(h.Datakontroll(true));
    }
}

// Three seeds of 20 rounds give each test 60 chains, and the first test 60 stations on each of
// them.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomChains, ::testing::Values(1, 2, 3));

}  // namespace
