#include "tests/app/gui/TavoFixture.h"
#include "tests/app/gui/Prosjekttekst.h"

#include "settings/file/Innstillinger.h"
#include "core/action/Command.h"
#include "platform/Profile.h"
#include "app/gui/Arrangement.h"
#include "app/shell/Verktoey.h"
#include "ui/presets/Oppsett.h"
#include "tests/support/NoopCommand.h"
#include "toolkit/util/Version.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "platform/QtPath.h"
#include "tests/support/ReadOnlyFolder.h"
#include "platform/gui/QtMessageBox.h"
#include "project/state/Vindusarrangement.h"
#include "ground/map/Kart.h"
#include "core/psl/TOStream_PSL.h"
#include "pipes/commands/LedningHandling.h"
#include "ui/gui/history/CommandHistoryDialog.h"
#include "toolkit/controls/WindowUtilities.h"
#include <QPushButton>
#include "platform/FileGuard.h"
#include "platform/Paths.h"
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <span>
#include <sstream>
#include "core/psl/Storable.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QStatusBar>
#include <QMimeData>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QUrl>

namespace fs = std::filesystem;
using platform::fromQt;

namespace {

fs::path Tabell(const fs::path& mappe, const std::string& navn) {
    const fs::path fil = mappe / navn;
    tavo::test::writeFile(fil, tavo::test::readFile(tavo::test::dataDir() / "alignment/horizontal/golden.tit"));
    return fil;
}

void Endre() {
    testsupport::NoopCommand kommando;
    Action::GlobalHistory::Instance()->Execute(kommando);
}

}  // namespace

// The first start: one new empty project, unnamed, and the splash unless switched
// off.
TEST_F(TavoFixture, StartMakesOneNewProject) {
    int splash = 0;
    app_ = nullptr;
    Start();
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_TRUE(app_->GiParsell()->GetDocPath().empty());
    EXPECT_FALSE(app_->GiParsell()->IsDirty());
    EXPECT_EQ(fromQt(Frame()->windowTitle()), "Tavo Oxa");
    (void)splash;
    Frame()->resize(1000, 640);
    auto* a = app_->EvNyVisning(new QWidget, "class HorisontalplanView");
    auto* b = app_->EvNyVisning(new QWidget, "class LengdeprofilView");
    ASSERT_TRUE(a && b);
    Frame()->Klient()->Flislegg();
    QCoreApplication::processEvents();
    Frame()->grab().save(QString::fromStdString((tavo::test::artifactDir() / "tavo-start.png").string()));
}

// Settings that will not be kept are told once, at the start; a usual start says
// nothing.
TEST_F(TavoFixture, SettingsThatAreNotKeptAreToldOnce) {
    platform::ScriptedMessageBoxes bokser;
    ini_ = LagMidlertidigInnstillingsfil();
    Start();
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, "Mappen for innstillingene kunne ikke lages. Programmet starter med "
                                      "standardinnstillingene, og endringer i innstillingene blir ikke tatt vare på.");
    EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_ICONMASK, platform::MB_ICONWARNING);
    ASSERT_NE(app_->GiParsell(), nullptr) << "the start goes on";
    platform::CommandRouter::Instance().UpdateAll();
    QCoreApplication::processEvents();
    EXPECT_EQ(bokser.Shown().size(), 1u);
}

// Ctrl+S refuses a save that the opening would refuse, plain or compressed, with a
// message that names the limit; the file saved before stays byte for byte. (The limits
// are lowered, as a test cannot write a gigabyte.)
TEST_F(TavoFixture, CtrlSRefusesASaveThatOpeningWouldRefuse) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    Parsell* p = app_->GiParsell();
    const fs::path fil = mappe_ / "veg.psl";
    Velg(fil);
    app_->SettKompresjon(false);
    p->SetDirty();
    Endre();
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_FILLAGRE, Frame()));
    ASSERT_TRUE(fs::exists(fil));
    const std::string lagret = tavo::test::readFile(fil);
    const std::uint64_t tekst = lagret.size();
    for (const bool komprimert : {false, true}) {
        SCOPED_TRACE(komprimert ? "compressed" : "plain");
        app_->SettKompresjon(komprimert);
        if (komprimert)
            p->SettStoersteKomprimerteTekst(tekst - 1);
        else
            p->SettStoersteFil(tekst - 1);
        p->SetDirty(true);
        const std::size_t foer = bokser.Shown().size();
        QApplication::setActiveWindow(Frame());
        QTest::keyClick(Frame(), Qt::Key_S, Qt::ControlModifier);
        QCoreApplication::processEvents();
        ASSERT_EQ(bokser.Shown().size(), foer + 1);
        const std::string melding = bokser.Shown().back().text;
        EXPECT_NE(melding.find(komprimert ? "for stor til \xE5 lagres komprimert" : "for stor til \xE5 lagres:"),
                  std::string::npos)
            << melding;
        EXPECT_NE(melding.find("h\xF8yst " + std::to_string(tekst - 1) + " byte"), std::string::npos) << melding;
        EXPECT_NE(melding.find("\nFilen \"" + fil.string() + "\" er ikke endret."), std::string::npos) << melding;
        EXPECT_TRUE(p->IsDirty());
        EXPECT_EQ(tavo::test::readFile(fil), lagret);
        p->SettStoersteFil(PSL::kLargestProjectFile);
        p->SettStoersteKomprimerteTekst(PSL::kMaxUnpackedSize);
    }
}

// Fil/Lagre refused for what the file cannot hold says that cause first, not the
// sentence of a failed write (a read-only file, too little room), which would send
// the user the wrong way (a save that fails to write gives it: see below).
TEST_F(TavoFixture, ARefusedSaveLeadsWithItsCause) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    Parsell* p = app_->GiParsell();
    const fs::path fil = mappe_ / "veg.psl";
    Velg(fil);
    app_->SettKompresjon(false);
    p->SetDirty();
    Endre();
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_FILLAGRE, Frame()));
    ASSERT_TRUE(bokser.Shown().empty());
    const std::string lagret = tavo::test::readFile(fil);
    const std::string skrivefeil = "Feil oppstod ved lagring. Sjekk at filen det skrives til ikke er "
                                   "skrivebeskyttet og at det er nok ledig plass.";
    const tkl::linear_algebra::Point punkter[] = {{0, 0}, {10, 10}};
    struct Tilfelle {
        const char* hva;
        std::function<void()> endre;
        std::string grunn;  // how the message begins
    };
    const AdmInfo info = p->GiAdmInfo();
    // The value the file cannot hold comes last: it stays in the project.
    const Tilfelle tilfeller[] = {
        {"a plain file larger than opening takes", [&] { p->SettStoersteFil(lagret.size() - 1); },
         "Parsellen er for stor til \xE5 lagres: en parsellfil kan v\xE6re p\xE5 h\xF8yst " +
             std::to_string(lagret.size() - 1) + " byte"},
        {"a compressed text larger than opening takes",
         [&] {
             app_->SettKompresjon(true);
             p->SettStoersteKomprimerteTekst(lagret.size() - 1);
         },
         "Parsellen er for stor til \xE5 lagres komprimert"},
        {"a text longer than a project holds",
         [&] {
             p->SettLengsteTekst(4096);
             AdmInfo lang = info;
             lang.Kommentar = std::string(5000, 'x');
             p->SettAdmInfo(lang);
         },
         "En tekst p\xE5 5000 tegn i \xAB" "adm.info.\xBB"},
        {"a value the file cannot hold",
         [&] { p->GiKart()->TilfoeyKurve(std::make_unique<Kart::Hoeydekurve>(2001u, 1e308, std::span(punkter))); },
         "Verdien 1e+308 i \xABkart\xBB"},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        t.endre();
        p->SetDirty(true);
        bokser.Clear();
        Kjoer(Meny("&Fil"), "&Lagre");
        ASSERT_EQ(bokser.Shown().size(), 1u);
        const std::string& melding = bokser.Shown()[0].text;
        EXPECT_EQ(melding.rfind(t.grunn, 0), 0u) << melding;
        EXPECT_EQ(melding.find(skrivefeil), std::string::npos) << melding;
        EXPECT_NE(melding.find("\nFilen \"" + fil.string() + "\" er ikke endret."), std::string::npos) << melding;
        EXPECT_EQ(bokser.Shown()[0].caption, "Feil ved lagring av parsellen");
        EXPECT_TRUE(p->IsDirty());
        EXPECT_EQ(tavo::test::readFile(fil), lagret);
        app_->SettKompresjon(false);
        p->SettStoersteFil(PSL::kLargestProjectFile);
        p->SettStoersteKomprimerteTekst(PSL::kMaxUnpackedSize);
        p->SettLengsteTekst(PSL::kLongestProjectText);
        p->SettAdmInfo(info);
    }
}

