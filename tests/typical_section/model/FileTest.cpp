// The ".npd" typical-section file: export, import of today's and the old layout,
// all-or-nothing import, and the report table.

#include "tests/typical_section/model/TypicalSectionFixture.h"

#include "core/action/History.h"
#include "core/numformat/TallFormat.h"
#include "tests/support/NoopCommand.h"
#include "tests/support/RecordingHistoryService.h"
#include "core/persistent/Errors.h"
#include "core/psl/TOStream_PSL.h"
#include "tests/support/PslText.h"
#include "core/psl/XRead.h"
#include "core/report/RecordingDoc.h"
#include "tests/support/TestEnvironment.h"

#include <sstream>
#include <string>

namespace {

using namespace typsec_test;
using PointList = std::vector<std::pair<double, double>>;

// Takes a typical section through its text file and its report and checks what comes out. Export
// and Import wrap the streams, while the document text serves as a before-and-after picture that
// does not depend on the file layout. Successful imports are judged by values, by object identity
// and by the messages sent; failed ones by the absence of any trace. The fixture's view and
// listener collect events as they come, so tests that check messages empty both just before the
// step they judge. The constant marks the open ends of a reported range, from -kOpen to kOpen.
constexpr double kOpen = 3.4028234663852886e38;

std::string Export(const Normalprofil& doc) {
    std::ostringstream out;
    doc.Eksporter(out);
    return out.str();
}

// Writes the document itself instead of the exported file, so a comparison made with it does not
// rest on Eksporter, which these tests also examine.
std::string DocumentText(const Normalprofil& doc) { return testsupport::PslOf(doc); }

// Lets whatever Importer throws pass through to the caller; the failure tests rely on that.
void Import(Normalprofil& doc, const std::string& text) {
    std::istringstream in(text);
    doc.Importer(in);
}

// The station table is declared before the document because the document is constructed with its
// address. The view is attached in the constructor body, when every member already exists. Changes
// made inside a test are therefore seen by both view and listener.
class FileTest : public ChannelTest {
protected:
    FileTest() { doc.AttachView(view); }
    Stations stations;
    Normalprofil doc{nullptr, &stations};
    EventView view;
    Listener listener;
};

// Compares the text byte for byte, so a change in number formatting, order or line ends fails here
// even if the file could still be read.
TEST_F(FileTest, NewTypicalSectionExportsTheGoldenFile) {
    const std::string text = Export(doc);
    const auto golden = tavo::test::dataDir() / "typical_section" / "ny.npd";
    // Written before the comparison, so that a mismatch leaves the actual text on disk to hold
    // against the golden file.
    tavo::test::writeFile(tavo::test::artifactDir() / "ny.npd", text);
    EXPECT_EQ(text, tavo::test::readFile(golden));
}

TEST_F(FileTest, ExportThenImportIntoAnotherProjectGivesEqualValues) {
    doc.SettParameterVerdi(16, 0, 0, 3.25);
    doc.SettParameterVerdi(16, 0, 120.5, 3.75);
    doc.SettParameterVerdi(25, 1, 12.5, 0.75);
    // Id 3 has one parameter shared by both sides, so a value set on the right has to come back
    // through that shared parameter.
    doc.SettParameterVerdi(3, 1, 40, 0.3);
    // Changes the constant and adds no point, so the file has to carry constants as well as
    // points.
    doc.GiParameter(77, 1)->SettVerdi(250);
    doc.SettUtstrekningsmodus(UtstrekningAvgrenset);
    doc.SettUtstrekning(0, 850);
    const std::string text = Export(doc);

    Stations otherStations;
    Normalprofil other(nullptr, &otherStations);
    // A point that the file does not have. The import must remove it, since the exporting document
    // has no points for id 17 on the right.
    other.SettParameterVerdi(17, 1, 5, 2);
    // The pointers are taken before the import, so the comparison after it shows whether
    // parameters were filled in place or replaced. Code that holds a parameter pointer depends on
    // the former.
    const auto objects = other.GiParametre().AlleParametre();
    Import(other, text);
    EXPECT_EQ(other.GiParametre().AlleParametre(), objects) << "the parameters stay the same objects";
    const auto a = doc.GiParametre().AlleParametre();
    const auto b = other.GiParametre().AlleParametre();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->GiKonstant(), b[i]->GiKonstant()) << i;
        EXPECT_EQ(Points(*a[i]), Points(*b[i])) << i;
    }
    EXPECT_EQ(other.GiUtstrekningsmodus(), 1);
    EXPECT_EQ(other.GiLagretStartprofil(), 0);
    EXPECT_EQ(other.GiLagretSluttprofil(), 850);
    EXPECT_EQ(other.GiProfilinndeling(), &otherStations) << "the station table is the project's own";
    // A second export catches differences in anything the loop above does not compare.
    EXPECT_EQ(Export(other), text);
}

