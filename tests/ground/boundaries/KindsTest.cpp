// The five measured boundary kinds: the polylines they compute from their points,
// which messages drop their results, the single value at the centre line, and the
// creators' boundaries.

#include "core/persistent/Master.h"
#include "ground/boundaries/BordybdeLagskille.h"
#include "ground/boundaries/KartLagskille.h"
#include "ground/boundaries/LeseDokument.h"
#include "ground/boundaries/NivellementLagskille.h"
#include "ground/boundaries/SkraamaalLagskille.h"
#include "ground/boundaries/WaterstangLagskille.h"
#include "tests/ground/boundaries/BoundaryTestSupport.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace boundarytest;
namespace tol = testsupport::tolerance;
using Punkter = std::vector<Punkt>;

// The order counts as well as the values, so a polyline with the right points in the wrong order
// fails. The size check must be an ASSERT: it leaves this helper before the loop could index past
// the end of the shorter list. It does not end the calling test, which goes on to its next
// statement.
void ExpectPoints(const Punkter& actual, const Punkter& expected, double tolerance = tol::kExact) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << "point " << i;
    }
}

// Builds the point on the heap because Tilfoey takes a unique_ptr. The tables sorted by offset
// find the row themselves, while the two-part tables further down are told by rad where the point
// goes. rad is a copy here, so a row written back to it is lost to the caller.
template <class P, class T>
bool Add(T& tabell, P punkt, unsigned rad = 0) {
    auto p = std::make_unique<P>(punkt);
    return tabell.Tilfoey(p, rad);
}

// The document is a fixture member, so it outlives the boundaries that a test declares locally and
// whose tables have it as their parent.
class KindsTest : public ChannelTest {
protected:
    platform::Document dokument;
};

// --- map ------------------------------------------------------------------------------

TEST_F(KindsTest, MapBoundaryIsItsPoints) {
    // Without points there is nothing to calculate: Beregn reports this by returning false.
    KartLagskille kart(1, 100, &dokument);
    EXPECT_FALSE(kart.HarPunkter());
    EXPECT_FALSE(kart.Beregn());
    // The offsets are deliberately out of order, so that the expected polyline also shows the
    // table's sorting. The heights are x / 2 + 10, which gives 13.5, 7.5 and 10.
    for (double x : {7.0, -5.0, 0.0}) ASSERT_TRUE(Add(*kart.GiTabell(), KartLagskillePunkt(x, x / 2 + 10)));
    ASSERT_TRUE(kart.Beregn());
    ExpectPoints(kart.GiPunkter(), {{-5, 7.5}, {0, 10}, {7, 13.5}});
    // Beyond the outermost point the last segment is extended. Its slope is 0.5, so 3 past the
    // point (7, 13.5) gives 13.5 + 1.5 = 15. This is also why the smallest x is the open end and
    // not -5.
    EXPECT_NEAR(kart.GiHoeyde(10), 15, tol::kExact);
    EXPECT_EQ(kart.GiMinX(), -kNotGiven);
    EXPECT_TRUE(kart.HarPunkter());
    EXPECT_EQ(kart.GiDokument(), kart.GiTabell());
    EXPECT_EQ(kart.GiRegistrertePunkter(), &kart.GiPunkter());
    EXPECT_EQ(kart.GiTabell()->GiHendelsesbase(), 140);
    EXPECT_EQ(kart.GiTabell()->GetParentDoc(), &dokument);
    EXPECT_EQ(kart.GiFlate(), 1);
}

// Both boundaries stand at station 100 and both hear each other's changes over the channel.
// Comparing stations is therefore not enough for a map boundary: it must recognise its own table's
// message, or every edit of a neighbouring layer would drop its result.
TEST_F(KindsTest, MapBoundaryHearsOnlyItsOwnTable) {
    KartLagskille kart(0, 100, &dokument);
    KartLagskille annen(1, 100, &dokument);
    ASSERT_TRUE(Add(*kart.GiTabell(), KartLagskillePunkt(0, 1)));
    ASSERT_TRUE(kart.Beregn());
    ASSERT_TRUE(Add(*annen.GiTabell(), KartLagskillePunkt(0, 1)));  // same station, other table
    EXPECT_TRUE(kart.IsCalculated());
    ASSERT_TRUE(Add(*kart.GiTabell(), KartLagskillePunkt(2, 1)));
    EXPECT_FALSE(kart.IsCalculated());
    ASSERT_TRUE(kart.Beregn());
    EXPECT_EQ(kart.GiPunkter().size(), 2u);
}

