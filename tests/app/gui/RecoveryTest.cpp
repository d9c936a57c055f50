// The crash report, the recovery journal kept in step with the history, the
// question at the next start and the replay of the journal.
#include "tests/app/gui/TavoFixture.h"

#include "alignment/vertical/commands/VertikalkurvaturHandling.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "alignment/vertical/model/Vinkelpunkt.h"
#include "platform/FileGuard.h"
#include "toolkit/util/Paths.h"
#include "typical_section/commands/NormalprofilHandling.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QLockFile>
#include <QSignalSpy>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace fs = std::filesystem;

namespace {

class RecoveryTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        mappe = tkl::GetAppDataFolder();
        for (const char* navn : {"Gjenoppretting.ini", "Gjenoppretting.chst", "Feilmelding.txt",
                                 "Gjenoppretting-mislykket.chst"})
            fs::remove_all(mappe / navn);
    }
    void TearDown() override {
        TavoFixture::TearDown();
        // A crash ends the program's event loop (QCoreApplication::exit) and hands its
        // main window to the loop to delete. Without a running loop the exit stays
        // pending, and every modal loop of the next tests would return at once: one
        // turn of the application's loop takes the exit and deletes the window.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }
    fs::path Fil(const char* navn) const { return mappe / navn; }
    // One command on the typical section: the width at station 10 set to `verdi`.
    void SettBredde(double verdi) {
        NormalprofilHandling::SettParameter k(*app_->GiParsell()->GiNormalprofil(), 16, 0, 10, verdi);
        Action::GlobalHistory::Instance()->Execute(k);
    }
    double Bredde() const { return app_->GiParsell()->GiNormalprofil()->GiParameterVerdi(16, 0, 10); }
    // One command on the vertical alignment: the second VPI raised to a height that
    // reads back as the text it is written as. The VPI as it was; the height's text.
    std::pair<Vinkelpunkt::Point, std::string> EndreHoeyde() {
        Vertikalkurvatur& vk = *app_->GiParsell()->GiVertikalkurvatur();
        EXPECT_GE(vk.GiAntall(), 3u);
        const Vinkelpunkt::Point punkt = vk.Element(1).GiPunkt();
        const double ny = std::floor(punkt.y) + 0.375;
        std::ostringstream tekst;
        tekst << ny;
        VertikalkurvaturHandling::EndreVinkelpunkt endre(
            vk, Vinkelpunkt(Vinkelpunkt::Point(punkt.x, ny), vk.Element(1).GiRadius()), 1);
        Action::GlobalHistory::Instance()->Execute(endre);
        EXPECT_DOUBLE_EQ(vk.Element(1).GiPunkt().y, ny);
        return {punkt, tekst.str()};
    }
    // The journal's height `hoeyde` made one the alignment refuses (inside its range,
    // so that the journal reads): steeper than any road.
    void GjoerHoeydenUmulig(const std::string& hoeyde) {
        std::string chst = tavo::test::readFile(Fil("Gjenoppretting.chst"));
        const std::size_t i = chst.rfind(hoeyde);
        ASSERT_NE(i, std::string::npos) << chst;
        chst.replace(i, hoeyde.size(), "100000");
        tavo::test::writeFile(Fil("Gjenoppretting.chst"), chst);
    }
    // Ends the program as a kill does: the journal stays as it was.
    void Drep() {
        const std::string ini = tavo::test::readFile(Fil("Gjenoppretting.ini"));
        const std::string chst = tavo::test::readFile(Fil("Gjenoppretting.chst"));
        const bool medBilde = fs::exists(Fil("Gjenoppretting.psl"));
        const std::string psl = medBilde ? tavo::test::readFile(Fil("Gjenoppretting.psl")) : std::string();
        app_.reset();
        if (medBilde) tavo::test::writeFile(Fil("Gjenoppretting.psl"), psl);
        Action::GlobalHistory::Instance()->Clear();
        tavo::test::writeFile(Fil("Gjenoppretting.ini"), ini);
        tavo::test::writeFile(Fil("Gjenoppretting.chst"), chst);
    }
    fs::path mappe;
};

}  // namespace

TEST(CrashReport, NamesProgramSystemTypeAndMessage) {
    const std::runtime_error feil("gikk galt");
    const std::string rapport = Tavo::LagFeilrapport(&feil);
    EXPECT_EQ(rapport.rfind("Unhandled exception in Tavo Oxa ", 0), 0u) << rapport;
    EXPECT_NE(rapport.find(" 64-bit"), std::string::npos);
    EXPECT_NE(rapport.find(": std::runtime_error: gikk galt"), std::string::npos) << rapport;
    const std::string ukjent = Tavo::LagFeilrapport(nullptr);
    EXPECT_EQ(ukjent.substr(ukjent.size() - 15), ": Unknown error");
}

