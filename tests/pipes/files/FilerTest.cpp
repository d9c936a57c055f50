// The pipe files: golden ".ldnr", DXF and KOF output, round trips, damaged files
// that change nothing, the layer-name check, failed writes, and what ezdxf, GDAL and
// our own KOF reader read from the exports.

#include "tests/pipes/support/PipesTestSupport.h"
#include "tests/support/GoldenFile.h"

#include "core/errors/ReadError.h"
#include "core/persistent/Errors.h"
#include "core/psl/Storable.h"
#include "core/psl/XRead.h"
#include "toolkit/dxf/Error.h"
#include "toolkit/kof/Kof.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <streambuf>

using namespace pipetest;
namespace fs = std::filesystem;

namespace {

// The sample project: a main pipe with manholes and a gap, a branch of the same
// category and a pipe without points.
void Eksempel(Ledninger& d) {
    // With a diameter of 1000 mm and a top of 102.5, K1 comes out in the DXF as a circle of radius
    // 0.5 at height 102.5.
    Ledningsknekk k1 = Kum(Roer(0, 100.0), "K1", 1000, 102.5, 99.8);
    k1.SettDimensjon(200);
    k1.SettMateriell("PVC");
    // The pipe arrives at 99.7 and leaves at 99.6, so the exported line has two vertices at
    // station 40.
    Ledningsknekk b1 = Roer(40, 99.6, 2.0);
    b1.SettRoerhoeydeForegaaende(99.7);
    b1.SettDimensjon(200);
    // Slutt ends the line at station 80 and k3 starts a new one at 100: one pipe, two polylines.
    Ledningsknekk b2 = Slutt(Knekk(80, 2.0));
    b2.SettRoerhoeydeForegaaende(99.2);
    // The blank number leaves this manhole with a circle but no text in the DXF.
    Ledningsknekk k3 = Kum(Roer(100, 99.0), " ", 1200, 101.0, 98.9);
    // A diameter of 0 gives neither circle nor text in the DXF, though the line still ends here,
    // at the height 98.5 set below.
    Ledningsknekk k4 = Kum(Knekk(150.25), "K4", 0, 100.5, 98.0);
    k4.SettRoerhoeydeForegaaende(98.5);
    NyLedning(d, "Hovedledning", "Vannledning", {k1, b1, b2, k3, k4});
    Ledningsknekk s1 = Roer(10, 99.9, 5.0);
    Ledningsknekk s2 = Kum(Knekk(20.5, 8.125), "S2", 600, 101.2, 99.5);
    NyLedning(d, "Stikkledning æøå", "Vannledning", {s1, s2}).SettTrykkledning(true);
    // Has no points, so it adds a DXF layer and an LDNR entry but no entity in any drawing.
    NyLedning(d, "Overvann 1", "Overvannsledning");
}

std::string Data(const char* navn) { return tavo::test::readFile(tavo::test::dataDir() / "pipes" / navn); }

// Takes a callable, so that one helper serves the three formats, for the whole document as well as
// for a single pipe.
template <class F>
std::string Eksport(F f) {
    std::ostringstream out;
    f(out);
    return out.str();
}

// A stream whose target takes nothing: a full disk.
class FullDisk : public std::streambuf {
protected:
    // Single characters arrive through overflow and blocks through xsputn; both must refuse, or
    // some writes would seem to succeed.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// Gives an empty string when the command cannot be started. The exit status is dropped, so callers
// add 2>&1 to get error messages into the text they compare and print.
std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// Splits on whitespace and drops blank lines, so a comparison does not depend on column padding.
std::vector<std::vector<std::string>> Words(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream w(line);
        std::vector<std::string> words;
        std::string word;
        while (w >> word) words.push_back(word);
        if (!words.empty()) lines.push_back(words);
    }
    return lines;
}

// GoogleTest makes a new fixture for each test, so a test may change d without disturbing the
// next.
class FilerTest : public ::testing::Test {
protected:
    void SetUp() override { Eksempel(d); }

    fs::path Skriv(const std::string& navn, const std::string& innhold) {
        const fs::path dir = tavo::test::artifactDir() / "pipes-files";
        fs::create_directories(dir);
        const fs::path fil = dir / navn;
        tavo::test::writeFile(fil, innhold);
        return fil;
    }

