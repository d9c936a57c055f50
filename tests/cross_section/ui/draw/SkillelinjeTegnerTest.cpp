// The line drawers on the recording DC: clipping to the view's offset range, the
// extensions of open lines, measured-point crosses, the construction profile, and
// their persistent forms (round trips, older versions, wrong sub-drawer classes).

#include "cross_section/ui/draw/SkillelinjeTegner.h"
#include "tests/cross_section/model/support/TestKonstruksjonsprofil.h"
#include "tests/cross_section/ui/draw/DrawerTestSupport.h"
#include "tests/support/PslText.h"

#include "core/persistent/Errors.h"
#include "ground/boundaries/KorrigertLagskille.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

using namespace cstest;
using testsupport::PslOf;
using testsupport::ReadPslInto;

namespace {

// The last constructor argument marks the line as open. The tests below rely on this: with bit 0
// set, the drawer carries such a line's end segments on to the edges of the view.
std::unique_ptr<Lagskille> Aapen(std::initializer_list<Punkt> punkter) {
    auto linje = std::make_unique<Lagskille>(0, 0.0, false, true);
    SettPunkter(*linje, punkter);
    return linje;
}

// A measured boundary whose registered points the test sets; counts the releases.
class TestMaaltLagskille : public KorrigertLagskille {
public:
    TestMaaltLagskille() : KorrigertLagskille(0, 0.0) {}
    // Borrows a registered tag only to satisfy the interface; no test here writes or reads an
    // object of this class.
    const std::string& Tag() const override { return SkillelinjeTegner::StaticTag(); }
    int Version() const override { return 1; }
    std::unique_ptr<Persistent::Class> Clone() const override { return nullptr; }
    // Gives null rather than an empty list when no points are set. The pointer goes straight to
    // the member, so it holds only while the test leaves the vector alone.
    const std::vector<Punkt>* GiRegistrertePunkter() override { return registrerte.empty() ? nullptr : &registrerte; }
    // Only counts. The points stay in place, so a second Tegn on the same boundary finds them
    // again.
    void FrigiRegistrertePunkter() override { ++frigitt; }
    std::vector<Punkt> registrerte;
    int frigitt = 0;
};

}  // namespace

TEST(SkillelinjeTegner, ClipsToTheViewOffsets) {
    // The view from 5 to 15 cuts both slopes around the peak at 10: the cuts are interpolated to
    // (5, 5) and (15, 5), and the part from 20 to 30 drops out. One metre becomes 100 device
    // units, hence 500, 1000 and 1500.
    auto linje = Linje({{0, 0}, {10, 10}, {20, 0}, {30, 0}});
    RecordingWorld w;
    SkillelinjeTegner t(linje.get());
    t.penn = Penn(platform::RGB(0, 0, 255), 0);
    t.Tegn(w.dc, WorldBox{5, -100, 15, 100});
    EXPECT_EQ(w.Polylines(), (Shapes{{{500, 500}, {1000, 1000}, {1500, 500}}})) << w.rec.describeAll();
    EXPECT_EQ(w.rec.callsOf(platform::RecordedCall::Kind::Polyline)[0].pen.colour, platform::RGB(0, 0, 255));
}

