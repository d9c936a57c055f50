// Imports into the project: the background map and the longitudinal-profile imports
// that do not exist.

#include "tests/project/support/ProjectTestSupport.h"
#include "tests/support/RecordingView.h"

#include <gtest/gtest.h>

using namespace projecttest;

namespace {

const char* kLinje =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\n100\n10\n0.0\n20\n0.0\n30\n10.0\n11\n10.0\n21\n0.0\n31\n12.0\n"
    "0\nLINE\n8\n200\n10\n0.0\n20\n5.0\n30\n10.0\n11\n10.0\n21\n5.0\n31\n12.0\n"
    "0\nENDSEC\n0\nEOF\n";

}  // namespace

TEST(ParsellImport, MapFromDxfMarksDirtyAndTellsTheViews) {
    const auto mappe = tavo::test::freshDir("kartimport");
    tavo::test::writeFile(mappe / "kart.dxf", kLinje);
    Parsell p;
    ASSERT_TRUE(p.Open());
    testsupport::RecordingView visning(250);
    p.AttachView(visning);
    p.ImporterKartDXF(mappe / "kart.dxf", Kart::LesTemakodeIntervaller("100"), 0.1, false);
    EXPECT_EQ(p.GiKart()->GiAntall(), 1u);
    EXPECT_TRUE(p.IsDirty());
    EXPECT_EQ(visning.Take(), (std::vector<std::string>{"6:0"}));
    p.ImporterKartDXF(mappe / "kart.dxf", Kart::LesTemakodeIntervaller("100-200"), 0.1, true);
    EXPECT_EQ(p.GiKart()->GiAntall(), 3u);

    // The map is saved with the project and read back.
    p.SetDocPath(mappe / "med-kart.psl");
    ASSERT_TRUE(p.Commit());
    Parsell q;
    ASSERT_TRUE(q.Open(mappe / "med-kart.psl")) << q.GiFeilmelding();
    EXPECT_EQ(q.GiKart()->GiAntall(), 3u);

    // A damaged file changes nothing.
    tavo::test::writeFile(mappe / "skadet.dxf", std::string(kLinje).substr(0, 60));
    p.SetDirty(false);
    EXPECT_ANY_THROW(p.ImporterKartDXF(mappe / "skadet.dxf", Kart::LesTemakodeIntervaller("100"), 0.1, false));
    EXPECT_EQ(p.GiKart()->GiAntall(), 3u);
    EXPECT_FALSE(p.IsDirty());
    p.DetachView(visning);
}

TEST(ParsellImport, LongitudinalProfileImportsAreNotImplemented) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    try {
        p.ImporterLengdeprofilDXF("x.dxf");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Parsell::ImporterLengdeprofilDXF: Not implemented!");
    }
    try {
        p.ImporterLengdeprofilSOSI("x.sos");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Parsell::ImporterLengdeprofilSOSI: Not implemented!");
    }
}
