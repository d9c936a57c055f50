// The GISLINE link: the application file's place, a table of ".gla" files read and
// rewritten (two attributes, "$" and "\" in the path, no attribute, unreadable,
// missing), the backup and atomic rewrite, and a running process found by name
// ignoring case.

#include "project/gisline/Gisline.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Exercises the GISLINE link on real files in fresh folders and a real child process, then the
// start-up check that uses it, with scripted message boxes. The first tests go from locating the
// application file, through reading and rewriting its TavoPath attribute, to file identity and
// process lookup. The later fixture gives the check a setup object whose program, application
// file, profile and running-state callback belong to the test. Tests vary these inputs and look at
// the returned outcome, the boxes, the stored answer and the file's bytes. That answer lies in a
// profile outside the fresh folder, so tests needing an unanswered state remove it first.
extern char** environ;

namespace {

namespace fs = std::filesystem;

TEST(GislineTest, ApplicationFileUnderTheDataFolder) {
    const fs::path fil = gisline::GiGislineApplikasjonsfil("GISLINE Kart");
    EXPECT_EQ(fil.filename(), "GISLINE Kart.gla");
    EXPECT_EQ(fil.parent_path().filename(), "Application");
    EXPECT_EQ(fil.parent_path().parent_path().filename(), "GISLINE");
    EXPECT_EQ(fil.parent_path().parent_path().parent_path().filename(), "Norkart");
    // No GISLINE here: reading fails quietly as the link's error.
    EXPECT_THROW(gisline::LesGislineProgramsti("GISLINE Kart"), gisline::Feil);
    EXPECT_THROW(gisline::SkrivGislineProgramsti("GISLINE Kart"), gisline::Feil);
}

TEST(GislineTest, TableOfApplicationFiles) {
    struct Tilfelle {
        const char* navn;
        std::string innhold;
        std::string lest;        // "!" : Feil
        std::string skrevet;     // after writing "C:\a$1\b" ("=" : unchanged)
    };
    // The value is C:\a$1\b, where "$1" would be a group reference in a regex replacement; the
    // expected files hold it character for character, so the writer must insert it literally.
    const std::string sti = "C:\\a$1\\b";
    const Tilfelle tilfeller[] = {
        {"to", "<A TavoPath=\"x.exe\" B=\"1\"/>\r\n<C TavoPath=\"y\"/>",
         "x.exe", "<A TavoPath=\"" + sti + "\" B=\"1\"/>\r\n<C TavoPath=\"" + sti + "\"/>"},
        {"spesielle", "TavoPath=\"D:\\Program $& \\1\\tavo.exe\"", "D:\\Program $& \\1\\tavo.exe",
         "TavoPath=\"" + sti + "\""},
        {"tom", "TavoPath=\"\"", "", "TavoPath=\"" + sti + "\""},
        {"over linjer", "TavoPath=\"a\nb\"", "a\nb", "TavoPath=\"" + sti + "\""},
        {"ingen", "<A Path=\"x\"/>", "!", "="},
        {"uavsluttet", "TavoPath=\"x", "!", "="},
        {"tom fil", "", "!", "="},
    };
    const fs::path mappe = tavo::test::freshDir("gla");
    // Each case is read, then written, then compared byte for byte. In case "to" reading yields
    // the first value, x.exe, while writing replaces both attributes and keeps the B attribute and
    // the line break.
    for (const auto& t : tilfeller) {
        const fs::path fil = mappe / (std::string(t.navn) + ".gla");
        tavo::test::writeFile(fil, t.innhold);
        if (t.lest == "!") {
            EXPECT_THROW(gisline::LesProgramsti(fil), gisline::Feil) << t.navn;
        } else {
            // An empty attribute is a valid answer: case "tom" must return an empty path, not
            // throw as a file without the attribute does.
            EXPECT_EQ(gisline::LesProgramsti(fil), t.lest) << t.navn;
        }
        // Where reading throws because there is no complete attribute, writing only returns false,
        // leaves the file as it was and makes no backup.
        const bool skrevet = gisline::SkrivProgramsti(fil, sti);
        EXPECT_EQ(skrevet, t.skrevet != "=") << t.navn;
        EXPECT_EQ(tavo::test::readFile(fil), t.skrevet == "=" ? t.innhold : t.skrevet) << t.navn;
        // Appending keeps the old extension, so the backup of to.gla is to.gla.bak and not to.bak.
        fs::path kopi = fil;
        kopi += ".bak";
        EXPECT_EQ(fs::exists(kopi), skrevet) << t.navn;
        if (skrevet) {
            EXPECT_EQ(tavo::test::readFile(kopi), t.innhold);
        }
    }
    // A path the file cannot hold (a quote would end the attribute) is read back as
    // another path: refused, and the link there stays as it was.
    {
        const fs::path fil = mappe / "sitat.gla";
        const std::string foer = "<A TavoPath=\"x.exe\"/>";
        tavo::test::writeFile(fil, foer);
        // Written between quotes, this path would end at its own quote and be read back as C:\a,
        // so the write has to throw before the file is replaced.
        EXPECT_THROW(gisline::SkrivProgramsti(fil, "C:\\a\"b\\tavo.exe"), gisline::Feil);
        EXPECT_EQ(tavo::test::readFile(fil), foer);
    }
    // Unreadable: a folder in the file's place, and a missing file.
    fs::create_directory(mappe / "mappe.gla");
    EXPECT_THROW(gisline::LesProgramsti(mappe / "mappe.gla"), gisline::Feil);
    // A file that cannot be read throws on writing too, unlike a readable file without the
    // attribute, which gives false.
    EXPECT_THROW(gisline::SkrivProgramsti(mappe / "mappe.gla", sti), gisline::Feil);
    EXPECT_THROW(gisline::LesProgramsti(mappe / "mangler.gla"), gisline::Feil);
}

TEST(GislineTest, RecordsThisProgramsPath) {
    const fs::path fil = gisline::GiGislineApplikasjonsfil("GISLINE Kart");
    fs::create_directories(fil.parent_path());
    tavo::test::writeFile(fil, "<App TavoPath=\"C:\\Tavo\\tavo.exe\"/>");
    EXPECT_EQ(gisline::LesGislineProgramsti("GISLINE Kart"), fs::path("C:\\Tavo\\tavo.exe"));
    gisline::SkrivGislineProgramsti("GISLINE Kart");
    // /proc/self/exe is a link to the running test program, so the recorded path is compared by
    // file identity and its spelling need not match.
    EXPECT_TRUE(gisline::ErSammeFil(gisline::LesGislineProgramsti("GISLINE Kart"), "/proc/self/exe"));
    // ApplicationFileUnderTheDataFolder expects no such file and would fail if it ran after this
    // test in the same data folder with the file left behind.
    fs::remove(fil);
    fs::path kopi = fil;
    kopi += ".bak";
    fs::remove(kopi);
}

TEST(GislineTest, FileIdentity) {
    const fs::path mappe = tavo::test::freshDir("identitet");
    tavo::test::writeFile(mappe / "a", "x");
    // The hard link gives one file two names, while "c" has the same content but is a file of its
    // own. Identity must therefore come from the file system, not from path text or bytes; a
    // missing file compares as different and does not throw.
    fs::create_hard_link(mappe / "a", mappe / "b");
    tavo::test::writeFile(mappe / "c", "x");
    EXPECT_TRUE(gisline::ErSammeFil(mappe / "a", mappe / "b"));
    EXPECT_TRUE(gisline::ErSammeFil(mappe / "a", mappe / "." / "a"));
    EXPECT_FALSE(gisline::ErSammeFil(mappe / "a", mappe / "c"));
    EXPECT_FALSE(gisline::ErSammeFil(mappe / "a", mappe / "mangler"));
}

TEST(GislineTest, ARunningProcessIsFoundByNameIgnoringCase) {
    const fs::path mappe = tavo::test::freshDir("prosess");
    const fs::path program = mappe / "gisline.EXE";
    // A copy of sleep under this name yields a harmless process called gisline.EXE, which differs
    // in case from the searched GISLINE.exe in both the stem and the extension.
    fs::copy_file("/bin/sleep", program);
    fs::permissions(program, fs::perms::owner_all);
    EXPECT_EQ(gisline::FinnProsess("GISLINE.exe"), 0);
    EXPECT_FALSE(gisline::GislineKjoerer());
    pid_t pid = 0;
    const std::string sti = program.string();
    // The argument list must end in a null pointer, and sti must outlive the spawn call because
    // the list points into it. The 30 seconds let the child end by itself if an assertion leaves
    // the test before the kill.
    char* argv[] = {const_cast<char*>(sti.c_str()), const_cast<char*>("30"), nullptr};
    ASSERT_EQ(posix_spawn(&pid, sti.c_str(), nullptr, nullptr, argv, environ), 0);
    // The name is set by exec; wait until the child has it (no fixed sleep).
    pid_t funnet = 0;
    // The bound turns a lookup that never succeeds into a failed comparison with pid instead of an
    // endless loop.
    for (int i = 0; i < 100000 && funnet == 0; ++i) funnet = gisline::FinnProsess("GISLINE.exe");
    EXPECT_EQ(funnet, pid);
    EXPECT_TRUE(gisline::GislineKjoerer());
    kill(pid, SIGKILL);
    int status = 0;
    // A killed child stays in the process table until its parent has waited for it, so the lookup
    // below could still find it without this call.
    waitpid(pid, &status, 0);
    EXPECT_EQ(gisline::FinnProsess("GISLINE.exe"), 0);
    // A process file system that cannot be listed is the system's error.
    EXPECT_THROW(gisline::FinnProsess("x", mappe / "mangler"), std::exception);
}

}  // namespace

