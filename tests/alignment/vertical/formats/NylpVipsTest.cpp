// The NYLP and VIPS formats: golden output, round trips, the reader's tolerances and
// damaged files, which must leave the alignment as it was.

#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "tests/alignment/vertical/support/VerticalTestSupport.h"
#include "core/action/History.h"
#include "tests/support/NoopCommand.h"
#include "tests/support/PslText.h"
#include "tests/support/RecordingHistoryService.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Tolerances.h"

#include "tests/support/DamagedCopies.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using namespace testsupport::tolerance;

using namespace verttest;

namespace {

const std::vector<Vp> kSample{{0, 100, 0}, {120.5, 102.41, 2000}, {260, 99.62, 1500}, {400, 101.5, 0}};

class NylpVipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        MeldingskanalImp::Instans().ResetForTests();
        for (const Vp& v : kSample) {
            auto vp = Make(v);
            unsigned at = 0;
            ASSERT_TRUE(sample.Tilfoey(vp, at));
        }
    }
    void TearDown() override { MeldingskanalImp::Instans().ResetForTests(); }

    static std::string Data(const char* name) {
        return tavo::test::readFile(tavo::test::dataDir() / "alignment/vertical" / name);
    }

    Vertikalkurvatur sample;
};

std::string Nylp(const Vertikalkurvatur& k) {
    std::ostringstream out;
    k.EksporterNYLP(out);
    return out.str();
}

std::string Vips(const Vertikalkurvatur& k) {
    std::ostringstream out;
    k.EksporterVIPS(out);
    return out.str();
}

void ReadNylp(Vertikalkurvatur& k, const std::string& text) {
    std::istringstream in(text);
    k.ImporterNYLP(in);
}

void ReadVips(Vertikalkurvatur& k, const std::string& text, bool keyword) {
    std::istringstream in(text);
    k.ImporterVIPS(in, keyword);
}

TEST_F(NylpVipsTest, NylpGoldenAndRoundTrip) {
    const std::string golden = Data("sample.nyl");
    EXPECT_EQ(Nylp(sample), golden);
    Vertikalkurvatur k;
    ReadNylp(k, golden);
    EXPECT_TRUE(SameVps(Values(k), kSample, 0));
    EXPECT_EQ(Nylp(k), golden);
}

TEST_F(NylpVipsTest, NylpRoundsToFourDecimalsAndRestoresTheStream) {
    Vertikalkurvatur k;
    Fill(k, {{0.123456, 10.987654, 0}, {100.00005, 11.5, 0}});
    std::ostringstream out;
    out.precision(3);
    k.EksporterNYLP(out);
    EXPECT_EQ(out.precision(), 3);
    EXPECT_FALSE(out.flags() & std::ios::fixed);
    Vertikalkurvatur back;
    ReadNylp(back, out.str());
    EXPECT_TRUE(SameVps(Values(back), {{0.1235, 10.9877, 0}, {100.0001, 11.5, 0}}, kTight));
}

TEST_F(NylpVipsTest, NylpReaderTolerances) {
    Vertikalkurvatur k;
    // Header lines are never read; blank lines between VPIs are skipped; anything
    // after the third number is ignored; a last line without a line break counts.
    ReadNylp(k, "a\nb\nc\nd\n0 10 400\n0 100 0\n\n  \n120.5\t102.41   2000 extra\n260 99.62 1.5e3\n\n400 101.5 0");
    EXPECT_TRUE(SameVps(Values(k), kSample, kExact));
    ReadNylp(k, Data("sample.nyl") + "\n\n");
    EXPECT_TRUE(SameVps(Values(k), kSample, kExact));
}