// The journal follows the history: written after a change, removed when the
// history empties (a save, a close, a clean exit).
TEST_F(RecoveryTest, JournalFollowsTheHistory) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    ASSERT_TRUE(app_->EierJournal());
    app_->OppdaterJournal();
    EXPECT_FALSE(fs::exists(Fil("Gjenoppretting.ini"))) << "nothing to redo";
    SettBredde(4.5);
    app_->OppdaterJournal();
    ASSERT_TRUE(fs::exists(Fil("Gjenoppretting.ini")));
    const std::string ini = tavo::test::readFile(Fil("Gjenoppretting.ini"));
    EXPECT_NE(ini.find("[Krasj]\r\nProsjekt=\r\nKommandohistorie="), std::string::npos) << ini;
    EXPECT_NE(ini.find("Feilmelding=\r\n"), std::string::npos);
    const std::string etter1 = tavo::test::readFile(Fil("Gjenoppretting.chst"));
    Action::GlobalHistory::Instance()->Undo();
    app_->OppdaterJournal();
    EXPECT_NE(tavo::test::readFile(Fil("Gjenoppretting.chst")), etter1) << "the undo is in the journal";
    Action::GlobalHistory::Instance()->Clear();
    app_->OppdaterJournal();
    EXPECT_FALSE(fs::exists(Fil("Gjenoppretting.ini")));
    EXPECT_FALSE(fs::exists(Fil("Gjenoppretting.chst")));
    SettBredde(4.5);
    app_->OppdaterJournal();
    ASSERT_TRUE(fs::exists(Fil("Gjenoppretting.ini")));
    app_.reset();
    EXPECT_FALSE(fs::exists(Fil("Gjenoppretting.ini"))) << "a clean exit removes it";
    EXPECT_TRUE(bokser.Shown().empty());
}

// A journal that cannot be written is told, the first time with a box, and again
// when it is written once more; the program goes on trying, and a second failure in
// the run is told in the status bar only. Run as the program runs: by the event
// loop's turns.
TEST_F(RecoveryTest, AJournalThatCannotBeWrittenIsToldOnceAndWhenItRecovers) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    ASSERT_TRUE(app_->EierJournal());
    QSignalSpy venter(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock);
    // Turns a real event loop until `ferdig` holds. QTest::qWaitFor never lets the
    // loop block, so the program's hook before it waits for input would never run.
    auto vent = [](const std::function<bool()>& ferdig) {
        for (int i = 0; i < 500 && !ferdig(); ++i) {
            QEventLoop loekke;
            QTimer::singleShot(20, &loekke, &QEventLoop::quit);
            loekke.exec();
        }
        return ferdig();
    };
    // Waits until the program has waited for input (and so kept its journal) twice
    // more; the second wait comes after what the first one posted has run.
    auto ventTo = [&venter, &vent] {
        const auto n = venter.count();
        return vent([&] { return venter.count() >= n + 2; });
    };
    const std::string feil = "Gjenopprettingsdata kan ikke skrives: endringene er ikke sikret mot krasj.";
    const std::string igjen = "Gjenopprettingsdata skrives igjen: endringene er sikret mot krasj.";
    // The history file's place is taken by a folder: the journal cannot be written.
    fs::create_directories(Fil("Gjenoppretting.chst") / "x");
    SettBredde(4.5);
    ASSERT_TRUE(vent([&] { return bokser.Shown().size() == 1; })) << bokser.Shown().size();
    EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_ICONMASK, platform::MB_ICONWARNING);
    EXPECT_EQ(bokser.Shown()[0].caption, "Tavo Oxa Gjenoppretting");
    EXPECT_NE(bokser.Shown()[0].text.find(platform::fromUtf8(mappe.string())), std::string::npos)
        << bokser.Shown()[0].text;
    EXPECT_TRUE(app_->JournalFeiler());
    EXPECT_EQ(platform::fromQt(Frame()->Melding()), feil);
    // More edits while it fails: nothing more is shown.
    SettBredde(5.0);
    ASSERT_TRUE(ventTo());
    EXPECT_EQ(bokser.Shown().size(), 1u);
    EXPECT_FALSE(fs::exists(Fil("Gjenoppretting.ini")));

    // The folder gone, the next turn writes the journal and says so.
    fs::remove_all(Fil("Gjenoppretting.chst"));
    ASSERT_TRUE(vent([&] { return !app_->JournalFeiler(); }));
    ASSERT_TRUE(ventTo());
    EXPECT_EQ(platform::fromQt(Frame()->Melding()), igjen);
    EXPECT_TRUE(fs::is_regular_file(Fil("Gjenoppretting.chst")));
    EXPECT_TRUE(fs::exists(Fil("Gjenoppretting.ini")));

    // A second failure in the run: the status bar only.
    fs::remove(Fil("Gjenoppretting.chst"));
    fs::create_directories(Fil("Gjenoppretting.chst") / "x");
    SettBredde(5.5);
    ASSERT_TRUE(vent([&] { return app_->JournalFeiler(); }));
    ASSERT_TRUE(ventTo());
    EXPECT_EQ(platform::fromQt(Frame()->Melding()), feil);
    EXPECT_EQ(bokser.Shown().size(), 1u);
    fs::remove_all(Fil("Gjenoppretting.chst"));
}

