// The properties of a graphic cross-section window: round trip of every field and
// the older version without the offset.

#include "cross_section/ui/window/TverrprofilVinduEgenskaper.h"
#include "tests/support/PslText.h"

#include <gtest/gtest.h>

using testsupport::PslOf;
using testsupport::ReadPslInto;

TEST(TverrprofilVinduEgenskaper, RoundTripKeepsEveryField) {
    TverrprofilVinduEgenskaper e;
    e.maalestokk = XYMaalestokk(0.005, 0.002);
    e.senter = {12.5, 101.25};
    e.rutenettPaa = false;
    e.linjalerPaa = false;
    e.tegner.SettAlternativ(4, true);
    e.tegner.GiLagTegner(3)->SettAlternativ(6, true);
    e.hoeydejustering = false;
    e.forskyvning = {1.5, -0.75};
    const std::string tekst = PslOf(e);
    TverrprofilVinduEgenskaper les;
    ReadPslInto(les, tekst);
    EXPECT_EQ(PslOf(les), tekst);
    EXPECT_EQ(les.senter.x, 12.5);
    EXPECT_FALSE(les.hoeydejustering);
    EXPECT_EQ(les.forskyvning.x, 1.5);
    EXPECT_EQ(les.forskyvning.y, -0.75);
    EXPECT_EQ((les.tegner.alternativer >> 4) & 1u, 1u);
    auto klon = les.Clone();
    EXPECT_EQ(PslOf(*klon), tekst);
}

TEST(TverrprofilVinduEgenskaper, VersionOneHasNoOffset) {
    TverrprofilVinduEgenskaper kilde;
    kilde.hoeydejustering = false;
    std::string tekst = PslOf(kilde);
    // Version 1 ends after the height-adjustment flag: drop the offset, which the
    // text form writes as one compact line "0 0".
    ASSERT_GE(tekst.size(), 4u);
    ASSERT_EQ(tekst.substr(tekst.size() - 4), "0 0\n");
    tekst.erase(tekst.size() - 4);
    tekst.replace(0, 6, "TPES 1");
    TverrprofilVinduEgenskaper e;
    e.forskyvning = {3, 4};
    ReadPslInto(e, tekst);
    EXPECT_EQ(e.forskyvning.x, 0.0);
    EXPECT_EQ(e.forskyvning.y, 0.0);
    EXPECT_FALSE(e.hoeydejustering);
}