TEST_F(NylpVipsTest, DamagedNylpFilesLeaveTheAlignmentAlone) {
    struct Case {
        const char* what;
        std::string text;
        long line;
    };
    const std::string head = "\n\n\n\n0 10 400\n";
    for (const Case& c : {Case{"empty", "", 0}, Case{"three header lines", "\n\n\n", 3},
                          Case{"only the header", head, 5}, Case{"two numbers", head + "0 100 0\n120 102\n", 7},
                          Case{"a word", head + "0 100 0\nabc 1 2\n", 7},
                          Case{"repeated station", head + "0 100 0\n0 101 0\n", 7},
                          Case{"negative radius", head + "0 100 0\n100 101 -5\n200 100 0\n", 7},
                          Case{"overlapping curves", head + "0 0 0\n100 2 3000\n150 0 3000\n250 2 0\n", 8},
                          Case{"too steep", head + "0 0 0\n1 101 0\n", 7}}) {
        Vertikalkurvatur k;
        Fill(k, {{5, 5, 0}, {15, 6, 0}});
        try {
            ReadNylp(k, c.text);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Vertikalkurvatur::XFormat& e) {
            EXPECT_STREQ(e.what(), "Vertikalkurvatur::ImporterNYLP: Formatfeil") << c.what;
            EXPECT_EQ(e.Linje(), c.line) << c.what;
        }
        EXPECT_TRUE(SameVps(Values(k), {{5, 5, 0}, {15, 6, 0}}, 0)) << c.what;
    }
}

// The commands in the history name VPIs by index: after a successful import they
// would change the wrong VPIs, so the import empties the history; a failed one
// keeps it.
TEST_F(NylpVipsTest, OnlyASuccessfulImportEmptiesTheCommandHistory) {
    Action::History& history = *Action::GlobalHistory::Instance();
    const std::string nylp = Nylp(sample);
    const std::string vips = Vips(sample);
    struct Case {
        const char* what;
        std::function<void(Vertikalkurvatur&)> import;
        bool succeeds;
    };
    const Case cases[] = {
        {"NYLP", [&](Vertikalkurvatur& k) { ReadNylp(k, nylp); }, true},
        {"VIPS", [&](Vertikalkurvatur& k) { ReadVips(k, vips, false); }, true},
        {"damaged NYLP", [&](Vertikalkurvatur& k) { ReadNylp(k, "1 2 x\n"); }, false},
    };
    for (const Case& c : cases) {
        history.Clear();
        history.Add(testsupport::NoopCommand());
        Vertikalkurvatur k;
        try {
            c.import(k);
        } catch (const std::exception&) {
        }
        EXPECT_EQ(history.Size(), c.succeeds ? 0u : 1u) << c.what;
    }
    history.Clear();
}

// The history is the application's: the import tells its history service and leaves
// the history itself alone.
TEST_F(NylpVipsTest, ImportsTellTheHistoryServiceAndLeaveTheHistoryAlone) {
    Action::History& history = *Action::GlobalHistory::Instance();
    const std::string nylp = Nylp(sample);
    const std::string vips = Vips(sample);
    struct Case {
        const char* what;
        std::function<void(Vertikalkurvatur&)> import;
        bool succeeds;
    };
    const Case cases[] = {
        {"NYLP", [&](Vertikalkurvatur& k) { ReadNylp(k, nylp); }, true},
        {"VIPS", [&](Vertikalkurvatur& k) { ReadVips(k, vips, false); }, true},
        {"damaged NYLP", [&](Vertikalkurvatur& k) { ReadNylp(k, "1 2 x\n"); }, false},
        {"damaged VIPS", [&](Vertikalkurvatur& k) { ReadVips(k, "0 100 999999\n120 102 2000\n", false); }, false},
    };
    for (const Case& c : cases) {
        history.Clear();
        history.Add(testsupport::NoopCommand());
        testsupport::RecordingHistoryService service;  // empties nothing
        Vertikalkurvatur k;
        try {
            c.import(k);
        } catch (const std::exception&) {
        }
        EXPECT_EQ(service.replaced, c.succeeds ? 1 : 0) << c.what;
        EXPECT_EQ(history.Size(), 1u) << c.what << ": the model emptied the application's history";
    }
    history.Clear();
}