// An empty table counts as a single value too, since setting the value can then simply insert the
// point at offset 0. A second point ends that state.
TEST_F(KindsTest, MapBoundarySingleValue) {
    KartLagskille kart(0, 100, &dokument);
    EXPECT_TRUE(kart.ErEnkeltverdi());
    ASSERT_TRUE(kart.SettVerdiISenter(12.5));
    EXPECT_EQ(kart.GiTabell()->Element(0), KartLagskillePunkt(0, 12.5));
    EXPECT_TRUE(kart.ErEnkeltverdi());
    ASSERT_TRUE(Add(*kart.GiTabell(), KartLagskillePunkt(3, 1)));
    EXPECT_FALSE(kart.ErEnkeltverdi());

    // With several points the value takes over row 0: (-4, 1) is replaced by (0, 12.5), and the
    // offsets become 0, 2, 5. The number of points does not grow.
    KartLagskille tre(0, 100, &dokument);
    for (double x : {-4.0, 2.0, 5.0}) ASSERT_TRUE(Add(*tre.GiTabell(), KartLagskillePunkt(x, 1)));
    ASSERT_TRUE(tre.SettVerdiISenter(12.5));  // point 0 moves to its sorted place
    EXPECT_EQ(tre.GiTabell()->Element(0), KartLagskillePunkt(0, 12.5));
    EXPECT_EQ(tre.GiTabell()->Element(1), KartLagskillePunkt(2, 1));

    // Here the replaced row 0 would land on the offset of row 1. The table holds one point per
    // offset, so the change is refused and (-4, 1) stays as it was.
    KartLagskille opptatt(0, 100, &dokument);
    for (double x : {-4.0, 0.0}) ASSERT_TRUE(Add(*opptatt.GiTabell(), KartLagskillePunkt(x, 1)));
    EXPECT_FALSE(opptatt.SettVerdiISenter(12.5));  // another point already at offset 0
    EXPECT_EQ(opptatt.GiTabell()->Element(0), KartLagskillePunkt(-4, 1));
}

// --- levelling ------------------------------------------------------------------------

TEST_F(KindsTest, LevellingPointsLieAtTheirInstrumentHeightLessTheReading) {
    NivellementLagskille niv(0, 100, &dokument);
    // A height is the instrument height less the reading: 101.50 - 2.05 = 99.45, 101.50 - 1.20 =
    // 100.30 and 98.00 - 0.5 = 97.5. Each point carries its own instrument height, so set-ups can
    // be mixed in one table.
    ASSERT_TRUE(Add(*niv.GiTabell(), NivellementLagskillePunkt(101.50, 4, 2.05)));
    ASSERT_TRUE(Add(*niv.GiTabell(), NivellementLagskillePunkt(101.50, -3, 1.20)));
    ASSERT_TRUE(Add(*niv.GiTabell(), NivellementLagskillePunkt(98.00, 6, 0.5)));  // another set-up
    ASSERT_TRUE(niv.Beregn());
    ExpectPoints(niv.GiPunkter(), {{-3, 100.30}, {4, 99.45}, {6, 97.5}});
    EXPECT_EQ(niv.GiTabell()->GiHendelsesbase(), 160);
    EXPECT_FALSE(Add(*niv.GiTabell(), NivellementLagskillePunkt(90, 4, 0)));  // offset taken
}

// The value is stored as an instrument height with a reading of 0, so that the subtraction gives
// back exactly 55.0 and the comparison can be exact.
TEST_F(KindsTest, LevellingSingleValueIsTheInstrumentHeight) {
    NivellementLagskille niv(0, 100, &dokument);
    ASSERT_TRUE(niv.SettVerdiISenter(55.0));
    const NivellementLagskillePunkt& p = niv.GiTabell()->Element(0);
    EXPECT_EQ(p.avstand, 0);
    EXPECT_EQ(p.avlesning, 0);
    EXPECT_EQ(p.instrumenthoeyde, 55.0);
    ASSERT_TRUE(niv.Beregn());
    EXPECT_EQ(niv.GiHoeyde(0), 55.0);
}

