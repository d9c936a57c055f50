// SOSI centre lines: objects chosen by feature code (LTEMA before OBJTYPE), straights
// from point sets, arcs from BUE and BUEP, refused clothoids and damaged files that
// change nothing; the export's head and objects, and round trips through the reader.

#include "alignment/horizontal/exchange/Utveksling.h"
#include "core/action/History.h"
#include "core/calc/Meldingskanal.h"
#include "tests/alignment/horizontal/support/ExchangeTestSupport.h"
#include "tests/support/RecordingHistoryService.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace testsupport::tolerance;

using namespace aligntest;
namespace fs = std::filesystem;

namespace {

constexpr double kPi = hkurv::kPi;
constexpr int kVegkant = 7001;  // "Vegkant" in the test register

// The importer looks up OBJTYPE names in this folder to get their feature codes, such as 7001 for
// "Vegkant". An LTEMA already gives the code as a number.
std::filesystem::path Register() { return tavo::test::dataDir() / "toolkit/sosi/register"; }

// Puts the objects under a head with origin 0 0 and unit 1, so the numbers in the text are the
// coordinates as they stand. SOSI writes north before east: the text line "0 10" is Point(10, 0).
// With slutt false the closing .SLUTT is left out, as in a file that was cut off.
std::string Sosi(const std::string& objects, bool slutt = true) {
    return ".HODE\n..TEGNSETT ISO8859-1\n..TRANSPAR\n...KOORDSYS 22\n...ORIGO-NØ 0 0\n...ENHET 1\n"
           "..SOSI-VERSJON 4.0\n..SOSI-NIVÅ 2\n" +
           objects + (slutt ? ".SLUTT\n" : "");
}

// Runs the public import into a fresh alignment and returns the elements as plain values. An error
// from the import is not caught here, so it fails the calling test.
std::vector<El> Import(const std::string& text, int code = kVegkant) {
    std::istringstream in(text);
    Horisontalkurvatur h;
    hkurv::ImporterSOSI(h, in, code, Register());
    return Values(h);
}

// The type is the OBJTYPE name written on the objects, not the number. The default names the code
// kVegkant, so the text can go straight back through Import.
std::string Export(const Horisontalkurvatur& h, const std::string& type = "Vegkant") {
    std::ostringstream out;
    hkurv::EksporterSOSI(h, out, "4.0", type);
    return out.str();
}

class SosiTest : public ::testing::Test {
protected:
    // The message channel is one instance shared by the tests in the process. Resetting it on both
    // sides keeps a test from seeing what an earlier one left, or leaving anything itself.
    void SetUp() override { MeldingskanalImp::Instans().ResetForTests(); }
    void TearDown() override { MeldingskanalImp::Instans().ResetForTests(); }
};

TEST_F(SosiTest, PointSetsGiveStraightsWithStationsFromZero) {
    // The last text line holds two pairs, so there are four points: (0,0), (10,0), (10,10) and
    // (30,10). They give three straights of 10, 10 and 20, hence the stations 0, 10, 20 and 40.
    const std::string text = Sosi(".KURVE 1:\n..OBJTYPE Vegkant\n..NØ\n0 0\n0 10\n10 10 10 30\n");
    EXPECT_TRUE(Same(Import(text), {{'R', 0, 10, {0, 0}, {10, 0}}, {'R', 10, 20, {10, 0}, {10, 10}},
                                    {'R', 20, 40, {10, 10}, {30, 10}}},
                     kExact));
}

TEST_F(SosiTest, ObjectsAreChosenByFeatureCode) {
    // One text is read with three codes. The lines that can be chosen differ in length (100, 7 and
    // 3), so the end station tells which object was taken.
    const std::string text = Sosi(
        // LTEMA decides although OBJTYPE names the wanted code.
        ".LINJE 1:\n..LTEMA 5001\n..OBJTYPE Vegkant\n..NØ\n0 0\n0 100\n"
        // No LTEMA, an OBJTYPE the register does not know: code 0.
        ".KURVE 2:\n..OBJTYPE Ukjent\n..NØ\n0 0\n0 7\n"
        // Points, texts and unknown objects are passed over with all their lines.
        ".PUNKT 3:\n..OBJTYPE Vegkant\n..NØ\n5 5\n"
        ".TEKST 4:\n..OBJTYPE Vegkant\n..STRENG \"tekst med .KURVE\"\n..NØ\n6 6\n"
        ".FLATE 5:\n..OBJTYPE Vegkant\n..REF :1\n"
        ".KURVE 6:\n..LTEMA 7001\n..NØ\n0 0\n0 3\n");
    // Object 1 drops out because its LTEMA is 5001, and objects 3 to 5 because of their kind,
    // although their OBJTYPE fits. Object 6, with an LTEMA and no OBJTYPE, is what remains.
    EXPECT_TRUE(Same(Import(text), {{'R', 0, 3, {0, 0}, {3, 0}}}, kExact));
    // Code 0 asks for objects whose code could not be found, which here is object 2 with the
    // unknown name.
    EXPECT_TRUE(Same(Import(text, 0), {{'R', 0, 7, {0, 0}, {7, 0}}}, kExact));
    EXPECT_TRUE(Same(Import(text, 5001), {{'R', 0, 100, {0, 0}, {100, 0}}}, kExact));
}

TEST_F(SosiTest, ArcsFromBUEAndBUEP) {
    // Through (0,0), (10,10), (20,0) (east, north) the arc turns clockwise: R = +10.
    const std::vector<El> buep = Import(Sosi(".BUEP 1:\n..OBJTYPE Vegkant\n..NØ\n0 0\n10 10\n0 20\n"));
    // The three points lie on a circle with centre (10,0) and radius 10. They span half of it, so
    // the length is 10 * pi. An arc carries the same radius at both ends.
    EXPECT_TRUE(Same(buep, {{'S', 0, 10 * kPi, {0, 0}, {20, 0}, 10, 10}}, kTight));
    // RADIUS -50 with STORBUE 1: a left turn the long way round.
    const std::vector<El> bue = Import(Sosi(".BUE 1:\n..OBJTYPE Vegkant\n..RADIUS -50\n..STORBUE 1\n..NØ\n0 0\n0 60\n"));
    // The short arc over a chord of 60 at radius 50 has the angle 2 * asin(0.6), about 1.287, and
    // a length of about 64.35. The long way round is the rest of the circumference, 314.16 - 64.35
    // = 249.81.
    const double kort = (kPi - 2 * std::acos(60.0 / 100.0)) * 50;
    EXPECT_TRUE(Same(bue, {{'S', 0, 2 * kPi * 50 - kort, {0, 0}, {60, 0}, -50, -50}}, kTight));
    // Read once more into an alignment, because a point along the arc has to be asked of the
    // element itself and Import hands back values only.
    Horisontalkurvatur h;
    std::istringstream in(Sosi(".BUE 1:\n..OBJTYPE Vegkant\n..RADIUS -50\n..STORBUE 1\n..NØ\n0 0\n0 60\n"));
    // The line starts at station 0, so half the end station is the middle of the arc. The centre
    // lies 40 below the chord, at (30,-40), and the far side another 50 down, at (30,-90).
    hkurv::ImporterSOSI(h, in, kVegkant, Register());
    // The long way round to the left passes far below the chord.
    EXPECT_TRUE(Near(h.Element(0).GiPunkt(h.Element(0).toStation() / 2), {30, -90}, kTight));
}

// Points closer together than the point tolerance are one point, and an arc shorter
// than it has no length, whatever the line: passed over and counted, near the origin
// as after 100 km of road, the next straight going on from where the line stands.
TEST_F(SosiTest, PointsWithinThePointToleranceAreOnePointInAnyLine) {
    struct Case {
        const char* what;
        std::string objects;  // from (0, 0)
        std::size_t elements;
        double length;
    };
    // In the first two cases the near point falls away and two straights of 10 remain. In the
    // third the whole BUE falls away, leaving the one straight before it.
    const Case cases[] = {
        {"a point 3e-12 m from the one before", ".KURVE 1:\n..LTEMA 7001\n..NØ\n0 0\n0 10\n0 10.000000000003\n0 20\n", 2,
         20},
        {"a point 0.9 mm from the one before", ".KURVE 1:\n..LTEMA 7001\n..NØ\n0 0\n0 10\n0.0009 10\n0 20\n", 2, 20},
        {"a BUE of 0.5 mm",
         ".KURVE 1:\n..LTEMA 7001\n..NØ\n0 0\n0 10\n.BUE 2:\n..LTEMA 7001\n..RADIUS 10\n..NØ\n0 10\n0 10.0005\n", 1,
         10},
    };
    // LesSenterlinje takes a path and not a stream, so the text goes through a file that each
    // round writes over.
    const fs::path file = tavo::test::homeDir() / "short.sos";
    // At station 100000 neighbouring doubles are about 1.5e-11 apart, so a step of 3e-12 would not
    // move the station at all, while near the origin it would. Both places must give the same
    // result.
    for (const double before : {0.0, 100000.0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (before > 0 ? ", after 100 km" : ""));
            // A straight from (-100000,0) to (0,0) brings the line to the origin, where the
            // objects of the case start.
            const std::string first =
                before > 0 ? ".KURVE 9:\n..LTEMA 7001\n..NØ\n0 -100000\n0 0\n" : std::string();
            tavo::test::writeFile(file, Sosi(first + c.objects));
            hkurv::Senterlinjevalg choice;
            choice.temakode = kVegkant;
            choice.temakodeMappe = Register();
            // The start point has to follow the first object: (-100000,0) with the leading
            // straight, the origin without it.
            choice.startpunkt = Point(-before, 0);
            tkl::PassedOver passed;
            hkurv::Elementliste read;
            const std::string error = ErrorOf(
                [&] { read = hkurv::LesSenterlinje(file, hkurv::Senterlinjeformat::SOSI, choice, &passed); });
            ASSERT_EQ(error, "(no error)");
            // The sum is checked because either counter may take the passed-over piece. Exactly
            // one piece is expected in each case.
            EXPECT_EQ(passed.withoutLength + passed.tooShort, 1u);
            // The leading straight, when there is one, is kept out of the count and the length.
            const std::size_t start = before > 0 ? 1 : 0;
            ASSERT_EQ(read.size(), start + c.elements);
            double length = 0;
            for (std::size_t i = start; i < read.size(); ++i) {
                length += read[i]->stationLength();
                // Without the leading straight the first element has nothing before it to compare
                // with. The points must be equal to the last bit: after the 0.9 mm case the second
                // straight starts at (10,0), not at the dropped point.
                if (i > 0) {
                    EXPECT_EQ(read[i]->startPoint(), read[i - 1]->endPoint()) << i;
                }
            }
            EXPECT_NEAR(length, c.length, 1e-6);
        }
    }
}