TEST_F(TavoFixture, NewSaveAsOpenAndSaveWithScriptedDialogs) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    Parsell* foerste = app_->GiParsell();
    // Lagre on a project never saved is Lagre som.
    const fs::path fil = mappe_ / "veg.psl";
    Velg(fil);
    foerste->SetDirty();
    Endre();
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_FILLAGRE, Frame()));
    EXPECT_TRUE(fs::exists(fil));
    EXPECT_FALSE(foerste->IsDirty());
    EXPECT_FALSE(Action::GlobalHistory::Instance()->CanUndo()) << "a save clears the history";
    EXPECT_EQ(fromQt(Frame()->windowTitle()), "Tavo Oxa - veg.psl");
    ASSERT_EQ(app_->GiNyligeFiler().Filer().size(), 1u);
    EXPECT_EQ(app_->GiNyligeFiler().Filer()[0], fil);
    EXPECT_TRUE(bokser.Shown().empty());

    // Lagre on an unchanged project says so and keeps the history.
    Endre();
    foerste->SetDirty(false);
    app_->CmFilLagre();
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, "Parsellen er ikke endret.");
    EXPECT_TRUE(Action::GlobalHistory::Instance()->CanUndo());
    bokser.Clear();

    // Opening the same file again: already open, by its canonical path.
    Velg(mappe_ / "." / "veg.psl");
    app_->CmFilAapne();
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, "Parsellen er allerede åpen.");
    EXPECT_EQ(app_->GiParsell(), foerste);
    bokser.Clear();

    // Ny, then open the saved file through the dialog.
    app_->CmFilNy();
    EXPECT_NE(app_->GiParsell(), nullptr);
    EXPECT_TRUE(app_->GiParsell()->GetDocPath().empty());
    Velg(fil);
    app_->CmFilAapne();
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_EQ(app_->GiParsell()->GetDocPath(), fil);
    EXPECT_TRUE(bokser.Shown().empty());

    // A cancelled Lagre som changes nothing.
    Velg({});
    EXPECT_FALSE(app_->CmFilLagreSom());
    EXPECT_EQ(app_->GiParsell()->GetDocPath(), fil);
}

// Lagre som of a project never saved offers the project's name: the user only
// presses Enter. A project without a name offers none.
TEST_F(TavoFixture, SaveAsOffersTheProjectsName) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    Frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    app_->GiParsell()->GiAdmInfo().ProsjektNavn = "Riksveg 7 Nord";
    QString foreslaatt;
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        auto* navn = d.Dialog()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(navn, nullptr);
        foreslaatt = navn->text();
        d.Dialog()->setDirectory(QString::fromStdString(mappe_.string()));
        navn->setFocus();
        QTest::keyClick(navn, Qt::Key_Return);
    });
    ASSERT_NO_FATAL_FAILURE(MenyTaster(Frame(), Meny("&Fil"), Qt::Key_F, Qt::Key_S));
    EXPECT_EQ(fromQt(foreslaatt), "Riksveg 7 Nord.psl");
    EXPECT_EQ(app_->GiParsell()->GetDocPath(), mappe_ / "Riksveg 7 Nord.psl");
    EXPECT_TRUE(fs::exists(mappe_ / "Riksveg 7 Nord.psl"));

    // A new project without a project name.
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_FILNY, Frame()));
    ASSERT_TRUE(app_->GiParsell()->GetDocPath().empty());
    foreslaatt = "-";
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        foreslaatt = d.Dialog()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        d.Dialog()->reject();
    });
    EXPECT_FALSE(app_->CmFilLagreSom());
    EXPECT_EQ(foreslaatt, QString());
    EXPECT_TRUE(bokser.Shown().empty());
}

TEST_F(TavoFixture, FailedSaveIsReportedAndKeepsTheHistory) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    app_->GiParsell()->SetDocPath(mappe_ / "finnes-ikke" / "veg.psl");
    app_->GiParsell()->SetDirty();
    Endre();
    EXPECT_FALSE(app_->CmFilLagre());
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Feil ved lagring av parsellen");
    EXPECT_EQ(bokser.Shown()[0].text.rfind("Feil oppstod ved lagring. Sjekk at filen det skrives til ikke er "
                                           "skrivebeskyttet og at det er nok ledig plass.", 0), 0u);
    EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_ICONMASK, platform::MB_ICONWARNING);
    EXPECT_TRUE(Action::GlobalHistory::Instance()->CanUndo());
    EXPECT_TRUE(app_->GiParsell()->IsDirty());
}

// A save killed half-way left its temporary file beside the project, named in the
// mark the killed copy held. Opening the project (Fil/Åpne) and saving it (Fil/Lagre)
// remove that file and no other: the user's own files beside the project stay,
// whatever their names, even of the very shape a save's temporary file has.
TEST_F(TavoFixture, OpeningAndSavingRemoveOnlyWhatAKilledSaveOfTheProjectLeft) {
    const fs::path fil = mappe_ / "veg.psl";
    fs::copy_file(Eksempel(), fil, fs::copy_options::overwrite_existing);
    const std::vector<fs::path> brukerens = {mappe_ / ".veg.psl.backup", mappe_ / ".veg.psl.abcdef",
                                            mappe_ / ".vei.psl.k1LLed"};
    for (const fs::path& f : brukerens) tavo::test::writeFile(f, "brukerens egen " + f.filename().string());
    const auto nye = [&] {
        std::vector<fs::path> filer;
        for (const auto& e : fs::directory_iterator(mappe_)) {
            const std::string navn = e.path().filename().string();
            if (navn.rfind(".veg.psl.", 0) == 0 && navn != ".veg.psl.lock" &&
                std::find(brukerens.begin(), brukerens.end(), e.path()) == brukerens.end())
                filer.push_back(e.path());
        }
        return filer;
    };
    // A copy of the program, killed while it saved the project.
    const pid_t kopi = ::fork();
    ASSERT_GE(kopi, 0);
    if (kopi == 0) {
        platform::OpenFileMark merke(fil);
        if (!merke.held()) ::_exit(1);
        platform::SafeFileWriter lagring(fil, platform::WriteRole::ProjectSave);
        lagring.write(std::string(5000, 'x'));
        lagring.stream().flush();
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kopi, &status, 0), kopi);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::vector<fs::path> rest = nye();
    ASSERT_EQ(rest.size(), 1u);
    // The user's own file of the temporary file's shape, made after the kill: no mark
    // names it.
    const fs::path lik = mappe_ / ".veg.psl.Q9w8E7";
    ASSERT_NE(rest[0], lik);
    tavo::test::writeFile(lik, "brukerens egen");

    platform::ScriptedMessageBoxes bokser;
    Start("\"" + fil.string() + "\"");
    ASSERT_EQ(app_->GiParsell()->GetDocPath(), fil);
    EXPECT_FALSE(fs::exists(rest[0])) << "gone when it was opened";
    app_->GiParsell()->SetDirty();
    Endre();
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_FILLAGRE, Frame()));
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
    EXPECT_FALSE(app_->GiParsell()->IsDirty());
    for (const fs::path& f : brukerens)
        EXPECT_EQ(tavo::test::readFile(f), "brukerens egen " + f.filename().string()) << f;
    EXPECT_EQ(tavo::test::readFile(lik), "brukerens egen");
    EXPECT_EQ(nye(), std::vector<fs::path>{lik});
}

