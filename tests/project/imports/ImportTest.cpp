// Imports into the project: the background map and the longitudinal-profile imports
// that do not exist.

#include "tests/project/support/ProjectTestSupport.h"
#include "ground/boundaries/KartLagskille.h"
#include "project/imports/ImportFeil.h"
#include "tests/support/RecordingView.h"

#include <gtest/gtest.h>

using namespace projecttest;

namespace {

// Drives a project's imports with small inputs written in the tests and checks the result through
// the project's own getters. The map tests write this DXF text to a fresh directory, then follow
// the curve count, the dirty flag and what an attached view recorded. The cross-section tests feed
// string streams and compare points as text built by Punkter. Refused input must leave the curve
// or cross-section count as it was. The text holds two lines, on layers 100 and 200, so a code
// interval picks one, both or neither.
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
    // Supplementing keeps what is there: the one curve from before plus two from "100-200" makes
    // 3, so the layer 100 line is now held twice.
    p.ImporterKartDXF(mappe / "kart.dxf", Kart::LesTemakodeIntervaller("100-200"), 0.1, true);
    EXPECT_EQ(p.GiKart()->GiAntall(), 3u);

    // The map is saved with the project and read back.
    p.SetDocPath(mappe / "med-kart.psl");
    ASSERT_TRUE(p.Commit());
    // A second project does the reading, so the count comes from the saved file and not from what
    // p still holds in memory.
    Parsell q;
    ASSERT_TRUE(q.Open(mappe / "med-kart.psl")) << q.GiFeilmelding();
    EXPECT_EQ(q.GiKart()->GiAntall(), 3u);

    // A damaged file changes nothing.
    tavo::test::writeFile(mappe / "skadet.dxf", std::string(kLinje).substr(0, 60));
    // The 60 characters kept end inside the first LINE, after the "1" of its end value 10.0. The
    // flag is cleared first so that a dirty project afterwards could only come from the refused
    // import.
    p.SetDirty(false);
    EXPECT_ANY_THROW(p.ImporterKartDXF(mappe / "skadet.dxf", Kart::LesTemakodeIntervaller("100"), 0.1, false));
    EXPECT_EQ(p.GiKart()->GiAntall(), 3u);
    EXPECT_FALSE(p.IsDirty());
    // The view is declared after the project and so destroyed before it; it is detached while both
    // still exist.
    p.DetachView(visning);
}

TEST(ParsellImport, AMapFileWithoutCurvesOfTheCodesChangesNothing) {
    const auto mappe = tavo::test::freshDir("kartimport-tom");
    tavo::test::writeFile(mappe / "kart.dxf", kLinje);
    Parsell p;
    ASSERT_TRUE(p.Open());
    EXPECT_EQ(p.ImporterKartDXF(mappe / "kart.dxf", Kart::LesTemakodeIntervaller("100-200"), 0.1, false), 2u);
    p.SetDirty(false);
    testsupport::RecordingView visning(250);
    p.AttachView(visning);
    // Neither replacing nor supplementing with nothing touches the map.
    for (bool supplering : {false, true}) {
        // No layer matches 300. With supplering false, a plain replacement by the empty result
        // would have left 0 curves instead of 2.
        EXPECT_EQ(p.ImporterKartDXF(mappe / "kart.dxf", Kart::LesTemakodeIntervaller("300"), 0.1, supplering), 0u);
        EXPECT_EQ(p.GiKart()->GiAntall(), 2u);
        EXPECT_FALSE(p.IsDirty());
    }
    EXPECT_TRUE(visning.Take().empty());
    EXPECT_EQ(p.ImporterKartDXF(mappe / "kart.dxf", Kart::LesTemakodeIntervaller("200"), 0.1, true), 1u);
    EXPECT_EQ(p.GiKart()->GiAntall(), 3u);
    p.DetachView(visning);
}

