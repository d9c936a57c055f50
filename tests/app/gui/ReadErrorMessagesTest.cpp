// What a user reads when a file cannot be read: every reader of the program, from
// its menu item, on damaged inputs (cut short, garbage, the wrong kind of file,
// numbers that are no numbers, a FIFO, a link to /dev/zero, a file far too large).
// Each message names the file, says what is wrong in Norwegian and what stays as it
// was; none lets an internal text through (class and method names, the C++
// library's stream texts, the PSL reader's "position", English words).

#include "app/gui/TavoImport.h"
#include "core/numformat/TallFormat.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "project/export/gui/AlternativerDlg.h"
#include "typical_section/model/Normalprofil.h"
#include "tests/app/gui/TavoFixture.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/filedialog/ImportExportDialog.h"

#include <QPushButton>

#include <zlib.h>

#include <algorithm>
#include <functional>
#include <cctype>
#include <set>
#include <sstream>
#include <string_view>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

enum class Leser { Prosjekt, Kart, Horisontal, Vertikal, Normalprofil, Ledninger, Tverrprofiler, Lagdefinisjoner };

// Stand-ins for inputs that are no regular files.
const std::string kKanal = "<FIFO>";
const std::string kNull = "<-> /dev/zero";

struct Tilfelle {
    const char* hva;
    Leser leser;
    const char* navn;     // the file's name (no English word in it: the path is in the message)
    std::string innhold;  // kKanal, kNull, or the bytes; gzip-packed when `pakket`
    const char* grunn;    // a part of the reason the message must give
    bool pakket = false;
};

std::string Data(const std::string& navn) { return tavo::test::readFile(tavo::test::dataDir() / navn); }

std::string Prosjekt() { return Data("project/eksempel412.psl"); }

// The first number after `merke` made unreadable.
std::string UtenTall(std::string tekst, const std::string& merke) {
    std::size_t i = tekst.find(merke);
    i = tekst.find_first_of("0123456789", i + merke.size());
    tekst[i] = 'x';
    return tekst;
}

// The first decimal number on a line of its own replaced by `tall`.
std::string MedTall(std::string tekst, const std::string& tall) {
    for (std::size_t i = tekst.find('\n'); i != std::string::npos; i = tekst.find('\n', i + 1)) {
        const std::size_t slutt = tekst.find('\n', i + 1);
        if (slutt == std::string::npos) break;
        const std::string linje = tekst.substr(i + 1, slutt - i - 1);
        if (linje.find('.') != std::string::npos && linje.find_first_not_of("-0123456789.") == std::string::npos) {
            tekst.replace(i + 1, linje.size(), tall);
            return tekst;
        }
    }
    ADD_FAILURE() << "no decimal number";
    return tekst;
}

const char* kDxfKart =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\n2001\n10\n0.0\n20\n0.0\n30\n10.0\n11\n10.0\n21\n0.0\n31\n12.0\n"
    "0\nENDSEC\n0\nEOF\n";

std::string SosiHode() {
    return ".HODE\n..TEGNSETT ISO8859-1\n..TRANSPAR\n...KOORDSYS 22\n...ORIGO-N\xD8 0 0\n...ENHET 0.01\n"
           "..SOSI-VERSJON 4.0\n..SOSI-NIV\xC5 2\n";
}

const char* kTit =
    "10      0.000      0.000      0.000      0.000      0.000\n"
    "10    100.000      0.000      0.000      0.000      0.000\n";

// The words of a text in lower case (letters a-z only, so that Norwegian words
// with æ, ø, å are cut where those letters stand and match no English word).
std::set<std::string> Ord(const std::string& tekst) {
    std::set<std::string> ord;
    std::string ett;
    for (char c : tekst + " ") {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x80 && std::isalpha(u)) {
            ett += static_cast<char>(std::tolower(u));
        } else if (!ett.empty()) {
            ord.insert(ett);
            ett.clear();
        }
    }
    return ord;
}

// Text in UTF-16 behind its byte-order mark, as an editor of another system saves a
// settings file.
std::string Utf16(std::u16string_view tekst, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t u : tekst) {
        const char hoey = static_cast<char>(u >> 8), lav = static_cast<char>(u & 0xFF);
        bytes += bigEndian ? std::string{hoey, lav} : std::string{lav, hoey};
    }
    return bytes;
}