// Escape during a save cancels it: the status bar says so, no write error is shown,
// and the file, the changed flag and the history stay as they were.
TEST_F(TavoFixture, EscapeDuringASaveIsReportedAsCancelled) {
    using namespace std::chrono_literals;
    platform::ScriptedMessageBoxes bokser;
    // Every reading of the clock is 300 ms later: the save soon shows the wait
    // cursor and turns the event loop at its progress steps.
    Start({}, [this](Tavo& app) { app.SettStatusklokke([this] { return naa_ += 300ms; }); });
    const fs::path fil = mappe_ / "eksempelveg.psl";
    fs::copy_file(Eksempel(), fil);
    const std::string foer = tavo::test::readFile(fil);
    app_->AapneParsell(fil);
    ASSERT_EQ(app_->GiParsell()->GetDocPath(), fil);
    app_->GiParsell()->SetDirty();
    Endre();
    QCoreApplication::postEvent(Frame()->Klient(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    platform::CommandRouter::Instance().Route(Tavo::CM_FILLAGRE, Frame());
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
    EXPECT_TRUE(app_->GiParsell()->ErAvbrutt());
    EXPECT_EQ(fromQt(Frame()->statusBar()->findChild<QLabel*>("Melding")->text()),
              "Lagringen ble avbrutt. Parsellen er ikke lagret.");
    EXPECT_TRUE(app_->GiParsell()->IsDirty());
    EXPECT_TRUE(Action::GlobalHistory::Instance()->CanUndo());
    EXPECT_EQ(tavo::test::readFile(fil), foer);
    EXPECT_TRUE(Frame()->isEnabled());
    // Saved again without a key pressed, it is written.
    EXPECT_TRUE(app_->CmFilLagre());
    EXPECT_FALSE(app_->GiParsell()->IsDirty());
    EXPECT_FALSE(app_->GiParsell()->ErAvbrutt());
}

// A Lagre som that fails keeps the old name, in the project and in the title, and
// the recent files do not get the new one.
TEST_F(TavoFixture, FailedSaveAsKeepsTheOldName) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    const fs::path gammel = mappe_ / "gammel.psl";
    Velg(gammel);
    ASSERT_TRUE(app_->CmFilLagreSom());
    ASSERT_EQ(fromQt(Frame()->windowTitle()), "Tavo Oxa - gammel.psl");
    app_->GiParsell()->SetDirty();
    // A folder that cannot be made: its parent is a regular file (root writes anywhere else).
    tavo::test::writeFile(mappe_ / "fil", "x");
    Velg(mappe_ / "fil" / "ny.psl");
    EXPECT_FALSE(app_->CmFilLagreSom());
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Feil ved lagring av parsellen");
    EXPECT_EQ(app_->GiParsell()->GetDocPath(), gammel);
    EXPECT_EQ(app_->GiParsell()->GetTitle(), "gammel.psl");
    EXPECT_EQ(fromQt(Frame()->windowTitle()), "Tavo Oxa - gammel.psl");
    EXPECT_TRUE(app_->GiParsell()->IsDirty());
    ASSERT_EQ(app_->GiNyligeFiler().Filer().size(), 1u);
    EXPECT_EQ(app_->GiNyligeFiler().Filer()[0], gammel);
    // Lagre then writes to the old file.
    bokser.Clear();
    EXPECT_TRUE(app_->CmFilLagre());
    EXPECT_TRUE(bokser.Shown().empty());
    EXPECT_FALSE(fs::exists(mappe_ / "fil" / "ny.psl"));
}

// A changed project and a new one: Cancel keeps the old one and discards the new
// without a message; No replaces it.
TEST_F(TavoFixture, OneProjectAtATime) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    Parsell* gammel = app_->GiParsell();
    gammel->SetDirty();
    bokser.Answer(platform::IDCANCEL);
    EXPECT_FALSE(app_->NyttDokument());
    EXPECT_EQ(app_->GiParsell(), gammel);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_TYPEMASK, platform::MB_YESNOCANCEL);
    bokser.Clear();
    bokser.Answer(platform::IDNO);
    EXPECT_TRUE(app_->NyttDokument());
    EXPECT_NE(app_->GiParsell(), nullptr);
    EXPECT_FALSE(app_->GiParsell()->IsDirty());
    EXPECT_EQ(bokser.Shown().size(), 1u);
}

// A file that cannot be read is read and refused before anything happens to the
// open project: message 32504 with its cause, no question to save, and the project
// stays open as it was, its changes, its history and its windows with it.
TEST_F(TavoFixture, ProjectThatCannotBeOpenedLeavesTheOpenOne) {
    const std::string eksempel =
        tavo::test::readFile(fs::path(TAVO_SOURCE_DIR) / "examples" / "eksempelveg.psl");
    struct Tilfelle {
        const char* navn;
        std::string innhold;
    };
    const Tilfelle filer[] = {
        {"tekst.psl", "dette er ingen parsell\n"},
        {"tom.psl", ""},
        {"avkortet.psl", eksempel.substr(0, eksempel.size() / 2)},
    };
    int n = 0;
    for (const bool endret : {false, true}) {
        for (const Tilfelle& t : filer) {
            SCOPED_TRACE(std::string(t.navn) + (endret ? ", changed" : ", unchanged"));
            platform::ScriptedMessageBoxes bokser;
            Start();
            Parsell* gammel = app_->GiParsell();
            ASSERT_NE(gammel, nullptr);
            // A folder each, so that the save asks nothing.
            const fs::path veg = mappe_ / std::to_string(++n) / "veg.psl";
            fs::create_directories(veg.parent_path());
            Velg(veg);
            ASSERT_TRUE(app_->CmFilLagreSom());
            auto* visning = new QWidget;
            ASSERT_NE(app_->EvNyVisning(visning, "class HorisontalplanView"), nullptr);
            if (endret) {
                gammel->SetDirty();
                Endre();
            }
            // Answers "No" to a question to save, which must not come.
            bokser.Answer(platform::IDNO);
            const fs::path fil = mappe_ / t.navn;
            tavo::test::writeFile(fil, t.innhold);
            Velg(fil);
            MenyTaster(Frame(), Meny("&Fil"), Qt::Key_F, Qt::Key_P);
            ASSERT_EQ(bokser.Shown().size(), 1u);
            // The cause first: the guesses of a refusal without one would send the
            // user the wrong way.
            const std::string& melding = bokser.Shown()[0].text;
            EXPECT_NE(melding.substr(0, melding.find('\n')).find(platform::fromUtf8(fil.string())), std::string::npos)
                << melding;
            EXPECT_NE(melding.find("\n\nKan ikke åpne parsellen."), std::string::npos) << melding;
            EXPECT_EQ(melding.find("Grunnen kan være"), std::string::npos) << melding;
            EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_TYPEMASK, platform::MB_OK);
            EXPECT_EQ(app_->GiParsell(), gammel);
            EXPECT_EQ(gammel->GetDocPath(), veg);
            EXPECT_EQ(gammel->IsDirty(), endret);
            EXPECT_EQ(Action::GlobalHistory::Instance()->CanUndo(), endret);
            EXPECT_EQ(fromQt(Frame()->windowTitle()), "Tavo Oxa - veg.psl");
            ASSERT_EQ(Frame()->Klient()->subWindowList().size(), 1);
            EXPECT_EQ(Frame()->Klient()->subWindowList()[0]->widget(), visning);
            Frame()->OppdaterStatus();
            EXPECT_EQ(fromQt(Frame()->Rute(3)->text()), "Antall tverrprofiler: 0");
            app_.reset();
            Action::GlobalHistory::Instance()->Clear();
        }
    }
}