TEST_F(SosiTest, RefusedFilesChangeNothing) {
    struct Case {
        const char* what;
        std::string text;
        std::string error;
    };
    // An empty error text means that some error must come, whatever its wording. The first case
    // puts a good straight before the clothoid, so elements read before the failure must not reach
    // the alignment either.
    const std::vector<Case> cases{
        {"a clothoid of the wanted code",
         Sosi(".KURVE 1:\n..LTEMA 7001\n..NØ\n0 0\n0 3\n.KLOTOIDE 2:\n..LTEMA 7001\n..KLOTRAD1 0\n..KLOTRAD2 300\n"
              "..KLOTPAR 150\n..NØ\n3 0\n10 40\n"),
         hkurv::kSosiKlotoideFeil},
        {"no .SLUTT", Sosi(".KURVE 1:\n..LTEMA 7001\n..NØ\n0 0\n0 3\n", false), ""},
        {"an arc whose chord is longer than its diameter",
         Sosi(".BUE 1:\n..LTEMA 7001\n..RADIUS 5\n..NØ\n0 0\n0 60\n"), ""},
        {"no head", ".KURVE 1:\n..LTEMA 7001\n..NØ\n0 0\n0 3\n.SLUTT\n", ""},
        {"a coordinate that is not a number", Sosi(".KURVE 1:\n..LTEMA 7001\n..NØ\n0 0\n0 x\n"), ""},
    };
    for (const Case& c : cases) {
        // Each case starts with a filled alignment and a history of one command. Either a replaced
        // table or an emptied history would then show.
        Horisontalkurvatur h;
        Chain(h);
        const std::vector<El> before = Values(h);
        Action::History history;
        history.Add(Noop());
        // The import is not handed the history, so the service around it has to stay alive until
        // the import has returned.
        testsupport::RecordingHistoryService service(&history);
        std::istringstream in(c.text);
        const std::string error = ErrorOf([&] { hkurv::ImporterSOSI(h, in, kVegkant, Register()); });
        if (!c.error.empty()) {
            EXPECT_EQ(error, c.error) << c.what;
        }
        // ErrorOf gives this text when nothing was thrown, so the check also covers the cases
        // without a wording of their own.
        EXPECT_NE(error, "(no error)") << c.what;
        EXPECT_TRUE(Same(Values(h), before, 0)) << c.what;
        EXPECT_EQ(history.Size(), 1u) << c.what;
    }
    // The chord error names what is wrong, not just where.
    std::istringstream in(Sosi(".BUE 1:\n..LTEMA 7001\n..RADIUS 5\n..NØ\n0 0\n0 60\n"));
    // LesSOSI reads without an alignment to fill. The chord is 60 and the diameter 10, so no
    // circle of that radius passes through both points.
    const std::string chord = ErrorOf([&] { hkurv::LesSOSI(in, kVegkant, Register()); });
    EXPECT_EQ(chord, "SOSI: Buens korde er lengre enn diameteren!");
    // A clothoid of another code is passed over.
    EXPECT_EQ(Import(Sosi(".KLOTOIDE 2:\n..LTEMA 5001\n..KLOTRAD1 0\n..KLOTRAD2 300\n..KLOTPAR 150\n..NØ\n3 0\n10 40\n"))
                  .size(),
              0u);
}