// The message carries the old and the new station. A boundary at the old station takes over the
// new one and drops its result; the one at station 90 ignores it. The sender is a Lytter because
// sending takes a component, and it also logs what the table announces afterwards.
TEST_F(KindsTest, ABoundaryFollowsItsMovedCrossSection) {
    Log log;
    Lytter sender(log);
    NivellementLagskille her(0, 100, &dokument);
    NivellementLagskille der(0, 90, &dokument);
    ASSERT_TRUE(Add(*her.GiTabell(), NivellementLagskillePunkt(10, 0, 1)));
    ASSERT_TRUE(her.Beregn());
    // Empties the log of the insertion's message, so that the last check sees just what comes
    // after the move.
    log.Take();
    TverrprofilEndring flytt(100, 120, nullptr);
    sender.Send(flytt);
    EXPECT_EQ(her.GiProfilnummer(), 120);
    EXPECT_FALSE(her.IsCalculated());
    EXPECT_EQ(der.GiProfilnummer(), 90);
    // Its table announces the new station from now on.
    ASSERT_TRUE(Add(*her.GiTabell(), NivellementLagskillePunkt(10, 2, 1)));
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"200 120 [0, F]"}));
}

// --- drill depth ------------------------------------------------------------------------

class DrillDepthTest : public KindsTest {
protected:
    // The terrain is declared before the drill-depth boundary that points to it, so it is built
    // first and destroyed last. The points are checked with EXPECT, as gtest's ASSERT macros
    // cannot be used in a constructor.
    DrillDepthTest() : terreng(0, 100, &dokument), bordybde(2, 100, &terreng, &dokument) {
        for (const Punkt& p : Punkter{{-10, 100}, {0, 102}, {10, 101}})
            EXPECT_TRUE(Add(*terreng.GiTabell(), KartLagskillePunkt(p.x, p.y)));
    }
    // The terrain height at x, including the extended end segments. To the left of -10 the slope
    // is 0.2, so R(-998) = 100 - 988 * 0.2 = -97.6.
    double R(double x) { return terreng.GiHoeyde(x); }

    KartLagskille terreng;
    BordybdeLagskille bordybde;
};

// A single depth holds for the whole terrain, so each terrain vertex is lowered by 1.5, for
// example 102 to 100.5 at the centre. The measured point adds a vertex of its own at 2, and the
// line is carried on to 1000 on either side of it, which gives the ends -998 and 1002.
TEST_F(DrillDepthTest, OnePointLowersTheTerrainEverywhere) {
    EXPECT_FALSE(bordybde.Beregn());  // no points yet
    ASSERT_TRUE(Add(*bordybde.GiTabell(), BordybdeLagskillePunkt(2, 1.5)));
    ASSERT_TRUE(bordybde.Beregn());
    ExpectPoints(bordybde.GiPunkter(), {{-998, R(-998) - 1.5},
                                        {-10, 98.5},
                                        {0, 100.5},
                                        {2, R(2) - 1.5},
                                        {10, 99.5},
                                        {1002, R(1002) - 1.5}});
    EXPECT_EQ(bordybde.GiTabell()->GiHendelsesbase(), 150);
}

// Depth 1 at offset 0 and 3 at offset 10 give 2 halfway, so the terrain vertex (5, 104) comes out
// at 102. Past the last measured point the depth stays 3 and is not extrapolated: 99 - 3 = 96 at
// offset 20.
TEST_F(DrillDepthTest, DepthsAreInterpolatedBetweenPointsAndHeldBeyond) {
    ASSERT_TRUE(Add(*bordybde.GiTabell(), BordybdeLagskillePunkt(0, 1)));
    ASSERT_TRUE(Add(*bordybde.GiTabell(), BordybdeLagskillePunkt(10, 3)));
    ASSERT_TRUE(Add(*terreng.GiTabell(), KartLagskillePunkt(5, 104)));
    ASSERT_TRUE(Add(*terreng.GiTabell(), KartLagskillePunkt(20, 99)));
    ASSERT_TRUE(bordybde.Beregn());
    EXPECT_NEAR(bordybde.GiHoeyde(5), 104 - 2, tol::kExact);
    EXPECT_NEAR(bordybde.GiHoeyde(20), 99 - 3, tol::kExact);
    // A measured point at a terrain vertex gives one point there, with its depth.
    std::size_t atZero = 0;
    // Adds 1 for each point exactly at offset 0. Both the terrain and the depth table have a point
    // there, and merging them must not leave two.
    for (const Punkt& p : bordybde.GiPunkter()) atZero += p.x == 0;
    EXPECT_EQ(atZero, 1u);
    EXPECT_NEAR(bordybde.GiHoeyde(0), 101, tol::kExact);
    // In contrast to the map kind, the registered points differ from the polyline: they are the
    // measured offsets alone, with heights 102 - 1 and 101 - 3, without the terrain's other
    // vertices.
    const std::vector<Punkt>* registrerte = bordybde.GiRegistrertePunkter();
    ASSERT_NE(registrerte, nullptr);
    ExpectPoints(*registrerte, {{0, 101}, {10, 98}});
    bordybde.FrigiRegistrertePunkter();
}

