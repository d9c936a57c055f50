// The graphic window properties record: defaults, copies, its stored form and
// its older versions.
#include "core/persistent/Persistent.h"
#include "tests/ui/PslText.h"
#include "ui/window/GrafiskVinduEgenskaper.h"

#include <gtest/gtest.h>

using uitest::PslOf;
using uitest::ReadPsl;

namespace {

// Moves the scale pair, the centre, both switches and the grid away from their defaults, so that a
// part skipped in writing or reading cannot pass for one that was kept. The x and y values differ
// too, which would reveal a swap.
GrafiskVindu::Egenskaper changed() {
    GrafiskVindu::Egenskaper e;
    e.maalestokk = XYMaalestokk(0.001, 0.01);
    e.senter = {6543210.25, 123456.5};
    e.rutenettPaa = false;
    e.linjalerPaa = false;
    e.rutenett.SettAlternativ(1, true);
    e.rutenett.GiStrekGenerator(1) = RutenettGenerator(0, 50, 5);
    return e;
}

}  // namespace

TEST(GrafiskVinduEgenskaperTest, Defaults) {
    const GrafiskVindu::Egenskaper e;
    EXPECT_EQ(e.maalestokk, XYMaalestokk(0.01, 0.01));
    EXPECT_EQ(e.senter.x, 0.0);
    EXPECT_EQ(e.senter.y, 0.0);
    EXPECT_TRUE(e.rutenettPaa);
    EXPECT_TRUE(e.linjalerPaa);
    EXPECT_EQ(e.rutenett.alternativer, 0u);
}

TEST(GrafiskVinduEgenskaperTest, CurrentVersionRoundTrip) {
    const GrafiskVindu::Egenskaper e = changed();
    const std::string psl = PslOf(e);
    const std::string grid = PslOf(e.rutenett);
    // The order is fixed: scale pair, centre, grid switch, grid, and the rulers switch last. The
    // grid's own text is spliced in, so a change to its format does not break this check.
    EXPECT_EQ(psl, "GVES 3\nXYMS 1\nMSTK 1\n0.001\nMSTK 1\n0.01\n6543210.25 123456.5\n0\n" + grid + "0\n");
    const auto back = ReadPsl<GrafiskVindu::Egenskaper>(psl);
    EXPECT_EQ(back.maalestokk, e.maalestokk);
    EXPECT_EQ(back.senter.x, 6543210.25);
    EXPECT_EQ(back.senter.y, 123456.5);
    EXPECT_FALSE(back.rutenettPaa);
    EXPECT_FALSE(back.linjalerPaa);
    // Writing the copy again also covers the grid, which is not compared field by field above.
    EXPECT_EQ(PslOf(back), psl);
    EXPECT_EQ(PslOf(*e.Clone()), psl);
    // A default object too.
    const std::string standard = PslOf(GrafiskVindu::Egenskaper());
    EXPECT_EQ(PslOf(ReadPsl<GrafiskVindu::Egenskaper>(standard)), standard);
}

TEST(GrafiskVinduEgenskaperTest, OlderVersions) {
    // The older records below embed the grid as it is written today; only the layout around it
    // differs.
    const std::string grid = PslOf(RutenettSystemTegner());
    // Version 1: two scale objects, no rulers switch (a fresh object keeps it on).
    const auto v1 = ReadPsl<GrafiskVindu::Egenskaper>("GVES 1\nMSTK 1\n0.002\nMSTK 1\n0.02\n10 20\n0\n" + grid);
    // The two separate scale objects become one pair, the first as x and the second as y.
    EXPECT_EQ(v1.maalestokk, XYMaalestokk(0.002, 0.02));
    EXPECT_EQ(v1.senter.x, 10.0);
    EXPECT_EQ(v1.senter.y, 20.0);
    EXPECT_FALSE(v1.rutenettPaa);
    EXPECT_TRUE(v1.linjalerPaa);
    // Read into an object whose rulers are off: version 1 leaves them off.
    GrafiskVindu::Egenskaper off;
    off.linjalerPaa = false;
    uitest::ReadPslInto(off, "GVES 1\nMSTK 1\n0.002\nMSTK 1\n0.02\n10 20\n1\n" + grid);
    EXPECT_FALSE(off.linjalerPaa);
    EXPECT_TRUE(off.rutenettPaa);
    // Version 2: two scale objects and the rulers switch.
    const auto v2 = ReadPsl<GrafiskVindu::Egenskaper>("GVES 2\nMSTK 1\n0.002\nMSTK 1\n0.02\n10 20\n1\n" + grid + "0\n");
    EXPECT_EQ(v2.maalestokk, XYMaalestokk(0.002, 0.02));
    // The 0 after the grid is the rulers switch; the 1 before the grid belongs to the grid switch.
    EXPECT_FALSE(v2.linjalerPaa);
}

TEST(GrafiskVinduEgenskaperTest, NewerVersionAndDamageAreRefusedWithoutChange) {
    GrafiskVindu::Egenskaper e = changed();
    const std::string before = PslOf(e);
    // The text ends after the version, so the version must be judged before the rest is read;
    // otherwise another error would come first.
    EXPECT_THROW(uitest::ReadPslInto(e, "GVES 4\n"), Persistent::XVersion);
    // The scales 0.5, the centre 1 2 and the switch 1 are all readable and differ from what e
    // holds; reading fails only at the grid. Unchanged text afterwards means that nothing may be
    // stored in the object until the whole record has been read.
    EXPECT_ANY_THROW(uitest::ReadPslInto(e, "GVES 3\nXYMS 1\nMSTK 1\n0.5\nMSTK 1\n0.5\n1 2\n1\nRSTG 2\nTGNR 2\n"));
    EXPECT_EQ(PslOf(e), before);
}

TEST(GrafiskVinduEgenskaperTest, ReadThroughTheRegistry) {
    const std::string psl = PslOf(changed());
    std::istringstream text(psl);
    PSL::TIStream_PSL in(text);
    // No target object is given here: the tag GVES at the start of the text selects the creator,
    // and the record then fills what it made.
    const auto object = Persistent::ReadObjectAs<GrafiskVindu::Egenskaper>(in);
    ASSERT_TRUE(object);
    EXPECT_EQ(PslOf(*object), psl);
}