// The journal is read back as the next start reads it before it replaces the one
// there: a history the recovery would refuse (a command whose value is beyond its
// kind's range, which the model holds until a save refuses it) and a project named
// longer than the journal's settings file takes are not kept, and the update says
// so. The journal there stays, and after a kill the next start recovers from it.
TEST_F(RecoveryTest, AJournalTheRecoveryWouldRefuseNeverReplacesOneItCanUse) {
    struct Tilfelle {
        const char* hva;
        std::function<void()> gjoer;  // what comes after the journal that can be used
        double bredde;                // the width the recovery then brings back
    };
    const Tilfelle tilfeller[] = {
        {"a command the recovery refuses", [this] { SettBredde(50000.0); }, 4.5},
        {"a project name longer than the journal's settings file takes",
         [this] {
             std::string navn(70000, 'v');
             navn += ".psl";
             app_->GiParsell()->SetDocPath(mappe_ / navn);
             SettBredde(5.25);
         },
         5.25},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        {
            platform::ScriptedMessageBoxes bokser;
            Start();
            // Every command a step of its own.
            std::uint32_t tid = 0;
            Action::GlobalHistory::Instance()->SetTickSource([&tid] { return tid += 10000; });
            SettBredde(4.5);
            ASSERT_TRUE(app_->OppdaterJournal());
            const std::string ini = tavo::test::readFile(Fil("Gjenoppretting.ini"));
            t.gjoer();
            EXPECT_FALSE(app_->OppdaterJournal()) << "a journal the next start would refuse was kept";
            Action::GlobalHistory::Instance()->SetTickSource(nullptr);
            EXPECT_TRUE(tavo::test::readFile(Fil("Gjenoppretting.ini")) == ini) << "the journal there was replaced";
            Drep();
        }
        platform::ScriptedMessageBoxes bokser;
        bokser.Answer(platform::IDYES);
        Start();
        ASSERT_GE(bokser.Shown().size(), 2u);
        EXPECT_EQ(bokser.Shown()[1].text.rfind("Gjenoppretting av f\xF8lgende prosjekt er fullf\xF8rt", 0), 0u)
            << bokser.Shown()[1].text;
        ASSERT_NE(app_->GiParsell(), nullptr);
        EXPECT_DOUBLE_EQ(Bredde(), t.bredde);
        app_.reset();
        Action::GlobalHistory::Instance()->Clear();
    }
}

// After a kill the next start asks (no report: the question has none) and Yes
// replays the edits on a new unnamed project; they can be undone.
TEST_F(RecoveryTest, KilledUnnamedProjectIsRecovered) {
    {
        platform::ScriptedMessageBoxes bokser;
        Start();
        // Two steps, never merged into one.
        std::uint32_t tid = 0;
        Action::GlobalHistory::Instance()->SetTickSource([&tid] { return tid += 10000; });
        SettBredde(4.5);
        SettBredde(5.25);
        Action::GlobalHistory::Instance()->SetTickSource(nullptr);
        app_->OppdaterJournal();
        Drep();
    }
    platform::ScriptedMessageBoxes bokser;
    bokser.Answer(platform::IDYES);
    Start();
    ASSERT_GE(bokser.Shown().size(), 2u);
    EXPECT_EQ(bokser.Shown()[0].text,
              "Følgende prosjekt opplevde et krasj ved sist kjøring:\n\n<navnløs>\n\nØnsker du å forsøke å "
              "gjenopprette dette prosjektet?");
    EXPECT_EQ(bokser.Shown()[0].caption, "Tavo Oxa Gjenoppretting");
    EXPECT_EQ(bokser.Shown()[1].text.rfind("Gjenoppretting av følgende prosjekt er fullført", 0), 0u);
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_DOUBLE_EQ(Bredde(), 5.25);
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), 2u);
    Action::GlobalHistory::Instance()->Undo();
    EXPECT_DOUBLE_EQ(Bredde(), 4.5);
    EXPECT_FALSE(fs::exists(Fil("Gjenoppretting.ini")) && !app_->EierJournal());
}

// A project whose name holds line breaks that read as keys of the journal: it is
// recovered under its own name, and the file the name points at is left alone.
TEST_F(RecoveryTest, ProjectNameWithLineBreaksIsRecovered) {
    const fs::path gammel = fs::current_path();
    fs::current_path(mappe_);
    tavo::test::writeFile(mappe_ / "offer.txt", "tilbud");
    const fs::path fil = mappe_ / "veg\nUtgangspunkt=offer.txt\n.psl";
    {
        platform::ScriptedMessageBoxes bokser;
        Start();
        app_->GiParsell()->SetDocPath(fil);
        ASSERT_TRUE(app_->GiParsell()->Commit(true));
        SettBredde(5.25);
        app_->OppdaterJournal();
        Drep();
    }
    platform::ScriptedMessageBoxes bokser;
    bokser.Answer(platform::IDYES);
    Start();
    fs::current_path(gammel);
    ASSERT_GE(bokser.Shown().size(), 2u);
    EXPECT_NE(bokser.Shown()[0].text.find(platform::fromUtf8(fil.string())), std::string::npos);
    EXPECT_EQ(bokser.Shown()[1].text.rfind("Gjenoppretting av følgende prosjekt er fullført", 0), 0u);
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_EQ(app_->GiParsell()->GetDocPath(), fil);
    EXPECT_DOUBLE_EQ(Bredde(), 5.25);
    EXPECT_EQ(tavo::test::readFile(mappe_ / "offer.txt"), "tilbud");
}