TEST_F(SosiTest, ExportWritesTheHeadAndOneObjectPerElement) {
    Horisontalkurvatur h;
    Add(h, Straight({0, 0}, {100, 0}, 0, 100));
    Add(h, Arc({100, 0}, {150, 50}, 100, 100 + 25 * kPi, -50));
    Add(h, Clothoid({150, 50}, {150, 150}, 100 + 25 * kPi, 200 + 25 * kPi, 0, 300, 150));
    // The arc is a quarter circle about (100,50), starting at its lowest point. Its middle lies 45
    // degrees on, at east 135.3553 (m) and north 14.6447 (n). BUEP needs that point between the
    // two ends, and it is printed north first.
    const double m = 100 + 50 * std::sin(kPi / 4);
    const double n = 50 - 50 * std::cos(kPi / 4);
    char middle[64];
    std::snprintf(middle, sizeof middle, "%.4f %.4f\n", n, m);
    // The area in the head spans the whole line, from (0,0) to (150,150), so it depends on the
    // elements that follow it. Objects are numbered from 1, and neighbours repeat their shared end
    // point.
    const std::string expected =
        ".HODE 0:\n..TEGNSETT ISO8859-10\n..TRANSPAR\n...KOORDSYS *\n...ORIGO-NØ 0 0\n...ENHET 1.0000\n..OMRÅDE\n"
        "...MIN-NØ 0.0000 0.0000\n...MAX-NØ 150.0000 150.0000\n..SOSI-VERSJON 4.0\n..SOSI-NIVÅ 2\n"
        ".KURVE 1:\n..OBJTYPE Vegkant\n..NØ\n0.0000 0.0000\n0.0000 100.0000\n"
        ".BUEP 2:\n..OBJTYPE Vegkant\n..NØ\n0.0000 100.0000\n" +
        std::string(middle) +
        "50.0000 150.0000\n"
        ".KLOTOIDE 3:\n..OBJTYPE Vegkant\n..KLOTRAD1 0.0000\n..KLOTRAD2 300.0000\n..KLOTPAR 150.0000\n..NØ\n"
        "50.0000 150.0000\n150.0000 150.0000\n.SLUTT\n";
    EXPECT_EQ(Export(h), expected);

    Horisontalkurvatur empty;
    // With no elements the area collapses to zeros, and the head and .SLUTT are still written.
    EXPECT_EQ(Export(empty),
              ".HODE 0:\n..TEGNSETT ISO8859-10\n..TRANSPAR\n...KOORDSYS *\n...ORIGO-NØ 0 0\n...ENHET 1.0000\n"
              "..OMRÅDE\n...MIN-NØ 0.0000 0.0000\n...MAX-NØ 0.0000 0.0000\n..SOSI-VERSJON 4.0\n..SOSI-NIVÅ 2\n"
              ".SLUTT\n");
}

