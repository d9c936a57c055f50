// The point of a pipe: effective heights, manhole height, the setters and their
// flags, the stored form of both versions.

#include "tests/pipes/support/PipesTestSupport.h"

#include "core/persistent/Errors.h"
#include "core/psl/XRead.h"

using namespace pipetest;

namespace {

// Checks a single Ledningsknekk apart from any pipe: the heights it reports, the flags its setters
// raise and its stored form. An effective height is the side's own height if given, otherwise the
// other side's, otherwise the manhole bottom, and 0 when none exists. The flags decide what counts
// as given, which is why the setters raise them along with the value. Reading replaces the whole
// point or, when it fails, leaves it untouched.
TEST(Ledningsknekk, EffectiveHeightsFallBackInTheirOrder) {
    struct Case {
        const char* hva;
        std::function<void(Ledningsknekk&)> sett;
        double inn;
        double ut;
    };
    const std::vector<Case> cases{
        {"nothing given, no manhole", [](Ledningsknekk&) {}, 0.0, 0.0},
        {"manhole without heights", [](Ledningsknekk& k) { k.SettHoeydeBunn(97.5); }, 97.5, 97.5},
        {"only incoming given", [](Ledningsknekk& k) { k.SettRoerhoeydeForegaaende(98.0); }, 98.0, 98.0},
        {"only outgoing given", [](Ledningsknekk& k) { k.SettRoerhoeydePaafoelgende(96.0); }, 96.0, 96.0},
        {"both given",
         [](Ledningsknekk& k) {
             k.SettRoerhoeydeForegaaende(98.0);
             k.SettRoerhoeydePaafoelgende(97.0);
         },
         98.0, 97.0},
        {"incoming given beats the manhole bottom",
         [](Ledningsknekk& k) {
             // The bottom of 90 is beaten on both sides: the outgoing height takes the incoming 98
             // before it looks at the manhole.
             k.SettHoeydeBunn(90.0);
             k.SettRoerhoeydeForegaaende(98.0);
         },
         98.0, 98.0},
    };
    for (const Case& c : cases) {
        Ledningsknekk k;
        c.sett(k);
        EXPECT_EQ(k.GiRoerhoeydeForegaaende(), c.inn) << c.hva;
        EXPECT_EQ(k.GiRoerhoeydePaafoelgende(), c.ut) << c.hva;
    }
}

TEST(Ledningsknekk, DefaultsAndSettersSetTheirFlags) {
    Ledningsknekk k;
    EXPECT_EQ(k.GiProfilnummer(), 0.0);
    EXPECT_FALSE(k.ErKum());
    EXPECT_TRUE(k.HarPaafoelgendeLedning());
    EXPECT_FALSE(k.HarRoerhoeydeForegaaende());
    EXPECT_FALSE(k.HarRoerhoeydePaafoelgende());
    EXPECT_EQ(k.GiEier(), nullptr);

    // Station and offset set only their values.
    k.SettProfilnummer(12.5);
    k.SettAvstand(-3.0);
    EXPECT_FALSE(k.ErKum());
    EXPECT_EQ(k.GiProfilnummer(), 12.5);
    EXPECT_EQ(k.GiAvstand(), -3.0);

    // A fresh point in each pass shows that one setter alone is enough to make the point a
    // manhole.
    for (int i = 0; i < 4; ++i) {
        Ledningsknekk m;
        if (i == 0) m.SettHoeydeTopp(1.0);
        if (i == 1) m.SettHoeydeBunn(1.0);
        if (i == 2) m.SettDiameter(1000);
        if (i == 3) m.SettNummer("K1");
        EXPECT_TRUE(m.ErKum()) << "setter " << i;
    }
    for (int i = 0; i < 2; ++i) {
        Ledningsknekk m;
        // The flag is true by default, so it is switched off first; otherwise the check would pass
        // even if the setter left it alone.
        m.SettPaafoelgendeLedning(false);
        if (i == 0) m.SettDimensjon(200);
        if (i == 1) m.SettMateriell("PVC");
        EXPECT_TRUE(m.HarPaafoelgendeLedning()) << "setter " << i;
    }
    Ledningsknekk h;
    h.SettRoerhoeydeForegaaende(2.0);
    // Each side has its own flag: giving the incoming height must not mark the outgoing one as
    // given, although its effective value now follows it.
    EXPECT_TRUE(h.HarRoerhoeydeForegaaende());
    EXPECT_FALSE(h.HarRoerhoeydePaafoelgende());
    h.SettRoerhoeydePaafoelgende(1.0);
    EXPECT_TRUE(h.HarRoerhoeydePaafoelgende());

    Ledningsknekk kum = Kum(Knekk(0), "K1", 1000, 102.5, 100.25);
    // Top minus bottom: 102.5 - 100.25 = 2.25.
    EXPECT_DOUBLE_EQ(kum.GiKumhoeyde(), 2.25);
}

TEST(Ledningsknekk, PlanPositionWithoutOwnerIsOffsetThenStation) {
    // Without a pipe there is no alignment to ask, so offset 4.5 becomes x and station 120 becomes
    // y, as if along a straight line north from the origin.
    const Point p = Knekk(120.0, 4.5).GiPunkt();
    EXPECT_EQ(p.x, 4.5);
    EXPECT_EQ(p.y, 120.0);
}

TEST(Ledningsknekk, StoredFormRoundTripsEveryField) {
    Ledningsknekk k = Kum(Roer(12.25, 99.5, -1.5), "K 7", 1200, 103.0, 98.75);
    k.SettRoerhoeydeForegaaende(99.75);
    k.SettDimensjon(315);
    // The tab tests the escaping: it is written as a backslash and a t.
    k.SettMateriell("PE\tSDR11");
    const std::string text = Psl(k);
    // The order is station, offset, incoming flag and height, outgoing flag and height, manhole
    // flag, number, diameter, top, bottom, flag for the following pipe, dimension and material.
    EXPECT_EQ(text,
              "LDNK 2\n12.25\n-1.5\n1\n99.75\n1\n99.5\n1\nK 7\n1200\n103\n98.75\n1\n315\nPE\\tSDR11\n");
    Ledningsknekk back;
    ReadPsl(back, text);
    EXPECT_TRUE(back == k);
    EXPECT_EQ(Psl(back), text);
}

TEST(Ledningsknekk, VersionOneHasNoOffsetAndNoDiameter) {
    const std::string v1 = tavo::test::readFile(tavo::test::dataDir() / "pipes" / "ldnk-version1.psl");
    Ledningsknekk k = Knekk(1, 2);
    // Offset 2 and diameter 500 are set beforehand because version 1 lacks both fields; reading
    // must put them back to 0 and not leave the old values.
    k.SettDiameter(500);
    ReadPsl(k, v1);
    EXPECT_EQ(k.GiProfilnummer(), 45.5);
    EXPECT_EQ(k.GiAvstand(), 0.0);
    EXPECT_TRUE(k.HarRoerhoeydeForegaaende());
    EXPECT_EQ(k.GiLagretRoerhoeydeForegaaende(), 101.25);
    EXPECT_FALSE(k.HarRoerhoeydePaafoelgende());
    // This is the stored value. The effective outgoing height would instead fall back to the
    // incoming 101.25.
    EXPECT_EQ(k.GiLagretRoerhoeydePaafoelgende(), 0.0);
    EXPECT_TRUE(k.ErKum());
    EXPECT_EQ(k.GiNummer(), "S12");
    EXPECT_EQ(k.GiDiameter(), 0);
    EXPECT_EQ(k.GiHoeydeTopp(), 104.0);
    EXPECT_EQ(k.GiHoeydeBunn(), 100.5);
    EXPECT_FALSE(k.HarPaafoelgendeLedning());
    EXPECT_EQ(k.GiDimensjon(), 150);
    EXPECT_EQ(k.GiMateriell(), "Betong");
}

TEST(Ledningsknekk, DamagedObjectsAreRefusedAndChangeNothing) {
    // The values differ from the defaults, so a point that was reset or half filled would not
    // compare equal.
    const Ledningsknekk before = Kum(Roer(3, 2), "A", 1, 2, 1);
    const std::vector<std::string> damaged{
        "LDNK 3\n0\n0\n0\n0\n0\n0\n0\n\n0\n0\n0\n1\n0\n\n",                // newer version
        "LEDN 2\n",                                                       // another class
        "LDNK 2\n12\n0\n0\n0\n0\n0\n0\n",                                 // truncated
        "LDNK 2\nx\n0\n0\n0\n0\n0\n0\n\n0\n0\n0\n1\n0\n\n",               // no number
        "LDNK 2\nnan\n0\n0\n0\n0\n0\n0\n\n0\n0\n0\n1\n0\n\n",             // a station that is no number
        "LDNK 2\ninf\n0\n0\n0\n0\n0\n0\n\n0\n0\n0\n1\n0\n\n",
    };
    for (const std::string& text : damaged) {
        // A new copy for each text keeps the cases independent of one another.
        Ledningsknekk k = before;
        EXPECT_THROW(ReadPsl(k, text), std::runtime_error) << text;
        EXPECT_TRUE(k == before) << text;
    }
}

}  // namespace