// No deletes both journal files and keeps the report; a report is quoted.
TEST_F(RecoveryTest, NoDeletesTheJournalButKeepsTheReport) {
    tavo::test::writeFile(Fil("Feilmelding.txt"), "Unhandled exception: boom");
    tavo::test::writeFile(Fil("Gjenoppretting.chst"), "x");
    tavo::test::writeFile(Fil("Gjenoppretting.ini"),
                          "[Krasj]\r\nProsjekt=C:\\veg.psl\r\nKommandohistorie=" +
                              platform::fromUtf8(Fil("Gjenoppretting.chst").string()) +
                              "\r\nFeilmelding=" + platform::fromUtf8(Fil("Feilmelding.txt").string()) + "\r\n");
    platform::ScriptedMessageBoxes bokser;
    bokser.Answer(platform::IDNO);
    Start();
    ASSERT_FALSE(bokser.Shown().empty());
    EXPECT_NE(bokser.Shown()[0].text.find("C:\\veg.psl\n\nHer er feilmeldingen som ble gitt:\n\nUnhandled exception: boom"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(Fil("Gjenoppretting.ini")));
    EXPECT_FALSE(fs::exists(Fil("Gjenoppretting.chst")));
    EXPECT_TRUE(fs::exists(Fil("Feilmelding.txt")));
    ASSERT_NE(app_->GiParsell(), nullptr) << "a normal start";
}

// A journal that cannot be replayed at all (damaged, or its project gone since) is
// said with why and where it is kept: aside under another name, where the next start
// does not offer it again. The program goes on with a new project, not an empty frame.
TEST_F(RecoveryTest, AJournalThatCannotBeReplayedIsSaidAndKept) {
    struct Tilfelle {
        const char* hva;
        std::string prosjekt;
        std::string chst;
        std::string grunn;
    };
    const std::string borte = (mappe_ / "borte" / "veg.psl").string();
    const Tilfelle tilfeller[] = {
        {"a damaged journal", "", "CHST damaged",
         "Journalen over endringene kan ikke leses. Filen \"" + platform::fromUtf8(Fil("Gjenoppretting.chst").string()) +
             "\": "},
        {"the project gone", platform::fromUtf8(borte), "x", "Prosjektet kunne ikke \xE5pnes."},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        fs::remove(Fil("Gjenoppretting-mislykket.chst"));
        tavo::test::writeFile(Fil("Gjenoppretting.chst"), t.chst);
        tavo::test::writeFile(Fil("Gjenoppretting.ini"), "[Krasj]\r\nProsjekt=" + t.prosjekt + "\r\nKommandohistorie=" +
                                                             platform::fromUtf8(Fil("Gjenoppretting.chst").string()) +
                                                             "\r\nFeilmelding=\r\n");
        platform::ScriptedMessageBoxes bokser;
        bokser.Answer(platform::IDYES);
        Start();
        ASSERT_GE(bokser.Shown().size(), 2u);
        const std::string navn = t.prosjekt.empty() ? std::string("<navnl\xF8s>") : t.prosjekt;
        const std::string& tekst = bokser.Shown().back().text;
        EXPECT_EQ(tekst.rfind("Gjenoppretting mislyktes for prosjekt:\n\n" + navn + "\n\n" + t.grunn, 0), 0u) << tekst;
        EXPECT_NE(tekst.find("Ingen endringer er gjenopprettet.\n\nJournalen over alle endringene er tatt vare p\xE5 i "
                             "filen \"" +
                             platform::fromUtf8(Fil("Gjenoppretting-mislykket.chst").string()) + "\"."),
                  std::string::npos)
            << tekst;
        EXPECT_EQ(bokser.Shown().back().flags & platform::MB_ICONMASK, platform::MB_ICONEXCLAMATION);
        ASSERT_NE(app_->GiParsell(), nullptr) << "a project to go on with";
        EXPECT_TRUE(app_->GiParsell()->GetDocPath().empty());
        EXPECT_FALSE(app_->GiParsell()->IsDirty());
        EXPECT_EQ(tavo::test::readFile(Fil("Gjenoppretting-mislykket.chst")), t.chst);
        EXPECT_FALSE(fs::exists(Fil("Gjenoppretting.ini")));
        app_.reset();
    }
}

// A journal whose replay the project refuses at an edit (written for the project as
// it was, changed by hand, or by another copy since): the refusal names the edit, the
// value and why, in the words the edit is refused with where it is typed; the edits
// before it are brought back and listed, and the whole journal is kept and its place
// said.
TEST_F(RecoveryTest, ARefusedEditIsNamedAndTheEditsBeforeItAreBroughtBack) {
    const fs::path psl = EksempelKopi();
    Vinkelpunkt::Point punkt;
    std::string hoeyde;
    std::string bredde;  // the edit brought back, as the list names it
    {
        platform::ScriptedMessageBoxes bokser;
        Start("\"" + psl.string() + "\"");
        ASSERT_NE(app_->GiParsell(), nullptr);
        HverKommandoEtSteg();
        SettBredde(5.25);
        bredde = Action::GlobalHistory::Instance()->At(0).Description();
        std::tie(punkt, hoeyde) = EndreHoeyde();
        ASSERT_FALSE(HasFailure());
        app_->OppdaterJournal();
        Drep();
    }
    // The refusal names the line of the value, not the edit's first line.
    const std::string skrevet = tavo::test::readFile(Fil("Gjenoppretting.chst"));
    const std::size_t i = skrevet.rfind(hoeyde);
    ASSERT_NE(i, std::string::npos) << skrevet;
    const std::string verdilinje =
        std::to_string(1 + std::count(skrevet.begin(), skrevet.begin() + static_cast<std::ptrdiff_t>(i), '\n'));
    // The second edit's height made one the alignment refuses.
    ASSERT_NO_FATAL_FAILURE(GjoerHoeydenUmulig(hoeyde));
    const std::string chst = tavo::test::readFile(Fil("Gjenoppretting.chst"));

    platform::ScriptedMessageBoxes bokser;
    bokser.Answer(platform::IDYES);
    Start();
    ASSERT_EQ(bokser.Shown().size(), 2u);
    const std::string& tekst = bokser.Shown()[1].text;
    EXPECT_EQ(tekst.rfind("Gjenopprettingen av f\xF8lgende prosjekt stoppet ved en endring som ikke kan gj\xF8res "
                          "p\xE5 nytt:\n\n" +
                              platform::fromUtf8(psl.string()) + "\n\nKommandoen \"endring av vinkelpunkt #2\" p\xE5 "
                                                                "linje " + verdilinje + " kan ikke utf\xF8res (",
                          0),
              0u)
        << tekst;
    EXPECT_NE(tekst.find(" kan ikke utf\xF8res (Endre sviktet: vinkelpunktet i profilnummer "), std::string::npos) << tekst;
    EXPECT_NE(tekst.find(" med h\xF8yden 100000 kan ikke brukes, fordi stigningen "), std::string::npos) << tekst;
    // The one edit before the refused one, and not the refused one.
    EXPECT_NE(tekst.find(").\n\nDisse endringene er gjenopprettet:\n  " + bredde + "\n\nJournalen "), std::string::npos)
        << tekst;
    EXPECT_NE(tekst.find("\n\nJournalen over alle endringene er tatt vare p\xE5 i filen \"" +
                         platform::fromUtf8(Fil("Gjenoppretting-mislykket.chst").string()) + "\"."),
              std::string::npos)
        << tekst;
    EXPECT_EQ(tekst.find("::"), std::string::npos) << tekst;
    EXPECT_EQ(tekst.find("Prosjektet er ikke endret"), std::string::npos) << tekst;
    // The project with the edit before the refused one, changed; the journal kept whole.
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_EQ(app_->GiParsell()->GetDocPath(), psl);
    EXPECT_TRUE(app_->GiParsell()->IsDirty());
    EXPECT_DOUBLE_EQ(Bredde(), 5.25);
    EXPECT_DOUBLE_EQ(app_->GiParsell()->GiVertikalkurvatur()->Element(1).GiPunkt().y, punkt.y);
    EXPECT_EQ(Action::GlobalHistory::Instance()->Size(), 1u);
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), 1u);
    EXPECT_EQ(tavo::test::readFile(Fil("Gjenoppretting-mislykket.chst")), chst);
    // The edit brought back can be undone.
    Action::GlobalHistory::Instance()->Undo();
    EXPECT_NE(Bredde(), 5.25);
}

