#include "toolkit/busy/Busy.h"
#include "toolkit/sosi/GraphicElement.h"
#include "toolkit/sosi/IStream.h"

#include "tests/support/TestEnvironment.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

using namespace testsupport::tolerance;

namespace {

namespace fs = std::filesystem;
using tkl::linear_algebra::Point3;
using namespace tkl::sosi;

fs::path registerFolder() { return tavo::test::dataDir() / "toolkit" / "sosi" / "register"; }

// A minimal head in ISO8859-1 with the given extra head lines.
std::string head(const std::string& lines = "") { return ".HODE\n..TEGNSETT ISO8859-1\n" + lines; }

// The coordinate a file states for a number written `tall` (a sign, digits, a
// point and more digits) in the unit 0.01 from a whole origin: the decimal origin +
// tall / 100, worked out in its digits and read as the nearest double. The product
// 0.01 * tall + origin rounds twice and misses it now and then in the last bit.
double oppgitt(std::string tall, long long origo) {
    const bool minus = !tall.empty() && tall[0] == '-';
    if (!tall.empty() && (tall[0] == '-' || tall[0] == '+')) tall.erase(0, 1);
    const auto punkt = tall.find('.');
    const std::string hel = tall.substr(0, punkt);
    const std::string brok = punkt == std::string::npos ? std::string() : tall.substr(punkt + 1);
    // Hundredths and the fraction's digits: the whole number of the smallest step.
    long long skala = 100;
    for (std::size_t i = 0; i < brok.size(); ++i) skala *= 10;
    const long long verdi = std::stoll(hel.empty() ? "0" : hel) * (skala / 100) + (brok.empty() ? 0 : std::stoll(brok));
    const long long sum = origo * skala + (minus ? -verdi : verdi);
    const unsigned long long abs = static_cast<unsigned long long>(sum < 0 ? -sum : sum);
    std::string siffer = std::to_string(abs % static_cast<unsigned long long>(skala));
    siffer.insert(0, std::to_string(skala).size() - 1 - siffer.size(), '0');
    const std::string tekst = (sum < 0 ? "-" : "") + std::to_string(abs / static_cast<unsigned long long>(skala)) + "." + siffer;
    double ut = 0;
    std::from_chars(tekst.data(), tekst.data() + tekst.size(), ut);
    return ut;
}

std::string format(const Point3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.4f %.4f %.4f)", p.x, p.y, p.z);
    return text;
}

// Reads every object of a file the way the map and alignment importers do and
// describes it in one line.
std::string describe(IStream& sosi) {
    std::ostringstream out;
    Element element;
    for (element.Read(sosi); element.Name() != "SLUTT"; element.Read(sosi)) {
        if (element.Level() != 1) continue;
        std::unique_ptr<GraphicElement> object;
        const std::string& name = element.Name();
        if (name == "KURVE" || name == "LINJE") {
            object = std::make_unique<PointSet>(name, 1);
        } else if (name == "BUE") {
            object = std::make_unique<Arc>(name, 1);
        } else if (name == "BUEP") {
            object = std::make_unique<ArcP>(name, 1);
        } else if (name == "KLOTOIDE") {
            object = std::make_unique<Clothoid>(name, 1);
        } else {
            out << name << " skipped\n";
            continue;
        }
        object->ReadBody(sosi);
        out << name << " type=" << object->objectType << " code=" << object->featureCode
            << " height=" << object->height;
        if (auto* set = dynamic_cast<PointSet*>(object.get())) {
            for (const auto& p : set->points) out << ' ' << format(p);
        } else if (auto* arcp = dynamic_cast<ArcP*>(object.get())) {
            char radius[32];
            std::snprintf(radius, sizeof radius, "%.6f", arcp->radius);
            out << " start=" << format(arcp->start) << " middle=" << format(arcp->middle)
                << " end=" << format(arcp->end) << " radius=" << radius << " large=" << arcp->large;
        } else if (auto* arc = dynamic_cast<Arc*>(object.get())) {
            out << " points=" << arc->pointCount << " start=" << format(arc->start) << " end=" << format(arc->end)
                << " radius=" << arc->radius << " large=" << arc->large;
        } else if (auto* clothoid = dynamic_cast<Clothoid*>(object.get())) {
            out << " points=" << clothoid->pointCount << " start=" << format(clothoid->start)
                << " end=" << format(clothoid->end) << " r1=" << clothoid->startRadius
                << " r2=" << clothoid->endRadius << " A=" << clothoid->parameter;
        }
        out << '\n';
    }
    return out.str();
}

std::string describe(const std::string& bytes) {
    std::istringstream in(bytes);
    IStream sosi(in, registerFolder());
    return describe(sosi);
}

// The first object of a file (which must be one) read as a T.
template <typename T>
T readFirst(const std::string& bytes) {
    std::istringstream in(bytes);
    IStream sosi(in, registerFolder());
    Element element;
    element.Read(sosi);
    EXPECT_EQ(element.Level(), 1);
    T object(element.Name(), 1);
    object.ReadBody(sosi);
    return object;
}

// The text and position of the Error reading the whole file raises, or "none".
std::string errorOf(const std::string& bytes, std::int64_t* position = nullptr) {
    try {
        describe(bytes);
    } catch (const Error& e) {
        if (position) *position = e.Position();
        return e.what();
    }
    return "none";
}

TEST(SosiReader, ReadsGoldenMap) {
    const auto dir = tavo::test::dataDir() / "toolkit" / "sosi";
    std::ifstream in(dir / "map.sos", std::ios::binary);
    IStream sosi(in, registerFolder());
    const Head& h = sosi.GetHead();
    EXPECT_EQ(h.characterSet, kIso8859_1);
    EXPECT_EQ(h.originNorth, 6600000.0);
    EXPECT_EQ(h.originEast, 500000.0);
    EXPECT_EQ(h.unit, 0.01);
    EXPECT_EQ(h.sosiVersion, "4.0");
    EXPECT_EQ(h.sosiLevel, 2);
    EXPECT_EQ(sosi.GetRegister().FileName(), registerFolder() / "Temakoder SOSI 4.0.txt");
    EXPECT_EQ(describe(sosi), tavo::test::readFile(dir / "map.expected"));
}

std::string lineBefore(const std::string& file, std::int64_t position);

// A file whose first object lost its first line (".KURVE 1:") gives its key lines
// to the head: the coordinates there are refused on the line of their key, for read
// on they would go with the head and the object would be lost without a word. The
// head's own keys are read as before.
TEST(SosiReader, AHeadThatHoldsCoordinatesIsRefusedOnItsLine) {
    const std::string head = ".HODE\n..TEGNSETT ISO8859-1\n...ORIGO-N\xD8 100 200\n..ENHET 1\n";
    for (const char* key : {"..N\xD8", "..N\xD8H", "...N\xD8"}) {
        SCOPED_TRACE(key);
        const std::string file =
            head + "..OBJTYPE Vegkant\n" + key + "\n0 0 1\n0 10 1\n.KURVE 2:\n..OBJTYPE Vegkant\n..N\xD8\n0 10\n0 20\n.SLUTT\n";
        std::int64_t position = -1;
        EXPECT_EQ(errorOf(file, &position),
                  "SOSI: Hodet har koordinater (..N\xD8): f\xF8rste linje av objektet deres (som .KURVE) mangler!");
        EXPECT_EQ(lineBefore(file, position), key);
    }
    EXPECT_EQ(describe(head + "..OBJTYPE Vegkant\n.KURVE 2:\n..OBJTYPE Vegkant\n..N\xD8\n0 10\n.SLUTT\n"),
              "KURVE type=Vegkant code=7001 height=-9999 (210.0000 100.0000 -9999.0000)\n");
}

