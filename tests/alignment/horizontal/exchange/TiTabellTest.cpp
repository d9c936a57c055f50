// The 10-tabell: golden output, round trips, the column rules (full and over-wide
// fields, space-separated lines, characters after column 57), the element kinds, and
// damaged files that leave the alignment and the command history as they were.

#include "alignment/horizontal/exchange/Utveksling.h"
#include "core/action/History.h"
#include "core/calc/Meldingskanal.h"
#include "tests/alignment/horizontal/support/ExchangeTestSupport.h"
#include "tests/support/RecordingHistoryService.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace testsupport::tolerance;

using namespace aligntest;

namespace {

// A straight at a 7-digit northing (every coordinate fills its 11 columns), a
// left-turning arc and a clothoid, as in tests/data/alignment/horizontal/golden.tit.
void Golden(Horisontalkurvatur& h) {
    Add(h, Straight({500000, 6600000}, {500100, 6600000}, 0, 100));
    // A left quarter circle of radius 50 is 78.5398 long. The stations use 78.54, which three
    // decimals hold without further rounding.
    Add(h, Arc({500100, 6600000}, {500150, 6600050}, 100, 178.54, -50));
    Add(h, Clothoid({500150, 6600050}, {500150, 6600150}, 178.54, 278.54, 0, 300, 150));
}

std::string Write(const Horisontalkurvatur& h) {
    std::ostringstream out;
    hkurv::Eksporter10Tabell(h, out);
    return out.str();
}

// What the reader makes of a text, put in an alignment as it stands (the import also
// checks it: see TheImportRefusesWhatTheCentreLineCheckRefuses).
std::vector<El> Read(const std::string& text) {
    std::istringstream in(text);
    Horisontalkurvatur h;
    hkurv::ErstattElementer(h, hkurv::Les10Tabell(in));
    return Values(h);
}

// Builds a line of the table: a code of two characters and five fields of 11, which makes 57
// columns. The first line of an element holds a number, the from station, both radii and the
// parameter; the second holds start north, start east, end north, end east and the to station. A
// value too long for 11 characters widens its field and shifts the rest.
std::string Line(const char* code, std::initializer_list<double> values) {
    std::string line = code;
    char field[64];
    for (double v : values) {
        std::snprintf(field, sizeof field, "%11.3f", v);
        line += field;
    }
    return line;
}

class TiTabellTest : public ::testing::Test {
protected:
    void SetUp() override { MeldingskanalImp::Instans().ResetForTests(); }
    void TearDown() override { MeldingskanalImp::Instans().ResetForTests(); }
};

TEST_F(TiTabellTest, WritesTheGoldenFileAndReadsItBackToTheSameBytes) {
    Horisontalkurvatur h;
    Golden(h);
    const std::string golden = tavo::test::readFile(tavo::test::dataDir() / "alignment/horizontal/golden.tit");
    // The comparison is on bytes, so a change in spacing, decimals or line ends shows here even if
    // the file would still read back.
    EXPECT_EQ(Write(h), golden);

    std::istringstream in(golden);
    Horisontalkurvatur back;
    hkurv::Importer10Tabell(back, in);
    // Three decimals are written, so a value may move by at most half of the last one, 0.0005.
    EXPECT_TRUE(Same(Values(back), Values(h), 0.0005));
    EXPECT_EQ(Write(back), golden);
}

TEST_F(TiTabellTest, ValuesWiderThanTheirColumnsReadBackByTheWritersRule) {
    // Eight digits before the point push the rest of the line to the right.
    Horisontalkurvatur h;
    Add(h, Straight({12345678.125, -98765432.5}, {-1234567.75, 99999999.999}, -1000000.5, 12345678.25));
    Add(h, Arc({1, 2}, {3, 4}, 12345678.25, 22345678.25, -1234567.875));
    // These values take up to 201 digits before the point, far beyond any column. They show that
    // the length of a value has no fixed limit in the writer or the reader.
    Add(h, Straight({1e200, 0}, {0, -1e100}, 3e7, 4e7));
    const std::string text = Write(h);
    // The station -1000000.500 takes 12 characters in a field of 11, so no space parts it from the
    // 1.000 before it. The reader can still split them because a written value ends three decimals
    // after its point.
    EXPECT_NE(text.find("10      1.000-1000000.500"), std::string::npos) << text;
    const std::vector<El> back = Read(text);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_TRUE(Same({back[0], back[1]}, {Values(h)[0], Values(h)[1]}, 0.0005));
    // Checked for equality and not within 0.0005, as neighbouring doubles of this size lie vastly
    // further apart than that.
    EXPECT_EQ(back[2].start.x, 1e200);
    EXPECT_EQ(back[2].end.y, -1e100);
}

TEST_F(TiTabellTest, ReadsLinesThatDoNotKeepToTheColumns) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<El> expected;
    };
    // The lines below give this element as "2 1 4 3 100": north comes before east in the file, so
    // the start 2 1 is the point (1,2).
    const El straight{'R', 0, 100, {1, 2}, {3, 4}};
    // The radii alone decide the kind: both zero is a straight, equal and not zero an arc,
    // different a clothoid. The parameter 45 therefore survives in the clothoid and is dropped
    // from the other two. An empty file is a valid table without elements.
    const std::vector<Case> cases{
        {"space separated", "10 1 0 0 0 0\n10 2 1 4 3 100\n", {straight}},
        {"tabs and a CR LF", "10\t1\t0\t0\t0\t0\r\n10\t2\t1\t4\t3\t100\r\n", {straight}},
        {"characters after column 57 and a last line without a line break",
         Line("10", {1, 0, 0, 0, 0}) + " comment\n" + Line("10", {2, 1, 4, 3, 100}) + "   x", {straight}},
        {"seven digits fill the columns",
         Line("10", {1, 0, 0, 0, 0}) + "\n" + Line("10", {6600000.25, 500000, 6600100, 500000, 100}) + "\n",
         {{'R', 0, 100, {500000, 6600000.25}, {500000, 6600100}}}},
        {"radius 1 zero, radius 2 not: a clothoid",
         Line("10", {1, 0, 0, 250, 45}) + "\n" + Line("10", {2, 1, 4, 3, 100}) + "\n",
         {{'K', 0, 100, {1, 2}, {3, 4}, 0, 250, 45}}},
        {"equal radii: an arc, whatever the parameter",
         Line("10", {1, 0, -300, -300, 45}) + "\n" + Line("10", {2, 1, 4, 3, 100}) + "\n",
         {{'S', 0, 100, {1, 2}, {3, 4}, -300, -300, 0}}},
        {"both radii zero: a straight, whatever the parameter",
         Line("10", {1, 0, 0, 0, 45}) + "\n" + Line("10", {2, 1, 4, 3, 100}) + "\n", {straight}},
        {"an empty file", "", {}},
    };
    for (const Case& c : cases) {
        std::vector<El> back;
        // The assertion keeps an exception from leaving the loop without naming the case that
        // caused it.
        ASSERT_NO_THROW(back = Read(c.text)) << c.what;
        EXPECT_TRUE(Same(back, c.expected, kTight)) << c.what;
    }
}