// A file that can be read asks to save the changed project only then: Cancel keeps
// the project (the file read is given up), No opens the file in its place.
TEST_F(TavoFixture, ChangedProjectIsAskedForAfterTheFileWasRead) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    const fs::path eksempel = mappe_ / "eksempelveg.psl";
    fs::copy_file(Eksempel(), eksempel);
    Parsell* gammel = app_->GiParsell();
    gammel->SetDirty();
    Endre();
    bokser.Answer(platform::IDCANCEL);
    Velg(eksempel);
    MenyTaster(Frame(), Meny("&Fil"), Qt::Key_F, Qt::Key_P);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_TYPEMASK, platform::MB_YESNOCANCEL);
    EXPECT_EQ(app_->GiParsell(), gammel);
    EXPECT_TRUE(gammel->IsDirty());
    EXPECT_TRUE(Action::GlobalHistory::Instance()->CanUndo());
    bokser.Clear();
    bokser.Answer(platform::IDNO);
    Velg(eksempel);
    MenyTaster(Frame(), Meny("&Fil"), Qt::Key_F, Qt::Key_P);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_EQ(app_->GiParsell()->GetDocPath(), eksempel);
    EXPECT_FALSE(app_->GiParsell()->IsDirty());
    EXPECT_GT(app_->GiParsell()->GiHorisontalkurvatur()->GiAntall(), 0u);
    EXPECT_FALSE(Action::GlobalHistory::Instance()->CanUndo());
}

// Dropped files open by type; one box after all files for the unknown ones; an
// import by type clears the history like the import commands.
TEST_F(TavoFixture, DroppedFilesOpenByType) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    Endre();
    const fs::path tabell = Tabell(mappe_, "VEG.TIT");
    const fs::path tekst = mappe_ / "notat.txt";
    tavo::test::writeFile(tekst, "x");
    const fs::path dat = mappe_ / "vips.dat";
    tavo::test::writeFile(dat, "x");
    // Qt delivers drop events only inside a real drag, so the test hands the drop's
    // data to the frame as its drop event does.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(tabell.string())),
                  QUrl::fromLocalFile(QString::fromStdString(tekst.string())),
                  QUrl::fromLocalFile(QString::fromStdString(dat.string()))});
    EXPECT_TRUE(Frame()->acceptDrops());
    Frame()->Slipp(data);
    EXPECT_EQ(app_->GiParsell()->GiHorisontalkurvatur()->GiAntall(), 3u);
    ASSERT_EQ(bokser.Shown().size(), 2u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Import av horisontalkurvatur");
    // The table holds a clothoid: the direction test cannot be made, and that is
    // still a success; what cannot use the centre line is said at once.
    EXPECT_EQ(bokser.Shown()[0].text,
              "Horisontalkurvatur er vellykket importert.\nKan ikke kontrollere retningskontinuitet pga. manglende "
              "støtte for klotoide,\nmen ellers er elementlengde og koordinatkontinuitet kontrollert og godkjent.\n\n"
              "Merk: senterlinjen har klotoider. Verktøy | Opprett tverrprofiler, Fil | Eksport | Konstruksjon og "
              "eksport av horisontalkurvaturen til DXF støtter ikke klotoider.");
    EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_ICONMASK, platform::MB_ICONINFORMATION);
    EXPECT_EQ(bokser.Shown()[1].text, "Du kan ikke slippe denne type filer på programvinduet.");
    EXPECT_EQ(bokser.Shown()[1].caption, "Dra-og-slipp");
    // The import into the new project asked nothing: it is one step that undo takes back.
    ASSERT_TRUE(Action::GlobalHistory::Instance()->CanUndo());
    Action::GlobalHistory::Instance()->Undo();
    EXPECT_EQ(app_->GiParsell()->GiHorisontalkurvatur()->GiAntall(), 0u);
}

TEST_F(TavoFixture, OpenFileByExtension) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    struct Tilfelle {
        const char* navn;
        bool kjent;
    };
    for (const Tilfelle t : {Tilfelle{"a.dxf", true}, {"a.SOS", true}, {"a.dat", false}, {"a.txt", false},
                             {"a.inh", true}, {"a.ti2", true}, {"a.int", true}, {"a.prv", true}}) {
        const fs::path fil = mappe_ / t.navn;
        tavo::test::writeFile(fil, "");
        // A drawing or map file asks for the centre line's layer first; cancelled.
        const std::string e = Filendelse(fil);
        bool spurt = false;
        if (e == ".dxf" || e == ".sos")
            modaltest::VedNesteModal([&spurt](QWidget* w) {
                spurt = true;
                static_cast<QDialog*>(w)->reject();
            });
        EXPECT_EQ(app_->AapneFil(fil), t.kjent) << t.navn;
        EXPECT_EQ(spurt, e == ".dxf" || e == ".sos") << t.navn;
    }
}

// The command line: a quoted path with blanks opens that one file.
TEST_F(TavoFixture, CommandLineOpensQuotedPaths) {
    platform::ScriptedMessageBoxes bokser;
    const fs::path mappe = mappe_ / "mine veier";
    fs::create_directories(mappe);
    const fs::path tabell = Tabell(mappe, "veg.tit");
    Start("\"" + tabell.string() + "\"");
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_EQ(app_->GiParsell()->GiHorisontalkurvatur()->GiAntall(), 3u);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Import av horisontalkurvatur");
}

// The program's arguments reach it as one file each, byte for byte: a name with
// line breaks is one project, not three arguments; a name that is not UTF-8 (an
// old Latin-1 "æ") or that holds a character outside Windows-1252 opens as it is.
TEST_F(TavoFixture, CommandLineArgumentsAreOneFileEach) {
    const fs::path eksempel = Eksempel();
    for (const std::string navn : {"veg\nUtgangspunkt=offer.txt\n.psl", "to\r\nlinjer .psl", "v\xE6g.psl",
                                   "\xC4\x8D" "ap \xE2\x82\xAC\xE5\xBA\x8A.psl"}) {
        SCOPED_TRACE(navn);
        const fs::path fil = mappe_ / navn;
        fs::copy_file(eksempel, fil, fs::copy_options::overwrite_existing);
        tavo::test::writeFile(mappe_ / "offer.txt", "offer");
        platform::ScriptedMessageBoxes bokser;
        Start({}, [&](Tavo& t) { t.SettArgumenter({fil}); });
        for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
        ASSERT_NE(app_->GiParsell(), nullptr);
        EXPECT_EQ(app_->GiParsell()->GetDocPath(), fil);
        EXPECT_GT(app_->GiParsell()->GiHorisontalkurvatur()->GiAntall(), 0u);
        EXPECT_EQ(tavo::test::readFile(mappe_ / "offer.txt"), "offer");
        TearDown();
    }
}

