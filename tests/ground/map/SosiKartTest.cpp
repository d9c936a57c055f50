// The SOSI map reader: the objects it takes (LINJE, KURVE, BUE, BUEP) as the curves
// they give, the ones it skips, the filter and the append flag, files refused without
// changing the map, and the same coordinates as GDAL's SOSI driver reads.

#include "ground/map/MapTexts.h"
#include "tests/ground/map/MapTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Tolerances.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/sosi/IStream.h"
#include "toolkit/util/LoadString.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <sstream>

using namespace maptest;
using namespace testsupport::tolerance;

namespace {

constexpr double kPi = 3.141592653589793;

std::filesystem::path Register() { return std::filesystem::path(TAVO_SOURCE_DIR) / "resources/sosi"; }

// A SOSI file (Windows-1252 text, as the head says ISO 8859-1) with origin (north
// 6600000, east 500000) and unit 0.01.
std::string Sosi(const std::string& objects, bool slutt = true) {
    return ".HODE\n..TEGNSETT ISO8859-1\n..TRANSPAR\n...KOORDSYS 22\n...ORIGO-N\xD8 6600000 500000\n"
           "...ENHET 0.01\n..OMR\xC5" "DE\n...MIN-N\xD8 6600000 500000\n...MAX-N\xD8 6601000 501000\n"
           "..SOSI-VERSJON 4.0\n..SOSI-NIV\xC5 2\n! a comment .KURVE\n" +
           objects + (slutt ? ".SLUTT\n" : "");
}

std::unique_ptr<Kart> Read(const std::string& text, const FeatureCodeRanges& codes = All(), double deviation = 0.1) {
    auto kart = std::make_unique<Kart>();
    std::istringstream in(text);
    Kart::LesSosi(*kart, in, codes, Register(), deviation, false);
    return kart;
}

// Plan point of the file's north and east numbers.
Point3 At(double north, double east, double z) { return {500000 + 0.01 * east, 6600000 + 0.01 * north, z}; }

std::string ErrorOf(Kart& kart, const std::string& text, bool append) {
    std::istringstream in(text);
    try {
        Kart::LesSosi(kart, in, All(), Register(), 0.1, append);
    } catch (const tkl::sosi::Error& e) {
        EXPECT_GT(e.Position(), 0);
        return e.what();
    }
    ADD_FAILURE() << "no error for\n" << text;
    return {};
}

TEST(SosiKart, ObjectsBecomeCurves) {
    const struct {
        const char* what;
        std::string object;
        std::vector<Curve> curves;
    } cases[] = {
        {"KURVE with height", ".KURVE 1:\n..OBJTYPE H\xF8ydekurve\n..H\xD8YDE 125.5\n..N\xD8\n100 200 110 210\n120 230\n",
         {{'K', 5001, {At(100, 200, 125.5), At(110, 210, 125.5), At(120, 230, 125.5)}}}},
        {"KURVE without height", ".KURVE 2:\n..LTEMA 5003\n..N\xD8\n100 200\n300 400\n",
         {{'K', 5003, {At(100, 200, -9999), At(300, 400, -9999)}}}},
        {"LINJE sloping", ".LINJE 3:\n..LTEMA 7001\n..N\xD8H\n100 200 4550\n300 400 4560\n",
         {{'T', 7001, {At(100, 200, 45.5), At(300, 400, 45.6)}}}},
        {"LINJE flat", ".LINJE 4:\n..OBJTYPE Vegkant\n..N\xD8H\n100 200 4550\n300 400 4550\n",
         {{'K', 7001, {At(100, 200, 45.5), At(300, 400, 45.5)}}}},
        {"LTEMA 0 takes the register's code", ".KURVE 5:\n..LTEMA 0\n..OBJTYPE Gr\xF8" "ft\n..N\xD8\n1 2\n3 4\n",
         {{'K', 4101, {At(1, 2, -9999), At(3, 4, -9999)}}}},
        {"one coordinate", ".LINJE 6:\n..LTEMA 7001\n..N\xD8H\n100 200 4550\n", {}},
        {"points, texts, areas, clothoids",
         ".PUNKT 7:\n..LTEMA 5101\n..N\xD8H\n1 2 3\n.TEKST 8:\n..STRENG \"a .KURVE\"\n..N\xD8\n1 2\n"
         ".FLATE 9:\n..LTEMA 1001\n..REF :1\n..N\xD8\n1 2\n"
         ".KLOTOIDE 10:\n..LTEMA 7011\n..KLOTRAD1 0\n..KLOTRAD2 100\n..KLOTPAR 50\n..N\xD8\n0 0\n100 100\n",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Curves(*Read(Sosi(c.object))), c.curves);
    }
}

// Arcs become points within the deviation: int(L / (2 R acos((R - t) / R))) + 1
// pieces at equal arc lengths, heights between the ends' heights; a positive radius
// turns clockwise, STORBUE takes the long way.
TEST(SosiKart, ArcsBecomePointsOnTheirCircle) {
    const struct {
        const char* what;
        std::string object;
        Point centre;  // in metres from the origin
        double length;
        bool clockwise;
    } cases[] = {
        // A half circle of radius 1 m from (0, 0) to (2, 0) over (1, 1): in file units
        // of 0.01 m from north 0 east 0 to north 0 east 200.
        {"BUE clockwise", ".BUE 1:\n..LTEMA 5001\n..RADIUS 1\n..N\xD8H\n0 0 1000\n0 200 1100\n", {1, 0}, kPi, true},
        // From (0, 0) to (1, 1) counter-clockwise the long way round (1, 0).
        {"BUE counter-clockwise, long way",
         ".BUE 2:\n..LTEMA 5001\n..RADIUS -1\n..STORBUE 1\n..N\xD8H\n0 0 1000\n100 100 1100\n", {1, 0}, 1.5 * kPi,
         false},
        // Through (0, 0), (1, 1) and (0, 2): counter-clockwise about (0, 1); the middle
        // point's height is not used.
        {"BUEP", ".BUEP 3:\n..LTEMA 5001\n..N\xD8H\n0 0 1000\n100 100 1050\n200 0 1100\n", {0, 1}, kPi, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto kartOwner = Read(Sosi(c.object));
        const Kart& kart = *kartOwner;
        ASSERT_EQ(kart.GiAntall(), 1u);
        const Curve curve = Of(kart.GiKurve(0));
        EXPECT_EQ(curve.kind, 'T');
        const std::size_t n = static_cast<std::size_t>(c.length / (2 * std::acos(0.9))) + 1;
        ASSERT_EQ(curve.points.size(), n + 1);
        EXPECT_EQ(curve.points.front().z, 10.0);
        EXPECT_EQ(curve.points.back().z, 11.0);
        const Point origin(500000, 6600000);
        const Point first(curve.points.front().x - origin.x - c.centre.x, curve.points.front().y - origin.y - c.centre.y);
        for (std::size_t i = 0; i <= n; ++i) {
            const Point3& p = curve.points[i];
            const double f = static_cast<double>(i) / static_cast<double>(n);
            // The point turned from the first by the arc length so far.
            const double a = (c.clockwise ? -1.0 : 1.0) * c.length * f;
            const double x = c.centre.x + first.x * std::cos(a) - first.y * std::sin(a);
            const double y = c.centre.y + first.x * std::sin(a) + first.y * std::cos(a);
            EXPECT_NEAR(p.x - origin.x, x, kFine) << i;
            EXPECT_NEAR(p.y - origin.y, y, kFine) << i;
            EXPECT_NEAR(p.z, 10.0 + f, kExact) << i;
        }
    }
}

// Each curve holds storage of exactly its points, whatever the lines before it read.
TEST(SosiKart, CurvesHoldExactlyTheirPoints) {
    std::string objects;
    for (int n : {40, 5, 3, 17}) {
        objects += ".KURVE " + std::to_string(n) + ":\n..LTEMA 7001\n..N\xD8H\n";
        for (int i = 0; i < n; ++i) objects += std::to_string(100 * i) + " 0 " + std::to_string(n % 2 ? i : 5) + "\n";
    }
    const auto kart = Read(Sosi(objects));
    ASSERT_EQ(kart->GiAntall(), 4u);
    const std::size_t counts[] = {40, 5, 3, 17};
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const Kart::Kurve& kurve = kart->GiKurve(k);
        ASSERT_EQ(kurve.GiAntallPunkter(), counts[k]);
        if (const auto* t = dynamic_cast<const Kart::Terrenglinje*>(&kurve)) {
            EXPECT_EQ(t->GiPunkter().capacity(), counts[k]);
        } else {
            const auto& h = dynamic_cast<const Kart::Hoeydekurve&>(kurve);
            EXPECT_EQ(h.GiHoeyde(), 0.01 * 5);  // the unit of the head
            EXPECT_EQ(h.GiPunkter().capacity(), counts[k]);
        }
    }
}

// A map large enough that its lines get their points on a second thread: every curve,
// in file order, is what reading its object alone gives, to the bit, with its box and
// storage of exactly its points; arcs between the lines keep their places.
TEST(SosiKart, CurvesOfABigMapAreThoseOfEachObjectReadAlone) {
    std::vector<std::string> objects;
    std::size_t points = 0;
    for (int k = 0; k < 3000; ++k) {
        std::string o;
        if (k % 50 == 7) {
            o = ".BUE " + std::to_string(k + 1) + ":\n..LTEMA 5001\n..RADIUS 1\n..N\xD8H\n" + std::to_string(k) +
                " 0 1000\n" + std::to_string(k) + " 200 " + (k % 2 ? "1000" : "1100") + "\n";
        } else {
            const int n = 2 + (k * 7) % 80;
            const bool flat = k % 3 != 0;
            o = std::string(k % 2 ? ".LINJE " : ".KURVE ") + std::to_string(k + 1) + ":\n..LTEMA " +
                std::to_string(7000 + k % 9) + "\n..N\xD8H\n";
            for (int i = 0; i < n; ++i) {
                o += std::to_string(1000 * k + 37 * i) + " " + std::to_string(500 + 13 * ((i * k) % 101)) + " " +
                     std::to_string(flat ? 4500 + k : 4500 + i) + "\n";
            }
            points += static_cast<std::size_t>(n);
        }
        objects.push_back(o);
    }
    std::string all;
    for (const std::string& o : objects) all += o;
    // Enough for many batches.
    ASSERT_GT(points, 100000u);

    const auto kart = Read(Sosi(all));
    ASSERT_EQ(kart->GiAntall(), objects.size());
    const auto bits = [](const Point3& p) {
        return std::array{std::bit_cast<std::uint64_t>(p.x), std::bit_cast<std::uint64_t>(p.y),
                          std::bit_cast<std::uint64_t>(p.z)};
    };
    for (std::size_t k = 0; k < objects.size(); ++k) {
        const auto alone = Read(Sosi(objects[k]));
        ASSERT_EQ(alone->GiAntall(), 1u) << k;
        const Kart::Kurve& want = alone->GiKurve(0);
        const Kart::Kurve& got = kart->GiKurve(k);
        ASSERT_EQ(Of(got).kind, Of(want).kind) << "object " << k;
        EXPECT_EQ(got.GiTemakode(), want.GiTemakode()) << "object " << k;
        ASSERT_EQ(got.GiAntallPunkter(), want.GiAntallPunkter()) << "object " << k;
        for (std::size_t i = 0; i < want.GiAntallPunkter(); ++i)
            ASSERT_EQ(bits(got.GiPunkt(i)), bits(want.GiPunkt(i))) << "object " << k << " point " << i;
        EXPECT_TRUE(got.ErUtstrekningBeregnet()) << "object " << k;
        EXPECT_EQ(got.GiOmraade(), want.GiOmraade()) << "object " << k;
        if (const auto* t = dynamic_cast<const Kart::Terrenglinje*>(&got))
            EXPECT_EQ(t->GiPunkter().capacity(), t->GiPunkter().size()) << "object " << k;
        else
            EXPECT_EQ(dynamic_cast<const Kart::Hoeydekurve&>(got).GiPunkter().capacity(), got.GiAntallPunkter())
                << "object " << k;
    }
}

// What follows ".SLUTT" is not read; a file that ends before it has lost its end, and
// maybe more than that: refused at its end (RefusedFilesChangeNothing).
TEST(SosiKart, ReadingEndsAtSlutt) {
    const std::string line = ".LINJE 1:\n..LTEMA 7001\n..N\xD8H\n100 200 4550\n300 400 4560\n";
    const std::string after = ".LINJE 2:\n..LTEMA 7002\n..N\xD8H\n1 2 3\n4 5 6\n";
    EXPECT_EQ(Read(Sosi(line) + after)->GiAntall(), 1u);
    EXPECT_EQ(Read(Sosi(line) + "x y z\n")->GiAntall(), 1u);
}

// The head of the example map and a curve of six points whose third lies south of the
// origin: every point is read, the negative northing as it is written.
TEST(SosiKart, ACoordinateSouthOrWestOfTheOriginIsRead) {
    const std::string example = tavo::test::readFile(std::filesystem::path(TAVO_SOURCE_DIR) / "examples" / "terreng.sos");
    const std::string head = example.substr(0, example.find(".KURVE"));
    for (const char* third : {"-3000 3500", "3000 -3500", "-3000 -3500"}) {
        SCOPED_TRACE(third);
        const auto kart = Read(head + ".KURVE 1:\n..OBJTYPE H\xF8ydekurve\n..H\xD8YDE 112\n..N\xD8\n15000 35036\n"
                                      "15873 34966\n" + third + "\n17574 34409\n18381 33934\n19147 33339\n.SLUTT\n");
        ASSERT_EQ(kart->GiAntall(), 1u);
        const Curve curve = Of(kart->GiKurve(0));
        ASSERT_EQ(curve.points.size(), 6u);
        double north = 0, east = 0;
        std::sscanf(third, "%lf %lf", &north, &east);
        EXPECT_NEAR(curve.points[2].x, 598000 + 0.01 * east, kFine);
        EXPECT_NEAR(curve.points[2].y, 6612000 + 0.01 * north, kFine);
        EXPECT_NEAR(curve.points[5].y, 6612000 + 191.47, kFine);
    }
}

TEST(SosiKart, FilterAndAppend) {
    const std::string objects = ".LINJE 1:\n..LTEMA 7001\n..N\xD8H\n1 2 3\n4 5 6\n"
                                ".KURVE 2:\n..OBJTYPE H\xF8ydekurve\n..H\xD8YDE 12\n..N\xD8\n1 2\n3 4\n";
    EXPECT_EQ(Read(Sosi(objects), {})->GiAntall(), 0u);
    EXPECT_EQ(Read(Sosi(objects), Kart::LesTemakodeIntervaller("x5001"))->GiAntall(), 0u);
    const auto onlyOwner = Read(Sosi(objects), Kart::LesTemakodeIntervaller("5000-5999"));
    const Kart& only = *onlyOwner;
    ASSERT_EQ(only.GiAntall(), 1u);
    EXPECT_EQ(Of(only.GiKurve(0)).code, 5001u);

    Kart kart;
    kart.TilfoeyKurve(Contour(1, 1, {{0, 0}, {1, 1}}));
    std::istringstream in(Sosi(objects));
    Kart::LesSosi(kart, in, All(), Register(), 0.1, true);
    ASSERT_EQ(kart.GiAntall(), 3u);
    EXPECT_EQ(Of(kart.GiKurve(0)).code, 1u);
    EXPECT_EQ(Of(kart.GiKurve(1)).code, 7001u);
    EXPECT_EQ(Of(kart.GiKurve(2)).code, 5001u);
}

std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Damaged files and arcs that cannot be made are refused with the SOSI reader's error
// and its byte position; the map keeps what it held.
TEST(SosiKart, RefusedFilesChangeNothing) {
    const std::string good = ".LINJE 1:\n..LTEMA 7001\n..N\xD8H\n1 2 3\n4 5 6\n";
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"chord longer than the diameter", Sosi(good + ".BUE 2:\n..LTEMA 5001\n..RADIUS 1\n..N\xD8\n0 0\n0 1000\n"),
         "SOSI: Buens korde er lengre enn diameteren!"},
        {"BUE of too many points", Sosi(good + ".BUE 2:\n..LTEMA 5001\n..RADIUS 1e14\n..STORBUE 1\n..N\xD8\n0 0\n0 1000\n"),
         "SOSI: " + tkl::LoadStringA(kTextBueTooManyPoints) + "!"},
        {"BUEP of too many points",
         Sosi(good + ".BUEP 2:\n..LTEMA 5001\n..N\xD8\n0 0\n1e13 1e13\n2e13 0\n"),
         "SOSI: " + tkl::LoadStringA(kTextBuepTooManyPoints) + "!"},
        {"BUEP on a line", Sosi(good + ".BUEP 2:\n..LTEMA 5001\n..N\xD8\n0 0\n0 1\n0 2\n"),
         "SOSI: Buen gjennom tre punkter har ingen sirkel (punktene ligger på linje eller faller sammen)!"},
        {"bad number", Sosi(good + ".LINJE 2:\n..LTEMA 7001\n..N\xD8H\n1 2 x\n"), "SOSI: Feil i filen!"},
        {"cut inside a quoted text", Sosi(good + ".TEKST 2:\n..STRENG \"open", false), "SOSI: Feil i filen!"},
        {"bad number after lines enough to keep a second thread at work",
         Sosi(Repeated(good, 20000) + ".LINJE 2:\n..LTEMA 7001\n..N\xD8H\n1 2 x\n"), "SOSI: Feil i filen!"},
        // A coordinate that is no number, or not the whole of its field, in the middle
        // of a curve: never the end of the curve, nor the number in front of it.
        {"nan northing", Sosi(good + ".KURVE 2:\n..LTEMA 7001\n..N\xD8\n1 2\nnan 3\n4 5\n"), "SOSI: Feil i filen!"},
        {"inf easting", Sosi(good + ".KURVE 2:\n..LTEMA 7001\n..N\xD8\n1 2\n3 inf\n4 5\n"), "SOSI: Feil i filen!"},
        {"stray character", Sosi(good + ".KURVE 2:\n..LTEMA 7001\n..N\xD8\n1 2\n3 40x0\n4 5\n"), "SOSI: Feil i filen!"},
        {"decimal comma", Sosi(good + ".KURVE 2:\n..LTEMA 7001\n..N\xD8\n1 2\n6612,161.82 3\n4 5\n"),
         "SOSI: Feil i filen!"},
        {"cut before .SLUTT", Sosi(good + ".KURVE 2:\n..LTEMA 7001\n..N\xD8\n1 2\n3 4\n", false), "SOSI: Feil i filen!"},
        {"cut in a row", Sosi(good + ".KURVE 2:\n..LTEMA 7001\n..N\xD8\n1 2\n3", false), "SOSI: Feil i filen!"},
        {"a NUL byte", Sosi(good + ".KURVE 2:\n..LTEMA 7001\n..N\xD8\n1 2\n3 4" + std::string(1, '\0') + "\n"),
         "SOSI: Filen har et NUL-tegn, som ikke hører hjemme i en tekstfil!"},
        {"UTF-8 keys under ISO8859-1", Sosi(good + ".KURVE 2:\n..LTEMA 7001\n..N\xC3\x98\n1 2\n3 4\n"),
         "SOSI: UTF-8-filen oppgir feil tegnsett (..TEGNSETT ISO8859-1)!"},
    };
    for (const auto& c : cases) {
        for (const bool append : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (append ? ", appending" : ""));
            Kart kart;
            kart.TilfoeyKurve(Contour(7, 2, {{0, 0}, {1, 1}}));
            const std::vector<Curve> before = Curves(kart);
            EXPECT_EQ(ErrorOf(kart, c.text, append), c.message);
            EXPECT_EQ(Curves(kart), before);
        }
    }
}