TEST_F(SosiTest, ExportRefusesAndReportsFailures) {
    Horisontalkurvatur h;
    Chain(h);
    std::ostringstream out;
    // A line break in the name would start a new line in the file, here a .SLUTT in the middle of
    // an object. The name is checked before the first byte goes out, so the stream stays empty.
    EXPECT_EQ(ErrorOf([&] { hkurv::EksporterSOSI(h, out, "4.0", "Vegkant\n.SLUTT"); }),
              "Ugyldig navn: linjeskift og andre kontrolltegn er ikke tillatt");
    EXPECT_TRUE(out.str().empty());
    std::ostringstream bad;
    // A stream that is bad from the start gives "Ugyldig fil". One that is good at first and fails
    // during the writing gives "Skrivefeil", as with the small buffer below.
    bad.setstate(std::ios::badbit);
    EXPECT_EQ(ErrorOf([&] { hkurv::EksporterSOSI(h, bad, "4.0", "Vegkant"); }), "Ugyldig fil");
    FullBuffer full(200);
    std::ostream small(&full);
    EXPECT_EQ(ErrorOf([&] { hkurv::EksporterSOSI(h, small, "4.0", "Vegkant"); }), "Skrivefeil");
}

TEST_F(SosiTest, RoundTripGivesTheSameElementsAndBytes) {
    Horisontalkurvatur h;
    Chain(h);
    // A half circle of radius 50 to the right: the chord is 100 and the length 50 * pi. It follows
    // on from the end of the chain, at (150,150).
    Add(h, Arc({150, 150}, {250, 150}, 200 + 25 * kPi, 200 + 75 * kPi, 50));
    const std::string first = Export(h);
    const std::vector<El> back = Import(first);
    // SOSI carries no stations: they run from 0, each element as long as before. An
    // arc's radius comes from three points of 4 decimals.
    EXPECT_TRUE(Same(back, Values(h), 5e-4, false));
    std::istringstream in(first);
    Horisontalkurvatur again;
    hkurv::ImporterSOSI(again, in, kVegkant, Register());
    // The coordinates were rounded to 4 decimals in the first export. The arc rebuilt from them
    // must give a middle point that rounds to the same digits, or the bytes would differ.
    EXPECT_EQ(Export(again), first);
}

}  // namespace