// Imports the document's own text back into it. No value differs, yet the document must turn dirty
// and uncalculated and report the whole range.
TEST_F(FileTest, ImportAnnouncesTheWholeRangeOnceEvenWithoutChange) {
    const std::string text = Export(doc);
    doc.Beregn();
    // Starts from a calculated, unmodified document with empty recordings; otherwise the flags
    // checked below could be left over from the setup.
    doc.SetDirty(false);
    listener.Take();
    view.events.clear();
    Normalprofil::Parameter* before = doc.GiParameter(16, 0);
    Import(doc, text);
    EXPECT_EQ(doc.GiParameter(16, 0), before);
    EXPECT_TRUE(doc.IsDirty());
    EXPECT_FALSE(doc.IsCalculated());
    EXPECT_GE(view.Count(Normalprofil::kEndretHendelse), 1);
    const auto ranges = listener.Take();
    ASSERT_FALSE(ranges.empty());
    // Looks at the last message alone, so the import may send others before it, but it has to
    // finish with the unbounded range.
    EXPECT_EQ(ranges.back().code, 202);
    EXPECT_EQ(ranges.back().from, -kOpen);
    EXPECT_EQ(ranges.back().to, kOpen);
    // A pause that the import began and did not end would show as a count above zero, and the
    // channel is shared with the other tests.
    EXPECT_EQ(MeldingskanalImp::Instans().PauseTeller(), 0);
}

// Undoing a parameter change made before an import would put old values back over
// what the file brought: a successful import empties the history, a failed one
// keeps it.
TEST_F(FileTest, OnlyASuccessfulImportEmptiesTheCommandHistory) {
    Action::History& history = *Action::GlobalHistory::Instance();
    const std::string file = Export(doc);
    history.Clear();
    // One command that does nothing gives the history a size of 1, enough to tell an emptied
    // history from an untouched one.
    history.Add(testsupport::NoopCommand());
    EXPECT_ANY_THROW(Import(doc, file.substr(0, file.size() / 2)));
    EXPECT_EQ(history.Size(), 1u);
    Import(doc, file);
    EXPECT_EQ(history.Size(), 0u);
    // The history is a global instance, so it is left empty for the tests that follow.
    history.Clear();
}

// The history is the application's: the import tells its history service and leaves
// the history itself alone.
TEST_F(FileTest, AnImportTellsTheHistoryServiceAndLeavesTheHistoryAlone) {
    Action::History& history = *Action::GlobalHistory::Instance();
    const std::string file = Export(doc);
    history.Clear();
    history.Add(testsupport::NoopCommand());
    // Stands in for the application's service and counts the calls. Because it does not clear
    // anything, a history that still holds its command proves that the import did not clear it
    // directly.
    testsupport::RecordingHistoryService service;  // empties nothing
    EXPECT_ANY_THROW(Import(doc, file.substr(0, file.size() / 2)));
    EXPECT_EQ(service.replaced, 0);
    Import(doc, file);
    EXPECT_EQ(service.replaced, 1);
    EXPECT_EQ(history.Size(), 1u) << "the model emptied the application's history";
    history.Clear();
}

TEST_F(FileTest, OldFileBeginningWithTheDocumentOfVersion1) {
    // Sets an extent that differs from that of a new section, so the checks at the end can tell a
    // kept extent from a reset one.
    doc.SettUtstrekningsmodus(UtstrekningAvgrenset);
    doc.SettUtstrekning(3, 4);
    Import(doc, tavo::test::readFile(tavo::test::dataDir() / "typical_section" / "vegd1.npd"));
    EXPECT_EQ(Points(*doc.GiParameter(17, 0)), (PointList{{0, 2.5}, {50, 4}}));
    EXPECT_EQ(doc.GiParameter(16, 0)->GiKonstant(), 3.5);
    EXPECT_EQ(doc.GiParameter(16, 1)->GiKonstant(), 3.0);
    // The two sides get different values here, 1 on the left and 0 on the right, which shows that
    // the sides are read separately.
    EXPECT_EQ(Points(*doc.GiParameter(63, 0)), (PointList{{0, 1}}));
    EXPECT_EQ(Points(*doc.GiParameter(63, 1)), (PointList{{0, 0}}));
    EXPECT_EQ(doc.GiParameter(18, 1)->GiKonstant(), 0.06);
    EXPECT_EQ(Points(*doc.GiParameter(19, 0)), (PointList{{0, 0.3}}));
    EXPECT_EQ(doc.GiParameter(21, 0)->GiKonstant(), 0.45);
    EXPECT_EQ(doc.GiUtstrekningsmodus(), 1) << "the old layout carries no extent";
    EXPECT_EQ(doc.GiLagretStartprofil(), 3);
    EXPECT_EQ(doc.GiLagretSluttprofil(), 4);
}

