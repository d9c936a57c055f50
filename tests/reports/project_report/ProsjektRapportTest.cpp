// The project report of the shipped sample project (about 1 km of road, eleven
// cross-sections, a pipe and a culvert): whole reports of all eleven sections in the
// three formats against golden files, with a fixed clock and generator; the rules of
// the section writers on a recording document; and what the report commands share
// (file names, the date text, the style folder, writing a file whole or not at all).

#include "core/report/RecordingDoc.h"
#include "reports/writers/PlainTextDoc.h"
#include "project/document/Parsell.h"
#include "reports/project_report/ProsjektRapport.h"
#include "reports/project_report/Rapportstiler.h"
#include "tests/reports/support/Orakler.h"
#include "tests/project/support/Eksempel.h"
#include "toolkit/busy/Busy.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

using namespace rapporttest;
namespace fs = std::filesystem;

namespace {

// Makes reports from a freshly opened project and checks them as whole golden files, as exact
// pieces of text or as recorded table cells. The fixture offers two ways in: one runs the full
// generator into a string, the other sends a single section to a recording document that the
// fixture owns. Later tests use no fixture and work on fresh folders: they cover file names,
// formats, writing, date text and the style folder. The default locale is shared by the whole
// process, so tests that change it depend on its being put back.
const char kGenerator[] = "Tavo Oxa 4.12.0";
// The moment of every report here, so the head is the same at every run.
const QDateTime kTid(QDate(2026, 12, 13), QTime(1, 2, 3));

// Every test opens its own project, so a test may clear its name, narrow its range or delete its
// alignment without disturbing the next one.
class ProsjektRapport : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
        parsell = std::make_unique<Parsell>();
        // The sample project's road data, without the drawings of the printing subsystem.
        ASSERT_TRUE(parsell->Open(projecttest::EksempelUtenTegninger()))
            << parsell->GiFeilmelding();
        // A fixed path, so the head is the same on every machine.
        parsell->SetDocPath("/prosjekter/eksempelveg.psl");
    }
    void TearDown() override {
        // The default locale belongs to the process, so it goes back to C here also after a test
        // that switched it to English.
        QLocale::setDefault(QLocale::c());
        tkl::busy::ResetForTests();
    }

    // The selection is a bit mask with one bit for each section: 1 << del picks section del, so 1
    // picks section 0, and the tests that look only at the head pass 0.
    std::string Rapport(int format, int utvalg = Rapport::kAlleDeler, const fs::path& stil = {}) {
        std::ostringstream ut;
        GenererRapport(ut, *parsell, kGenerator, utvalg, format, stil, kTid);
        return ut.str();
    }

    // The recorded tables of one section.
    Report::RecordingDoc& Seksjon(int del) {
        // Each call replaces the recording document, so tables and log lines taken from an earlier
        // call are gone after the next one. Finish with one section before asking for another, or
        // copy what is needed.
        doc = std::make_unique<Report::RecordingDoc>();
        parsell->GenererRapportdel(del, *doc);
        return *doc;
    }

    std::unique_ptr<Parsell> parsell;
    std::unique_ptr<Report::RecordingDoc> doc;
};