    Ledninger d;
};

// The export command writes its files in text mode, every line ended by CR LF: the
// file reads back as written, its texts without the carriage returns.
TEST_F(FilerTest, LdnrWithCrLfLineEndsReadsBackAsWritten) {
    const std::string ldnr = Eksport([&](std::ostream& o) { d.EksporterLDNR(o); });
    std::string crlf;
    for (const char c : ldnr) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    Ledninger back;
    std::istringstream in(crlf);
    back.ImporterLDNR(in);
    // Exporting again and comparing with the LF text shows that no carriage return stayed behind
    // in a name or a number.
    EXPECT_EQ(Eksport([&](std::ostream& o) { back.EksporterLDNR(o); }), ldnr);
    EXPECT_EQ(Navn(back), (std::vector<std::string>{"Hovedledning", "Stikkledning \xE6\xF8\xE5", "Overvann 1"}));
}

TEST_F(FilerTest, LdnrGoldenAndRoundTrip) {
    const std::string ldnr = Eksport([&](std::ostream& o) { d.EksporterLDNR(o); });
    EXPECT_TRUE(tavo::test::MatchesGoldenFile(ldnr, "pipes", "eksempel.ldnr"));

    Ledninger back;
    // A pipe from before the import: it must be gone afterwards, since the import replaces the
    // contents and does not add to them.
    NyLedning(back, "Gammel", "x", {Knekk(1)});
    LedningerView view;
    back.AttachView(view);
    // Cleared so that the dirty flag checked below can only come from the import.
    back.SetDirty(false);
    // Created after the setup above, so that the one message counted below is the import's own.
    Lytter lytter;
    std::istringstream in(ldnr);
    back.ImporterLDNR(in);
    EXPECT_EQ(Eksport([&](std::ostream& o) { back.EksporterLDNR(o); }), ldnr);
    EXPECT_EQ(Navn(back), (std::vector<std::string>{"Hovedledning", "Stikkledning æøå", "Overvann 1"}));
    // The parent and owner pointers must lead to back and its own pipes, not to some object used
    // while reading.
    EXPECT_EQ(back.Element(0).GetParentDoc(), &back);
    EXPECT_EQ(back.Element(1).Element(0).GiEier(), &back.Element(1));
    EXPECT_TRUE(back.IsDirty());
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"5:0"}));
    ASSERT_EQ(lytter.Antall(kPipeChanged), 1u);
    // Compared as Komponent pointers, since the address of a base part may differ from that of the
    // whole object.
    EXPECT_EQ(lytter.hoert[0].sender, static_cast<Komponent*>(&back));
    // These limits are the largest finite float either way, written as doubles: the message covers
    // the whole range of stations.
    EXPECT_EQ(lytter.hoert[0].fra, -3.4028234663852886e38);
    EXPECT_EQ(lytter.hoert[0].til, 3.4028234663852886e38);
    // The view is destroyed before back, being declared later, so it is detached while both still
    // exist.
    back.DetachView(view);

    // The older form reads and is written anew in the present one.
    Ledninger gammel;
    std::istringstream v1(Data("ldnr-version1-two.psl"));
    gammel.ImporterLDNR(v1);
    EXPECT_EQ(Eksport([&](std::ostream& o) { gammel.EksporterLDNR(o); }),
              "LDNR 2\n2\nLEDN 3\nA\nVannledning\n0\n0\nLEDN 3\nB\nSpillvannsledning\n0\n0\n");
}

