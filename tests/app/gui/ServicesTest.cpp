#include "tests/app/gui/TavoFixture.h"
#include "tests/printing/bands/support/ProgramPrintWindows.h"
#include "app/gui/TavoApplication.h"
#include "app/gui/Visninger.h"
#include "platform/RecordingPrinter.h"
#include "printing/gui/ForhaandsvisningVindu.h"
#include "core/action/UndoApplication.h"
#include "core/numformat/TallFormat.h"
#include "tests/support/NoopCommand.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "ui/window/Synkronisering.h"
#include "ui/window/VisningsValg.h"

#include <QComboBox>

namespace fs = std::filesystem;

namespace {

// A view that answers the hub's questions and records what it hears; asked to pass
// a broadcast on, it does so as a synchronised window does: only when the hub is not
// blocked.
class SyncView : public platform::View {
public:
    explicit SyncView(bool svar) : svar_(svar) {}
    bool Notify(int event, platform::NotifyItem item) override {
        auto* info = platform::notifyPointer<SyncInfo>(item);
        hendelser.push_back(event);
        sperret.push_back(SyncMaster::Instans()->Sperret(*info));
        if (event == SyncWindow::kKringkasting && videre && !SyncMaster::Instans()->Sperret(*info)) {
            ++videresendt;
            SyncMaster::Instans()->Send(*info);
        }
        return event == SyncWindow::kSpoersmaal ? svar_ : true;
    }
    std::vector<int> hendelser;
    std::vector<bool> sperret;
    bool videre = false;
    int videresendt = 0;

private:
    bool svar_;
};

}  // namespace

// Ask goes to the child documents' views first and stops at the first that accepts;
// notify reaches every view; nothing passes while synchronisation is off.
TEST_F(TavoFixture, SynchronisationHubSendsAskAndNotify) {
    Start();
    Parsell& p = *app_->GiParsell();
    ASSERT_FALSE(p.ChildDocuments().empty());
    SyncView barn(true), egen(true);
    p.ChildDocuments()[0]->AttachView(barn);
    p.AttachView(egen);
    EXPECT_EQ(SyncMaster::Instans(), static_cast<SyncMaster*>(app_.get()));
    if (!app_->GiInnstillinger().GiVinduSynkronisering()) app_->CmSynkronisering();
    SyncProfilnummer info(120.0);
    EXPECT_TRUE(app_->Spoer(info));
    EXPECT_EQ(barn.hendelser, (std::vector<int>{SyncWindow::kSpoersmaal}));
    EXPECT_TRUE(egen.hendelser.empty()) << "the first view that accepts ends the question";
    barn.videre = true;
    app_->Send(info);
    EXPECT_EQ(barn.hendelser.back(), SyncWindow::kKringkasting);
    EXPECT_EQ(egen.hendelser, (std::vector<int>{SyncWindow::kKringkasting}));
    EXPECT_TRUE(barn.sperret.back()) << "blocked while a broadcast runs";
    EXPECT_EQ(barn.videresendt, 0) << "a view that follows does not send on";
    EXPECT_EQ(egen.hendelser.size(), 1u);
    EXPECT_FALSE(app_->Sperret(info));
    // Off: nothing is sent and ask answers false.
    app_->CmSynkronisering();
    const auto antall = barn.hendelser.size();
    EXPECT_FALSE(app_->Spoer(info));
    app_->Send(info);
    EXPECT_EQ(barn.hendelser.size(), antall);
    p.ChildDocuments()[0]->DetachView(barn);
    p.DetachView(egen);
}

TEST_F(TavoFixture, ServicesAreInstalledWhileTheApplicationLives) {
    tavo::test::writeFile(ini_, "[Alternativer]\nProfilnummerFormat=10 3\nAnimasjon=0\nMapMode=3\n");
    Start();
    EXPECT_EQ(*HentTallFormat(Profilnummer), (TallFormat{10, 3}));
    EXPECT_FALSE(GrafiskVindu::Valg().GiAnimasjon());
    EXPECT_EQ(GrafiskVindu::Valg().GiMapMode(), 3);
    EXPECT_NE(TUndoApplication::Installed(), nullptr);
    EXPECT_EQ(Tavo::Instans(), app_.get());
    // Undo and redo of one step through the menu commands.
    testsupport::NoopCommand kommando;
    Action::GlobalHistory::Instance()->Execute(kommando);
    auto& router = platform::CommandRouter::Instance();
    EXPECT_TRUE(router.IsEnabled(Tavo::CM_ANGRE, Frame()));
    EXPECT_FALSE(router.IsEnabled(Tavo::CM_GJOEROM, Frame()));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Frame(), Qt::Key_Z,
                    Qt::ControlModifier);
    EXPECT_FALSE(Action::GlobalHistory::Instance()->CanUndo());
    EXPECT_TRUE(Action::GlobalHistory::Instance()->CanRedo());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Frame(), Qt::Key_Y,
                    Qt::ControlModifier);
    EXPECT_TRUE(Action::GlobalHistory::Instance()->CanUndo());
    // Without a project undo does nothing.
    app_->LukkParsell();
    Action::GlobalHistory::Instance()->Execute(kommando);
    app_->CmAngre();
    EXPECT_TRUE(Action::GlobalHistory::Instance()->CanUndo());
    app_.reset();
    EXPECT_EQ(Tavo::Instans(), nullptr);
    EXPECT_TRUE(GrafiskVindu::Valg().GiAnimasjon()) << "the defaults come back";
}