#include "platform/InputFile.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "project/gisline/GislineSjekk.h"
#include "toolkit/util/LoadString.h"

namespace {

// The start-up check with scripted boxes: the same program, a path answered
// before, No, Yes while GISLINE runs (then quits), Cancel, and a missing program.
class GislineSjekkTest : public ::testing::Test {
protected:
    void SetUp() override {
        mappe = tavo::test::freshDir("gislinesjekk");
        gla = mappe / "GISLINE Kart.gla";
        annet = mappe / "annen-tavo";
        tavo::test::writeFile(annet, "x");
        tavo::test::writeFile(mappe / "meg", "x");
        // Needs gla to be set above. By default the link names another existing program than
        // o.program; the two files have equal content, so only their identity tells them apart.
        Skriv(annet.string());
        o.alternativer = &alternativer;
        o.program = mappe / "meg";
        o.produkt = "Tavo Oxa 4.12.0";
        o.applikasjonsfil = gla;
        // The flag is read at each call, so a test can change kjoerer after SetUp and the check
        // sees the new value.
        o.kjoerer = [this] { return kjoerer; };
    }
    // Replaces the whole file and puts sti between the quotes unescaped, so sti must not contain a
    // quote.
    void Skriv(const std::string& sti) { tavo::test::writeFile(gla, "<App TavoPath=\"" + sti + "\"/>"); }