TEST(ParsellImport, LongitudinalProfileImportsAreNotImplemented) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    try {
        p.ImporterLengdeprofilDXF("x.dxf");
        // FAIL returns from the test without throwing, so the catch below sees only what the
        // import throws.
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

namespace {

// Gives each point as "offset:height " with a trailing blank. A missing object and one of another
// type both end as null after the cast, and the two texts in parentheses tell which lookup failed.
std::string Punkter(Parsell& p, double stasjon, int flate) {
    auto* t = dynamic_cast<EnkeltTverrprofil*>(p.GiProfilinndeling()->FinnTverrprofil(stasjon));
    if (!t) return "(ingen tverrprofil)";
    auto* b = dynamic_cast<KartLagskille*>(t->GiLagskille(flate));
    if (!b) return "(ingen lagskille)";
    std::ostringstream s;
    for (unsigned i = 0; i < b->GiTabell()->GiAntall(); ++i)
        s << b->GiTabell()->Element(i).x << ":" << b->GiTabell()->Element(i).y << " ";
    return s.str();
}

}  // namespace

TEST(ParsellImport, PrvFillsOneSurfaceAndMakesMissingCrossSections) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    // A head line holds station, points to the left, points to the right and the height at offset
    // 0. "100 1 1 50" thus takes two point lines and yields three points.
    std::istringstream terreng("100 1 1 50\n-10 49\n10 51\n200 0 0 60\n");
    p.ImporterLagskiller(terreng, 0);
    ASSERT_EQ(p.GiProfilinndeling()->GiAntall(), 2u);
    EXPECT_EQ(Punkter(p, 100, 0), "-10:49 0:50 10:51 ");
    EXPECT_EQ(Punkter(p, 200, 0), "0:60 ");
    // A second file for station 100 replaces only that surface; the same offset twice
    // keeps the first.
    std::istringstream fjell("100 2 0 45\n-5 44\n-5 43\n");
    p.ImporterLagskiller(fjell, 2);
    EXPECT_EQ(p.GiProfilinndeling()->GiAntall(), 2u);
    EXPECT_EQ(Punkter(p, 100, 0), "-10:49 0:50 10:51 ");
    EXPECT_EQ(Punkter(p, 100, 2), "-5:44 0:45 ");
    EXPECT_TRUE(Meldingskanal::Instance()->ErAapen());
    // A damaged file changes nothing.
    std::istringstream skadet("300 1 0 50\n-10 49\n400 1 0 x\n");
    // Station 300 is complete and the fault comes only in the next head line, so a count still at
    // 2 shows that nothing is added before the whole file is read.
    EXPECT_THROW(p.ImporterLagskiller(skadet, 0), XImportFormat);
    EXPECT_EQ(p.GiProfilinndeling()->GiAntall(), 2u);
    std::istringstream tom("");
    EXPECT_THROW(p.ImporterLagskiller(tom, 0), XImportTomFil);
}

TEST(ParsellImport, VipsMakesCrossSectionsWithTheirTerrain) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    // Distances carry no sign: points before the 0 line lie to the left, so the first 10 becomes
    // -10 and the last stays 10.
    std::istringstream vips("T\nP 100 0 0 50 0 0 0 1\n20 49 0 1\n10 49.5 0 1\n0 50 0 1\n10 50.5 0 1\n");
    p.ImporterTverrprofiler(vips);
    EXPECT_EQ(Punkter(p, 100, 0), "-20:49 -10:49.5 0:50 10:50.5 ");
    // With a decimal comma, 100,004 is read as a station that collides with the existing 100.
    // Unlike the import by surface above, this one refuses an occupied station.
    std::istringstream igjen("P 100,004 0 0 50 0 0 0 1\n0 50 0 1\n");
    try {
        p.ImporterTverrprofiler(igjen);
        FAIL();
    } catch (const XImportTilfoey& e) {
        // The escapes are single ISO 8859-1 bytes, which makes the compared beginning exactly 41
        // bytes long.
        EXPECT_EQ(std::string(e.what()).substr(0, 41), "Klarte ikke \xE5 tilf\xF8ye tverrprofil 100.00.");
    }
    EXPECT_EQ(p.GiProfilinndeling()->GiAntall(), 1u);
    std::istringstream annenArt("P 300 0 0 50 0 0 0 2\n0 50 0 1\n");
    EXPECT_THROW(p.ImporterTverrprofiler(annenArt), XImportNoSupport);
    EXPECT_EQ(p.GiProfilinndeling()->GiAntall(), 1u);
}