TEST(SosiReader, HeadDefaultsAndOrigin) {
    std::istringstream in(".HODE\n..TRANSPAR\n...KOORDSYS 22\n.SLUTT\n");
    IStream sosi(in, registerFolder());
    EXPECT_EQ(sosi.GetHead().characterSet, kIso8859_1);
    EXPECT_EQ(sosi.GetHead().sosiVersion, "3.4");
    EXPECT_EQ(sosi.GetHead().sosiLevel, 3);
    EXPECT_EQ(sosi.GetHead().originEast, 0.0);
    EXPECT_EQ(sosi.GetHead().originNorth, 0.0);
    EXPECT_EQ(sosi.GetHead().unit, 1.0);
    EXPECT_EQ(sosi.GetRegister().FileName(), registerFolder() / "Temakoder SOSI 3.4.txt");

    const auto line = readFirst<PointSet>(head("..TRANSPAR\n...ORIGO-N\xD8 100 200\n...ENHET 0.01\n") +
                                          ".KURVE 1:\n..N\xD8\n123 456\n.SLUTT\n");
    ASSERT_EQ(line.points.size(), 1u);
    EXPECT_NEAR(line.points[0].x, 204.56, kTight);
    EXPECT_NEAR(line.points[0].y, 101.23, kTight);
}

TEST(SosiReader, CharacterSets) {
    // UTF-8 with its byte-order mark: "NØ" is written as 4E C3 98.
    const std::string utf8Body = ".KURVE 1:\n..OBJTYPE H\xC3\xB8ydekurve\n..N\xC3\x98\n1 2\n.SLUTT\n";
    const auto line = readFirst<PointSet>("\xEF\xBB\xBF.HODE\n..TEGNSETT UTF-8\n" + utf8Body);
    EXPECT_EQ(line.points.size(), 1u);
    EXPECT_EQ(line.objectType, "H\xF8ydekurve");
    EXPECT_EQ(line.featureCode, 5001);
    EXPECT_EQ(errorOf("\xEF\xBB\xBF.HODE\n..TEGNSETT ISO8859-1\n" + utf8Body),
              "SOSI: UTF-8-filen oppgir feil tegnsett (..TEGNSETT ISO8859-1)!");
    // Without the mark, TEGNSETT UTF-8 alone switches the decoding.
    EXPECT_EQ(readFirst<PointSet>(".HODE\n..TEGNSETT UTF-8\n" + utf8Body).points.size(), 1u);

    // ND7: "..N\" is NØ, and names are converted, values not.
    const auto nd7 = readFirst<PointSet>(".HODE\n..TEGNSETT ND7\n.KURVE 1:\n..OBJTYPE H|ydekurve\n..N\\\n1 2\n.SLUTT\n");
    EXPECT_EQ(nd7.points.size(), 1u);
    EXPECT_EQ(nd7.objectType, "H\xF8ydekurve");
    EXPECT_EQ(ConvertString("[\\]{|}", kDecN7), "\xC6\xD8\xC5\xE6\xF8\xE5");

    // DOSN8 (code page 865): the Norwegian letters and the others of the page.
    EXPECT_EQ(ConvertString("\x86\x8F\x91\x92\x9B\x9D", kDosN8), "\xE5\xC5\xE6\xC6\xF8\xD8");
    EXPECT_EQ(ConvertString("\x84\x94\x81\xC4", kDosN8), "\xE4\xF6\xFC?");
    // ISO 8859-10: the letters it shares with Windows-1252 stay, the others become '?'.
    EXPECT_EQ(ConvertString("\xC5\xD8\xE6\xAA\xA1", kIso8859_10), "\xC5\xD8\xE6\x8A?");
    EXPECT_EQ(ConvertString("\xC5\x80", kAnsi), "\xC5\x80");

    // UTF-8 text outside Windows-1252 shows as '?', never as its low byte.
    const auto other = readFirst<PointSet>(
        ".HODE\n..TEGNSETT UTF-8\n.KURVE 1:\n..OBJTYPE \xC4\x80\xE2\x82\xAC\xE2\x80\x94x\n..N\xC3\x98\n1 2\n.SLUTT\n");
    EXPECT_EQ(other.objectType, "?\x80\x97x");

    // A malformed sequence: the file is not what its head says.
    EXPECT_EQ(errorOf(".HODE\n..TEGNSETT UTF-8\n.KURVE 1:\n..OBJTYPE \xC3(\n.SLUTT\n"),
              "SOSI: Filen er ikke UTF-8 og oppgir feil tegnsett (..TEGNSETT UTF-8)!");
    EXPECT_EQ(errorOf(head("..TEGNSETT EBCDIC\n") + ".SLUTT\n"), "SOSI: Ukjent tegnsett!");
    EXPECT_EQ(errorOf(".HODE\n..TEGNSETT utf-8\n.SLUTT\n"), "SOSI: Ukjent tegnsett!");
}

TEST(SosiReader, HeadIsReadAgainInTheCharacterSetItNames) {
    // The origin stands before TEGNSETT and is written in ND7.
    std::istringstream in(".HODE\n..TRANSPAR\n...ORIGO-N\\ 100 200\n..TEGNSETT ND7\n.SLUTT\n");
    IStream sosi(in, registerFolder());
    EXPECT_EQ(sosi.GetHead().characterSet, kNd7);
    EXPECT_EQ(sosi.GetHead().originNorth, 100.0);
    EXPECT_EQ(sosi.GetHead().originEast, 200.0);

    // TEGNSETT entries that disagree would start the head again for ever.
    EXPECT_EQ(errorOf(".HODE\n..TEGNSETT ND7\n..TEGNSETT ANSI\n.SLUTT\n"), "SOSI: Hodet oppgir tegnsett som ikke stemmer overens!");
    EXPECT_EQ(errorOf(".HODE\n..TEGNSETT UTF-8\n..TEGNSETT DOSN8\n.SLUTT\n"),
              "SOSI: Hodet oppgir tegnsett som ikke stemmer overens!");
    // Agreeing entries are fine.
    std::istringstream same(".HODE\n..TEGNSETT ND7\n..TEGNSETT ND7\n.SLUTT\n");
    EXPECT_EQ(IStream(same, registerFolder()).GetHead().characterSet, kNd7);
}

// Each element's name is its own, read in the file's character set with a-z upper-cased,
// however long or short the name before it was.
TEST(SosiReader, ElementNamesOneAfterTheOther) {
    const struct {
        const char* set;
        const char* written;
        const char* name;
    } cases[] = {
        {"ND7", "n\\h", "N\xD8H"},
        {"ND7", "et-langt-elementnavn-med-\\-og-]", "ET-LANGT-ELEMENTNAVN-MED-\xD8-OG-\xC5"},
        {"ND7", "n|", "N\xF8"},
        {"DOSN8", "h\x9Byde", "H\xF8YDE"},
        {"ISO8859-1", "h\xF8yde", "H\xF8YDE"},
        {"ISO8859-1", "x", "X"},
    };
    // Every name after every other, the long ones too, in each set.
    for (const auto& first : cases) {
        for (const auto& second : cases) {
            if (std::strcmp(first.set, second.set) != 0) continue;
            SCOPED_TRACE(std::string(first.written) + " then " + second.written);
            std::istringstream in(std::string(".HODE\n..TEGNSETT ") + first.set + "\n.KURVE 1:\n.." + first.written +
                                  " 1\n..." + second.written + "\n.SLUTT\n");
            IStream sosi(in, registerFolder());
            Element element;
            element.Read(sosi);
            EXPECT_EQ(element.Name(), "KURVE");
            element.Read(sosi);
            EXPECT_EQ(element.Name(), first.name);
            EXPECT_EQ(element.Level(), 2);
            element.Read(sosi);
            EXPECT_EQ(element.Name(), second.name);
            EXPECT_EQ(element.Level(), 3);
            element.Read(sosi);
            EXPECT_EQ(element.Name(), "SLUTT");
        }
    }
}