    fs::path mappe, gla, annet;
    platform::Profile alternativer{"Alternativer", tavo::test::homeDir() / "gisline-tavowin.ini"};
    gisline::SjekkOppsett o;
    bool kjoerer = false;
    platform::ScriptedMessageBoxes boxes;
};

TEST_F(GislineSjekkTest, SameProgramAsksNothing) {
    // The extra "." makes the text differ from o.program although both name one file, so a plain
    // string comparison would wrongly ask the user.
    Skriv((mappe / "." / "meg").string());
    EXPECT_EQ(gisline::SjekkGislineKart(o), gisline::Utfall::SammeProgram);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(GislineSjekkTest, NoStoresThePathAndIsNotAskedAgain) {
    fs::remove(tavo::test::homeDir() / "gisline-tavowin.ini");
    boxes.Answer(platform::IDNO);
    EXPECT_EQ(gisline::SjekkGislineKart(o), gisline::Utfall::IkkeRegistrert);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "GISLINE samvirke (justering av TavoPath)");
    EXPECT_EQ(boxes.Shown()[0].flags, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
    EXPECT_EQ(boxes.Shown()[0].text, tkl::LoadStringA(781) + " Denne funksjonen refererer n\xE5 til en annen versjon.\n\n"
                                     "Vil du knytte GISLINE til f\xF8lgende versjon?\n\nTavo Oxa 4.12.0");
    // No stores the path the link already has, not this program's own; the second check then
    // returns Besvart without another box.
    EXPECT_EQ(alternativer.GetString("GisLineTavoPath"), annet.string());
    EXPECT_EQ(gisline::SjekkGislineKart(o), gisline::Utfall::Besvart);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(tavo::test::readFile(gla), "<App TavoPath=\"" + annet.string() + "\"/>");
}

TEST_F(GislineSjekkTest, YesWhileRunningWaitsThenRecords) {
    fs::remove(tavo::test::homeDir() / "gisline-tavowin.ini");
    kjoerer = true;
    // The answers are used in order: Yes to the question, OK to the request to quit GISLINE, and
    // Yes when the question is asked again.
    boxes.Answer(platform::IDYES);
    boxes.Answer(platform::IDOK);
    boxes.Answer(platform::IDYES);
    // GISLINE quits while the second box is up.
    int n = 0;
    // True on the first call and false from the second. The first question thus carries the note
    // about quitting and leads to the waiting box; the repeated question has no note, and its Yes
    // records the program.
    o.kjoerer = [&] { return ++n <= 1; };
    EXPECT_EQ(gisline::SjekkGislineKart(o), gisline::Utfall::Registrert);
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_NE(boxes.Shown()[0].text.find("\n\n(Du m\xE5 avslutte GISLINE f\xF8r du svarer ja.)"), std::string::npos);
    EXPECT_EQ(boxes.Shown()[1].text, "Du m\xE5 avslutte GISLINE f\xF8r konfigurasjonen kan oppdateres.");
    EXPECT_EQ(boxes.Shown()[1].flags, platform::MB_OKCANCEL | platform::MB_ICONEXCLAMATION);
    EXPECT_EQ(boxes.Shown()[2].text.find("(Du m\xE5"), std::string::npos);
    EXPECT_EQ(tavo::test::readFile(gla), "<App TavoPath=\"" + (mappe / "meg").string() + "\"/>");
    EXPECT_EQ(alternativer.GetString("GisLineTavoPath"), (mappe / "meg").string());
}

// A program in a folder whose name GISLINE's file cannot hold (its text is
// Windows-1252) is not linked under another name: Yes says why, and the file keeps the
// program it named.
TEST_F(GislineSjekkTest, APathGislineCannotReadIsRefusedInWords) {
    fs::remove(tavo::test::homeDir() / "gisline-tavowin.ini");
    // The folder name is UTF-8 and begins with a letter that Windows-1252 lacks; the second letter
    // exists there, so one character is enough to refuse the path.
    const fs::path sami = mappe / "\xC4\x8C\xC3\xA1hcesuolu";
    fs::create_directories(sami);
    tavo::test::writeFile(sami / "meg", "x");
    o.program = sami / "meg";
    boxes.Answer(platform::IDYES);
    EXPECT_EQ(gisline::SjekkGislineKart(o), gisline::Utfall::IkkeRegistrert);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, "GISLINE kan ikke knyttes til denne versjonen: stien til programmet, \"" +
                                         platform::shownPath(o.program) +
                                         "\", har tegn som GISLINE ikke kan lese. Legg programmet i en mappe med et "
                                         "navn uten slike tegn.");
    EXPECT_EQ(tavo::test::readFile(gla), "<App TavoPath=\"" + annet.string() + "\"/>");
    // The refused link still counts as answered, so the next check does not come back with the
    // same question.
    EXPECT_EQ(gisline::SjekkGislineKart(o), gisline::Utfall::Besvart);
    EXPECT_EQ(gisline::ProgramstiTekst(sami / "meg"), "");
    // A character Windows-1252 does have is converted: the two UTF-8 bytes C3 98 become the single
    // byte D8. The empty component only adds the trailing separator.
    EXPECT_EQ(gisline::ProgramstiTekst(mappe / "\xC3\x98st"), (mappe / "").string() + "\xD8st");
}

TEST_F(GislineSjekkTest, CancelStoresNothingAndAMissingProgramIsNamed) {
    fs::remove(tavo::test::homeDir() / "gisline-tavowin.ini");
    Skriv((mappe / "borte").string());
    boxes.Answer(platform::IDCANCEL);
    EXPECT_EQ(gisline::SjekkGislineKart(o), gisline::Utfall::Avbrutt);
    EXPECT_NE(boxes.Shown()[0].text.find("Denne funksjonen er ikke skikkelig konfigurert."), std::string::npos);
    // The default "-" tells a missing entry from one stored as an empty string.
    EXPECT_EQ(alternativer.GetString("GisLineTavoPath", "-"), "-");
    // Yes while running, then Cancel on the second box: nothing stored.
    kjoerer = true;
    boxes.Answer(platform::IDYES);
    boxes.Answer(platform::IDCANCEL);
    EXPECT_EQ(gisline::SjekkGislineKart(o), gisline::Utfall::Avbrutt);
    EXPECT_EQ(alternativer.GetString("GisLineTavoPath", "-"), "-");
    // No application file: the link's error, no box.
    boxes.Clear();
    fs::remove(gla);
    EXPECT_THROW(gisline::SjekkGislineKart(o), gisline::Feil);
    EXPECT_TRUE(boxes.Shown().empty());
}

}  // namespace