TEST_F(NylpVipsTest, VipsGoldenAndRoundTrip) {
    const std::string golden = Data("sample.inv");
    EXPECT_EQ(Vips(sample), golden);
    Vertikalkurvatur k;
    ReadVips(k, golden, false);
    EXPECT_TRUE(SameVps(Values(k), kSample, 0));
    EXPECT_EQ(Vips(k), golden);
    // Fifteen significant digits come back.
    Vertikalkurvatur fine;
    Fill(fine, {{0.1, 1.0 / 3, 0}, {123.456789012345, 2.5, 1234.5678}, {300, 3.25, 0}});
    Vertikalkurvatur back;
    ReadVips(back, Vips(fine), false);
    EXPECT_TRUE(SameVps(Values(back), Values(fine), kExact));
}

TEST_F(NylpVipsTest, VipsReaderFindsTheBlock) {
    Vertikalkurvatur k;
    // The head of an ".ind" file after its keyword is passed over, numbers and all.
    ReadVips(k, Data("sample.ind"), true);
    EXPECT_TRUE(SameVps(Values(k), kSample, 0));
    // Text before the block (and after it) that holds no record.
    ReadVips(k, "VIPS\nstart 1 2\n" + Data("sample.inv") + "SLUTT\n", false);
    EXPECT_TRUE(SameVps(Values(k), kSample, 0));
    ReadVips(k, Data("crlf.nyl.inv"), false);
    EXPECT_TRUE(SameVps(Values(k), kSample, 0));
}

TEST_F(NylpVipsTest, DamagedVipsFilesLeaveTheAlignmentAlone) {
    struct Case {
        const char* what;
        std::string text;
        bool keyword;
        long line;
    };
    for (const Case& c : {Case{"empty", "", false, 0}, Case{"no start record", "1 2 3\nabc\n", false, 1},
                          Case{"no keyword", Data("sample.inv"), true, 4},
                          Case{"keyword in lower case", "linjpl\n" + Data("sample.inv"), true, 5},
                          Case{"no end record", "0 100 999999\n120.5 102.41 2000\n", false, 2},
                          Case{"a record of two numbers", "0 100 999999\n120.5 102.41\n400 1 999999\n", false, 2},
                          Case{"a blank line in the block", "0 100 999999\n\n400 1 999999\n", false, 2},
                          Case{"repeated station", "0 100 999999\n0 101 999999\n", false, 2},
                          Case{"too steep", "0 100 999999\n1 202 999999\n", false, 2},
                          // A record before the start record: it would be lost. A line with a
                          // fourth number is no start record, but it holds a record.
                          Case{"a record of four numbers before the block", "VIPS\n1 2 999999 4\n" + Data("sample.inv"),
                               false, 2},
                          // A marker radius on a middle record ends the block early: the
                          // records after it would be lost.
                          Case{"a marker radius in the middle",
                               "0 100 999999\n120.5 102.41 2000\n260 99.62 999999.5\n400 101.5 999999\n", false, 4},
                          Case{"the same in .ind",
                               "LINJPL\n0 100 999999\n120.5 102.41 2000\n260 99.62 999999.5\n400 101.5 999999\n", true,
                               5},
                          // One line: a lone marker record is a block without its end.
                          Case{"one marker record", "12.5 40.25 999999\n", false, 1}}) {
        Vertikalkurvatur k;
        Fill(k, {{5, 5, 0}, {15, 6, 0}});
        try {
            ReadVips(k, c.text, c.keyword);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Vertikalkurvatur::XFormat& e) {
            EXPECT_STREQ(e.what(), "Lesefeil") << c.what;
            EXPECT_EQ(e.Linje(), c.line) << c.what;
        }
        EXPECT_TRUE(SameVps(Values(k), {{5, 5, 0}, {15, 6, 0}}, 0)) << c.what;
    }
}