// A project named alone on the command line is the first project the start makes:
// no empty one is made and closed before it. One that cannot be opened is told,
// and the empty project is there after all; with another file beside it, the empty
// project comes first as before.
TEST_F(TavoFixture, AProjectAloneOnTheCommandLineIsTheFirstProject) {
    const fs::path eksempel = Eksempel();
    const fs::path ugyldig = mappe_ / "ugyldig.psl";
    tavo::test::writeFile(ugyldig, "ikke et prosjekt");
    struct Tilfelle {
        std::vector<fs::path> argumenter;
        std::vector<fs::path> prosjekter;  // the projects made, in order (empty: a new one)
        std::size_t meldinger;
    };
    const Tilfelle tilfeller[] = {
        {{eksempel}, {eksempel}, 0},
        {{ugyldig}, {fs::path()}, 1},
        {{}, {fs::path()}, 0},
        {{eksempel, Tabell(mappe_, "veg.tit")}, {fs::path(), eksempel}, 1},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.argumenter.empty() ? std::string("(none)") : t.argumenter[0].string());
        platform::ScriptedMessageBoxes bokser;
        std::vector<fs::path> laget;
        Start({}, [&](Tavo& app) {
            app.SettArgumenter(t.argumenter);
            app.SettArrangementsbehandler([&laget](Tavo& a) { laget.push_back(a.GiParsell()->GetDocPath()); });
        });
        EXPECT_EQ(laget, t.prosjekter);
        EXPECT_EQ(bokser.Shown().size(), t.meldinger);
        ASSERT_NE(app_->GiParsell(), nullptr);
        EXPECT_TRUE(app_->GiParsell()->IsOpen());
        EXPECT_EQ(app_->GiParsell()->GetDocPath(), t.prosjekter.back());
        TearDown();
    }
}

// Recent files live in the settings file and open from the "&Fil" menu.
TEST_F(TavoFixture, RecentFilesInTheFileMenu) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    const fs::path fil = mappe_ / "nylig.psl";
    Velg(fil);
    ASSERT_TRUE(app_->CmFilLagreSom());
    QAction* punkt = Punkt(Meny("&Fil"), "&1 ");
    ASSERT_NE(punkt, nullptr);
    EXPECT_EQ(fromQt(punkt->text()), NyligeFiler::Menytekst(0, fil));
    EXPECT_EQ(platform::Profile("Nylige filer", ini_).GetString("Fil1"), fil.string());
    app_->CmFilNy();
    ASSERT_TRUE(app_->GiParsell()->GetDocPath().empty());
    Punkt(Meny("&Fil"), "&1 ")->trigger();
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_EQ(app_->GiParsell()->GetDocPath(), fil);
    // A second start reads the list back.
    app_.reset();
    Start();
    EXPECT_NE(Punkt(Meny("&Fil"), "&1 "), nullptr);
}

// Closing writes the placement; "CaptionState" comes back at the next start.
TEST_F(TavoFixture, CloseWritesThePlacement) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    Frame()->resize(900, 600);
    EXPECT_TRUE(Frame()->close());
    const platform::Profile p("Programvindu", ini_);
    EXPECT_EQ(p.GetInt("Right") - p.GetInt("Left"), 900);
    EXPECT_EQ(p.GetInt("Bottom") - p.GetInt("Top"), 600);
    EXPECT_EQ(p.GetInt("CaptionState", -1), 1);
    EXPECT_NE(p.GetInt("Show", 0), 2);
}

// A settings file that cannot be written (read-only) when the program ends through
// Fil/Avslutt: one message names the file, the cause and what is not kept for the
// next start, the window's place and, after a project was saved under a new name,
// the list of recent files; the program still closes.
TEST_F(TavoFixture, ExitSaysOnceWhatTheSettingsFileCouldNotKeep) {
    struct Tilfelle {
        const char* hva;
        bool lagreSom;
        const char* tapt;
    };
    const Tilfelle tilfeller[] = {
        {"nothing opened", false, "Vinduets plassering blir ikke husket til neste gang."},
        {"a project saved under a new name", true,
         "Vinduets plassering og listen over sist \xE5pnede filer blir ikke husket til neste gang."},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        tavo::test::writeFile(ini_, "[Alternativer]\nAutoAdmInfo=0\n");
        platform::ScriptedMessageBoxes bokser;
        Start();
        fs::permissions(ini_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                        fs::perm_options::replace);
        if (t.lagreSom) {
            Velg(mappe_ / "nylig.psl");
            ASSERT_TRUE(app_->CmFilLagreSom());
            // Only the file menu keeps it meanwhile.
            EXPECT_NE(Punkt(Meny("&Fil"), "&1 "), nullptr);
        }
        EXPECT_TRUE(bokser.Shown().empty());
        QAction* avslutt = Punkt(Meny("&Fil"), "&Avslutt");
        ASSERT_NE(avslutt, nullptr);
        avslutt->trigger();
        EXPECT_FALSE(Frame()->isVisible());
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].text, "Innstillingene kan ikke lagres i " + platform::fromUtf8(ini_.string()) +
                                              ": ingen tilgang.\n" + t.tapt);
        EXPECT_EQ(bokser.Shown()[0].caption, tkl::ProductName());
        EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_ICONMASK, platform::MB_ICONWARNING);
        fs::permissions(ini_, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
        app_.reset();
        // Said once: the end of the program after the close says nothing more.
        EXPECT_EQ(bokser.Shown().size(), 1u);
        fs::remove(mappe_ / "nylig.psl");
    }
}