TEST_F(ProsjektRapport, HeleRapportenITreFormater) {
    const fs::path stil = fs::path(TAVO_SOURCE_DIR) / "reports" / "rapportstiler" / "Tavo Oxa Rapport - standard.css";
    // Only the HTML report is given the style sheet; the other two formats run with an empty path.
    const std::string html = Rapport(Rapport::Html, Rapport::kAlleDeler, stil);
    const std::string rtf = Rapport(Rapport::Rtf);
    const std::string txt = Rapport(Rapport::Text);
    EXPECT_TRUE(Golden("eksempelveg.html", html));
    EXPECT_TRUE(Golden("eksempelveg.rtf", rtf));
    EXPECT_TRUE(Golden("eksempelveg.txt", txt));

    // The blank line after the name is part of the search, so a name followed by more text on its
    // line does not count.
    for (int i = 0; i < Rapport::kAntallDeler; ++i)
        EXPECT_NE(txt.find(Rapport::GiInnholdsnavn(i) + "\n\n"), std::string::npos) << i;
    // Searching backwards from position 0 can match only at the very start, so this is a test of
    // how the report begins. The text is in ISO-8859-1, where \xf8 is one byte, the letter ø. The
    // fixed moment 01:02:03 is shown as 01:02, without seconds.
    EXPECT_EQ(txt.rfind("Rapport for Eksempelveg\n\nGenerator:          Tavo Oxa 4.12.0\n"
                        "Dato:               s\xf8ndag 13. desember 2026 01:02\nParsellfil:         /prosjekter/eksempelveg.psl\n\n",
                        0),
              0u);
    EXPECT_NE(html.find("<style type=\"text/css\">\n/* Tavo Oxa Rapport - standard"), std::string::npos);

    // The checks with outside tools run only where the tool is found; the golden files above are
    // compared on every machine.
    if (HarXmllint()) {
        EXPECT_TRUE(GyldigXhtml(html, "eksempelveg.html"));
    }
    if (HarUnrtf()) {
        EXPECT_TRUE(BalanserteKlammer(rtf));
        const std::string tekst = UnrtfTekst(rtf, "eksempelveg.rtf");
        for (const char* ventet : {"Rapport for Eksempelveg", "Kommunen", "Storgata 1, 0150 Oslo", "Oppsummerte mengder",
                                   "Teoretiske mengder", "Veg, overbygning, masse", "Beregningstrekning"})
            EXPECT_NE(tekst.find(ventet), std::string::npos) << ventet;
    }
}

// The head of a report written on a machine with an English locale, of a project
// that has no file yet: the date is Norwegian, "Parsellfil:" gives the title, and
// the HTML declares the encoding its bytes are in.
TEST_F(ProsjektRapport, HodetErNorskOgNavngirUlagretProsjekt) {
    // Replaces the Norwegian default that SetUp chose, so a head that followed the machine's
    // locale would come out in English and fail.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    parsell->SetDocPath({});
    const std::string txt = Rapport(Rapport::Text, 0);
    EXPECT_EQ(txt.rfind("Rapport for Eksempelveg\n\nGenerator:          Tavo Oxa 4.12.0\n"
                        "Dato:               s\xf8ndag 13. desember 2026 01:02\n"
                        "Parsellfil:         Eksempelveg\n\n", 0),
              0u) << txt.substr(0, 300);
    const std::string html = Rapport(Rapport::Html, Rapport::kAlleDeler);
    EXPECT_EQ(html.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!DOCTYPE html", 0), 0u);
    EXPECT_NE(html.find("<td>s\xf8ndag 13. desember 2026 01:02</td>"), std::string::npos);
    // The per mille sign has no code in ISO-8859-1 and must be written as a reference. The numeric
    // one, 8240, is understood by any XML reader, while the named one needs a definition from the
    // DTD.
    EXPECT_EQ(html.find("&permil;"), std::string::npos);
    EXPECT_NE(html.find("(&#8240;)"), std::string::npos);
    if (HarXmllint()) {
        EXPECT_TRUE(GyldigXhtml(html, "uten-fil.html"));
    }
}

// A path that does not exist is no error, unlike the sheets refused in the next two tests: the
// report is still made, with nothing inside its style element.
TEST_F(ProsjektRapport, StilarkSomManglerGirTomStil) {
    const std::string html = Rapport(Rapport::Html, 1, "/finnes/ikke/Borte.css");
    EXPECT_NE(html.find("<style type=\"text/css\">\n</style>"), std::string::npos);
}

// A style sheet far larger than any real one (a file of another kind given the
// name, a runaway generator) is refused before it is read, with a message that names
// it: the report is not made. One of the largest size allowed still goes in whole.
TEST_F(ProsjektRapport, StilarkSomErForStortAvvises) {
    const fs::path ark = tavo::test::freshDir("stort-stilark") / "Stor stil.css";
    tavo::test::writeFile(ark, "h1 { color: navy; }\n");
    struct Tilfelle {
        std::uintmax_t storrelse;
        bool avvist;
    };
    // The sizes are 64 MB, one byte above the limit and exactly the limit, so a limit that is off
    // by one byte either way fails a row.
    for (const Tilfelle t : {Tilfelle{64u << 20, true}, Tilfelle{(1u << 20) + 1, true}, Tilfelle{1u << 20, false}}) {
        SCOPED_TRACE(t.storrelse);
        fs::resize_file(ark, t.storrelse);  // sparse: quick to make, zeros to read
        if (t.avvist) {
            // The exception is caught by hand because its text is compared. If nothing is thrown,
            // the line after the call records the failure.
            try {
                Rapport(Rapport::Html, 1, ark);
                ADD_FAILURE() << "the report was made";
            } catch (const std::runtime_error& e) {
                // The size in the message is rounded up to whole megabytes. For 1048577 bytes,
                // adding 1048575 gives 2097152, and the shift by 20 makes that 2, so a file one
                // byte too large is never reported as 1 MB against a limit of 1 MB.
                EXPECT_EQ(std::string(e.what()), "Filen \"" + ark.string() + "\" er for stor (" +
                                                     std::to_string((t.storrelse + (1u << 20) - 1) >> 20) +
                                                     " MB): en fil av denne typen er aldri over 1 MB. Filen er ikke lest.");
            }
        } else {
            const std::string html = Rapport(Rapport::Html, 1, ark);
            EXPECT_NE(html.find("h1 { color: navy; }"), std::string::npos);
        }
    }
}

// A style sheet that is no file to read (a FIFO, which would block the read, a
// device, which never ends, a folder) is refused with a message that names it: no
// report is made of it, as of one far too large. Nothing waits on the FIFO.
TEST_F(ProsjektRapport, StilarkSomIkkeErEnFilAvvises) {
    const fs::path mappe = tavo::test::freshDir("stilark-ingen-fil");
    const fs::path fifo = mappe / "Kanal.css";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path enhet = mappe / "Enhet.css";
    // A link is used because making a device node takes special rights. The message must name the
    // link's own path, the one the caller gave, and not its target.
    fs::create_symlink("/dev/zero", enhet);
    const fs::path undermappe = mappe / "Mappe.css";
    fs::create_directory(undermappe);
    const std::string ingenFil = " er ikke en vanlig fil (men for eksempel en enhet eller en kanal) og leses ikke.";
    // The FIFO and the device share one wording; the folder has its own.
    const struct {
        fs::path ark;
        std::string melding;
    } tilfeller[] = {
        {fifo, "\"" + fifo.string() + "\"" + ingenFil},
        {enhet, "\"" + enhet.string() + "\"" + ingenFil},
        {undermappe, "\"" + undermappe.string() + "\" er en mappe, ikke en fil."},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.ark.string());
        try {
            Rapport(Rapport::Html, 1, t.ark);
            ADD_FAILURE() << "the report was made";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), t.melding);
        }
    }
}