TEST_F(TiTabellTest, ElementsWithTheSameFromStationKeepTheFileOrder) {
    // The from stations come as 50, 0, 0 in the file and are sorted to 0, 0, 50. The straight from
    // 0 to 0 must stay ahead of the arc from 0 to 30, so the sorting has to be stable. Two of the
    // elements have no length, which Read lets through.
    const std::string text = Line("10", {1, 50, 0, 0, 0}) + "\n" + Line("10", {0, 0, 0, 10, 50}) + "\n" +
                             Line("10", {2, 0, 0, 0, 0}) + "\n" + Line("10", {0, 0, 0, 0, 0}) + "\n" +
                             Line("10", {3, 0, -80, -80, 0}) + "\n" + Line("10", {0, 0, 5, 5, 30}) + "\n";
    const std::vector<El> back = Read(text);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].kind, 'R');
    EXPECT_EQ(back[0].to, 0);
    EXPECT_EQ(back[1].kind, 'S');
    EXPECT_EQ(back[2].from, 50);
}

// The public import takes only what the centre-line check takes: a file the reader
// reads but whose alignment the project could not hold (numbers far out of range, an
// element without length) leaves the alignment as it was.
TEST_F(TiTabellTest, TheImportRefusesWhatTheCentreLineCheckRefuses) {
    Horisontalkurvatur wide;
    Add(wide, Straight({1e200, 0}, {0, -1e100}, 3e7, 4e7));
    // The first text holds coordinates far out of range. The second runs from station 50 to 50
    // with both ends in (0,0), an element without length.
    const std::string texts[] = {Write(wide), Line("10", {1, 50, 0, 0, 0}) + "\n" + Line("10", {0, 0, 0, 0, 50}) + "\n"};
    for (const std::string& text : texts) {
        Horisontalkurvatur h;
        Golden(h);
        const std::vector<El> before = Values(h);
        std::istringstream in(text);
        // rfind from position 0 tests whether the message starts with these words; what follows
        // them is left open.
        EXPECT_EQ(ErrorOf([&] { hkurv::Importer10Tabell(h, in); }).rfind("Senterlinjen i filen er ugyldig", 0), 0u)
            << text;
        EXPECT_TRUE(Same(Values(h), before, 0.0)) << text;
    }
}