const std::set<std::string> kEngelsk = {"failed", "error",   "input",    "unknown",     "invalid",   "file",
                                        "stream", "exception", "position", "implemented", "corrupt",   "expected",
                                        "unexpected", "read",  "cannot",   "not",         "the",       "of",
                                        "iostream", "basic", "ios", "clear", "unsupported", "occured"};

class ReadErrorMessagesTest : public ImportFixture {
protected:

    fs::path Lag(const Tilfelle& t) {
        const fs::path fil = mappe_ / t.navn;
        fs::remove(fil);
        if (t.innhold == kKanal) {
            EXPECT_EQ(::mkfifo(fil.c_str(), 0600), 0);
        } else if (t.innhold == kNull) {
            fs::create_symlink("/dev/zero", fil);
        } else if (t.pakket) {
            gzFile gz = gzopen(fil.c_str(), "wb");
            gzwrite(gz, t.innhold.data(), static_cast<unsigned>(t.innhold.size()));
            gzclose(gz);
        } else {
            tavo::test::writeFile(fil, t.innhold);
        }
        return fil;
    }


    // Runs the reader on the file as a user does; what stays as it was.
    std::string Les(Leser leser, const fs::path& fil) {
        switch (leser) {
            case Leser::Prosjekt:
                app_->AapneFil(fil);
                return "Parsellen som er åpen, er ikke endret.";
            case Leser::Kart:
                Velg(fil);
                FilImport("&Kart...");
                return "Kartet er ikke endret.";
            case Leser::Horisontal:
                Velg(fil);
                FilImport("&Horisontalkurvatur...");
                return "Horisontalkurvaturen er ikke endret.";
            case Leser::Vertikal:
                Velg(fil);
                FilImport("&Vertikalkurvatur...");
                return "Vertikalkurvaturen er ikke endret.";
            case Leser::Normalprofil:
                Velg(fil);
                FilImport("&Normalprofil...");
                return "Normalprofilet er ikke endret.";
            case Leser::Ledninger:
                Velg(fil);
                FilImport("&Ledninger...");
                return "Ledningene er ikke endret.";
            case Leser::Tverrprofiler:
                Velg(fil);
                FilImport("&Tverrprofiler...");
                return "Tverrprofilene er ikke endret.";
            case Leser::Lagdefinisjoner: {
                AlternativerDlg dlg(Frame());
                dlg.Create();
                Velg(fil);
                static_cast<QPushButton*>(tkl::owl::GetDlgItem(&dlg, AlternativerDlg::kImport))->click();
                dlg.reject();
                return "Lagnavnene i dialogen er ikke endret.";
            }
        }
        return {};
    }

    platform::ScriptedMessageBoxes bokser;
    JaTilImportSomErstatter ja{bokser};
};