// Damaged copies of sound files, in both formats: each is either refused with the
// alignment exactly as it was (its stored text) or read with exactly the VPIs its
// lines hold. A file whose first record is damaged or missing, or that is cut short,
// must never become an alignment of the VPIs that happen to be left.
TEST_F(NylpVipsTest, DamagedRecordsAreRefusedOrReadWhole) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string vips = Vips(sample);  // 4 lines, start and end with 999999
    const std::string nylp = Nylp(sample);  // 4 empty lines, the head line, 4 VPI lines
    const std::string ind = Data("sample.ind");
    const auto lines = testsupport::Lines;
    const auto join = testsupport::JoinLines;
    const auto without = [&](const std::string& text, std::size_t i) {
        auto l = lines(text);
        l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
        return join(l);
    };
    const auto replaced = [&](const std::string& text, std::size_t i, const std::string& line) {
        auto l = lines(text);
        l[i] = line;
        return join(l);
    };
    const auto upTo = [&](const std::string& text, std::size_t n) {
        auto l = lines(text);
        l.resize(n);
        return join(l);
    };
    const std::vector<Vp> refused{};  // an empty expectation: the file is refused
    const std::vector<Vp> read{{0, 100, 0}, {120.5, 102.41, 2000}, {260, 99.62, 1500}, {400, 101.5, 0}};
    enum Format { kNylp, kInv, kInd };
    struct Case {
        const char* what;
        Format format;
        std::string text;
        std::vector<Vp> expected;
    };
    const auto nylpHalves = [&] {
        const auto l = lines(nylp);
        return join({l.begin() + 5, l.end()}) + join({l.begin(), l.begin() + 5});
    };
    const Case cases[] = {
        // A byte order mark before a sound file.
        {"VIPS, byte order mark", kInv, bom + vips, read},
        {"VIPS .ind, byte order mark", kInd, bom + ind, read},
        {"NYLP, byte order mark", kNylp, bom + nylp, read},
        {"VIPS, byte order mark and CR LF", kInv, bom + Data("crlf.nyl.inv"), read},
        // VIPS: the first record damaged or missing, the last missing, cut short.
        {"VIPS, first station nan", kInv, replaced(vips, 0, "nan 100 999999"), refused},
        {"VIPS, first station empty", kInv, replaced(vips, 0, " 100 999999"), refused},
        {"VIPS, first record removed", kInv, without(vips, 0), refused},
        {"VIPS, last record removed", kInv, without(vips, 3), refused},
        {"VIPS, cut after the first line", kInv, upTo(vips, 1), refused},
        {"VIPS, cut after the second line", kInv, upTo(vips, 2), refused},
        {"VIPS, first two records removed", kInv, join({lines(vips)[2], lines(vips)[3]}), refused},
        {"VIPS, a byte order mark twice", kInv, bom + bom + vips, refused},
        {"VIPS .ind, first station nan", kInd, replaced(ind, 5, "nan 100 999999"), refused},
        {"VIPS .ind, first record removed", kInd, without(ind, 5), refused},
        {"VIPS .ind, last record removed", kInd, without(ind, 8), refused},
        {"VIPS .ind, cut after the first record", kInd, upTo(ind, 6), refused},
        // NYLP: a damaged record is refused; so is a file whose station line does not
        // name its first and last VPI: one that lost its first or last record, or the
        // station line itself (which took the first VPI's place unread); the halves
        // swapped put the records where the header was.
        {"NYLP, first station nan", kNylp, replaced(nylp, 5, "nan 100 0"), refused},
        {"NYLP, first station empty", kNylp, replaced(nylp, 5, " 100 0"), refused},
        {"NYLP, first record removed", kNylp, without(nylp, 5), refused},
        {"NYLP, last record removed", kNylp, without(nylp, 8), refused},
        {"NYLP, cut after the first record", kNylp, upTo(nylp, 6), refused},
        {"NYLP, station line removed", kNylp, without(nylp, 4), refused},
        {"NYLP, a word in the station line", kNylp, replaced(nylp, 4, "x 10.0000 400.0000"), refused},
        {"NYLP, station line of another length", kNylp, replaced(nylp, 4, "0.0000 10.0000 260.0000"), refused},
        {"NYLP, station line and records within its rounding", kNylp,
         replaced(nylp, 4, "0.00001 10 400.00004"), read},
        {"NYLP, cut after the first line", kNylp, upTo(nylp, 1), refused},
        {"NYLP, halves swapped", kNylp, nylpHalves(), refused},
        {"NYLP, a record among the header lines", kNylp, replaced(nylp, 2, "50 101 0"), refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vertikalkurvatur k;
        Fill(k, {{5, 5, 0}, {15, 6, 0}, {30, 6.5, 0}});
        const std::string before = testsupport::PslOf(k);
        bool accepted = true;
        try {
            if (c.format == kNylp)
                ReadNylp(k, c.text);
            else
                ReadVips(k, c.text, c.format == kInd);
        } catch (const Vertikalkurvatur::XFormat& e) {
            accepted = false;
            EXPECT_GT(e.Linje(), 0);
        }
        if (c.expected.empty()) {
            EXPECT_FALSE(accepted) << "accepted:\n" << c.text;
            EXPECT_EQ(testsupport::PslOf(k), before);
        } else {
            EXPECT_TRUE(accepted);
            EXPECT_TRUE(SameVps(Values(k), c.expected, 0));
        }
    }
}