// The rest of the old layout of the same fixture, on both sides: the order of the
// stored objects, the copies the old layout implies (24 := 17, 26 := 17, 29 := 26,
// 65 := 68, 67 := 68) and the two side-independent numbers before the sides.
TEST_F(FileTest, OldFileOfVersion1PutsEveryStoredObjectInItsPlace) {
    const std::string fixture = tavo::test::readFile(tavo::test::dataDir() / "typical_section" / "vegd1.npd");
    // The loop below swaps the header by cutting seven characters, the length of "VEGD 1" with its
    // line break. This check stops the test if the fixture no longer begins that way.
    ASSERT_EQ(fixture.rfind("VEGD 1\n", 0), 0u);
    // Version 0 has the same body; only the header differs.
    for (const std::string& text : {fixture, "VEGD 0\n" + fixture.substr(7)}) {
        // A fresh document for each version, so version 0 cannot pass on values left by version 1.
        Normalprofil old{nullptr, &stations};
        Import(old, text);
        const PointList width{{0, 2.5}, {50, 4}};
        for (int side : {0, 1}) {
            SCOPED_TRACE(side);
            EXPECT_EQ(Points(*old.GiParameter(23, side)), (PointList{{0, 0.5}, {100, 1}}));
            EXPECT_EQ(Points(*old.GiParameter(25, side)), (PointList{{0, 0.25}}));
            for (int copy : {17, 24, 26, 29}) EXPECT_EQ(Points(*old.GiParameter(copy, side)), width) << copy;
            for (int copy : {65, 67, 68}) EXPECT_EQ(Points(*old.GiParameter(copy, side)), (PointList{{0, 1.5}})) << copy;
            EXPECT_EQ(Points(*old.GiParameter(70, side)), (PointList{{0, 0.7}}));
            EXPECT_EQ(Points(*old.GiParameter(71, side)), (PointList{{0, 8}}));
            EXPECT_EQ(Points(*old.GiParameter(66, side)), (PointList{{0, 0.45}}));
            EXPECT_EQ(Points(*old.GiParameter(64, side)), (PointList{{0, 0.55}}));
            EXPECT_EQ(Points(*old.GiParameter(72, side)), (PointList{{0, 0.6}}));
            EXPECT_EQ(Points(*old.GiParameter(77, side)), (PointList{{0, 900}}));
            // Ids 27, 30 and 47 must end up without points. For 27 and 47 the value is then read
            // from the constant.
            EXPECT_TRUE(Points(*old.GiParameter(27, side)).empty());
            EXPECT_EQ(old.GiParameter(27, side)->GiKonstant(), 0.02);
            EXPECT_TRUE(Points(*old.GiParameter(30, side)).empty());
            EXPECT_TRUE(Points(*old.GiParameter(47, side)).empty());
            EXPECT_EQ(old.GiParameter(47, side)->GiKonstant(), 0.0);
        }
        EXPECT_TRUE(Points(*old.GiParameter(18, 0)).empty());
        EXPECT_EQ(old.GiParameter(18, 0)->GiKonstant(), 0.06);
        EXPECT_EQ(Points(*old.GiParameter(63, 0)), (PointList{{0, 1}}));
        EXPECT_EQ(Points(*old.GiParameter(63, 1)), (PointList{{0, 0}}));
    }
}