// Fil/Avslutt with the project m6.psl open, when its settings cannot be kept. On
// a settings folder whose file system is read-only, the settings file and the
// presets under it fail for one cause: one message names the folder once, with that
// cause, and the project's arrangement by the project's name (never the preset's
// own name, which the program keeps for itself). When only the preset's place is
// taken, the message names the project, the presets folder and why.
TEST_F(TavoFixture, ExitNamesTheProjectsArrangementAndOneCauseForOneFolder) {
    struct Tilfelle {
        const char* hva;
        bool skrivebeskyttet;
        std::function<std::string(const fs::path& oppsett)> tekst;
    };
    const fs::path innstillinger = mappe_;
    const Tilfelle tilfeller[] = {
        {"a read-only settings folder", true,
         [&](const fs::path&) {
             return "Innstillingene kan ikke lagres i " + platform::fromUtf8(innstillinger.string()) +
                    ": filsystemet er skrivebeskyttet.\nVinduets plassering og vindusarrangementet til \xABm6.psl\xBB "
                    "blir ikke husket til neste gang.";
         }},
        {"the preset's place taken by a folder", false,
         [&](const fs::path& oppsett) {
             return "Vindusarrangementet til \xABm6.psl\xBB kan ikke lagres i " + platform::fromUtf8(oppsett.string()) +
                    ": navnet er opptatt av en annen fil eller mappe.\nDet blir ikke husket til neste gang.";
         }},
    };
    // The presets in the settings folder, as the program has them.
    Oppsett::SettMapper(mappe_ / "programmets-oppsett", mappe_ / "Oppsett");
    struct Tilbake {
        ~Tilbake() { Oppsett::SettMapper(tkl::GetModuleFolder() / "Oppsett", tkl::GetAppDataFolder() / "Oppsett"); }
    } tilbake;
    const fs::path prosjekt = tavo::test::freshDir("m6-prosjekt") / "m6.psl";
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        fs::copy_file(Eksempel(), prosjekt,
                      fs::copy_options::overwrite_existing);
        tavo::test::writeFile(ini_, "[Alternativer]\nAutoAdmInfo=0\n");
        // The boxes as the user sees them; each is pictured and closed with its button.
        struct Bokser : platform::ScriptedMessageBoxes {
            int Show(const platform::MessageBoxRequest& r) override {
                ScriptedMessageBoxes::Show(r);
                modaltest::VedNesteModal([this](QWidget* w) {
                    bilde = w->grab();
                    QTest::keyClick(w, Qt::Key_Return);
                });
                return platform::QtMessageBox().Show(r);
            }
            QPixmap bilde;
        } bokser;
        Start("\"" + prosjekt.string() + "\"");
        ASSERT_NE(app_->GiParsell(), nullptr);
        ASSERT_TRUE(bokser.Shown().empty()) << bokser.Shown()[0].text;
        const fs::path forhaandsinnstilling =
            Oppsett::GiFilnavn(ArrangementNavnForFil(fs::absolute(prosjekt)), "VARR");
        std::optional<testsupport::ReadOnlyFolder> skrivebeskyttet;
        if (t.skrivebeskyttet)
            skrivebeskyttet.emplace(mappe_.string());
        else
            fs::create_directories(forhaandsinnstilling / "opptatt");
        QAction* avslutt = Punkt(Meny("&Fil"), "&Avslutt");
        ASSERT_NE(avslutt, nullptr);
        avslutt->trigger();
        skrivebeskyttet.reset();
        fs::remove_all(forhaandsinnstilling);
        EXPECT_FALSE(Frame()->isVisible());
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].text, t.tekst(forhaandsinnstilling.parent_path()));
        EXPECT_EQ(bokser.Shown()[0].text.find("__FILE_"), std::string::npos);
        EXPECT_EQ(bokser.Shown()[0].caption, tkl::ProductName());
        EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_ICONMASK, platform::MB_ICONWARNING);
        if (t.skrivebeskyttet)
            bokser.bilde.save(QString::fromStdString((tavo::test::artifactDir() / "avslutt-skrivebeskyttet.png").string()));
        app_.reset();
        EXPECT_EQ(bokser.Shown().size(), 1u);
    }
}

// A file that cannot be opened through Fil/Åpne is named in the text of the box,
// under the program's name: a path as caption is cut off where it matters most.
TEST_F(TavoFixture, OpenErrorsHaveTheProgramAsCaptionAndTheFileInTheText) {
    struct Tilfelle {
        const char* hva;
        const char* navn;
        std::string innhold;
    };
    const Tilfelle tilfeller[] = {
        {"a text file", "tekst.psl", "Hei\nverden\n"},
        {"a map under a project's name", "kart.psl", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"},
    };
    platform::ScriptedMessageBoxes bokser;
    Start();
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        const fs::path fil = mappe_ / t.navn;
        tavo::test::writeFile(fil, t.innhold);
        bokser.Clear();
        Velg(fil);
        QAction* aapne = Punkt(Meny("&Fil"), "\xC5&pne...");
        ASSERT_NE(aapne, nullptr);
        aapne->trigger();
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].caption, tkl::ProductName());
        EXPECT_NE(bokser.Shown()[0].text.find(platform::fromUtf8(fil.string())), std::string::npos)
            << bokser.Shown()[0].text;
    }
}

// The sample the last version saved, with a lane width it took then (-0.5 m) and
// today's range refuses: the value and its line are listed with the question, whose
// default is Nei. Nei leaves everything as it was; Ja opens the project with the
// width at 0, unsaved, and the first save keeps the file as it was as the backup.
TEST_F(TavoFixture, AProjectAnOlderVersionSavedOpensWithItsValuesAtTheEndsOfTheirRanges) {
    std::string tekst = prosjekttekst::Utpakket(Eksempel());
    const int linje = prosjekttekst::Linjenummer(tekst, "0 3.25");
    ASSERT_EQ(linje, 109);
    tekst = prosjekttekst::MedLinje(tekst, linje, "0 -0.5");
    const fs::path fil = mappe_ / "gammel.psl";
    tavo::test::writeFile(fil, tekst);
    platform::ScriptedMessageBoxes bokser;
    Start({}, [](Tavo&) { RegistrerProgrammetsVisninger(); });
    Parsell* tom = app_->GiParsell();
    for (const int svar : {platform::IDNO, platform::IDYES}) {
        SCOPED_TRACE(svar == platform::IDYES ? "Ja" : "Nei");
        bokser.Clear();
        bokser.Answer(svar);
        Velg(fil);
        ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "\xC5&pne"));
        Vent();
        ASSERT_EQ(bokser.Shown().size(), 1u);
        const platform::MessageBoxRequest& spoersmaal = bokser.Shown()[0];
        EXPECT_NE(spoersmaal.text.find("\nLinje 109: bredden -0.5 blir 0 (bredder fra 0 til 10000).\n"),
                  std::string::npos)
            << spoersmaal.text;
        EXPECT_EQ(spoersmaal.flags & platform::MB_TYPEMASK, platform::MB_YESNO);
        EXPECT_EQ(spoersmaal.flags & platform::MB_DEFMASK, platform::MB_DEFBUTTON2);
        EXPECT_EQ(tavo::test::readFile(fil), tekst);
        if (svar == platform::IDNO) {
            EXPECT_EQ(app_->GiParsell(), tom);
            EXPECT_TRUE(app_->GiParsell()->GetDocPath().empty());
            continue;
        }
        Parsell* p = app_->GiParsell();
        ASSERT_NE(p, tom);
        EXPECT_EQ(p->GetDocPath(), fil);
        EXPECT_TRUE(p->IsDirty());
        app_->SettKompresjon(false);
        bokser.Clear();
        ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "&Lagre"));
        Vent();
        EXPECT_TRUE(bokser.Shown().empty());
        EXPECT_EQ(tavo::test::readFile(Parsell::SikkerhetskopiNavn(fil)), tekst);
        EXPECT_EQ(prosjekttekst::Linje(tavo::test::readFile(fil), linje), "0 0");
    }
}

// A changed project asks before the program closes; Cancel keeps it open.
TEST_F(TavoFixture, CloseAsksToSaveAChangedProject) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    app_->GiParsell()->SetDirty();
    bokser.Answer(platform::IDCANCEL);
    EXPECT_FALSE(Frame()->close());
    EXPECT_TRUE(Frame()->isVisible());
    bokser.Answer(platform::IDNO);
    EXPECT_TRUE(Frame()->close());
}