// With an empty project name the title falls back to the file name without its folders:
// /prosjekter/eksempelveg.psl becomes eksempelveg.psl.
TEST_F(ProsjektRapport, TomtProsjektnavnGirDokumentetsTittel) {
    AdmInfo info = parsell->GiAdmInfo();
    info.ProsjektNavn.clear();
    parsell->SettAdmInfo(info);
    EXPECT_EQ(Rapport(Rapport::Text, 0).rfind("Rapport for eksempelveg.psl\n\n", 0), 0u);
}

TEST_F(ProsjektRapport, AdmInfoUtelaterBlankeRaderOgTrimmer) {
    // This is a copy, so the changes reach the project only when it is handed back with
    // SettAdmInfo.
    AdmInfo info = parsell->GiAdmInfo();
    info.ProsjektNummer = "  \t ";
    info.Saksbehandler = "  Kari  ";
    info.Oppdragsgiver.Navn = "   ";
    info.Kommentar = "";
    parsell->SettAdmInfo(info);
    auto& d = Seksjon(0);
    // A name of blanks only counts as empty and takes the client's whole block with it, heading
    // included, as the log below confirms.
    ASSERT_EQ(d.Lister().size(), 2u) << "the client has a blank name";
    const auto& rader = d.Lister()[0].rader;
    // The number made of spaces and a tab leaves no row behind, and the name with blanks around it
    // is kept but trimmed.
    ASSERT_EQ(rader.size(), 3u);
    EXPECT_EQ(rader[1], (std::pair<std::string, std::string>{"Prosjektansvarlig:", "Prosjektleder"}));
    EXPECT_EQ(rader[2], (std::pair<std::string, std::string>{"Saksbehandler:", "Kari"}));
    const auto& logg = d.Logg();
    // The log holds one line for each recorded call, with the heading level and its text, so a
    // heading is looked up as a whole line.
    EXPECT_NE(std::find(logg.begin(), logg.end(), "Overskrift 3: Konsulent"), logg.end());
    EXPECT_EQ(std::find(logg.begin(), logg.end(), "Overskrift 3: Oppdragsgiver"), logg.end());
    EXPECT_EQ(std::find(logg.begin(), logg.end(), "Overskrift 3: Merknader"), logg.end());
}