TEST_F(TiTabellTest, DamagedFilesAreRefusedWithTheLineAndChangeNothing) {
    // The pair a and b makes one whole element, and the cases damage one of the two or the lines
    // around them.
    const std::string a = Line("10", {1, 0, 0, 0, 0});
    const std::string b = Line("10", {2, 1, 4, 3, 100});
    struct Case {
        const char* what;
        std::string text;
        std::string error;
        // Counted from 1. When the file ends too early it is the line that should have come: a
        // alone gives 2, and a, b, a gives 4.
        long line;
    };
    // Another number as the code is a format error, while a code that cannot be read is a read
    // error. The "x" at index 20 takes the place of the decimal point in the second field, so the
    // columns stay where they are. The wide value with two decimals is refused because a value
    // that overruns its columns is recognised by its three decimals.
    const std::vector<Case> cases{
        {"blank line where line A belongs", a + "\n" + b + "\n\n" + a + "\n" + b + "\n", "Lesefeil", 3},
        {"blank line after the last element", a + "\n" + b + "\n\n", "Lesefeil", 3},
        {"blank line B", a + "\n\n", "Lesefeil", 2},
        {"the file ends after line A", a + "\n", "Lesefeil", 2},
        {"the file ends after line A without a line break", a + "\n" + b + "\n" + a, "Lesefeil", 4},
        {"code 11", a + "\n" + Line("11", {2, 1, 4, 3, 100}) + "\n", "Formatfeil i 10-tabell", 2},
        {"code missing", "  " + a.substr(2) + "\n" + b + "\n", "Lesefeil", 1},
        {"a letter in a field", a + "\n" + b.substr(0, 20) + "x" + b.substr(21) + "\n", "Lesefeil", 2},
        {"only four fields", "10      1.000      0.000      0.000      0.000\n" + b + "\n", "Lesefeil", 1},
        {"a value wider than its columns with two decimals",
         "10      1.000123456789.12      0.000      0.000      0.000\n" + b + "\n", "Lesefeil", 1},
        {"not a number", a + "\n" + "10        nan      0.000      0.000      0.000      0.000\n", "Lesefeil", 2},
        // A number is the whole of its columns' text.
        {"a decimal comma in a field", a + "\n" + "10      2.000      1.000      4.000      3.000    100,000\n",
         "Lesefeil", 2},
        {"a stray character after a number", a + "\n" + "10      2.000      1.000      4.000      3.000   100.000x\n",
         "Lesefeil", 2},
        {"a stray character right after the last column",
         a + "\n" + "10      2.000      1.000      4.000      3.000    100.000x\n", "Lesefeil", 2},
        {"a stray character after a value of the writer's wide form",
         a + "\n" + "10      2.000      1.000      4.00012345678.000    100.000x\n", "Lesefeil", 2},
        {"a decimal comma in the code", "1," + a.substr(2) + "\n" + b + "\n", "Lesefeil", 1},
    };
    for (const Case& c : cases) {
        Horisontalkurvatur h;
        Chain(h);
        const std::vector<El> before = Values(h);
        Action::History history;
        history.Add(Noop());  // a history with something in it
        testsupport::RecordingHistoryService service(&history);
        std::istringstream in(c.text);
        // These starting values match no case, so a file that is accepted by mistake fails on both
        // the text and the line.
        long line = -1;
        std::string error = "(no error)";
        // Caught here and not through ErrorOf, since the line must be read from the exception too.
        // An exception of another type passes on and fails the test.
        try {
            hkurv::Importer10Tabell(h, in);
        } catch (const hkurv::XLesefeil& e) {
            error = e.what();
            line = e.Linje();
        } catch (const hkurv::X10Formatfeil& e) {
            error = e.what();
            line = e.Linje();
        }
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_EQ(line, c.line) << c.what;
        EXPECT_TRUE(Same(Values(h), before, 0)) << c.what;
        // A successful import empties the history, so one command left shows that the refused file
        // did not get that far.
        EXPECT_EQ(history.Size(), 1u) << c.what;
    }
}