// The idle step: one cross-section a turn of the zero-time timer until a full round.
TEST_F(TavoFixture, IdleRoundComputesTheCrossSections) {
    Start();
    TestKilde kilde(std::vector<bool>(10, false));
    app_->SettTverrprofilkilde(&kilde);
    int venter = 0;
    EXPECT_TRUE(app_->IdleAction([&] { return ++venter == 5; }));
    EXPECT_EQ(kilde.beregnet, 5);
    app_->StartIdle();
    EXPECT_TRUE(app_->IdleAktiv());
    for (int runde = 0; runde < 100 && app_->IdleAktiv(); ++runde) QCoreApplication::processEvents();
    EXPECT_FALSE(app_->IdleAktiv());
    EXPECT_EQ(kilde.beregnet, 10);
    EXPECT_EQ(app_->GiBeregningsgrad(), 100);
    // Switched off, the idle step does nothing.
    kilde.gyldig.assign(10, false);
    app_->GiInnstillinger().SettBakgrunnsberegning(false);
    EXPECT_FALSE(app_->IdleAction([] { return false; }));
    EXPECT_EQ(kilde.beregnet, 10);
    app_->SettTverrprofilkilde(nullptr);
}

// A recovery the user accepted runs in place of the new project and the command
// line, and its outcome is told.
TEST_F(TavoFixture, AcceptedRecoveryReplacesTheNewProject) {
    struct Tilfelle {
        bool lykkes;
        fs::path prosjekt;
        std::string tekst;
        unsigned ikon;
    };
    const Tilfelle tilfeller[] = {
        {true, "/prosjekter/veg.psl",
         "Gjenoppretting av følgende prosjekt er fullført:\n\n/prosjekter/veg.psl\n\nKontroller at prosjektet er i "
         "orden.",
         platform::MB_ICONINFORMATION},
        {false, {},
         "Gjenoppretting mislyktes for prosjekt:\n\n<navnløs>\n\nDu må dessverre gjenopprette prosjektet manuelt.",
         platform::MB_ICONEXCLAMATION},
    };
    for (const Tilfelle& t : tilfeller) {
        platform::ScriptedMessageBoxes bokser;
        int kjoert = 0;
        const fs::path tabell = Tabell(mappe_, "veg.tit");
        Start(tabell.string(), [&](Tavo& app) {
            app.SettKrasjsjekk([](Tavo&) { return true; });
            app.SettGjenoppretting([&](Tavo&) { return ++kjoert, t.lykkes; }, t.prosjekt);
        });
        EXPECT_EQ(kjoert, 1);
        EXPECT_EQ(app_->GiParsell(), nullptr) << "no new project, no command line";
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].text, t.tekst);
        EXPECT_EQ(bokser.Shown()[0].caption, "Tavo Oxa Gjenoppretting");
        EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_ICONMASK, t.ikon);
        app_.reset();
    }
}

// A toolbar button pressed with the mouse runs its command.
TEST_F(TavoFixture, ToolButtonClickRunsTheCommand) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    // The old project is known by its path (a new one may reuse its address).
    app_->GiParsell()->SetDocPath(mappe_ / "gammel.psl");
    platform::CommandRouter::Instance().UpdateAll();
    QWidget* knapp = Frame()->Verktoeylinje()->widgetForAction(platform::CommandRouter::Instance().Action(Tavo::CM_FILNY));
    ASSERT_NE(knapp, nullptr);
    QTest::mouseClick(knapp, Qt::LeftButton);
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_TRUE(app_->GiParsell()->GetDocPath().empty()) << "a new project replaced the old";
}

// The sample project the program ships opens from the command line.
TEST_F(TavoFixture, SampleProjectOpens) {
    platform::ScriptedMessageBoxes bokser;
    const fs::path eksempel = Eksempel();
    Start("\"" + eksempel.string() + "\"");
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_EQ(app_->GiParsell()->GetDocPath(), eksempel);
    EXPECT_GT(app_->GiParsell()->GiHorisontalkurvatur()->GiAntall(), 0u);
    EXPECT_EQ(fromQt(Frame()->windowTitle()), "Tavo Oxa - eksempelveg.psl");
}

// Cross-sections that cannot be computed are told apart from work still to do: once
// a round has tried them, the pane says the calculation has ended and how many it could
// not compute, instead of a percentage that never moves; when more work comes, the percentage is back until the
// next round has tried it.
TEST_F(TavoFixture, StatusPaneTellsSectionsThatCannotBeComputedFromWorkToDo) {
    Start();
    struct Feilende : TestKilde {
        using TestKilde::TestKilde;
        void Beregn(int i) override {
            if (i % 4 != 0) TestKilde::Beregn(i);
        }
    };
    Feilende kilde(std::vector<bool>(8, false));  // 0 and 4 fail
    app_->SettTverrprofilkilde(&kilde);
    const auto rute = [&] {
        Frame()->OppdaterStatus();
        return fromQt(Frame()->Rute(2)->text());
    };
    const auto runde = [&] {
        app_->StartIdle();
        for (int i = 0; i < 100 && app_->IdleAktiv(); ++i) QCoreApplication::processEvents();
        EXPECT_FALSE(app_->IdleAktiv());
    };
    EXPECT_EQ(rute(), "Beregning: 0%");
    runde();
    EXPECT_EQ(app_->GiBeregningsgrad(), 75);
    EXPECT_EQ(app_->GiIkkeBeregnetNaarFerdig(), 2);
    EXPECT_EQ(rute(), "Beregning ferdig: 2 tverrprofiler ikke beregnet");
    // Tried again round after round, they stay what they are.
    runde();
    EXPECT_EQ(rute(), "Beregning ferdig: 2 tverrprofiler ikke beregnet");
    // One more to compute: still at work.
    kilde.gyldig[1] = false;
    EXPECT_EQ(rute(), "Beregning: 63%");
    runde();
    EXPECT_EQ(rute(), "Beregning ferdig: 2 tverrprofiler ikke beregnet");
    // All computable: the percentage.
    kilde.gyldig.assign(8, true);
    EXPECT_EQ(rute(), "Beregning ferdig");
    app_->SettTverrprofilkilde(nullptr);
}

// The sample project's cross-sections are counted in the status bar, and a new
// project has a table with none.
TEST_F(TavoFixture, StatusPanesCountTheProjectsCrossSections) {
    platform::ScriptedMessageBoxes bokser;
    const fs::path eksempel = Eksempel();
    Start("\"" + eksempel.string() + "\"");
    ASSERT_NE(app_->GiParsell(), nullptr);
    ASSERT_NE(app_->GiParsell()->GiProfilinndeling(), nullptr);
    const int antall = static_cast<int>(app_->GiParsell()->GiProfilinndeling()->GiAntall());
    EXPECT_EQ(app_->GiAntallTverrprofiler(), antall);
    Frame()->OppdaterStatus();
    EXPECT_EQ(fromQt(Frame()->Rute(3)->text()), "Antall tverrprofiler: " + std::to_string(antall));
    if (antall > 0) {
        const int grad = app_->GiBeregningsgrad();
        EXPECT_GE(grad, 0);
        EXPECT_LE(grad, 100);
        EXPECT_EQ(fromQt(Frame()->Rute(2)->text()), "Beregning: " + std::to_string(grad) + "%");
        // The idle round ends, whatever the calculations come to.
        app_->StartIdle();
        for (int runde = 0; runde < 10 * antall + 10 && app_->IdleAktiv(); ++runde) QCoreApplication::processEvents();
        EXPECT_FALSE(app_->IdleAktiv());
    }
    app_->CmFilNy();
    EXPECT_EQ(app_->GiAntallTverrprofiler(), 0);
    EXPECT_EQ(app_->GiBeregningsgrad(), -1);
    Frame()->OppdaterStatus();
    EXPECT_EQ(fromQt(Frame()->Rute(2)->text()), "");
    EXPECT_EQ(fromQt(Frame()->Rute(3)->text()), "Antall tverrprofiler: 0");
}