TEST_F(ProsjektRapport, UtenforBeregningstrekningenBareILengdeprofilet) {
    // The range starts at 150, between two sections. Row 0 is therefore outside it, and row 8,
    // station 160 at 20 m spacing, is inside.
    parsell->GiNormalprofil()->SettUtstrekning(150.0, 720.0);
    const auto& lengde = Seksjon(2).Tabeller().at(0);
    // The longitudinal profile keeps a row for every section, also those outside the range; only
    // the cells that depend on the range turn into a dash.
    EXPECT_EQ(lengde.rader.size(), parsell->GiProfilinndeling()->GiAntall());
    // Kilom., H.kurv. and V.kurv. need the range; the coordinates do not.
    EXPECT_EQ(lengde.Celle(0, 2), "-");
    EXPECT_NE(lengde.Celle(0, 3), "-");
    EXPECT_EQ(lengde.Celle(0, 12), "-");
    EXPECT_NE(lengde.Celle(8, 2), "-") << "station 160";

    const auto& konstruksjon = Seksjon(6).Tabeller().at(0);
    // Being a set, it counts a station once even if several rows carry it. Separator rows have a
    // class of their own and are passed over.
    std::set<std::string> stasjoner;
    for (const auto& r : konstruksjon.rader)
        if (r.klasse.empty()) stasjoner.insert(r.celler.at(0).tekst);
    // The sections every 20 m from 160 to 720 (with the curve point 400), one
    // separator between two.
    std::set<std::string> innenfor;
    // Both ends count: 160 is the first section after 150, and 720 lies exactly on the end of the
    // range.
    for (int s = 160; s <= 720; s += 20) innenfor.insert(std::to_string(s) + ".00");
    EXPECT_EQ(stasjoner, innenfor);
    ASSERT_FALSE(konstruksjon.rader.empty());
    EXPECT_TRUE(konstruksjon.rader.back().klasse.empty()) << "no separator after the last cross-section";
    int skiller = 0;
    for (const auto& r : konstruksjon.rader) skiller += r.klasse == "delerad";
    // From 160 to 720 in steps of 20 there are 29 stations, which makes 28 separators.
    EXPECT_EQ(skiller, static_cast<int>(innenfor.size()) - 1);
}

TEST_F(ProsjektRapport, KlotoideGirStrekIKoordinatene) {
    Horisontalkurvatur& h = *parsell->GiHorisontalkurvatur();
    // Makes sure the sample has no clothoid, so the dashes below can only come from the emptied
    // alignment.
    ASSERT_FALSE(h.HarKlotoide());
    // Without a horizontal alignment nothing has coordinates either.
    while (h.GiAntall() > 0) h.Slett(0);
    // All rows are still there without an alignment; only the two coordinate columns are checked
    // for the dash.
    const auto& lengde = Seksjon(2).Tabeller().at(0);
    for (std::size_t r = 0; r < lengde.rader.size(); ++r) {
        EXPECT_EQ(lengde.Celle(r, 3), "-");
        EXPECT_EQ(lengde.Celle(r, 4), "-");
    }
}

TEST_F(ProsjektRapport, RelativPlanumHarFortegn) {
    // The same section is written twice, as plain text here and as recorded cells below, so that
    // each signed value can be looked for in the text.
    std::ostringstream ut;
    {
        // The inner block ends the document before the text is read and the stream's flags are
        // checked, so whatever its destructor does is included.
        Report::TPlainTextDoc d(ut);
        parsell->GenererLengdeprofilRapport(d);
    }
    const auto& lengde = Seksjon(2).Tabeller().at(0);
    int positive = 0;
    for (std::size_t r = 0; r < lengde.rader.size(); ++r) {
        const auto& c = lengde.rader[r].celler.at(8);
        // Only cells above zero are held to the plus sign; dashes, zero and negative values are
        // passed over.
        if (c.erTall && c.verdi > 0) {
            ++positive;
            EXPECT_EQ(c.tekst.rfind("+", 0), 0u) << c.tekst;
            // The space on each side makes it a whole cell: +1.2 would not be found inside +1.25.
            EXPECT_NE(ut.str().find(" " + c.tekst + " "), std::string::npos) << c.tekst;
        }
    }
    // Without this the test would pass on a sample with no positive value, having checked nothing.
    EXPECT_GT(positive, 0) << "the sample road lies above its terrain somewhere";
    // A flag left on would put a plus sign on every positive number written to the stream
    // afterwards.
    EXPECT_FALSE(ut.flags() & std::ios_base::showpos) << "the flag is set back";
}