namespace {

// The toolkit's sample map: origin, unit and heights applied by the reader.
TEST(SosiMap, ReadsTheCentreLineObjectsOfTheSampleMap) {
    // Plain TEST cases have no fixture, so the channel is reset by hand here and at the end.
    MeldingskanalImp::Instans().ResetForTests();
    std::ifstream file(tavo::test::dataDir() / "toolkit/sosi/map.sos", std::ios::binary);
    Horisontalkurvatur h;
    hkurv::ImporterSOSI(h, file, kVegkant, Register());
    const std::vector<El> read = Values(h);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].kind, 'R');
    EXPECT_TRUE(Near(read[0].start, {500002, 6600001}, kMicro));
    EXPECT_TRUE(Near(read[0].end, {500004, 6600003}, kMicro));
    EXPECT_EQ(read[1].kind, 'S');
    EXPECT_EQ(read[1].r1, 10);
    EXPECT_EQ(read[2].kind, 'S');
    // SOSI objects have no stations of their own, so each element must take over exactly where the
    // one before ended.
    for (std::size_t i = 1; i < read.size(); ++i) EXPECT_DOUBLE_EQ(read[i].from, read[i - 1].to);

    // Code 0 takes the clothoid without a code, which cannot be read.
    std::ifstream again(tavo::test::dataDir() / "toolkit/sosi/map.sos", std::ios::binary);
    EXPECT_EQ(ErrorOf([&] { hkurv::ImporterSOSI(h, again, 0, Register()); }), hkurv::kSosiKlotoideFeil);
    // The alignment still holds the elements of the first import, so the refused one must leave
    // them bit for bit.
    EXPECT_TRUE(Same(Values(h), read, 0));
    MeldingskanalImp::Instans().ResetForTests();
}

}  // namespace