TEST_F(ReadErrorMessagesTest, EveryReaderSaysWhichFileWhatIsWrongAndWhatStays) {
    const std::string psl = Prosjekt();
    std::string nyere = psl;
    nyere.replace(0, 8, "TAVO 413");
    std::string ukjent = psl;
    ukjent.replace(ukjent.find("KFAK 1"), 6, "XQXQ 1");
    const std::string gz = Data("project/eksempel412-gzip.psl");
    const std::string stor(33u << 20, ' ');
    std::ostringstream npdUt;
    app_->GiParsell()->GiNormalprofil()->Eksporter(npdUt);
    const std::string npd = npdUt.str();

    const Tilfelle tilfeller[] = {
        // The project, plain and gzip.
        {"cut short", Leser::Prosjekt, "kort.psl", psl.substr(0, 3000), "slutter for tidlig, på linje"},
        {"a letter for a number", Leser::Prosjekt, "tall.psl", UtenTall(psl, "KFAK 1"),
         "har verdien \xABx.2\xBB, som ikke kan leses: her skal det st\xE5 et tall."},
        {"no project at all", Leser::Prosjekt, "tekst.psl", "Hei\nverden\n", "ikke en Tavo-parsell"},
        {"a map under a project's name", Leser::Prosjekt, "kart.psl", kDxfKart, "ikke en Tavo-parsell"},
        {"another kind of object first", Leser::Prosjekt, "vkrv.psl", "VKRV 3\n0\n", "ikke en Tavo-parsell"},
        {"a newer version", Leser::Prosjekt, "v413.psl", nyere, "nyere versjon"},
        {"a part no version knows", Leser::Prosjekt, "del.psl", ukjent, "XQXQ"},
        {"fewer than four bytes", Leser::Prosjekt, "tre.psl", "TAV", "Kan ikke lese parsellfilen"},
        {"packed and cut short", Leser::Prosjekt, "pakket.psl", gz.substr(0, gz.size() / 2), "skadet eller ufullstendig"},
        {"packed and cut to 500 bytes", Leser::Prosjekt, "pakket500.psl", gz.substr(0, 500), "skadet eller ufullstendig"},
        {"packed text cut short", Leser::Prosjekt, "pakket-kort.psl", psl.substr(0, 3000), "slutter for tidlig, på linje",
         true},
        {"packed garbage", Leser::Prosjekt, "pakket-tull.psl", "TULL 1\nverden\n", "ikke en Tavo-parsell", true},
        {"a FIFO", Leser::Prosjekt, "kanal.psl", kKanal, "ikke en vanlig fil"},
        {"a link to /dev/zero", Leser::Prosjekt, "null.psl", kNull, "ikke en vanlig fil"},
        // The map.
        // The lines out of step: a word where a group code belongs, refused with its line
        // (read the C library's way, "LINE" was code 0 and the file was misread).
        {"map: a word for a group code", Leser::Kart, "tall.dxf",
         std::string(kDxfKart).substr(0, 90) + "\n0\nLINE\n8\n2001\n10\nx\n",
         "Gruppekoden er ikke et heltall: \"LINE\" p\xE5 linje 25."},
        {"map: cut inside an element", Leser::Kart, "kort.dxf", std::string(kDxfKart).substr(0, 60),
         "filen slutter midt i det"},
        {"map: no drawing", Leser::Kart, "tekst.dxf", "Hei verden\n", "Ukjent filformat"},
        {"map: SOSI with a letter for a number", Leser::Kart, "tall.sos",
         SosiHode() + ".LINJE 2:\n..LTEMA 7001\n..N\xD8H\n1 2 x\n.SLUTT\n", "Feil i filen"},
        {"map: SOSI arc that cannot be", Leser::Kart, "bue.sos",
         SosiHode() + ".BUE 1:\n..LTEMA 5001\n..RADIUS 5\n..N\xD8\n0 0\n0 1100\n.SLUTT\n", "korde"},
        {"map: a FIFO", Leser::Kart, "kanal.sos", kKanal, "ikke en vanlig fil"},
        // The horizontal alignment.
        // The text formats name the line refused as the file writes it.
        {"10-tabell: a letter in a field", Leser::Horisontal, "tall.tit", UtenTall(kTit, "\n10 "),
         "Lesefeil p\xE5 linje 2 (\xAB" "10    x00.000      0.000      0.000      0.000      0.000\xBB)."},
        {"10-tabell: cut after line A", Leser::Horisontal, "kort.tit", std::string(kTit).substr(0, 58),
         "Lesefeil p\xE5 linje 2 (filen har bare 1 linje)."},
        {"DXF centre line: no drawing", Leser::Horisontal, "tekst.dxf", "Hei verden\n", "Ukjent filformat"},
        // Numbers no centre line can hold are named with their entity and group code.
        {"DXF centre line: a line to 1e308", Leser::Horisontal, "stor.dxf",
         "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n-1e308\n20\n0\n11\n1e308\n21\n0\n0\nENDSEC\n0\nEOF\n",
         "LINE har tallet -1e+308 med gruppekode 10"},
        {"DXF centre line: an arc angle of -1e308", Leser::Horisontal, "vinkel.dxf",
         "0\nSECTION\n2\nENTITIES\n0\nARC\n8\n0\n10\n0\n20\n0\n40\n50\n50\n-1e308\n51\n90\n0\nENDSEC\n0\nEOF\n",
         "ARC har tallet -1e+308 med gruppekode 50"},
        {"DXF centre line: a group code 1e308", Leser::Horisontal, "kode.dxf",
         "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n0\n1e308\nLINE\n8\n0\n10\n10\n"
         "20\n0\n11\n20\n21\n0\n0\nENDSEC\n0\nEOF\n",
         "Gruppekoden er ikke et heltall: \"1e308\" p\xE5 linje 17."},
        {"centre line: a link to /dev/zero", Leser::Horisontal, "null.sos", kNull, "ikke en vanlig fil"},
        {"centre line far too large", Leser::Horisontal, "stor.sos", stor, "er for stor"},
        // The vertical alignment.
        {"NYLP: garbage", Leser::Vertikal, "tekst.nyl", "Hei verden\n",
         "Formatfeil p\xE5 linje 1 (\xABHei verden\xBB)."},
        {"NYLP: nothing in it", Leser::Vertikal, "tom.nyl", "", "Formatfeil: filen er tom."},
        {"NYLP: a VPI of two numbers", Leser::Vertikal, "to.nyl", "a\nb\nc\nd\n0 10 250\n0 100 0\n120 102\n250 99 0\n",
         "Formatfeil p\xE5 linje 7 (\xAB" "120 102\xBB)."},
        // The station line names the first and the last VPI: one that differs is named.
        {"NYLP: another last station", Leser::Vertikal, "slutt.nyl", "a\nb\nc\nd\n0 10 300\n0 100 0\n120 102 0\n250 99 0\n",
         "Formatfeil p\xE5 linje 5 (\xAB" "0 10 300\xBB): linjen gir 300.000 som siste profilnummer, men det siste "
         "vinkelpunktet (linje 8) st\xE5r i 250.000."},
        {"NYLP: another first station", Leser::Vertikal, "start.nyl", "a\nb\nc\nd\n5 10 250\n0 100 0\n120 102 0\n250 99 0\n",
         "Formatfeil p\xE5 linje 5 (\xAB" "5 10 250\xBB): linjen gir 5.000 som f\xF8rste profilnummer, men det f\xF8rste "
         "vinkelpunktet (linje 6) st\xE5r i 0.000."},
        {"VIPS: cut short", Leser::Vertikal, "kort.inv", "0 0 999999\n100 10 0\n",
         "Lesefeil p\xE5 linje 2 (\xAB" "100 10 0\xBB)."},
        {"VIPS .ind: a VPI of two numbers", Leser::Vertikal, "kort.ind",
         "VIPS\n  LINJPL  \nHOEYDER\n0 100 999999\n120.5 102.41\n400 101.5 999999\nSLUTT\n",
         "Lesefeil p\xE5 linje 5 (\xAB" "120.5 102.41\xBB)."},
        {"VIPS: a FIFO", Leser::Vertikal, "kanal.inv", kKanal, "ikke en vanlig fil"},
        // The typical section, the pipes, the cross-section data.
        {"typical section: cut short", Leser::Normalprofil, "kort.npd", npd.substr(0, npd.size() / 2),
         "slutter for tidlig, på linje"},
        // A drawing is named as what it is by the imports that read no drawing: a DXF
        // that an export of the pipes or the cross-sections wrote, say.
        {"typical section: a map", Leser::Normalprofil, "kart.npd", kDxfKart, "Filen er en DXF-fil"},
        {"pipes: a DXF", Leser::Ledninger, "ledninger.dxf", kDxfKart, "Filen er en DXF-fil"},
        {"vertical alignment: a SOSI file", Leser::Vertikal, "kart.nyl", SosiHode() + ".SLUTT\n",
         "Filen er en SOSI-fil"},
        {"cross-section data: a DXF", Leser::Tverrprofiler, "tverrprofiler.dxf", kDxfKart, "Filen er en DXF-fil"},
        {"typical section: a value of 1e+308", Leser::Normalprofil, "stor.npd", MedTall(npd, "1e+308"),
         "har verdien 1e+308, som ikke er et tall"},
        // The count of pipes named: the rest of the file cannot hold them.
        {"pipes: cut short", Leser::Ledninger, "kort.ldnr", "LDNR 2\n9\n",
         "Linje 2 har verdien \xAB" "9\xBB, som ikke kan leses: resten av filen har ikke plass til s\xE5 mange."},
        {"pipes: another object", Leser::Ledninger, "vkrv.ldnr", "VKRV 3\n0\n", "skadet eller av en annen type"},
        {"pipes: a link to /dev/zero", Leser::Ledninger, "null.ldnr", kNull, "ikke en vanlig fil"},
        {"cross-section data: garbage", Leser::Tverrprofiler, "tekst.prv", "Hei verden\n", ""},
        {"cross-section data: a FIFO", Leser::Tverrprofiler, "kanal.prv", kKanal, "ikke en vanlig fil"},
        // Layer definitions.
        {"layer definitions: a name of 16 MB", Leser::Lagdefinisjoner, "lang.lagdef",
         "[Eksport av geometri]\nKjoerefeltLag=" + std::string(16u << 20, 'K') + "\n", "er for stor"},
        {"layer definitions: a name longer than DXF takes", Leser::Lagdefinisjoner, "navn.lagdef",
         "[Eksport av geometri]\nKjoerefeltLag=" + std::string(300, 'K') + "\n", "300 tegn"},
        {"layer definitions: a FIFO", Leser::Lagdefinisjoner, "kanal.lagdef", kKanal, "ikke en vanlig fil"},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        const fs::path fil = Lag(t);
        bokser.Clear();
        const std::string uendret = Les(t.leser, fil);
        ASSERT_EQ(bokser.Shown().size(), 1u);
        const std::string& tekst = bokser.Shown()[0].text;
        EXPECT_NE(tekst.find(platform::fromUtf8(fil.string())), std::string::npos) << tekst;
        EXPECT_NE(tekst.find(t.grunn), std::string::npos) << tekst;
        EXPECT_NE(tekst.find(uendret), std::string::npos) << tekst;
        for (const char* intern : {"::", "basic_ios", "Input failed"})
            EXPECT_EQ(tekst.find(intern), std::string::npos) << tekst;
        // The path is the test's own; the words are the message's.
        std::string uten = tekst;
        for (std::size_t i; (i = uten.find(platform::fromUtf8(fil.string()))) != std::string::npos;)
            uten.erase(i, fil.string().size());
        for (const std::string& ord : Ord(uten)) EXPECT_EQ(kEngelsk.count(ord), 0u) << ord << " in\n" << tekst;
    }
    // None of it reached the project.
    EXPECT_TRUE(app_->GiParsell()->GetDocPath().empty());
    EXPECT_FALSE(app_->GiParsell()->IsDirty());
}