TEST(SosiReader, ElementNamesAndCoordinateLists) {
    // Only a-z are upper-cased: "..nø" is the name "Nø", not a coordinate element.
    const auto lower = readFirst<PointSet>(head() + ".KURVE 1:\n..n\xF8\n1 2\n.SLUTT\n");
    EXPECT_TRUE(lower.points.empty());

    // A line that begins with a minus sign goes on with the list: a northing below the
    // origin is a sound coordinate.
    const auto minus = readFirst<PointSet>(head() + ".KURVE 1:\n..N\xD8\n1 2\n3 4\n-5 6\n7 8\n..N\xD8H\n9 10 11\n.SLUTT\n");
    ASSERT_EQ(minus.points.size(), 5u);
    EXPECT_EQ(minus.points[1], Point3(4, 3, -9999));
    EXPECT_EQ(minus.points[2], Point3(6, -5, -9999));
    EXPECT_EQ(minus.points[4], Point3(10, 9, 11));

    // Serial numbers, comments, quoted texts (with doubled quotes and continuations)
    // and elements deeper than level 2 are skipped.
    const auto skipped = readFirst<PointSet>(head() +
        ".KURVE 17:\n! ..N\xD8 5 5\n..STRENG \"a \"\"..N\xD8\"\" b\" &\n  '..N\xD8 1 1'\n"
        "..N\xD8 1 2 ...KP 1\n...N\xD8 7 7\n.SLUTT\n");
    ASSERT_EQ(skipped.points.size(), 1u);
    EXPECT_EQ(skipped.points[0], Point3(2, 1, -9999));

    // The object's own unit and height.
    const auto own = readFirst<PointSet>(head("...ENHET 0.01\n") +
        ".KURVE 1:\n..H\xD8YDE 12.5\n..ENHET 0.1\n..N\xD8\n10 20\n.SLUTT\n");
    ASSERT_EQ(own.points.size(), 1u);
    EXPECT_EQ(own.points[0], Point3(2, 1, 12.5));
}

// Coordinates come out as the correctly rounded value of their text, to the last bit,
// however they are written (the reader takes plain decimals by shorter ways: digit by
// digit near the end of what it has read, eight at a time in a coordinate line with
// more text after it), in every place of a line.
TEST(SosiReader, NumbersAreReadToTheLastBit) {
    const char* const texts[] = {
        "0.1", "6612345.67", "-0", "-0.0", "0", "5.", ".5", "-.25", "+7.125", "0.30000000000000004",
        "1234567890123456.7", "9007199254740991", "9007199254740993", "18446744073709551617", "12345678901234567890",
        "0.0000000000000000000001", "00000000000000000000001.25", "1e5", "2.5E-3", "123456.000000000000000001",
        "4503599627370495.5", "-999999999999999.99", "12345678", "1234567890123456", "123456789012345678",
        "1234567890123456789", "0.12345678", "0.1234567812345678", "12345678.12345678", "-1234567.1234567",
        "99999999.9999999", "7.", "-7", "0000000012345678", "1318085", "-6612345.6789",
    };
    // Padding after the line puts it well inside the block read.
    const std::string more = "1 2 3\n4 5 6\n.SLUTT\n" + std::string(100, ' ') + "\n";
    for (const char* text : texts) {
        for (int place = 0; place < 3; ++place) {
            for (const bool padded : {false, true}) {
                SCOPED_TRACE(std::string(text) + " in place " + std::to_string(place) + (padded ? ", padded" : ""));
                std::string line = "1 2 3";
                line.replace(2 * static_cast<std::size_t>(place), 1, text);
                const auto curve = readFirst<PointSet>(head() + ".KURVE 1:\n..N\xD8H\n" + line + "\n" +
                                                       (padded ? more : ".SLUTT\n"));
                ASSERT_EQ(curve.points.size(), padded ? 3u : 1u);
                std::string plain(text);
                if (plain[0] == '+') plain.erase(0, 1);
                double want = 0;
                std::from_chars(plain.data(), plain.data() + plain.size(), want);
                // Plan coordinates get the origin added (0 here: -0 becomes 0).
                if (place < 2) want = 1.0 * want + 0.0;
                const Point3& p = curve.points[0];
                const double got = place == 0 ? p.y : place == 1 ? p.x : p.z;
                EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << got << " for " << want;
            }
        }
    }
}