// The result depends on the terrain as well as on the boundary's own table, so a change of the
// terrain at station 100 must drop it, whereas one at station 150 must not. The new vertex (3, 90)
// less the held depth 1 gives 89.
TEST_F(DrillDepthTest, ChangesAtItsStationDropItsResult) {
    ASSERT_TRUE(Add(*bordybde.GiTabell(), BordybdeLagskillePunkt(0, 1)));
    ASSERT_TRUE(bordybde.Beregn());
    KartLagskille annetSted(0, 150, &dokument);
    ASSERT_TRUE(Add(*annetSted.GiTabell(), KartLagskillePunkt(0, 1)));
    EXPECT_TRUE(bordybde.IsCalculated());
    ASSERT_TRUE(Add(*terreng.GiTabell(), KartLagskillePunkt(3, 90)));
    EXPECT_FALSE(bordybde.IsCalculated());
    ASSERT_TRUE(bordybde.Beregn());
    EXPECT_NEAR(bordybde.GiHoeyde(3), 89, tol::kExact);
}

// A cross-section message whose two stations are equal moves nothing but hands over a new terrain.
// The boundary takes it when the station is its own, so the message for station 90 leaves the
// reference alone.
TEST_F(DrillDepthTest, TakesTheNewTerrainOfItsCrossSectionAndLosesARemovedOne) {
    ASSERT_TRUE(Add(*bordybde.GiTabell(), BordybdeLagskillePunkt(0, 1)));
    Log log;
    Lytter sender(log);
    {
        ProeveLagskille nyttTerreng({{0, 50}}, 100);
        TverrprofilEndring bytte(100, 100, &nyttTerreng);
        sender.Send(bytte);
        EXPECT_EQ(bordybde.GiReferanse(), &nyttTerreng);
        ASSERT_TRUE(bordybde.Beregn());
        EXPECT_NEAR(bordybde.GiHoeyde(0), 49, tol::kExact);
        TverrprofilEndring annet(90, 90, &terreng);  // another cross-section
        sender.Send(annet);
        EXPECT_EQ(bordybde.GiReferanse(), &nyttTerreng);
    }
    // The new terrain went away with its block. The boundary must have let go of it by then, or it
    // would hold a dangling pointer; until another reference is set it can neither calculate nor
    // offer a single value, although its one point is still there.
    EXPECT_EQ(bordybde.GiReferanse(), nullptr);
    EXPECT_FALSE(bordybde.Beregn());
    EXPECT_FALSE(bordybde.ErEnkeltverdi());
    bordybde.SettReferanse(&terreng);
    EXPECT_TRUE(bordybde.Beregn());
}

// The caller gives a height, but the table stores a depth: with the terrain at 102 in the centre,
// 101.2 becomes 0.8 and 100 becomes 2. A height of 103 would need depth -1, which is refused, and
// the previous depth stays.
TEST_F(DrillDepthTest, SingleValueIsADepthAtTheCentre) {
    EXPECT_TRUE(bordybde.ErEnkeltverdi());
    ASSERT_TRUE(bordybde.SettVerdiISenter(102 - 0.8));
    EXPECT_EQ(bordybde.GiTabell()->GiAntall(), 1u);
    EXPECT_NEAR(bordybde.GiTabell()->Element(0).Dybde(), 0.8, tol::kExact);
    ASSERT_TRUE(bordybde.SettVerdiISenter(100));  // replaces point 0
    EXPECT_EQ(bordybde.GiTabell()->GiAntall(), 1u);
    EXPECT_NEAR(bordybde.GiTabell()->Element(0).Dybde(), 2, tol::kExact);
    EXPECT_FALSE(bordybde.SettVerdiISenter(103));  // above the terrain: a negative depth
    EXPECT_NEAR(bordybde.GiTabell()->Element(0).Dybde(), 2, tol::kExact);
    ASSERT_TRUE(Add(*bordybde.GiTabell(), BordybdeLagskillePunkt(4, 1)));
    EXPECT_FALSE(bordybde.ErEnkeltverdi());
}