// A journal damaged in one command's record (a part of a kind no command has): the
// edit before it is brought back all the same, the damaged line is named, and the
// whole journal is kept aside.
TEST_F(RecoveryTest, AnUnreadableCommandKeepsTheEditsBeforeIt) {
    const struct {
        const char* hva;
        // Damages the second edit's record: the height `hoeyde` it holds.
        std::function<void(std::string& chst, const std::string& hoeyde)> skad;
    } tilfeller[] = {
        {"a command of no class", [](std::string& chst, const std::string&) {
             // The last command's tag: the line after the last count of commands.
             const std::size_t i = chst.rfind("CMND 1");
             ASSERT_NE(i, std::string::npos) << chst;
             chst.replace(i, 4, "XQZW");
         }},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        const fs::path psl = EksempelKopi();
        std::string hoeyde;
        std::string bredde;
        {
            platform::ScriptedMessageBoxes bokser;
            Start("\"" + psl.string() + "\"");
            ASSERT_NE(app_->GiParsell(), nullptr);
            HverKommandoEtSteg();
            SettBredde(5.25);
            bredde = Action::GlobalHistory::Instance()->At(0).Description();
            hoeyde = EndreHoeyde().second;
            ASSERT_FALSE(HasFailure());
            app_->OppdaterJournal();
            Drep();
        }
        std::string chst = tavo::test::readFile(Fil("Gjenoppretting.chst"));
        ASSERT_NE(chst.rfind(hoeyde), std::string::npos) << chst;
        ASSERT_NO_FATAL_FAILURE(t.skad(chst, hoeyde));
        tavo::test::writeFile(Fil("Gjenoppretting.chst"), chst);

        platform::ScriptedMessageBoxes bokser;
        bokser.Answer(platform::IDYES);
        Start();
        ASSERT_EQ(bokser.Shown().size(), 2u);
        const std::string& tekst = bokser.Shown()[1].text;
        EXPECT_EQ(tekst.rfind("Gjenopprettingen av f\xF8lgende prosjekt stoppet ved en endring i journalen som ikke kan "
                              "leses:\n\n" +
                                  platform::fromUtf8(psl.string()) + "\n\nLinje ",
                              0),
                  0u)
            << tekst;
        EXPECT_NE(tekst.find("\n\nDisse endringene er gjenopprettet:\n  " + bredde + "\n\nJournalen over alle endringene er "
                             "tatt vare p\xE5 i filen \"" +
                             platform::fromUtf8(Fil("Gjenoppretting-mislykket.chst").string()) + "\"."),
                  std::string::npos)
            << tekst;
        EXPECT_EQ(tekst.find("::"), std::string::npos) << tekst;
        ASSERT_NE(app_->GiParsell(), nullptr);
        EXPECT_EQ(app_->GiParsell()->GetDocPath(), psl);
        EXPECT_TRUE(app_->GiParsell()->IsDirty());
        EXPECT_DOUBLE_EQ(Bredde(), 5.25);
        EXPECT_EQ(Action::GlobalHistory::Instance()->Size(), 1u);
        EXPECT_EQ(tavo::test::readFile(Fil("Gjenoppretting-mislykket.chst")), chst);
        app_.reset();
        Action::GlobalHistory::Instance()->Clear();
        fs::remove(Fil("Gjenoppretting-mislykket.chst"));
    }
}