// Long coordinate lists are read many lines at a time where the lines are plain: every
// point is the one its line's numbers give, to the last bit, whatever the line looks
// like and wherever it falls in the blocks read, and a point that overflows stops the
// reading where its own line ends, as it would line by line.
TEST(SosiReader, LongCoordinateListsKeepEveryValueAndErrorPosition) {
    // The forms of a line with heights (N\xD8H) and without (N\xD8): both kinds of list.
    const struct {
        const char* element;
        int count;
        std::vector<std::string> forms;
    } lists[] = {
        {"N\xD8H", 3,
         {"%ld %ld %ld\n", "%ld  %ld\t%ld\r\n", "%ld %ld %ld" + std::string(40, ' ') + "\n", "%ld %ld -%ld\n",
          "%ld.25 %ld %ld\n", "1%07ld %ld %ld\n", "%ld\n%ld\n%ld\n", "%ld %ld +%ld\n", "%ld %ld %ld.\n"}},
        {"N\xD8", 2,
         {"%ld %ld\n", "%ld\t %ld\r\n", "%ld %ld" + std::string(40, ' ') + "\n", "%ld -%ld\n", "%ld.25 %ld\n",
          "1%07ld %ld\n", "%ld\n%ld\n", "%ld +%ld\n", "%ld %ld.\n"}},
    };
    for (const auto& kind : lists) {
        SCOPED_TRACE(kind.element);
        const auto& forms = kind.forms;
        std::string list;
        std::vector<std::string> lines;
        for (long i = 0; i < 9000; ++i) {
            // Mostly the common form, with every other form among them now and then.
            const std::string& form = i % 7 == 3 ? forms[1 + (i / 7) % (forms.size() - 1)] : forms[0];
            char line[128];
            const long size = i % 13 == 0 ? 9 : 9999999;  // one to seven digits
            const long first = (i * 7919) % size;
            const long second = (i * 104729) % size + 1;
            if (kind.count == 3)
                std::snprintf(line, sizeof line, form.c_str(), first, second, i % 1000);
            else
                std::snprintf(line, sizeof line, form.c_str(), first, second);
            lines.emplace_back(line);
            list += line;
        }
        const std::string start = head("...ENHET 0.01\n...ORIGO-N\xD8 6600000 500000\n") + ".KURVE 1:\n..";
        const auto curve = readFirst<PointSet>(start + kind.element + "\n" + list + ".SLUTT\n");
        ASSERT_EQ(curve.points.size(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string v[3];
            std::istringstream words(lines[i]);
            for (int k = 0; k < kind.count; ++k) words >> v[k];
            // The decimals the line states, in centimetres from the origin.
            const double z = kind.count == 3 ? oppgitt(v[2], 0) : curve.height;
            const Point3 want(oppgitt(v[1], 500000), oppgitt(v[0], 6600000), z);
            const Point3& got = curve.points[i];
            ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "line " << i << ": " << lines[i] << format(got);
        }
    }

    // With this unit and origin a north of 1000000 overflows: near the start, and
    // megabytes in, where the file is read ahead of the parsing.
    const std::string start = head("...ENHET 1e302\n...ORIGO-N\xD8 1.7e308 0\n") + ".KURVE 1:\n..N\xD8H\n";
    for (const std::size_t before : {0u, 1u, 100u, 255u, 256u, 300u, 5000u, 400000u}) {
        SCOPED_TRACE(before);
        std::string file = start;
        for (std::size_t i = 0; i < before; ++i) file += "1 1 1\n";
        file += "1000000 1 1\n";
        const auto end = static_cast<std::int64_t>(file.size());
        for (int i = 0; i < 300; ++i) file += "1 1 1\n";
        file += ".SLUTT\n";
        std::int64_t position = -1;
        EXPECT_EQ(errorOf(file, &position), "SOSI: Feil i filen!");
        EXPECT_EQ(position, end);
    }
}

TEST(SosiReader, FeatureCodes) {
    EXPECT_EQ(readFirst<PointSet>(head() + ".KURVE 1:\n..OBJTYPE Vegkant\n.SLUTT\n").featureCode, 7001);
    EXPECT_EQ(readFirst<PointSet>(head() + ".KURVE 1:\n..LTEMA 1234\n..OBJTYPE Vegkant\n.SLUTT\n").featureCode, 1234);
    EXPECT_EQ(readFirst<PointSet>(head() + ".KURVE 1:\n..OBJTYPE vegkant\n.SLUTT\n").featureCode, 0);
}

TEST(SosiReader, ArcThroughThreePoints) {
    const double root2 = std::sqrt(2.0);
    const struct {
        const char* middle;
        double radius;
        bool large;
    } cases[] = {
        {"0.41421356 1", root2, false},
        {"-0.41421356 1", -root2, false},
        {"-2.41421356 1", -root2, true},
        {"2.41421356 1", root2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.middle);
        // A negative number at the start of a line would end a coordinate list.
        const auto arc = readFirst<ArcP>(head() + ".BUEP 1:\n..N\xD8\n0 0\n..N\xD8\n" + c.middle +
                                         "\n..N\xD8\n0 2\n.SLUTT\n");
        EXPECT_NEAR(arc.radius, c.radius, kFine);
        EXPECT_EQ(arc.large, c.large);
        EXPECT_EQ(arc.pointCount, 3);
        EXPECT_EQ(arc.end, Point3(2, 0, -9999));
    }
    // A RADIUS element does not override what the points say.
    const auto withRadius = readFirst<ArcP>(head() + ".BUEP 1:\n..N\xD8\n0 0\n0.41421356 1\n0 2\n..RADIUS 99\n.SLUTT\n");
    EXPECT_NEAR(withRadius.radius, root2, kFine);

    // No circle passes through points on a line, or through a point twice.
    for (const char* points : {"0 0\n1 1\n2 2\n", "0 0\n0 0\n0 2\n", "0 0\n1 1\n0 0\n", "0 0\n0 0\n0 0\n"}) {
        SCOPED_TRACE(points);
        std::int64_t position = 0;
        const std::string file = head() + ".BUEP 1:\n..N\xD8\n" + points + ".SLUTT\n";
        EXPECT_EQ(errorOf(file, &position),
                  "SOSI: Buen gjennom tre punkter har ingen sirkel (punktene ligger på linje eller faller sammen)!");
        // Where the object's body begins, right after its name.
        EXPECT_EQ(position, static_cast<std::int64_t>(head().size() + 5));
    }
    EXPECT_EQ(errorOf(head() + ".BUEP 1:\n..N\xD8\n0 0\n1 1\n.SLUTT\n"), "SOSI: Buen har for få ulike punkter!");
}

TEST(SosiReader, ArcWithRadius) {
    const auto arc = readFirst<Arc>(head() + ".BUE 1:\n..RADIUS -5\n..STORBUE 2\n..N\xD8\n0 0\n6 8\n.SLUTT\n");
    EXPECT_EQ(arc.radius, -5.0);
    EXPECT_FALSE(arc.large);
    EXPECT_EQ(arc.pointCount, 2);
    EXPECT_TRUE(readFirst<Arc>(head() + ".BUE 1:\n..RADIUS 5\n..STORBUE 1\n..N\xD8\n0 0\n6 8\n.SLUTT\n").large);

    // A chord a rounding longer than the diameter makes a half circle.
    const auto half = readFirst<Arc>(head("...ENHET 0.01\n") + ".BUE 1:\n..RADIUS -5\n..N\xD8\n0 0\n0 1001\n.SLUTT\n");
    EXPECT_DOUBLE_EQ(half.radius, -5.005);

    EXPECT_EQ(errorOf(head() + ".BUE 1:\n..RADIUS 5\n..N\xD8\n0 0\n0 11\n.SLUTT\n"),
              "SOSI: Buens korde er lengre enn diameteren!");
    EXPECT_EQ(errorOf(head() + ".BUE 1:\n..N\xD8\n0 0\n0 11\n.SLUTT\n"), "SOSI: Buens korde er lengre enn diameteren!");
    EXPECT_EQ(errorOf(head() + ".BUE 1:\n..RADIUS 5\n..N\xD8\n0 0\n.SLUTT\n"), "SOSI: Buen har for få ulike punkter!");
    EXPECT_EQ(errorOf(head() + ".BUE 1:\n..RADIUS 5\n..N\xD8\n3 3\n3 3\n.SLUTT\n"), "SOSI: Buen har for få ulike punkter!");
}

TEST(SosiReader, ClothoidTakesStartAndEnd) {
    const auto c = readFirst<Clothoid>(head() + ".KLOTOIDE 1:\n..KLOTRAD1 0\n..KLOTRAD2 -250\n..KLOTPAR 100\n"
                                                "..N\xD8\n0 0\n5 5\n10 10\n.SLUTT\n");
    EXPECT_EQ(c.pointCount, 3);
    EXPECT_EQ(c.start, Point3(0, 0, -9999));
    EXPECT_EQ(c.end, Point3(10, 10, -9999));
    EXPECT_EQ(c.startRadius, 0.0);
    EXPECT_EQ(c.endRadius, -250.0);
    EXPECT_EQ(c.parameter, 100.0);
}

TEST(SosiReader, DamagedFilesGiveFileErrorWithPosition) {
    const struct {
        std::string file;
        std::int64_t position;  // -1: not checked
    } cases[] = {
        {"", 0},
        {"  \n", 3},
        {"HODE\n.SLUTT\n", -1},
        {".KURVE 1:\n.SLUTT\n", -1},
        {"..HODE\n.SLUTT\n", -1},
        {head(), -1},                                               // no end element
        {head() + ".KURVE 1:\n..N\xD8\n1 2\n", -1},                 // truncated after the points
        {head() + ".KURVE 1:\n..N\xD8\n1", -1},                     // truncated in a pair
        {head() + ".KURVE 1:\n..N\xD8\nx y\n.SLUTT\n", -1},         // no number
        {head() + ".KURVE 1:\n..N\xD8\ninf nan\n.SLUTT\n", -1},     // no decimal number
        {head() + ".KURVE 1:\n..N\xD8\n1e999 1\n.SLUTT\n", -1},     // out of range
        {head() + ".KURVE 1:\n..LTEMA 99999999999\n.SLUTT\n", -1},  // out of range
        {head() + ".KURVE 1:\n..LTEMA\n.SLUTT\n", -1},
        {head("...ENHET 1e300\n") + ".KURVE 1:\n..N\xD8\n1e300 1\n.SLUTT\n", -1},  // overflows to infinity
        {head() + ".KURVE 1:\n..STRENG \"open\n.SLUTT\n", -1},     // quote without end
        {head() + ".KURVE 1:\n..STRENG \"a\" & b\n.SLUTT\n", -1},  // continuation without quote
        {head() + "... \n", -1},                                    // dots without a name
        {head("..SOSI-NIV\xC5 x\n") + ".SLUTT\n", -1},
        {head("...ORIGO-N\xD8 1\n") + ".SLUTT\n", -1},
        // A unit that would put every point on the origin, or mirror the map.
        {head("...ENHET 0\n") + ".SLUTT\n", -1},
        {head("...ENHET -0.01\n") + ".SLUTT\n", -1},
        {head() + ".KURVE 1:\n..ENHET 0.000\n..N\xD8\n1 2\n.SLUTT\n", -1},
        {head() + ".KURVE 1:\n..ENHET -1\n..N\xD8\n1 2\n.SLUTT\n", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::int64_t position = -2;
        EXPECT_EQ(errorOf(c.file, &position), "SOSI: Feil i filen!");
        if (c.position >= 0) {
            EXPECT_EQ(position, c.position);
        }
        EXPECT_GE(position, 0);
        EXPECT_LE(position, static_cast<std::int64_t>(c.file.size()));
    }
}

TEST(SosiReader, RegisterFailuresComeFromTheConstructor) {
    std::istringstream in(head() + ".SLUTT\n");
    try {
        IStream sosi(in, tavo::test::homeDir() / "no-such-folder");
        FAIL() << "no error";
    } catch (const Error&) {
        FAIL() << "a register error is no SOSI error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "tkl::sosi::get_register_filename: Finner ikke temakodefilen!");
    }
}

// Words that are skipped (serial numbers, values no reader takes) and names read,
// standing anywhere across the end of the stream's first block: the objects after
// them read as they would in a small file.
TEST(SosiReader, WordsAcrossTheEndOfABlockAreSkippedAndReadWhole) {
    const std::string serial(40, '7');
    const std::string tail = ".KURVE " + serial + ":\n..UKJENT " + std::string(30, 'v') +
                             " " + serial + "\n..OBJTYPE Veglinje\n..N\xD8\n10 20\n30 40\n"
                             ".PUNKT 2:\n..N\xD8\n5 6\n.SLUTT\n";
    const std::string want = "KURVE type=Veglinje code=0 height=-9999 (20.0000 10.0000 -9999.0000) (40.0000 30.0000 -9999.0000)\n"
                             "PUNKT skipped\n";
    const std::string start = head();
    for (std::size_t end = 64 * 1024 - 100; end < 64 * 1024 + 40; ++end) {
        SCOPED_TRACE(end);
        // A comment fills the file up to where the tail begins.
        std::string file = start + "!";
        file.append(end - file.size() - 1, 'x');
        file += '\n';
        file += tail;
        EXPECT_EQ(describe(file), want);
    }
}

// A file of many blocks is read ahead of the parsing: every point is the one its line
// gives, a position sought far back is read again from there, and a cancellation while
// blocks are read ahead ends the reading. (An error far into such a file: above.)
TEST(SosiReader, FilesOfManyBlocksReadAheadAsInOneGo) {
    // Lines of every form the point reader knows, mostly plain ones.
    std::string list;
    std::vector<Point3> want;
    for (long i = 0; i < 60000; ++i) {
        char line[96];
        const long north = (i * 7919) % 9999999;
        const long east = (i * 104729) % 999999 + 1;
        if (i % 11 == 5)
            std::snprintf(line, sizeof line, "%ld.25 -%ld %ld\n", north, east, i % 1000);
        else if (i % 17 == 3)
            std::snprintf(line, sizeof line, "%ld %ld %ld%s\n", north, east, i % 1000, std::string(40, ' ').c_str());
        else
            std::snprintf(line, sizeof line, "%ld %ld %ld\n", north, east, i % 1000);
        list += line;
        std::string v[3];
        std::istringstream words(line);
        for (std::string& word : v) words >> word;
        // The decimals the line states, in centimetres from the origin.
        want.emplace_back(oppgitt(v[1], 500000), oppgitt(v[0], 6600000), oppgitt(v[2], 0));
    }
    const std::string start = head("...ENHET 0.01\n...ORIGO-N\xD8 6600000 500000\n");
    std::string file = start;
    const std::size_t curves = 20;
    const std::size_t each = want.size() / curves;
    std::size_t at = 0;
    for (std::size_t c = 0; c < curves; ++c) {
        file += ".KURVE " + std::to_string(c + 1) + ":\n..N\xD8H\n";
        std::size_t end = at;
        for (std::size_t k = 0; k < each; ++k) end = list.find('\n', end) + 1;
        file.append(list, at, end - at);
        at = end;
    }
    file += ".SLUTT\n";
    ASSERT_GT(file.size(), 1024u * 1024);

    std::istringstream in(file);
    IStream sosi(in, registerFolder());
    Element element;
    std::vector<Point3> got;
    std::int64_t second = -1;  // where the second curve's element starts
    for (element.Read(sosi); element.Name() != "SLUTT"; element.Read(sosi)) {
        PointSet curve(element.Name(), 1);
        curve.ReadBody(sosi);
        got.insert(got.end(), curve.points.begin(), curve.points.end());
        if (second < 0) second = sosi.Tell();
    }
    ASSERT_EQ(got.size(), curves * each);
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(std::memcmp(&got[i], &want[i], sizeof got[i]), 0) << "point " << i << format(got[i]);

    // Back to the second curve's points from the end of the file: the same points, and
    // the rest of the file after them as before.
    sosi.ClearState();
    sosi.Seek(second);
    std::vector<Point3> again;
    for (element.Read(sosi); element.Name() != "SLUTT"; element.Read(sosi)) {
        PointSet curve(element.Name(), 1);
        curve.ReadBody(sosi);
        again.insert(again.end(), curve.points.begin(), curve.points.end());
    }
    ASSERT_EQ(again.size(), got.size() - each);
    EXPECT_EQ(std::memcmp(again.data(), got.data() + each, again.size() * sizeof(Point3)), 0);

    // Cancelled half way: the reading ends with the cancellation.
    struct CancelHalfWay : tkl::busy::Observer {
        void Started() override {}
        void MessageChanged(std::string) override {}
        void ProgressChanged(int percent) override {
            if (percent >= 50) throw tkl::busy::Cancellation();
        }
        void Finished() override {}
    } observer;
    std::istringstream again_in(file);
    std::size_t read = 0;
    try {
        tkl::busy::Section operation(100, 100);
        tkl::busy::InputSection section(again_in);
        IStream cancelled(again_in, registerFolder());
        for (element.Read(cancelled); element.Name() != "SLUTT"; element.Read(cancelled)) {
            PointSet curve(element.Name(), 1);
            curve.ReadBody(cancelled);
            read += curve.points.size();
        }
        ADD_FAILURE() << "not cancelled";
    } catch (const tkl::busy::Cancellation&) {
    }
    EXPECT_LT(read, got.size());
}

// The coordinate lines of a file read ahead are parsed beside the reading, and what
// comes out is what each curve gives read alone, in a file too small to be read
// ahead: lines of two numbers and of three, each read as a curve with and without
// heights; line ends of a feed or a return and a feed; lines that the next one's
// indent, blanks before the feed or a number with decimals keep from being taken
// early; and curves of many lengths, so that lines stand across the blocks' bounds at
// many places.
TEST(SosiReader, LinesParsedAheadGiveWhatEachCurveGivesAlone) {
    const std::string start = head("...ENHET 0.01\n...ORIGO-N\xD8 6600000 500000\n");
    std::vector<std::string> bodies;
    long i = 0;
    for (int c = 0; bodies.size() < 400; ++c) {
        const bool heights = c % 3 != 1;
        std::string body = heights ? "..N\xD8H\n" : "..N\xD8\n";
        // A multiple of six lines, so that lines of two numbers read three at a time
        // (and the reverse) come out even.
        const int lines = 6 * (17 + (c * 37) % 150);
        for (int k = 0; k < lines; ++k, ++i) {
            const long north = (i * 7919) % 9999999;
            const long east = (i * 104729) % 999999 + 1;
            const char* const decimals = i % 7 == 4 ? ".5" : "";
            char line[128];
            if ((c % 5 == 2) != heights)
                std::snprintf(line, sizeof line, "%ld %ld %ld%s", north, east, i % 1000, decimals);
            else
                std::snprintf(line, sizeof line, "%ld %ld%s", north, east, decimals);
            body += line;
            switch (i % 7) {
            case 1: body += "\r\n"; break;
            case 2: body += "\n   "; break;  // the next line indented
            case 3: body += "  \n"; break;
            default: body += "\n"; break;
            }
        }
        bodies.push_back(std::move(body));
    }
    const auto read = [](const std::string& file) {
        std::istringstream in(file);
        IStream sosi(in, registerFolder());
        Element element;
        std::vector<std::vector<Point3>> curves;
        for (element.Read(sosi); element.Name() != "SLUTT"; element.Read(sosi)) {
            PointSet curve(element.Name(), 1);
            curve.ReadBody(sosi);
            curves.push_back(curve.points);
        }
        return curves;
    };
    std::string file = start;
    for (std::size_t c = 0; c < bodies.size(); ++c)
        file += ".KURVE " + std::to_string(c + 1) + ":\n" + bodies[c];
    file += ".SLUTT\n";
    ASSERT_GT(file.size(), 3u * 1024 * 1024);
    const auto together = read(file);
    ASSERT_EQ(together.size(), bodies.size());
    for (std::size_t c = 0; c < bodies.size(); ++c) {
        const std::string alone = start + ".KURVE 1:\n" + bodies[c] + ".SLUTT\n";
        ASSERT_LT(alone.size(), 64u * 1024);
        const auto want = read(alone);
        ASSERT_EQ(want.size(), 1u);
        ASSERT_EQ(together[c].size(), want[0].size()) << "curve " << c;
        EXPECT_EQ(std::memcmp(together[c].data(), want[0].data(), want[0].size() * sizeof(Point3)), 0)
            << "curve " << c;
    }
}

// An input that fails part way through a large file, while it is read ahead: the reading
// ends as at the end of the input (a file error, as the end element is missing), or with
// the input's own exception where the stream throws them; it never waits for more.
TEST(SosiReader, AnInputThatFailsWhileReadAheadEndsTheReading) {
    // Hands out `good` bytes of the text, then throws.
    class FailingBuffer : public std::streambuf {
    public:
        FailingBuffer(std::string text, std::size_t good) : text_(std::move(text)), good_(good) {}

    protected:
        int_type underflow() override {
            if (given_ >= good_) throw std::runtime_error("disk gone");
            const std::size_t n = std::min<std::size_t>(4096, good_ - given_);
            char* at = text_.data() + given_;
            setg(at, at, at + n);
            given_ += n;
            return traits_type::to_int_type(*at);
        }

    private:
        std::string text_;
        std::size_t good_;
        std::size_t given_ = 0;
    };
    std::string file = head() + ".KURVE 1:\n..N\xD8H\n";
    for (int i = 0; i < 300000; ++i) file += "1234567 7654321 123\n";
    file += ".SLUTT\n";
    const std::size_t good = file.size() / 2;

    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws);
        FailingBuffer buffer(file, good);
        std::istream in(&buffer);
        if (throws) in.exceptions(std::ios::badbit);
        std::size_t points = 0;
        IStream sosi(in, registerFolder());
        Element element;
        try {
            for (element.Read(sosi); element.Name() != "SLUTT"; element.Read(sosi)) {
                PointSet curve(element.Name(), 1);
                curve.ReadBody(sosi);
                points += curve.points.size();
            }
            ADD_FAILURE() << "read to the end";
        } catch (const Error& e) {
            EXPECT_FALSE(throws);
            EXPECT_STREQ(e.what(), "SOSI: Feil i filen!");
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(throws);
            EXPECT_STREQ(e.what(), "disk gone");
        }
        EXPECT_EQ(points, 0u);
        // Reading on after the failure finds the input's end at once.
        EXPECT_THROW(
            for (element.Read(sosi); element.Name() != "SLUTT"; element.Read(sosi)) {
                PointSet curve(element.Name(), 1);
                curve.ReadBody(sosi);
            },
            Error);
    }
}