// A record is three numbers, each the whole of its field, and a line holds one record.
// A decimal comma or a stray character in a field, or a second record on the line (a
// line break lost, the two records parted by a blank or a tab), refuses the file on
// that line with the alignment as it was; blanks and tabs around the numbers, a
// carriage return and a remark after the third number read whole.
TEST_F(NylpVipsTest, ARecordIsThreeWholeNumbersAndALineHoldsOne) {
    enum Format { kNylp, kInv, kInd };
    const std::string nylp = Nylp(sample);  // records on lines 6-9
    const std::string inv = Vips(sample);   // records on lines 1-4
    const std::string ind = Data("sample.ind");  // records on lines 6-9
    const auto lines = testsupport::Lines;
    const auto join = testsupport::JoinLines;
    // Line `i` (counted from 0) replaced.
    const auto replaced = [&](const std::string& text, std::size_t i, const std::string& line) {
        auto l = lines(text);
        l[i] = line;
        return join(l);
    };
    // Lines `i` and `i + 1` made one, parted by `sep`.
    const auto joined = [&](const std::string& text, std::size_t i, const std::string& sep) {
        auto l = lines(text);
        l[i] += sep + l[i + 1];
        l.erase(l.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        return join(l);
    };
    struct Case {
        const char* what;
        Format format;
        std::string text;
        long line;  // the line refused; 0: read whole as the sample
    };
    const Case cases[] = {
        // A decimal comma or a stray character in a field.
        {"NYLP, decimal comma", kNylp, replaced(nylp, 6, "120.5000 102,4100 2000.0000"), 7},
        {"NYLP, stray character", kNylp, replaced(nylp, 7, "260.0000 99.6200 1500.0000x"), 8},
        {"NYLP, stray character in the station line", kNylp, replaced(nylp, 4, "0.0000 10.0000 400.0000x"), 5},
        {"VIPS, decimal comma", kInv, replaced(inv, 1, "120,5 102.41 2000"), 2},
        {"VIPS, stray character", kInv, replaced(inv, 2, "260 99.62 1500x"), 3},
        {"VIPS, stray character in the end record", kInv, replaced(inv, 3, "400 101.5x 999999"), 4},
        {"VIPS .ind, decimal comma", kInd, replaced(ind, 7, "260 99.62 1500,5"), 8},
        {"VIPS .ind, stray character", kInd, replaced(ind, 6, "120.5 102.41x 2000 ! merknad"), 7},
        // Two records on one line.
        {"NYLP, two records parted by a blank", kNylp, joined(nylp, 6, " "), 7},
        {"NYLP, two records parted by a tab", kNylp, joined(nylp, 6, "\t"), 7},
        {"NYLP, the station line and the first record", kNylp, joined(nylp, 4, " "), 5},
        {"VIPS, two records parted by a blank", kInv, joined(inv, 1, " "), 2},
        {"VIPS, two records parted by a tab", kInv, joined(inv, 1, "\t"), 2},
        {"VIPS, the start record and the next", kInv, joined(inv, 0, " "), 1},
        {"VIPS .ind, two records parted by a blank", kInd, joined(ind, 7, " "), 8},
        {"VIPS .ind, two records parted by a tab", kInd, joined(ind, 7, "\t"), 8},
        // Sound variants.
        {"NYLP, blanks and tabs around the numbers", kNylp,
         replaced(nylp, 6, " \t120.5000\t 102.4100  2000.0000 \t\r"), 0},
        {"NYLP, a remark after the record", kNylp, replaced(nylp, 7, "260.0000 99.6200 1500.0000 ! merknad 1 2 3"), 0},
        {"VIPS, blanks and tabs around the numbers", kInv, replaced(inv, 1, "\t120.5   102.41\t2000  "), 0},
        {"VIPS, a remark after the record", kInv, replaced(inv, 2, "260 99.62 1500 ! merknad"), 0},
        {"VIPS .ind, a remark after the record", kInd, Data("sample.ind"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vertikalkurvatur k;
        Fill(k, {{5, 5, 0}, {15, 6, 0}, {30, 6.5, 0}});
        const std::string before = testsupport::PslOf(k);
        long refused = 0;
        try {
            if (c.format == kNylp)
                ReadNylp(k, c.text);
            else
                ReadVips(k, c.text, c.format == kInd);
        } catch (const Vertikalkurvatur::XFormat& e) {
            refused = e.Linje();
        }
        EXPECT_EQ(refused, c.line) << c.text;
        if (c.line != 0)
            EXPECT_EQ(testsupport::PslOf(k), before);
        else
            EXPECT_TRUE(SameVps(Values(k), kSample, 0));
    }
}

// The NYLP station line names the first and the last VPI as the writer rounds them,
// to four decimals: a file that lost its last VPI, the one before it close by, is
// refused on the station line.
TEST_F(NylpVipsTest, TheNylpStationLineHoldsTheWritersOwnRounding) {
    Vertikalkurvatur full;
    Fill(full, {{0, 100, 0}, {500, 101, 0}, {999.5, 100, 0}, {1000, 100, 0}});
    const std::string nylp = Nylp(full);
    auto l = testsupport::Lines(nylp);
    l.pop_back();  // the VPI at 1000
    struct Case {
        const char* what;
        std::string text;
        bool read;
    };
    const Case cases[] = {
        {"the last VPI lost", testsupport::JoinLines(l), false},
        {"the station line one unit off", [&] {
             auto m = testsupport::Lines(nylp);
             m[4] = "0.0000 10.0000 1000.0001";
             return testsupport::JoinLines(m);
         }(), false},
        {"the station line within the rounding", [&] {
             auto m = testsupport::Lines(nylp);
             m[4] = "0.00004 10 999.99996";
             return testsupport::JoinLines(m);
         }(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vertikalkurvatur k;
        Fill(k, {{5, 5, 0}, {15, 6, 0}});
        const std::string before = testsupport::PslOf(k);
        long refused = 0;
        try {
            ReadNylp(k, c.text);
        } catch (const Vertikalkurvatur::XFormat& e) {
            refused = e.Linje();
        }
        if (c.read) {
            EXPECT_EQ(refused, 0);
            EXPECT_TRUE(SameVps(Values(k), Values(full), 0));
        } else {
            EXPECT_EQ(refused, 5);
            EXPECT_EQ(testsupport::PslOf(k), before);
        }
    }
}

// An alignment whose own insert check refuses one station that a plain alignment
// accepts: the file reads well, yet one of its VPIs cannot be taken over.
class RefusingAlignment : public Vertikalkurvatur {
public:
    explicit RefusingAlignment(double refused) : refused_(refused) {}
    bool KanTilfoeye(const Vinkelpunkt& vp, unsigned index) const override {
        return vp.x != refused_ && Vertikalkurvatur::KanTilfoeye(vp, index);
    }

private:
    double refused_;
};

// A VPI the alignment refuses fails the import with the format's error and leaves
// the alignment exactly as it was (the same stored text), never half built.
TEST_F(NylpVipsTest, AVpiTheAlignmentRefusesFailsTheWholeImport) {
    struct Case {
        const char* what;
        std::function<void(Vertikalkurvatur&)> import;
        const char* error;
    };
    const std::string nylp = Nylp(sample);
    const std::string vips = Vips(sample);
    const Case cases[] = {
        {"NYLP", [&](Vertikalkurvatur& k) { ReadNylp(k, nylp); }, "Vertikalkurvatur::ImporterNYLP: Formatfeil"},
        {"VIPS", [&](Vertikalkurvatur& k) { ReadVips(k, vips, false); }, "Lesefeil"},
    };
    for (const Case& c : cases) {
        RefusingAlignment k(260);  // the third VPI of the sample
        Fill(k, {{5, 5, 0}, {15, 6, 0}, {30, 6.5, 0}});
        const std::string before = testsupport::PslOf(k);
        try {
            c.import(k);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Vertikalkurvatur::XFormat& e) {
            EXPECT_STREQ(e.what(), c.error) << c.what;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.what << ": " << e.what();
        }
        EXPECT_EQ(testsupport::PslOf(k), before) << c.what;
        EXPECT_EQ(MeldingskanalImp::Instans().PauseTeller(), 0) << c.what;
    }
}

// A lone VPI would be one marker line, which cannot be told from a block cut after
// its first record: the VIPS export refuses it before writing anything (NYLP holds it).
TEST_F(NylpVipsTest, AVipsExportNeedsTwoVpis) {
    Vertikalkurvatur one;
    Fill(one, {{12.5, 40.25, 300}});
    std::ostringstream out;
    EXPECT_THROW(one.EksporterVIPS(out), std::runtime_error);
    EXPECT_TRUE(out.str().empty());
    Vertikalkurvatur back;
    ReadNylp(back, Nylp(one));
    EXPECT_TRUE(SameVps(Values(back), {{12.5, 40.25, 300}}, 0));
}

TEST_F(NylpVipsTest, VipsRefusesAMiddleRadiusItCannotWrite) {
    Vertikalkurvatur k;
    // Gradients 0.01 and 0.0105 differ too little for a curve: any radius is valid.
    Fill(k, {{0, 0, 0}, {10000, 100, 1e7}, {20000, 205, 0}});
    std::ostringstream out;
    try {
        k.EksporterVIPS(out);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("#2"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(out.str().empty());
    // The end VPIs are markers whatever their radius.
    Vertikalkurvatur ends;
    Fill(ends, {{0, 0, 1e7}, {100, 1, 2e6}});
    EXPECT_EQ(Vips(ends), "0 0 999999\n100 1 999999\n");
}

TEST_F(NylpVipsTest, WriteFailuresAreReported) {
    using Skriv = void (*)(const Vertikalkurvatur&, std::ostream&);
    const Skriv skrivere[] = {[](const Vertikalkurvatur& v, std::ostream& o) { v.EksporterNYLP(o); },
                              [](const Vertikalkurvatur& v, std::ostream& o) { v.EksporterVIPS(o); }};
    for (Skriv write : skrivere) {
        std::ostringstream bad;
        bad.setstate(std::ios::badbit);
        try {
            write(sample, bad);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Skrivefeil");
        }
    }
    Vertikalkurvatur empty;
    std::ostringstream out;
    EXPECT_THROW(empty.EksporterNYLP(out), std::runtime_error);
    EXPECT_TRUE(out.str().empty());
}

TEST_F(NylpVipsTest, StartRecordTest) {
    EXPECT_TRUE(Vertikalkurvatur::ErVipsStartpost("0 100 999999"));
    EXPECT_TRUE(Vertikalkurvatur::ErVipsStartpost("  0\t100 999998.5  "));
    EXPECT_FALSE(Vertikalkurvatur::ErVipsStartpost("0 100 999998"));
    EXPECT_FALSE(Vertikalkurvatur::ErVipsStartpost("0 100 999999 x"));
    EXPECT_FALSE(Vertikalkurvatur::ErVipsStartpost("0 100"));
    EXPECT_FALSE(Vertikalkurvatur::ErVipsStartpost(""));
}

}  // namespace