// A journal whose one step is two edits made in a moment, which the history keeps as
// one step: the first is done again, the second refused. What the first did is taken
// back, so that nothing of the refused step stays in the project; and since nothing
// came back, the project keeps the changed mark it opened with: unchanged, with
// nothing to undo.
TEST_F(RecoveryTest, ARefusedStepIsTakenBackWholeAndAProjectNothingCameBackToStaysUnchanged) {
    const fs::path psl = EksempelKopi();
    double bredde = 0;
    Vinkelpunkt::Point punkt;
    std::string hoeyde;
    {
        platform::ScriptedMessageBoxes bokser;
        Start("\"" + psl.string() + "\"");
        ASSERT_NE(app_->GiParsell(), nullptr);
        // The history's clock stands still: the two edits join in one step.
        Action::GlobalHistory::Instance()->SetTickSource([] { return std::uint32_t{0}; });
        bredde = Bredde();
        SettBredde(5.25);
        std::tie(punkt, hoeyde) = EndreHoeyde();
        ASSERT_FALSE(HasFailure());
        ASSERT_EQ(Action::GlobalHistory::Instance()->Size(), 1u);
        app_->OppdaterJournal();
        Drep();
    }
    ASSERT_NO_FATAL_FAILURE(GjoerHoeydenUmulig(hoeyde));

    platform::ScriptedMessageBoxes bokser;
    bokser.Answer(platform::IDYES);
    Start();
    ASSERT_EQ(bokser.Shown().size(), 2u);
    const std::string& tekst = bokser.Shown()[1].text;
    EXPECT_NE(tekst.find(" med h\xF8yden 100000 kan ikke brukes, fordi stigningen "), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("\n\nIngen endringer er gjenopprettet."), std::string::npos) << tekst;
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_EQ(app_->GiParsell()->GetDocPath(), psl);
    EXPECT_DOUBLE_EQ(Bredde(), bredde) << "the first edit of the refused step stayed";
    EXPECT_DOUBLE_EQ(app_->GiParsell()->GiVertikalkurvatur()->Element(1).GiPunkt().y, punkt.y);
    EXPECT_FALSE(app_->GiParsell()->IsDirty());
    EXPECT_EQ(Action::GlobalHistory::Instance()->Size(), 0u);
}

// A project another copy of the program has opened since the crash: the edits come
// back read-only, never lost to a question whose default is "Nei", and the words say
// who has the project and how the edits are kept. So too where the mark is another
// machine's that nothing here can check: "Nei" to taking it over keeps the edits,
// read-only, and the mark stays that machine's.
TEST_F(RecoveryTest, AProjectAnotherCopyHoldsIsRecoveredReadOnly) {
    enum class Annen { LevendeHer, UsjekketAnnenMaskin };
    const struct {
        const char* hva;
        Annen annen;
        std::string hos;
    } tilfeller[] = {
        {"a living copy here", Annen::LevendeHer, " p\xE5 denne maskinen (prosess " + std::to_string(::getpid()) + ")"},
        {"another machine's mark, unchecked", Annen::UsjekketAnnenMaskin,
         " hos ola p\xE5 maskinen kontor-3 (prosess 815)"},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        const fs::path psl = EksempelKopi();
        {
            platform::ScriptedMessageBoxes bokser;
            Start("\"" + psl.string() + "\"");
            ASSERT_NE(app_->GiParsell(), nullptr);
            SettBredde(5.25);
            app_->OppdaterJournal();
            Drep();
        }
        const fs::path merkefil = platform::OpenFileMark::lockFileBeside(psl);
        const std::string merke = "815\nola\nkontor-3\n2026-12-17T08:00:00Z\n" + psl.string() + "\n";
        // The other copy's mark: held as a living copy holds it, or written by a copy
        // on another machine whose lock does not reach here.
        std::optional<platform::OpenFileMark> levende;
        if (t.annen == Annen::LevendeHer) {
            levende.emplace(psl);
            ASSERT_TRUE(levende->held());
        } else {
            tavo::test::writeFile(merkefil, merke);
        }
        platform::ScriptedMessageBoxes bokser;
        bokser.Answer(platform::IDYES);
        // Taking over the mark that cannot be checked is asked, "Nei" first: answered so.
        bokser.Answer(platform::IDNO);
        Start();
        ASSERT_EQ(bokser.Shown().size(), t.annen == Annen::LevendeHer ? 2u : 3u) << bokser.Shown().back().text;
        const std::string& tekst = bokser.Shown().back().text;
        EXPECT_EQ(tekst.rfind("Gjenoppretting av f\xF8lgende prosjekt er fullf\xF8rt:\n\n" + platform::fromUtf8(psl.string()),
                              0),
                  0u)
            << tekst;
        EXPECT_NE(tekst.find("\n\nParsellen er \xE5pen i Tavo Oxa "), std::string::npos) << tekst;
        EXPECT_NE(tekst.find(t.hos + ", og er derfor gjenopprettet skrivebeskyttet: lagre endringene under et annet navn (Lagre "
                             "som)."),
                  std::string::npos)
            << tekst;
        ASSERT_NE(app_->GiParsell(), nullptr);
        EXPECT_EQ(app_->GiParsell()->GetDocPath(), psl);
        EXPECT_TRUE(app_->ErSkrivebeskyttet());
        EXPECT_DOUBLE_EQ(Bredde(), 5.25);
        if (levende)
            EXPECT_TRUE(levende->held()) << "the other copy keeps its mark";
        else
            EXPECT_EQ(tavo::test::readFile(merkefil), merke) << "the other machine's mark stays";
        app_.reset();
        Action::GlobalHistory::Instance()->Clear();
        levende.reset();
        fs::remove(merkefil);
    }
}

// Damaged or empty ini files never ask and are removed.
TEST_F(RecoveryTest, DamagedIniIsRemovedWithoutAQuestion) {
    for (const std::string& innhold : {std::string(), std::string("[Annet]\r\nx=1\r\n"),
                                      std::string("[Krasj]\r\nProsjekt=a\r\nKommandohistorie=\r\n"),
                                      std::string(200000, '[')}) {
        tavo::test::writeFile(Fil("Gjenoppretting.ini"), innhold);
        platform::ScriptedMessageBoxes bokser;
        Start();
        EXPECT_TRUE(bokser.Shown().empty());
        EXPECT_FALSE(fs::exists(Fil("Gjenoppretting.ini")));
        app_.reset();
    }
}