// Objects across block boundaries, a head that must be sought back to from far
// away, and progress reports while reading.
TEST(SosiReader, LargeFileWithProgress) {
    std::string file = ".HODE\n";
    for (int i = 0; i < 3000; ++i) file += "! a comment line that makes the head longer than one block of input\n";
    file += "..TRANSPAR\n...ORIGO-N\\ 1000 2000\n..TEGNSETT ND7\n";
    const int objects = 4000;
    for (int i = 0; i < objects; ++i) {
        file += ".KURVE " + std::to_string(i + 1) + ":\n..OBJTYPE Vegkant\n..N\\\n";
        for (int k = 0; k < 10; ++k) file += std::to_string(i) + " " + std::to_string(k) + "\n";
    }
    file += ".SLUTT\n";
    ASSERT_GT(file.size(), 3u * 64 * 1024);

    struct Recorder : tkl::busy::Observer {
        void Started() override {}
        void MessageChanged(std::string) override {}
        void ProgressChanged(int percent) override { percents.push_back(percent); }
        void Finished() override {}
        std::vector<int> percents;
    } recorder;

    std::istringstream in(file);
    std::size_t points = 0;
    Point3 last;
    {
        tkl::busy::Section operation(100, 100);
        tkl::busy::InputSection section(in);
        IStream sosi(in, registerFolder());
        EXPECT_EQ(sosi.GetHead().originNorth, 1000.0);
        Element element;
        int count = 0;
        for (element.Read(sosi); element.Name() != "SLUTT"; element.Read(sosi)) {
            PointSet line(element.Name(), 1);
            line.ReadBody(sosi);
            EXPECT_EQ(line.featureCode, 7001);
            points += line.points.size();
            last = line.points.back();
            ++count;
        }
        EXPECT_EQ(count, objects);
    }
    EXPECT_EQ(points, objects * 10u);
    EXPECT_EQ(last, Point3(2009, 1000 + objects - 1, -9999));
    // Reports while the objects are read, not only the section's end.
    ASSERT_GE(recorder.percents.size(), 3u);
    EXPECT_EQ(recorder.percents.back(), 100);
    int between = 0;
    for (int percent : recorder.percents) between += percent > 50 && percent < 100;
    EXPECT_GE(between, 2);
}