// Fil/Ny on a project whose window arrangement cannot be kept (its preset file's
// place is taken by a folder): the user hears it once, and the new project opens.
TEST_F(TavoFixture, ANewProjectSaysWhenTheOldOnesArrangementCannotBeKept) {
    platform::ScriptedMessageBoxes bokser;
    const fs::path prosjekt = mappe_ / "veg.psl";
    fs::copy_file(Eksempel(), prosjekt);
    Start("\"" + prosjekt.string() + "\"");
    ASSERT_NE(app_->GiParsell(), nullptr);
    const fs::path sperret = Oppsett::GiFilnavn(ArrangementNavnForFil(fs::absolute(prosjekt)), "VARR");
    fs::remove_all(sperret);
    fs::create_directories(sperret / "opptatt");
    QAction* ny = Punkt(Meny("&Fil"), "&Ny");
    ASSERT_NE(ny, nullptr);
    ny->trigger();
    fs::remove_all(sperret);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text.rfind("Vindusarrangementet til \xABveg.psl\xBB kan ikke lagres i ", 0), 0u)
        << bokser.Shown()[0].text;
    EXPECT_NE(bokser.Shown()[0].text.find("Det blir ikke husket til neste gang."), std::string::npos)
        << bokser.Shown()[0].text;
    EXPECT_EQ(bokser.Shown()[0].caption, tkl::ProductName());
    EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_ICONMASK, platform::MB_ICONWARNING);
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_TRUE(app_->GiParsell()->GetDocPath().empty()) << "the new project";
}

// The file dialogs of a project start in its folder, not in the program's working
// folder; an export offers the project's name with the export's extension, as
// Lagre som does. Each dialog is reached from the File menu, as the user reaches it.
TEST_F(TavoFixture, FileDialogsStartInTheProjectsFolderAndExportsOfferItsName) {
    platform::ScriptedMessageBoxes bokser;
    const fs::path veg = mappe_ / "veg";
    fs::create_directories(veg);
    fs::copy_file(Eksempel(), veg / "eksempelveg.psl");
    LeggTemakoderVedProgrammet();
    Start("\"" + (veg / "eksempelveg.psl").string() + "\"");
    ASSERT_EQ(app_->GiParsell()->GetDocPath(), veg / "eksempelveg.psl");
    app_->GiParsell()->GiAdmInfo().ProsjektNavn = "Riksveg 7 Nord";

    // An item of a File submenu (none: of the File menu), picked once its menu made
    // its items ready.
    const auto velg = [this](const char* undermeny, const char* punkt) {
        QMenu* meny = Meny("&Fil");
        if (undermeny) meny = Punkt(meny, undermeny)->menu();
        emit meny->aboutToShow();
        QAction* a = Punkt(meny, punkt);
        ASSERT_NE(a, nullptr) << punkt;
        ASSERT_TRUE(a->isEnabled()) << punkt;
        a->trigger();
    };
    struct Case {
        const char* undermeny;
        const char* punkt;
        const char* navn;  // offered
    };
    const Case cases[] = {
        {nullptr, "\xC5&pne", ""},
        {"&Import", "&Kart...", ""},
        {"&Import", "&Horisontalkurvatur...", ""},
        {"&Eksport", "&Normalprofil...", "Riksveg 7 Nord.npd"},
        {"&Eksport", "&Horisontalkurvatur...", "Riksveg 7 Nord.tit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.punkt);
        fs::path mappe;
        std::string navn = "-";
        TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
            mappe = platform::fromQtPath(d.Dialog()->directory().absolutePath());
            navn = fromQt(d.Dialog()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text());
            d.Dialog()->reject();
        });
        ASSERT_NO_FATAL_FAILURE(velg(c.undermeny, c.punkt));
        EXPECT_EQ(mappe, veg);
        EXPECT_EQ(navn, c.navn);
    }
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}

// Rediger/Kommandohistorie, Åpne: a command-history file is one more way into the
// project, and its commands pass the gate of every import before the first of them
// runs. A pipe named with one character more than a project holds is refused, naming
// its command; the sound command before it is not done either, the project is as it
// was, byte for byte, and the next save succeeds.
TEST_F(TavoFixture, AReplayedCommandHistoryPassesTheImportGateFirst) {
    platform::ScriptedMessageBoxes bokser;
    bokser.Answer(platform::IDYES);  // replay the file on the project
    Start();
    const fs::path eksempel = mappe_ / "eksempelveg.psl";
    fs::copy_file(Eksempel(), eksempel);
    app_->AapneParsell(eksempel);
    Parsell* p = app_->GiParsell();
    ASSERT_EQ(p->GetDocPath(), eksempel);
    Ledninger& ledninger = *p->GiLedninger();
    ASSERT_GT(ledninger.GiAntall(), 0u);
    const fs::path historie = mappe_ / "historie.chst";
    {
        Action::History fil;
        fil.SetTickSource([t = 0u]() mutable { return t += 10000; });  // never merged
        const std::string kategori = ledninger.Element(0).GiKategori();
        const Ledning sunn(nullptr, "Ny ledning", kategori, false);
        const Ledning lang(nullptr, std::string(PSL::kLongestProjectText + 1, 'A'), kategori, false);
        fil.Add(LedningerHandling::TilfoeyLedning(ledninger, sunn, ledninger.GiAntall()));
        fil.Add(LedningerHandling::TilfoeyLedning(ledninger, lang, ledninger.GiAntall() + 1));
        std::ostringstream ut;
        PSL::TOStream_PSL psl(ut);
        fil.Write(psl);
        tavo::test::writeFile(historie, ut.str());
    }
    const auto tekst = [p] {
        std::ostringstream ut;
        p->SkrivTil(ut, false);
        return ut.str();
    };
    const std::string foer = tekst();
    const unsigned antall = ledninger.GiAntall();
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* dlg = dynamic_cast<TCommandHistoryDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        Velg(historie);
        static_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, TCommandHistoryDialog::kAapne))->click();
        dlg->reject();
    });
    Kjoer(Meny("&Rediger"), "Kommando&historie");
    EXPECT_EQ(modaltest::GlemVentende(), 0u) << "the dialog did not open";
    ASSERT_EQ(bokser.Shown().size(), 2u);
    const auto& feil = bokser.Shown()[1];
    EXPECT_EQ(feil.caption, "Feil ved \xE5pning av kommandohistorie");
    EXPECT_NE(feil.text.find("Kommandoen \"tilf\xF8ying av ledning #" + std::to_string(antall + 2) + "\" p\xE5 linje "),
              std::string::npos)
        << feil.text.substr(0, 400);
    EXPECT_NE(feil.text.find(" kan ikke utf\xF8res (Filen har en tekst p\xE5 "), std::string::npos)
        << feil.text.substr(0, 400);
    EXPECT_NE(feil.text.find("lengre enn en parsell kan holde"), std::string::npos) << feil.text.substr(0, 400);
    EXPECT_NE(feil.text.find("Prosjektet er ikke endret."), std::string::npos) << feil.text.substr(0, 400);
    EXPECT_EQ(ledninger.GiAntall(), antall);
    EXPECT_TRUE(tekst() == foer) << "the project changed";
    // The project can still be saved.
    bokser.Clear();
    p->SetDirty(true);
    Kjoer(Meny("&Fil"), "&Lagre");
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text.substr(0, 400);
    EXPECT_FALSE(p->IsDirty());
}