// A second running copy neither asks about nor writes the first one's journal.
TEST_F(RecoveryTest, SecondCopyLeavesTheJournalAlone) {
    QLockFile foerste(QString::fromStdString(Fil("Gjenoppretting.lock").string()));
    ASSERT_TRUE(foerste.tryLock(0));
    tavo::test::writeFile(Fil("Gjenoppretting.ini"), "[Krasj]\r\nProsjekt=\r\nKommandohistorie=x\r\nFeilmelding=\r\n");
    platform::ScriptedMessageBoxes bokser;
    Start();
    EXPECT_FALSE(app_->EierJournal());
    EXPECT_TRUE(bokser.Shown().empty());
    SettBredde(4.5);
    app_->OppdaterJournal();
    app_.reset();
    EXPECT_EQ(tavo::test::readFile(Fil("Gjenoppretting.ini")), "[Krasj]\r\nProsjekt=\r\nKommandohistorie=x\r\nFeilmelding=\r\n");
}

// The crash handler: report to the clipboard and the file, journal written, the
// box with both sentences; the journal survives the program's end.
TEST_F(RecoveryTest, CrashHandlerReportsAndKeepsTheJournal) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    SettBredde(4.5);
    const std::runtime_error feil("Tavo::CmFilGenererKrasj: Bruker ga kommando om krasj!");
    app_->Krasj(&feil);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    const std::string& tekst = bokser.Shown()[0].text;
    EXPECT_EQ(bokser.Shown()[0].caption, "Tavo Oxa Feilmelding");
    EXPECT_EQ(tekst.rfind("Et kritisk problem har oppstått:\n\nUnhandled exception in Tavo Oxa", 0), 0u) << tekst;
    EXPECT_NE(tekst.find("Ta notat av feilmeldingen ovenfor og kontakt kundestøtte.\n\nMeldingen er "), std::string::npos);
    EXPECT_NE(tekst.find("skrevet til filen \"" + platform::fromUtf8(Fil("Feilmelding.txt").string()) +
                         "\" for din referanse."),
              std::string::npos)
        << tekst;
    EXPECT_NE(tekst.find("\n\nStart applikasjonen på nytt for å forsøke gjenoppretting av prosjektet."),
              std::string::npos);
    EXPECT_NE(tavo::test::readFile(Fil("Feilmelding.txt")).find("std::runtime_error: Tavo::CmFilGenererKrasj"),
              std::string::npos);
    app_.reset();
    EXPECT_TRUE(fs::exists(Fil("Gjenoppretting.ini")));
    EXPECT_NE(tavo::test::readFile(Fil("Gjenoppretting.ini")).find("Feilmelding=" +
                                                                     platform::fromUtf8(Fil("Feilmelding.txt").string())),
              std::string::npos);
}

// An import is not in the history: the project after it is the journal's starting
// point, and the recovered project has its own path back.
TEST_F(RecoveryTest, ImportIsRecoveredFromItsSnapshot) {
    const fs::path psl = mappe_ / "veg.psl";
    const fs::path tit = mappe_ / "veg.tit";
    tavo::test::writeFile(psl, tavo::test::readFile(fs::path(TAVO_SOURCE_DIR) / "examples" / "eksempelveg.psl"));
    tavo::test::writeFile(tit, tavo::test::readFile(tavo::test::dataDir() / "alignment/horizontal/golden.tit"));
    unsigned elementer = 0;
    {
        platform::ScriptedMessageBoxes bokser;
        JaTilImportSomErstatter ja{bokser};  // the centre line named after the project replaces its own
        Start("\"" + psl.string() + "\" \"" + tit.string() + "\"");
        ASSERT_NE(app_->GiParsell(), nullptr);
        elementer = app_->GiParsell()->GiHorisontalkurvatur()->GiAntall();
        ASSERT_GT(elementer, 0u);
        EXPECT_TRUE(fs::exists(Fil("Gjenoppretting.psl")));
        SettBredde(4.5);
        app_->OppdaterJournal();
        Drep();
    }
    platform::ScriptedMessageBoxes bokser;
    bokser.Answer(platform::IDYES);
    Start();
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_EQ(app_->GiParsell()->GetDocPath(), psl);
    EXPECT_TRUE(app_->GiParsell()->IsDirty());
    EXPECT_EQ(app_->GiParsell()->GiHorisontalkurvatur()->GiAntall(), elementer);
    EXPECT_DOUBLE_EQ(Bredde(), 4.5);
    // Open here under its own name: the project's file has this copy's mark, the
    // snapshot none.
    const fs::path merke = platform::OpenFileMark::lockFileBeside(psl);
    ASSERT_TRUE(fs::exists(merke));
    EXPECT_EQ(platform::OpenFileHolder::fromText(tavo::test::readFile(merke)).pid, ::getpid());
    EXPECT_FALSE(fs::exists(platform::OpenFileMark::lockFileBeside(Fil("Gjenoppretting.psl"))));
    EXPECT_FALSE(app_->ErSkrivebeskyttet());
}