// The text of the line that holds the byte just before `position` (where an error
// stands: on its line, or at its end).
std::string lineBefore(const std::string& file, std::int64_t position) {
    if (position <= 0) return "(before the file)";
    const auto at = static_cast<std::size_t>(position - 1);
    const std::size_t start = file[at] == '\n' ? file.rfind('\n', at - 1) : file.rfind('\n', at);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    const std::size_t end = file.find('\n', from);
    return file.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// `before` coordinate rows of a curve, each of `count` numbers, then `row`, then three
// more: the file, and the row's own line.
std::string curveWith(const std::string& row, std::size_t before, int count) {
    std::string file = head() + ".KURVE 1:\n..LTEMA 7001\n" + (count == 3 ? "..N\xD8H\n" : "..N\xD8\n");
    for (std::size_t i = 0; i < before; ++i)
        file += std::to_string(1000 + i) + " " + std::to_string(2000 + i) + (count == 3 ? " 7\n" : "\n");
    file += row + "\n";
    for (int i = 0; i < 3; ++i) file += count == 3 ? "10 20 30\n" : "10 20\n";
    return file + ".SLUTT\n";
}

// Every row of a coordinate list is read, however it begins: a negative northing is a
// sound coordinate relative to the origin, as is one written with a sign or a leading
// point, and a comment between the rows ends nothing. Near the list's start, after
// some hundred rows (read many at a time) and after enough to be read ahead on a
// thread of its own.
TEST(SosiReader, EveryRowOfACoordinateListIsRead) {
    const struct {
        const char* what;
        const char* row;
        int count;
        Point3 point;
    } rows[] = {
        {"negative northing", "-3000 3500", 2, Point3(3500, -3000, -9999)},
        {"negative easting", "3000 -3500", 2, Point3(-3500, 3000, -9999)},
        {"both negative, with decimals", "-3000.25 -3500.5", 2, Point3(-3500.5, -3000.25, -9999)},
        {"a plus sign", "+3000 3500", 2, Point3(3500, 3000, -9999)},
        {"a leading point", ".5 3500", 2, Point3(3500, 0.5, -9999)},
        {"after a comment line", "! en kommentar\n3000 3500", 2, Point3(3500, 3000, -9999)},
        {"a comment after the row", "3000 3500 ! en kommentar", 2, Point3(3500, 3000, -9999)},
        {"negative northing with height", "-3000 3500 -12.5", 3, Point3(3500, -3000, -12.5)},
    };
    for (const auto& r : rows) {
        for (const std::size_t before : {2u, 300u, 20000u}) {
            SCOPED_TRACE(std::string(r.what) + " after " + std::to_string(before) + " rows");
            const auto curve = readFirst<PointSet>(curveWith(r.row, before, r.count));
            ASSERT_EQ(curve.points.size(), before + 4);
            EXPECT_EQ(curve.points[before], r.point);
            EXPECT_EQ(curve.points.back(), Point3(20, 10, r.count == 3 ? 30 : -9999));
        }
    }
}

// A coordinate that is not a number, or not the whole of its field, refuses the file
// on its own line, wherever the row stands in the list; nothing of it is read as a
// number it does not hold ("6612,161.82" as 6612, "3500x" as 3500).
TEST(SosiReader, ADamagedCoordinateRefusesTheFileOnItsLine) {
    const char* const rows[] = {
        "nan 3500",    "3000 nan",     "inf 3500",   "-inf 3500", "3000 infinity", "30x0 3500",
        "x3000 3500",  "3000 3500x",   "3000x 3500", "- 3500",    "3000 3500-",    "6612,161.82 3500",
        "3000,5 3500", "3000 3500,25", "0x10 3500",  "1e 3500",   "3000 1.2.3",    "3000 \"3500\"",
    };
    for (const char* row : rows) {
        for (const int count : {2, 3}) {
            for (const std::size_t before : {2u, 300u, 20000u}) {
                const std::string written = count == 3 ? std::string(row) + " 7" : std::string(row);
                SCOPED_TRACE(written + " after " + std::to_string(before) + " rows");
                const std::string file = curveWith(written, before, count);
                std::int64_t position = -1;
                EXPECT_EQ(errorOf(file, &position), "SOSI: Feil i filen!");
                EXPECT_EQ(lineBefore(file, position), written);
            }
        }
    }
}

// The numbers of the head and of an object's attributes are whole fields too: a
// value with a stray character or a decimal comma refuses the file on its line,
// where it was read as the number in front of it or its rest passed over before.
TEST(SosiReader, NumbersOfTheHeadAndTheAttributesAreWholeFields) {
    const struct {
        std::string file;
        const char* line;  // the damaged line
    } damaged[] = {
        {head("...ENHET 0.01x\n") + ".SLUTT\n", "...ENHET 0.01x"},
        {head("...ORIGO-N\xD8 6612,161.82 500\n") + ".SLUTT\n", "...ORIGO-N\xD8 6612,161.82 500"},
        {head("...ORIGO-N\xD8 100 200x\n") + ".SLUTT\n", "...ORIGO-N\xD8 100 200x"},
        {head("..SOSI-NIV\xC5 2.0\n") + ".SLUTT\n", "..SOSI-NIV\xC5 2.0"},
        {head() + ".KURVE 1:\n..LTEMA 7001x\n..N\xD8\n1 2\n.SLUTT\n", "..LTEMA 7001x"},
        {head() + ".KURVE 1:\n..LTEMA 70.01\n..N\xD8\n1 2\n.SLUTT\n", "..LTEMA 70.01"},
        {head() + ".KURVE 1:\n..H\xD8YDE 12,5\n..N\xD8\n1 2\n.SLUTT\n", "..H\xD8YDE 12,5"},
        {head() + ".KURVE 1:\n..ENHET 0.01x\n..N\xD8\n1 2\n.SLUTT\n", "..ENHET 0.01x"},
        {head() + ".BUE 1:\n..RADIUS 5x\n..N\xD8\n0 0\n6 8\n.SLUTT\n", "..RADIUS 5x"},
        {head() + ".BUE 1:\n..RADIUS 5\n..STORBUE 1.0\n..N\xD8\n0 0\n6 8\n.SLUTT\n", "..STORBUE 1.0"},
        {head() + ".KLOTOIDE 1:\n..KLOTPAR nan\n..N\xD8\n0 0\n5 5\n.SLUTT\n", "..KLOTPAR nan"},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.line);
        std::int64_t position = -1;
        EXPECT_EQ(errorOf(c.file, &position), "SOSI: Feil i filen!");
        EXPECT_EQ(lineBefore(c.file, position), c.line);
    }
    // What a number may be: a sign, a leading or trailing point, an exponent.
    const auto sound = readFirst<PointSet>(head("...ENHET 1e-2\n") +
                                           ".KURVE 1:\n..LTEMA +7001\n..H\xD8YDE .5\n..N\xD8\n100 200\n.SLUTT\n");
    EXPECT_EQ(sound.featureCode, 7001);
    EXPECT_EQ(sound.height, 0.5);
    ASSERT_EQ(sound.points.size(), 1u);
    EXPECT_EQ(sound.points[0], Point3(2, 1, 0.5));
    EXPECT_EQ(readFirst<Arc>(head() + ".BUE 1:\n..RADIUS 5.\n..N\xD8\n0 0\n6 8\n.SLUTT\n").radius, 5.0);
}