// Without a terrain height the value cannot be turned into a depth. This is reported by an
// exception, unlike the negative depth, which returns false. A missing terrain and one without
// points are treated alike, and the table stays empty.
TEST_F(DrillDepthTest, SingleValueWithoutACalculableTerrainIsRefused) {
    BordybdeLagskille uten(2, 100, nullptr, &dokument);
    EXPECT_FALSE(uten.ErEnkeltverdi());
    EXPECT_THROW(uten.SettVerdiISenter(10), std::runtime_error);
    EXPECT_EQ(uten.GiTabell()->GiAntall(), 0u);
    KartLagskille tomt(0, 100, &dokument);
    uten.SettReferanse(&tomt);
    EXPECT_THROW(uten.SettVerdiISenter(10), std::runtime_error);
    EXPECT_EQ(uten.GiTabell()->GiAntall(), 0u);
}

// --- two-part kinds -------------------------------------------------------------------

template <class B>
void Centre(B& b, double hoeyde) {
    // The centre row's index grows with the number of points to its left, so it is asked for each
    // time. Endre wants an unsigned variable it can write the new row to.
    unsigned rad = static_cast<unsigned>(b.GiTabell()->GiSenterindeks());
    ASSERT_TRUE(b.GiTabell()->Endre(B::Tabell::ElementType::Senter(hoeyde), rad));
}

// A point gives the length along the slope and the gradient, counted from its neighbour nearer the
// centre. Length 5 at gradient 0.75 is 5 / 1.25 = 4 across and 3 up, hence (4, 103). Length 2 at
// gradient -1 then goes a further sqrt(2) out and sqrt(2) down from there.
TEST_F(KindsTest, SlopeMeasurementsChainOutFromTheCentre) {
    SkraamaalLagskille skraa(0, 100, &dokument);
    Centre(skraa, 100);
    // Row 0 lies before the centre, which makes this a left point and moves the centre to row 1.
    // Row 2 is therefore the first place on the right.
    ASSERT_TRUE(Add(*skraa.GiTabell(), SkraamaalLagskillePunkt(5, 0), 0));
    ASSERT_TRUE(Add(*skraa.GiTabell(), SkraamaalLagskillePunkt(5, 0.75), 2));
    ASSERT_TRUE(skraa.Beregn());
    ExpectPoints(skraa.GiPunkter(), {{-5, 100}, {0, 100}, {4, 103}});
    ASSERT_TRUE(Add(*skraa.GiTabell(), SkraamaalLagskillePunkt(2, -1), 3));
    EXPECT_FALSE(skraa.IsCalculated());  // its own table's message
    ASSERT_TRUE(skraa.Beregn());
    ExpectPoints(skraa.GiPunkter(), {{-5, 100}, {0, 100}, {4, 103}, {4 + std::sqrt(2.0), 103 - std::sqrt(2.0)}});
}

TEST_F(KindsTest, WaterLevelRodChainsOutFromTheCentre) {
    WaterstangLagskille stang(0, 100, &dokument);
    Centre(stang, 100);
    ASSERT_TRUE(Add(*stang.GiTabell(), WaterstangLagskillePunkt(3, -0.5), 0));
    ASSERT_TRUE(Add(*stang.GiTabell(), WaterstangLagskillePunkt(2, 0.4), 2));
    ASSERT_TRUE(Add(*stang.GiTabell(), WaterstangLagskillePunkt(1.5, 0.1), 3));
    ASSERT_TRUE(stang.Beregn());
    ExpectPoints(stang.GiPunkter(), {{-3, 99.5}, {0, 100}, {2, 100.4}, {3.5, 100.5}});
}

// The fixture is a template just so that each kind reaches the tests as TypeParam. Its base's
// members then have to be named through this->.
template <class B>
class TwoPartKindTest : public KindsTest {};
using TwoPartKinds = ::testing::Types<SkraamaalLagskille, WaterstangLagskille>;
TYPED_TEST_SUITE(TwoPartKindTest, TwoPartKinds);