TEST_F(TavoFixture, TemporaryReportFilesThatCannotBeDeletedStay) {
    Start();
    const fs::path a = mappe_ / "a.htm";
    const fs::path b = mappe_ / "mappe";
    tavo::test::writeFile(a, "x");
    fs::create_directories(b / "innhold");  // a folder with content cannot be removed as a file
    app_->MidlertidigeFiler() = {a, b};
    app_->SlettMidlertidigeFiler();
    EXPECT_FALSE(fs::exists(a));
    EXPECT_EQ(app_->MidlertidigeFiler(), (std::vector<fs::path>{b}));
}

namespace {

// The application with the feature-code folder of the source tree.
class TemakodeTavo : public Tavo {
public:
    using Tavo::Tavo;
    fs::path GiTemakodeMappe() const override { return fs::path(TAVO_SOURCE_DIR) / "resources" / "sosi"; }
};

}  // namespace

TEST_F(TavoFixture, FeatureRegisterIsReadOncePerVersion) {
    TemakodeTavo app(ini_);
    app.InitApplication();
    const tkl::sosi::FeatureRegister& a = app.GiTemakodeRegister();
    EXPECT_EQ(a.FileName().filename(), "Temakoder SOSI 4.1.txt");
    EXPECT_EQ(&app.GiTemakodeRegister(), &a) << "the same version is not read again";
    app.GiInnstillinger().SettSosiVersjon("4.0");
    EXPECT_EQ(app.GiTemakodeRegister().FileName().filename(), "Temakoder SOSI 4.0.txt");
}

// What an event handler throws reaches the crash handling, not the event loop.
TEST_F(TavoFixture, EventErrorsGoToTheCrashHandling) {
    Start();
    std::string feil;
    app_->SettKrasjbehandler([&](const std::exception* e) { feil = e ? e->what() : "?"; });
    EXPECT_FALSE(TavoApplication::Lever([]() -> bool { throw std::runtime_error("i en hendelse"); }));
    EXPECT_EQ(feil, "i en hendelse");
    EXPECT_TRUE(TavoApplication::Lever([] { return true; }));
}

// Every command that changes an option in the settings file, run by its key or its
// menu item while the file cannot be written: the option keeps its value, the user
// hears of it once, and the program goes on with the project open (nothing reaches
// the crash handling).
TEST_F(TavoFixture, UnwritableSettingsFileKeepsTheOption) {
    platform::PrinterFactory forrigeSkriver =
        platform::InstallPrinterFactory([] { return std::make_unique<platform::RecordingPrinter>(); });
    platform::ScriptedMessageBoxes bokser;
    const fs::path eksempel = Eksempel();
    std::optional<tavo::test::ProgramPrintWindows> utskriftsvinduer(std::in_place);
    Start("\"" + eksempel.string() + "\"");
    ASSERT_NE(app_->GiParsell(), nullptr);
    std::vector<std::string> krasj;
    app_->SettKrasjbehandler([&](const std::exception* e) { krasj.push_back(e ? e->what() : "?"); });
    Innstillinger& inn = app_->GiInnstillinger();
    auto tast = [this](Qt::Key key, Qt::KeyboardModifiers mods) {
        QApplication::setActiveWindow(Frame());
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Frame(), key, mods);
    };
    const struct {
        const char* kommando;
        std::function<void()> kjoer;
        std::function<int()> verdi;
    } tilfeller[] = {
        {"Synkronisering, Ctrl+F8", [&] { tast(Qt::Key_F8, Qt::ControlModifier); },
         [&] { return int(inn.GiVinduSynkronisering()); }},
        {"Tilpass arrangement, Shift+F9", [&] { tast(Qt::Key_F9, Qt::ShiftModifier); },
         [&] { return int(inn.GiTilpassArrangement()); }},
        {"Forh\xE5ndsvisning, closed on another drawing",
         [&] {
             modaltest::VedNesteModal([](QWidget* w) {
                 auto* v = dynamic_cast<ForhaandsvisningVindu*>(w);
                 ASSERT_NE(v, nullptr);
                 v->GiTegningsliste()->setCurrentIndex(v->GiTegningsliste()->currentIndex() == 2 ? 1 : 2);
                 v->close();
             });
             QMenu* fil = Meny("&Fil");
             emit fil->aboutToShow();
             QAction* forhaandsvisning = Punkt(fil, "&Forh\xE5ndsvisning");
             ASSERT_TRUE(forhaandsvisning && forhaandsvisning->isEnabled());
             forhaandsvisning->trigger();
         },
         [&] { return inn.GiTegning(); }},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.kommando);
        bokser.Clear();
        const int foer = t.verdi();
        fs::permissions(ini_, fs::perms::owner_read);
        t.kjoer();
        fs::permissions(ini_, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(t.verdi(), foer);
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_ICONMASK, platform::MB_ICONWARNING);
        EXPECT_TRUE(krasj.empty()) << krasj.front();
        ASSERT_NE(app_->GiParsell(), nullptr);
        // Writable again, the command changes the option.
        bokser.Clear();
        t.kjoer();
        EXPECT_NE(t.verdi(), foer);
        EXPECT_TRUE(bokser.Shown().empty());
    }
    utskriftsvinduer.reset();
    app_.reset();
    platform::InstallPrinterFactory(std::move(forrigeSkriver));
}

// A change of the desktop's theme draws the menu pictures anew.
TEST_F(TavoFixture, ThemeChangeRefreshesTheFrame) {
    Start();
    QAction* ny = platform::CommandRouter::Instance().Action(Tavo::CM_FILNY);
    const qint64 foer = ny->icon().cacheKey();
    QEvent tema(QEvent::ThemeChange);
    QApplication::sendEvent(Frame(), &tema);
    EXPECT_NE(ny->icon().cacheKey(), foer);
    EXPECT_FALSE(ny->icon().isNull());
}