// The reading follows the input; a cancellation stops it and changes nothing, also in
// a file large enough to be read ahead on a thread of its own.
TEST(SosiKart, CancellationStopsTheReading) {
    tkl::busy::ResetForTests();
    for (const int lines : {2, 200}) {
        SCOPED_TRACE(lines);
        std::string points;
        for (int k = 0; k < lines; ++k) points += "1234567 7654321 " + std::to_string(k) + "\n";
        std::string objects;
        for (int i = 1; i <= 2000; ++i) objects += ".LINJE " + std::to_string(i) + ":\n..LTEMA 7001\n..N\xD8H\n" + points;
        CancelAt observer(40);
        Kart kart;
        kart.TilfoeyKurve(Contour(7, 2, {{0, 0}, {1, 1}}));
        std::istringstream in(Sosi(objects));
        EXPECT_THROW(Kart::LesSosi(kart, in, All(), Register(), 0.1, true), tkl::busy::Cancellation);
        ASSERT_EQ(kart.GiAntall(), 1u);
        EXPECT_EQ(kart.GiKurve(0).GiTemakode(), 7u);
    }
    tkl::busy::ResetForTests();
}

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

// GDAL's SOSI driver reads the same plan coordinates from a small map.
TEST(SosiKart, OgrinfoReadsTheSameCoordinates) {
    if (Capture("/usr/bin/ogrinfo --formats 2>/dev/null").find("SOSI") == std::string::npos)
        GTEST_SKIP() << "ogrinfo with the SOSI driver is not installed (gdal-bin)";
    const std::string text = Sosi(
        ".KURVE 1:\n..OBJTYPE H\xF8ydekurve\n..H\xD8YDE 125.5\n..N\xD8\n12345 67890 12355 67900\n12365 67910\n"
        ".KURVE 2:\n..LTEMA 5003\n..N\xD8H\n100 200 4550\n300 400 4560\n350 420 4570\n"
        ".LINJE 3:\n..LTEMA 7001\n..N\xD8\n500 700\n450 650\n400 655\n");
    const std::filesystem::path dir = tavo::test::artifactDir() / "ground-map-sosi";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "map.sos";
    tavo::test::writeFile(file, text);
    const auto kartOwner = Read(text);
    const Kart& kart = *kartOwner;
    const std::string output = Capture("/usr/bin/ogrinfo -ro -al -q '" + file.string() + "' 2>&1");
    std::vector<std::vector<Point>> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.find("LINESTRING") == std::string::npos) continue;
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
        lines.push_back(ps);
    }
    ASSERT_EQ(lines.size(), kart.GiAntall()) << output;
    for (std::size_t c = 0; c < lines.size(); ++c) {
        const Curve curve = Of(kart.GiKurve(c));
        ASSERT_EQ(lines[c].size(), curve.points.size()) << output;
        for (std::size_t i = 0; i < lines[c].size(); ++i) {
            EXPECT_NEAR(lines[c][i].x, curve.points[i].x, kMillimetre) << c << " " << i;
            EXPECT_NEAR(lines[c][i].y, curve.points[i].y, kMillimetre) << c << " " << i;
        }
    }
}

}  // namespace