TEST_F(TiTabellTest, TheLineNumberIsPartOfTheMessageShown) {
    hkurv::XLesefeil e(7);
    // what() keeps the bare text, which the cases above compare, while GiMelding adds the line.
    EXPECT_STREQ(e.what(), "Lesefeil");
    EXPECT_EQ(e.GiMelding(), "Lesefeil, linje 7");
}

TEST_F(TiTabellTest, AnImportReplacesTheAlignmentAndEmptiesTheHistory) {
    Horisontalkurvatur h;
    Chain(h);
    Action::History history;
    history.Add(Noop());  // stands for the commands done on the old table
    testsupport::RecordingHistoryService service(&history);
    // A straight from (0,0) to (10,0) with stations 0 to 10. It shares nothing with the chain, so
    // an element left over from the old table would show.
    std::istringstream in(Line("10", {1, 0, 0, 0, 0}) + "\n" + Line("10", {0, 0, 0, 10, 10}) + "\n");
    hkurv::Importer10Tabell(h, in);
    EXPECT_TRUE(Same(Values(h), {{'R', 0, 10, {0, 0}, {10, 0}}}, 0));
    EXPECT_TRUE(history.IsEmpty());
}

TEST_F(TiTabellTest, BadAndFailingStreams) {
    Horisontalkurvatur h;
    Golden(h);
    std::istringstream bad("");
    // The text is empty as well, but an empty file on a good stream is accepted. The refusal comes
    // from the state of the stream alone.
    bad.setstate(std::ios::failbit);
    EXPECT_EQ(ErrorOf([&] { hkurv::Importer10Tabell(h, bad); }), "Ugyldig fil");
    EXPECT_EQ(h.GiAntall(), 3u);

    std::ostringstream failed;
    // The stream is bad before the export begins, which is reported differently from a failure on
    // the way.
    failed.setstate(std::ios::badbit);
    EXPECT_EQ(ErrorOf([&] { hkurv::Eksporter10Tabell(h, failed); }), "Ugyldig fil");

    // The disk fills up in the middle of the second element.
    FullBuffer full(150);
    std::ostream out(&full);
    EXPECT_EQ(ErrorOf([&] { hkurv::Eksporter10Tabell(h, out); }), "Skrivefeil");
}

}  // namespace
