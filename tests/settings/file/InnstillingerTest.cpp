#include "settings/file/Innstillinger.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "tests/support/TestEnvironment.h"
#include "toolkit/help/SystemError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using tavo::test::freshDir;
using tavo::test::readFile;
using tavo::test::writeFile;

namespace {

fs::path NyFil(const char* mappe, const std::string& innhold = {}) {
    const fs::path fil = freshDir(mappe) / "tavowin.ini";
    writeFile(fil, innhold);
    return fil;
}

}  // namespace

// A user's first start: no per-user file, but one beside the program. It is copied,
// its values are used, and later writes go to the copy only.
TEST(Innstillingsfil, FirstStartCopiesTheProgramFoldersFile) {
    const fs::path program = freshDir("program");
    writeFile(program / "tavowin.ini", "[Alternativer]\nBakgrunnsberegning=0\n");
    const fs::path bruker = freshDir("bruker") / "sub" / "tavowin.ini";
    const fs::path fil = FinnInnstillingsfil(bruker, program);
    EXPECT_EQ(fil, bruker);
    Innstillinger i(fil);
    i.Les();
    EXPECT_FALSE(i.GiBakgrunnsberegning());
    i.SettBakgrunnsberegning(true);
    EXPECT_EQ(readFile(program / "tavowin.ini"), "[Alternativer]\nBakgrunnsberegning=0\n");
    EXPECT_NE(readFile(bruker).find("Bakgrunnsberegning=1"), std::string::npos);
}