// A settings file that cannot be read (a FIFO, a link to /dev/zero, a link to
// itself, a folder, far larger than any real one) does not stop the start: the
// program starts on the defaults and says why in Norwegian. A link that loops made
// the reader's check of the file throw out of the start.
TEST_F(ReadErrorMessagesTest, SettingsThatCannotBeReadAreNamedAtTheStart) {
    app_.reset();
    const std::string kLoekke = "<-> seg selv";
    const std::string kMappe = "<mappe>";
    struct Ulesbar {
        std::string innhold;
        const char* grunn;
    };
    const Ulesbar tilfeller[] = {
        {kKanal, "ikke en vanlig fil"},
        {kNull, "ikke en vanlig fil"},
        {kLoekke, "for mange symbolske lenker"},
        {kMappe, "er en mappe"},
        {"[Alternativer]\nHoeydeFormat=8 3\n;" + std::string(8u << 20, 'x') + "\n", "er for stor"},
        // UTF-8 with a letter the settings' character set lacks (the Sami \xC8 of
        // "\xC8\xE1hcesuolu" in UTF-8): refused, naming its line, never read as other text.
        {"[Alternativer]\nHoeydeFormat=8 3\nTekstbehandler=/home/\xC4\x8C\xC3\xA1hcesuolu/skriv\n",
         "linje 3 har et tegn som ikke finnes"},
        // The same in UTF-16: refused in words, never read as nothing.
        {Utf16(u"[Alternativer]\r\nHoeydeFormat=8 3\r\nTekstbehandler=/home/\u010C\u00E1hcesuolu/skriv\r\n", false),
         "Den er i UTF-16, og linje 3 har et tegn som ikke finnes"},
    };
    for (const Ulesbar& t : tilfeller) {
        SCOPED_TRACE(t.innhold.substr(0, 20));
        fs::remove_all(ini_);
        if (t.innhold == kKanal) ASSERT_EQ(::mkfifo(ini_.c_str(), 0600), 0);
        else if (t.innhold == kNull) fs::create_symlink("/dev/zero", ini_);
        else if (t.innhold == kLoekke) fs::create_symlink(ini_.filename(), ini_);
        else if (t.innhold == kMappe) fs::create_directory(ini_);
        else tavo::test::writeFile(ini_, t.innhold);
        bokser.Clear();
        ASSERT_NO_THROW(Start());
        app_->EtterOppstart();
        ASSERT_GE(bokser.Shown().size(), 1u);
        const std::string& tekst = bokser.Shown()[0].text;
        EXPECT_EQ(tekst.rfind("Innstillingene leses ikke. ", 0), 0u) << tekst;
        EXPECT_NE(tekst.find(platform::fromUtf8(ini_.string())), std::string::npos) << tekst;
        EXPECT_NE(tekst.find(t.grunn), std::string::npos) << tekst;
        EXPECT_NE(tekst.find("standardinnstillingene"), std::string::npos) << tekst;
        std::string uten = tekst;
        for (std::size_t i; (i = uten.find(platform::fromUtf8(ini_.string()))) != std::string::npos;)
            uten.erase(i, ini_.string().size());
        for (const std::string& ord : Ord(uten)) EXPECT_EQ(kEngelsk.count(ord), 0u) << ord << " in\n" << tekst;
        // The standard values, not what the file might hold.
        EXPECT_EQ(*HentTallFormat(Hoeyde), DefaultTallFormat(Hoeyde));
        EXPECT_TRUE(app_->GiInnstillinger().GiBakgrunnsberegning());
        ASSERT_NE(app_->GiParsell(), nullptr);
        app_.reset();
    }
    fs::remove_all(ini_);
}