TEST_F(ProsjektRapport, MengderOppsummertOgDetaljert) {
    auto& sum = Seksjon(9);
    // Two tables come first, then two for the road and two for each pavement the project has. The
    // flags are added as 0 or 1, so no pavement gives 4 tables, one gives 6 and two give 8.
    ASSERT_EQ(sum.Tabeller().size(), 2u + 2u * (parsell->GiNormalprofil()->HarFortau(0) + parsell->GiNormalprofil()->HarFortau(1) + 1));
    for (const auto& t : sum.Tabeller()) {
        ASSERT_EQ(t.rader.size(), 1u);
        EXPECT_EQ(t.Celle(0, 0), "Total");
        EXPECT_EQ(t.kolonner.at(0).overskriftId, 0);
        EXPECT_EQ(t.kolonner.at(0).justering, Report::kVenstre);
    }
    const auto& logg = sum.Logg();
    EXPECT_NE(std::find(logg.begin(), logg.end(), "Tekst: Korreksjonsfaktorer: Fylling = 1.10, Jord = 1.00, Fjell = 1.40."),
              logg.end());

    // This call destroys the document behind sum and logg, so neither may be used from here on.
    auto& detaljer = Seksjon(10);
    const auto& balanse = detaljer.Tabeller().at(1);
    // One row for each section, and the total as the last row.
    ASSERT_EQ(balanse.rader.size(), parsell->GiProfilinndeling()->GiAntall() + 1);
    double sumBalanse = 0.0;
    // Stops before the total row. Column 5 holds the section's own balance and column 6 the
    // running sum: 10, -4 and 3 in column 5 give 10, 6 and 9 in column 6, and 9 in the total row.
    // Rows without a number add nothing. The tolerance for the total grows with the sum, and the 1
    // in it keeps it above zero when the sum is near zero.
    for (std::size_t r = 0; r + 1 < balanse.rader.size(); ++r) {
        if (!balanse.rader[r].celler.at(5).erTall) continue;
        sumBalanse += balanse.rader[r].celler.at(5).verdi;
        EXPECT_NEAR(balanse.rader[r].celler.at(6).verdi, sumBalanse, 1e-6) << r;
    }
    // The sum of the cross-sections is the project's total.
    EXPECT_NEAR(balanse.rader.back().celler.at(5).verdi, sumBalanse, 1e-6 * (1 + std::abs(sumBalanse)));
    // On the total row both columns must hold the same figure, since the running sum has then
    // taken in every section.
    EXPECT_NEAR(balanse.rader.back().celler.at(6).verdi, balanse.rader.back().celler.at(5).verdi, 1e-9);
}

TEST_F(ProsjektRapport, FortauStyrerOverbygningstabellene) {
    Normalprofil& n = *parsell->GiNormalprofil();
    const auto overskrifter = [this] {
        std::vector<std::string> ut;
        // Heading lines in the log start with 14 characters of level and punctuation, which are
        // cut off so that only the title is left.
        for (const auto& l : Seksjon(9).Logg())
            if (l.rfind("Overskrift 3: ", 0) == 0 && l.find("overbygning") != std::string::npos) ut.push_back(l.substr(14));
        return ut;
    };
    const auto med = overskrifter();
    std::vector<std::string> ventet = {"Veg, overbygning, masse", "Veg, overbygning, areal"};
    // The expected list follows the project's own pavement settings, so the test holds whichever
    // sides the sample has.
    if (n.HarFortau(0)) {
        ventet.push_back("Fortau, venstre, overbygning, masse");
        ventet.push_back("Fortau, venstre, overbygning, areal");
    }
    if (n.HarFortau(1)) {
        ventet.push_back("Fortau, h\xf8yre, overbygning, masse");
        ventet.push_back("Fortau, h\xf8yre, overbygning, areal");
    }
    // The order counts too: road, left, right, and mass before area within each.
    EXPECT_EQ(med, ventet);
}