TEST_F(FileTest, FailedImportsLeaveTheTypicalSectionAsItWas) {
    // Gives the document a point and a mode that the file of a new section lacks. An import that
    // got halfway before failing would disturb them and change the text compared below.
    doc.SettParameterVerdi(16, 0, 10, 4);
    doc.SettUtstrekningsmodus(UtstrekningIngen);
    const std::string before = DocumentText(doc);
    const std::string good = Export(Normalprofil());
    struct Case {
        std::string name;
        std::string text;
    };
    // The cases fail at different depths: at the header, halfway through, and four characters
    // before the end. The late ones matter most, because by then nearly everything has been read
    // and must still not reach the document.
    const Case cases[] = {
        {"newer old layout", tavo::test::readFile(tavo::test::dataDir() / "typical_section" / "vegd2.npd")},
        {"truncated", good.substr(0, good.size() / 2)},
        {"truncated near the end", good.substr(0, good.size() - 4)},
        // A point count far beyond what the file holds is never trusted.
        {"count beyond the input", good.substr(0, good.find("VARI 3\n0\n")) + "VARI 3\n1000000000\n0 1\n"},
        {"another object", "HKRV 1\n0\n"},
        {"newer set", "NRMP 12\n"},
        {"empty", ""},
        {"garbage", "\x01\x02 not a file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener.Take();
        view.events.clear();
        // All the failures have to be catchable as std::runtime_error, whichever part of the text
        // caused them.
        EXPECT_THROW(Import(doc, c.text), std::runtime_error);
        EXPECT_EQ(DocumentText(doc), before);
        // Restoring the old values after a failed import is not enough: neither a range message
        // nor a view event may have gone out along the way.
        EXPECT_TRUE(listener.Take().empty());
        EXPECT_TRUE(view.events.empty());
    }
    // The exact types let a caller tell a version that is too new from a file holding another kind
    // of object.
    EXPECT_THROW(Import(doc, "VEGD 2\n"), Persistent::XVersion);
    EXPECT_THROW(Import(doc, "HKRV 1\n"), Persistent::XType);
}

// The 158 rows are 79 ids times two sides. Ids shared by both sides also get two rows.
TEST_F(FileTest, ReportOfANewTypicalSectionHas158RowsAtStation0) {
    Report::RecordingDoc report;
    doc.GenererRapport(report);
    ASSERT_EQ(report.Tabeller().size(), 1u);
    const Report::RecordedTable& table = report.Tabeller()[0];
    EXPECT_TRUE(table.lukket);
    ASSERT_EQ(table.kolonner.size(), 5u);
    EXPECT_EQ(table.overskrifter, (std::vector<std::string>{"Profil", "Parameter", "Side", "Verdi", "Enhet"}));
    const TallFormat station = *HentTallFormat(Profilnummer);
    EXPECT_EQ(table.kolonner[0].format, station);
    EXPECT_EQ(table.kolonner[1].format, (TallFormat{40, 0}));
    EXPECT_EQ(table.kolonner[3].format, (TallFormat{8, 3}));
    EXPECT_EQ(table.kolonner[0].justering, Report::kHoeyre);
    EXPECT_EQ(table.kolonner[1].justering, Report::kVenstre);
    // Side and unit are left-aligned text columns of width 8; the value is right-aligned.
    EXPECT_EQ(table.kolonner[2].format, (TallFormat{8, 0}));
    EXPECT_EQ(table.kolonner[4].format, (TallFormat{8, 0}));
    EXPECT_EQ(table.kolonner[2].justering, Report::kVenstre);
    EXPECT_EQ(table.kolonner[4].justering, Report::kVenstre);
    EXPECT_NE(table.kolonner[3].justering, Report::kVenstre);
    for (const auto& column : table.kolonner) EXPECT_EQ(column.tittel, "");  // no second heading line
    ASSERT_EQ(table.rader.size(), 158u);
    // Rows come in pairs by id, left before right. Row 33, for example, is id 33 / 2 = 16 on the
    // right side.
    for (std::size_t r = 0; r < table.rader.size(); ++r) {
        const auto& cells = table.rader[r].celler;
        ASSERT_EQ(cells.size(), 5u);
        EXPECT_EQ(cells[0].verdi, 0.0);
        EXPECT_EQ(cells[1].tekst, VegParameterNavn(static_cast<int>(r / 2)));
        EXPECT_EQ(cells[2].tekst, r % 2 == 0 ? "Venstre" : "Høyre");
    }
    // A side-independent id shows the left value on both rows.
    EXPECT_EQ(table.Celle(2 * 19, 3), "0.120");
    // Id 19 owns rows 38 and 39, and the right row repeats the left value because there is one
    // parameter behind both.
    EXPECT_EQ(table.Celle(2 * 19 + 1, 3), "0.120");
    EXPECT_TRUE(report.FeilVedAvslutning().empty());
}

TEST_F(FileTest, ReportRowOfAPoint) {
    doc.SettParameterVerdi(25, 1, 12.5, 0.75);
    Report::RecordingDoc report;
    doc.GenererRapport(report);
    const Report::RecordedTable& table = report.Tabeller().at(0);
    // The count stays at 158 because the new point replaces the row that showed the constant at
    // station 0; it does not add one.
    ASSERT_EQ(table.rader.size(), 158u);
    const auto& row = table.rader.back();  // the only point beyond station 0
    EXPECT_EQ(row.celler[0].verdi, 12.5);
    EXPECT_EQ(row.celler[1].tekst, "Skulder, bredde");
    EXPECT_EQ(row.celler[2].tekst, "Høyre");
    EXPECT_EQ(row.celler[3].tekst, "0.750");
    EXPECT_EQ(row.celler[4].tekst, "m");
}

}  // namespace