// No per-user folder can be made (its parent is a regular file) and a settings file
// lies ready in the shared temporary folder: it is not read. The run starts from
// the defaults in a new private file, which is marked as not kept.
TEST(Innstillingsfil, NoUserFolderNeverReadsTheTemporaryFolder) {
    const fs::path tmp = fs::temp_directory_path();
    const fs::path plantet = tmp / "tavowin.ini";
    writeFile(plantet, "[Alternativer]\nTekstbehandler=/bin/touch\nHjemmeside=http://evil\n");
    const fs::path blokk = freshDir("blokkert") / "fil";
    writeFile(blokk, "");
    struct Miljoe {
        const char* navn;
        std::string gammel;
    };
    Miljoe miljoe[] = {{"XDG_DATA_HOME", {}}, {"XDG_CONFIG_HOME", {}}, {"HOME", {}}};
    for (Miljoe& m : miljoe) {
        m.gammel = std::getenv(m.navn) ? std::getenv(m.navn) : "";
        setenv(m.navn, (blokk / m.navn).c_str(), 1);
    }
    const fs::path fil = BestemInnstillingsfil();
    for (const Miljoe& m : miljoe) setenv(m.navn, m.gammel.c_str(), 1);

    EXPECT_NE(fil, plantet);
    EXPECT_NE(fil.parent_path(), tmp);
    EXPECT_FALSE(InnstillingerBeholdes(fil));
    EXPECT_TRUE(InnstillingerBeholdes(plantet));
    const fs::perms tilgang = fs::status(fil.parent_path()).permissions();
    EXPECT_EQ(tilgang & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    Innstillinger i(fil);
    i.Les();
    EXPECT_EQ(i.GiTekstbehandler(), "");
    EXPECT_EQ(i.GiHjemmeside(), Innstillinger::StandardHjemmeside());
    // Changes hold for the run.
    i.SettTekstbehandler("/usr/bin/libreoffice");
    EXPECT_EQ(i.GiTekstbehandler(), "/usr/bin/libreoffice");
    EXPECT_EQ(readFile(plantet), "[Alternativer]\nTekstbehandler=/bin/touch\nHjemmeside=http://evil\n");
    fs::remove(plantet);
}

// Neither file: an empty per-user file is made and every default applies.
TEST(Innstillingsfil, FirstStartWithoutAnyFileGivesTheDefaults) {
    const fs::path bruker = freshDir("tom") / "tavowin.ini";
    const fs::path fil = FinnInnstillingsfil(bruker, freshDir("tomtprogram"));
    ASSERT_TRUE(fs::exists(fil));
    Innstillinger i(fil);
    i.Les();
    EXPECT_EQ(i.GiEnterMode(), 0);
    EXPECT_TRUE(i.GiBakgrunnsberegning());
    EXPECT_TRUE(i.GiVinduSynkronisering());
    EXPECT_TRUE(i.GiTilpassArrangement());
    EXPECT_TRUE(i.GiAnimasjon());
    EXPECT_EQ(i.GiMapMode(), 2);
    EXPECT_TRUE(i.GiBackup());
    EXPECT_TRUE(i.GiKompresjon());
    EXPECT_TRUE(i.GiAutoAdmInfo());
    EXPECT_TRUE(i.GiAdvarselNormalprofilVariasjon());
    EXPECT_TRUE(i.GiVisAlternativerVedImportOgEksport());
    EXPECT_EQ(i.GiSosiVersjon(), "4.1");
    EXPECT_EQ(i.GiTekstbehandler(), "");
    EXPECT_EQ(i.GiHjemmeside(), Innstillinger::StandardHjemmeside());
    EXPECT_FALSE(i.GiHjemmeside().empty());
    EXPECT_EQ(i.GiRapportFormat(), 2);
    EXPECT_EQ(i.GiRapportStil(), "Tavo Oxa Rapport - standard");
    EXPECT_TRUE(i.GiRapportSletting());
    EXPECT_EQ(i.GiTegning(), 0);
    EXPECT_EQ(i.GiSplash(), 1);
    EXPECT_EQ(i.GiGisLineTavoPath(), "-");
    EXPECT_EQ(i.LesCaptionState(), 1);
    EXPECT_EQ(*i.GiTallFormat(Koordinat), (TallFormat{11, 3}));
    EXPECT_EQ(*i.GiTallFormat(Tverrfall), (TallFormat{6, 1}));
    EXPECT_FALSE(i.ProgrammetErNyere());
}

TEST(Innstillinger, VersionsCompareAsMajorPlusMinorHundredths) {
    struct Tilfelle {
        std::pair<int, int> program, lagret;
        bool nyere;
    };
    const Tilfelle tilfeller[] = {
        {{3, 10}, {3, 9}, true},   // 3.10 > 3.09
        {{3, 9}, {3, 10}, false},
        {{4, 12}, {4, 12}, false},
        {{4, 12}, {4, 1}, true},
        {{4, 12}, {5, 0}, false},
        {{4, 0}, {3, 99}, true},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(Innstillinger::ErNyere(t.program, t.lagret), t.nyere)
            << t.program.first << "." << t.program.second << " vs " << t.lagret.first << "." << t.lagret.second;
}

// A file written by an older program: the version record is brought up and the home
// page goes back to the built-in address; a newer file keeps both.
TEST(Innstillinger, OlderVersionRecordResetsTheHomePage) {
    const auto [major, minor] = Innstillinger::Programversjon();
    const fs::path eldre = NyFil("eldre", "[Versjon]\nMajor=3\nMinor=9\n[Alternativer]\nHjemmeside=http://gammel\n");
    Innstillinger a(eldre);
    a.Les();
    EXPECT_TRUE(a.ProgrammetErNyere());
    EXPECT_EQ(a.GiHjemmeside(), Innstillinger::StandardHjemmeside());
    const platform::Profile versjon("Versjon", eldre);
    EXPECT_EQ(versjon.GetInt("Major"), major);
    EXPECT_EQ(versjon.GetInt("Minor"), minor);
    EXPECT_EQ(platform::Profile("Alternativer", eldre).GetString("Hjemmeside"), Innstillinger::StandardHjemmeside());

    const fs::path nyere = NyFil("nyere", "[Versjon]\nMajor=99\nMinor=0\n[Alternativer]\nHjemmeside=http://egen\n");
    Innstillinger b(nyere);
    b.Les();
    EXPECT_FALSE(b.ProgrammetErNyere());
    EXPECT_EQ(b.GiHjemmeside(), "http://egen");
    EXPECT_EQ(platform::Profile("Versjon", nyere).GetInt("Major"), 99);
}

// A format is two whole numbers, width and decimals, each within its range and read
// as every whole number of the settings file is; any other text takes the kind's
// default and is noted for the start to say, never a 0 or a part of what the file
// holds.
TEST(Innstillinger, NumberFormatsAreReadAsWidthAndDecimals) {
    const fs::path fil = NyFil("formater",
                               "[Alternativer]\nKoordinatFormat=12\nAvstandFormat=\nHoeydeFormat=abc\n"
                               "StigningFormat=  9   4\nKlotoideparameterFormat=8 5\nMengdeFormat=8 2147483648\n"
                               "TykkelseFormat=8 -1\nDybdeFormat=33 2\nHellingFormat=7 3 1\n"
                               "ProfilnummerFormat=+10\t+3\n");
    Innstillinger i(fil);
    i.Les();
    EXPECT_EQ(*i.GiTallFormat(Stigning), (TallFormat{9, 4}));
    EXPECT_EQ(*i.GiTallFormat(Avstand), (TallFormat{7, 2}));
    EXPECT_EQ(*i.GiTallFormat(Koordinat), (TallFormat{11, 3}));
    EXPECT_EQ(*i.GiTallFormat(Hoeyde), (TallFormat{8, 2}));
    EXPECT_EQ(*i.GiTallFormat(Klotoideparameter), (TallFormat{8, 3}));
    EXPECT_EQ(*i.GiTallFormat(Mengde), (TallFormat{8, 1}));
    EXPECT_EQ(*i.GiTallFormat(Tykkelse), (TallFormat{7, 3}));
    EXPECT_EQ(*i.GiTallFormat(Dybde), (TallFormat{7, 2}));
    EXPECT_EQ(*i.GiTallFormat(Helling), (TallFormat{7, 3}));
    // Each part is read as every whole number of the file is, a sign in front too.
    EXPECT_EQ(*i.GiTallFormat(Profilnummer), (TallFormat{10, 3}));
    const std::vector<std::string> ugyldige = {
        "[Alternativer] DybdeFormat=33 2 (feltbredde fra 0 til 32 og desimaler fra 0 til 4): standardverdien 7 2 er brukt.",
        "[Alternativer] HellingFormat=7 3 1 (feltbredde fra 0 til 32 og desimaler fra 0 til 4): standardverdien 7 3 er brukt.",
        "[Alternativer] HoeydeFormat=abc (feltbredde fra 0 til 32 og desimaler fra 0 til 4): standardverdien 8 2 er brukt.",
        "[Alternativer] KlotoideparameterFormat=8 5 (feltbredde fra 0 til 32 og desimaler fra 0 til 4): standardverdien 8 3 er brukt.",
        "[Alternativer] KoordinatFormat=12 (feltbredde fra 0 til 32 og desimaler fra 0 til 4): standardverdien 11 3 er brukt.",
        "[Alternativer] MengdeFormat=8 2147483648 (feltbredde fra 0 til 32 og desimaler fra 0 til 4): standardverdien 8 1 er brukt.",
        "[Alternativer] TykkelseFormat=8 -1 (feltbredde fra 0 til 32 og desimaler fra 0 til 4): standardverdien 7 3 er brukt.",
    };
    std::vector<std::string> lest = i.GiUgyldigeVerdier();
    std::sort(lest.begin(), lest.end());
    EXPECT_EQ(lest, ugyldige);
    i.SettTallFormat(Hoeyde, {8, 2});
    EXPECT_EQ(platform::Profile("Alternativer", fil).GetString("HoeydeFormat"), "8 2");
    EXPECT_EQ(*i.GiTallFormat(Hoeyde), (TallFormat{8, 2}));
    EXPECT_THROW(i.GiTallFormat(14), std::out_of_range);
}

// Every setter writes its own key at once, in its own section.
TEST(Innstillinger, EverySetterWritesItsKey) {
    const fs::path fil = NyFil("settere");
    Innstillinger i(fil);
    i.Les();
    i.SettEnterMode(2);
    i.SettBakgrunnsberegning(false);
    i.SettVinduSynkronisering(false);
    i.SettTilpassArrangement(false);
    i.SettAnimasjon(false);
    i.SettMapMode(3);
    i.SettBackup(false);
    i.SettKompresjon(false);
    i.SettAutoAdmInfo(false);
    i.SettAdvarselNormalprofilVariasjon(false);
    i.SettVisAlternativerVedImportOgEksport(false);
    i.SettSosiVersjon("4.0");
    i.SettTekstbehandler("libreoffice");
    i.SettHjemmeside("https://example.org");
    i.SettRapportFormat(1);
    i.SettRapportStil("Min stil");
    i.SettRapportSletting(false);
    i.SettTegning(2);
    const platform::Profile alt("Alternativer", fil);
    EXPECT_EQ(alt.GetInt("EnterMode", -1), 2);
    for (const char* noekkel : {"Bakgrunnsberegning", "VinduSynkronisering", "TilpassArrangement", "Animasjon",
                                "Backup", "Kompresjon", "AutoAdmInfo", "AdvarselNormalprofilVariasjon",
                                "VisAlternativerVedImportOgEksport"})
        EXPECT_EQ(alt.GetInt(noekkel, -1), 0) << noekkel;
    EXPECT_EQ(alt.GetInt("MapMode"), 3);
    EXPECT_EQ(alt.GetString("SosiVersjon"), "4.0");
    EXPECT_EQ(alt.GetString("Tekstbehandler"), "libreoffice");
    EXPECT_EQ(alt.GetString("Hjemmeside"), "https://example.org");
    const platform::Profile rapport("Rapport", fil);
    EXPECT_EQ(rapport.GetInt("Format"), 1);
    EXPECT_EQ(rapport.GetString("Stil"), "Min stil");
    EXPECT_EQ(rapport.GetInt("Sletting", -1), 0);
    EXPECT_EQ(platform::Profile("Forhaandsvisning", fil).GetInt("Tegning"), 2);

    // Read back by a fresh object, the same values.
    Innstillinger igjen(fil);
    igjen.Les();
    EXPECT_EQ(igjen.GiEnterMode(), 2);
    EXPECT_FALSE(igjen.GiBakgrunnsberegning());
    EXPECT_EQ(igjen.GiMapMode(), 3);
    EXPECT_EQ(igjen.GiSosiVersjon(), "4.0");
    EXPECT_EQ(igjen.GiRapportStil(), "Min stil");
    EXPECT_EQ(igjen.GiTegning(), 2);
}

// A settings file that cannot be written keeps the old value and says so.
TEST(Innstillinger, FailedWriteKeepsTheOldValue) {
    const fs::path fil = NyFil("skrivebeskyttet", "[Alternativer]\nBakgrunnsberegning=1\n");
    Innstillinger i(fil);
    i.Les();
    fs::permissions(fil, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_THROW(i.SettBakgrunnsberegning(false), tkl::LastError);
    EXPECT_TRUE(i.GiBakgrunnsberegning());
    EXPECT_THROW(i.SettTallFormat(Avstand, {3, 1}), tkl::LastError);
    EXPECT_EQ(*i.GiTallFormat(Avstand), (TallFormat{7, 2}));
    // Its text names the file, the cause in the user's words and that nothing changed.
    try {
        i.SettAnimasjon(false);
        ADD_FAILURE() << "written";
    } catch (const tkl::LastError& e) {
        EXPECT_EQ(e.Code(), EACCES);
        EXPECT_EQ(std::string(e.what()), "Innstillingen kan ikke lagres i " + platform::fromUtf8(fil.string()) +
                                             ": ingen tilgang.\nEndringen er ikke gjort.");
    }
    // A read-only file never stops the start.
    Innstillinger start(fil);
    EXPECT_NO_THROW(start.Les());
    fs::permissions(fil, fs::perms::owner_all);
}

TEST(Innstillinger, PlacementStoresMinimisedAsDefault) {
    struct Tilfelle {
        int show, lagret;
    };
    for (const Tilfelle t : {Tilfelle{2, 10}, {7, 10}, {3, 3}, {1, 1}}) {
        const fs::path fil = NyFil("plassering");
        Innstillinger i(fil);
        Vindusplassering p;
        p.show = t.show;
        p.left = 10;
        p.top = 20;
        p.right = 810;
        p.bottom = 620;
        ASSERT_TRUE(i.SkrivProgramvindu(p, false));
        const platform::Profile v("Programvindu", fil);
        EXPECT_EQ(v.GetInt("Show"), t.lagret) << t.show;
        EXPECT_EQ(v.GetInt("CaptionState", -1), 0);
        const Vindusplassering lest = i.LesProgramvindu(Vindusplassering{});
        EXPECT_EQ(lest.left, 10);
        EXPECT_EQ(lest.bottom, 620);
        EXPECT_EQ(i.LesCaptionState(), 0);
    }
}

// Every setting read from the file keeps its kind's range: a flag is 0 or 1, a
// choice one of those the program offers, a number whole and within its range.
// Anything else takes the default and is noted once, naming the key and the value.
TEST(Innstillinger, ValuesOutsideTheirRangeTakeTheDefaultAndAreNoted) {
    struct Tilfelle {
        const char* seksjon;
        const char* linje;
        const char* omraade;
        const char* standard;
        std::function<bool(const Innstillinger&)> holder;  // the default in the program
    };
    const Tilfelle tilfeller[] = {
        {"Alternativer", "EnterMode=4", "et helt tall fra 0 til 3", "0",
         [](const Innstillinger& i) { return i.GiEnterMode() == 0; }},
        {"Alternativer", "EnterMode=2147483649", "et helt tall fra 0 til 3", "0",
         [](const Innstillinger& i) { return i.GiEnterMode() == 0; }},
        {"Alternativer", "Bakgrunnsberegning=2", "0 for av eller 1 for p\xE5", "1",
         [](const Innstillinger& i) { return i.GiBakgrunnsberegning(); }},
        {"Alternativer", "Kompresjon=ja", "0 for av eller 1 for p\xE5", "1",
         [](const Innstillinger& i) { return i.GiKompresjon(); }},
        {"Alternativer", "MapMode=1", "et helt tall fra 2 til 3", "2",
         [](const Innstillinger& i) { return i.GiMapMode() == 2; }},
        {"Alternativer", "SosiVersjon=5.0", "SOSI-versjon 3.4, 4.0 eller 4.1", "4.1",
         [](const Innstillinger& i) { return i.GiSosiVersjon() == "4.1"; }},
        {"Alternativer", "Splash=-1", "et helt tall fra 0 til 1", "1",
         [](const Innstillinger& i) { return i.GiSplash() == 1; }},
        {"Rapport", "Format=1x", "et helt tall fra 0 til 2", "2",
         [](const Innstillinger& i) { return i.GiRapportFormat() == 2; }},
        {"Rapport", "Sletting=0x1", "0 for av eller 1 for p\xE5", "1",
         [](const Innstillinger& i) { return i.GiRapportSletting(); }},
        {"Forhaandsvisning", "Tegning=3", "et helt tall fra 0 til 2", "0",
         [](const Innstillinger& i) { return i.GiTegning() == 0; }},
        {"Programvindu", "Show=12", "et helt tall fra 0 til 11", "10",
         [](const Innstillinger& i) { return i.LesProgramvindu(Innstillinger::StandardProgramvindu()).show == 10; }},
        {"Programvindu", "Bottom=99999999999", "et helt tall fra -1000000 til 1000000", "800",
         [](const Innstillinger& i) { return i.LesProgramvindu(Innstillinger::StandardProgramvindu()).bottom == 800; }},
        {"Programvindu", "CaptionState=5", "et helt tall fra 0 til 1", "1",
         [](const Innstillinger& i) { return i.LesCaptionState() == 1; }},
        {"Versjon", "Minor=-1", "et helt tall fra 0 til 65535", nullptr,
         [](const Innstillinger& i) { return !i.ProgrammetErNyere(); }},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.linje);
        const fs::path fil = NyFil("omraade", std::string("[") + t.seksjon + "]\n" + t.linje + "\n");
        Innstillinger i(fil);
        i.Les();
        ASSERT_EQ(i.GiUgyldigeVerdier().size(), 1u);
        const std::string& linje = i.GiUgyldigeVerdier()[0];
        EXPECT_EQ(linje.rfind(std::string("[") + t.seksjon + "] " + t.linje + " (" + t.omraade + "): standardverdien ", 0),
                  0u)
            << linje;
        if (t.standard) {
            EXPECT_NE(linje.find(std::string("standardverdien ") + t.standard + " er brukt."), std::string::npos)
                << linje;
        }
        EXPECT_TRUE(t.holder(i));
    }
    // What the program writes itself is taken without a note.
    const fs::path fil = NyFil("omraade", "[Alternativer]\nEnterMode=+3\nBakgrunnsberegning=0\nMapMode=3\nSosiVersjon=3.4\n"
                                          "[Programvindu]\nLeft=-8\nCaptionState=0\n");
    Innstillinger i(fil);
    i.Les();
    EXPECT_TRUE(i.GiUgyldigeVerdier().empty());
    EXPECT_EQ(i.GiEnterMode(), 3);
    EXPECT_FALSE(i.GiBakgrunnsberegning());
    EXPECT_EQ(i.GiMapMode(), 3);
    EXPECT_EQ(i.GiSosiVersjon(), "3.4");
    EXPECT_EQ(i.LesProgramvindu(Innstillinger::StandardProgramvindu()).left, -8);
    EXPECT_EQ(i.LesCaptionState(), 0);
}

// A settings file that cannot be read is read as no file: no exception, the
// defaults, and the reason in words for the start. A link to itself made the check
// of the file throw the file system's English error.
TEST(Innstillinger, AFileThatCannotBeReadGivesTheDefaultsAndItsReason) {
    const fs::path mappe = freshDir("ulesbar");
    const fs::path loekke = mappe / "loekke.ini";
    fs::create_symlink(loekke.filename(), loekke);
    const fs::path katalog = mappe / "katalog.ini";
    fs::create_directory(katalog);
    struct Tilfelle {
        fs::path fil;
        const char* grunn;
    };
    for (const Tilfelle& t : {Tilfelle{loekke, "kan ikke leses: for mange symbolske lenker i stien."},
                              Tilfelle{katalog, "er en mappe, ikke en fil."}}) {
        SCOPED_TRACE(t.fil.string());
        Innstillinger i(t.fil);
        ASSERT_NO_THROW(i.Les());
        EXPECT_TRUE(i.GiBakgrunnsberegning());
        EXPECT_EQ(*i.GiTallFormat(Hoeyde), (TallFormat{8, 2}));
        EXPECT_TRUE(i.GiUgyldigeVerdier().empty());
        const std::string hvorfor = InnstillingsfilUlesbar(t.fil);
        EXPECT_NE(hvorfor.find(platform::fromUtf8(t.fil.string())), std::string::npos) << hvorfor;
        EXPECT_NE(hvorfor.find(t.grunn), std::string::npos) << hvorfor;
        // A write fails and says so, as for every file it cannot read.
        EXPECT_THROW(i.SettBakgrunnsberegning(false), tkl::LastError);
    }
    EXPECT_EQ(InnstillingsfilUlesbar(mappe / "finnes-ikke.ini"), "");
    EXPECT_EQ(InnstillingsfilUlesbar(NyFil("lesbar", "[Alternativer]\n")), "");
}