namespace {

// Returns what the command writes to standard output. If the pipe cannot be opened the result is
// empty, which the caller below takes as a missing driver and skips.
std::string Capture(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
    return output;
}

// GDAL's SOSI driver reads what we write: a line per straight, an arc per BUEP.
TEST(SosiGdal, OgrinfoReadsTheSameObjects) {
    if (Capture("/usr/bin/ogrinfo --formats 2>/dev/null").find("SOSI") == std::string::npos)
        GTEST_SKIP() << "ogrinfo with the SOSI driver is not installed";
    MeldingskanalImp::Instans().ResetForTests();
    Horisontalkurvatur h;
    Chain(h);
    Add(h, Arc({150, 150}, {250, 150}, 200 + 25 * kPi, 200 + 75 * kPi, 50));
    const std::filesystem::path dir = tavo::test::artifactDir() / "horizontal-sosi";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "centre-line.sos";
    tavo::test::writeFile(file, Export(h));
    // Standard error is joined to the output, so a complaint from ogrinfo appears in the message
    // when a check fails.
    const std::string output = Capture("/usr/bin/ogrinfo -ro -al -q '" + file.string() + "' 2>&1");
    std::vector<std::pair<Point, Point>> ends;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.find("LINESTRING") == std::string::npos) continue;
        // Cuts out the text between the parentheses: "LINESTRING (0 0,100 0)" becomes "0 0,100 0",
        // which is then split at the commas. An arc comes as a string of many points, so only the
        // first and last are kept.
        std::string points = line.substr(line.find('(') + 1);
        points = points.substr(0, points.find(')'));
        std::vector<Point> ps;
        std::istringstream list(points);
        for (std::string p; std::getline(list, p, ',');) {
            std::istringstream xy(p);
            double x = 0, y = 0;
            xy >> x >> y;
            ps.emplace_back(x, y);
        }
        if (!ps.empty()) ends.emplace_back(ps.front(), ps.back());
    }
    // This must stop the test on a mismatch, since the loop below indexes ends by element number.
    ASSERT_EQ(ends.size(), h.GiAntall()) << output;
    for (unsigned i = 0; i < h.GiAntall(); ++i) {
        // ogrinfo prints east before north, the order of Point, so nothing is swapped although the
        // file has north first.
        EXPECT_TRUE(Near(ends[i].first, h.Element(i).startPoint(), kMillimetre)) << i << "\n" << output;
        EXPECT_TRUE(Near(ends[i].second, h.Element(i).endPoint(), kMillimetre)) << i << "\n" << output;
    }
    MeldingskanalImp::Instans().ResetForTests();
}

}  // namespace