TEST(SkillelinjeTegner, ExtensionsOfAnOpenLine) {
    struct Case {
        const char* name;
        std::initializer_list<Punkt> punkter;
        WorldBox R;
        Shapes expected;
    };
    // Extensions keep the slope of the end segment. In "inside", slope 1 back from (2, 2) reaches
    // height 0 at offset 0, and slope -1 on from (6, 2) reaches 0 at offset 8. In "all right",
    // slope 1 back from (20, 0) gives -15 at offset 5 and -10 at offset 10.
    const Case cases[] = {
        // Both ends inside: A to P, the line, Q to B along the end segments.
        {"inside", {{2, 2}, {4, 4}, {6, 2}}, {0, -50, 8, 50}, {{{0, 0}, {200, 200}}, {{200, 200}, {400, 400}, {600, 200}}, {{600, 200}, {800, 0}}}},
        // All points left of the view: only A to B from the extended last segment.
        {"all left", {{0, 0}, {2, 2}}, {5, -50, 10, 50}, {{{500, 500}, {1000, 1000}}}},
        // First point right of the view: A to B, the line draws nothing.
        {"all right", {{20, 0}, {22, 2}}, {5, -50, 10, 50}, {{{500, -1500}, {1000, -1000}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto linje = Aapen(c.punkter);
        // A new recorder for each case, since the calls of earlier drawings would otherwise pile
        // up in the comparison.
        RecordingWorld w;
        SkillelinjeTegner t(linje.get());
        t.Tegn(w.dc, c.R);
        EXPECT_EQ(w.Polylines(), c.expected) << w.rec.describeAll();
    }
}

TEST(SkillelinjeTegner, WithoutBitZeroOrWithAnEmptyViewNoExtensionAndNoPen) {
    auto linje = Aapen({{2, 2}, {4, 4}});
    SkillelinjeTegner t(linje.get());
    // Bit 0 governs the extensions; without it the line ends at its own points, although the view
    // runs from 0 to 8.
    t.SettAlternativ(0, false);
    RecordingWorld w;
    t.Tegn(w.dc, WorldBox{0, -50, 8, 50});
    EXPECT_EQ(w.Polylines(), (Shapes{{{200, 200}, {400, 400}}}));

    RecordingWorld tom;
    // Extensions are on again, so an empty result comes from the view alone: first one without
    // width, then one without height. The check is on calls(), not drawingCalls(), so even
    // selecting a pen would fail it.
    t.SettAlternativ(0, true);
    t.Tegn(tom.dc, WorldBox{3, -50, 3, 50});
    t.Tegn(tom.dc, WorldBox{0, 5, 8, 5});
    EXPECT_TRUE(tom.rec.calls().empty()) << tom.rec.describeAll();
}

TEST(SkillelinjeTegner, SinglePointDrawsNothing) {
    auto linje = Linje({{2, 2}});
    RecordingWorld w;
    SkillelinjeTegner(linje.get()).Tegn(w.dc, WorldBox{0, -50, 8, 50});
    EXPECT_TRUE(w.rec.drawingCalls().empty());
}

TEST(KorrigertLagskilleTegner, CrossesOnRegisteredPointsInTheView) {
    TestMaaltLagskille b;
    SettPunkter(b, {{0, 0}, {10, 0}});
    // The list is deliberately out of order at its end: -1 is skipped, 1 and 3 get crosses, and 11
    // ends the pass, so 5 is never reached although it lies in view. Points must therefore come in
    // rising offset to be drawn.
    b.registrerte = {{-1, 0}, {1, 1}, {3, 2}, {11, 0}, {5, 5}};
    KorrigertLagskilleTegner t(&b);
    t.SettAlternativ(0, false);
    t.merkepenn = Penn(platform::RGB(255, 0, 0), 0);
    RecordingWorld w;
    t.Tegn(w.dc, WorldBox{0, -50, 10, 50});
    // The line, then two strokes for each point from offset 0 up to the first past 10.
    const Shapes expected{{{0, 0}, {1000, 0}},
                          {{90, 90}, {110, 110}},
                          {{90, 110}, {110, 90}},
                          {{290, 190}, {310, 210}},
                          {{290, 210}, {310, 190}}};
    EXPECT_EQ(w.Polylines(), expected) << w.rec.describeAll();
    // Index 0 is the boundary itself; index 1 is the first stroke of a cross, which must use
    // merkepenn and not the line's pen.
    EXPECT_EQ(w.rec.callsOf(platform::RecordedCall::Kind::Polyline)[1].pen.colour, platform::RGB(255, 0, 0));
    // Points fetched for a drawing are handed back exactly once in that drawing.
    EXPECT_EQ(b.frigitt, 1);

    // Bit 1 clear: no crosses.
    t.SettAlternativ(1, false);
    RecordingWorld uten;
    t.Tegn(uten.dc, WorldBox{0, -50, 10, 50});
    EXPECT_EQ(uten.Polylines().size(), 1u);
}

TEST(KonstruksjonsprofilTegner, FormationAndConstructionLine) {
    TestKonstruksjonsprofil profil;
    SettPunkter(profil.planum, {{-5, 0}, {5, 0}});
    SettPunkter(profil.linje, {{-5, -1}, {5, -1}});
    KonstruksjonsprofilTegner t(&profil);
    RecordingWorld w;
    t.Tegn(w.dc, WorldBox{-10, -50, 10, 50});
    EXPECT_EQ(w.Polylines(), (Shapes{{{-500, 0}, {500, 0}}, {{-500, -100}, {500, -100}}}));
    // The formation level is drawn first, so index 1 is the construction line, here with its
    // default dotted grey pen.
    const auto calls = w.rec.callsOf(platform::RecordedCall::Kind::Polyline);
    EXPECT_EQ(calls[1].pen.colour, platform::RGB(128, 128, 128));
    EXPECT_EQ(calls[1].pen.style & platform::PS_STYLE_MASK, platform::PS_DOT);

    t.SettAlternativ(0, false);
    RecordingWorld uten;
    t.Tegn(uten.dc, WorldBox{-10, -50, 10, 50});
    EXPECT_EQ(uten.Polylines().size(), 1u);
}

// A construction profile whose construction line is its formation level.
class SammeLinjeProfil : public TestKonstruksjonsprofil {
public:
    // Returns the formation-level object itself, not an equal copy; the inherited linje plays no
    // part.
    Lagskille& GiKonstruksjonslinje() override { return planum; }
};

TEST(KonstruksjonsprofilTegner, FormationThatIsTheConstructionLineIsDrawnOnce) {
    SammeLinjeProfil profil;
    SettPunkter(profil.planum, {{-5, 0}, {5, 0}});
    KonstruksjonsprofilTegner t(&profil);
    // A colour of its own shows which sub-drawer drew the single line: the formation-level one,
    // not the grey dotted one.
    t.Planumtegner().penn = Penn(platform::RGB(0, 128, 0), 0);
    RecordingWorld w;
    t.Tegn(w.dc, WorldBox{-10, -50, 10, 50});
    ASSERT_EQ(w.Polylines().size(), 1u);
    EXPECT_EQ(w.rec.callsOf(platform::RecordedCall::Kind::Polyline)[0].pen.colour, platform::RGB(0, 128, 0));
}

// Each drawer gets values unlike its defaults, so a field lost in reading shows up as a difference
// when the new object is written again.
TEST(LineDrawerStreams, RoundTripsKeepEveryField) {
    SkillelinjeTegner s;
    s.penn = Penn(platform::PS_DASH, platform::RGB(1, 2, 3), 7);
    s.SettAlternativ(5, true);
    KorrigertLagskilleTegner k;
    k.merkepenn = Penn(platform::RGB(9, 9, 9), 3);
    PlanumTegner p;
    p.penn = Penn(platform::RGB(4, 5, 6), 2);
    KonstruksjonsprofilTegner kp;
    kp.SettAlternativ(3, true);
    kp.Konstruksjonslinjetegner().penn = Penn(platform::RGB(7, 7, 7), 4);
    kp.SettPlanumtegner(p);
    const Persistent::Class* objekter[] = {&s, &k, &p, &kp};
    for (const Persistent::Class* o : objekter) {
        SCOPED_TRACE(o->Tag());
        const std::string tekst = PslOf(*o);
        // The object is created from its tag alone, so each drawer class must be registered with
        // the Master.
        auto ny = Persistent::Master::Instance().Create(o->Tag());
        ASSERT_TRUE(ny);
        ReadPslInto(*ny, tekst);
        EXPECT_EQ(PslOf(*ny), tekst);
    }
}

TEST(LineDrawerStreams, ConstructionProfileDrawerOfVersionOne) {
    // Version 1 had no construction-line drawer; its bit 1 was bit 0 then.
    const std::string v1 = "KPTG 1\nTGNR 2\n1\nSJTG 1\nSLTG 1\nTGNR 2\n1\nPENN 3\n13107200\n3\n0\n0\n";
    KonstruksjonsprofilTegner t;
    // Set beforehand to show that reading version 1 puts the default pen back instead of leaving
    // the old one.
    t.Konstruksjonslinjetegner().penn = Penn(platform::RGB(1, 1, 1), 9);
    ReadPslInto(t, v1);
    // The stored options value is 1. Its bit 0 is copied to bit 1, giving 0b11, so the
    // construction line follows the old setting.
    EXPECT_EQ(t.alternativer, 0b11u);
    // The stored colour 13107200 is 200 * 65536, which puts 200 in the blue byte; the 3 after it
    // is the width.
    EXPECT_EQ(t.Planumtegner().penn, Penn(platform::RGB(0, 0, 200), 3));
    EXPECT_EQ(t.Konstruksjonslinjetegner().penn, Penn(platform::PS_DOT, platform::RGB(128, 128, 128), 0));
    EXPECT_EQ(PslOf(t).substr(0, 6), "KPTG 2");
}

TEST(LineDrawerStreams, WrongSubDrawerClassGivesXType) {
    // A plain line drawer where the formation-level drawer stands.
    const std::string tekst =
        "KPTG 2\nTGNR 2\n1\nSLTG 1\nTGNR 2\n1\nPENN 3\n0\n0\n0\n0\nSLTG 1\nTGNR 2\n1\nPENN 3\n0\n0\n0\n0\n";
    KonstruksjonsprofilTegner t;
    // A recognisable pen, different from the one in the text, so that a partly completed read
    // would be noticed after the exception.
    t.Planumtegner().penn = Penn(platform::RGB(5, 5, 5), 1);
    try {
        ReadPslInto(t, tekst);
        // FAIL returns from the test, so the checks in the catch block run only when the read
        // itself throws.
        FAIL() << "no XType";
    } catch (const Persistent::XType& e) {
        EXPECT_EQ(e.found(), "SLTG");
        EXPECT_EQ(e.expected(), "SJTG");
    }
    // Nothing of the drawer changed.
    EXPECT_EQ(t.Planumtegner().penn, Penn(platform::RGB(5, 5, 5), 1));
}

TEST(KorrigertLagskilleTegner, PointsOnOneDevicePointGetOneCross) {
    TestMaaltLagskille b;
    SettPunkter(b, {{0, 0}, {10, 0}});
    // 1 m is 100 units: 1.001 and 1.005 fall on the device point of 1.
    b.registrerte = {{1, 1}, {1.001, 1}, {1.005, 1}, {2, 1}};
    KorrigertLagskilleTegner t(&b);
    t.SettAlternativ(0, false);
    RecordingWorld w;
    t.Tegn(w.dc, WorldBox{0, -50, 10, 50});
    // One polyline for the boundary plus two strokes for each of two crosses, at 1 and 2, makes 5.
    // A cross for every registered point would make 9.
    EXPECT_EQ(w.Polylines().size(), 1u + 2u * 2u) << w.rec.describeAll();
}