// A value of the settings file outside its kind's range is said once at the start,
// naming the key, and its default is taken: never 0 nor a part of the number. A
// height format of "8 2147483648" gave heights without decimals, and a typed
// height of 108.45 was kept as 108.
TEST_F(ReadErrorMessagesTest, SettingsOutsideTheirRangeAreSaidOnceAndTakeTheirDefault) {
    app_.reset();
    struct Verdi {
        const char* seksjon;
        const char* linje;  // key=value as the file holds it
        std::function<bool(Tavo&)> standard;  // whether the program holds the default
    };
    const auto hoeyde = [](Tavo&) { return *HentTallFormat(Hoeyde) == TallFormat{8, 2}; };
    const Verdi tilfeller[] = {
        {"Alternativer", "HoeydeFormat=8 2147483648", hoeyde},
        {"Alternativer", "HoeydeFormat=8 -1", hoeyde},
        {"Alternativer", "HoeydeFormat=8 5", hoeyde},
        {"Alternativer", "HoeydeFormat=8", hoeyde},
        {"Alternativer", "HoeydeFormat=99999999999 2", hoeyde},
        {"Alternativer", "HoeydeFormat=8 2x", hoeyde},
        {"Alternativer", "StigningFormat=8 4.5", [](Tavo&) { return *HentTallFormat(Stigning) == TallFormat{8, 4}; }},
        {"Alternativer", "Bakgrunnsberegning=2147483648", [](Tavo& a) { return a.GiInnstillinger().GiBakgrunnsberegning(); }},
        {"Alternativer", "Backup=ja", [](Tavo& a) { return a.GiInnstillinger().GiBackup(); }},
        {"Alternativer", "EnterMode=4", [](Tavo& a) { return a.GiInnstillinger().GiEnterMode() == 0; }},
        {"Alternativer", "EnterMode=-1", [](Tavo& a) { return a.GiInnstillinger().GiEnterMode() == 0; }},
        {"Alternativer", "MapMode=0", [](Tavo& a) { return a.GiInnstillinger().GiMapMode() == 2; }},
        {"Alternativer", "SosiVersjon=9.9", [](Tavo& a) { return a.GiInnstillinger().GiSosiVersjon() == "4.1"; }},
        {"Alternativer", "Splash=7", [](Tavo& a) { return a.GiInnstillinger().GiSplash() == 1; }},
        {"Rapport", "Format=3", [](Tavo& a) { return a.GiInnstillinger().GiRapportFormat() == 2; }},
        {"Forhaandsvisning", "Tegning=2147483647", [](Tavo& a) { return a.GiInnstillinger().GiTegning() == 0; }},
        {"Programvindu", "Left=4294967356",
         [](Tavo& a) { return a.GiInnstillinger().LesProgramvindu(Innstillinger::StandardProgramvindu()).left == 60; }},
        {"Programvindu", "CaptionState=2", [](Tavo& a) { return a.GiInnstillinger().LesCaptionState() == 1; }},
        {"Versjon", "Major=-5", [](Tavo& a) { return !a.GiInnstillinger().ProgrammetErNyere(); }},
    };
    for (const Verdi& t : tilfeller) {
        SCOPED_TRACE(t.linje);
        // One section of a name: a second one of the same name is not read.
        const std::string seksjon = std::string(t.seksjon) == "Alternativer" ? "" : "[" + std::string(t.seksjon) + "]\n";
        tavo::test::writeFile(ini_, "[Alternativer]\nAutoAdmInfo=0\n" + seksjon + t.linje + "\n");
        bokser.Clear();
        // The start runs its step after the start, as the program's event loop does.
        ASSERT_NO_THROW(Start());
        // Said once: one box names the value.
        std::vector<std::string> sagt;
        for (const auto& b : bokser.Shown())
            if (b.text.find(t.linje) != std::string::npos) sagt.push_back(b.text);
        ASSERT_EQ(sagt.size(), 1u);
        const std::string& tekst = sagt[0];
        EXPECT_EQ(tekst.rfind("Innstillingsfilen \"" + platform::fromUtf8(ini_.string()) + "\" har verdier", 0), 0u)
            << tekst;
        EXPECT_NE(tekst.find(std::string("[") + t.seksjon + "] " + t.linje + " ("), std::string::npos) << tekst;
        EXPECT_NE(tekst.find("standardverdien"), std::string::npos) << tekst;
        EXPECT_TRUE(t.standard(*app_));
        app_.reset();
    }
    // The values the program writes itself are taken without a word.
    tavo::test::writeFile(ini_, "[Alternativer]\nAutoAdmInfo=0\nHoeydeFormat=8 3\nEnterMode=3\nSosiVersjon=4.0\n"
                                "[Programvindu]\nLeft=-20\n");
    bokser.Clear();
    Start();
    for (const auto& b : bokser.Shown()) EXPECT_EQ(b.text.find("Innstillingsfilen"), std::string::npos) << b.text;
    EXPECT_EQ(*HentTallFormat(Hoeyde), (TallFormat{8, 3}));
    EXPECT_EQ(app_->GiInnstillinger().GiEnterMode(), 3);
    EXPECT_EQ(app_->GiInnstillinger().GiSosiVersjon(), "4.0");
}