TEST_F(ProsjektRapport, UtenTverrprofilerBareOverskriften) {
    Parsell tom;
    // Opened without a path, the project has no cross-sections to report.
    ASSERT_TRUE(tom.Open());
    for (int del : {1, 2, 6, 9, 10}) {
        Report::RecordingDoc d;
        tom.GenererRapportdel(del, d);
        // An empty log means the section writer itself put out no heading, text or table, and that
        // the lack of sections is not treated as an error.
        EXPECT_TRUE(d.Logg().empty()) << del;
    }
}

// Cancels at the first progress it hears.
class Avbryter : public tkl::busy::Observer {
public:
    void Started() override {}
    void MessageChanged(std::string) override {}
    // Throwing from inside the callback sends the cancellation up through the section writer that
    // reported the progress.
    void ProgressChanged(int) override { throw tkl::busy::Cancellation(); }
    void Finished() override {}
};

TEST_F(ProsjektRapport, AvbrytingEnderRapporten) {
    for (int del : {1, 2, 6, 9}) {
        // Declared before the busy section, so it is destroyed after it and still exists while the
        // section ends.
        Avbryter avbryter;
        tkl::busy::Section hele(100, 100);
        std::ostringstream ut;
        // The mask holds a single section, so each writer in the list is cancelled on its own. The
        // cancellation must reach the caller and not be swallowed along the way.
        EXPECT_THROW(GenererRapport(ut, *parsell, kGenerator, 1 << del, Rapport::Html, {}, kTid), tkl::busy::Cancellation)
            << del;
    }
}

// --- what the report commands share -----------------------------------------------------------

TEST(Rapportfiler, NyttNavnHverGangMedFiltypen) {
    std::set<fs::path> navn;
    for (int i = 0; i < 5; ++i) {
        const fs::path p = GenererRapportFilnavn("Tavo Oxa", ".html");
        // The name comes with its file already made, which is why the loop has to remove it.
        EXPECT_TRUE(fs::exists(p));
        EXPECT_EQ(p.extension(), ".html");
        EXPECT_EQ(p.filename().string().rfind("Tav", 0), 0u);
        navn.insert(p);
        // Each file is gone before the next name is asked for, so the five names must differ
        // without the help of the earlier files still being there.
        fs::remove(p);
    }
    EXPECT_EQ(navn.size(), 5u);
}

TEST(Rapportfiler, FormatEtterFiltypen) {
    // The file type is read without regard to case, and an unknown or missing one gives plain
    // text: a.doc and a both end there.
    const struct {
        const char* fil;
        Rapport::Format format;
    } tilfeller[] = {{"a.HTML", Rapport::Html}, {"a.xhtml", Rapport::Html}, {"a.htm", Rapport::Html},
                     {"a.Rtf", Rapport::Rtf},   {"a.doc", Rapport::Text},   {"a", Rapport::Text},
                     {"a.txt", Rapport::Text}};
    for (const auto& t : tilfeller) EXPECT_EQ(Rapport::FormatForFil(t.fil), t.format) << t.fil;
    EXPECT_EQ(Rapport::Filtype(Rapport::Html), ".html");
    EXPECT_EQ(Rapport::Filtype(Rapport::Rtf), ".rtf");
    EXPECT_EQ(Rapport::Filtype(0), ".txt");
}