TYPED_TEST(TwoPartKindTest, ACentreHeightAloneIsAOnePointBoundary) {
    using P = typename TypeParam::Tabell::ElementType;
    TypeParam b(0, 100, &this->dokument);
    EXPECT_FALSE(b.HarPunkter());
    EXPECT_FALSE(b.Beregn());
    // Asking for a height on a boundary that cannot be calculated throws, whereas Beregn itself
    // returns false.
    EXPECT_THROW(b.GiHoeyde(0), Beregning::XOK);
    EXPECT_TRUE(b.ErEnkeltverdi());
    ASSERT_TRUE(b.SettVerdiISenter(12.3));
    EXPECT_TRUE(b.HarPunkter());
    ASSERT_TRUE(b.Beregn());
    ExpectPoints(b.GiPunkter(), {{0, 12.3}});
    EXPECT_EQ(b.GiRegistrertePunkter(), &b.GiPunkter());
    // Points without a centre height: there are points, but no line.
    ASSERT_TRUE(Add(*b.GiTabell(), P(2, 0.5), 1));
    EXPECT_FALSE(b.ErEnkeltverdi());
    // The point was added to the right, so the centre is still row 0. Taking away its height
    // leaves the chain without a start: the points remain, but no height can be derived from them.
    unsigned rad = 0;
    ASSERT_TRUE(b.GiTabell()->Endre(P::Senter(kNotGiven), rad));
    EXPECT_TRUE(b.HarPunkter());
    EXPECT_FALSE(b.Beregn());
    EXPECT_EQ(b.GiDokument(), b.GiTabell());
}

// The value must go to the row where the centre is now. Writing to row 0 without looking would
// overwrite the left point, which is why that point is checked afterwards.
TYPED_TEST(TwoPartKindTest, TheSingleValueGoesIntoTheCentreRow) {
    using P = typename TypeParam::Tabell::ElementType;
    TypeParam b(0, 100, &this->dokument);
    ASSERT_TRUE(Add(*b.GiTabell(), P(2, 0.5), 0));  // a left point: the centre is row 1
    ASSERT_TRUE(b.SettVerdiISenter(50));
    EXPECT_EQ(b.GiTabell()->GiSenterhoeyde(), 50);
    EXPECT_EQ(b.GiTabell()->Element(0), P(2, 0.5));
}

// --- creators and lifetime ------------------------------------------------------------

template <class B>
class CreatedKindTest : public KindsTest {};
using AllKinds =
    ::testing::Types<BordybdeLagskille, KartLagskille, NivellementLagskille, SkraamaalLagskille, WaterstangLagskille>;
TYPED_TEST_SUITE(CreatedKindTest, AllKinds);

TYPED_TEST(CreatedKindTest, TheCreatorsBoundaryTakesItsParentFromTheReadingDocument) {
    {
        // The creator takes no document as argument, so the table finds its parent through this
        // scope. The scope has to enclose the creation; the default-constructed boundary after the
        // block gets no parent.
        ReadingDocumentScope lesing(&this->dokument);
        std::unique_ptr<Persistent::Class> laget = Persistent::Master::Instance().Create(TypeParam::StaticTag());
        // The cast fails if the tag is registered for another class, so it checks the registration
        // as well as the creation.
        auto* b = dynamic_cast<TypeParam*>(laget.get());
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GiTabell()->GetParentDoc(), &this->dokument);
        EXPECT_EQ(b->GiProfilnummer(), 3.4028234663852886e38);
        EXPECT_EQ(b->GiFlate(), 0);
        EXPECT_EQ(b->Clone(), nullptr);
    }
    TypeParam utenfor;
    EXPECT_EQ(utenfor.GiTabell()->GetParentDoc(), nullptr);
}

// The boundary must leave the channel in its own destructor, before its table is destroyed as a
// part of it. Listeners then hear of the boundary first and can drop it while its table still
// exists.
TYPED_TEST(CreatedKindTest, GoingAwayIsAnnouncedByTheBoundaryAndThenByItsTable) {
    struct Lyd : Komponent {
        Lyd() : Komponent(true, false) {}
        // Leaves the channel while the list still exists, so that no announcement reaches a
        // half-destroyed listener.
        ~Lyd() override { Avregistrer(); }
        bool KomponentFjernet(Komponent* k) override {
            borte.push_back(k);
            return false;
        }
        std::vector<Komponent*> borte;
    } lyd;
    // The addresses are noted while both objects live and are afterwards compared as addresses,
    // without being followed.
    std::vector<Komponent*> ventet;
    {
        TypeParam b;
        ventet = {&b, b.GiTabell()};
    }
    EXPECT_EQ(lyd.borte, ventet);
}

}  // namespace