// A settings file in UTF-16 (either byte order, behind its mark), as an editor of
// another system saves it: read at the start as the text it holds, without a word,
// and written at the next change (Fil/Åpne adds the project to the recent files)
// as Windows-1252 throughout, never in two encodings. It was read as nothing, the
// defaults were used, and the next write added Windows-1252 lines to the UTF-16 text.
TEST_F(ReadErrorMessagesTest, SettingsInUtf16AreReadAsTextAndWrittenInOneEncoding) {
    app_.reset();
    const fs::path prosjekt = mappe_ / "\xC3\xB8st.psl";
    tavo::test::writeFile(prosjekt, Prosjekt());
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        tavo::test::writeFile(
            ini_, Utf16(u"[Alternativer]\r\nAutoAdmInfo=0\r\nHoeydeFormat=8 3\r\nSosiVersjon=4.0\r\n", bigEndian));
        bokser.Clear();
        ASSERT_NO_THROW(Start());
        app_->EtterOppstart();
        for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
        EXPECT_EQ(*HentTallFormat(Hoeyde), (TallFormat{8, 3}));
        EXPECT_EQ(app_->GiInnstillinger().GiSosiVersjon(), "4.0");

        Velg(prosjekt);
        ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "\xC5&pne"));
        Vent();
        for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
        ASSERT_NE(app_->GiParsell(), nullptr);
        ASSERT_EQ(app_->GiParsell()->GetDocPath(), prosjekt);
        const std::string skrevet = tavo::test::readFile(ini_);
        EXPECT_EQ(skrevet.find('\0'), std::string::npos) << "UTF-16 left in the file";
        EXPECT_EQ(skrevet.rfind("[Alternativer]\r\nAutoAdmInfo=0\r\nHoeydeFormat=8 3\r\nSosiVersjon=4.0\r\n", 0), 0u)
            << skrevet;
        // The project's name as the file keeps a path: Windows-1252 text.
        EXPECT_NE(skrevet.find(platform::profilePathText(prosjekt)), std::string::npos) << skrevet;
        EXPECT_NE(skrevet.find("\xF8st.psl"), std::string::npos) << skrevet;
        app_.reset();
    }
}

}  // namespace