TEST_F(FilerTest, ADamagedLdnrFileChangesNothing) {
    const std::string ldnr = Data("eksempel.ldnr");
    Ledninger target;
    NyLedning(target, "Behold", "V", {Roer(0, 1), Roer(5, 2)});
    const std::string before = Psl(target);
    LedningerView view;
    target.AttachView(view);
    Lytter lytter;
    std::vector<std::string> damaged;
    // Cut after every line but the last.
    for (std::size_t at = ldnr.find('\n'); at + 1 < ldnr.size(); at = ldnr.find('\n', at + 1))
        damaged.push_back(ldnr.substr(0, at + 1));
    damaged.push_back(ldnr + "LDNR 2\n0\n");                          // something follows
    damaged.push_back("LEDN 3\nA\nB\n0\n0\n");                         // not a pipes document
    damaged.push_back("LDNR 2\n999999999999\nLEDN 3\nA\nB\n0\n0\n");   // a count beyond the file
    damaged.push_back("LDNR 2\n1\nLEDN 3\nA\nB\n0\n2\nLDNK 2\n1\n0\n0\n0\n0\n0\n0\n\n0\n0\n0\n1\n0\n\n"
                      "LDNK 2\n1\n0\n0\n0\n0\n0\n0\n\n0\n0\n0\n1\n0\n\n");  // one station twice
    // A version above the 2 that the export writes.
    damaged.push_back("LDNR 3\n0\n");
    damaged.push_back("");
    // One target takes all the damaged texts in turn, and its stored form must equal the first one
    // after each of them.
    for (const std::string& text : damaged) {
        std::istringstream in(text);
        EXPECT_THROW(target.ImporterLDNR(in), std::runtime_error) << text.size() << " bytes";
        EXPECT_EQ(Psl(target), before);
    }
    // Checked once after the loop: none of the refused imports may have told a view or a listener
    // about a change.
    EXPECT_TRUE(view.Take().empty());
    EXPECT_TRUE(lytter.hoert.empty());
    target.DetachView(view);

    // Another object than a pipes document is the stream's type error. (A file that
    // begins with a pipe is the oldest form, whose pipes document has no header.)
    std::istringstream feilType("STRR 1\n0\n");
    EXPECT_THROW(target.ImporterLDNR(feilType), Persistent::XType);
    EXPECT_EQ(Psl(target), before);
}

// A manhole, pipe or material name with a control character is refused on its line,
// as the other imports refuse one, and nothing changes; a tab in a name is kept.
TEST_F(FilerTest, AnLdnrNameWithAControlCharacterIsRefusedOnItsLine) {
    const std::string ldnr = Data("eksempel.ldnr");
    const struct {
        const char* what;
        const char* from;
        const char* to;
        int line;
    } cases[] = {
        {"a NUL in a manhole name", "\nK1\n", "\n\\0S2\n", 16},
        {"an escape in a pipe name", "\nHovedledning\n", "\nHoved\x1Bledning\n", 4},
        {"a line feed in a material", "\nPVC\n", "\nP\\nVC\n", 22},
        {"a tab in a manhole name", "\nK1\n", "\nK\\t1\n", 0},
    };
    const fs::path folder = tavo::test::freshDir("ldnr-control");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = ldnr;
        const std::size_t at = text.find(c.from);
        // Stops the test if the data file no longer holds the line; otherwise replace would throw
        // on npos.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        Ledninger target;
        NyLedning(target, "Behold", "V", {Roer(0, 1), Roer(5, 2)});
        const std::string before = Psl(target);
        std::istringstream in(text);
        if (c.line == 0) {
            EXPECT_NO_THROW(target.ImporterLDNR(in));
            // An accepted import has replaced the contents of target, so the comparison with
            // before does not apply.
            continue;
        }
        try {
            target.ImporterLDNR(in);
            ADD_FAILURE() << "imported";
        } catch (const PSL::XControlCharacter& e) {
            // The message is built from a file and the exception, so the damaged text is put on
            // disk first.
            const fs::path file = folder / "ledninger.ldnr";
            tavo::test::writeFile(file, text);
            const std::string said = readerror::InFile(file, e);
            EXPECT_NE(said.find("Linje " + std::to_string(c.line) + " har et kontrolltegn"), std::string::npos) << said;
        }
        EXPECT_EQ(Psl(target), before);
    }
}