TEST(Rapportfiler, HelEllerIngenFil) {
    const fs::path mappe = tavo::test::freshDir("rapportfiler");
    const fs::path fil = mappe / "rapport.txt";
    tavo::test::writeFile(fil, "gammel");

    // A writer's error: no partial file, the old one kept, nothing left beside it.
    EXPECT_THROW(SkrivRapportfil(fil,
                                 [](std::ostream& ut) {
                                     // Something is written before the error, so a writer working
                                     // directly on the target would have destroyed the old text.
                                     ut << "halv";
                                     throw std::runtime_error("Parsell::GenererKonstruksjonRapport: Error");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(tavo::test::readFile(fil), "gammel");
    // Exactly one entry, the old report, so no temporary file is left either.
    EXPECT_EQ(std::distance(fs::directory_iterator(mappe), fs::directory_iterator()), 1);

    SkrivRapportfil(fil, [](std::ostream& ut) { ut << "ny"; });
    EXPECT_EQ(tavo::test::readFile(fil), "ny");

    // A folder that is not there: nothing is made.
    EXPECT_THROW(SkrivRapportfil(mappe / "borte" / "r.txt", [](std::ostream& ut) { ut << "x"; }), std::exception);
    EXPECT_FALSE(fs::exists(mappe / "borte"));

    // A folder that cannot be written.
    if (::geteuid() != 0) {
        // The folder can still be listed but takes no new entries. Root is left out because
        // permission bits do not stop it.
        fs::permissions(mappe, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_THROW(SkrivRapportfil(mappe / "annen.txt", [](std::ostream& ut) { ut << "x"; }), std::exception);
        // Only the folder's rights were changed, yet replacing the existing report must fail as
        // well and leave its text as it was.
        EXPECT_THROW(SkrivRapportfil(fil, [](std::ostream& ut) { ut << "x"; }), std::exception);
        // Write access is given back so that the folder can be emptied or removed later.
        fs::permissions(mappe, fs::perms::owner_all);
        EXPECT_FALSE(fs::exists(mappe / "annen.txt"));
        EXPECT_EQ(tavo::test::readFile(fil), "ny");
    }
}

TEST(Rapportfiler, DatoteksteniLokaletOgNorskUansettMaskinen) {
    const QDateTime tid(QDate(2026, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(GiDatoTekst(DATE_LONGDATE, tid, QLocale(QLocale::NorwegianBokmal, QLocale::Norway)),
              "torsdag 5. mars 2026 14:07");
    EXPECT_EQ(GiDatoTekst(DATE_SHORTDATE, tid, QLocale(QLocale::NorwegianBokmal, QLocale::Norway)), "05.03.2026 14:07");
    // A locale passed in is followed fully, including its twelve-hour clock: 14:07 becomes 2:07
    // PM.
    EXPECT_EQ(GiDatoTekst(DATE_LONGDATE, tid, QLocale(QLocale::English, QLocale::UnitedStates)),
              "Thursday, March 5, 2026 2:07 PM");
    // Without a locale argument the text must stay Norwegian under all three defaults.
    for (const QLocale& maskin : {QLocale(QLocale::NorwegianBokmal, QLocale::Norway),
                                  QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
        QLocale::setDefault(maskin);
        EXPECT_EQ(GiDatoTekst(DATE_LONGDATE, tid), "torsdag 5. mars 2026 14:07") << maskin.name().toStdString();
    }
    // There is no fixture here to put the default back, so the test does it itself.
    QLocale::setDefault(QLocale::c());
}

TEST(Rapportstiler, MappenSaasEnGangMedStandardarket) {
    const fs::path bruker = tavo::test::freshDir("brukerdata");
    const fs::path mappe = Rapport::RapportstilMappe(bruker);
    const fs::path ark = mappe / "Tavo Oxa Rapport - standard.css";
    ASSERT_TRUE(fs::exists(ark));
    EXPECT_EQ(tavo::test::readFile(ark), Rapport::StandardStilark());
    // The built-in sheet must match the file in the source tree byte for byte, so a change to one
    // has to be carried over to the other.
    EXPECT_EQ(Rapport::StandardStilark(),
              tavo::test::readFile(fs::path(TAVO_SOURCE_DIR) / "reports" / "rapportstiler" / ark.filename()));
    fs::remove(ark);
    // The second call finds the folder and leaves it alone. It is the folder, not the sheet in it,
    // that tells whether the standard sheet has been laid out.
    EXPECT_EQ(Rapport::RapportstilMappe(bruker), mappe);
    EXPECT_FALSE(fs::exists(ark)) << "a sheet the user removed stays removed";
}

TEST(Rapportstiler, StilnavnMedStiAvvises) {
    // Refused are the empty name, either kind of slash, and two dots in a row anywhere, even
    // inside x..y. A single dot, as in min.stil, is allowed.
    for (const char* navn : {"", "../ut", "a/b", "a\\b", "..", "x..y"}) EXPECT_FALSE(Rapport::GyldigStilnavn(navn)) << navn;
    for (const char* navn : {"standard", "Tavo Oxa Rapport - standard", "min.stil"})
        EXPECT_TRUE(Rapport::GyldigStilnavn(navn)) << navn;
}

}  // namespace