// A failed import leaves the project, the history and the journal alone; a
// successful one that asked nothing (into an empty centre line) is one step after
// the edit before it, which the journal holds, and leaves no snapshot.
TEST_F(RecoveryTest, FailedImportChangesNothing) {
    platform::ScriptedMessageBoxes bokser;
    HverKommandoEtSteg();
    Start();
    SettBredde(4.5);
    app_->OppdaterJournal();
    const std::string journal = tavo::test::readFile(Fil("Gjenoppretting.chst"));
    const fs::path skadet = mappe_ / "skadet.tit";
    tavo::test::writeFile(skadet, "10 1 2 3\nikke en 10-tabell\n");
    const unsigned foer = app_->GiParsell()->GiHorisontalkurvatur()->GiAntall();
    EXPECT_FALSE(app_->ImporterHorisontalkurvatur(skadet, "0", 0.0, hkurv::Point(0.0, 0.0), true));
    EXPECT_EQ(app_->GiParsell()->GiHorisontalkurvatur()->GiAntall(), foer);
    EXPECT_EQ(Action::GlobalHistory::Instance()->Size(), 1u);
    EXPECT_FALSE(fs::exists(Fil("Gjenoppretting.psl")));
    app_->OppdaterJournal();
    EXPECT_EQ(tavo::test::readFile(Fil("Gjenoppretting.chst")), journal);
    const fs::path tit = mappe_ / "veg.tit";
    tavo::test::writeFile(tit, tavo::test::readFile(tavo::test::dataDir() / "alignment/horizontal/golden.tit"));
    EXPECT_TRUE(app_->AapneFil(tit));
    EXPECT_EQ(Action::GlobalHistory::Instance()->Size(), 2u);
    EXPECT_FALSE(fs::exists(Fil("Gjenoppretting.psl")));
    app_->OppdaterJournal();
    EXPECT_NE(tavo::test::readFile(Fil("Gjenoppretting.chst")).find("CPIM"), std::string::npos);
}

// An import that asked nothing is a step of the journal as of the history: after a
// kill the recovery brings back the edit before it, the import and the edit after
// it, and undo takes the import back.
TEST_F(RecoveryTest, AnImportThatAskedNothingIsRecoveredAsAStep) {
    const fs::path tit = mappe_ / "veg.tit";
    tavo::test::writeFile(tit, tavo::test::readFile(tavo::test::dataDir() / "alignment/horizontal/golden.tit"));
    unsigned elementer = 0;
    {
        platform::ScriptedMessageBoxes bokser;
        HverKommandoEtSteg();
        Start();
        ASSERT_NE(app_->GiParsell(), nullptr);
        SettBredde(4.5);
        ASSERT_EQ(app_->GiParsell()->GiHorisontalkurvatur()->GiAntall(), 0u);
        ASSERT_TRUE(app_->AapneFil(tit));
        elementer = app_->GiParsell()->GiHorisontalkurvatur()->GiAntall();
        ASSERT_GT(elementer, 0u);
        SettBredde(5.5);
        app_->OppdaterJournal();
        Drep();
    }
    platform::ScriptedMessageBoxes bokser;
    bokser.Answer(platform::IDYES);
    HverKommandoEtSteg();
    Start();
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_EQ(app_->GiParsell()->GiHorisontalkurvatur()->GiAntall(), elementer);
    EXPECT_DOUBLE_EQ(Bredde(), 5.5);
    Action::History& historie = *Action::GlobalHistory::Instance();
    ASSERT_EQ(historie.Size(), 3u);
    historie.Undo(2);
    EXPECT_EQ(app_->GiParsell()->GiHorisontalkurvatur()->GiAntall(), 0u);
    EXPECT_DOUBLE_EQ(Bredde(), 4.5);
}

// The snapshot an import leaves is read back as an opening reads it before it is
// kept: of a project the open would refuse (a VPI past the largest station, which
// the program holds until a save refuses it) no snapshot is kept, and no journal
// names one to recover from. The same project with the VPI back in range keeps it.
TEST_F(RecoveryTest, AnImportsSnapshotThatWouldNotOpenIsNotKept) {
    const fs::path psl = mappe_ / "veg.psl";
    const fs::path tit = mappe_ / "veg.tit";
    tavo::test::writeFile(psl, tavo::test::readFile(fs::path(TAVO_SOURCE_DIR) / "examples" / "eksempelveg.psl"));
    tavo::test::writeFile(tit, tavo::test::readFile(tavo::test::dataDir() / "alignment/horizontal/golden.tit"));
    platform::ScriptedMessageBoxes bokser;
    JaTilImportSomErstatter ja{bokser};
    Start("\"" + psl.string() + "\"");
    ASSERT_NE(app_->GiParsell(), nullptr);
    Vinkelpunkt& vinkelpunkt = app_->GiParsell()->GiVertikalkurvatur()->Element(2);
    const Vinkelpunkt::Point punkt = vinkelpunkt.GiPunkt();
    vinkelpunkt.SettPunkt({1000400.0, punkt.y});
    ASSERT_TRUE(app_->ImporterHorisontalkurvatur(tit, "0", 0.0, hkurv::Point(0.0, 0.0), false));
    EXPECT_FALSE(fs::exists(Fil("Gjenoppretting.psl"))) << "a snapshot that would not open was kept";
    SettBredde(4.5);
    app_->OppdaterJournal();
    const std::string ini = fs::exists(Fil("Gjenoppretting.ini")) ? tavo::test::readFile(Fil("Gjenoppretting.ini")) : "";
    EXPECT_EQ(ini.find("Gjenoppretting.psl"), std::string::npos) << ini;

    vinkelpunkt.SettPunkt(punkt);
    ASSERT_TRUE(app_->ImporterHorisontalkurvatur(tit, "0", 0.0, hkurv::Point(0.0, 0.0), false));
    EXPECT_TRUE(fs::exists(Fil("Gjenoppretting.psl")));
}