// What the import refuses the export refuses before it writes a byte: a text of a
// pipe with a control character, named with its pipe and point; a tab, which the
// import takes, is written. Every text of a pipe goes through the one check.
TEST_F(FilerTest, AnLdnrTextTheImportRefusesIsNotWritten) {
    // Each case spoils one text of a valid pipe. \x1F is code 31 and the second character of the
    // number, hence "tegn nr. 2, kode 31". The literal is split after it because a following 1
    // would be read as part of the hex escape. The pipe name is given with its length, since the
    // NUL would otherwise end it.
    const struct {
        const char* what;
        std::function<void(Ledningsknekk&)> punkt;
        std::function<void(Ledning&)> ledning;
        const char* said;  // empty: written, and read back as written
    } cases[] = {
        {"manhole number", [](Ledningsknekk& k) { k.SettNummer("K\x1F" "1"); }, [](Ledning&) {},
         "Kumnummeret \xABK?1\xBB i punktet ved profilnummer 10.000 i ledningen \xABVL\xBB har et kontrolltegn (tegn "
         "nr. 2, kode 31)"},
        {"material", [](Ledningsknekk& k) { k.SettMateriell("P\nVC"); }, [](Ledning&) {},
         "Materiellet \xABP?VC\xBB i punktet ved profilnummer 10.000 i ledningen \xABVL\xBB"},
        {"pipe name", [](Ledningsknekk&) {}, [](Ledning& l) { l.SettNavn(std::string("V\0L", 3)); },
         "Navnet p\xE5 ledningen \xABV?L\xBB har et kontrolltegn"},
        {"category", [](Ledningsknekk&) {}, [](Ledning& l) { l.SettKategori("Va\x01nn"); },
         "Kategorien \xABVa?nn\xBB i ledningen \xABVL\xBB har et kontrolltegn"},
        {"a tab", [](Ledningsknekk& k) { k.SettNummer("K\t1"); }, [](Ledning&) {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ledninger d;
        // The spoilt point lies at station 10, which the messages name as "profilnummer 10.000".
        Ledningsknekk k = Kum(Roer(10, 100.0), "K1", 1000, 102.5, 99.8);
        c.punkt(k);
        // The pipe-level change comes after NyLedning, working on the pipe already in the
        // document.
        c.ledning(NyLedning(d, "VL", "Vannledning", {Roer(0, 100.5), k}));
        std::ostringstream out;
        if (*c.said == '\0') {
            d.EksporterLDNR(out);
            std::istringstream in(out.str());
            Ledninger lest;
            lest.ImporterLDNR(in);
            EXPECT_EQ(Psl(lest), Psl(d));
            continue;
        }
        try {
            d.EksporterLDNR(out);
            ADD_FAILURE() << "written";
        } catch (const PSL::XWriteRefused& e) {
            EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
        }
        // The good texts ahead of the bad one must not be written either: checking comes before
        // the first byte.
        EXPECT_EQ(out.str(), "");
    }
}

// The import refuses a line longer than a project holds, as soon as it has read that
// much of it: the writer refuses such a text before it writes it, naming its length
// and the longest taken, so that no file of megabytes is written only to be refused.
TEST_F(FilerTest, AnLdnrTextLongerThanTheImportTakesIsRefusedByTheWriter) {
    Ledninger d;
    // One character above the limit, the shortest name that has to be refused.
    NyLedning(d, std::string(PSL::kLongestProjectText + 1, 'A'), "Vannledning", {Roer(0, 100.5)});
    std::ostringstream out;
    try {
        d.EksporterLDNR(out);
        ADD_FAILURE() << "written";
    } catch (const PSL::XTextTooLong& e) {
        EXPECT_EQ(e.Longest(), PSL::kLongestProjectText);
        EXPECT_GT(e.Length(), PSL::kLongestProjectText);
    }
    // Unlike a control character, a text that is too long may be found after the header has gone
    // out; what counts is that the long text itself was not written.
    EXPECT_LT(out.str().size(), PSL::kLongestProjectText);
}

TEST_F(FilerTest, DxfGolden) {
    const std::string dxf = Eksport([&](std::ostream& o) { d.EksporterDXF(o); });
    EXPECT_TRUE(tavo::test::MatchesGoldenFile(dxf, "pipes", "eksempel.dxf"));
    // The file ends right after EOF, with no line break.
    EXPECT_EQ(dxf.substr(dxf.size() - 4), "\nEOF");
    // One layer entry per category, however many pipes share it.
    std::size_t lag = 0;
    for (std::size_t at = dxf.find("\nLAYER\n2\n"); at != std::string::npos; at = dxf.find("\nLAYER\n2\n", at + 1))
        ++lag;
    // Two, though there are three pipes: the first two share Vannledning, and the third counts
    // although it has no points.
    EXPECT_EQ(lag, 2u);
    EXPECT_EQ(dxf.find("$EXTMIN"), std::string::npos);

    // One pipe by itself: its entities only.
    const std::string en = Eksport([&](std::ostream& o) { d.Element(1).EksporterDXF(o); });
    // Starts straight with the entity; the sections around it belong to the export of the whole
    // document.
    EXPECT_EQ(en.rfind("0\nPOLYLINE\n8\nVannledning\n", 0), 0u);
    EXPECT_EQ(Eksport([&](std::ostream& o) { d.Element(2).EksporterDXF(o); }), "");
}

TEST_F(FilerTest, KofGolden) {
    const std::string kof = Eksport([&](std::ostream& o) { d.EksporterKOF(o); });
    EXPECT_TRUE(tavo::test::MatchesGoldenFile(kof, "pipes", "eksempel.kof"));
    EXPECT_EQ(Eksport([&](std::ostream& o) { d.Element(2).EksporterKOF(o); }), "");
}

TEST_F(FilerTest, PipesWithoutPointsGiveEmptyDrawingsButAFullLdnrFile) {
    Ledninger tom;
    NyLedning(tom, "A", "Vannledning");
    // The space makes this an invalid layer name, yet with no points in the whole document the DXF
    // export gives an empty text and no error.
    NyLedning(tom, "B", "ugyldig lag");
    EXPECT_EQ(Eksport([&](std::ostream& o) { tom.EksporterDXF(o); }), "");
    EXPECT_EQ(Eksport([&](std::ostream& o) { tom.EksporterKOF(o); }), "");
    EXPECT_EQ(Eksport([&](std::ostream& o) { tom.EksporterLDNR(o); }),
              "LDNR 2\n2\nLEDN 3\nA\nVannledning\n0\n0\nLEDN 3\nB\nugyldig lag\n0\n0\n");
}

TEST_F(FilerTest, EveryCategoryMustBeALayerNameBeforeAnythingIsWritten) {
    // The pipe with the bad category has no points; it stops the export all the same.
    Ledning& l = NyLedning(d, "Ny ledning", "Spill vann");
    std::ostringstream out;
    try {
        d.EksporterDXF(out);
        ADD_FAILURE() << "no error";
    } catch (const tkl::dxf::Error& e) {
        EXPECT_STREQ(e.what(),
                     "Kategori for ledning Ny ledning er et ugyldig DXF lagnavn (\"Spill vann\").\n"
                     "Omgå dette problemet ved å endre kategori til et gyldig DXF lagnavn.");
    }
    EXPECT_EQ(out.str(), "");

    const std::string forbudt = std::string(" <>/\\\"'`:;.,+*=!?|") + "\xA6^\xAC%@\xA3\x80[]{}&#~";
    // Guards the literal above: a hex escape that swallowed the next character would make it
    // shorter than 32.
    ASSERT_EQ(forbudt.size(), 32u);
    for (char c : forbudt) {
        // Puts the character between A and B, so that it is tested inside a name and not at its
        // edge.
        ReadPsl(l, "LEDN 3\nNy ledning\nA" + std::string(1, c) + "B\n0\n0\n");
        // Goes through unsigned char so that bytes above 127 are reported as, for example, 166 and
        // not as negative numbers.
        EXPECT_THROW(l.GiDXFLagnavn(), tkl::dxf::Error) << static_cast<int>(static_cast<unsigned char>(c));
    }
    // The blank line is an empty category, which is no layer name either.
    ReadPsl(l, "LEDN 3\nNy ledning\n\n0\n0\n");
    EXPECT_THROW(l.GiDXFLagnavn(), tkl::dxf::Error);
    // Letters, digits, underscore, hyphen and the Latin-1 æøå are all accepted.
    l.SettKategori("Gass_1-\xE6\xF8\xE5");
    EXPECT_EQ(l.GiDXFLagnavn(), "Gass_1-\xE6\xF8\xE5");
    EXPECT_NO_THROW(d.EksporterDXF(out));
}

TEST_F(FilerTest, AFailedWriteIsAnErrorNeverASuccess) {
    FullDisk full;
    std::ostream out(&full);
    const std::vector<std::pair<const char*, std::function<void()>>> eksporter{
        {"ldnr", [&] { d.EksporterLDNR(out); }},
        {"dxf", [&] { d.EksporterDXF(out); }},
        {"kof", [&] { d.EksporterKOF(out); }},
        {"pipe dxf", [&] { d.Element(0).EksporterDXF(out); }},
        {"pipe kof", [&] { d.Element(0).EksporterKOF(out); }},
    };
    for (const auto& [navn, eksport] : eksporter) {
        // The export before has left the stream in a failed state. Without clearing it the next
        // one would start on a broken stream, and its own failed write would not be tested.
        out.clear();
        EXPECT_EQ(Feil(eksport), "Skrivefeil") << navn;
    }
}

TEST_F(FilerTest, ManholesAndLinesFollowTheAlignment) {
    auto h = RettOgBue();
    d.SettHorisontalkurvatur(h.get());
    Ledninger bue;
    bue.SettHorisontalkurvatur(h.get());
    // Offsets on both sides of the alignment, 4 and -3. The diameter of 800 mm becomes the radius
    // 0.400, and the circle lies at the manhole's top, 101.
    NyLedning(bue, "Bue", "Vannledning", {Kum(Roer(150, 99, 4), "B1", 800, 101, 98.5), Roer(200, 98.5, -3)});
    const std::string dxf = Eksport([&](std::ostream& o) { bue.EksporterDXF(o); });
    // The expected positions come from HaandPunkt in the test support, not from the alignment that
    // the export uses.
    const Point c = HaandPunkt(150, 4);
    const Point e = HaandPunkt(200, -3);
    const auto tall = [](double v) {
        char b[64];
        std::snprintf(b, sizeof b, "%.3f", v);
        return std::string(b);
    };
    EXPECT_NE(dxf.find("VERTEX\n8\nVannledning\n10\n" + tall(c.x) + "\n20\n" + tall(c.y) + "\n30\n99.000\n"),
              std::string::npos);
    EXPECT_NE(dxf.find("VERTEX\n8\nVannledning\n10\n" + tall(e.x) + "\n20\n" + tall(e.y) + "\n30\n98.500\n"),
              std::string::npos);
    EXPECT_NE(dxf.find("CIRCLE\n8\nVannledning\n10\n" + tall(c.x) + "\n20\n" + tall(c.y) + "\n30\n101.000\n40\n0.400\n"),
              std::string::npos);
    const std::string kof = Eksport([&](std::ostream& o) { bue.EksporterKOF(o); });
    // KOF puts north (y) before east (x), with east right-aligned in 11 columns; the padding is
    // worked out from the length of the number.
    EXPECT_NE(kof.find(tall(c.y) + " " + std::string(11 - tall(c.x).size(), ' ') + tall(c.x)), std::string::npos) << kof;
    // d belongs to the fixture and outlives the local h, so the pointer is taken back before h is
    // destroyed.
    d.SettHorisontalkurvatur(nullptr);
}

TEST_F(FilerTest, EzdxfReadsTheSameEntities) {
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed";
    const fs::path fil = Skriv("eksempel.dxf", Eksport([&](std::ostream& o) { d.EksporterDXF(o); }));
    const std::string script = (tavo::test::dataDir() / "pipes" / "read_pipe_dxf.py").string();
    const std::string output = Capture("/usr/bin/python3 '" + script + "' '" + fil.string() + "' 2>&1");
    // Without an alignment x is the offset and y the station: the break at station 40 with offset
    // 2 reads 2.000 40.000, once for each of its heights. Entities are expected in pipe order, and
    // for each pipe its lines come before its manholes.
    const auto lines = Words(output);
    // ezdxf adds the layers "0" and "Defpoints" of its own.
    std::vector<std::vector<std::string>> expected{
        {"LAYER", "Vannledning"},
        {"LAYER", "Overvannsledning"},
        {"LAYER", "0"},
        {"LAYER", "Defpoints"},
        {"POLYLINE", "Vannledning", "0.000", "0.000", "100.000", "2.000", "40.000", "99.700", "2.000", "40.000",
         "99.600", "2.000", "80.000", "99.200"},
        {"POLYLINE", "Vannledning", "0.000", "100.000", "99.000", "0.000", "150.250", "98.500"},
        {"CIRCLE", "Vannledning", "0.000", "0.000", "102.500", "0.500"},
        {"TEXT", "Vannledning", "K1", "0.000", "0.000", "102.500"},
        {"CIRCLE", "Vannledning", "0.000", "100.000", "101.000", "0.600"},
        {"POLYLINE", "Vannledning", "5.000", "10.000", "99.900", "8.125", "20.500", "99.500"},
        {"CIRCLE", "Vannledning", "8.125", "20.500", "101.200", "0.300"},
        {"TEXT", "Vannledning", "S2", "8.125", "20.500", "101.200"},
    };
    EXPECT_EQ(lines, expected) << output;
}

TEST_F(FilerTest, OgrinfoReadsTheSameEntities) {
    if (!fs::exists("/usr/bin/ogrinfo")) GTEST_SKIP() << "gdal-bin (ogrinfo) is not installed";
    const fs::path fil = Skriv("eksempel-gdal.dxf", Eksport([&](std::ostream& o) { d.EksporterDXF(o); }));
    const std::string output = Capture("/usr/bin/ogrinfo -ro -al -q '" + fil.string() + "' 2>&1");
    // Every feature: its layer, its geometry kind and its coordinates.
    struct Trekk {
        std::string lag;
        std::string type;
        std::vector<double> tall;
        std::string tekst;
    };
    std::vector<Trekk> trekk;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        line = line.substr(first);
        // A line beginning with OGRFeature opens a new feature, and the lines after it fill that
        // one in.
        if (line.rfind("OGRFeature", 0) == 0) trekk.emplace_back();
        // Whatever is printed before the first feature has nothing to belong to; this also keeps
        // back() off an empty vector.
        if (trekk.empty()) continue;
        if (line.rfind("Layer (String) = ", 0) == 0) trekk.back().lag = line.substr(17);
        if (line.rfind("Text (String) = ", 0) == 0) trekk.back().tekst = line.substr(16);
        const auto open = line.find('(');
        // Attributes read "Name (Type) = value", so a parenthesis without " = " marks the
        // geometry. The OGRFeature heading passes too, but it yields no numbers, and the type it
        // sets is overwritten by the geometry line that follows.
        if (open != std::string::npos && line.find(" = ") == std::string::npos) {
            // Cuts at the first blank or parenthesis, so that "LINESTRING Z (0 0 100" gives
            // LINESTRING.
            trekk.back().type = line.substr(0, line.find_first_of(" ("));
            std::string tall = line.substr(open);
            for (char& c : tall)
                if (c == '(' || c == ')' || c == ',') c = ' ';
            std::istringstream t(tall);
            double v = 0;
            while (t >> v) trekk.back().tall.push_back(v);
        }
    }
    // Two lines, a circle, a text and a circle from the main pipe, then a line, a circle and a
    // text from the branch.
    ASSERT_EQ(trekk.size(), 8u) << output;
    const auto sjekk = [&](std::size_t i, const char* type, std::vector<double> tall) {
        SCOPED_TRACE("feature " + std::to_string(i));
        EXPECT_EQ(trekk[i].lag, "Vannledning");
        EXPECT_EQ(trekk[i].type, type);
        ASSERT_EQ(trekk[i].tall.size(), tall.size()) << output;
        for (std::size_t k = 0; k < tall.size(); ++k) EXPECT_NEAR(trekk[i].tall[k], tall[k], 1e-9);
    };
    // Features 2, 4 and 6 are the circles. They are included in the count above, but their
    // coordinates are not compared.
    sjekk(0, "LINESTRING", {0, 0, 100, 2, 40, 99.7, 2, 40, 99.6, 2, 80, 99.2});
    sjekk(1, "LINESTRING", {0, 100, 99, 0, 150.25, 98.5});
    sjekk(3, "POINT", {0, 0, 102.5});
    EXPECT_EQ(trekk[3].tekst, "K1");
    sjekk(5, "LINESTRING", {5, 10, 99.9, 8.125, 20.5, 99.5});
    sjekk(7, "POINT", {8.125, 20.5, 101.2});
    EXPECT_EQ(trekk[7].tekst, "S2");
}

TEST_F(FilerTest, OurKofReaderReadsTheExportBack) {
    const std::string kof = Eksport([&](std::ostream& o) { d.EksporterKOF(o); });
    std::istringstream in(kof);
    std::string line;
    struct Lest {
        std::string kode;
        double nord;
        double oest;
        double hoeyde;
    };
    std::vector<std::vector<Lest>> linjer;
    std::vector<std::string> navn;
    int kommentarer = 0;
    // True between program 91, which opens a line, and 99, which closes it. Lines may not nest,
    // and coordinates may only come in between.
    bool aapen = false;
    while (std::getline(in, line)) {
        ASSERT_GE(line.size(), 4u);
        std::istringstream post(line);
        // The record code stands in columns 1 and 2, after a leading blank, and decides which
        // reader class has to accept the line.
        const int kode = std::stoi(line.substr(1, 2));
        if (kode == 0) {
            tkl::kof::Comment c;
            // The reader class only has to accept the record; the values compared later are cut
            // from the fixed columns of the text.
            ASSERT_NO_THROW(c.Read(post)) << line;
            EXPECT_EQ(line.substr(4, 9), "Ledninger");
            ++kommentarer;
        } else if (kode == 9) {
            tkl::kof::Program p;
            ASSERT_NO_THROW(p.Read(post)) << line;
            const int program = std::stoi(line.substr(4, 2));
            if (program == 91) {
                EXPECT_FALSE(aapen);
                aapen = true;
                linjer.emplace_back();
                std::string n = line.substr(18);
                // Trims the blanks that pad the field. For a field of blanks only, npos + 1 is 0
                // and the name becomes empty.
                n = n.substr(0, n.find_last_not_of(' ') + 1);
                navn.push_back(n);
            } else {
                EXPECT_EQ(program, 99);
                EXPECT_TRUE(aapen);
                aapen = false;
            }
        } else {
            ASSERT_EQ(kode, 5) << line;
            tkl::kof::Coordinate c;
            ASSERT_NO_THROW(c.Read(post)) << line;
            ASSERT_TRUE(aapen);
            // The code field is 8 characters wide, which is why Vannledning comes back as
            // Vannledn.
            std::string k = line.substr(15, 8);
            k = k.substr(0, k.find_last_not_of(' ') + 1);
            linjer.back().push_back(
                {k, std::stod(line.substr(24, 12)), std::stod(line.substr(37, 11)), std::stod(line.substr(49, 8))});
        }
    }
    EXPECT_EQ(kommentarer, 1);
    EXPECT_FALSE(aapen);
    // The gap in the main pipe gives two lines of it.
    EXPECT_EQ(navn, (std::vector<std::string>{"Hovedledning", "Hovedledning", "Stikkledning \xE6\xF8\xE5"}));
    ASSERT_EQ(linjer.size(), 3u);
    // Compared with the polylines of the pipe itself, so the file must agree with the model and
    // not just be readable.
    const std::vector<Polylinje> hoved = d.Element(0).GiPolylinjer();
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(linjer[i].size(), hoved[i].size());
        for (std::size_t v = 0; v < hoved[i].size(); ++v) {
            EXPECT_EQ(linjer[i][v].kode, "Vannledn");
            // The file has three decimals, so a value may be off by half of the last one, 0.0005.
            // North is y and east is x.
            EXPECT_NEAR(linjer[i][v].nord, hoved[i][v].y, 0.0005);
            EXPECT_NEAR(linjer[i][v].oest, hoved[i][v].x, 0.0005);
            EXPECT_NEAR(linjer[i][v].hoeyde, hoved[i][v].z, 0.0005);
        }
    }
    EXPECT_EQ(linjer[2].size(), 2u);
}

}  // namespace