// A NUL byte is no part of a text file: the file is refused at the first one, wherever
// it stands, the error just after it (on its line), unless damage before it was met
// first.
TEST(SosiReader, ANulByteRefusesTheFileAtTheFirstOne) {
    const std::string nul(1, '\0');
    const std::string list = [] {
        std::string rows;
        for (int i = 0; i < 30000; ++i) rows += std::to_string(100000 + i) + " " + std::to_string(200000 + i) + " 7\n";
        return rows;
    }();
    std::vector<std::string> files = {
        nul + head() + ".SLUTT\n",
        ".HODE\n..TEGNSETT ISO8859-1\n" + nul + nul + nul + ".SLUTT\n",
        ".HODE\n..TEGN" + nul + "SETT ISO8859-1\n.SLUTT\n",
        head() + ".KURVE 1:\n..N\xD8\n12" + nul + " 34\n.SLUTT\n",
        head() + ".KURVE 1:\n..N\xD8\n12 34\n" + nul + "56 78\n.SLUTT\n",
        head() + ".KURVE 1:\n..N\xD8\n12 34\n56 78" + nul + "\n.SLUTT\n",
        head() + "! en kommentar " + nul + " .KURVE\n.SLUTT\n",
        head() + ".TEKST 1:\n..STRENG \"a" + nul + "b\"\n.SLUTT\n",
        head() + ".KURVE 1:\n..N\xD8H\n" + list + "1 2" + nul + " 3\n" + list + ".SLUTT\n",
        head() + ".KURVE 1:\n..N\xD8H\n" + list + nul + list + nul + ".SLUTT\n",
    };
    // At and about the end of the first block read, and of a block read ahead.
    for (const std::size_t at : {64u * 1024 - 1, 64u * 1024, 64u * 1024 + 1, 700u * 1024}) {
        std::string file = head() + "!";
        file.append(at - file.size(), 'x');
        files.push_back(file + nul + "\n.SLUTT\n");
    }
    for (const std::string& file : files) {
        const auto offset = static_cast<std::int64_t>(file.find('\0'));
        SCOPED_TRACE("NUL at " + std::to_string(offset));
        std::int64_t position = -1;
        EXPECT_EQ(errorOf(file, &position), "SOSI: Filen har et NUL-tegn, som ikke hører hjemme i en tekstfil!");
        EXPECT_EQ(position, offset + 1);
    }
    // Damage before the NUL is the first there is.
    EXPECT_EQ(errorOf(head() + ".KURVE 1:\n..N\xD8\n12 x\n" + nul + "\n.SLUTT\n"), "SOSI: Feil i filen!");
}

// A head followed by a gigabyte of NULs, made as it is read: refused at the first NUL
// after no more than a few blocks of it.
TEST(SosiReader, AHeadFollowedByAGigabyteOfNulsIsRefusedWithoutReadingIt) {
    class NulPadded : public std::streambuf {
    public:
        explicit NulPadded(std::string head) : head_(std::move(head)), buffer_(64 * 1024) {}
        std::uint64_t Given() const { return given_; }

    protected:
        int_type underflow() override {
            constexpr std::uint64_t kSize = std::uint64_t{1} << 30;
            if (given_ >= kSize) return traits_type::eof();
            std::fill(buffer_.begin(), buffer_.end(), '\0');
            if (given_ < head_.size()) head_.copy(buffer_.data(), head_.size() - given_, given_);
            const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size(), kSize - given_));
            given_ += n;
            setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
            return traits_type::to_int_type(buffer_[0]);
        }

    private:
        std::string head_;
        std::vector<char> buffer_;
        std::uint64_t given_ = 0;
    };
    const std::string start = head("..SOSI-VERSJON 4.0\n");
    NulPadded bytes(start);
    std::istream in(&bytes);
    try {
        IStream sosi(in, registerFolder());
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "SOSI: Filen har et NUL-tegn, som ikke hører hjemme i en tekstfil!");
        EXPECT_EQ(e.Position(), static_cast<std::int64_t>(start.size()) + 1);
    }
    EXPECT_LE(bytes.Given(), 2u * 1024 * 1024);
}

// A file whose keys are written in UTF-8 while its head names another set (or none,
// which means ISO 8859-1) would lose its keys ("NØ" is not found): it is refused, the
// error naming the head's set and standing on the TEGNSETT line (on the key's own line
// when the head has none), and so is one with a byte order mark under another
// TEGNSETT. The other way round, bytes of an 8-bit set in a file whose head says
// UTF-8 are refused naming that, on the TEGNSETT line, and under a byte order mark
// alone, on the first such byte. A file whose keys read in its set is read as before.
TEST(SosiReader, AFileWhoseHeadNamesAnotherSetIsRefusedNamingIt) {
    const std::string body = ".KURVE 1:\n..OBJTYPE H\xC3\xB8ydekurve\n..N\xC3\x98\n1 2\n3 4\n.SLUTT\n";
    const std::string latinBody = ".KURVE 1:\n..OBJTYPE H\xF8ydekurve\n..N\xD8\n1 2\n3 4\n.SLUTT\n";
    const std::string bom = "\xEF\xBB\xBF";
    const std::string notUtf8 = "SOSI: Filen er ikke UTF-8 og oppgir feil tegnsett (..TEGNSETT UTF-8)!";
    const std::string utf8Head = "..TRANSPAR\n...ORIGO-N\xC3\x98 100 200\n..OMR\xC3\x85" "DE\n";
    const struct {
        const char* what;
        std::string file;
        std::string message;
        std::string line;
    } refused[] = {
        {"ISO8859-1", ".HODE\n..TEGNSETT ISO8859-1\n..SOSI-VERSJON 4.0\n" + body,
         "SOSI: UTF-8-filen oppgir feil tegnsett (..TEGNSETT ISO8859-1)!", "..TEGNSETT ISO8859-1"},
        {"ISO8859-10", ".HODE\n..TEGNSETT ISO8859-10\n" + body,
         "SOSI: UTF-8-filen oppgir feil tegnsett (..TEGNSETT ISO8859-10)!", "..TEGNSETT ISO8859-10"},
        {"ANSI", ".HODE\n..TEGNSETT ANSI\n" + body, "SOSI: UTF-8-filen oppgir feil tegnsett (..TEGNSETT ANSI)!",
         "..TEGNSETT ANSI"},
        {"DOSN8", ".HODE\n..TEGNSETT DOSN8\n" + body, "SOSI: UTF-8-filen oppgir feil tegnsett (..TEGNSETT DOSN8)!",
         "..TEGNSETT DOSN8"},
        {"keys of the head", ".HODE\n..TEGNSETT ISO8859-1\n" + utf8Head + body,
         "SOSI: UTF-8-filen oppgir feil tegnsett (..TEGNSETT ISO8859-1)!", "..TEGNSETT ISO8859-1"},
        {"TEGNSETT after keys of the head", ".HODE\n" + utf8Head + "..TEGNSETT ANSI\n" + body,
         "SOSI: UTF-8-filen oppgir feil tegnsett (..TEGNSETT ANSI)!", "..TEGNSETT ANSI"},
        {"no TEGNSETT", ".HODE\n..SOSI-VERSJON 4.0\n" + body,
         "SOSI: UTF-8-filen oppgir ikke tegnsett (uten ..TEGNSETT gjelder ISO8859-1)!", "..N\xC3\x98"},
        {"no TEGNSETT, keys of the head", ".HODE\n" + utf8Head + body,
         "SOSI: UTF-8-filen oppgir ikke tegnsett (uten ..TEGNSETT gjelder ISO8859-1)!",
         "...ORIGO-N\xC3\x98 100 200"},
        {"byte order mark, ISO8859-1", bom + ".HODE\n..TEGNSETT ISO8859-1\n" + body,
         "SOSI: UTF-8-filen oppgir feil tegnsett (..TEGNSETT ISO8859-1)!", "..TEGNSETT ISO8859-1"},
        {"byte order mark, ISO8859-10", bom + ".HODE\n..TEGNSETT ISO8859-10\n" + body,
         "SOSI: UTF-8-filen oppgir feil tegnsett (..TEGNSETT ISO8859-10)!", "..TEGNSETT ISO8859-10"},
        {"byte order mark, ANSI", bom + ".HODE\n..TRANSPAR\n..TEGNSETT ANSI\n" + body,
         "SOSI: UTF-8-filen oppgir feil tegnsett (..TEGNSETT ANSI)!", "..TEGNSETT ANSI"},
        // A stray mark in front of a file of the set its head names: the file is no
        // UTF-8 file, and the mark is what is wrong.
        {"byte order mark over ISO 8859-10 text", bom + ".HODE\n..TEGNSETT ISO8859-10\n" + latinBody,
         "SOSI: Filen begynner med UTF-8-merket (BOM), men er ikke UTF-8: den er skrevet i tegnsettet hodet oppgir "
         "(..TEGNSETT ISO8859-10). Fjern merket f\xF8rst i filen!",
         "..TEGNSETT ISO8859-10"},
        {"ISO 8859-1 under UTF-8, a key of the head", ".HODE\n..TEGNSETT UTF-8\n..TRANSPAR\n..SOSI-NIV\xC5 2\n" + latinBody,
         notUtf8, "..TEGNSETT UTF-8"},
        {"ISO 8859-1 under UTF-8 named after a key", ".HODE\n..SOSI-NIV\xC5 2\n..TEGNSETT UTF-8\n" + latinBody,
         notUtf8, "..TEGNSETT UTF-8"},
        {"ISO 8859-1 under UTF-8, in an object", ".HODE\n..TEGNSETT UTF-8\n" + latinBody, notUtf8, "..TEGNSETT UTF-8"},
        {"ISO 8859-1 under UTF-8 and a byte order mark", bom + ".HODE\n..TEGNSETT UTF-8\n" + latinBody, notUtf8,
         "..TEGNSETT UTF-8"},
        {"ISO 8859-1 under a byte order mark alone", bom + ".HODE\n..SOSI-NIV\xC5 2\n" + latinBody,
         "SOSI: Filen er ikke UTF-8, men begynner med UTF-8-merket (BOM)!", "..SOSI-NIV\xC5 2"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        std::int64_t position = -1;
        EXPECT_EQ(errorOf(c.file, &position), c.message);
        EXPECT_EQ(lineBefore(c.file, position), c.line);
    }
    // Named right, before or after keys of the head: read.
    for (const std::string& file : {".HODE\n..TEGNSETT UTF-8\n" + utf8Head + body,
                                    ".HODE\n" + utf8Head + "..TEGNSETT UTF-8\n" + body}) {
        std::istringstream in(file);
        IStream sosi(in, registerFolder());
        EXPECT_EQ(sosi.GetHead().originNorth, 100.0);
        EXPECT_EQ(describe(sosi),
                  "KURVE type=H\xF8ydekurve code=5001 height=-9999 (202.0000 101.0000 -9999.0000) "
                  "(204.0000 103.0000 -9999.0000)\n");
    }
    // Keys in the 8-bit sets, Ø a byte of its own.
    for (const char* set : {"ISO8859-1", "ISO8859-10", "ANSI"}) {
        SCOPED_TRACE(set);
        EXPECT_EQ(describe(std::string(".HODE\n..TEGNSETT ") + set + "\n...ORIGO-N\xD8 100 200\n..OMR\xC5" "DE\n"
                           ".KURVE 1:\n..OBJTYPE H\xF8ydekurve\n..N\xD8\n1 2\n.SLUTT\n"),
                  "KURVE type=H\xF8ydekurve code=5001 height=-9999 (202.0000 101.0000 -9999.0000)\n");
    }
}

}  // namespace
